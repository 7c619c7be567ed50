/*
 * Works out a battle monster's stats and passive list in fixed point from table rows, evolution,
 * lab bonuses, trainer cards and level coefficients. CalcMonsterStatData drives the rest: it sums
 * the base rows, applies labs and card stats, gathers passives in m_SkillDic, has CalcSetSkill
 * fill m_SkillSet, merges the two, turns some passives into stat changes and ends with
 * CalcMonsterCoef. Both containers are members that outlive the call, so each is cleared before it
 * is refilled. Percentages, additions and factors alternate on the same stats, so moving a step
 * changes the result.
 */
#include "battle/host/data/SovoOstraLibInterface.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "base/Parse.h"
#include "base/Strings.h"
#include "battle/host/data/TableNumbers.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/buff/SovoBuffEnums.h"

using AILib::eSovoBuff;
using AILib::SovoFloat;
using AILib::TCPassiveInfo;

namespace {

// X = X x ((100 + v) / 100): the quotient truncates before the product does.
void PercentStep(SovoFloat& stat, SovoFloat percent) {
  // The percent is in whole points: 20 gives 120 / 100 = 1.2 times the stat, -100 gives zero, and
  // 0 leaves the stat as it was.
  const SovoFloat hundred(100.0f);
  stat = stat * ((hundred + percent) / hundred);
}

}  // namespace

// Only a reference to the tables is kept, so they must outlive the bridge.
SovoOstraLibInterface::SovoOstraLibInterface(ConfigLib::ConfigLibInterface& tables) : m_Tables(tables) {}

