/*
 * Fills a trainer card from the data tables and gives access to the stats in its server record.
 * Both constructors, and later upgrades and promotions, go through InitWith, which reads the
 * trainer row, then the optional card row, and raises OnDataChanged last, so listeners see a
 * filled card. InitWith does not write to the server record; code that changes a level there has
 * to do so itself.
 */
#include "collection/model/TrainerCard.h"

#include "app/caches/AssetCaches.h"
#include "base/Format.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/RequirementText.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"

// Without a record InitWith is not run, so the fields keep their defaults and Icon gives null.
TrainerCard::TrainerCard(std::shared_ptr<TorvProtocol::TrainerCardInfo> info)
    : m_TrainerCardInfo(std::move(info)) {
  if (!m_TrainerCardInfo) return;
  const TorvProtocol::TrainerCardInfo& record = *m_TrainerCardInfo;
  InitWith(record.CardId, record.TrainerId, record.Level, record.Status != 0);
}

TrainerCard::TrainerCard(int32_t uId, int32_t id, int32_t level, bool equiped) {
  InitWith(uId, id, level, equiped);
}

void TrainerCard::InitWith(int32_t uId, int32_t id, int32_t level, bool equiped) {
  const ConfigLib::TableServerTrainerCardData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(id);
  m_TableServerTrainerCardData = row;
  if (!row) {
    DebugUtils::Error(base::Format("TrainerCardData id ={0} is null", id));
    return;
  }
  ParsePassive(*row);
  UId = uId;
  Id = id;
  m_Name = TextManager::GetInstance().GetText(row->Name);
  m_Star = row->Star;
  Level = level;
  InitExp = row->m_IntExp;
  Equiped = equiped;
  FillFromCardRow(id);
  OnDataChanged.Raise(*this);
}

void TrainerCard::FillFromCardRow(int32_t id) {
  const ConfigLib::TrainerCardData* row = ConfigLib::ConfigLibInterface::Instance().GetTrainerCardData(id);
  // A card without this row keeps the promotion, description and sale data it had before the call.
  if (!row) return;
  PromotionId = row->Promotion_Id;
  // InitWith can run many times on one card. Without the clear, the sums below would grow with
  // each run.
  PromotionItems.clear();
  // An item listed twice is added up: counts of 10 and 5 for one id give 15.
  for (const auto& [item, num] : RequirementText::ItemList(row->Promotion_Cost))
    PromotionItems[item] += num;
  m_Desc = TextManager::GetInstance().GetText(row->Description);
  cardSellData = CardSellData::Parse(row->Sold_Price);
}

void TrainerCard::Equip(bool equiped) {
  Equiped = equiped;
  OnDataChanged.Raise(*this);
}

int32_t TrainerCard::MaxLevel() const {
  return ConfigLib::ConfigLibInterface::Instance().GetTrainerCardMaxLevel(Id);
}

void TrainerCard::ParsePassive(const ConfigLib::TableServerTrainerCardData& row) {
  m_SetPassive1 = SovoOstraLibInterface::ParseSuitPassiveSkill(row.SetPassive1);
  m_SetPassive2 = SovoOstraLibInterface::ParseSuitPassiveSkill(row.SetPassive2);
}

std::vector<TorvProtocol::TrainerCardInfoStat*> TrainerCard::GetAllTrainerAttribute() {
  // The list is rebuilt on each call, and its pointers are good only while the record lives and
  // its stats stay present.
  m_AllStat.clear();
  if (m_TrainerCardInfo) {
    for (std::optional<TorvProtocol::TrainerCardInfoStat>* stat :
         {&m_TrainerCardInfo->MStat, &m_TrainerCardInfo->BStat1, &m_TrainerCardInfo->BStat2})
      if (*stat) m_AllStat.push_back(&**stat);
  }
  return m_AllStat;
}

// Each stat keeps its own place: with bonus 1 absent and bonus 2 present, stat2 stays zero and
// stat3 is filled. GetAllTrainerAttribute closes such gaps instead.
TrainerCard::BattleStats TrainerCard::StatList(const TorvProtocol::TrainerCardInfo* record) {
  BattleStats stats;
  if (!record) return stats;
  auto convert = [](const std::optional<TorvProtocol::TrainerCardInfoStat>& stat,
                    AILib::TCSpawningInfo::StatInfo& into) {
    if (!stat) return;
    into = AILib::TCSpawningInfo::StatInfo(stat->T, AILib::SovoFloat(stat->V), AILib::SovoFloat(stat->G));
  };
  // A record without a main stat gives a zero first stat, as absent bonus stats do.
  convert(record->MStat, stats.stat1);
  convert(record->BStat1, stats.stat2);
  convert(record->BStat2, stats.stat3);
  return stats;
}

std::shared_ptr<engine::Sprite> TrainerCard::Icon() const {
  if (!m_TableServerTrainerCardData) return nullptr;
  return UIUtility::Sprite(m_TableServerTrainerCardData->Image,
                           static_cast<int>(SovoAssetBundleType::SpriteTrainer));
}
