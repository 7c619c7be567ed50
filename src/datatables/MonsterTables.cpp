/*
 * Raw table rows are turned into typed records for monsters, their levels, evolutions, costs,
 * passive skills and consumables, and lookups then answer from the maps those records are stored
 * in. Each ParseData fills its table's map from m_Raw, so it has to run before the lookups of that
 * table. Monster data has two stages: TableMonsterList holds one record per monster, and also a
 * set of TableMonster tables, found by table name, that hold the values per level. Lookups that go
 * through MustFind require the key to exist, while those through FindOrNull let the caller handle
 * a miss.
 */
#include "datatables/MonsterTables.h"

#include "base/Strings.h"

namespace ConfigLib {
namespace {

using MonsterRow = Row<schema::Monsters>;

// A "," list kept with its empty pieces, each trimmed, that must hold at least the declared pieces.
std::vector<std::string> TrimmedPieces(const MonsterRow& row, Col<schema::Monsters> col) {
  // The count is checked before anything is indexed. TableMonsterList::ParseData reads pieces 0 to
  // 5 with no check of its own, so the schema has to declare at least six pieces for the columns
  // read this way. Pieces beyond the declared count are accepted here and ignored there.
  std::vector<std::string> pieces = base::Split(row.Str(col), ',');
  if (pieces.size() < std::size_t(col.column.pieces)) {
    row.Fail(col, "\"" + row.Str(col) + "\" has fewer than " + std::to_string(col.column.pieces) + " pieces");
  }
  for (std::string& piece : pieces)
    piece = std::string(base::Trim(piece));
  return pieces;
}

// Unlike TrimmedPieces, this neither trims the names nor demands a number of them, so spaces
// around a comma in the cell are not removed here.
std::vector<std::string> SoundNames(const MonsterRow& row, Col<schema::Monsters> col) {
  return base::Split(row.Str(col), ',');
}

}  // namespace

void TableMonsterList::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    MonsterRow row(*m_Raw, r);
    TableMonsterListData d;
    d.m_MonsterId = row.Int("MonsterId");
    d.m_MonsterClass = row.Int("MonsterClass");
    d.m_Race = row.Int("Race");
    d.m_Rarity = row.Int("Rarity");
    d.m_Name = row.Str("Name");
    d.m_TableName = row.Str("TableName");
    d.m_MinLevel = row.Int("MinLevel");
    d.m_MaxLevel = row.Int("MaxLevel");
    d.m_EvolvesTo = row.Int("EvolvesTo");
    d.m_Description = row.Str("Description");
    d.m_Splash = row.Str("Splash");
    d.m_Icon = row.Str("Icon");
    d.m_StepConfigFileName = row.Str("StepConfigFileName");
    d.m_Size = row.Int("Size");
    d.m_InitStar = row.Int("InitStar");
    d.m_DamageElementType = row.Int("DamageElementType");
    d.m_Affinity = row.Int("Affinity");
    for (int i = 0; i < 4; ++i)
      d.m_ActionIds[i] = row.Int("ActionIds", i);
    for (int i = 0; i < 2; ++i)
      d.m_SkillIds[i] = row.Int("SkillIds", i);
    // One cell feeds two arrays: the first four pieces are the action weights and the last two the
    // skill weights. "10, 20, 30, 40, 5, 6" gives actions 10, 20, 30, 40 and skills 5, 6.
    std::vector<std::string> weights = TrimmedPieces(row, "Weights");
    for (std::size_t i = 0; i < 6; ++i) {
      std::optional<float> weight = ParseCellFloat(weights[i]);
      // The value is dereferenced right after this, so Fail must not return when a piece does not
      // parse.
      if (!weight) row.Fail("Weights", "\"" + weights[i] + "\" is not a number");
      (i < 4 ? d.m_ActionWeights[i] : d.m_SkillWeights[i - 4]) = *weight;
    }
    // Split the same way as the weights, four for actions and two for skills. The pieces stay
    // text, so an empty one is stored as an empty name.
    std::vector<std::string> effects = TrimmedPieces(row, "HitEffects");
    for (std::size_t i = 0; i < 6; ++i)
      (i < 4 ? d.m_ActionHitEffects[i] : d.m_SkillHitEffects[i - 4]) = effects[i];
    d.m_AmmoType = row.Int("AmmoType");
    d.m_AmmoTemplate = row.Str("AmmoTemplate");
    d.m_AmmoSpeed = row.Float("AmmoSpeed");
    d.m_AmmoEaseType = row.Int("AmmoEaseType");
    d.m_AmmoAngle = row.Float("AmmoAngle");
    d.m_MovementEffect = row.Str("MovementEffect");
    d.m_MovementEffectPosition = row.Str("MovementEffectPosition");
    d.m_BiteDustEffect = row.Str("BiteDustEffect");
    d.m_BiteDustEffectPosition = row.Str("BiteDustEffectPosition");
    d.m_BiteDustEffectDelay = row.Float("BiteDustEffectDelay");
    d.m_ComboStartSound1 = row.Str("ComboStartSound1");
    d.m_ComboStartSoundDelay1 = row.Float("ComboStartSoundDelay1");
    d.m_ComboStartSound2 = row.Str("ComboStartSound2");
    d.m_ComboStartSoundDelay2 = row.Float("ComboStartSoundDelay2");
    d.m_ComboLaunchSound1 = SoundNames(row, "ComboLaunchSound1");
    // When Floats yields no list, the record gets an empty vector. The names and their delays are
    // separate lists whose lengths are not compared here, so a reader should check the size of
    // each before indexing.
    d.m_ComboLaunchSoundDelay1 = row.Floats("ComboLaunchSoundDelay1").value_or(std::vector<float>{});
    d.m_ComboLaunchSound2 = SoundNames(row, "ComboLaunchSound2");
    d.m_ComboLaunchSoundDelay2 = row.Floats("ComboLaunchSoundDelay2").value_or(std::vector<float>{});
    d.m_ComboHitSound1 = SoundNames(row, "ComboHitSound1");
    d.m_ComboHitSoundDelay1 = row.Floats("ComboHitSoundDelay1").value_or(std::vector<float>{});
    d.m_ComboHitSound2 = SoundNames(row, "ComboHitSound2");
    d.m_ComboHitSoundDelay2 = row.Floats("ComboHitSoundDelay2").value_or(std::vector<float>{});
    // These arrays let one loop index fill fields that are numbered by name. The numbering
    // differs: index 0 is star 2 and awaken 2 but passive level 1, so index 2 fills m_Star4_Item,
    // the three m_Awaken4 fields and PassiveLv3Items. The pointers lead into d, so the loop must
    // finish before d is moved into the map.
    std::string* stars[] = {&d.m_Star2_Item, &d.m_Star3_Item, &d.m_Star4_Item, &d.m_Star5_Item};
    std::string* awaken[][3] = {{&d.m_Awaken2_Item, &d.m_Awaken2_ItemA, &d.m_Awaken2_OtherReqs},
                                {&d.m_Awaken3_Item, &d.m_Awaken3_ItemA, &d.m_Awaken3_OtherReqs},
                                {&d.m_Awaken4_Item, &d.m_Awaken4_ItemA, &d.m_Awaken4_OtherReqs},
                                {&d.m_Awaken5_Item, &d.m_Awaken5_ItemA, &d.m_Awaken5_OtherReqs}};
    std::string* passives[] = {&d.PassiveLv1Items, &d.PassiveLv2Items, &d.PassiveLv3Items,
                               &d.PassiveLv4Items};
    for (int i = 0; i < 4; ++i) {
      *stars[i] = row.Str("StarItem", i);
      *awaken[i][0] = row.Str("AwakenItem", i);
      *awaken[i][1] = row.Str("AwakenItemA", i);
      *awaken[i][2] = row.Str("AwakenOtherReqs", i);
      *passives[i] = row.Str("PassiveItems", i);
    }
    d.PassivesId = row.Int("PassivesId");
    // Copied out first, so that the key does not depend on the state of d once it has been moved
    // from.
    int id = d.m_MonsterId;
    AddUnique(m_ListData, id, std::move(d), r);
  }
}

