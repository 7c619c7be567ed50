// The construction commands: what each charges or gives back, what it sends, and the state it leaves.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/CityLibUtility.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/RegionManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/city/CityCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "support/QueuedRequests.h"

namespace buildingtest {
namespace {

using namespace TorvProtocol;

// The row of the level being built towards holds the price and the time, so a house at level 2 is
// charged from row 3. The row must exist, as it is dereferenced unchecked.
const ConfigLib::BuildingLevelData& Row(eBuildingID id, int32_t level) {
  return *ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(static_cast<int>(id), level);
}

class Construction : public BuildingFixture {
 protected:
  // Gives each test the same purse: 50000 gold under a limit of 100000, which leaves room for
  // refunds, and 500 diamonds. The destructor resets the currencies and the queue because both
  // outlive the test.
  Construction() {
    NetworkEngine::instance().ResetForTests();
    CurrencyManager& currencies = *CurrencyManager::Instance();
    currencies.GoldLimit = 100000;
    currencies.SetGold(50000);
    currencies.SetDiamonds(500);
  }
  ~Construction() override {
    NetworkEngine::instance().ResetForTests();
    CurrencyManager::Instance()->Reset();
  }

  static CurrencyManager& Currencies() { return *CurrencyManager::Instance(); }

  // A building placed from the build list: uid 0, state Init, filed under 0 and waiting as ToBeAddObj.
  BuildingHandler& Place(eBuildingID id, int32_t x, int32_t y, eFacing facing = eFacing::East) {
    // EstablishBuilding works on the object in ToBeAddObj, so a placement has to be put there as
    // well as filed.
    BuildingHandler& placed = Make(Record(0, id, 0, x, y, facing, eBuildingState::Init));
    Registry().ToBeAddObj = &placed.Object();
    return placed;
  }
};

TEST_F(Construction, EstablishingChargesTheLevelOneRowSendsThePlaceAndTakesTheServersUid) {
  BuildingHandler& house = Place(eBuildingID::House, 12, 14);
  Registry().EstablishBuilding();
  // The new building is at level 0, so the charge comes from row 1.
  EXPECT_EQ(Currencies().Gold(), 50000 - Row(eBuildingID::House, 1).GoldCost);
  EXPECT_EQ(Currencies().Diamonds(), 500);
  EXPECT_EQ(house.BuildingState(), eBuildingState::Building);
  ASSERT_EQ(testsupport::QueuedRequests<R_StartEstablish>().size(), 1u);
  R_StartEstablish& sent = *testsupport::QueuedRequests<R_StartEstablish>().front();
  EXPECT_EQ(sent.cBId, 2);
  EXPECT_EQ(sent.cPosX, 12);
  EXPECT_EQ(sent.cPosY, 14);
  EXPECT_EQ(sent.cRot, 1);
  ASSERT_TRUE(sent.cRes);
  EXPECT_EQ(sent.cRes->Gold, Currencies().Gold()) << "the snapshot holds the charge";

  // Closing the build menu before the reply keeps the paid building; a second confirm charges nothing.
  Registry().DeleteToBeAddObj();
  // The request has been sent but not answered. While the registry waits, neither closing the menu
  // nor confirming again may touch the building, the purse or the queue.
  Registry().EstablishBuilding();
  EXPECT_TRUE(Registry().IsWaitingForEstablish());
  EXPECT_EQ(testsupport::QueuedRequests<R_StartEstablish>().size(), 1u);

  // The reply is carried by the request object itself: the test fills in its server fields.
  // Returning the same resources leaves the purse as charged.
  sent.sBUId = 77;
  sent.sRes = sent.cRes;
  NetworkGame::ResponseEstablishBuilding(sent);
  EXPECT_EQ(house.UId(), 77);
  // The handler moves from key 0 to its server uid, which frees 0 for the next placement. The
  // city's object list now shares the same record.
  EXPECT_EQ(Registry().GetHandler(77), &house);
  EXPECT_EQ(Registry().GetHandler(0), nullptr);
  EXPECT_EQ(CityObjManager::Instance().GetCityObjData(77), house.DataPtr());
  EXPECT_FALSE(Registry().ToBeAddObj);
  EXPECT_FALSE(Registry().IsWaitingForEstablish());
}

TEST_F(Construction, TheLabAndTheConstructionCompanyCostDiamondsOnly) {
  Place(eBuildingID::RuneResearchLab, 12, 14);
  Registry().EstablishBuilding();
  EXPECT_EQ(Currencies().Diamonds(), 500 - Row(eBuildingID::RuneResearchLab, 1).DiamondCost);
  EXPECT_EQ(Currencies().Gold(), 50000);

  // The lab's request gets no reply in this test, so its slot is emptied by hand before the next
  // placement.
  Registry().ToBeAddObj = nullptr;
  // This price comes from the city statistics and not from a level row. It is read before the
  // placement so that the charge is compared with the price beforehand.
  const int32_t price = Stats().GetConstructionPrice();
  const int32_t diamonds = Currencies().Diamonds();
  Place(eBuildingID::ConstructionCompany, 22, 14);
  Registry().EstablishBuilding();
  EXPECT_EQ(Currencies().Diamonds(), diamonds - price);
  EXPECT_EQ(Currencies().Gold(), 50000);
}

TEST_F(Construction, AnUnconfirmedPlacementIsDiscardedWhole) {
  BuildingHandler& house = Place(eBuildingID::House, 12, 14);
  // Discarding marks the object as being destroyed but does not free it at once, so the pointer
  // can still be read below.
  engine::SceneObject* object = &house.Object();
  Registry().DeleteToBeAddObj();
  EXPECT_FALSE(Registry().ToBeAddObj);
  EXPECT_EQ(Registry().GetHandler(0), nullptr);
  EXPECT_TRUE(object->IsDestroying());
  EXPECT_TRUE(testsupport::QueuedRequests<R_StartEstablish>().empty());
}

TEST_F(Construction, ARotatedNewBuildingHoldsItsTurnedCells) {
  // A factory is 2 x 3 unturned; facing South it covers 3 x 2 cells from its corner.
  RegionManager::Instance()->SetUnlockInfo({12});  // the cells from (25, 25) on
  BuildingHandler& factory = Place(eBuildingID::Factory, 26, 26, eFacing::South);
  const Dimension2D turned = factory.RotSize(eFacing::South);
  // A square footprint would look the same turned or not, and the cell checks below would prove
  // nothing.
  ASSERT_NE(turned.x, turned.y);
  Registry().EstablishBuilding();
  CityObjManager& city = CityObjManager::Instance();
  // The corner plus half the turned size: with 3 x 2 cells this is (27.5, 27).
  const engine::Vec3 centre{26 + turned.x / 2.0f, 0, 26 + turned.y / 2.0f};
  // The last argument names a brain whose own cells are ignored. With the factory's id the area
  // counts as free, while -1 ignores nobody.
  EXPECT_TRUE(city.IsFreeAreaToPlace(centre, turned, factory.BrainId()));
  EXPECT_FALSE(city.IsFreeAreaToPlace(centre, turned, -1)) << "the turned cells are held";
  // The point (28.5, 26.5) lies in cell (28, 26), which the 3 x 2 footprint covers and the
  // unturned 2 x 3 one would not.
  EXPECT_FALSE(city.IsFreeAreaToPlace({26 + turned.x - 0.5f, 0, 26.5f}, Dimension2D(1, 1), -1))
      << "the turned footprint's last column is held";
  // The point (26.5, 28.5) lies in cell (26, 28), the third row, which just the unturned footprint
  // would cover.
  EXPECT_TRUE(city.IsFreeAreaToPlace({26.5f, 0, 26 + turned.y + 0.5f}, Dimension2D(1, 1), -1))
      << "a cell of the unturned footprint outside the turned one stays free";
}

TEST_F(Construction, CancellingGivesBackHalfTheGoldAndRemovesANewBuildingOrKeepsTheOldLevel) {
  BuildingHandler& house = Make(Record(5, eBuildingID::House, 2, 10, 10));
  // Starting the upgrade also selects the house. CancelUpgrade takes no argument and works on the
  // selected building, so this selection matters.
  Registry().UpgradeBuilding(&house);
  EXPECT_EQ(Currencies().Gold(), 50000 - Row(eBuildingID::House, 3).GoldCost);
  EXPECT_EQ(Registry().SelectedBuilding(), &house);
  ASSERT_EQ(testsupport::QueuedRequests<R_StartUpgrade>().size(), 1u);
  Registry().CancelUpgrade();
  // Half is an integer division, so an odd cost is rounded down: of 101 gold, 50 would come back.
  // The refund uses the same target row as the charge.
  EXPECT_EQ(Currencies().Gold(),
            50000 - Row(eBuildingID::House, 3).GoldCost + Row(eBuildingID::House, 3).GoldCost / 2);
  EXPECT_EQ(house.BuildingState(), eBuildingState::Normal);
  EXPECT_EQ(house.Level(), 2);
  EXPECT_EQ(testsupport::QueuedRequests<R_CancelBuilding>().size(), 1u);

  // A new building at level 0, already under construction. It is added to the city's object list
  // as well, so that its removal from there can be seen.
  auto fresh = Record(6, eBuildingID::Factory, 0, 20, 10, eFacing::East, eBuildingState::Building);
  CityObjManager::Instance().AddCityObjData(fresh);
  BuildingHandler& factory = Make(fresh);
  engine::SceneObject* object = &factory.Object();
  const int32_t gold = Currencies().Gold();
  // Read after the factory was made, which had taken a builder, so the cancellation should raise
  // it by one.
  const int32_t idle = Stats().ConstructionIdle();
  Registry().SetSelectedBuilding(&factory);
  Registry().CancelUpgrade();
  EXPECT_EQ(Currencies().Gold(), gold + Row(eBuildingID::Factory, 1).GoldCost / 2);
  EXPECT_EQ(Registry().GetHandler(6), nullptr);
  EXPECT_EQ(CityObjManager::Instance().GetCityObjData(6), nullptr);
  // The building is gone, so the selection must not go on pointing at it.
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr);
  EXPECT_EQ(Stats().ConstructionIdle(), idle + 1);
  EXPECT_TRUE(object->IsDestroying());
}

TEST_F(Construction, AnUpgradeEndsInItsOwnFrameAsANewObjectThatTheNextTapUnveils) {
  auto data = Record(8, eBuildingID::House, 1, 10, 10);
  CityObjManager::Instance().AddCityObjData(data);
  BuildingHandler& house = Make(data);
  Registry().UpgradeBuilding(&house);
  const int32_t idle = Stats().ConstructionIdle();
  // One second more than the upgrade takes, because at exactly the full time a building is still
  // under construction.
  Advance((Row(eBuildingID::House, 2).UpgradeTime + 1) * 1000LL);
  // The finished building is a new object with a new handler under the same uid, so it is looked
  // up again. From here on the old reference serves for its address alone.
  BuildingHandler* next = Registry().GetHandler(8);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, &house);
  EXPECT_EQ(next->Level(), 2);
  EXPECT_EQ(next->BuildingState(), eBuildingState::ReadyToNormal);
  EXPECT_EQ(Stats().ConstructionIdle(), idle + 1);
  EXPECT_TRUE(Scheduled().empty());

