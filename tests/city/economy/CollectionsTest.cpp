#include "EconomyFixture.h"

namespace economy_test {
namespace {

class Collections : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    SetCity(0, 1000000);
  }
  void SetCity(int32_t amount, int32_t limit) {
    E::SetCityResourceAmount(m_Context, amount);
    E::SetCityResourceDepotMaxAmount(m_Context, limit);
  }
  // A working record on a road, with its stored records appended to the old info list.
  int32_t Place(int32_t uid, int32_t bid, int32_t level) {
    const int32_t index = Add(uid, bid, level, 0, 0);
    E::BuildingInfo info = At(index);
    info.m_ConnectToRoad = 1;
    Put(index, info);
    return index;
  }
  void Store(int32_t index, int32_t E::BuildingInfo::*field, std::initializer_list<int32_t> record) {
    E::BuildingInfo info = At(index);
    info.*field = AppendOld(record);
    Put(index, info);
  }
  int32_t Factory(int32_t stored, int32_t version = 3) {
    const int32_t index = Place(5, E::FACTORY_BID, 1);
    if (version == 3)
      Store(index, &E::BuildingInfo::m_OldSupplyIndex, {2, 3, 5, 1, 1234, T, stored, 0, 100, 0, 1});
    if (version == 1) Store(index, &E::BuildingInfo::m_OldSupplyIndex, {2, 1, 5, 1, 1234, T, stored, 0, 100});
    return index;
  }
  int64_t Amount(const E::IntList& list, int32_t headerPos) {
    return E::JoinHalves(E::GetItemFromIntList(list, headerPos + 6),
                         E::GetItemFromIntList(list, headerPos + 9));
  }
  int64_t NewSupplyAmount(int32_t index) { return Amount(New(), At(index).m_NewSupplyIndex); }
  int64_t NewContainerAmount(int32_t index) {
    const int32_t pos = At(index).m_NewResourceContainerIndex;
    return E::JoinHalves(E::GetItemFromIntList(New(), pos + 5), E::GetItemFromIntList(New(), pos + 7));
  }
  // A house on a road with settled happiness and a stored gold record holding `gold` hundredths.
  int32_t House(int32_t uid, int32_t goldHundredths, int32_t goldRate = 0) {
    const int32_t index = Place(uid, E::HOUSE_BID, 1);
    Store(index, &E::BuildingInfo::m_OldHappinessIndex, {3, 2, uid, 1, 1234, T, 9000, 0, 60, 0, 9000});
    Store(index, &E::BuildingInfo::m_OldGoldIndex,
          {4, 2, uid, 1, 1234, T, goldHundredths * 1000, 0, goldRate, 0});
    return index;
  }
  int32_t Container(int32_t uid, int32_t bid, int32_t level, int32_t storedHundredths, int32_t storedLevel) {
    const int32_t index = Place(uid, bid, level);
    Store(index, &E::BuildingInfo::m_OldResourceContainerIndex,
          {6, 3, uid, 1, 1234, storedHundredths, storedLevel, 0});
    return index;
  }
};

TEST_F(Collections, CollectingAFactoryKeepsWhatTheCityCannotHold) {
  const struct {
    int32_t stored, free;
    int32_t result;
    int64_t left;
  } cases[] = {{12345, 500, 123, 45}, {12345, 100, 100, 2345}, {100, 500, 1, 0}, {12345, 0, 0, -1}};
  for (const auto& c : cases) {
    SetCity(1000, 1000 + c.free);
    E::ResetBuildingInfoList(Buildings());
    E::ResetIntList(Old());
    E::ResetIntList(New());
    const int32_t factory = Factory(c.stored);
    EXPECT_EQ(E::CollectSupply(m_Context, factory, T, E::ACTIONTYPE_UPDATE_AND_COLLECT, 0), c.result)
        << c.stored;
    if (c.left < 0) {
      EXPECT_EQ(At(factory).m_NewSupplyIndex, -1);  // A full city: all of it returned, the record unchanged.
    } else {
      EXPECT_EQ(NewSupplyAmount(factory), c.left) << c.stored;
    }
  }
  SetCity(2000, 1000);  // Already over its limit: no room at all.
  EXPECT_EQ(E::CityFreeSpace(m_Context), 0);
}

