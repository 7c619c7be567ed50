/*
 * Sorts a list of trainer cards in place by a key the player chose, then drops the cards the
 * player hides. Sort and the reading accessors first compare the present user id with the one the
 * settings were loaded for, and reload when they differ, so the single instance can outlive a
 * change of player. Changes made through the setters stay in memory until Save writes them.
 */
#include "collection/model/TrainerSortLogic.h"

#include <algorithm>

#include "collection/model/SortSettings.h"
#include "collection/model/TrainerCard.h"

namespace {

constexpr size_t kTrainerFlagCount = static_cast<size_t>(eTrainerSortShowHide::eSortShowHide_Count);
constexpr size_t kFirstStarFlag = static_cast<size_t>(eTrainerSortShowHide::eSortShowHide_Star1);

}  // namespace

CompareTrainerInfo::CompareTrainerInfo(eTrainerSortBy primeSortBy)
    : m_primeSortBy(primeSortBy), m_defalutSortOrder{eTrainerSortBy::eSortBy_Name,
                                                     eTrainerSortBy::eSortBy_Type,
                                                     eTrainerSortBy::eSortBy_Star,
                                                     eTrainerSortBy::eSortBy_Level,
                                                     eTrainerSortBy::eSortBy_Favorite,
                                                     eTrainerSortBy::eSortBy_Arrival} {}

// A card without a server record falls back on its own level, star and id. It has no type or lock
// to offer, so both weigh 0.
int32_t CompareTrainerInfo::getWeightByType(const TrainerCard& card, eTrainerSortBy key) {
  const TorvProtocol::TrainerCardInfo* record = card.ServerData().get();
  switch (key) {
    case eTrainerSortBy::eSortBy_Level:
      return record ? record->Level : card.Level;
    case eTrainerSortBy::eSortBy_Type:
      return record ? record->Type : 0;
    case eTrainerSortBy::eSortBy_Star:
      return record ? record->Star : card.Star();
    case eTrainerSortBy::eSortBy_Favorite:
      return record ? record->Lock : 0;
    case eTrainerSortBy::eSortBy_Name:
      return record ? record->TrainerId : card.Id;
    case eTrainerSortBy::eSortBy_Arrival:
    case eTrainerSortBy::eSortBy_Count:
      return 0;
  }
  return 0;
}

// Two empty entries tie and an empty one comes before a card, so the result is a consistent order
// even for lists with gaps, which the standard sort requires.
int CompareTrainerInfo::Compare(const TrainerCard* a, const TrainerCard* b) const {
  if (!a && !b) return 0;
  if (!b) return 1;
  if (!a) return -1;
  auto compareBy = [&](eTrainerSortBy key) {
    const int32_t first = getWeightByType(*a, key);
    const int32_t second = getWeightByType(*b, key);
    return first > second ? 1 : first < second ? -1 : 0;
  };
  // Two cards of level 30 with trainer ids 12 and 15 tie on the prime key level; the first default
  // key, the name, then compares the ids and gives -1.
  if (int result = compareBy(m_primeSortBy)) return result;
  for (eTrainerSortBy key : m_defalutSortOrder)
    if (int result = compareBy(key)) return result;
  return 0;
}

TrainerSortLogic::TrainerSortLogic() {
  LoadData();
}

std::string TrainerSortLogic::SaveKey() const {
  return SortSettings::KeyFor(kSaveKeyPrefix);
}

void TrainerSortLogic::FollowPlayer() {
  if (SortSettings::PresentUserId() != m_LoadedFor) LoadData();
}