MonsterStatData SovoOstraLibInterface::CalcMonsterStatData(
    const ConfigLib::TableMonsterListData& data, const ConfigLib::TableMonsterData& lvlData, int32_t stars,
    int32_t passiveLv, const std::shared_ptr<AILib::TCSpawningInfo>& tcInfo,
    const AILib::LabSpawningInfo& labInfo, const AILib::PveMonsterCoef& coefInfo, const std::string& levelId,
    bool defense) {
  // Checked before any member is touched, so this failure leaves the previous calculation's
  // passives in place.
  if (!tcInfo) throw std::invalid_argument("CalcMonsterStatData: no trainer-card list");
  MonsterStatData stats;

  // Below two stars no row is looked up, and the sums below add the default-constructed evo.
  ConfigLib::MonEvoData evo;
  if (stars >= 2) {
    const ConfigLib::MonEvoData* row = m_Tables.GetMonEvoData(data.m_MonsterId, stars);
    if (!row)
      throw std::runtime_error("No evolution data for monster " + std::to_string(data.m_MonsterId) +
                               " stars " + std::to_string(stars));
    evo = *row;
  }

  // Each column is converted before the addition, so the sums are already fixed point. MoveSpeed
  // and MoveDuration take nothing from evolution.
  stats.Power = FromTable(lvlData.m_AttackDamage) + FromTable(evo.Attack);
  stats.Hp = FromTable(lvlData.m_MaxHP) + FromTable(evo.Hp);
  stats.Def = FromTable(lvlData.m_PhysicalDefense) + FromTable(evo.Def);
  stats.CritRate = FromTable(lvlData.m_CriticalRate) + FromTable(evo.CriticalRate);
  stats.CritDmg = FromTable(lvlData.m_CriticalDamage) + FromTable(evo.CriticalDmg);
  stats.MoveSpeed = FromTable(lvlData.m_MovementSpeed);
  stats.Agility = FromTable(lvlData.m_Agility) + FromTable(evo.Agility);
  stats.ATBSpeed = FromTable(lvlData.m_ATBSpeed) + FromTable(evo.Speed);
  stats.MoveDuration = FromTable(lvlData.m_MovementDuration);

  // With at least one lab, all three slots are applied; a slot whose type is not 1 to 6 changes
  // nothing. Slots of the same type compound: two of 10 percent give about 1.21 times the stat,
  // not 1.2.
  if (labInfo.LabCount() >= 1) {
    CalcLabBuff(stats, labInfo.m_Info1);
    CalcLabBuff(stats, labInfo.m_Info2);
    CalcLabBuff(stats, labInfo.m_Info3);
  }

  std::vector<TrainerCardForAILib> cards;
  // Card stats are flat additions made after the labs, so lab percentages do not scale them, while
  // the passive percentages further down do. The cards are kept because their skills and their
  // sets are read in later passes.
  for (const auto& info : tcInfo->TCList()) {
    TrainerCardForAILib card(info, m_Tables);
    for (size_t i = 0; i < card.StatTypes.size(); ++i)
      CalcTCStat(stats, card.StatTypes[i], card.StatValues[i]);
    cards.push_back(std::move(card));
  }

  // Without this, passives of the monster calculated before would carry over into this one.
  m_SkillDic.clear();
  if (passiveLv >= 1 && data.PassivesId >= 1) {
    const ConfigLib::PassiveSkillData& row = m_Tables.GetPassiveSkillData(data.PassivesId);
    // The level indexes the tier list directly, so level 1 reads the second entry. A level past
    // the end makes at() throw.
    const int tier = row.TierValue.at(static_cast<size_t>(passiveLv));
    m_SkillDic[data.PassivesId] =
        TCPassiveInfo(static_cast<eSovoBuff>(data.PassivesId), FromTable(tier), FromTable(row.Param1),
                      FromTable(row.Param2), FromTable(row.Param3), FromTable(row.Param4));
  }

  // Cards merge into the monster's own passive and into each other. With 10 present and a card
  // bringing 5, a stackable skill ends at 15 and any other stays at 10. Only m_Value is merged;
  // the four parameters remain those of whichever source came first.
  for (const auto& card : cards) {
    for (size_t i = 0; i < card.SkillTypes.size(); ++i) {
      const int32_t key = card.SkillTypes[i];
      auto found = m_SkillDic.find(key);
      if (found != m_SkillDic.end()) {
        TCPassiveInfo& entry = found->second;
        entry.m_Value = card.SkillStackables[i] ? entry.m_Value + card.SkillValues[i]
                                                : SovoFloat::Max(entry.m_Value, card.SkillValues[i]);
      } else {
        m_SkillDic[key] =
            TCPassiveInfo(static_cast<eSovoBuff>(key), card.SkillValues[i], card.SkillParams1[i],
                          card.SkillParams2[i], card.SkillParams3[i], card.SkillParams4[i]);
      }
    }
  }

  // This must run before the loop, which reads the m_SkillSet it rebuilds. Sets come after the
  // cards, so for a passive both supply, the card's parameters are kept.
  CalcSetSkill(cards);
  for (const auto& set : m_SkillSet) {
    const int32_t key = static_cast<int32_t>(set.m_Id);
    auto found = m_SkillDic.find(key);
    if (found != m_SkillDic.end()) {
      // A set entry carries no stacking flag, so the passive's row is fetched again to choose
      // between sum and maximum.
      const ConfigLib::PassiveSkillData& row = m_Tables.GetPassiveSkillData(key);
      TCPassiveInfo& entry = found->second;
      entry.m_Value =
          row.Stackable ? entry.m_Value + set.m_Value : SovoFloat::Max(entry.m_Value, set.m_Value);
    } else {
      m_SkillDic[key] = set;
    }
  }

  stats.PassiveSkills = std::make_shared<AILib::TCPassiveInput>();
  // Every passive goes into the list, including those whose effect is applied to a stat here. Each
  // id occurs once and each case changes a different stat, so iteration order affects the list but
  // not the stats.
  for (const auto& [id, entry] : m_SkillDic) {
    stats.PassiveSkills->AddPassiveInfo(entry);
    const SovoFloat v = entry.m_Value;
    switch (entry.m_Id) {
      case eSovoBuff::PassiveSkillBuff_HP:
        PercentStep(stats.Hp, v);
        break;
      case eSovoBuff::PassiveSkillBuff_Attack:
        PercentStep(stats.Power, v);
        break;
      case eSovoBuff::PassiveSkillBuff_Def:
        PercentStep(stats.Def, v);
        break;
      case eSovoBuff::PassiveSkillBuff_CritDmg:
        // Critical damage gains points rather than a percentage: 50 with a value of 20 becomes 70,
        // not 60.
        stats.CritDmg = stats.CritDmg + v;
        break;
      case eSovoBuff::PassiveSkillBuff_MovSpeed:
        PercentStep(stats.MoveSpeed, v);
        break;
      case eSovoBuff::PassiveSkillBuff_Agility:
        PercentStep(stats.Agility, v);
        break;
      case eSovoBuff::PassiveSkillBuff_Acceleration:
        PercentStep(stats.ATBSpeed, v);
        break;
      default:
        break;  // applied by the simulation in battle
    }
  }

  // The coefficients come last so that they scale everything gathered above, flat card stats and
  // passives included.
  CalcMonsterCoef(stats, coefInfo, levelId, defense);
  return stats;
}

// The type numbers are not those of CalcTCStat: 1 means Hp here but Power there, so the two
// switches cannot share a table.
void SovoOstraLibInterface::CalcLabBuff(MonsterStatData& data, const AILib::LabInfo& info) {
  switch (info.m_Type) {
    case 1:
      PercentStep(data.Hp, info.m_Value);
      break;
    case 2:
      PercentStep(data.Power, info.m_Value);
      break;
    case 3:
      PercentStep(data.Def, info.m_Value);
      break;
    case 4:
      PercentStep(data.Agility, info.m_Value);
      break;
    case 5:
      PercentStep(data.ATBSpeed, info.m_Value);
      break;
    case 6:
      PercentStep(data.CritRate, info.m_Value);
      break;
    default:
      break;
  }
}

// The integer from i() is divided by 4000, so 10000 adds 2.5. A float holds integers exactly only
// up to 2^24; larger ones are rounded before the division, and doing this step in another type
// could change results.
void SovoOstraLibInterface::CalcTCStat(MonsterStatData& data, int32_t type, SovoFloat value) {
  // The card's value goes through single precision, as the stored cards were made.
  const SovoFloat add(static_cast<float>(value.i()) / 4000.0f);
  switch (type) {
    case 1:
      data.Power = data.Power + add;
      break;
    case 2:
      data.Def = data.Def + add;
      break;
    case 3:
      data.Hp = data.Hp + add;
      break;
    case 4:
      data.Agility = data.Agility + add;
      break;
    case 5:
      data.CritRate = data.CritRate + add;
      break;
    default:
      break;
  }
}

