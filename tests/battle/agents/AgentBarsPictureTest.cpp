// A row of the city's buildings in battle, as their agents dress them: HP bars at several states over
// their roofs (one with a shield), and one building sinking as it falls. The picture is written for people
// to look at (build/shots/agent-bars.png); the bars' colours are checked where they should stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/archives/SovoAssetBundleManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "battle/agents/SovoHpControl.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Texture.h"
#include "platform/ImageCodec.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;
using AILib::eSovoModelType;
using AILib::SovoFloat;
namespace fs = std::filesystem;

using testsupport::SourceDir;

using testsupport::ReadFile;

class AgentBarsPicture : public ::testing::Test, protected AgentScene {
 protected:
  // A shipped model, filed as its archive files it.
  void AddModel(const std::string& name, SovoAssetBundleType type, const fs::path& file) {
    // The third argument of AddSource is the model's address inside its archive: the root bundle's
    // hashed name, then ":model/" and the model's name.
    const SovoAssetBundle& root = SovoAssetBundleManager::Instance().GetBundle(type).Root();
    m_Library.AddSource(name, ReadFile(SourceDir() / "content" / "models" / file),
                        root.GetBundleNameWithHash() + ":model/" + name);
  }
  SovoAILibOstraAgent_BuildingTurret& Building(const std::string& model, float x) {
    // Row 2 is the one building row that AgentScene files, so the buildings here share it and
    // differ only in the model put on them.
    AILib::SpawningInfo info = Spawn(eSovoAIType::Building, 2, x, 0);
    // Spots at x = 0, 6, 12, 18 and 24 get orientations 0, 1, 2, 3 and 0.
    info.m_Ori = static_cast<int32_t>(x / 6) % 4;  // the bars read whichever way a building faces
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(info);
    auto& building = *made->GetComponent<SovoAILibOstraAgent_BuildingTurret>();
    // The source has to be in the library before UsePrefab below asks for the model by name.
    AddModel(model, SovoAssetBundleType::Building, "Building/city/" + model + ".xml");
    // The changes go into a local copy that is handed to UsePrefab, with 100 HP so that the values
    // in the spots table read as percentages.
    AILib::Param param = building.AIParam();
    param.m_Info.m_HP = SovoFloat(100.0f);
    param.m_Info.m_InputParam.m_AIType = eSovoAIType::Building;
    building.UsePrefab(model, eSovoModelType::Building, param);
    return building;
  }
};

TEST_F(AgentBarsPicture, BuildingsWearTheirBarsOverTheirRoofsAndAFallenOneSinks) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  // The window is held to the end of the test because the rendering below depends on it. A machine
  // without a device skips the test and does not fail it.
  if (!window || !engine::GraphicsDevice::Current()) GTEST_SKIP() << "no offscreen device here";
  AddModel("hp", SovoAssetBundleType::Misc, "Misc/hp.xml");
  platform::town::AddSun(m_Scene, 0.7f);

  // hpAfter is out of 100, while shield is a fraction and 0 leaves the shield alone. The expected
  // colours cover three levels of health: 85 and 90 share one, 50 and 20 have their own. The
  // shielded building must still show the colour of its HP.
  struct Spot {
    const char* model;
    float hpAfter;
    float shield;
    engine::Color expect;
  } spots[] = {{"bld_bank", 85, 0, engine::Color::Hex(0x4CB944)},
               {"bld_city_hall_2", 50, 0, engine::Color::Hex(0xF5A623)},
               {"bld_hospital", 20, 0, engine::Color::Hex(0xE5533D)},
               {"bld_power_plant_solar", 90, 0.6f, engine::Color::Hex(0x4CB944)}};
  // Kept in the order of spots, since the later loops pair the two by index.
  std::vector<SovoAILibOstraAgent_BuildingTurret*> buildings;
  for (size_t i = 0; i < std::size(spots); ++i)
    buildings.push_back(&Building(spots[i].model, static_cast<float>(i) * 6.0f));
  SovoAILibOstraAgent_BuildingTurret& fallen = Building("bld_factory", 24);
  Frames();
  for (size_t i = 0; i < std::size(spots); ++i) {
    SovoAILibOstraAgentModelRoot& root = *buildings[i]->ModelRoot();
    ASSERT_NE(root.HpControl(), nullptr) << spots[i].model;
    root.HandleHpChange(SovoFloat(100.0f), SovoFloat(spots[i].hpAfter), SovoFloat(100.0f),
                        AILib::eDamageDirection::None);
    // SetHpPercent takes fractions, so 90 HP is passed as 0.9 beside the shield's 0.6.
    if (spots[i].shield > 0) root.HpControl()->SetHpPercent(spots[i].shield, spots[i].hpAfter / 100);
  }
  AILib::Param dead = fallen.AIParam();
  dead.m_Info.m_InputParam.m_AIType = eSovoAIType::Building;
  fallen.ModelRoot()->HandleDeath(nullptr, dead);
  // Read after the death is handled but before more frames run, so the check below measures only
  // the sinking during those 20 frames.
  const float standing = fallen.ModelTransform()->Position().y;
  Frames(20);
  EXPECT_LT(fallen.ModelTransform()->Position().y, standing - 0.2f);

  engine::SceneObject& plate = m_Scene.Create("Plate");
  // x = 12 is the middle of the row, which runs from 0 to 24; the camera aims at the same x.
  plate.SetPosition({12, -5, 0});
  plate.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeBox({60, 10, 30}, platform::town::kGrass));
  plate.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  engine::SceneObject& eye = m_Scene.Create("Camera");
  eye.SetEulerAngles({35, 0, 0});
  // Backing off 17 units along its own view direction keeps the point (12, 1, 0) in the centre of
  // the picture. The angles must be set first, because Forward() depends on them.
  eye.SetPosition(engine::Vec3{12, 1, 0} - eye.Forward() * 17.0f);
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetBackgroundColor(platform::town::kSea);
  camera.SetMain(true);
  Frames();

  engine::RenderPipeline::Render();
  std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
  ASSERT_TRUE(picture);
  // Written before the colours are checked, so a failed check still leaves a picture to look at.
  EXPECT_TRUE(engine::WriteImageFile(*picture, testsupport::ShotsDir() / "agent-bars.png"));

  // Each bar shows its colour somewhere around its HP point.
  for (size_t i = 0; i < std::size(spots); ++i) {
    SovoHpControl& bar = *buildings[i]->ModelRoot()->HpControl();
    const engine::Vec3 at = camera.WorldToScreenPoint(bar.Object().Find("blood")->Position());
    const engine::Color32 want = engine::Color32::From(spots[i].expect);
    int near = 0;
    // Samples every second pixel of an area 81 wide and 17 high, 41 * 9 = 369 points, because the
    // filled part of a bar may lie to either side of the projected point.
    for (int dx = -40; dx <= 40; dx += 2) {
      for (int dy = -8; dy <= 8; dy += 2) {
        engine::Color32 p = picture->Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        // The three channel differences are summed, which leaves room for blending and shading.
        // Against 0x4CB944 (76, 185, 68), a pixel of (96, 205, 98) differs by 20 + 20 + 30 = 70
        // and counts.
        if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 90) ++near;
      }
    }
    // At least six matching samples are needed, so a few stray pixels of a similar colour do not
    // pass for a bar.
    EXPECT_GT(near, 5) << spots[i].model;
  }
}

}  // namespace