TrainerSortLogic::List& TrainerSortLogic::Sort(List& list, bool bEnableTypeFilter) {
  FollowPlayer();
  m_CompareTrainerInfo.emplace(m_SrotBy);
  // Arrival weighs 0 for every card, so a sort by it would fall through to the default keys and
  // lose the incoming order that arrival stands for.
  if (m_SrotBy != eTrainerSortBy::eSortBy_Arrival) {
    const CompareTrainerInfo& comparer = *m_CompareTrainerInfo;
    // Cards that tie on every key keep their incoming order.
    std::stable_sort(list.begin(), list.end(), [&comparer](const auto& a, const auto& b) {
      return comparer.Compare(a.get(), b.get()) < 0;
    });
  }
  // The whole sorted list is turned round, tie-breaks included: levels 10, 30, 20 become 10, 20,
  // 30 and then 30, 20, 10.
  if (m_SrotWay == eTrainerSortWay::eSortWay_Descending) std::reverse(list.begin(), list.end());
  // Walking from the back keeps the positions still to be visited valid after an erase.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i] || !canBeShowned(*list[i], bEnableTypeFilter))
      list.erase(list.begin() + static_cast<long>(i));
  return list;
}

bool TrainerSortLogic::canBeShowned(const TrainerCard& card, bool bEnableTypeFilter) {
  const std::vector<int32_t>& flags = SortShowHide();
  const TorvProtocol::TrainerCardInfo* record = card.ServerData().get();
  const int32_t type = record ? record->Type : 0;
  const int32_t star = record ? record->Star : card.Star();
  // The list may come from saved settings, so both its real length and the known flag count bound
  // the walk.
  for (size_t index = 0; index < flags.size() && index < kTrainerFlagCount; ++index) {
    if (flags[index] < 1) continue;
    // Flags count from 0 while types and stars count from 1: index 2 hides type 3, and index 6
    // hides star 6 - 4 + 1 = 3.
    if (index < kFirstStarFlag) {
      if (bEnableTypeFilter && type == static_cast<int32_t>(index) + 1) return false;
    } else if (star == static_cast<int32_t>(index - kFirstStarFlag) + 1) {
      return false;
    }
  }
  return true;
}

std::vector<int32_t>& TrainerSortLogic::SortShowHide() {
  FollowPlayer();
  // The caller gets a reference to the stored list, so edits through it change the filter
  // directly.
  if (!m_SortShowHide || m_SortShowHide->empty()) m_SortShowHide.emplace(kTrainerFlagCount, 0);
  return *m_SortShowHide;
}

eTrainerSortBy TrainerSortLogic::SortBy() {
  FollowPlayer();
  return m_SrotBy;
}

eTrainerSortWay TrainerSortLogic::SortWay() {
  FollowPlayer();
  return m_SrotWay;
}

void TrainerSortLogic::LoadData() {
  // Noting the player first lets FollowPlayer skip further loads until the user id changes.
  m_LoadedFor = SortSettings::PresentUserId();
  m_SrotBy = eTrainerSortBy::eSortBy_Level;
  m_SrotWay = eTrainerSortWay::eSortWay_Descending;
  m_SortShowHide.reset();
  const std::string key = SaveKey();
  // Settings that exist but can't be read leave the level order set above and are not overwritten;
  // the star default is saved just for a player with no entry.
  const bool nothingSaved = !SortSettings::IsSaved(key);
  std::optional<SortSettings> saved = SortSettings::Read(key);
  if (saved) {
    m_SortShowHide = saved->m_SortShowHide;
    m_SrotBy = static_cast<eTrainerSortBy>(saved->m_SrotBy);
    m_SrotWay = static_cast<eTrainerSortWay>(saved->m_SrotWay);
    return;
  }
  // A new player starts with the strongest cards first.
  if (nothingSaved) {
    m_SrotBy = eTrainerSortBy::eSortBy_Star;
    Save();
  }
}

void TrainerSortLogic::Save() {
  SortSettings settings;
  settings.m_SortShowHide = m_SortShowHide;
  settings.m_SrotBy = static_cast<int32_t>(m_SrotBy);
  settings.m_SrotWay = static_cast<int32_t>(m_SrotWay);
  settings.Write(SaveKey());
}
