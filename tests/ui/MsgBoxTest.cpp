#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/TransitionScreenUI.h"
#include "collection/model/ContentTables.h"
#include "collection/ui/ItemSlotBase.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/Masks.h"
#include "ui/boxes/MessageWidgets.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"
#include "ui/lists/UpdateGridContent.h"

namespace uitest {
namespace {

class MsgBoxTest : public ContentFixture {
 protected:
  MsgBox& Boxes() { return MsgBox::Instance(); }
  std::vector<std::string> answers;
  MsgBox::Callback Say(std::string what) {
    return [this, what] { answers.push_back(what); };
  }
};

TEST_F(MsgBoxTest, AnOkBoxShowsOnlyOkWhichAnswersAndCloses) {
  ASSERT_TRUE(Boxes().OpenMsgBox(eMsgStyle::OK, "Harbour", "The ferry has left.", Say("ok"), Say("no")));
  Run(0.5f);
  EXPECT_TRUE(m_Player.IsVisible("\"The ferry has left.\""));
  EXPECT_TRUE(m_Player.IsVisible("\"Harbour\""));
  EXPECT_TRUE(m_Player.IsVisible("Ok"));
  EXPECT_FALSE(m_Player.IsVisible("Yes"));
  EXPECT_FALSE(m_Player.IsVisible("No"));
  m_Player.Tap("Ok");
  m_Player.RunFrames(1);
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgBoxUI>(), nullptr) << "closed and destroyed";
}

TEST_F(MsgBoxTest, ASecondQuestionReplacesTheFirstAndTheBackKeyAnswersNothing) {
  Boxes().OpenMsgBox(eMsgStyle::YesNo, "Leave?", "First", Say("yes1"), Say("no1"));
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  Boxes().OpenMsgBox(eMsgStyle::YesNo, "Leave?", "Second", Say("yes2"), Say("no2"));
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgBoxUI>(), box) << "one plain box";
  Run(0.5f);
  EXPECT_EQ(m_Player.TextOf("Content"), "Second");
  m_Player.Tap("Yes");
  EXPECT_EQ(answers, std::vector<std::string>{"yes2"});

  Boxes().OpenMsgBox(eMsgStyle::YesNo, "Leave?", "Third", Say("yes3"), Say("no3"));
  Run(0.5f);
  m_Player.PressKey(engine::Key::eEscape);
  m_Player.RunFrames(1);
  EXPECT_EQ(answers, std::vector<std::string>{"yes2"}) << "the back key closes without an answer";
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgBoxUI>(), nullptr);
  EXPECT_EQ(m_Pump->taken, 1);
}

TEST_F(MsgBoxTest, ButtonStylesChangeTheOpenBoxOnly) {
  Boxes().SetYesBtnStyle("Buy", 1);  // no box: nothing happens
  Boxes().OpenMsgBox(eMsgStyle::YesNo, "Shop", "Buy the crate?", Say("yes"), {});
  Boxes().SetYesBtnStyle("Buy", 1);
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  Run(0.5f);
  EXPECT_EQ(m_Player.TextOf("Yes"), "Buy");
  ASSERT_GE(box->BtnSprites.size(), 2u);
  EXPECT_EQ(box->BtnYes->Object().GetComponent<engine::UIImage>()->GetSprite(), box->BtnSprites[1]);
}

TEST_F(MsgBoxTest, AnIconBoxReopenedWhileUpAnswersOnlyItsLatestQuestionOnce) {
  Boxes().OpenMsgBoxWithIcon(eMsgStyle::YesNo, "", "Gems", "First?", Say("yes1"), Say("no1"), 0, 0);
  Boxes().OpenMsgBoxWithIcon(eMsgStyle::YesNo, "", "Gems", "Second?", Say("yes2"), Say("no2"), 0, 0);
  Run(0.5f);
  m_Player.Tap("Yes");
  EXPECT_EQ(answers, std::vector<std::string>{"yes2"});

  Boxes().OpenMsgBoxWithIcon(eMsgStyle::YesNoWithPrice, "", "Gems", "Speed up?", Say("pay"), Say("keep"), 0,
                             30);
  Run(0.5f);
  EXPECT_FALSE(m_Player.IsVisible("Yes"));
  EXPECT_EQ(m_Player.TextOf("Buy/Cost/Amount"), "30");
  m_Player.Tap("Buy");
  EXPECT_EQ(answers, (std::vector<std::string>{"yes2", "pay"}));
}

TEST_F(MsgBoxTest, TheErrorBoxStopsTheHeartbeatAndTheBackKeyGivesItsAnswer) {
  NetworkEngine::instance().EnableHeartBeat();
  ASSERT_TRUE(Boxes().OpenErrorMsgBox("Network Error", "The server cannot be reached.", Say("reboot"), true));
  EXPECT_FALSE(NetworkEngine::instance().IsHeartBeatEnabled());
  Run(0.5f);
  m_Player.PressKey(engine::Key::eEscape);
  m_Player.RunFrames(1);
  EXPECT_EQ(answers, std::vector<std::string>{"reboot"}) << "the one way out runs on the back key too";
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgErrorUI>(), nullptr);
}

