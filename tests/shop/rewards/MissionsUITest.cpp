// The missions screen, made from the shipped layout over the shipped mission tables: which missions a tab
// lists and in what order, the tab marks, the read mark a row sends, the details' buttons and back key, and
// a reward shown before the server answers and followed by the mission's next step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "city/scene/RegionManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_UnlockRegionUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "support/battle/PackedTexts.h"

#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/MissionCommands.h"
#include "shop/rewards/MissionDetailsRoot.h"
#include "shop/rewards/MissionSlot.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/rewards/MissionsUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBoxScreens.h"
#include "ui/lists/ScrollList.h"
#include "ui/lists/UpdateGridContent.h"

namespace {

using TorvProtocol::MissionsServerData;

// These are the numbers the commands send as Category, so they have to match the protocol. The
// event tab has no list behind it.
constexpr int kNormal = 1;
constexpr int kDaily = 2;
constexpr int kEvent = 3;

// Runs the real screen without a server: a test hands the replies to the manager itself, clicks
// rows and buttons through their methods, and reads back labels, shown objects and queued
// commands.
class MissionsScreen : public buildingtest::ScreenFixture {
 protected:
  MissionsScreen() {
    UseEnglishTexts();
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->Reset();
    RegionManager::Instance()->SetUnlockInfo({2, 7, 12});
  }
  ~MissionsScreen() override {
    // The menus go first, while the network engine, the regions and the texts are still in place.
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->Reset();
    m_WithTexts.reset();
  }

  // The lists arrive as the Missions button asked for them: the screen opens.
  MissionsUI& Open(const std::vector<MissionsServerData>& normal,
                   const std::vector<MissionsServerData>& daily) {
    MissionsManager& missions = *MissionsManager::getInst();
    // With this flag up the manager opens the screen from the replies; nothing in this helper
    // creates it directly.
    missions.bRefreshUI = true;
    for (int category : {kNormal, kDaily}) {
      TorvProtocol::R_GetMissionList reply;
      reply.sMissions = category == kNormal ? normal : daily;
      missions.bRequestData = false;
      missions.ServerResponse(category, reply);
    }
    MissionsUI* screen = MenuManagerTorv::Instance()->FindMenu<MissionsUI>();
    // A gtest ASSERT needs a function that returns void, so a helper returning a reference throws
    // instead, and gtest reports the exception as a failure of the test.
    if (!screen) throw std::runtime_error("the missions screen did not open");
    Advance(1000);
    return *screen;
  }

  // The rows the board shows, by name, in order.
  static std::vector<std::string> Listed(const MissionsUI& screen) {
    std::vector<std::string> names;
    for (const engine::SceneObject* row : screen.m_UpdateGridContent->Object().Children()) {
      if (row->ActiveSelf()) names.push_back(row->Name());
    }
    return names;
  }
  // The index counts children, hidden ones included, and agrees with Listed as long as the shown
  // rows come first. It must name an existing row, since the result is dereferenced straight away.
  static MissionSlot& Row(const MissionsUI& screen, size_t index) {
    return *screen.m_UpdateGridContent->Object().Child(static_cast<int>(index)).GetComponent<MissionSlot>();
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }

