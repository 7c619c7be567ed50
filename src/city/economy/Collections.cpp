/*
 * Settles the economy records of factories, houses and containers at a given time and reports what
 * they yield. Each collection copies the building out of the shared list, clears the new index in
 * that copy, computes the amount from the old record and builds the next one; the building goes
 * back into the list only when its record is renewed. A container first works out which action its
 * houses get, walks the building list to collect from them, caps the sum and then settles its own
 * record. Gold and faith look at the house's new happiness index, so a happiness renewal affects
 * them only if it was stored before they run. Amounts stay in hundredths throughout and become
 * whole units in the final return, except for the two house functions that feed containers.
 */
#include "city/economy/Collections.h"

#include <algorithm>

#include "city/economy/BuildingRecords.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/EconomyUnits.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/ProductionFormulas.h"

namespace CityLib::CityLibUtility {

namespace {

// A collection that moves at least one whole unit always renews the record.
constexpr int64_t RENEW_AT = 100;

// The division truncates, so 1999 hundredths are reported as 19 units.
int32_t WholeUnits(int64_t hundredths) {
  return static_cast<int32_t>(hundredths / UNITS);
}

int64_t AmountOf(const SupplyInfo& info) {
  return StorageAmount(info.m_StorageInfo);
}
// Low half 5 and high half 1 give 2147483648 + 5 = 2147483653.
int64_t AmountOf(const ResourceContainerInfo& info) {
  return JoinHalves(info.m_LastCheckStorage, info.m_LastCheckStorageHigh);
}

// How much of `total` moves into the city, and how much the depot sends back because it is full.
struct Split {
  int64_t collected;
  int64_t returned;
};

// The two parts always add up to the total. With 3000 free, a total of 5000 splits into 3000
// collected and 2000 returned; a total of 2000 is collected whole.
Split SplitByFreeSpace(const Context& context, int64_t total) {
  const int64_t space = CityFreeSpace(context);
  return {std::min(total, space), total > space ? total - space : 0};
}

// The time from which the house's happiness now runs: its renewed record's when this computation renewed
// it, else its stored one's.
int32_t HappinessCheckTime(Context& context, const BuildingInfo& house, const HappinessInfo& stored,
                           int32_t timeNow) {
  // A negative index means no renewal in this computation. Only a renewed house needs the new
  // list, and Require throws if that list was never created.
  if (house.m_NewHappinessIndex < 0) return stored.m_StorageInfo.m_LastCheckTime;
  const HappinessInfo renewed =
      GetHappinessInfoByIndex(context, house.m_UId, house.m_NewHappinessIndex, timeNow,
                              detail::Require(context.s_NewInfoList, "new info"));
  return renewed.m_StorageInfo.m_LastCheckTime;
}

// The action a container passes to its houses: collect them, unless an update finds the container's
// record current, in which case they are only updated.
int32_t HouseActionFor(int32_t actionType, int32_t lootPercentage, const ResourceContainerInfo& old,
                       int64_t stored, const BuildingInfo& container) {
  // Looting, like collecting, makes the houses hand over what they have.
  if (actionType != ACTIONTYPE_ONLY_UPDATE) return ACTIONTYPE_UPDATE_AND_COLLECT;
  // The probe is the record an update would write with the stored amount unchanged. It is only
  // compared, never stored.
  const ResourceContainerInfo probe =
      NewResourceContainerInfo(ACTIONTYPE_ONLY_UPDATE, lootPercentage, stored, 0, container);
  return CompareResourceContainerInfo(old, probe) == 0 ? ACTIONTYPE_ONLY_UPDATE
                                                       : ACTIONTYPE_UPDATE_AND_COLLECT;
}

// Finishes a container collection from `total` (and, for an update, what it keeps): renews the record when
// it changed and returns the whole units collected, collectable or looted.
int32_t SettleContainer(Context& context, int32_t index, BuildingInfo work, const ResourceContainerInfo& old,
                        int32_t actionType, int32_t lootPercentage, int64_t total, int64_t keptOnUpdate) {
  ResourceContainerInfo next;
  int64_t result = 0;
  if (actionType == ACTIONTYPE_UPDATE_AND_COLLECT) {
    // Only what fits into the city counts as collected; the rest goes into the next record as the
    // returned part.
    const Split split = SplitByFreeSpace(context, total);
    next = NewResourceContainerInfo(actionType, lootPercentage, split.collected, split.returned, work);
    result = split.collected;
  } else if (actionType == ACTIONTYPE_ONLY_UPDATE) {
    // The record and the result may differ here. With 500 stored and 300 still lying in houses
    // that were only updated, the caller sees 800, but the record keeps 500. Writing 800 would
    // count the houses' 300 again on the next visit.
    next = NewResourceContainerInfo(actionType, lootPercentage, keptOnUpdate, 0, work);
    result = total;
  } else {
    // The record builder applies the loot percentage, so the loot is whatever the next record no
    // longer holds.
    next = NewResourceContainerInfo(actionType, lootPercentage, total, 0, work);
    result = total - AmountOf(next);
  }
  // When the records match, the working copy is dropped, and the list entry stays exactly as it
  // was, its new index included.
  if (CompareResourceContainerInfo(old, next) != 0) {
    SetItemInBuildingInfoList(Buildings(context), NewResourceContainerInfoIndex(context, work, next), index);
  }
  return WholeUnits(result);
}

// A container without a stored record starts one at 0; its houses are not visited.
int32_t StartContainer(Context& context, int32_t index, const BuildingInfo& work, int32_t actionType,
                       int32_t lootPercentage) {
  // Because the houses are skipped, what they have made stays in their own records for a later
  // collection.
  const ResourceContainerInfo first = NewResourceContainerInfo(actionType, lootPercentage, 0, 0, work);
  SetItemInBuildingInfoList(Buildings(context), NewResourceContainerInfoIndex(context, work, first), index);
  return 0;
}

}  // namespace

int64_t CityFreeSpace(const Context& context) {
  // Widened to 64 bits before subtracting and scaling, so neither step can overflow. With a
  // maximum of 1000 and 940 held, 60 units are free, which is 6000 hundredths.
  const int64_t free = int64_t{context.m_CityResourceDepotMaxAmount} - context.m_CityResourceAmount;
  return free > 0 ? free * UNITS : 0;
}

int32_t CollectSupply(Context& context, int32_t factoryBuildingInfoIndex, int32_t timeNow, int32_t actionType,
                      int32_t lootPercentage) {
  const int32_t index = factoryBuildingInfoIndex;
  BuildingInfo work = GetItemFromBuildingInfoList(Buildings(context), index);
  // Cleared in the copy only; the list sees the change only when a renewed record is stored.
  work.m_NewSupplyIndex = -1;
  // Without an old record there is nothing to compute from, so a first one is started with amount
  // 0.
  if (work.m_OldSupplyIndex < 0) {
    const SupplyInfo first = NewSupplyInfo(context, work, timeNow, actionType, lootPercentage, 0, 0);
    SetItemInBuildingInfoList(Buildings(context), NewSupplyInfoIndex(context, work, first), index);
    return 0;
  }
  const SupplyInfo old = OldSupplyInfo(context, work, timeNow);
  const int64_t total = SupplyAmountFormula(old, timeNow);
  SupplyInfo next;
  // For an update this is the full amount held, reported although nothing moves. Collecting
  // narrows it to what the city can take.
  int64_t amount = total;
  if (actionType == ACTIONTYPE_UPDATE_AND_COLLECT) {
    const Split split = SplitByFreeSpace(context, total);
    next = NewSupplyInfo(context, work, timeNow, actionType, lootPercentage, split.collected, split.returned);
    amount = split.collected;
  } else {
    // Updating and looting ignore the city's free space; the action and the percentage tell the
    // builder what to keep.
    next = NewSupplyInfo(context, work, timeNow, actionType, lootPercentage, total, 0);
  }
  bool renew = CompareSupplyInfo(old, next) != 0;
  // An update renews only on a difference between the records. Collecting and looting need more:
  // if the storage was 0 before and is 0 again after 250 were moved, the records may look alike,
  // yet keeping the old one would yield the same 250 again. Below 100 no whole unit is paid out on
  // collecting, so the old record may stay and go on accruing.
  if (actionType != ACTIONTYPE_ONLY_UPDATE) {
    // Both halves are compared, since a change by a multiple of 2147483648 leaves the low half the
    // same.
    const bool amountChanged =
        next.m_StorageInfo.m_LastCheckStorage != old.m_StorageInfo.m_LastCheckStorage ||
        next.m_StorageInfo.m_LastCheckStorageHigh != old.m_StorageInfo.m_LastCheckStorageHigh;
    renew = renew || amountChanged || amount >= RENEW_AT;
  }
  if (renew) SetItemInBuildingInfoList(Buildings(context), NewSupplyInfoIndex(context, work, next), index);
  // Any action other than the two named ones counts as a loot.
  const bool loot = actionType != ACTIONTYPE_UPDATE_AND_COLLECT && actionType != ACTIONTYPE_ONLY_UPDATE;
  return WholeUnits(loot ? total - AmountOf(next) : amount);
}

int32_t CollectHappiness(Context& context, int32_t houseBuildingInfoIndex, int32_t timeNow,
                         int32_t cityHallLevel) {
  // Happiness is kept in hundredths of a percent, matching the division by 100 in the return.
  constexpr int32_t initialHappiness = HAPPINESS_INITIAL * 100;
  const int32_t index = houseBuildingInfoIndex;
  BuildingInfo work = GetItemFromBuildingInfoList(Buildings(context), index);
  work.m_NewHappinessIndex = -1;
  // A house without a record starts from this value, and a first record is always written.
  int32_t current = initialHappiness;
  bool renew = true;
  HappinessInfo next;
  if (work.m_OldHappinessIndex < 0) {
    next = NewHappinessInfo(context, work, timeNow, current, cityHallLevel);
  } else {
    const HappinessInfo old = OldHappinessInfo(context, work, timeNow);
    // The old record alone decides the happiness at timeNow. The city hall level enters only the
    // next record, so it cannot change the value returned now.
    current = HappinessAmountFormula(old, timeNow);
    next = NewHappinessInfo(context, work, timeNow, current, cityHallLevel);
    renew = CompareHappinessInfo(old, next) != 0;
  }
  if (renew) SetItemInBuildingInfoList(Buildings(context), NewHappinessInfoIndex(context, work, next), index);
  return current / 100;
}

int64_t CollectHouseGold(Context& context, int32_t houseBuildingInfoIndex, int32_t timeNow,
                         int32_t actionType) {
  const int32_t index = houseBuildingInfoIndex;
  const BuildingInfo read = GetItemFromBuildingInfoList(Buildings(context), index);
  BuildingInfo work = read;
  work.m_NewGoldIndex = -1;
  if (work.m_OldGoldIndex < 0) {
    const GoldInfo first = NewGoldInfo(context, work, timeNow, actionType, 0);
    SetItemInBuildingInfoList(Buildings(context), NewGoldInfoIndex(context, work, first), index);
    return 0;
  }
  const GoldInfo old = OldGoldInfo(context, work, timeNow);
  const HappinessInfo happiness = OldHappinessInfo(context, work, timeNow);
  // The old happiness record is used even if a newer one exists, because the gold being settled
  // was made while the old one ran.
  const int64_t amount = GoldAmountFormula(context, old, happiness, timeNow);
  const GoldInfo next = NewGoldInfo(context, work, timeNow, actionType, amount);
  // Anything but an update always renews, since the gold leaves the house.
  bool renew = true;
  if (actionType == ACTIONTYPE_ONLY_UPDATE) {
    // A happiness renewed after the last gold check forces a new gold record even if the gold
    // records compare equal. With gold checked at 1000 and happiness renewed at 1600, the gold
    // made so far is settled first, and later production starts from the new record.
    renew = HappinessCheckTime(context, read, happiness, timeNow) > old.m_StorageInfo.m_LastCheckTime ||
            CompareGoldInfo(old, next) != 0;
  }
  if (renew) SetItemInBuildingInfoList(Buildings(context), NewGoldInfoIndex(context, work, next), index);
  // The full amount is returned even if the record stayed in place, so the caller must decide
  // whether it has really been handed over.
  return amount;
}

int32_t CollectCityHallGold(Context& context, int32_t cityHallBuildingInfoIndex, int32_t timeNow,
                            int32_t actionType, int32_t lootPercentage) {
  const int32_t index = cityHallBuildingInfoIndex;
  // The count can be taken once, as houses are written back at their own positions and the list
  // does not grow.
  const int32_t count = GetBuildingInfoListLength(Buildings(context));
  BuildingInfo work = GetItemFromBuildingInfoList(Buildings(context), index);
  work.m_NewResourceContainerIndex = -1;
  if (work.m_OldResourceContainerIndex < 0)
    return StartContainer(context, index, work, actionType, lootPercentage);

  const ResourceContainerInfo old = OldResourceContainerInfo(context, work);
  const int64_t stored = AmountOf(old);
  const int32_t houseAction = HouseActionFor(actionType, lootPercentage, old, stored, work);
  int64_t sum = stored;
  for (int32_t i = 0; i < count; ++i) {
    if (GetItemFromBuildingInfoList(Buildings(context), i).m_BId != HOUSE_BID) continue;
    sum = Add64(sum, CollectHouseGold(context, i, timeNow, houseAction));
  }
  // The cap follows the level in the old record, not the building's present one. It covers stored
  // gold and house gold together: with room for 500 units, a sum of 52000 becomes 50000.
  sum = std::min(sum, int64_t{Constants_GetCityHallGoldStorageByLevel(old.m_BuildingLevel)} * UNITS);
  // All houses got the same action, so one test settles it: either their gold moved into the
  // container, or it still lies with them and the container keeps only its own.
  const int64_t keptOnUpdate = houseAction == ACTIONTYPE_UPDATE_AND_COLLECT ? sum : stored;
  return SettleContainer(context, index, work, old, actionType, lootPercentage, sum, keptOnUpdate);
}

CollectResourceToContainerResult CollectFaithHouse(Context& context, int32_t houseBuildingInfoIndex,
                                                   int32_t timeNow, int32_t actionType) {
  const int32_t index = houseBuildingInfoIndex;
  const BuildingInfo read = GetItemFromBuildingInfoList(Buildings(context), index);
  BuildingInfo work = read;
  work.m_NewFaithHouseIndex = -1;
  // Captures the working copy by reference, with its new index already cleared, and serves all
  // three places that renew.
  const auto renew = [&](const FaithHouseInfo& next) {
    SetItemInBuildingInfoList(Buildings(context), NewFaithHouseInfoIndex(context, work, next), index);
  };
  if (work.m_OldFaithHouseIndex < 0) {
    renew(NewFaithHouseInfo(context, work, timeNow, actionType, 0));
    return {0, actionType};
  }
  const FaithHouseInfo old = OldFaithHouseInfo(context, work, timeNow);
  const HappinessInfo happiness = OldHappinessInfo(context, work, timeNow);
  const int64_t amount = FaithHouseAmountFormula(old, happiness, timeNow);
  const FaithHouseInfo next = NewFaithHouseInfo(context, work, timeNow, actionType, amount);
  if (actionType != ACTIONTYPE_ONLY_UPDATE) {
    renew(next);
    return {amount, actionType};
  }
  if (HappinessCheckTime(context, read, happiness, timeNow) > old.m_StorageInfo.m_LastCheckTime ||
      CompareFaithHouseInfo(old, next) != 0) {
    renew(next);
    // Reports a collection although only an update was asked for, which tells the shrine that this
    // house's faith now belongs in the shrine's record.
    return {amount, ACTIONTYPE_UPDATE_AND_COLLECT};
  }
  return {amount, ACTIONTYPE_ONLY_UPDATE};
}

int32_t CollectFaithShrine(Context& context, int32_t shrineBuildingInfoIndex, int32_t timeNow,
                           int32_t actionType, int32_t lootPercentage) {
  const int32_t index = shrineBuildingInfoIndex;
  const int32_t count = GetBuildingInfoListLength(Buildings(context));
  BuildingInfo work = GetItemFromBuildingInfoList(Buildings(context), index);
  const int32_t shrine = work.m_UId;
  work.m_NewResourceContainerIndex = -1;
  if (work.m_OldResourceContainerIndex < 0)
    return StartContainer(context, index, work, actionType, lootPercentage);

  const ResourceContainerInfo old = OldResourceContainerInfo(context, work);
  const int64_t stored = AmountOf(old);
  int32_t houseAction = HouseActionFor(actionType, lootPercentage, old, stored, work);
  // The total counts all faith found; gathered counts only what the shrine's record may take over.
  // With 1000 stored, 200 left in one house and 300 renewed in another, they end at 1500 and 1300.
  int64_t total = stored;
  int64_t gathered = stored;
  for (int32_t i = 0; i < count; ++i) {
    const BuildingInfo house = GetItemFromBuildingInfoList(Buildings(context), i);
    if (house.m_BId != HOUSE_BID) continue;
    // The shrine the old faith record was made for, or -1 without such a record.
    const int32_t former =
        house.m_OldFaithHouseIndex >= 0 ? OldFaithHouseInfo(context, house, timeNow).m_ShrineUId : -1;
    const int32_t current = GetFaithHouseShrineUIdFromBuff(context, house);
    if (house.m_NewFaithHouseIndex >= 0) continue;  // Another shrine renewed it in this computation.
    // Faith goes to the shrine it was made for. A house that moved from shrine 7 to shrine 9 is
    // settled by 7 and skipped by 9; one with no former shrine is taken by its current one.
    if (former != shrine && !(former < 0 && current == shrine)) continue;
    // One house that has moved to another shrine makes the rest of the walk collect.
    if (houseAction == ACTIONTYPE_ONLY_UPDATE && current != shrine)
      houseAction = ACTIONTYPE_UPDATE_AND_COLLECT;
    // The action may have switched partway through the walk, so houses visited earlier can have
    // been updated only. That is why each answer is checked, unlike in the city hall.
    const CollectResourceToContainerResult r = CollectFaithHouse(context, i, timeNow, houseAction);
    total = Add64(total, r.m_ResultAmount);
    if (r.m_ActionType == ACTIONTYPE_UPDATE_AND_COLLECT) gathered = Add64(gathered, r.m_ResultAmount);
  }
  const int64_t cap = int64_t{Constants_GetShrineStorageByLevel(old.m_BuildingLevel)} * UNITS;
  // Each sum is capped on its own, because the result is taken from the total and an update's
  // record from gathered.
  total = std::min(total, cap);
  gathered = std::min(gathered, cap);
  return SettleContainer(context, index, work, old, actionType, lootPercentage, total, gathered);
}

}  // namespace CityLib::CityLibUtility
