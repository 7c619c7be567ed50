/*
 * Sorts and filters monster lists by a choice cached here for one player. The reading methods
 * first compare the present user id with the one the cache was loaded for and reload on a
 * difference, so a change of account needs no explicit call. Sorting turns each monster into one
 * float key for the chosen criterion, and filtering tests it against position-coded hide flags.
 * The setters change only the cache until Save writes it.
 */
#include "collection/model/MonsterSortLogic.h"

#include <algorithm>

#include "collection/model/MonsterInfo.h"
#include "collection/model/SortSettings.h"
#include "datatables/MonsterTables.h"
#include "foundation/DebugUtils.h"

namespace {

constexpr size_t kFlagCount = static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count);

// The table row exists only for monsters built from a server record. Others count as rarity 0,
// which sorts below the real rarities and matches none of the rarity flags.
int32_t Rarity(const MonsterInfo& monster) {
  const ConfigLib::TableMonsterListData* row = monster.TableMonsterListData();
  return row ? row->m_Rarity : 0;
}

// What the flag at a position hides.
bool Matches(size_t position, const MonsterInfo& monster) {
  // Indexed by position minus 9, so the order must follow the class flags of eMonsterSortShowHide.
  // Position 10, Ranger, reads index 1 and gives class 5.
  constexpr int32_t kClassOfFlag[] = {1, 5, 4, 3, 2, 6};  // Attacker, Ranger, Mage, Support, Tank, Rider
  if (position <= 3) return Rarity(monster) == static_cast<int32_t>(position) + 1;
  // Positions 4 to 8 stand for one to five stars, whatever the flag names say: position 4 gives 4
  // - 3 = 1 star.
  if (position <= 8) return monster.Stars() == static_cast<int32_t>(position) - 3;
  if (position <= 14) return monster.Attributes().MonsterClass() == kClassOfFlag[position - 9];
  // A flag list longer than the known positions hides nothing extra.
  return false;
}

}  // namespace

int CompareMonsterInfo::Compare(const MonsterInfo* monInfo1, const MonsterInfo* monInfo2) const {
  if (!monInfo1 && !monInfo2) return 0;
  if (!monInfo2) return 1;
  if (!monInfo1) return -1;
  auto key = [this](const MonsterInfo& monster) -> std::optional<float> {
    switch (m_SrotBy) {
      case eMonsterSortBy::eSortBy_Level:
        return static_cast<float>(monster.Level());
      case eMonsterSortBy::eSortBy_Evolution:
      case eMonsterSortBy::eSortBy_Star:
        return static_cast<float>(monster.Stars());
      case eMonsterSortBy::eSortBy_Class:
        return static_cast<float>(monster.Attributes().MonsterClass());
      case eMonsterSortBy::eSortBy_ATK:
        return monster.Power();
      case eMonsterSortBy::eSortBy_PDef:
        return monster.PhyDef();
      case eMonsterSortBy::eSortBy_CRT:
        return monster.CritRate();
      case eMonsterSortBy::eSortBy_CRD:
        return monster.CritDmg();
      case eMonsterSortBy::eSortBy_Arrival:
        // Every monster gets the same key, so the stable sort leaves the incoming order, and a
        // descending sort turns it round.
        return 0.0f;
      case eMonsterSortBy::eSortBy_Rarity:
        return static_cast<float>(Rarity(monster));
      case eMonsterSortBy::eSortBy_Element: {
        const ConfigLib::TableMonsterListData* row = monster.TableMonsterListData();
        return static_cast<float>(row ? row->m_Affinity : 0);
      }
      case eMonsterSortBy::eSortBy_HP:
        return monster.Hp();
      case eMonsterSortBy::eSortBy_SPD:
        return monster.ATBSpeed();
      case eMonsterSortBy::eSortBy_AGL:
        return monster.Agility();
      case eMonsterSortBy::eSortBy_Awakening:
        break;
    }
    // No key means the criterion cannot be compared. Compare then calls the two monsters equal and
    // logs it, once per comparison.
    return std::nullopt;
  };
  std::optional<float> first = key(*monInfo1);
  if (!first) {
    DebugUtils::Log("no idea of how to sort based on " + base::EnumToString(m_SrotBy));
    return 0;
  }
  // Whether a key exists depends only on the criterion, so the second has one whenever the first
  // does and the dereference holds.
  const float second = *key(*monInfo2);
  if (*first > second) return 1;
  if (*first < second) return -1;
  return 0;
}

