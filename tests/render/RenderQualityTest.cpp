/*
 * Checks the render settings, the shared shaders and ground tint, and the city's daylight and
 * shadow set-up. Several of these write to state that outlives a scene, such as the current
 * quality and render settings, the global shader values and the static members of GlobalObjs.
 * Tests therefore set the starting values they depend on, and the settings test brings its own
 * store. Components are driven as in the game: they are added to a scene object, the scene is
 * stepped, and the lights, materials and settings are read afterwards.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "render/CityGraphicsManager.h"
#include "render/GameRenderSetting.h"
#include "render/GlobalObjs.h"
#include "render/MonsterGraphicsControl.h"
#include "render/RenderShaders.h"

namespace {

TEST(GameRenderSettingTest, ResolutionScalesTheStartSizeAndSnapsItsHeight) {
  struct Case {
    int startWidth, startHeight, level, width, height;
  };
  // Level 2 keeps the start size, level 1 takes three quarters and level 0 half; the unknown level
  // 7 counts as 0. The height is then snapped and the width left as it is: 1200 becomes 1080
  // beside a width of 1920, and half of 480 is 240, which becomes 360 beside a width of 400.
  for (Case c : {Case{1920, 1200, 2, 1920, 1080}, Case{1920, 1200, 1, 1440, 900},
                 Case{1920, 1200, 0, 960, 600}, Case{800, 480, 0, 400, 360}, Case{2560, 1440, 2, 2560, 1440},
                 Case{2560, 1440, 1, 1920, 1080}, Case{1280, 720, 7, 640, 360}}) {
    SCOPED_TRACE(testing::Message() << c.startWidth << "x" << c.startHeight << " level " << c.level);
    auto [width, height] = GameRenderSetting::ResolutionFor(c.level, c.startWidth, c.startHeight);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(GameRenderSettingTest, AStraightDownLightDropsPointsOntoTheShadowPlane) {
  glm::mat4 m = GameRenderSetting::GetShadowMatrix({0, -1, 0}, 0.1f);
  // The result is read without dividing by w, so the matrix has to give plain positions.
  glm::vec4 p = m * glm::vec4(3, 7, -2, 1);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 0.1f);
  EXPECT_FLOAT_EQ(p.z, -2);
  glm::vec4 slanted = GameRenderSetting::GetShadowMatrix({1, -1, 0}, 0) * glm::vec4(0, 2, 0, 1);
  EXPECT_FLOAT_EQ(slanted.x, 2) << "two up along a 45 degree light lands two across";
  // Such a light never meets the plane, so there is no point to project to, and the identity
  // leaves vertices where they are.
  EXPECT_EQ(GameRenderSetting::GetShadowMatrix({1, 0, 0}, 0.1f), glm::mat4(1))
      << "a light level with the ground throws no flat shadow";
}

TEST(GameRenderSettingTest, AFirstStartAppliesTheLookAndStoresMediumShadowsAndFullResolution) {
  // Declared before the scene, so that the store and the services outlive the components that use
  // them.
  engine::SettingsStore store;
  engine::ScopedServices services({.settings = &store});
  engine::Scene scene;
  engine::SceneObject& holder = scene.Create("Render");
  // The holder stays inactive until both lights are assigned, so the component starts with them in
  // place.
  holder.SetActive(false);
  auto& settings = holder.AddComponent<GameRenderSetting>();
  auto& sun = scene.Create("Sun").AddComponent<engine::Light>();
  auto& highlight = scene.Create("Highlight").AddComponent<engine::Light>();
  settings.m_DirLight = &sun;
  settings.m_HighLightDirLight = &highlight;
  holder.SetActive(true);
  scene.Frame(1.0f / 30);

  // The fallback of -1 tells a value that was never stored from a stored 0.
  EXPECT_EQ(engine::Services::Settings().GetInt(RenderSettingConstants::PREFS_SHADOW, -1), 1);
  EXPECT_EQ(engine::Services::Settings().GetInt(RenderSettingConstants::PREFS_SCREEN_RESOLUTION, -1), 2);
  EXPECT_EQ(sun.Shadows(), engine::ShadowMode::eHard);
  EXPECT_EQ(highlight.Shadows(), engine::ShadowMode::eNone);
  EXPECT_EQ(sun.GetColor(), RenderSettingConstants::DIR_LIGHT_COLOR);
  EXPECT_NEAR(sun.Object().EulerAngles().x, 50, 1e-3f);
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, RenderSettingConstants::AMBIENT_LIGHT_COLOR);
  EXPECT_EQ(GameRenderSetting::InitialAmbient(), RenderSettingConstants::AMBIENT_LIGHT_COLOR);
  EXPECT_EQ(engine::QualitySettings::Current().vSyncCount, 2);
  // Global gives a pointer that is null for an unknown name, so it is checked before it is read.
  ASSERT_NE(engine::Shader::Global("_ToonLitDiffuseScale"), nullptr);
  EXPECT_EQ(std::get<float>(*engine::Shader::Global("_ToonLitDiffuseScale")), 1.5f);

  struct Case {
    int level;
    engine::ShadowQuality quality;
    engine::ShadowMode light;
  };
  // An unknown level switches shadows off like level 0, yet it is stored as it was given: 5 stays
  // 5.
  for (Case c : {Case{2, engine::ShadowQuality::eAll, engine::ShadowMode::eSoft},
                 Case{0, engine::ShadowQuality::eDisable, engine::ShadowMode::eNone},
                 Case{5, engine::ShadowQuality::eDisable, engine::ShadowMode::eNone}}) {
    SCOPED_TRACE(c.level);
    settings.SetShadowQuality(c.level);
    EXPECT_EQ(engine::QualitySettings::Current().shadows, c.quality);
    EXPECT_EQ(sun.Shadows(), c.light);
    EXPECT_EQ(engine::Services::Settings().GetInt(RenderSettingConstants::PREFS_SHADOW), c.level);
  }
}

TEST(GlobalObjsTest, WakingFindsTheSharedShadersAndGroundsTakeAFlatColourAndGiveItBack) {
  engine::Scene scene;
  scene.Create("Globals").AddComponent<GlobalObjs>();
  ASSERT_NE(GlobalObjs::ToonLitOutline, nullptr);
  EXPECT_EQ(GlobalObjs::ToonLitOutline->Name(), RenderShaders::kToonLitOutline);
  ASSERT_NE(GlobalObjs::GrayMaterial, nullptr);
  EXPECT_EQ(GlobalObjs::GrayMaterial->GetShader(), GlobalObjs::GrayShader);
  EXPECT_EQ(GlobalObjs::EmptyMat, nullptr) << "not packaged here";
  GlobalObjs::SetGroundColor(false, engine::Color::Black());  // no grounds: nothing

  engine::SceneObject& ground = scene.Create("Ground");
  auto& renderer = ground.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::kLit, "Grass"));
  // The colour goes to the renderer's own copy of the material, and it is this colour that must
  // come back at the end.
  renderer.GetMaterial()->SetMainColor(engine::Color::Hex(0x8CCB5E));
  const std::shared_ptr<engine::Material> grass = renderer.SharedMaterial();
  // The field is drawn by more than one part: the ground's cells and another ground's decoration.
  auto& cell = scene.Create("Cell", &ground).AddComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> sand = engine::Material::Create(engine::Shader::kLit, "Sand");
  cell.SetSharedMaterial(sand);
  auto& sparks = scene.Create("Sparks", &ground).AddComponent<engine::ParticleSystem>();
  const std::shared_ptr<engine::Material> spark = sparks.SharedMaterial();
  engine::SceneObject& trees = scene.Create("trees");
  auto& tree = trees.AddComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> leaves = engine::Material::Create(engine::Shader::kLit, "Leaves");
  tree.SetSharedMaterial(leaves);
  GlobalObjs::AddGround(ground);
  GlobalObjs::AddGround(ground);  // once is enough

  GlobalObjs::SetGroundColor(false, engine::Color(0.2f, 0.2f, 0.3f));
  // Held by reference, so it names whatever tint material GlobalObjs has at the time. The same one
  // must serve the later colours too.
  const std::shared_ptr<engine::Material>& tint = GlobalObjs::GroundTintMaterial();
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->GetShader()->Name(), RenderShaders::kToonLitTint) << "flat, and without an outline";
  EXPECT_EQ(tint->MainTexture(), nullptr);
  // The registered object and its child draw with one material, so a new colour has to be written
  // just once.
  EXPECT_EQ(renderer.SharedMaterial(), tint);
  EXPECT_EQ(cell.SharedMaterial(), tint);
  EXPECT_EQ(sparks.SharedMaterial(), spark) << "effects keep their look";
  EXPECT_EQ(renderer.GetMaterial()->MainColor(), engine::Color(0.2f, 0.2f, 0.3f));

  GlobalObjs::AddGround(trees);  // registered while the ground is flat: it joins at the next call
  GlobalObjs::SetGroundColor(false, engine::Color(0.7f, 0.7f, 0.7f));
  EXPECT_EQ(tree.SharedMaterial(), tint);
  EXPECT_EQ(tint->MainColor(), engine::Color(0.7f, 0.7f, 0.7f));
  cell.SetSharedMaterial(engine::Material::Create(engine::Shader::kLit, "Target"));  // another look took over

  // True gives the recorded materials back; the black passed along does not reach them.
  GlobalObjs::SetGroundColor(true, engine::Color::Black());
  EXPECT_EQ(renderer.GetMaterial()->MainColor(), engine::Color::Hex(0x8CCB5E));
  EXPECT_EQ(tree.SharedMaterial(), leaves);
  EXPECT_EQ(cell.SharedMaterial()->Name(), "Target") << "what took over stays";
}

TEST(CityGraphicsManagerTest, TheDayStartsAtNineAndPeaksAtNoon) {
  engine::Scene scene;
  // The day component is not handed a light, so it has to find this one in the scene by itself.
  engine::SceneObject& holder = scene.Create("Directional Light");
  auto& sun = holder.AddComponent<engine::Light>();
  sun.SetIntensity(0.8f);
  // The day scales the ambient intensity it finds at the start, and this setting is shared with
  // other tests, so it is set here.
  engine::RenderSettings::Current().ambientIntensity = 1;
  auto& day = scene.Create("Graphics").AddComponent<CityGraphicsManager>();
  // A frame this short starts the component and leaves the clock practically at nine, where the
  // light stands at 9 / 12 of its full strength: 0.8 becomes 0.6.
  scene.Frame(1e-4f);
  EXPECT_NEAR(sun.Intensity(), 0.8f * 0.75f, 1e-3f);
  EXPECT_NEAR(engine::RenderSettings::Current().ambientIntensity, 0.75f, 1e-3f);
  // An hour passes in a second, so these three seconds lead from nine to noon.
  for (int i = 0; i < 30; ++i)
    scene.Frame(0.1f);
  EXPECT_NEAR(day.Hour(), 12, 1e-3f);
  EXPECT_NEAR(sun.Intensity(), 0.8f, 1e-3f);
  // Another 12.1 hours lead from 12 to 24.1, which wraps to 0.1.
  for (int i = 0; i < 121; ++i)
    scene.Frame(0.1f);
  EXPECT_LT(day.Hour(), 0.2f) << "past midnight";
  EXPECT_LT(sun.Intensity(), 0.02f);
}

TEST(CityGraphicsManagerTest, ModelsArePreparedForTheSceneShadows) {
  engine::Scene scene;
  auto part = [&](const char* name, engine::SceneObject* parent) -> engine::MeshRenderer& {
    engine::SceneObject& object = scene.Create(name, parent);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(
        engine::MakeBox({1, 1, 1}, engine::Color::White()));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(engine::DefaultMaterial());
    // Receiving starts switched off, so that the preparation has to switch it on to pass.
    renderer.SetReceiveShadows(false);
    return renderer;
  };
  engine::MeshRenderer& house = part("House", nullptr);
  engine::MeshRenderer& caster = part("LowPolygon", &house.Object());
  engine::MeshRenderer& chimney = part("Chimney", &house.Object());
  CityGraphicsManager::InitializeBuildingRenderer(house.Object());
  // The LowPolygon child is drawn into the shadows alone and casts for the house, whose own mesh
  // stops casting but still receives. The chimney is an ordinary part and does both.
  EXPECT_EQ(caster.ShadowCastingMode(), engine::ShadowCasting::eShadowsOnly);
  EXPECT_FALSE(caster.ReceiveShadows());
  EXPECT_EQ(house.ShadowCastingMode(), engine::ShadowCasting::eOff);
  EXPECT_TRUE(house.ReceiveShadows());
  EXPECT_EQ(chimney.ShadowCastingMode(), engine::ShadowCasting::eOn);
  EXPECT_TRUE(chimney.ReceiveShadows());

  engine::MeshRenderer& monster = part("Monster", nullptr);
  // Switched on first, so that the check below shows the preparation switching it off.
  monster.SetReceiveShadows(true);
  CityGraphicsManager::InitializeMonsterRenderer(monster.Object());
  EXPECT_NE(monster.Object().GetComponent<MonsterGraphicsControl>(), nullptr);
  EXPECT_FALSE(monster.ReceiveShadows());
}

}  // namespace
