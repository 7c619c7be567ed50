// The missions button's glow for a finished mission: it shows only once every tutorial is finished.

#include <gtest/gtest.h>

#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/scene/SceneObject.h"
#include "protocol/economy/MissionCommands.h"
#include "shop/rewards/MissionsManager.h"

namespace {

constexpr int kNormalMissions = 1;
constexpr int kFinished = 2;

class MainScreenMissions : public buildingtest::ScreenFixture {
 protected:
  // The tutorial state and the mission list go in before the main screen is made, so its first
  // half second of frames already sees a finished mission and no running tutorial.
  MainScreenMissions() {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    TorvProtocol::R_GetMissionList reply;
    TorvProtocol::MissionsServerData mission;
    mission.Id = 58;
    mission.Level = 1;
    mission.Status = kFinished;
    mission.Readed = 1;
    reply.sMissions = std::vector<TorvProtocol::MissionsServerData>{mission};
    MissionsManager::getInst()->ServerResponse(kNormalMissions, reply);
    m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    Run(0.5f);
  }
  // The tutorial manager outlives the case, so a branch that an early failed assertion left
  // running is closed here before the screens go.
  ~MainScreenMissions() override {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    MenuManagerTorv::Instance()->Destroy();
  }
  void Run(float seconds) {
    // Simulated time, not a wait: each pass advances 33 ms for a thirtieth of a second, so
    // Run(0.5f) makes about fifteen.
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // A missing light reads as not glowing, which is why the test asserts MissionLight first.
  bool Glows() const { return m_Main->MissionLight && m_Main->MissionLight->ActiveSelf(); }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(MainScreenMissions, TheFinishedMissionsGlowGoesOutWhileABranchRunsAndComesBackAfter) {
  ASSERT_NE(m_Main, nullptr);
  ASSERT_TRUE(m_Main->MissionLight);
  m_Main->RefershMissionStatus();
  EXPECT_TRUE(Glows()) << "a finished mission and every tutorial done";

  TutorialManager::Instance()->TriggerBranch(eTutorialBranch::FireStation);
  // Checks that the trigger took effect, or the dark button below would prove nothing about
  // tutorials.
  ASSERT_FALSE(TutorialManager::Instance()->AllFinished());
  Run(0.2f);
  EXPECT_FALSE(Glows()) << "the branch's pointers are the only marks on the screen";

  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  // No frame runs between this call and the check, so OnScreenShow itself must bring the glow
  // back.
  m_Main->OnScreenShow();
  EXPECT_TRUE(Glows());
}

}  // namespace