MonsterSortLogic::MonsterSortLogic() {
  Load();
}

std::string MonsterSortLogic::SaveKey() const {
  return SortSettings::KeyFor(kSaveKeyPrefix);
}

void MonsterSortLogic::FollowPlayer() {
  if (SortSettings::PresentUserId() != m_LoadedFor) Load();
}

MonsterSortLogic::List& MonsterSortLogic::Sort(List& monsterList) {
  FollowPlayer();
  // A fresh comparer each time, so LastComparer reflects the latest sort and drops any criterion
  // set on the earlier one.
  m_CompareMonsterInfo.emplace(m_SrotBy);
  const CompareMonsterInfo& comparer = *m_CompareMonsterInfo;
  std::stable_sort(monsterList.begin(), monsterList.end(), [&comparer](const auto& a, const auto& b) {
    return comparer.Compare(a.get(), b.get()) < 0;
  });
  // Reversing the whole list also moves empty entries from the front to the end and flips ties.
  // Levels 5a, 3, 5b sort to 3, 5a, 5b and come out as 5b, 5a, 3.
  if (m_SrotWay == eMonsterSortWay::eSortWay_Descending) std::reverse(monsterList.begin(), monsterList.end());
  return monsterList;
}

// Flags hide rather than select: with none set everything shows, and one match is enough to hide.
// Setting positions 0 and 8 hides monsters of rarity 1 and also those with five stars.
bool MonsterSortLogic::canBeShowned(const MonsterInfo& monInfo) {
  const std::vector<int32_t>& flags = SortShowHide();
  for (size_t position = 0; position < flags.size(); ++position)
    if (flags[position] >= 1 && Matches(position, monInfo)) return false;
  return true;
}

// Callers get the live list, so edits count at once. A reload destroys that list, so the reference
// must not be kept across a change of player.
std::vector<int32_t>& MonsterSortLogic::SortShowHide() {
  FollowPlayer();
  if (!m_SortShowHide) m_SortShowHide.emplace(kFlagCount, 0);
  return *m_SortShowHide;
}

eMonsterSortBy MonsterSortLogic::ItemSortBy() {
  FollowPlayer();
  return m_SrotBy;
}

eMonsterSortWay MonsterSortLogic::SortWay() {
  FollowPlayer();
  return m_SrotWay;
}

void MonsterSortLogic::Save() {
  if (!m_SortShowHide) m_SortShowHide.emplace(kFlagCount, 0);  // a saved text always holds the flags
  SortSettings settings;
  settings.m_SortShowHide = m_SortShowHide;
  // The enum numbers are what gets stored, so renumbering an enumerator would change the meaning
  // of settings already saved.
  settings.m_SrotBy = static_cast<int32_t>(m_SrotBy);
  settings.m_SrotWay = static_cast<int32_t>(m_SrotWay);
  settings.Write(SaveKey());
}

void MonsterSortLogic::Load() {
  // Noted before reading, so a player with nothing saved is not loaded again on each access. The
  // defaults set next keep the previous player's choice from carrying over.
  m_LoadedFor = SortSettings::PresentUserId();
  m_SrotWay = eMonsterSortWay::eSortWay_Descending;
  m_SrotBy = eMonsterSortBy::eSortBy_Level;
  m_SortShowHide.reset();
  std::optional<SortSettings> saved = SortSettings::Read(SaveKey());
  if (!saved) return;
  m_SortShowHide = saved->m_SortShowHide;
  m_SrotBy = static_cast<eMonsterSortBy>(saved->m_SrotBy);
  m_SrotWay = static_cast<eMonsterSortWay>(saved->m_SrotWay);
}
