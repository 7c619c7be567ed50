// A whole battle of the shipped content on screen: the real host, agents, mirror and interludes, with both
// sides left to the AI. Monsters stand on the ground, walk up, strike with their projectiles and fall; the
// mirror follows them into two teams and the battle ends with a killer known. A run of pictures is written
// for people to look at (build/shots/battle-play-*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/ammo/SovoAILibOstraAgent_Ammo.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"
#include "platform/TestTown.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/SourceTree.h"
#include "support/battle/ContentBattle.h"

namespace {

namespace fs = std::filesystem;
using AILib::eSovoAIType;

using testsupport::SourceDir;

using testsupport::ReadFile;

// Simulated seconds per client frame; the two frame counts below are seconds times 30, so they
// must change along with this step.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFrameLimit = 30 * 240;  // four minutes of battle
// Every 90th frame, counted from frame 0; a battle of about 5,500 frames gives some 60 pictures.
constexpr int kShotEvery = 30 * 3;
// The battle's seed: a drawn one plays another battle each run, and some of those outlast the frame limit.
constexpr uint32_t kBattleSeed = 777;  // ends after some 5,500 of the 7,200 frames

// Builds the scene, the template library and the packed content for one battle, and swaps two
// process-wide settings, the game mode and the seed source, for the length of the test. Start must
// run before Frame, because the simulation context both use comes from the platform that Start
// installs.
class BattlePlay : public ::testing::Test {
 protected:
  BattlePlay() {
    m_Library.AddContentFolders(SourceDir() / "content");
    // Models come from their archives: the library must know them under the archive's source name.
    const std::pair<const char*, SovoAssetBundleType> folders[] = {{"Monster", SovoAssetBundleType::Monster},
                                                                   {"Ammo", SovoAssetBundleType::Ammo},
                                                                   {"Wall", SovoAssetBundleType::Wall},
                                                                   {"Misc", SovoAssetBundleType::Misc}};
    for (const auto& [folder, type] : folders) {
      const SovoAssetBundle& root = SovoAssetBundleManager::Instance().GetBundle(type).Root();
      for (const auto& item : fs::directory_iterator(SourceDir() / "content" / "models" / folder)) {
        if (item.path().extension() != ".xml") continue;
        const std::string name = item.path().stem().string();
        // The source name joins the root bundle's hashed name and the file's stem: a file "X.xml"
        // in the Monster folder is registered as the Monster root's name followed by ":model/X".
        m_Library.AddSource(name, ReadFile(item.path()), root.GetBundleNameWithHash() + ":model/" + name);
      }
    }
    m_Scene.SetTemplates(&m_Library);
    m_Scene.Create("Stage").AddComponent<SovoStage>();
    m_PreviousMode = Bootstrap::sCurrentMode;
    Bootstrap::sCurrentMode = eGameMode::Battle;
    m_PreviousSeed = HostServices::Current().drawSeed;
    // Replaced here so that the fixed seed is in place before Start creates the platform and loads
    // the level.
    HostServices::Current().drawSeed = [] { return kBattleSeed; };
  }
  // The body runs before the members are destroyed, so the old mode and seed source are already
  // back while the scene is torn down.
  ~BattlePlay() override {
    Bootstrap::sCurrentMode = m_PreviousMode;
    HostServices::Current().drawSeed = m_PreviousSeed;
  }

  // Starts the level with the team as attackers, as the battle driver hands them over.
  void Start(const std::string& level, const std::vector<int32_t>& team) {
    AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
    auto live = std::make_unique<SovoPlatform_GamePlay>();
    // Recording starts on the new platform's own context, which has to be read before the next
    // line moves the platform away and leaves this pointer null.
    facade.StartRecord(live->ContextObj());
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer, std::move(live), false);
    facade.LoadLevel(Context(), AILib::eGameMode::Battle, level, false);
    for (int32_t id : team) {
      AILib::SpawningInfo info({}, {}, eSovoAIType::ATBMonster, id, 3, -1, true, false,
                               AILib::SovoFloat(10.0f), 0, 0, 0, static_cast<int32_t>(team.size()), 2, 1, 1,
                               1, std::make_shared<AILib::TCSpawningInfo>(), {}, {}, 0, 0,
                               AILib::eSleepState::Awake, -1);
      engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(info);
      // A fatal assertion leaves only Start: the rest of the team is not made, MonsterDataReady is
      // not reached, and the test body goes on.
      ASSERT_NE(made, nullptr) << id;
      facade.SetAIDriven(Context(), made->GetComponent<SovoAILibOstraAgent>()->IdForAILib(), true);
    }
    // Called once the whole team exists and each member is marked as driven by the AI.
    facade.MonsterDataReady(Context());
  }