  // Selecting a building in ReadyToNormal unveils it instead. That sends the finish request, whose
  // variant number must match the text in the record.
  Registry().SetSelectedBuilding(next);
  EXPECT_EQ(next->BuildingState(), eBuildingState::Normal);
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr) << "an unveiling selects nothing";
  ASSERT_EQ(testsupport::QueuedRequests<R_FinishBuilding>().size(), 1u);
  EXPECT_EQ(testsupport::QueuedRequests<R_FinishBuilding>().front()->cBUId, 8);
  EXPECT_EQ(std::to_string(testsupport::QueuedRequests<R_FinishBuilding>().front()->cVar), next->Var());
}

TEST_F(Construction, ASpeedUpWhoseTimeHasRunOutCostsNothingAndSendsNothingButFinishes) {
  BuildingHandler& house =
      Make(Record(9, eBuildingID::House, 0, 10, 10, eFacing::East, eBuildingState::Building));
  // Moves the clock without running a frame. Advance would let the frame finish the construction
  // first and leave the speed-up nothing to do.
  m_NowMs += (Row(eBuildingID::House, 1).UpgradeTime + 5) * 1000LL;
  Registry().SetSelectedBuilding(&house);
  Registry().SpeedUpEstablishOrUpgrade();
  EXPECT_EQ(Currencies().Diamonds(), 500);
  EXPECT_TRUE(testsupport::QueuedRequests<R_SpeedUpUpgrade>().empty());
  // The construction is completed by the call itself, from level 0 to 1, although no diamonds were
  // spent and no request was sent.
  EXPECT_EQ(house.Level(), 1);
  EXPECT_EQ(house.BuildingState(), eBuildingState::ReadyToNormal);

  auto fresh = Record(10, eBuildingID::Factory, 0, 14, 10, eFacing::East, eBuildingState::Building);
  // The fixture dates records at its start time, which the clock has now left behind. Restarting
  // at the present moment leaves the full time to pay for.
  fresh->StateStartTime = m_NowMs;
  BuildingHandler& factory = Make(fresh);
  // Read before the speed-up, since the price follows the time left, and that is gone once the
  // factory is finished.
  const int32_t price = Registry().SpeedUpPrice(factory);
  ASSERT_GT(price, 0);
  Registry().SetSelectedBuilding(&factory);
  Registry().SpeedUpEstablishOrUpgrade();
  EXPECT_EQ(Currencies().Diamonds(), 500 - price);
  ASSERT_EQ(testsupport::QueuedRequests<R_SpeedUpUpgrade>().size(), 1u);
  EXPECT_EQ(testsupport::QueuedRequests<R_SpeedUpUpgrade>().front()->cDiamond, price);
}

