// The gem workshop: its records from the server, the slots its level opens, crafting in the first empty
// slot, the slot clock, collecting every finished gem once, finishing one at once for diamonds, and
// stepping between the player's workshops.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/GemFactoryManager.h"
#include "city/buildings/GemFactorySlotCtrl.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/city/GemFactoryCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "support/QueuedRequests.h"

namespace buildingtest {
namespace {

using namespace TorvProtocol;
using enum TorvProtocol::eGemSlotState;

constexpr int32_t kUid = 40;
constexpr int32_t kRuby = 50100;     // the first gem of the screen
constexpr int32_t kEmerald = 50120;  // the third

int32_t GemTime(int32_t gem) {
  return ConfigLib::ConfigLibInterface::Instance().GetGemTime(gem);
}

class GemFactory : public BuildingFixture {
 protected:
  GemFactory() {
    NetworkEngine::instance().ResetForTests();
    Gems().Reset();
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->SetDiamonds(500);
  }
  ~GemFactory() override {
    NetworkEngine::instance().ResetForTests();
    Gems().Reset();
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
  }

  static GemFactoryManager& Gems() { return *GemFactoryManager::Instance(); }
  static GemFactoryData FromServer(int32_t uid, std::vector<int64_t> starts, std::vector<int32_t> gems) {
    GemFactoryData data;
    data.BUId = uid;
    data.StartTime = std::move(starts);
    data.Slots = std::move(gems);
    return data;
  }
  GemFactoryHandler& Factory(int32_t uid, int32_t level, int32_t x = 20) {
    auto* made = dynamic_cast<GemFactoryHandler*>(&Make(Record(uid, eBuildingID::GemFactory, level, x, 20)));
    if (!made) throw std::runtime_error("no gem factory handler");
    return *made;
  }
  GemFactorySlotCtrl& SlotView(int idx) {
    auto& view = m_Scene.Create("Slot").AddComponent<GemFactorySlotCtrl>();
    view.Idx = idx;
    view.Init(Gems().GetGemFactoryData(kUid));
    return view;
  }
  // Runs frames until the fly-in icons have landed.
  void Land() {
    for (int frame = 0; frame < 60; ++frame)
      Advance(1000 / 30);
  }
};

TEST_F(GemFactory, ServerListsAreMadeFiveLongAndTheHandlerDerivesStatesFromItsLevel) {
  // Three start times and seven gems: the first is padded with 0, the second cut to five.
  Gems().ParseDataFromServer(
      {FromServer(kUid, {kNow - 10000, kNow - 10, 0}, {kEmerald, kEmerald, 0, kRuby, kRuby, kRuby, kRuby})});
  const GemFactoryData* data = Gems().GetGemFactoryData(kUid);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data->StartTime, (std::vector<int64_t>{kNow - 10000, kNow - 10, 0, 0, 0}));
  EXPECT_EQ(*data->Slots, (std::vector<int32_t>{kEmerald, kEmerald, 0, kRuby, kRuby}));
  EXPECT_EQ(data->TotalTime,
            (std::vector<int32_t>{GemTime(kEmerald), GemTime(kEmerald), 0, GemTime(kRuby), GemTime(kRuby)}));

  // Level 1 opens two slots and the first row of gems: the done emerald is Finished, the new one Crafting,
  // and the rubies beyond the open slots are Locked whatever they hold.
  GemFactoryHandler& factory = Factory(kUid, 1);
  EXPECT_EQ(factory.UnlockSlotNum, 2);
  EXPECT_EQ(factory.UnlockGemNum, 6);
  EXPECT_EQ(data->SlotState, (std::vector<eGemSlotState>{Finished, Crafting, Locked, Locked, Locked}));
  EXPECT_EQ(data->GemUnlockedNum, 6);