  // One client frame: the scene, then the simulation's ticks as the battle driver runs them.
  void Frame() {
    // The scene goes first because the platform is then advanced by the delta time of this very
    // frame.
    m_Scene.Frame(kFrame);
    if (SovoPlatform* platform = SovoOstraLibInterface::Instance().Platform())
      platform->Update(m_Scene.GetTime().DeltaTime());
    // A monster of the player's side that came in later is left to the AI too.
    AILib::Param actor;
    AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
    // Nobody gives input here, so an actor waiting for it is handed to the AI; one on the
    // defending side is left as it is.
    if (facade.GetATBInterludeActorParam(Context(), actor) && actor.m_Info.m_ATBInfo.m_WaitingForInput &&
        !actor.m_Info.m_Defense)
      facade.SetAIDriven(Context(), actor.m_Info.m_BrainId, true);
  }

  void Shoot(engine::Vec3 centre, const std::string& file) {
    // The camera is made with the first picture and reused after that, so a run without pictures
    // has none.
    if (!m_Eye) {
      m_Eye = &m_Scene.Create("Camera");
      m_Eye->SetEulerAngles({50, 20, 0});
      auto& camera = m_Eye->AddComponent<engine::Camera>();
      camera.SetBackgroundColor(platform::town::kSea);
      camera.SetMain(true);
    }
    // The angles stay fixed and the eye backs off 13 units along its own view direction, which
    // keeps the centre in the middle of the picture.
    m_Eye->SetPosition(centre - m_Eye->Forward() * 13.0f);
    engine::RenderPipeline::Render();
    std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(engine::WriteImageFile(*picture, testsupport::ShotsDir() / file));
  }

  static AILib::SovoContextObject* Context() { return SovoOstraLibInterface::Instance().ContextObj(); }

  // The middle of the living monsters, where the pictures look.
  static engine::Vec3 Middle(const ATBattleManager& manager) {
    engine::Vec3 sum{};
    int count = 0;
    for (const engine::Ref<ATBMonsterInfo>& info : manager.AllMonInfos()) {
      if (!info || info->IsCinematicallyDead()) continue;
      sum = sum + info->Object().Position();
      ++count;
    }
    // With nobody left standing the origin is returned, which also avoids dividing by zero. Two
    // monsters at x 10 and 20 give x 15.
    return count ? sum * (1.0f / static_cast<float>(count)) : engine::Vec3{};
  }

  // Member order matters: the content is built first and destroyed last, and the library outlives
  // the scene that holds a pointer to it.
  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  engine::TemplateLibrary m_Library;
  engine::Scene m_Scene;
  // Owned by the scene; null until the first picture.
  engine::SceneObject* m_Eye = nullptr;
  engine::LogCapture m_Log;
  eGameMode m_PreviousMode = eGameMode::Building;
  std::function<uint32_t()> m_PreviousSeed;
};