// The frame that ends a construction computes the city again with the building at its new level, as the
// server counts it from that second on; left to the unveiling, a relaunch or a return from a battle would
// move to the new level at a moment the server cannot know.
TEST_F(Construction, TheEndOfAConstructionComputesTheCityAtItsNewLevel) {
  // The hall, and a house by a road down the city's side.
  CityObjManager& objects = CityObjManager::Instance();
  objects.ParseCityObjDataFromServer(
      std::vector<TorvProtocol::Text>{"1|1|5|11|20|3|0", "3|2|1|8|0|1|0", "5|2|1|8|28|1|0"});
  // A column of 31 road cells at x 10. The uids from 1000 up keep clear of the buildings' 1, 3 and
  // 5.
  for (int32_t z = 0; z <= 30; ++z) {
    auto road = std::make_shared<CityObjData>();
    road->UId = 1000 + z, road->BId = kRoadId, road->Level = 1, road->Pos = {10, z};
    road->CurState = eBuildingState::Normal, road->Var = "1010";
    objects.AddCityObjData(road);
  }
  MakeFiledBuildings();
  // A copy by value: the live record is recomputed during the upgrade, and a pointer to it would
  // show the new figures.
  const CityObjData before = *objects.GetCityObjData(3);
  Registry().UpgradeBuilding(Registry().GetHandler(3));
  Advance((Row(eBuildingID::House, 2).UpgradeTime + 1) * 1000LL);
  ASSERT_EQ(Registry().GetHandler(3)->BuildingState(), eBuildingState::ReadyToNormal);

  // Computed again at this second with the house at level 2, the city changes no more.
  const auto now = static_cast<int32_t>(m_NowMs / 1000);
  CityObjDic again;
  // Copies every record, not just the pointers, so that computing the city again cannot alter the
  // live one it is compared with.
  for (const auto& [uid, object] : objects.CurCityObjDic())
    again.emplace(uid, std::make_shared<CityObjData>(*object));
  CityLib::CityLibUtility::ProcessAll(again, now);
  const CityObjData& after = *objects.GetCityObjData(3);
  // Shows that the new level really changed the house's gold figures. Without this, the comparison
  // below could pass on a city where nothing had happened.
  EXPECT_NE(after.m_GoldData, before.m_GoldData);
  for (const auto& [uid, object] : objects.CurCityObjDic()) {
    SCOPED_TRACE(uid);
    // Had the finishing frame left the city at the old level, the recomputed copy would differ
    // from the live records here.
    EXPECT_EQ(object->m_GoldData, again.at(uid)->m_GoldData);
    EXPECT_EQ(object->m_HappinessData, again.at(uid)->m_HappinessData);
    EXPECT_EQ(object->m_ResourceContainerData, again.at(uid)->m_ResourceContainerData);
  }
  // The object list is shared by all tests, so the city is emptied again for the next one.
  objects.ParseCityObjDataFromServer(std::vector<TorvProtocol::Text>{});
}