// The ids come in the map's own iteration order, as a fresh vector the caller may change.
std::vector<int> TableMonsterList::GetAllMonsterIds() const {
  std::vector<int> ids;
  for (const auto& [id, monster] : m_ListData)
    ids.push_back(id);
  return ids;
}

const TableMonsterListData& TableMonsterList::GetTableMonsterListData(int monsterId) const {
  return MustFind(m_ListData, monsterId, "Monster");
}

// Two lookups in a row: the table is found by name through m_MonsterData, then the level within
// it. The method cannot be const, because it hands LoadEntity the member map that keeps the loaded
// tables.
const TableMonsterData& TableMonsterList::GetTableMonsterData(const std::string& tableName, int level) {
  return LoadEntity(m_MonsterData, tableName).GetTableMonsterData(level);
}

// Returns a copy of the whole level map, so changes by the caller do not reach the table. For a
// single level, GetTableMonsterData avoids that copy.
base::OrderedMap<int, TableMonsterData> TableMonsterList::GetAllTableMonsterData(
    const std::string& tableName) {
  return LoadEntity(m_MonsterData, tableName).GetAllTableMonsterData();
}

void TableMonster::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::MonsterLevels> row(*m_Raw, r);
    TableMonsterData d;
    d.m_Level = row.Int("Level");
    d.m_AttackDamage = row.Float("AttackDamage");
    d.m_AttackRange = row.Float("AttackRange");
    d.m_CriticalDamage = row.Float("CriticalDamage");
    d.m_CriticalRate = row.Float("CriticalRate");
    d.m_MaxHP = row.Float("MaxHP");
    d.m_MaxBreak = row.Float("MaxBreak");
    d.m_SkillMaxLevels = {row.Int("SkillMaxLevels", 0), row.Int("SkillMaxLevels", 1)};
    d.m_MovementDuration = row.Float("MovementDuration");
    d.m_RetreatDistance = row.Float("RetreatDistance");
    d.m_MovementSpeed = row.Float("MovementSpeed");
    d.m_PhysicalDefense = row.Float("PhysicalDefense");
    d.m_MagicalDefense = row.Float("MagicalDefense");
    d.m_ATBSpeed = row.Float("ATBSpeed");
    d.m_Agility = row.Float("Agility");
    d.m_Accuracy = row.Float("Accuracy");
    d.m_Evasion = row.Float("Evasion");
    d.m_UpgradeItems = row.Str("UpgradeItems");
    d.m_Diamonds_cost = row.Int("Diamonds_cost");
    // The level is the key, so one table describes one set of levels; the monster itself is known
    // only by the table's name.
    AddUnique(m_Data, d.m_Level, std::move(d), r);
  }
}

