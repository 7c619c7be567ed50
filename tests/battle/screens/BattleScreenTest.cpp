// The battle screen's own controls: the stored speed and its toggle, the banner icons, auto battle refused
// or remembered, a replay's pause, and the screen's handle surviving a screen destroyed and made again in one
// frame.

#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/TestAction.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/screens/AttackDefenseController.h"
#include "battle/screens/BattleControlsUIController.h"
#include "battle/screens/MonsterController.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/SpeedControl.h"
#include "campaign/BattleLogManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "ui/CanvasGroupRevealer.h"

namespace battlescreentest {
namespace {

// Runs each test in battle mode with a settings store of its own and a scene that can be stepped
// by frames. The mode is a static shared by the whole test program, so it is set before each test
// and put back to Building after it, whatever a test switched it to.
class BattleScreen : public ::testing::Test, protected agents::testing::AgentScene {
 protected:
  void SetUp() override { Bootstrap::sCurrentMode = eGameMode::Battle; }
  void TearDown() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  engine::Label& MakeLabel() { return m_Scene.Create("Text").AddComponent<engine::Label>(); }
  static PrefsManager& Prefs() { return *PrefsManager::getInst(); }

  engine::SettingsStore m_Store;
  // Holds the address of the store, so the store is declared first and, as members are destroyed
  // in reverse, goes last.
  engine::ScopedServices m_Services{{.settings = &m_Store}};
};

// A stored speed outside the range falls back to 1 instead of being clamped: 3 gives "X1", not
// "X2", and so do 0 and -2. A replay ignores the stored value, so even a valid 2 starts at "X1".
TEST_F(BattleScreen, ABattleStartsAtTheStoredSpeedWithinItsMaximum) {
  struct Case {
    eGameMode mode;
    int stored;
    const char* caption;
  };
  for (const Case& c :
       {Case{eGameMode::Battle, 2, "X2"}, Case{eGameMode::Battle, 3, "X1"}, Case{eGameMode::Battle, 0, "X1"},
        Case{eGameMode::Battle, -2, "X1"}, Case{eGameMode::Replay, 2, "X1"}}) {
    // Mode and stored speed must both be in place before the control is built, because its
    // constructor chooses the speed and writes the caption.
    Bootstrap::sCurrentMode = c.mode;
    Prefs().SetInt(ScreenHandler_ATBattleUI::SpeedKey(), c.stored);
    engine::Label& text = MakeLabel();
    SpeedControl speed(&text, ScreenHandler_ATBattleUI::kMaxBattleSpeed);
    EXPECT_EQ(text.Text(), c.caption) << "stored " << c.stored;
  }
}

TEST_F(BattleScreen, TheSpeedButtonTogglesOneAndTwoAndOnlyABattleStoresIt) {
  engine::Label& text = MakeLabel();
  SpeedControl speed(&text, 2);
  // Nothing has been stored yet, so the control starts at 1 and the first press moves it to 2.
  speed.ChangeSpeed();
  EXPECT_EQ(text.Text(), "X2");
  EXPECT_EQ(Prefs().GetInt(ScreenHandler_ATBattleUI::SpeedKey()), 2);
  speed.ChangeSpeed();
  EXPECT_EQ(text.Text(), "X1");
  EXPECT_EQ(Prefs().GetInt(ScreenHandler_ATBattleUI::SpeedKey()), 1);

  Bootstrap::sCurrentMode = eGameMode::Replay;
  // The last battle press stored 1, so a replay that did store its 2 would show up in the check
  // below.
  SpeedControl replay(&text, 2);
  replay.ChangeSpeed();
  EXPECT_EQ(text.Text(), "X2");
  EXPECT_EQ(Prefs().GetInt(ScreenHandler_ATBattleUI::SpeedKey()), 1) << "a replay stores nothing";
}

TEST_F(BattleScreen, TheBannerShowsSwordAndShieldBySide) {
  auto& banner = m_Scene.Create("Banner").AddComponent<AttackDefenseController>();
  // Gives every sprite a distinct name, so the checks can tell the four pictures apart by name.
  auto sprite = [](const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
  };
  banner.m_BlueSword = sprite("blueSword");
  banner.m_RedSword = sprite("redSword");
  banner.m_BlueShiled = sprite("blueShield");
  banner.m_RedShiled = sprite("redShield");
  banner.m_LeftImg = &m_Scene.Create("Left").AddComponent<engine::UIImage>();
  banner.m_RightImg = &m_Scene.Create("Right").AddComponent<engine::UIImage>();
  struct Case {
    int type;
    const char* left;
    const char* right;
  };
  // In each pair one side has a sword and the other a shield, in opposite colours. Types 1, 2, 5
  // and 6 put blue on the left, while 4 and 9 put red there.
  for (const Case& c : {Case{1, "blueSword", "redShield"}, Case{5, "blueSword", "redShield"},
                        Case{2, "blueShield", "redSword"}, Case{6, "blueShield", "redSword"},
                        Case{4, "redSword", "blueShield"}, Case{9, "redSword", "blueShield"}}) {
    banner.SetDataByType(c.type);
    EXPECT_EQ(banner.m_LeftImg->GetSprite()->name, c.left) << c.type;
    EXPECT_EQ(banner.m_RightImg->GetSprite()->name, c.right) << c.type;
    EXPECT_TRUE(banner.m_LeftImg->Object().ActiveSelf());
  }
  // Comes after the other types on purpose: the images are active by now, so the call has to hide
  // them and cannot pass merely because they were never shown.
  banner.SetDataByType(3);
  EXPECT_FALSE(banner.m_LeftImg->Object().ActiveSelf());
  EXPECT_FALSE(banner.m_RightImg->Object().ActiveSelf());
}

// Builds a screen with the auto and manual buttons and the caption, and sets it up.
ScreenHandler_ATBattleUI& MakeScreen(engine::Scene& scene) {
  auto& screen = scene.Create("ATBattleUI").AddComponent<ScreenHandler_ATBattleUI>();
  screen.BtnBattleAuto = &scene.Create("Auto", &screen.Object());
  screen.BtnBattleManual = &scene.Create("Manual", &screen.Object());
  screen.TextAutoBattle = &scene.Create("AutoText", &screen.Object());
  // Starts hidden, so a caption seen after the set-up was switched on by the set-up itself.
  screen.TextAutoBattle->SetActive(false);
  // The buttons and caption must be assigned before this call, as it already applies a stored auto
  // battle to them.
  screen.DoScreenInit();
  return screen;
}

TEST_F(BattleScreen, AStoredAutoSwitchesAutoOnAtInitAndManualForgetsIt) {
  // The tutorial manager is a shared instance, so its progress is set here and not left to
  // whichever test ran before.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  Prefs().SetInt(ScreenHandler_ATBattleUI::AutoKey(), 1);
  ScreenHandler_ATBattleUI& screen = MakeScreen(m_Scene);
  EXPECT_TRUE(screen.AutoBattleEnabled());
  EXPECT_TRUE(screen.TextAutoBattle->ActiveSelf());
  EXPECT_FALSE(screen.BtnBattleAuto->ActiveSelf());
  EXPECT_TRUE(screen.BtnBattleManual->ActiveSelf());

  // Manual undoes both halves of auto: the caption and buttons swap back, and the stored 1 becomes
  // 0, so the next screen would start in manual.
  screen.OnClick_BtnBattleManual();
  EXPECT_FALSE(screen.TextAutoBattle->ActiveSelf());
  EXPECT_TRUE(screen.BtnBattleAuto->ActiveSelf());
  EXPECT_EQ(Prefs().GetInt(ScreenHandler_ATBattleUI::AutoKey()), 0);
}

TEST_F(BattleScreen, AutoIsRefusedOnALevelNeverWonEvenWhenStored) {
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  Prefs().SetInt(ScreenHandler_ATBattleUI::AutoKey(), 1);
  // The level id is static and has to be set before the screen is made, since the set-up decides
  // about auto battle. It is cleared right after, so that no later test inherits it.
  TorvATBDemo::s_LevelId = "1_1_1";
  ScreenHandler_ATBattleUI& screen = MakeScreen(m_Scene);
  TorvATBDemo::s_LevelId.clear();
  EXPECT_FALSE(screen.AutoBattleEnabled());
  // The level id is already empty at this press and auto is still refused, so the screen goes by
  // what it found during its set-up.
  screen.OnClick_BtnBattleAuto();
  EXPECT_TRUE(screen.BtnBattleAuto->ActiveSelf());
  EXPECT_FALSE(screen.BtnBattleManual->ActiveSelf());
  EXPECT_FALSE(screen.TextAutoBattle->ActiveSelf());
  EXPECT_EQ(Prefs().GetInt(ScreenHandler_ATBattleUI::AutoKey()), 1) << "the refusal leaves the setting alone";
}

TEST_F(BattleScreen, AReplayPausedHoldsItsClockThroughASpeedChangeUntilPlay) {
  Bootstrap::sCurrentMode = eGameMode::Replay;
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  // Gives the manager its first frames, after which its battle clock can be fetched. The assertion
  // below stops the test if there is none, as the later steps use the pointer directly.
  Frames(2);
  ATBBattleTime* battle = ATBattleManager::instance() ? ATBattleManager::instance()->BattleTime() : nullptr;
  ASSERT_NE(battle, nullptr);
  auto& screen = m_Scene.Create("ATBattleUI").AddComponent<ScreenHandler_ATBattleUI>();
  screen.BtnBattlePlay = &m_Scene.Create("Play", &screen.Object());
  screen.BtnBattlePause = &m_Scene.Create("Pause", &screen.Object());
  screen.m_BattleSpeedText = &MakeLabel();
  screen.DoScreenInit();
  ASSERT_TRUE(screen.BtnBattlePause->ActiveSelf());
  EXPECT_FALSE(screen.BtnBattlePlay->ActiveSelf());

  screen.OnClick_BtnBattlePause();
  EXPECT_TRUE(screen.BtnBattlePlay->ActiveSelf());
  EXPECT_FALSE(screen.BtnBattlePause->ActiveSelf());
  // Moves the chosen speed from 1 to 2 during the pause. It must not reach the scene's time scale
  // yet, or the field would move while the battle clock stands still.
  screen.OnClick_BtnSpeedChange();
  Frames(3);
  EXPECT_TRUE(battle->Paused());
  EXPECT_EQ(battle->ATBUnscaledTime(), 0);
  EXPECT_FLOAT_EQ(m_Scene.GetTime().TimeScale(), 0) << "a speed change while paused keeps the field still";

  screen.OnClick_BtnBattlePlay();
  EXPECT_FALSE(battle->Paused());
  EXPECT_FLOAT_EQ(m_Scene.GetTime().TimeScale(), 2) << "play resumes at the speed chosen meanwhile";
  EXPECT_TRUE(screen.BtnBattlePause->ActiveSelf());
  EXPECT_FALSE(screen.BtnBattlePlay->ActiveSelf());
  // The clock read exactly 0 during the pause, so any progress in these two frames shows that it
  // runs again.
  Frames(2);
  EXPECT_GT(battle->ATBUnscaledTime(), 0);
}

TEST_F(BattleScreen, TheHandleFollowsTheNewestScreenAndNeverDangles) {
  ScreenHandler_ATBattleUI& first = MakeScreen(m_Scene);
  EXPECT_EQ(ScreenHandler_ATBattleUI::Instance.Get(), &first);
  // Destroys the object within the call, so the handle can be checked at once without stepping a
  // frame.
  m_Scene.DestroyImmediate(first.Object());
  EXPECT_FALSE(ScreenHandler_ATBattleUI::Instance) << "the destroyed screen is not reachable any more";

  // The battle manager closes the screen and opens a new one in the same frame: the old one's end comes
  // after the new one's set-up and must not take the handle from it.
  ScreenHandler_ATBattleUI& old = MakeScreen(m_Scene);
  // The handle passes to this screen during its set-up, while the older one is still alive.
  ScreenHandler_ATBattleUI& fresh = MakeScreen(m_Scene);
  m_Scene.DestroyImmediate(old.Object());
  EXPECT_EQ(ScreenHandler_ATBattleUI::Instance.Get(), &fresh);
}

}  // namespace
TEST_F(BattleScreen, OnlyAComboOpensTheActionsPanelBeforeItsTargets) {
  auto& screen = m_Scene.Create("ATBattleUI").AddComponent<ScreenHandler_ATBattleUI>();
  engine::SceneObject& controls = m_Scene.Create("Controls", &screen.Object());
  // The panels are wired up before the screen's set-up, as in the other tests, so that it sees the
  // complete hierarchy.
  screen.m_ControlsPanel = &controls.AddComponent<CanvasGroupRevealer>();
  auto& turn = controls.AddComponent<BattleControlsUIController>();
  engine::SceneObject& actions = m_Scene.Create("Actions", &controls);
  turn.m_ActionsPanel = &actions.AddComponent<CanvasGroupRevealer>();
  screen.DoScreenInit();
  using Target = ATBAction::eTargetType;
  struct Case {
    int32_t type;
    bool opens;
  };
  // Combo (1) opens it; the double combo (5) and the others leave it as it is.
  for (const Case& c : {Case{1, true}, Case{5, false}, Case{1000, false}}) {
    // Hides the panel again for every case; otherwise the combo's opened panel would still be
    // shown when the double combo is tried.
    turn.m_ActionsPanel->HidePanel(true);
    battlecontrol::testing::TestAction action(1, c.type, Target::Enemy_TargetCentered);
    // The target list is empty, so the action's type alone decides whether the panel opens.
    screen.ShowTargetsControls({}, &action);
    EXPECT_EQ(turn.m_ActionsPanel->IsShown(), c.opens) << c.type;
  }
}

TEST_F(BattleScreen, AReplayNamesTheLogEntrysPlayerOnTheSideTheyFoughtOn) {
  Bootstrap::sCurrentMode = eGameMode::Replay;
  BattleLogManager& logs = *BattleLogManager::Instance();
  TorvProtocol::BattleLogData entry;
  entry.Name = "Raider";
  entry.AName = "Night Owls";
  logs.SetSelItem(entry);
  for (const int32_t tab : {BattleLogManager::kDefenceTab, BattleLogManager::kAttackTab}) {
    // The tab tells the screen which side the logged player fought on, so it is chosen before the
    // screen is set up.
    logs.m_SelTab = tab;
    auto& screen = m_Scene.Create("ATBattleUI").AddComponent<ScreenHandler_ATBattleUI>();
    // Builds one side's column with its revealer and its two name labels. The controller type
    // appears only in the return type and cannot be deduced, which is why the calls spell out
    // operator() with the type.
    auto column = [&]<typename Set>(const char* name) -> Set& {
      engine::SceneObject& panel = m_Scene.Create(name, &screen.Object());
      panel.AddComponent<CanvasGroupRevealer>();
      Set& set = panel.AddComponent<Set>();
      set.m_PlayerName = &m_Scene.Create("Player", &panel).AddComponent<engine::Label>();
      set.m_AllianceName = &m_Scene.Create("Alliance", &panel).AddComponent<engine::Label>();
      return set;
    };
    auto& allies = column.operator()<AllyMonsterController>("Allies");
    auto& enemies = column.operator()<EnemyMonsterController>("Enemies");
    screen.m_AllyMonsterPanel = allies.GetComponent<CanvasGroupRevealer>();
    screen.m_EnemyMonsterPanel = enemies.GetComponent<CanvasGroupRevealer>();
    screen.DoScreenInit();
    // In a replay from the defence tab the logged player is shown in the ally column, and from the
    // attack tab in the enemy column. The casts give both branches one common type, which the
    // conditional needs.
    MonsterController& theirs = tab == BattleLogManager::kDefenceTab
                                    ? static_cast<MonsterController&>(allies)
                                    : static_cast<MonsterController&>(enemies);
    MonsterController& mine = tab == BattleLogManager::kDefenceTab ? static_cast<MonsterController&>(enemies)
                                                                   : static_cast<MonsterController&>(allies);
    EXPECT_EQ(theirs.m_PlayerName->Text(), "Raider") << tab;
    EXPECT_EQ(theirs.m_AllianceName->Text(), "Night Owls") << tab;
    EXPECT_NE(mine.m_PlayerName->Text(), "Raider") << tab;
    // Each tab gets a fresh screen, so names written in the first round cannot satisfy the checks
    // of the second.
    engine::Destroy(screen.Object());
  }
  // The log manager is a shared instance; the reset keeps the chosen entry and tab out of later
  // tests.
  logs.Reset();
}

}  // namespace battlescreentest
