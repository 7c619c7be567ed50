/*
 * Joins a monster's list row and level row into one set of attributes and turns the requirement
 * texts of those rows into maps. Both constructors go through ConstructWith, which sets the two
 * row pointers that the getters follow without a null check. Level rows come from a static store
 * that is filled at the first request for a monster id, while list rows are asked of the table
 * interface at each construction. Upgrade items are parsed once and kept, whereas awaken
 * requirements are parsed again at each call.
 */
#include "collection/model/MonAttributes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/RequirementText.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"

namespace {

constexpr int kMinStars = 1;
constexpr int kMaxStars = 5;

enum AwakenColumnKind { kItems = 0, kShardItems = 1, kOther = 2 };

base::OrderedMap<int32_t, MonAttributesLevels>& FetchedLevels() {
  static base::OrderedMap<int32_t, MonAttributesLevels> levels;
  return levels;
}

}  // namespace

// MonAttributes objects hold raw pointers into the stored rows and do not keep them alive, so
// those built before this call must be dropped or constructed again before their level stats are
// read.
void MonAttributesLevels::ForgetForTests() {
  FetchedLevels().clear();
}

const MonAttributesLevels& MonAttributesLevels::GetMonAttributeLevels(int32_t monsterId) {
  base::OrderedMap<int32_t, MonAttributesLevels>& fetched = FetchedLevels();
  auto held = fetched.find(monsterId);
  if (held != fetched.end()) return held->second;
  MonAttributesLevels levels;
  levels.m_MonsterId = monsterId;
  // The rows sit behind a shared pointer, so the address of a row stays the same when the levels
  // object is moved into the store. ConstructWith keeps such an address.
  levels.m_Levels = std::make_shared<const base::OrderedMap<int, ConfigLib::TableMonsterData>>(
      ConfigLib::ConfigLibInterface::Instance().GetMonsterDatas(monsterId));
  return fetched.insert_or_assign(monsterId, std::move(levels)).first->second;
}

const ConfigLib::TableMonsterData& MonAttributesLevels::GetTableMonsterDataForLevel(int32_t level) const {
  // An object that was not filled by GetMonAttributeLevels has a null m_Levels and counts as
  // holding no level at all.
  if (!m_Levels || !m_Levels->contains(level))
    throw std::out_of_range(base::Format("monster {0} has no level {1}", m_MonsterId, level));
  return m_Levels->at(level);
}

MonAttributes::MonAttributes(int32_t id, int32_t level, int32_t stars, int32_t awakenLevel) {
  ConstructWith(id, level, stars, awakenLevel);
}

MonAttributes::MonAttributes(const MonsterInfo& monInfo) {
  ConstructWith(monInfo.Id, monInfo.Level(), monInfo.Stars(), monInfo.AwakenLevel());
}

// Also serves to reuse an object for another monster or level. The level is taken as it is and
// must have a row, while the stars are forced into range.
void MonAttributes::ConstructWith(int32_t id, int32_t level, int32_t stars, int32_t awakenLevel) {
  m_Id = id;
  m_Level = level;
  m_Stars = std::clamp(stars, kMinStars, kMaxStars);
  m_AwakenLevel = awakenLevel;
  // The index relies on the clamp above: 0 stars become 1 and read entry 0, 7 stars become 5 and
  // read entry 4.
  m_StarMultiplier = SovoOstraLibInterface::Instance().m_StarStatMultiply[m_Stars - 1];
  monData = &MonAttributesLevels::GetMonAttributeLevels(id).GetTableMonsterDataForLevel(level);
  monListData = &ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(id);
  // The kept map belongs to the previous level row. Without the reset, a reused object would go on
  // returning the old level's items.
  m_UpgradeItemRequirements.reset();
}

int32_t MonAttributes::MonsterClass() const {
  return monListData->m_MonsterClass;
}
int32_t MonAttributes::MonsterElement() const {
  return monListData->m_Affinity;
}
int32_t MonAttributes::Rarity() const {
  return monListData->m_Rarity;
}
const std::string& MonAttributes::Name() const {
  return monListData->m_Name;
}
const std::string& MonAttributes::Description() const {
  return monListData->m_Description;
}
const std::string& MonAttributes::IconPath() const {
  return monListData->m_Icon;
}
const std::string& MonAttributes::SplashPath() const {
  return monListData->m_Splash;
}
int32_t MonAttributes::InitStar() const {
  return monListData->m_InitStar;
}
int32_t MonAttributes::MaxLevel() const {
  return monListData->m_MaxLevel;
}
int32_t MonAttributes::Race() const {
  return monListData->m_Race;
}
const std::array<int, 4>& MonAttributes::ActionIds() const {
  return monListData->m_ActionIds;
}
const std::array<int, 2>& MonAttributes::SkillIds() const {
  return monListData->m_SkillIds;
}
int32_t MonAttributes::PassiveSkillId() const {
  return monListData->PassivesId;
}