  m_NowMs += int64_t(GemTime(kEmerald) - 11) * 1000;
  Advance(0);
  EXPECT_EQ(data->SlotState.at(1), Crafting) << "a second is left";
  Advance(1000);
  EXPECT_EQ(data->SlotState.at(1), Finished);
  EXPECT_EQ(factory.CollectStack().size(), 2u);
}

TEST_F(GemFactory, PreviousAndNextStepRoundTheOwnWorkingFactoriesOnly) {
  // 40 and 41 work, 42 is still being built, 43 has a record but no building on this map.
  Gems().ParseDataFromServer(
      {FromServer(40, {}, {}), FromServer(42, {}, {}), FromServer(41, {}, {}), FromServer(43, {}, {})});
  Factory(40, 2, 20);
  Factory(41, 2, 30);
  Make(Record(42, eBuildingID::GemFactory, 0, 40, 20, eFacing::East, eBuildingState::Building));
  const auto step = [&](int32_t from, bool next) {
    BuildingHandler* found = Gems().NeighbourGemFactory(from, next);
    return found ? found->UId() : -1;
  };
  EXPECT_EQ(step(40, true), 41) << "the one being built is passed over";
  EXPECT_EQ(step(41, true), 40) << "and the list wraps round";
  EXPECT_EQ(step(40, false), 41);
  EXPECT_EQ(step(41, false), 40);

  Bootstrap::sCurrentMode = eGameMode::Visit;
  EXPECT_EQ(step(40, true), -1) << "not in a visited city";
  Bootstrap::sCurrentMode = eGameMode::Building;
}

TEST_F(GemFactory, ANewFactoryGetsARecordAndAFactoryWithoutAUidNone) {
  Factory(0, 1);
  EXPECT_TRUE(Gems().AllGemDatas().empty());
  GemFactoryHandler& factory = Factory(kUid, 3, 30);
  const GemFactoryData* data = factory.GemData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->SlotState, (std::vector<eGemSlotState>{Empty, Empty, Empty, Empty, Locked}));
  EXPECT_TRUE(data->IsAllEmpty());
  Advance(0);
  EXPECT_TRUE(factory.CraftBubbleShown());
  EXPECT_FALSE(factory.CollectBubbleShown());
}

TEST_F(GemFactory, CraftingTakesTheFirstEmptySlotAndTheReplyOnlyMovesPositiveStartTimes) {
  Gems().ParseDataFromServer({FromServer(kUid, {kNow, 0, 0, 0, 0}, {kRuby, 0, 0, 0, 0})});
  Factory(kUid, 2);  // three open slots
  EXPECT_EQ(Gems().CraftGem(kUid, kEmerald), 1);
  ASSERT_EQ(testsupport::QueuedRequests<R_CreateGem>().size(), 1u);
  EXPECT_EQ(testsupport::QueuedRequests<R_CreateGem>().front()->cSlots,
            (std::vector<int32_t>{0, kEmerald, 0, 0, 0}));
  const GemFactoryData& data = *Gems().GetGemFactoryData(kUid);
  EXPECT_EQ(data.SlotState.at(1), Crafting);
  EXPECT_EQ(data.TotalTime.at(1), GemTime(kEmerald));

  EXPECT_EQ(Gems().CraftGem(kUid, kRuby), 2);
  EXPECT_EQ(Gems().CraftGem(kUid, kRuby), -1) << "every open slot is busy";
  EXPECT_EQ(testsupport::QueuedRequests<R_CreateGem>().size(), 2u);

  Gems().CreateGemCallback(kUid, {0, kNow + 7, -3, 0, 0});
  EXPECT_EQ(*data.StartTime, (std::vector<int64_t>{kNow, kNow + 7, kNow, 0, 0}));
}

TEST_F(GemFactory, CollectingAllTakesEachFinishedSlotOnceAndTheGemsLandInTheItems) {
  Gems().ParseDataFromServer(
      {FromServer(kUid, {kNow - 10000, kNow - 10000, kNow, 0, 0}, {kRuby, kEmerald, kRuby, 0, 0})});
  GemFactoryHandler& factory = Factory(kUid, 3);
  Advance(0);
  EXPECT_TRUE(factory.CollectBubbleShown());
  factory.CollectAll();
  factory.CollectAll();  // a second press while the first runs
  Advance(0);
  factory.CollectAll();
  Land();
  factory.CollectAll();  // nothing is left to collect
  Land();
  std::vector<int32_t> slots;
  for (R_CollectGem* sent : testsupport::QueuedRequests<R_CollectGem>())
    slots.push_back(sent->cSlot);
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kRuby), 1);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kEmerald), 1);
  const GemFactoryData& data = *factory.GemData();
  EXPECT_EQ(data.SlotState, (std::vector<eGemSlotState>{Empty, Empty, Crafting, Empty, Locked}));
  EXPECT_FALSE(factory.CollectBubbleShown());
  EXPECT_FALSE(factory.InCollecting());
}