TEST_F(Collections, UnchangedFactoryRecordsStayInPlace) {
  const int32_t factory = Factory(99);
  EXPECT_EQ(E::CollectSupply(m_Context, factory, T, E::ACTIONTYPE_UPDATE_AND_COLLECT, 0), 0);
  EXPECT_EQ(New().m_Length, 0);
  EXPECT_EQ(At(factory).m_NewSupplyIndex, -1);
  // An update leaves an unchanged record alone however much it holds, and tells what is collectable.
  E::ResetBuildingInfoList(Buildings());
  const int32_t full = Factory(12345);
  EXPECT_EQ(E::CollectSupply(m_Context, full, T + 1800, E::ACTIONTYPE_ONLY_UPDATE, 0), 173);
  EXPECT_EQ(New().m_Length, 0);
  // A record of an older version is always renewed.
  E::ResetBuildingInfoList(Buildings());
  const int32_t old = Factory(12345, 1);
  EXPECT_EQ(E::CollectSupply(m_Context, old, T, E::ACTIONTYPE_ONLY_UPDATE, 0), 123);
  EXPECT_EQ(NewSupplyAmount(old), 12345);
  EXPECT_EQ(Ints(New(), 0, 5), (std::vector<int32_t>{2, 3, 5, 1, 1234}));
}

TEST_F(Collections, LootingAFactoryTakesWholeUnits) {
  const struct {
    int32_t percentage, result;
    int64_t left;
  } cases[] = {{30, 37, 8645}, {0, 0, 12345}, {100, 123, 45}};
  for (const auto& c : cases) {
    E::ResetBuildingInfoList(Buildings());
    E::ResetIntList(New());
    const int32_t factory = Factory(12345);
    EXPECT_EQ(E::CollectSupply(m_Context, factory, T, E::ACTIONTYPE_LOOT, c.percentage), c.result);
    EXPECT_EQ(NewSupplyAmount(factory), c.left);
  }
}

TEST_F(Collections, LootTakesMoreFromTheBuildingsListedForIt) {
  for (int32_t uid : {6, 5}) {
    const int32_t index = Place(uid, E::FACTORY_BID, 1);
    Store(index, &E::BuildingInfo::m_OldSupplyIndex, {2, 3, uid, 1, 1234, T, 10000, 0, 100, 0, 1});
  }
  E::IntList extra = E::CreateIntList(4);
  E::AddItemIntoIntList(extra, 6);
  const E::IntVector3 loot = E::ParseLootWithBasicExtraPercentage(m_Context, 50, 0, 10, 20, 50, 0, T, extra);
  EXPECT_EQ(loot, (E::IntVector3{10 + 30, 0, 0}));
  EXPECT_EQ(NewSupplyAmount(0), 9000);  // Sorted: uid 5 first.
  EXPECT_EQ(NewSupplyAmount(1), 7000);
}