// The error box is the game's last word: a toast or a warning raised with it (a refused battle report raises
// both) passes under it, so its title and text stay readable.
TEST_F(MsgBoxTest, TheErrorBoxDrawsOverToastsAndWarnings) {
  ASSERT_TRUE(Boxes().OpenErrorMsgBox("Error", "Battle Report Data Error!", Say("reboot"), true));
  PopUI* toast = Registry().CreateMenu<PopUI>(true);
  ASSERT_NE(toast, nullptr);
  toast->Show("Bad PveResult response. Status = 0");
  ASSERT_TRUE(Boxes().OpenPopupMsg("Not enough gold"));
  Boxes().OpenMsgBox(eMsgStyle::YesNo, "Leave?", "Leave the battle?", Say("yes"), Say("no"));
  Run(0.5f);
  auto order = [](ScreenHandlerUI5* screen) {
    engine::Canvas* canvas = screen ? screen->Object().GetComponent<engine::Canvas>() : nullptr;
    EXPECT_NE(canvas, nullptr);
    return canvas ? canvas->SortOrder() : 0;
  };
  const int box = order(Registry().FindMenu<ScreenHandler_MsgErrorUI>());
  EXPECT_GT(box, order(toast));
  EXPECT_GT(box, order(Registry().FindMenu<ScreenHandler_MsgPopupUI>()));
  EXPECT_GT(box, order(Registry().FindMenu<ScreenHandler_MsgBoxUI>()));
  EXPECT_TRUE(m_Player.IsVisible("\"Battle Report Data Error!\""));
}

TEST_F(MsgBoxTest, ASecondWarningReplacesTheTextAndRestartsItsTime) {
  ASSERT_TRUE(Boxes().OpenPopupMsg("Not enough gold"));
  auto* popup = Registry().FindMenu<ScreenHandler_MsgPopupUI>();
  Run(2);
  ASSERT_TRUE(Boxes().OpenPopupMsg("Not enough gems"));
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgPopupUI>(), popup);
  Run(0.5f);
  EXPECT_TRUE(m_Player.IsVisible("\"Not enough gems\""));
  Run(2.8f);
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgPopupUI>(), popup) << "3.3 s after the second warning";
  Run(0.4f);
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgPopupUI>(), nullptr);

  // The warning lets the back key through to the box below it.
  Boxes().OpenMsgBox(eMsgStyle::OK, "Shop", "Closed today.", {}, {});
  Boxes().OpenPopupMsg("Not enough gold");
  m_Player.PressKey(engine::Key::eEscape);
  m_Player.RunFrames(1);
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgBoxUI>(), nullptr);
  EXPECT_NE(Registry().FindMenu<ScreenHandler_MsgPopupUI>(), nullptr);
}

TEST_F(MsgBoxTest, ADelayedBoxBlocksTouchesUntilItShows) {
  Boxes().OpenMsgBox(eMsgStyle::OK, "Welcome", "A gift is waiting.", Say("ok"), {});
  Boxes().SetDelayShow(-1, false);
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  EXPECT_FALSE(box->MainPanel->Object().ActiveSelf());
  EXPECT_TRUE(ClickMaskUI::IsLoaded());
  Run(0.3f);
  EXPECT_FALSE(m_Player.IsVisible("Ok"));
  Run(0.3f);
  EXPECT_TRUE(box->MainPanel->Object().ActiveSelf()) << "0.4 s with no transition screen";
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  Run(0.5f);
  m_Player.Tap("Ok");
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(MsgBoxTest, ADelayedBoxWaitsForTheTransitionScreenToGo) {
  engine::SceneObject& curtain = m_Scene.Create("Transition");
  // Only its presence counts here: a running transition would load the city scene over the boxes.
  curtain.AddComponent<TransitionScreenUI>().SetEnabled(false);
  ASSERT_NE(TransitionScreenUI::Instance(), nullptr);
  Boxes().OpenMsgBox(eMsgStyle::OK, "Welcome", "Back in town.", {}, {});
  Boxes().SetDelayShow(-1, false);
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  Run(1);
  EXPECT_FALSE(box->MainPanel->Object().ActiveSelf()) << "waits while the transition screen is up";
  EXPECT_TRUE(ClickMaskUI::IsLoaded());
  engine::DestroyImmediate(curtain);
  Run(0.1f);
  EXPECT_FALSE(box->MainPanel->Object().ActiveSelf());
  Run(0.2f);
  EXPECT_TRUE(box->MainPanel->Object().ActiveSelf()) << "0.2 s after it went";
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
}

TEST_F(MsgBoxTest, ReopeningADelayedBoxShowsItAndLiftsTheClickMask) {
  Boxes().OpenMsgBox(eMsgStyle::OK, "Welcome", "First", {}, {});
  Boxes().SetDelayShow(5, false);
  EXPECT_TRUE(ClickMaskUI::IsLoaded());
  Boxes().OpenMsgBox(eMsgStyle::OK, "Welcome", "Second", Say("ok"), {});
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  EXPECT_TRUE(box->MainPanel->Object().ActiveSelf());
  EXPECT_FALSE(ClickMaskUI::IsLoaded()) << "no mask is left to swallow every touch";
  Run(0.5f);
  m_Player.Tap("Ok");
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
  EXPECT_EQ(Boxes().IsWaitingHintShown(), false);
}

TEST_F(MsgBoxTest, TheWaitingIconTurnsAndOneCloseTakesItAway) {
  Boxes().OpenWaitingHint();
  Boxes().OpenWaitingHint();
  EXPECT_EQ(m_Scene.Find("LoadingIcon(Clone)") != nullptr, true);
  auto* spinner = m_Scene.FindComponent<SpinnerController>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->Object().GetComponentInParent<engine::Canvas>()->Object().Parent(), nullptr)
      << "at the top of the scene, not under the screens";
  Run(0.25f);
  EXPECT_NEAR(spinner->Object().LocalEulerAngles().z, 270, 8) << "a quarter turn clockwise";
  Boxes().CloseWaitingHint();
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Scene.FindComponent<SpinnerController>(), nullptr);
  EXPECT_FALSE(Boxes().IsWaitingHintShown());
}

