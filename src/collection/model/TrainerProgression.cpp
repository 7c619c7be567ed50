/*
 * Works out trainer levels from experience, previews what feeding cards to a master would give,
 * and applies the outcome. Feed changes no card: it returns the master's state before and after,
 * with the cost. ApplyUpgradeResult takes such a pair of states and writes the later one into the
 * master.
 */
#include "collection/model/TrainerProgression.h"

#include "base/Format.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"

// Spends the total level by level from level 1. If levels 1 and 2 need 100 and 200, a total of 250
// passes level 1, leaves 150 and stops at level 2 with 150 of 200.
void TrainerExpData::RefreshData(float totalExp, int32_t star) {
  TotalExp = totalExp;
  Level = 1;
  CurExp = totalExp;
  MaxLv = ConfigLib::ConfigLibInterface::Instance().GetTrainerMaxLvByStar(star);
  while (Level < MaxLv) {
    const float need = getMaxExpForLv(Level, star);
    if (CurExp < need) break;
    CurExp -= need;
    ++Level;
  }
  // At the top level both progress numbers are 0, while TotalExp keeps the full sum.
  if (Level == MaxLv) {
    CurExp = 0;
    CurMaxExp = 0;
  } else {
    CurMaxExp = getMaxExpForLv(Level, star);
  }
}

float TrainerExpData::getMaxExpForLv(int32_t level, int32_t star) {
  const ConfigLib::TableServerTrainerCardsExpData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCardExpByLevel(level);
  if (!row) {
    DebugUtils::Log("ExpData is null");
    return 0;
  }
  switch (star) {
    case 1:
      return static_cast<float>(row->Star1);
    case 2:
      return static_cast<float>(row->Star2);
    case 3:
      return static_cast<float>(row->Star3);
    case 4:
      return static_cast<float>(row->Star4);
    case 5:
      return static_cast<float>(row->Star5);
    default:
      return 0;
  }
}

std::string TrainerExpData::GetDebugLogString() const {
  return base::Format("Level : {0}  CurExp : {1:C3}  CurMaxExp : {2:C3}   TotalExp : {3:C3}", Level, CurExp,
                      CurMaxExp, TotalExp);
}

// What the card is worth as material: its base experience in full plus a share of what it has
// earned. With a base of 100, 200 earned and a ratio of 0.5, that is 200.
float TrainerProgression::getTotalExp(const TrainerCard& card) {
  const float ratio = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().TrainerExpRebateRatio;
  const int32_t exp = card.ServerData() ? card.ServerData()->Exp : 0;
  return static_cast<float>(card.InitExp) + static_cast<float>(exp) * ratio;
}

int32_t TrainerProgression::getRequiredFaithByStarAndExp(int32_t star, int32_t extraExp) {
  return extraExp * ConfigLib::ConfigLibInterface::Instance().GetTrainerUpgradeStarRatio(star);
}

TrainerProgression::FeedResult TrainerProgression::Feed(
    const TrainerCard& master, const std::vector<std::shared_ptr<TrainerCard>>& materials) {
  FeedResult result;
  result.MasterUid = master.UId;
  for (const std::shared_ptr<TrainerCard>& material : materials) {
    if (!material) continue;
    result.Gain += getTotalExp(*material);
    result.MaterialUids.push_back(material->UId);
  }
  // The master counts with its record's experience alone, without its base experience or the ratio
  // used for materials.
  const float exp = master.ServerData() ? static_cast<float>(master.ServerData()->Exp) : 0.0f;
  result.Base.RefreshData(exp, master.Star());
  result.Target.RefreshData(exp + result.Gain, master.Star());
  // The gain loses its fraction before it is priced: a gain of 200.7 at a ratio of 3 costs 600.
  result.Faith = getRequiredFaithByStarAndExp(master.Star(), static_cast<int32_t>(result.Gain));
  return result;
}

void TrainerProgression::ApplyUpgradeResult(TrainerCard& master, const TrainerExpData& base,
                                            const TrainerExpData& target) {
  const std::shared_ptr<TorvProtocol::TrainerCardInfo>& record = master.ServerData();
  if (record) {
    record->Level = target.Level;
    record->Exp = static_cast<int32_t>(target.TotalExp);
    // Stats grow by the levels gained, so base must be the master's state before the upgrade. From
    // level 3 to 5, a stat of 10 with a growth of 2 becomes 14. Applying the same pair twice would
    // add the growth twice.
    const float levels = static_cast<float>(target.Level - base.Level);
    for (TorvProtocol::TrainerCardInfoStat* stat : master.GetAllTrainerAttribute())
      stat->V += levels * stat->G;
  }
  // Comes after the record is written because it raises OnDataChanged, and listeners that read the
  // record must find the new values. It also runs for a card without a record.
  master.UpgradeTo(target.Level);
}
