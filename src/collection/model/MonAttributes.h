#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Json.h"
#include "base/OrderedMap.h"

namespace ConfigLib {
struct TableMonsterListData;
struct TableMonsterData;
}  // namespace ConfigLib
class MonsterInfo;

// One monster kind's level rows, fetched once a run per monster id.
class MonAttributesLevels {
 public:
  static const MonAttributesLevels& GetMonAttributeLevels(int32_t monsterId);
  // Forgets every fetched kind, so that the next request reads the table set again; for tests.
  static void ForgetForTests();
  // The row of the level; a level the monster's table does not hold throws.
  const ConfigLib::TableMonsterData& GetTableMonsterDataForLevel(int32_t level) const;

  int32_t m_MonsterId = 0;
  std::shared_ptr<const base::OrderedMap<int, ConfigLib::TableMonsterData>> m_Levels;
};

// A monster kind's attributes at a level, star count and awaken level: its list row and level row joined,
// the star multiplier on the stats that the screens show, and the requirement texts of the rows turned into
// maps for the progression rules. A monster record builds a new one at every recomputation, and the rules
// build throw-away ones for other levels. Malformed requirement texts are data errors and throw
// base::JsonError.
class MonAttributes {
 public:
  using ItemRequirements = base::OrderedMap<int32_t, int32_t>;
  using OtherRequirements = base::OrderedMap<std::string, int32_t>;
  // Option name -> its JSON value, in the text's order.
  using EvolveRequirements = base::OrderedMap<std::string, base::Json>;

  MonAttributes(int32_t id, int32_t level, int32_t stars, int32_t awakenLevel);
  explicit MonAttributes(const MonsterInfo& monInfo);

  // Stars are clamped to 1 to 5; an id without a list row or a level without a level row throws.
  void ConstructWith(int32_t id, int32_t level, int32_t stars, int32_t awakenLevel);

  int32_t Id() const { return m_Id; }
  int32_t Level() const { return m_Level; }
  int32_t Stars() const { return m_Stars; }
  float StarMultiplier() const { return m_StarMultiplier; }
  const ConfigLib::TableMonsterListData& MonData() const { return *monListData; }
  const ConfigLib::TableMonsterData& MonLvlData() const { return *monData; }

  int32_t MonsterClass() const;
  int32_t MonsterElement() const;
  int32_t Rarity() const;
  const std::string& Name() const;
  const std::string& Description() const;
  const std::string& IconPath() const;
  const std::string& SplashPath() const;
  int32_t InitStar() const;
  int32_t MaxLevel() const;
  int32_t Race() const;
  const std::array<int, 4>& ActionIds() const;
  const std::array<int, 2>& SkillIds() const;
  int32_t PassiveSkillId() const;

  // With the star multiplier.
  float AttackDamage() const;
  float PhyDef() const;
  float MagDef() const;
  float MaxHP() const;
  // As the level row has them.
  float AttackRange() const;
  float Accuracy() const;
  float Evasion() const;
  float Agility() const;
  float CritDmg() const;
  float CritRate() const;
  float MoveSpeed() const;
  float MaxBreak() const;
  float MovementDuration() const;

  // Items for levelling from this level to the next, parsed on first use and kept.
  const ItemRequirements& UpgradeRequirements();
  // Items of the next awakening (the shard column with isFragment); rebuilt at each query.
  const ItemRequirements& GetAwakenItemRequirements(bool isFragment);
  // Other conditions of the next awakening; rebuilt at each query.
  const OtherRequirements& AwakenOtherRequirements();
  // The monster level the next awakening needs; an other-conditions text without "level" throws.
  int32_t AwakenLevelRequirement();
  // The evolution options of the next star; absent when the text is not a JSON object.
  std::optional<EvolveRequirements> GetEvolveRequirements() const;
  void GetOtherReqs() const {}

  // [{"id":"63","num":"1000"}, ...] as item id -> count in list order; a repeated id throws.
  static ItemRequirements ParseJsonItemRequirements(const std::string& text);
  // {"level":"10", ...} as key -> number.
  static OtherRequirements ParseJsonOtherRequirements(const std::string& text);

  // Raised together with the record's by the awaken screen.
  int32_t m_AwakenLevel = 0;

 private:
  // The column of the next awakening among the four (items, shard items, other conditions); past the last
  // awakening the last column, after the log line.
  const std::string& AwakenColumn(int which) const;

  const ConfigLib::TableMonsterData* monData = nullptr;
  const ConfigLib::TableMonsterListData* monListData = nullptr;
  std::optional<ItemRequirements> m_UpgradeItemRequirements;
  ItemRequirements m_AwakenItemRequirements;
  OtherRequirements m_AwakenOtherRequirements;
  int32_t m_Level = 0;
  int32_t m_Id = 0;
  int32_t m_Stars = 1;
  float m_StarMultiplier = 1.0f;
};