  // The commands queued so far, "id {params}", taken off the queue.
  static std::vector<std::string> Queued() {
    std::vector<std::string> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      sent.push_back(std::to_string(request->CmdId) + " " + request->MakeRequestParam().dump());
    // Resetting the engine empties the queue, so a call returns what came since the one before,
    // and a bare call throws away whatever opening the screen queued.
    NetworkEngine::instance().ResetForTests();
    return sent;
  }
};

TEST_F(MissionsScreen, ATabListsFinishedMissionsFirstAndLeavesOutTheRest) {
  // A record is id, level, current value, status, read mark. Missions 1 and 4 have status 2 and
  // lead; 58 and 2 have status 1 and follow in the order they came; 3 has status 3, already
  // rewarded, and is left out. A row is named after id and level, so 58 at level 1 is Mission58_1.
  MissionsUI& screen =
      Open({{58, 1, 0, 1, 1}, {1, 1, 1, 2, 1}, {2, 1, 0, 1, 1}, {3, 1, 5, 3, 1}, {4, 1, 800, 2, 1}},
           {{90, 1, 1, 1, 0}});
  EXPECT_EQ(screen.CurCategory(), kNormal);
  EXPECT_EQ(Listed(screen),
            (std::vector<std::string>{"Mission1_1", "Mission4_1", "Mission58_1", "Mission2_1"}))
      << "finished ones in their order, then those in progress; the rewarded one is not listed";
  EXPECT_FALSE(screen.m_TextNoMissionWarning->Object().ActiveSelf());
  EXPECT_EQ(screen.m_txtTitle->Text(), "Missions");

  MissionSlot& finished = Row(screen, 0);
  EXPECT_EQ(finished.m_MissionTitle->Text(), "Homes for Everyone");
  EXPECT_EQ(finished.m_txtStep->Text(), "1/1");
  EXPECT_FLOAT_EQ(finished.m_StepSlider->Value(), 1.0f);
  EXPECT_TRUE(Shown(finished.goFinishRoot));
  EXPECT_FALSE(Shown(finished.goNotFinishTimeRoot)) << "a normal mission keeps no time";
  EXPECT_EQ(finished.m_ScrollDragItem->m_ScrollRectParent.Get(), screen.m_ScrollRect.Get())
      << "a drag that starts on a card scrolls the board";
  EXPECT_TRUE(Shown(Row(screen, 2).HintClick)) << "mission 58 points the new player at itself";
  EXPECT_FALSE(Shown(Row(screen, 0).HintClick));

  // The daily tab's mark shows while the normal tab is listed, and goes when the daily tab is.
  EXPECT_TRUE(Shown(screen.m_DailyNewSign));
  EXPECT_FALSE(Shown(screen.m_NormalNewSign)) << "no mark on the tab that is listed";
  screen.onClickDailyTab();
  EXPECT_EQ(Listed(screen), (std::vector<std::string>{"Mission90_1"}));
  EXPECT_FALSE(Shown(screen.m_DailyNewSign));
  EXPECT_TRUE(Shown(screen.m_NormalNewSign)) << "finished normal missions wait";
  MissionSlot& daily = Row(screen, 0);
  EXPECT_TRUE(Shown(daily.goNotFinishTimeRoot))
      << "a daily mission in progress shows the time to its renewal";
  EXPECT_TRUE(Shown(daily.m_NewAnimaRoot));
  EXPECT_FALSE(daily.m_LeftTime->Text().empty());

  screen.onClickEventTab();
  EXPECT_EQ(screen.CurCategory(), kEvent);
  EXPECT_TRUE(Listed(screen).empty());
  EXPECT_TRUE(screen.m_TextNoMissionWarning->Object().ActiveSelf());

  // A refresh keeps the tab, and the rows are the same objects again.
  screen.onClickNormalTab();
  // The address is compared, not the content, so a refresh that built new rows would fail here.
  engine::SceneObject* first = &Row(screen, 0).Object();
  screen.RefreshUI();
  EXPECT_EQ(screen.CurCategory(), kNormal);
  EXPECT_EQ(&Row(screen, 0).Object(), first) << "rows are reused by index";
}

TEST_F(MissionsScreen, AnUnreadRowSendsOneReadMarkAndTheBackKeyLeavesTheDetailsFirst) {
  // Mission 5 comes first in the reply but is still in progress, so finished mission 1 takes row 0
  // and the land mission row 1.
  MissionsUI& screen = Open({{5, 1, 3, 1, 0}, {1, 1, 1, 2, 1}}, {});
  Queued();
  MissionSlot& land = Row(screen, 1);
  ASSERT_EQ(land.Object().Name(), "Mission5_1");
  EXPECT_TRUE(Shown(land.m_NewAnimaRoot));

  land.OnClickSlot();
  EXPECT_EQ(Queued(), (std::vector<std::string>{R"(520004 {"Category":1,"Id":5,"Level":1})"}));
  // No reply has been given: the record is marked read on the click itself, and that keeps the
  // later click from sending a second command.
  EXPECT_EQ(land.Record()->Readed, 1);
  EXPECT_FALSE(Shown(land.m_NewAnimaRoot));
  EXPECT_FALSE(screen.IsListShown());
  ASSERT_TRUE(Shown(screen.m_TaskDetailsRoot));
  MissionDetailsRoot& details = *screen.m_MissionDetailsRoot;
  EXPECT_EQ(screen.m_txtTitle->Text(), "Room to Grow");
  EXPECT_EQ(details.m_GoalText->Text(), "Open 6 regions of land");
  // The record's current value 3 against a goal of 6 gives this text, and 3 / 6 puts the slider at
  // 0.5.
  EXPECT_EQ(details.m_txtStep->Text(), "3/6");
  EXPECT_FLOAT_EQ(details.m_Slider->Value(), 0.5f);
  EXPECT_TRUE(details.m_DoItBtn->Object().ActiveSelf());
  EXPECT_FALSE(details.m_RewardBtn->Object().ActiveSelf());
  ASSERT_EQ(details.Rewards.size(), 2u);
  EXPECT_EQ(details.m_RewardGridLayoutGroup->Object().ChildCount(), 2);

  EXPECT_TRUE(screen.HandleDeviceBack());
  EXPECT_TRUE(screen.IsListShown()) << "the back key returns to the list";
  EXPECT_EQ(screen.m_txtTitle->Text(), "Missions");
  EXPECT_NE(MenuManagerTorv::Instance()->FindMenu<MissionsUI>(), nullptr);

  land.OnClickSlot();
  EXPECT_TRUE(Queued().empty()) << "a read mission sends no second mark";
  // The details of mission 5 are still up, and opening another row swaps their content: status 2
  // shows the reward button in place of the do-it button.
  Row(screen, 0).OnClickSlot();
  EXPECT_TRUE(details.m_RewardBtn->Object().ActiveSelf()) << "a finished mission offers its reward";
  EXPECT_FALSE(details.m_DoItBtn->Object().ActiveSelf());

  screen.HandleDeviceBack();
  EXPECT_TRUE(screen.HandleDeviceBack());
  Advance(1000);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<MissionsUI>(), nullptr) << "from the list it closes";
}