TEST_F(Collections, FirstRecordsAndHappiness) {
  const int32_t factory = Place(5, E::FACTORY_BID, 11);
  EXPECT_EQ(E::CollectSupply(m_Context, factory, T, E::ACTIONTYPE_ONLY_UPDATE, 0), 0);
  // Connected at level 11: no rate, but the level is kept.
  EXPECT_EQ(Ints(New(), At(factory).m_NewSupplyIndex, 11),
            (std::vector<int32_t>{2, 3, 5, 1, 1234, T, 0, 0, 0, 0, 11}));

  const int32_t house = Place(6, E::HOUSE_BID, 1);
  EXPECT_EQ(E::CollectHappiness(m_Context, house, T, 1), 90);
  // It lacks water and electricity at city hall level 1: heading for 40 % at 30 points an hour.
  EXPECT_EQ(Ints(New(), At(house).m_NewHappinessIndex, 11),
            (std::vector<int32_t>{3, 2, 6, 1, 1234, T, 9000, 0, 30, 0, 4000}));
  const int32_t length = New().m_Length;

  // From the stored record: happiness has moved, but an unchanged record is not written again.
  E::ResetBuildingInfoList(Buildings());
  const int32_t stored = Place(6, E::HOUSE_BID, 1);
  Store(stored, &E::BuildingInfo::m_OldHappinessIndex, {3, 2, 6, 1, 1234, T, 9000, 0, 30, 0, 4000});
  EXPECT_EQ(E::CollectHappiness(m_Context, stored, T + 3600, 1), 60);
  EXPECT_EQ(New().m_Length, length);
  // With water and electricity (and nothing lacking at level 1) it heads for 90 % instead.
  Store(stored, &E::BuildingInfo::m_OldBuffIndex, {1, 1, 6, 2, 1234, 7, 256, 0, 8, 512, 0});
  EXPECT_EQ(E::CollectHappiness(m_Context, stored, T + 3600, 1), 60);
  EXPECT_EQ(Ints(New(), At(stored).m_NewHappinessIndex + 5, 6),
            (std::vector<int32_t>{T + 3600, 6000, 0, 60, 0, 9000}));
}

TEST_F(Collections, CollectingTheCityHallEmptiesItsHouses) {
  const int32_t hall = Container(1, E::CITYHALL_BID, 1, 100000, 1);
  const int32_t first = House(2, 12525);
  const int32_t second = House(3, 12525);
  SetCity(4400, 5000);
  EXPECT_EQ(E::CollectCityHallGold(m_Context, hall, T, E::ACTIONTYPE_UPDATE_AND_COLLECT, 0), 600);
  EXPECT_EQ(NewContainerAmount(hall), 65050);
  for (int32_t house : {first, second})
    EXPECT_EQ(Amount(New(), At(house).m_NewGoldIndex), 0);
}

TEST_F(Collections, UpdatingTheCityHall) {
  // Current: the houses only update, the city hall keeps its amount, the result counts both.
  const int32_t hall = Container(1, E::CITYHALL_BID, 1, 100000, 1);
  const int32_t house = House(2, 12525, 60000);
  EXPECT_EQ(E::CollectCityHallGold(m_Context, hall, T, E::ACTIONTYPE_ONLY_UPDATE, 0), 1125);
  EXPECT_EQ(New().m_Length, 0);
  EXPECT_EQ(At(house).m_NewGoldIndex, -1);

  // Upgraded since its record was stored: the houses are collected into it, capped by the stored level.
  E::ResetBuildingInfoList(Buildings());
  E::ResetIntList(Old());
  const int32_t upgraded = Container(1, E::CITYHALL_BID, 2, 490000, 1);
  const int32_t full = House(2, 12525, 60000);
  EXPECT_EQ(E::CollectCityHallGold(m_Context, upgraded, T, E::ACTIONTYPE_ONLY_UPDATE, 0), 5000);
  EXPECT_EQ(Ints(New(), At(upgraded).m_NewResourceContainerIndex, 8),
            (std::vector<int32_t>{6, 3, 1, 1, 1234, 500000, 2, 0}));
  EXPECT_EQ(Amount(New(), At(full).m_NewGoldIndex), 0);

  // Without a stored record the city hall starts at 0 and its houses are left alone.
  E::ResetBuildingInfoList(Buildings());
  E::ResetIntList(New());
  const int32_t fresh = Place(1, E::CITYHALL_BID, 1);
  const int32_t untouched = House(2, 12525);
  EXPECT_EQ(E::CollectCityHallGold(m_Context, fresh, T, E::ACTIONTYPE_UPDATE_AND_COLLECT, 0), 0);
  EXPECT_EQ(Ints(New(), 0, New().m_Length), (std::vector<int32_t>{6, 3, 1, 1, 1234, 0, 1, 0}));
  EXPECT_EQ(At(untouched).m_NewGoldIndex, -1);
}