TEST_F(MsgBoxTest, TheTickerRunsThreePassesOfItsLatestLineThenLeaves) {
  Boxes().OpenRollingText("The harbour festival starts tonight!");
  auto* ticker = m_Scene.FindComponent<RollingTextController>();
  ASSERT_NE(ticker, nullptr);
  auto* text = ticker->TxtContent->GetComponent<engine::RectTransform>();
  Run(1);
  EXPECT_LT(text->AnchoredPosition().x, -90);
  Boxes().OpenRollingText("Double gold all weekend!");
  EXPECT_EQ(m_Scene.FindComponent<RollingTextController>(), ticker);
  EXPECT_FLOAT_EQ(text->AnchoredPosition().x, 0) << "a new line starts from the edge";
  float pass = ticker->m_RollingDis / RollingTextController::kSpeed;
  ASSERT_GT(pass, 1);
  Run(pass * 2.9f);
  EXPECT_NE(m_Scene.FindComponent<RollingTextController>(), nullptr);
  Run(pass * 0.2f);
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Scene.FindComponent<RollingTextController>(), nullptr) << "gone after the third pass";
}

TEST_F(MsgBoxTest, ARewardsBoxReusesItsSlotsAndAnswersOncePerOpening) {
  using TorvProtocol::GeneralCardData;
  collectiontest::ContentTables tables;  // the reward tiles draw the consumables' rows
  std::vector<GeneralCardData> three{{61, 5}, {62, 1}, {63, 9}};
  ASSERT_TRUE(Boxes().OpenMsgBoxWithRewards(three, "Rewards", "For the first win", Say("first")));
  auto* box = Registry().FindMenu<CommonAwardUI>();
  auto& grid = box->m_RewardGridLayoutGroup->Object();
  Run(0.5f);
  EXPECT_EQ(UpdateGridContent::GetChildCount(grid), 3);
  EXPECT_EQ(grid.Child(2).GetComponent<ItemSlotBase>()->m_Count->Text(), "9");
  m_Player.Tap("Ok");
  Run(0.5f);
  EXPECT_EQ(answers, std::vector<std::string>{"first"});
  EXPECT_EQ(Registry().FindMenu<CommonAwardUI>(), box) << "only hidden";

  engine::SceneObject* firstSlot = &grid.Child(0);
  Boxes().OpenMsgBoxWithRewards({{64, 2}}, "Rewards", "Daily gift", Say("second"));
  Run(0.5f);
  EXPECT_EQ(&grid.Child(0), firstSlot);
  EXPECT_EQ(UpdateGridContent::GetChildCount(grid), 1) << "the other slots stay off";
  EXPECT_EQ(grid.ChildCount(), 3);
  m_Player.Tap("Ok");
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MsgBoxTest, OpenCallsSayFalseWhenTheBoxCannotBeMade) {
  engine::TemplateLibrary empty;
  m_Scene.SetTemplates(&empty);
  engine::LogCapture log;
  EXPECT_FALSE(Boxes().OpenMsgBox(eMsgStyle::OK, "a", "b", {}, {}));
  EXPECT_FALSE(Boxes().OpenPopupMsg("a"));
  EXPECT_FALSE(Boxes().OpenErrorMsgBox("a", "b", {}, false));
  Boxes().SetDelayShow(1, false);  // no box: nothing
  EXPECT_FALSE(ClickMaskUI::IsLoaded());
  m_Scene.SetTemplates(&m_Library);
}

}  // namespace
}  // namespace uitest
