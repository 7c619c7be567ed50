/*
 * Checks how a battle manager opens a battle: restoring the stored speed, unlocking the HP panels,
 * turning the camera on a drag, and pausing behind the hint. The fixture builds the manager in a
 * scripted scene that is stepped by frames, with the shipped camera template and a settings store
 * in a temporary folder. Manager, camera input, dialogue, platform and level ids are reached
 * through singletons or statics, so state can pass from one test to the next unless it is reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../platform/TempFolder.h"
#include "app/dialogue/DialogueManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/camera/InputSubcontroller_ATBattleCamera.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBattleManager.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/BattleStatsManager.h"
#include "collection/model/SortSettings.h"
#include "datatables/TableFilesFixture.h"
#include "engine/graphics/Screen.h"
#include "engine/services/Services.h"
#include "foundation/PrefsManager.h"
#include "platform/FileSettingsStore.h"
#include "support/SourceTree.h"

namespace {

using agents::testing::AgentScene;
namespace fs = std::filesystem;

// A file that can't be opened gives an empty string rather than an error, so a wrong path shows up
// only later, when the template is used.
std::string ShippedTemplate(const std::string& file) {
  std::ifstream in(testsupport::SourceDir() / "content" / "scenes" / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A battle manager with the shipped battle camera.
class BattleOpening : public ::testing::Test, protected AgentScene {
 protected:
  BattleOpening() {
    // Registered before the manager exists, so the template is there when the manager makes its
    // camera.
    m_Library.AddSource("ATBattleCamera", ShippedTemplate("ATBattleCamera.xml"));
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Frames(1);
    TorvATBDemo::s_LevelId.clear();
  }
  ~BattleOpening() override { ATBattleManager::ReleaseInstance(); }
  static std::string SpeedKey() {
    return std::string(PrefsManager::BATTLE_SPEED) + std::to_string(SortSettings::PresentUserId());
  }

  // The set keeps only a pointer, so the store must outlive the services made from it.
  static engine::ServiceSet Set(platform::FileSettingsStore& store) {
    engine::ServiceSet set;
    set.settings = &store;
    return set;
  }

  // Declaration order matters: the store needs the folder's path and the services point at the
  // store. Destruction runs in reverse, so the services go first.
  TempFolder m_Temp;
  platform::FileSettingsStore m_Settings{m_Temp.Path() / "settings.json"};
  engine::ScopedServices m_Services{Set(m_Settings)};
  ATBattleManager* m_Manager = nullptr;
};

TEST_F(BattleOpening, TheSavedSpeedComesBackAfterTheCloseUpAndNoneOrLessThanOneIsOne) {
  const std::pair<int, float> cases[] = {{2, 2}, {0, 1}, {-3, 1}, {1, 1}};
  for (const auto& [stored, speed] : cases) {
    PrefsManager::getInst()->SetInt(SpeedKey(), stored);
    // A speed that none of the cases expects, so a close-up end that restored nothing would fail.
    m_Manager->BattleTime()->SetATBSpeed(5);
    m_Manager->OnCloseupCamFinished();
    EXPECT_FLOAT_EQ(m_Manager->BattleTime()->ATBSpeed(), speed) << stored;
  }
  PrefsManager::getInst()->DeleteKey(SpeedKey());
  m_Manager->OnCloseupCamFinished();
  EXPECT_FLOAT_EQ(m_Manager->BattleTime()->ATBSpeed(), 1);
}

TEST_F(BattleOpening, TheHpPanelsStayLockedForHalfASecondOfGameTimeAfterTheHint) {
  m_Manager->SetHpLockForRecover(true);
  m_Manager->PveDialogueFinished(0);
  EXPECT_FALSE(SovoOstraLibInterface::Instance().Platform()->Pause());
  Frames(12);  // 0.4 s
  EXPECT_TRUE(m_Manager->HpLockForRecover());
  // 16 frames in all, about 0.53 s at 30 frames a second, just past the half second.
  Frames(4);
  EXPECT_FALSE(m_Manager->HpLockForRecover());
}

TEST_F(BattleOpening, TheShippedCameraIsMadeAndADragOfAScreenWidthTurnsItHalfWayRound) {
  ATBattleCamera* cam = m_Manager->BattleCam().Get();
  ASSERT_NE(cam, nullptr);  // made from the shipped template
  EXPECT_FLOAT_EQ(cam->IDLE_TIME_TRIGGER, 2);
  engine::Screen::SetWindowPixels(1280, 720);
  engine::Screen::SetResolution(1280, 720, false);
  InputSubcontroller_ATBattleCamera& input = InputSubcontroller_ATBattleCamera::instance();
  cam->SetCurrHorizontalAngle(10);
  // One full width adds 180 degrees, 10 to 190. The next drag is one and a half widths leftwards,
  // 270 degrees back, to -80: the angle is not wrapped into 0 to 360.
  input.DoDragCameraToRotate(1280, false);
  EXPECT_FLOAT_EQ(cam->CurrHorizontalAngle(), 190);
  input.DoDragCameraToRotate(-640 * 3, false);  // dragging left turns the other way
  EXPECT_FLOAT_EQ(cam->CurrHorizontalAngle(), -80);
}

TEST_F(BattleOpening, WithoutAPlayableCloseUpTheBattleWaitsBehindTheHintUntilItCloses) {
  using ConfigLib::testing::Cells;
  // Two campaign levels with a hint: one names no close-up, one a close-up that was never packaged.
  m_Files.Put("tPveLevels", {Cells({{0, "9_9_1"}, {38, "3"}, {39, "4"}}),
                             Cells({{0, "9_9_2"}, {5, "NoSuchCloseUp"}, {38, "3"}, {39, "4"}})});
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  SovoPlatform& platform = *SovoOstraLibInterface::Instance().Platform();
  DialogueManager& dialogue = *DialogueManager::Instance();
  for (const char* level : {"9_9_1", "9_9_2"}) {
    SovoOstraLibInterface::Instance().CurPveLvId = level;
    TorvATBDemo::s_LevelId = level;
    // Cleared for each level, so the callback left by the first can't pass for the second's hint.
    dialogue.OnAllFinished = nullptr;
    platform.SetPause(false);
    m_Manager->StartOpening();
    ASSERT_TRUE(dialogue.OnAllFinished) << level << ": the hint shows";
    EXPECT_TRUE(platform.Pause()) << level << ": nothing moves behind the hint";
    // Passing frames alone must not lift the pause; only the hint's callback does.
    Frames(3);
    EXPECT_TRUE(platform.Pause()) << level;
    dialogue.OnAllFinished(4);
    EXPECT_FALSE(platform.Pause()) << level << ": the battle starts when the hint closes";
  }
  EXPECT_GE(m_Log.Count(engine::LogLevel::eError, "the battle opens without one"), 1);
  SovoOstraLibInterface::Instance().CurPveLvId.clear();
  TorvATBDemo::s_LevelId.clear();
}

}  // namespace
