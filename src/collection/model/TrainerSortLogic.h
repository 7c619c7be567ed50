#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/core/SovoSingleton.h"

class TrainerCard;

TORV_ENUM(eTrainerSortBy, int32_t, eSortBy_Arrival = 0, eSortBy_Level = 1, eSortBy_Type = 2, eSortBy_Star = 3,
          eSortBy_Favorite = 4, eSortBy_Name = 5, eSortBy_Count = 6);
TORV_ENUM(eTrainerSortWay, int32_t, eSortWay_Ascending = 0, eSortWay_Descending = 1);
// Positions in the hide list: the four card types, then the five star counts.
TORV_ENUM(eTrainerSortShowHide, int32_t, eSortShowHide_Type1 = 0, eSortShowHide_Type2 = 1,
          eSortShowHide_Type3 = 2, eSortShowHide_Type4 = 3, eSortShowHide_Star1 = 4, eSortShowHide_Star2 = 5,
          eSortShowHide_Star3 = 6, eSortShowHide_Star4 = 7, eSortShowHide_Star5 = 8, eSortShowHide_Count = 9);

// Orders two trainer cards by a prime key and, while they tie, by trainer id, type, star, level, lock and
// arrival in turn: 1, 0 or -1, an empty entry before any card.
class CompareTrainerInfo {
 public:
  explicit CompareTrainerInfo(eTrainerSortBy primeSortBy);
  int Compare(const TrainerCard* a, const TrainerCard* b) const;
  // A card's weight under a key, from its server record: level, type, star, lock, and for the name its
  // trainer table id; arrival and count weigh nothing.
  static int32_t getWeightByType(const TrainerCard& card, eTrainerSortBy key);

  eTrainerSortBy m_primeSortBy;
  std::vector<eTrainerSortBy> m_defalutSortOrder;
};

// The order and hide flags of trainer-card lists, kept for the run and saved per player in the device's
// settings; the trainer sort panel changes them and saves. A player without saved settings starts with
// star order, descending, and has it saved at once.
class TrainerSortLogic : public AILib::SovoSingleton<TrainerSortLogic> {
 public:
  static constexpr const char* kSaveKeyPrefix = "SaveTrainerSort_";
  using List = std::vector<std::shared_ptr<TrainerCard>>;

  TrainerSortLogic();

  // Sorts (arrival keeps the list's order), reverses when descending, then drops empty and hidden entries.
  List& Sort(List& list, bool bEnableTypeFilter);
  // The type flags count only with the type filter on; the star flags always.
  bool canBeShowned(const TrainerCard& card, bool bEnableTypeFilter);
  // The nine hide flags; nine zeros when none were loaded or set.
  std::vector<int32_t>& SortShowHide();
  void SetSortShowHide(std::vector<int32_t> flags) { m_SortShowHide = std::move(flags); }
  eTrainerSortBy SortBy();
  void SetSortBy(eTrainerSortBy sortBy) { m_SrotBy = sortBy; }
  eTrainerSortWay SortWay();
  void SetSortWay(eTrainerSortWay sortWay) { m_SrotWay = sortWay; }
  const std::optional<CompareTrainerInfo>& LastComparer() const { return m_CompareTrainerInfo; }
  // The present player's key.
  std::string SaveKey() const;

  void LoadData();
  void Save();

 private:
  void FollowPlayer();

  eTrainerSortBy m_SrotBy = eTrainerSortBy::eSortBy_Level;
  eTrainerSortWay m_SrotWay = eTrainerSortWay::eSortWay_Descending;
  std::optional<std::vector<int32_t>> m_SortShowHide;
  std::optional<CompareTrainerInfo> m_CompareTrainerInfo;
  int32_t m_LoadedFor = 0;
};