class ShrineCollections : public Collections {
 protected:
  static constexpr int32_t SHRINE = 40;
  // A house paying `formerShrine` in its stored faith record, whose buffs now name `currentShrine`.
  int32_t FaithHouse(int32_t uid, int32_t faithHundredths, int32_t formerShrine, int32_t currentShrine) {
    const int32_t index = Place(uid, E::HOUSE_BID, 1);
    Store(index, &E::BuildingInfo::m_OldHappinessIndex, {3, 2, uid, 1, 1234, T, 9000, 0, 60, 0, 9000});
    Store(index, &E::BuildingInfo::m_OldFaithHouseIndex,
          {5, 2, uid, 1, 1234, T, faithHundredths * 1000, 0, 48000, 0, formerShrine});
    Store(index, &E::BuildingInfo::m_OldBuffIndex,
          {1, 1, uid, 1, 1234, currentShrine, E::BUFFTYPE_SHRINE, 0});
    return index;
  }
  int64_t NewFaithAmount(int32_t index) { return Amount(New(), At(index).m_NewFaithHouseIndex); }
};

TEST_F(ShrineCollections, LootingAShrineCollectsItsHousesFirst) {
  const int32_t shrine = Container(SHRINE, E::SHRINE_BID, 1, 5000, 1);
  const int32_t a = FaithHouse(1, 500, SHRINE, SHRINE);
  const int32_t b = FaithHouse(2, 500, SHRINE, SHRINE);
  const int32_t other = FaithHouse(3, 500, 41, 41);
  EXPECT_EQ(E::CollectFaithShrine(m_Context, shrine, T, E::ACTIONTYPE_LOOT, 20), 12);
  EXPECT_EQ(NewContainerAmount(shrine), 4800);
  EXPECT_EQ(NewFaithAmount(a), 0);
  EXPECT_EQ(NewFaithAmount(b), 0);
  EXPECT_EQ(At(other).m_NewFaithHouseIndex, -1);
}

TEST_F(ShrineCollections, AHouseThatMovedMakesTheRestOfTheWalkCollect) {
  const int32_t shrine = Container(SHRINE, E::SHRINE_BID, 1, 5000, 1);
  const int32_t stays = FaithHouse(1, 300, SHRINE, SHRINE);
  const int32_t moved = FaithHouse(2, 500, SHRINE, 41);
  const int32_t after = FaithHouse(3, 700, SHRINE, SHRINE);
  const int32_t newcomer = Place(4, E::HOUSE_BID, 1);  // No faith record yet; its buffs name this shrine.
  Store(newcomer, &E::BuildingInfo::m_OldBuffIndex, {1, 1, 4, 1, 1234, SHRINE, E::BUFFTYPE_SHRINE, 0});
  EXPECT_EQ(E::CollectFaithShrine(m_Context, shrine, T, E::ACTIONTYPE_ONLY_UPDATE, 0),
            (5000 + 300 + 500 + 700) / 100);
  EXPECT_EQ(At(stays).m_NewFaithHouseIndex, -1);  // Updated in place.
  EXPECT_EQ(NewFaithAmount(moved), 0);
  EXPECT_EQ(E::GetItemFromIntList(New(), At(moved).m_NewFaithHouseIndex + 10), 41);
  EXPECT_EQ(NewFaithAmount(after), 0);
  EXPECT_GE(At(newcomer).m_NewFaithHouseIndex, 0);
  // Only what the renewed houses handed over moves into the shrine.
  EXPECT_EQ(NewContainerAmount(shrine), 5000 + 500 + 700);
}

}  // namespace
}  // namespace economy_test
