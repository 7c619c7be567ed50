/*
 * Runs CityObjManager's ground loading in a battle scene and counts the ground objects that are
 * left at its top level. The fixture registers three prefabs and switches the mode to Battle. A
 * test then puts a level into the shared SovoOstraLibInterface and calls LoadGround, which in a
 * battle goes by the level set at that moment, so Level has to come first. With a TorvATBDemo in
 * the scene the loaded object is also read back from the driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/scene/CityObjManager.h"

namespace {

using agents::testing::AgentScene;

// Three grounds in the scene archive, as the packer files them, and a battle whose level names one.
class BattleGround : public ::testing::Test, protected AgentScene {
 protected:
  BattleGround() {
    for (const char* name : {"Ground", "ground_beach", "ground_cliffs"}) {
      const SovoAssetBundle& root =
          SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Scene).Root();
      m_Library.AddSource(name, "<Object/>", root.GetBundleNameWithHash() + ":model/" + name);
    }
    Bootstrap::sCurrentMode = eGameMode::Battle;
  }
  // The level sits in a process-wide singleton, so without this the next test would begin with
  // this one's ground.
  ~BattleGround() override { SovoOstraLibInterface::Instance().SetPVELevel(nullptr); }

  static void Level(const std::string& ground) {
    auto level = std::make_shared<PVELevel>();
    level->SetGroundPrefab(ground);
    SovoOstraLibInterface::Instance().SetPVELevel(level);
  }
  // Matches by prefix, so anything that follows the prefab's name in an instance's name is
  // ignored. Case counts: "Ground" does not match "ground_beach". Objects already being destroyed
  // are left out.
  int Grounds(const std::string& name) {
    int count = 0;
    for (engine::SceneObject* object : m_Scene.Roots())
      if (!object->IsDestroying() && object->Name().rfind(name, 0) == 0) ++count;
    return count;
  }
};

TEST_F(BattleGround, TheDriverKeepsItsLevelsGroundForTheNextWaveAndSwapsItForAnother) {
  TorvATBDemo& driver = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  Level("ground_beach");
  CityObjManager::Instance().LoadGround();
  engine::SceneObject* beach = driver.GroundPrefabObj();
  ASSERT_NE(beach, nullptr);
  EXPECT_EQ(driver.GroundPrefabName(), "ground_beach");
  EXPECT_EQ(Grounds("ground_beach"), 1);

  CityObjManager::Instance().LoadGround();  // the next wave, on the same ground
  // The same pointer shows that the object was kept, which a count of one alone would not: a
  // reload could also end with one.
  EXPECT_EQ(driver.GroundPrefabObj(), beach);
  EXPECT_EQ(Grounds("ground_beach"), 1);

  Level("ground_cliffs");
  CityObjManager::Instance().LoadGround();
  EXPECT_EQ(driver.GroundPrefabName(), "ground_cliffs");
  EXPECT_EQ(Grounds("ground_cliffs"), 1);
  EXPECT_EQ(Grounds("ground_beach"), 0) << "the old ground goes";

  Level("");  // a level that names no ground stands on the city's
  CityObjManager::Instance().LoadGround();
  EXPECT_EQ(driver.GroundPrefabName(), "Ground");
  EXPECT_EQ(Grounds("ground_cliffs"), 0);
  EXPECT_EQ(Grounds("Ground"), 1);
}

TEST_F(BattleGround, WithoutADriverOrOutsideABattleTheGroundIsLoadedAsNamed) {
  Level("ground_beach");
  CityObjManager::Instance().LoadGround();
  EXPECT_EQ(Grounds("ground_beach"), 1);
  Bootstrap::sCurrentMode = eGameMode::Building;
  CityObjManager::Instance().LoadGround();
  EXPECT_EQ(Grounds("Ground"), 1) << "the city stands on its own ground whatever level was last loaded";
  // Only the mode changed, and with no driver in the scene the second load leaves the first ground
  // standing.
  EXPECT_EQ(Grounds("ground_beach"), 1);
}

}  // namespace
