#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Enum.h"
#include "city/ambience/PatrolManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/RegionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"

namespace {

constexpr int64_t kNow = 1800000000;

// The driver kept still (no scene start), on a calendar the test sets.
struct CityManagerTest : ::testing::Test {
  CityManagerTest() {
    engine::WallClock::SetSource([] { return kNow * 1000; });
    GameTime::SetServerTime(static_cast<int32_t>(kNow));
    engine::SceneObject& object = scene.Create("CityManager");
    driver = &object.AddComponent<CityManager>();
    driver->SetEnabled(false);
  }
  ~CityManagerTest() override { engine::WallClock::SetSource(nullptr); }

  engine::Scene scene;
  CityManager* driver = nullptr;
};

TEST_F(CityManagerTest, TheServerDayRollsOnlyAfterMoreThanADay) {
  const std::pair<int32_t, int32_t> cases[] = {{86400, 0}, {86401, 86400}, {200000, 172800}};
  for (auto [elapsed, moved] : cases) {
    SCOPED_TRACE(elapsed);
    const int32_t start = static_cast<int32_t>(kNow) - elapsed;
    GameTime::SetServerDayStartTime(start);
    driver->UpdateDayRefresh();
    EXPECT_EQ(GameTime::GetServerDayStartTime(), start + moved);
  }
}

TEST_F(CityManagerTest, TheDriverIsTheSceneOnesAndClearsTheBattleFlagWhenItWakes) {
  CityManager::sInitReady = true;
  engine::Scene other;
  CityManager& second = other.Create("CityManager").AddComponent<CityManager>();
  second.SetEnabled(false);
  EXPECT_EQ(CityManager::Instance(), driver) << "the first driver to wake stays registered";
  EXPECT_FALSE(CityManager::sInitReady);
  EXPECT_FALSE(driver->Preloaded());
  EXPECT_EQ(driver->FrameCountAfterLoading(), 0);
}

// The counter that delayed models, traffic and the advert airship wait on starts with the first frame after
// the load and stops at its limit, so its marks pass once per scene.
TEST_F(CityManagerTest, TheFrameCounterRisesEachFrameAndStopsAtItsLimit) {
  for (int frame = 1; frame <= CityManager::kFrameCountLimit + 20; ++frame) {
    driver->OnFrame();
    if (frame == CityManager::kAirshipFrame) {
      EXPECT_EQ(driver->FrameCountAfterLoading(), frame);
    }
  }
  EXPECT_EQ(driver->FrameCountAfterLoading(), CityManager::kFrameCountLimit);
  EXPECT_FALSE(driver->Preloaded()) << "frames alone never finish the preload";
}

// The patrols start at the traffic frame in the town and in a visit, and never in a scene made for a battle
// or a replay, even when the player has already left it for the town in that frame: that scene's simulation
// is still the replay's, which takes no new units.
TEST_F(CityManagerTest, ThePatrolsStartByTheModeTheSceneWasMadeFor) {
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  RegionManager::Instance()->SetUnlockInfo({12});
  const std::pair<eGameMode, bool> cases[] = {{eGameMode::Building, true},
                                              {eGameMode::Visit, true},
                                              {eGameMode::Battle, false},
                                              {eGameMode::Replay, false}};
  for (auto [made, patrols] : cases) {
    SCOPED_TRACE(base::EnumName(made));
    PatrolManager::Instance()->DestroyPatrol();
    Bootstrap::sCurrentMode = made;
    engine::Scene own;
    CityManager& city = own.Create("CityManager").AddComponent<CityManager>();
    city.SetEnabled(false);
    EXPECT_EQ(city.SceneMode(), made);
    Bootstrap::sCurrentMode = eGameMode::Building;  // the player leaves for the town
    for (int frame = 0; frame < CityManager::kTrafficFrame; ++frame)
      city.OnFrame();
    // The patrols' land is worked out only when they are started.
    EXPECT_EQ(PatrolManager::Instance()->EmptyBlocks().empty(), !patrols);
  }
  PatrolManager::Instance()->DestroyPatrol();
  TutorialManager::Instance()->Reset();
  RegionManager::Instance()->SetUnlockInfo({});
}

}  // namespace