const TableMonsterData& TableMonster::GetTableMonsterData(int level) const {
  // The table name goes into the label so that an error tells which monster's table lacks the
  // level.
  return MustFind(m_Data, level, m_TableName + " level");
}

void TableMonEvolution::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::MonEvolution> row(*m_Raw, r);
    // The values are matched to the fields by position, so this order must follow the member order
    // of MonEvoData.
    MonEvoData d{row.Int("Id"),      row.Int("EvoLv"),       row.Int("Hp"),           row.Int("Attack"),
                 row.Int("Def"),     row.Int("CriticalDmg"), row.Int("CriticalRate"), row.Int("Speed"),
                 row.Int("Agility"), row.Int("NeedLv")};
    // The first row of an Id creates its inner map, and later rows add to it. Keys are therefore
    // per pair: Id 7 with EvoLv 1 and Id 7 with EvoLv 2 are two entries under 7.
    AddUnique(MonEvoDatas[d.Id], d.EvoLv, d, r);
  }
}

void TableMonsterCost::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::MonsterCost> row(*m_Raw, r);
    TableMonsterCostData d{row.Int("Level"), row.Int("Cost")};
    AddUnique(m_Data, d.m_Level, d, r);
  }
}

const TableMonsterCostData& TableMonsterCost::GetTableMonsterCostData(int level) const {
  return MustFind(m_Data, level, "Monster cost level");
}

