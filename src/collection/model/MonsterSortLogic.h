#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/core/SovoSingleton.h"

class MonsterInfo;

TORV_ENUM(eMonsterSortWay, int32_t, eSortWay_Ascending = 0, eSortWay_Descending = 1);
TORV_ENUM(eMonsterSortBy, int32_t, eSortBy_Level = 0, eSortBy_Evolution = 1, eSortBy_Awakening = 2,
          eSortBy_Class = 3, eSortBy_ATK = 4, eSortBy_PDef = 5, eSortBy_Star = 6, eSortBy_CRT = 7,
          eSortBy_CRD = 8, eSortBy_Arrival = 9, eSortBy_Rarity = 10, eSortBy_Element = 11, eSortBy_HP = 12,
          eSortBy_SPD = 13, eSortBy_AGL = 14);
// Positions of the filter flags: rarities 1 to 4, stars 1 to 5 (named 4 to 8), then the six classes.
TORV_ENUM(eMonsterSortShowHide, int32_t, eSortShowHide_N = 0, eSortShowHide_R = 1, eSortShowHide_SR = 2,
          eSortShowHide_SSR = 3, eSortShowHide_Star4 = 4, eSortShowHide_Star5 = 5, eSortShowHide_Star6 = 6,
          eSortShowHide_Star7 = 7, eSortShowHide_Star8 = 8, eSortShowHide_Attacker = 9,
          eSortShowHide_Ranger = 10, eSortShowHide_Mage = 11, eSortShowHide_Support = 12,
          eSortShowHide_Tank = 13, eSortShowHide_Rider = 14, eSortShowHide_Count = 15);

// Orders two monsters by one criterion: 1, 0 or -1, an empty entry before any monster.
class CompareMonsterInfo {
 public:
  explicit CompareMonsterInfo(eMonsterSortBy sortBy) : m_SrotBy(sortBy) {}
  virtual ~CompareMonsterInfo() = default;
  virtual int Compare(const MonsterInfo* monInfo1, const MonsterInfo* monInfo2) const;

  eMonsterSortBy m_SrotBy;
};

// The order and filters the player chose for every list of monsters (the monster grid, the detail screen's
// strip, the defence picker), kept for the run and saved per player in the device's settings. The sort panel
// changes the choice and saves it; sorting alone saves nothing.
class MonsterSortLogic : public AILib::SovoSingleton<MonsterSortLogic> {
 public:
  static constexpr const char* kSaveKeyPrefix = "SaveMonsterSort_";
  using List = std::vector<std::shared_ptr<MonsterInfo>>;

  MonsterSortLogic();

  // Sorts in place by the criterion, reversed when descending; equal keys keep no promised order.
  List& Sort(List& monsterList);
  // False when a set flag's condition matches the monster.
  bool canBeShowned(const MonsterInfo& monInfo);
  // The flags; fifteen zeros when none were loaded or set.
  std::vector<int32_t>& SortShowHide();
  void SetSortShowHide(std::vector<int32_t> flags) { m_SortShowHide = std::move(flags); }
  eMonsterSortBy ItemSortBy();
  void SetSortBy(eMonsterSortBy sortBy) { m_SrotBy = sortBy; }
  eMonsterSortWay SortWay();
  void SetSortWay(eMonsterSortWay sortWay) { m_SrotWay = sortWay; }
  const std::optional<CompareMonsterInfo>& LastComparer() const { return m_CompareMonsterInfo; }
  // The sort panel keeps the comparer's criterion in step with the choice.
  std::optional<CompareMonsterInfo>& LastComparer() { return m_CompareMonsterInfo; }
  // The present player's key.
  std::string SaveKey() const;

  void Save();
  void Load();

 private:
  // A different player than the one loaded for takes their own settings, or the defaults.
  void FollowPlayer();

  eMonsterSortWay m_SrotWay = eMonsterSortWay::eSortWay_Descending;
  eMonsterSortBy m_SrotBy = eMonsterSortBy::eSortBy_Level;
  std::optional<std::vector<int32_t>> m_SortShowHide;
  std::optional<CompareMonsterInfo> m_CompareMonsterInfo;
  int32_t m_LoadedFor = 0;
};
