/*
 * Checks the hooks the client puts into HostServices: first that they are installed and that the
 * archives answer for missing names, then what the level hooks do to a live battle. The seed test
 * calls its hook directly and compares it with the shared random source. The level tests run in a
 * scene with a battle manager, which Manager() builds on demand, so a test that doesn't call it
 * sees the hooks without one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/agents/AgentFixture.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "datatables/CampaignTables.h"
#include "datatables/TableFilesFixture.h"
#include "foundation/RandomMath.h"
#include "support/SourceTree.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;

TEST(HostClientServices, TheClientInstallsItsLogBugReportsAndArchivesAtStart) {
  const HostServices& services = HostServices::Current();
  EXPECT_TRUE(services.log);
  EXPECT_TRUE(services.sendBugReport);
  EXPECT_TRUE(services.clearSoundEffects);
  EXPECT_TRUE(services.playBattleMusic);
  // Nothing is downloaded in a test: the archives answer that the file is missing, and nothing fails.
  EXPECT_EQ(HostAssets::LoadTxt(eHostArchive::Config, "NoSuchScript"), std::nullopt);
  EXPECT_EQ(HostAssets::LoadBytes(eHostArchive::Data, "tNoSuchTable"), std::nullopt);
  EXPECT_NO_THROW(services.Log(HostServices::eLogLevel::Warning, "a host warning"));
}

// A battle's seed is drawn from the game's random source, in the range the simulation records.
TEST(HostClientServices, TheSimulationSeedIsDrawnFromTheGamesRandomSource) {
  // Seeding twice with 7 makes the source repeat itself, so the hook's value must equal the first
  // Int(0, 16777215) after seeding. A hook that used another source, another range or an extra
  // draw beforehand would give a different number.
  const auto& draw = HostServices::Current().drawSeed;
  ASSERT_TRUE(draw);
  SovoRandom::instance().seed(7);
  const uint32_t first = draw();
  SovoRandom::instance().seed(7);
  EXPECT_EQ(first, static_cast<uint32_t>(SovoRandom::instance().Int(0, 16777215)));
  EXPECT_LT(first, 16777215u);
}

// A battle manager with the shipped battle camera and one monster of the player's.
class LevelLoadHooks : public ::testing::Test, protected AgentScene {
 protected:
  LevelLoadHooks() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    // SetAgentClass hands back the factory it replaces. It is kept because the registration
    // outlives the fixture, and the destructor must put it back for later tests.
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Library.AddSource("ATBattleCamera", testsupport::ReadFile(testsupport::SourceDir() / "content" /
                                                                "scenes" / "ATBattleCamera.xml"));
  }
  ~LevelLoadHooks() override {
    // The manager is reached through a static instance, so it is released here, before the scene
    // in the AgentScene base is torn down.
    ATBattleManager::ReleaseInstance();
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
  }

  ATBattleManager& Manager() {
    ATBattleManager& manager = m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    // A throw reports the failure because the fatal gtest assertions only work in functions that
    // return void, and this one returns a reference.
    if (!SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, 2, 2)))
      throw std::runtime_error("no battle monster");
    Frames(2);  // the mirror takes up the monster
    return manager;
  }

  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(LevelLoadHooks, AWaveRecordsTheAlliesHpLocksThePanelsTurnsTheCameraAndClearsTheDrops) {
  ATBattleManager& manager = Manager();
  ASSERT_EQ(manager.Ally()->MonsterInfos().size(), 1u);
  ATBMonsterInfo& ally = *manager.Ally()->MonsterInfos().front();
  ATBattleCamera* camera = manager.BattleCam().Get();
  ASSERT_NE(camera, nullptr);
  const float max = ally.MaxHP();
  ASSERT_GT(max, 0);
  ally.SetCurrentHP(max * 0.25f);
  // The lock, the angle and the camera's active state are all set to the opposite of what the wave
  // should leave, so each later check can only pass if the hook did the work.
  manager.SetHpLockForRecover(false);
  camera->SetCurrHorizontalAngle(10);
  camera->Object().SetActive(false);  // as the end of the last wave left it
  engine::SceneObject& drop = m_Scene.Create("DroppedGold");
  manager.RegisterDropEffect(drop);
  // The Ref tests false once its object is destroyed, which the plain reference could not show;
  // the check therefore waits for the frame after the hook.
  const engine::Ref<engine::SceneObject> dropped(&drop);

  ConfigLib::SubLevelData wave;
  wave.m_Angle = 135;
  HostServices::Current().subLevelLoaded(wave);
  EXPECT_FLOAT_EQ(manager.GetAllyMonsterInitHp(ally.Id), max * 0.25f);
  EXPECT_TRUE(manager.HpLockForRecover());
  EXPECT_TRUE(camera->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(camera->CurrHorizontalAngle(), 135);
  Frames(1);
  EXPECT_FALSE(dropped) << "the last wave's dropped items are gone";

  // A level of its own starts with the panels free.
  HostServices::Current().levelLoaded(ConfigLib::LevelData());
  EXPECT_FALSE(manager.HpLockForRecover());
}

TEST_F(LevelLoadHooks, WithoutABattleManagerALoadTouchesNothing) {
  // The hooks look up the manager through this instance, and here it must be null for the calls
  // below to test anything.
  ASSERT_EQ(ATBattleManager::instance(), nullptr);
  EXPECT_NO_THROW(HostServices::Current().levelLoaded(ConfigLib::LevelData()));
  EXPECT_NO_THROW(HostServices::Current().subLevelLoaded(ConfigLib::SubLevelData()));
}

}  // namespace