void TablePassiveSkills::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PassiveSkills> row(*m_Raw, r);
    PassiveSkillData d;
    d.Id = row.Int("Id");
    // Names and descriptions come in fours, while TierValue below has five entries, so the two
    // loops cannot share a bound.
    for (int i = 0; i < 4; ++i) {
      d.Names[i] = row.Str("Names", i);
      d.Descriptions[i] = row.Str("Descriptions", i);
    }
    d.Icon = row.Str("Icon");
    d.TypeName = row.Str("TypeName");
    d.Stackable = row.Flag("Stackable");
    d.Type = row.Int("Type");
    for (int i = 0; i < 5; ++i)
      d.TierValue[i] = row.Int("TierValue", i);
    d.Param1 = row.Float("Param", 0);
    d.Param2 = row.Float("Param", 1);
    d.Param3 = row.Float("Param", 2);
    d.Param4 = row.Float("Param", 3);
    d.Effect = row.Str("Effect");
    AddUnique(PassiveSkillDatas, d.Id, std::move(d), r);
  }
}

void TableConsumables::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Consumables> row(*m_Raw, r);
    TableConsumablesData d;
    d.m_Id = row.Int("Id");
    d.m_Name = row.Str("Name");
    d.m_Description = row.Str("Description");
    d.m_IconSubpath = row.Str("IconSubpath");
    d.m_Type = row.Int("Type");
    d.m_SubType = row.Int("SubType");
    d.m_Star = row.Int("Star");
    d.m_Value = row.Int("Value");
    d.m_SoldPrice = row.Str("SoldPrice");
    d.m_SortWeight = row.Int("SortWeight");
    // Only the group id is kept in this record. Prices by ccLv are in TableConsumablePriceGroup,
    // which is looked up by such an id.
    d.m_PirceGroupId = row.Int("PirceGroupId");
    AddUnique(m_ConsumablesData, d.m_Id, std::move(d), r);
  }
}

void TableConsumablePriceGroup::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::ConsumablePriceGroup> row(*m_Raw, r);
    std::vector<int> prices;
    for (int i = 0; i < 12; ++i)
      prices.push_back(row.Int("Price", i));
    // Plain assignment, so a later row with the same GroupId replaces the earlier prices.
    m_dictPriceGroupData[row.Int("GroupId")] = std::move(prices);
  }
}

int TableConsumablePriceGroup::GetTableConsumablesPrice(int groupId, int ccLv) const {
  const std::vector<int>* prices = FindOrNull(m_dictPriceGroupData, groupId);
  // ccLv counts from 1: with the 12 prices read above, 1 takes index 0 and 12 takes index 11,
  // while 0 and 13 answer 0. The test for values below 1 is needed because 0 would pass the size
  // test and then index before the start. A caller cannot tell a miss from a stored price of 0.
  if (!prices || ccLv < 1 || std::size_t(ccLv) > prices->size()) return 0;
  return (*prices)[ccLv - 1];
}

const TableConsumablesData* TableConsumables::GetTableConsumablesData(int consumableId) const {
  return FindOrNull(m_ConsumablesData, consumableId);
}

base::OrderedMap<int, TableMonsterData> TableMonster::GetAllTableMonsterData() const {
  return m_Data;
}

// These are defaulted outside the classes, so the code that creates and destroys the members is
// generated here and not wherever the header is included.
TableMonster::TableMonster() = default;
TableMonster::~TableMonster() = default;
TableMonsterList::TableMonsterList() = default;
TableMonsterList::~TableMonsterList() = default;
TableMonEvolution::TableMonEvolution() = default;
TableMonEvolution::~TableMonEvolution() = default;
TableMonsterCost::TableMonsterCost() = default;
TableMonsterCost::~TableMonsterCost() = default;
TablePassiveSkills::TablePassiveSkills() = default;
TablePassiveSkills::~TablePassiveSkills() = default;
TableConsumables::TableConsumables() = default;
TableConsumables::~TableConsumables() = default;
TableConsumablePriceGroup::TableConsumablePriceGroup() = default;
TableConsumablePriceGroup::~TableConsumablePriceGroup() = default;

}  // namespace ConfigLib