TEST_F(GemFactory, FinishingAtOncePaysTheTimeLeftAndStaysFinishedThroughARefresh) {
  Gems().ParseDataFromServer({FromServer(kUid, {kNow, kNow, 0, 0, 0}, {kEmerald, kEmerald, 0, 0, 0})});
  GemFactoryHandler& factory = Factory(kUid, 2);
  m_NowMs += int64_t(GemTime(kEmerald) - 30) * 1000;
  GemFactorySlotCtrl& slot = SlotView(0);
  EXPECT_EQ(slot.GetCraftLeftTime(), 30);
  const int32_t price = CurrencyManager::TimeToDiamond(30);
  ASSERT_GT(price, 0);
  slot.DoFinishInstantly();
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 500 - price);
  ASSERT_EQ(testsupport::QueuedRequests<R_FinishGemInstantly>().size(), 1u);
  EXPECT_EQ(testsupport::QueuedRequests<R_FinishGemInstantly>().front()->cSlot, 1);
  factory.UpdateLevelData(2);  // the level refresh recomputes every slot from the clock
  EXPECT_EQ(factory.GemData()->SlotState.at(0), Finished);
  EXPECT_EQ(factory.GemData()->SlotState.at(1), Crafting);

  // With too few diamonds nothing changes and nothing is sent.
  CurrencyManager::Instance()->SetDiamonds(price - 1);
  SlotView(1).DoFinishInstantly();
  EXPECT_EQ(factory.GemData()->SlotState.at(1), Crafting);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), price - 1);
  EXPECT_EQ(testsupport::QueuedRequests<R_FinishGemInstantly>().size(), 1u);

  // Once the time is up the confirmation's yes finds the slot finished and charges nothing.
  CurrencyManager::Instance()->SetDiamonds(500);
  m_NowMs += 31000;
  Advance(0);
  SlotView(1).DoFinishInstantly();
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 500);
  EXPECT_EQ(testsupport::QueuedRequests<R_FinishGemInstantly>().size(), 1u);
}

TEST_F(GemFactory, CollectingOneSlotOnTheScreenLeavesNothingForTheBubble) {
  Gems().ParseDataFromServer({FromServer(kUid, {kNow - 10000, 0, 0, 0, 0}, {kRuby, 0, 0, 0, 0})});
  GemFactoryHandler& factory = Factory(kUid, 1);
  Advance(0);
  ASSERT_EQ(factory.CollectStack().size(), 1u);
  SlotView(0).OnClickCollect();
  factory.CollectAll();
  Land();
  EXPECT_EQ(testsupport::QueuedRequests<R_CollectGem>().size(), 1u);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kRuby), 1);
}

TEST_F(GemFactory, InAVisitedCityTheSlotsStandStill) {
  Gems().ParseDataFromServer({FromServer(kUid, {kNow, 0, 0, 0, 0}, {kRuby, 0, 0, 0, 0})});
  GemFactoryHandler& factory = Factory(kUid, 1);
  Bootstrap::sCurrentMode = eGameMode::Visit;
  m_NowMs += int64_t(GemTime(kRuby) + 5) * 1000;
  Advance(0);
  EXPECT_EQ(factory.GemData()->SlotState.at(0), Crafting);
  EXPECT_FALSE(factory.CollectBubbleShown());
  Bootstrap::sCurrentMode = eGameMode::Building;
  Advance(0);
  EXPECT_EQ(factory.GemData()->SlotState.at(0), Finished);
}

}  // namespace
}  // namespace buildingtest