void SovoOstraLibInterface::CalcMonsterCoef(MonsterStatData& data, const AILib::PveMonsterCoef& coefInfo,
                                            const std::string& levelId, bool defense) {
  // Ones are neutral factors, left in place for attackers, for an empty or "None" level id and for
  // a level without a coefficient list.
  SovoFloat c[4] = {SovoFloat(1.0f), SovoFloat(1.0f), SovoFloat(1.0f), SovoFloat(1.0f)};
  if (defense && !levelId.empty() && levelId != "None") {
    const std::optional<std::vector<float>>* list = nullptr;
    // A null level row means the id is tried as a sub-level. Only a pointer to the list is taken,
    // so the vector is not copied.
    if (const ConfigLib::LevelData* level = m_Tables.GetPveLevelData(levelId))
      list = &level->MonsterCoef;
    else
      list = &m_Tables.GetSubLevelDataByLId(levelId).MonsterCoef;
    if (list->has_value()) {
      const std::vector<float>& coefs = **list;
      // A list that is present but short, even empty, is an error, unlike an absent one. Entries
      // after the fourth are ignored.
      if (coefs.size() < 4)
        throw std::runtime_error("MonsterCoef of level " + levelId + " has fewer than four entries");
      for (int i = 0; i < 4; ++i)
        c[i] = SovoFloat(coefs[static_cast<size_t>(i)]);
    }
  }
  // The two coefficients are multiplied first and the stat afterwards; regrouping would move the
  // truncation. The level's list is ordered attack, defence, HP, agility. The other stats scaled
  // here take the spawning coefficient alone, and CritDmg and MoveSpeed take none.
  data.Power = data.Power * (coefInfo.AttackCoef * c[0]);
  data.Def = data.Def * (coefInfo.DefCoef * c[1]);
  data.Hp = data.Hp * (coefInfo.HpCoef * c[2]);
  data.CritRate = data.CritRate * coefInfo.CriticalRateCoef;
  data.MoveDuration = data.MoveDuration * coefInfo.MovementDurationCoef;
  data.ATBSpeed = data.ATBSpeed * coefInfo.ATBSpeedCoef;
  data.Agility = data.Agility * (coefInfo.AgilityCoef * c[3]);
}

void SovoOstraLibInterface::CalcSetSkill(const std::vector<TrainerCardForAILib>& tcCards) {
  m_SkillSet.clear();
  // Kinds in the order each first appears, with their counts.
  std::vector<std::pair<int32_t, int>> kinds;
  for (const auto& card : tcCards) {
    // A linear search over a vector keeps first-appearance order, which a sorted map would lose.
    // Cards 7, 9, 7, 9, 7 give (7, 3) and (9, 2).
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == card.Id; });
    if (found == kinds.end())
      kinds.emplace_back(card.Id, 1);
    else
      ++found->second;
  }
  // The same passive may be appended twice by different sets; the caller merges such entries. A
  // negative tier becomes a huge index when cast, so at() throws for it as well.
  auto append = [this](const std::string& setPassive) {
    const auto [id, tier] = ParseSuitPassiveSkill(setPassive);
    const ConfigLib::PassiveSkillData& row = m_Tables.GetPassiveSkillData(id);
    m_SkillSet.emplace_back(static_cast<eSovoBuff>(id),
                            FromTable(row.TierValue.at(static_cast<size_t>(tier))), FromTable(row.Param1),
                            FromTable(row.Param2), FromTable(row.Param3), FromTable(row.Param4));
  };
  for (const auto& [id, count] : kinds) {
    if (count < 2) continue;  // a lone card completes no set, and its row is not needed
    const ConfigLib::TableServerTrainerCardData* row = m_Tables.GetTableServerTrainerCard(id);
    if (!row) throw std::runtime_error("No trainer card data for card " + std::to_string(id));
    append(row->SetPassive1);
    if (count == 4) append(row->SetPassive2);
  }
}

// ":12::3:" gives (12, 3), while "12" alone has too few pieces and throws.
std::pair<int32_t, int32_t> SovoOstraLibInterface::ParseSuitPassiveSkill(const std::string& reqStr) {
  std::vector<std::string> pieces;
  for (std::string& piece : base::Split(reqStr, ':'))
    if (!piece.empty()) pieces.push_back(std::move(piece));
  if (pieces.size() < 2) throw std::invalid_argument("Set passive \"" + reqStr + "\" is not id:tier");
  const std::optional<int32_t> key = base::ParseNumber<int32_t>(pieces[0]);
  const std::optional<int32_t> value = base::ParseNumber<int32_t>(pieces[1]);
  // Both results are tested before they are dereferenced, as reading an empty optional is
  // undefined.
  if (!key || !value) throw std::invalid_argument("Set passive \"" + reqStr + "\" is not id:tier");
  return {*key, *value};
}