TEST_F(MissionsScreen, TheRewardShowsBeforeTheReplyAndTheNextStepLeadsAfterIt) {
  MissionsUI& screen = Open({{58, 1, 0, 1, 1}, {1, 1, 1, 2, 1}}, {});
  Row(screen, 0).OnClickSlot();
  Queued();
  screen.m_MissionDetailsRoot->OnClickGetReward();
  auto* box = MenuManagerTorv::Instance()->FindMenu<CommonAwardUI>();
  ASSERT_NE(box, nullptr) << "the reward box comes at once";
  EXPECT_TRUE(box->UIEnabled());
  EXPECT_EQ(Queued(), (std::vector<std::string>{R"(520002 {"Category":1,"Id":1,"Level":1})"}));

  TorvProtocol::R_GetMissionReward reply;
  // Category, id and level tell which mission the reply pays off. Mission 1 at level 1 leaves the
  // list and level 2 comes in at the front, its goal rising from 1 to 3. The reply marks the new
  // step as read, but it is taken in as unread.
  reply.cCategory = kNormal;
  reply.cId = 1;
  reply.cLevel = 1;
  reply.sSuccess = 1;
  reply.sNewMission = std::vector<MissionsServerData>{{1, 2, 0, 1, 1}};
  MissionsManager::getInst()->GetRewardAndNewMissions(reply);
  EXPECT_TRUE(screen.IsListShown());
  EXPECT_EQ(Listed(screen), (std::vector<std::string>{"Mission1_2", "Mission58_1"}));
  EXPECT_TRUE(Shown(Row(screen, 0).m_NewAnimaRoot)) << "the next step comes unread";
  EXPECT_EQ(Row(screen, 0).m_txtStep->Text(), "0/3");
}

TEST_F(MissionsScreen, TheLandMissionsDoItPutsTheListAwayAndOpensTheLandScreen) {
  MissionsUI& screen = Open({{5, 1, 3, 1, 1}}, {});
  Row(screen, 0).OnClickSlot();
  screen.m_MissionDetailsRoot->OnClickDoIt();
  // The screen counts as not visible right after the click, while its object is checked after 15
  // steps of 34, 510 in all, so that the fade has time to run out.
  EXPECT_FALSE(screen.IsVisible());
  EXPECT_NE(MenuManagerTorv::Instance()->FindMenu<MissionsUI>(), nullptr) << "hidden, not closed";
  auto* land = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_UnlockRegionUI>();
  ASSERT_NE(land, nullptr);
  EXPECT_TRUE(land->UIEnabled());
  EXPECT_EQ(land->m_ReqGold, 2000) << "the next region's row, three regions being open";
  for (int frame = 0; frame < 15; ++frame)
    Advance(34);
  EXPECT_FALSE(screen.Object().ActiveSelf()) << "the missions screen has faded out";
}

TEST(MissionRow, IconPathsAndTheCountdown) {
  for (const char* path : {"", "house", "/bld_house", "Mission/house"})
    EXPECT_EQ(MissionSlot::getIconSpriteByPath(path), nullptr) << path;
  // The form changes at the hour: 3599 still reads minutes and seconds, 3600 reads hours and
  // minutes. Unlike the manager's LeftTimeText, hours carry unit letters here.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {9, "09s"}, {60, "01m 00s"}, {3599, "59m 59s"}, {3600, "01h 00m"}, {23 * 3600 + 59 * 60, "23h 59m"}};
  for (const Case& cs : cases)
    EXPECT_EQ(MissionSlot::RowTimeText(cs.seconds), cs.text) << cs.seconds;
}

}  // namespace