float MonAttributes::AttackDamage() const {
  return monData->m_AttackDamage * m_StarMultiplier;
}
float MonAttributes::PhyDef() const {
  return monData->m_PhysicalDefense * m_StarMultiplier;
}
float MonAttributes::MagDef() const {
  return monData->m_MagicalDefense * m_StarMultiplier;
}
float MonAttributes::MaxHP() const {
  return monData->m_MaxHP * m_StarMultiplier;
}
float MonAttributes::AttackRange() const {
  return monData->m_AttackRange;
}
float MonAttributes::Accuracy() const {
  return monData->m_Accuracy;
}
float MonAttributes::Evasion() const {
  return monData->m_Evasion;
}
float MonAttributes::Agility() const {
  return monData->m_Agility;
}
float MonAttributes::CritDmg() const {
  return monData->m_CriticalDamage;
}
float MonAttributes::CritRate() const {
  return monData->m_CriticalRate;
}
float MonAttributes::MoveSpeed() const {
  return monData->m_MovementSpeed;
}
float MonAttributes::MaxBreak() const {
  return monData->m_MaxBreak;
}
float MonAttributes::MovementDuration() const {
  return monData->m_MovementDuration;
}

const MonAttributes::ItemRequirements& MonAttributes::UpgradeRequirements() {
  // Keeping the result is sound because monData changes only in ConstructWith, which also drops
  // the map.
  if (!m_UpgradeItemRequirements)
    m_UpgradeItemRequirements = ParseJsonItemRequirements(monData->m_UpgradeItems);
  return *m_UpgradeItemRequirements;
}

// The current awaken level picks the row of the next awakening: level 0 reads the Awaken2 columns
// and level 3 the Awaken5 ones. The argument must be an AwakenColumnKind value from 0 to 2, as it
// is used as an index unchecked.
const std::string& MonAttributes::AwakenColumn(int which) const {
  const ConfigLib::TableMonsterListData& row = *monListData;
  const std::array<const std::string*, 3> columns[] = {
      {&row.m_Awaken2_Item, &row.m_Awaken2_ItemA, &row.m_Awaken2_OtherReqs},
      {&row.m_Awaken3_Item, &row.m_Awaken3_ItemA, &row.m_Awaken3_OtherReqs},
      {&row.m_Awaken4_Item, &row.m_Awaken4_ItemA, &row.m_Awaken4_OtherReqs},
      {&row.m_Awaken5_Item, &row.m_Awaken5_ItemA, &row.m_Awaken5_OtherReqs},
  };
  constexpr int kLast = 3;
  // m_AwakenLevel is public and can hold a value without a column, such as 4 after the last
  // awakening. That case must be caught before the array is indexed.
  if (m_AwakenLevel < 0 || m_AwakenLevel > kLast) {
    DebugUtils::Error(
        base::Format("Unable to retrieve Awaken Item requirements for m_AwakenLevel == {0}", m_AwakenLevel));
    return *columns[kLast][static_cast<size_t>(which)];
  }
  return *columns[m_AwakenLevel][static_cast<size_t>(which)];
}

// Parses anew because m_AwakenLevel can change without ConstructWith. Both kinds of items share
// one member, so a second call overwrites what an earlier reference shows; copy the first map when
// both are needed.
const MonAttributes::ItemRequirements& MonAttributes::GetAwakenItemRequirements(bool isFragment) {
  m_AwakenItemRequirements = ParseJsonItemRequirements(AwakenColumn(isFragment ? kShardItems : kItems));
  return m_AwakenItemRequirements;
}

const MonAttributes::OtherRequirements& MonAttributes::AwakenOtherRequirements() {
  m_AwakenOtherRequirements = ParseJsonOtherRequirements(AwakenColumn(kOther));
  return m_AwakenOtherRequirements;
}

// Refills the map behind AwakenOtherRequirements as a side effect. A text of {"level":"10"} gives
// 10.
int32_t MonAttributes::AwakenLevelRequirement() {
  const OtherRequirements& other = AwakenOtherRequirements();
  if (!other.contains("level")) throw base::JsonError("an awakening's conditions name no \"level\"");
  return other.at("level");
}

std::optional<MonAttributes::EvolveRequirements> MonAttributes::GetEvolveRequirements() const {
  const ConfigLib::TableMonsterListData& row = *monListData;
  const std::string* columns[] = {&row.m_Star2_Item, &row.m_Star3_Item, &row.m_Star4_Item};
  // The text is that of the star to be reached: 1 star reads m_Star2_Item and 3 stars read
  // m_Star4_Item. Both 4 and 5 stars read m_Star5_Item.
  const std::string& text = m_Stars >= 1 && m_Stars <= 3 ? *columns[m_Stars - 1] : row.m_Star5_Item;
  return RequirementText::EvolveOptions(text);
}

MonAttributes::ItemRequirements MonAttributes::ParseJsonItemRequirements(const std::string& text) {
  return RequirementText::ItemRequirements(text);
}

MonAttributes::OtherRequirements MonAttributes::ParseJsonOtherRequirements(const std::string& text) {
  return RequirementText::OtherRequirements(text);
}