// A construction starts at the whole second the server records, however far into that second the player
// tapped, so that the time left and the speed-up price are the server's at every moment.
TEST_F(Construction, AnUpgradeStartsAtTheServersWholeSecond) {
  // Starts 900 ms into a second, so that a start time kept to the millisecond would differ from
  // one rounded down.
  m_NowMs = kNow * 1000 + 900;
  auto data = Record(8, eBuildingID::House, 1, 10, 10);
  CityObjManager::Instance().AddCityObjData(data);
  BuildingHandler& house = Make(data);
  Registry().UpgradeBuilding(&house);
  // The 900 ms are cut off, not rounded up to the next second.
  EXPECT_EQ(house.StateStartTime(), kNow * 1000);
  Advance(10200);  // 11.1 s after the server's start: the server counts 11 s gone
  const int32_t total = Row(eBuildingID::House, 2).UpgradeTime;
  // 900 + 10200 = 11100 ms since the whole second, so 11 seconds are gone. Counted from the tap
  // itself it would be 10.2 s, and one second more would seem to be left.
  EXPECT_EQ(house.UpgradeRemainTime(), total - 11);
  // The price is worked out from the same whole seconds, so it changes together with the time
  // left.
  EXPECT_EQ(Registry().SpeedUpPrice(house), CurrencyManager::TimeToDiamond(total - 11));
}

}  // namespace
}  // namespace buildingtest