TEST_F(BattlePlay, MonstersStandWalkStrikeAndFallAndTheMirrorSeesTheBattleEnd) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  // Without a window or a graphics device the battle is still played and checked, and only the
  // pictures are left out.
  const bool pictures = window && engine::GraphicsDevice::Current();
  platform::town::AddSun(m_Scene, 0.7f);
  engine::SceneObject& grass = m_Scene.Create("Grass");
  grass.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeBox({120, 0.2f, 120}, platform::town::kGrass));
  grass.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  // The box is 0.2 high and centred at -0.1, so its top face lies at height 0.
  grass.SetPosition({25, -0.1f, 25});

  Start("1_1_2", {6, 8, 1});
  auto& manager = m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();

  // The mirrors' addresses serve only as identities here and are not dereferenced through these
  // containers.
  std::map<const ATBMonsterInfo*, engine::Vec3> firstSeen;
  std::set<const ATBMonsterInfo*> walked, hurt, modelled;
  bool sawAmmo = false;
  int shots = 0;
  int frame = 0;
  for (; frame < kFrameLimit && !manager.IsBattleOver(); ++frame) {
    Frame();
    if (frame == 60 && std::getenv("BATTLE_DEBUG"))
      for (SovoAILibOstraAgent* a : m_Scene.FindComponents<SovoAILibOstraAgent>())
        std::fprintf(stderr, "DBG %s model=%s children=%d pos=%f,%f\n", a->Object().Name().c_str(),
                     a->ModelName().c_str(), a->Object().ChildCount(), a->Object().Position().x,
                     a->Object().Position().z);
    for (const engine::Ref<ATBMonsterInfo>& info : manager.AllMonInfos()) {
      if (!info) continue;
      const engine::Vec3 at = info->Object().Position();
      // An emplace on a known key changes nothing, so the distance is measured from where a
      // monster was first seen, not from its last frame.
      auto [seen, fresh] = firstSeen.emplace(info.Get(), at);
      // Squared length against 1: a shift of (0.6, 0, 0.8) is exactly 1 and does not count yet.
      if (!fresh && (at - seen->second).SqrMagnitude() > 1.0f) walked.insert(info.Get());
      // A mirror whose maximum is still 0 is passed over. Once inserted, a monster stays in the
      // set even if it is healed later.
      if (info->MaxHP() > 0 && info->CurrentHP() < info->MaxHP()) hurt.insert(info.Get());
      if (info->SovoAgent() && info->SovoAgent()->ModelTransform()) modelled.insert(info.Get());
    }
    // Looked for in each frame until one is found, since a projectile may be gone by the end of
    // the battle.
    if (!sawAmmo) sawAmmo = !m_Scene.FindComponents<SovoAILibOstraAgent_Ammo>().empty();
    // The number grows only when a picture is taken, so the file names run on without gaps even if
    // early frames are skipped.
    if (pictures && frame % kShotEvery == 0 && manager.MonstersSynced())
      Shoot(Middle(manager), "battle-play-" + std::to_string(shots++) + ".png");
  }
  if (pictures) Shoot(Middle(manager), "battle-play-end.png");

  ASSERT_TRUE(manager.MonstersSynced());
  EXPECT_EQ(manager.Ally()->MonsterInfos().size(), 3u);
  EXPECT_FALSE(manager.Enemy()->MonsterInfos().empty());
  for (const engine::Ref<ATBMonsterInfo>& info : manager.AllMonInfos()) {
    ASSERT_TRUE(info);
    EXPECT_TRUE(modelled.count(info.Get())) << info->Name() << " stood without a model";
    EXPECT_FALSE(info->Actions().empty()) << info->Name();
  }
  EXPECT_FALSE(walked.empty()) << "nobody walked";
  EXPECT_FALSE(hurt.empty()) << "nobody was hit";
  EXPECT_TRUE(sawAmmo) << "no projectile flew";
  EXPECT_TRUE(manager.IsBattleOver()) << "still running after " << frame << " frames";
  EXPECT_TRUE(SovoATBInterludeCinematicsManager::Instance().HasLastMonsterKiller());
  const bool alliesLeft = !manager.Ally()->GetLivingMonsters().empty();
  const bool enemiesLeft = !manager.Enemy()->GetLivingMonsters().empty();
  // Fails both when the two sides still have living monsters and when neither has.
  EXPECT_NE(alliesLeft, enemiesLeft) << "one side falls";
  // Errors logged at any point since the fixture was built fail the test, each with its own text.
  for (const engine::LogCapture::Line& line : m_Log.Lines())
    // The monster icons live in a sprite archive this test does not open.
    if (line.level >= engine::LogLevel::eError && line.text.find("SpriteCache") == std::string::npos)
      ADD_FAILURE() << line.text;
}

}  // namespace
