/*
 * Tests visual effects by rendering real frames and comparing pixels, either at chosen world
 * points or over the whole picture. Field builds the scene, lights, camera and hidden window; the
 * fixture makes a new one for each test and takes a reference picture before any effect starts. A
 * test then starts an effect, steps a fixed number of frames, takes a picture, ends the effect or
 * lets it run out, and expects the reference picture back. Taking a picture does not advance time,
 * so frame counts alone decide how far an effect has got. Render settings, the layer manager and
 * the dimmer are shared objects and not part of a Field.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/play/Player.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "platform/Window.h"
#include "render/AOEsphereAnimator.h"
#include "render/AoeOutLine.h"
#include "render/RenderShaders.h"
#include "render/SharedMaterialDimmer.h"
#include "render/SovoCircleScale.h"
#include "render/SovoEffectOnRenderer.h"

// Draws a small battle field with the device of a hidden window, shows each effect, and checks the picture:
// the effect shows where it should, and once it ends the picture is the same as before it. With
// TORV_RENDER_PICTURES set to a folder, every picture is written there as PNG.
namespace {

using engine::Color;
using engine::Vec3;

// The pixel windows and difference counts in the tests are tuned to this picture size and to the
// camera set up below; changing either means checking them again.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The model faces negative z, towards the camera. The body sphere of radius 0.9 sits at height
// 0.9, so it rests on the ground and its front reaches z -0.9, which the body points in the tests
// rely on.
std::shared_ptr<engine::Mesh> Monster(Color skin) {
  engine::MeshBuilder b("Monster");
  b.Sphere(0.9f, 14, 8, skin, engine::Translate({0, 0.9f, 0}));
  b.Sphere(0.65f, 14, 8, skin, engine::Translate({0, 2.0f, -0.15f}));
  b.Sphere(0.14f, 8, 5, Color::White(), engine::Translate({-0.25f, 2.15f, -0.72f}));
  b.Sphere(0.14f, 8, 5, Color::White(), engine::Translate({0.25f, 2.15f, -0.72f}));
  // The pupils reach z -0.91 and the whites -0.86, so the dark spheres stick out by 0.05 and are
  // not swallowed.
  b.Sphere(0.07f, 6, 4, Color::Hex(0x27365B), engine::Translate({-0.25f, 2.15f, -0.84f}));
  b.Sphere(0.07f, 6, 4, Color::Hex(0x27365B), engine::Translate({0.25f, 2.15f, -0.84f}));
  b.Cone(0.16f, 0.6f, 8, Color::Hex(0xFFF1D6), engine::Translate({-0.4f, 2.75f, -0.1f}));
  b.Cone(0.16f, 0.6f, 8, Color::Hex(0xFFF1D6), engine::Translate({0.4f, 2.75f, -0.1f}));
  b.Box({0.35f, 0.6f, 0.35f}, skin, engine::Translate({-0.45f, 0.3f, -0.3f}));
  b.Box({0.35f, 0.6f, 0.35f}, skin, engine::Translate({0.45f, 0.3f, -0.3f}));
  return b.Build();
}

// The scene owns the camera, lights and monsters; the raw pointers here are borrowed and are good
// for as long as the scene keeps those objects.
struct Field {
  engine::Scene scene;
  std::unique_ptr<platform::Window> window;
  engine::Camera* camera = nullptr;
  engine::Light* sun = nullptr;
  engine::Light* highlight = nullptr;
  engine::MeshRenderer* fire = nullptr;   // a red monster in the open
  engine::MeshRenderer* water = nullptr;  // a blue one half behind a wall
  std::optional<std::filesystem::path> folder;

  Field() {
    // Set before the window opens, since SDL reads the driver when its video part starts. The 1
    // overrides a value from the environment; the 0 for audio leaves one that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::WindowOptions options;
    options.hidden = true;
    options.width = kWidth;
    options.height = kHeight;
    // May come back empty where there is no suitable graphics context. The scene is still built,
    // and SetUp then skips the test before anything is drawn.
    window = platform::Window::Open(options);
    if (const char* out = std::getenv("TORV_RENDER_PICTURES")) {
      folder = out;
      std::filesystem::create_directories(*folder);
    }

    engine::RenderSettings::Current().ambientLight = Color(0.55f, 0.56f, 0.62f);
    engine::SceneObject& light = scene.Create("Sun");
    light.SetEulerAngles({50, -35, 0});
    sun = &light.AddComponent<engine::Light>();
    sun->SetColor(Color(1, 0.93f, 0.8f));
    sun->SetIntensity(0.8f);
    sun->SetShadows(engine::ShadowMode::eSoft);
    int unitMask = SovoLayerManager::Instance().HighLightedUnitLayerMask();
    int buildingMask = SovoLayerManager::Instance().HighLightedBuildingLayerMask();
    // The two lights divide the layers between them: the sun leaves out the highlighted ones and
    // the second light takes just those. Moving a unit to a highlighted layer therefore swaps its
    // light, and both shine from the same angle so that its shading keeps its direction.
    sun->SetCullingMask(engine::kAllLayers & ~static_cast<uint32_t>(unitMask | buildingMask));
    engine::SceneObject& spot = scene.Create("Highlight");
    spot.SetEulerAngles({50, -35, 0});
    highlight = &spot.AddComponent<engine::Light>();
    highlight->SetShadows(engine::ShadowMode::eNone);
    highlight->SetCullingMask(static_cast<uint32_t>(unitMask | buildingMask));

    auto lit = engine::Material::Create(RenderShaders::kToonLit, "Field");
    Part("Grass", engine::MakeBox({30, 0.2f, 30}, Color::Hex(0x8CCB5E)), {0, -0.1f, 0}, lit);
    Part("Road", engine::MakeBox({30, 0.05f, 2.4f}, Color::Hex(0x5B6170)), {0, 0.02f, 4}, lit);
    // Stands between the camera and the blue monster, covering x 2.1 to 4.3 up to height 1.8, so
    // the lower body is hidden while the head shows above it.
    Part("Wall", engine::MakeBox({2.2f, 1.8f, 0.4f}, Color::Hex(0xFFF1D6)), {3.2f, 0.9f, -1.6f}, lit);
    // The two monsters get separate materials, although of the same name, so a change to one
    // material cannot colour the other model.
    fire = &Part("Fire", Monster(Color::Hex(0xE5533D)), {-3, 0, 0},
                 engine::Material::Create(RenderShaders::kToonLit, "Monster"));
    water = &Part("Water", Monster(Color::Hex(0x4FB8E6)), {3, 0, 0},
                  engine::Material::Create(RenderShaders::kToonLit, "Monster"));

    engine::SceneObject& eye = scene.Create("Main Camera");
    eye.SetPosition({0, 7, -13});
    eye.LookAt({0, 1.2f, 0});
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetFieldOfView(40);
    camera->SetMain(true);
    // Leaves out the layer of the area shapes, so such a shape reaches the main picture only by
    // way of the glow drawn from it.
    camera->SetCullingMask(engine::kAllLayers & ~(1u << engine::LayerIndex("aoeoutlineLayer")));
  }

  engine::MeshRenderer& Part(const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 at,
                             std::shared_ptr<engine::Material> material) {
    engine::SceneObject& object = scene.Create(name);
    object.SetPosition(at);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }

  // Steps by a fixed time and not by the clock, so an effect is equally far along on a fast and a
  // slow machine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      scene.Frame(engine::Player::kFrameSeconds);
  }

  // Renders the scene as it stands, without updating it. That lets a test compare straight after
  // stopping an effect and so require that everything was restored at once. A failed capture
  // throws and fails the test.
  engine::Image Shot(const std::string& name) {
    engine::RenderPipeline::Render();
    std::optional<engine::Image> image = engine::RenderPipeline::CaptureScreen();
    if (!image) throw std::runtime_error("no picture");
    if (folder) engine::WriteImageFile(*image, *folder / (name + ".png"));
    return *image;
  }

  // The pixel where a world point shows.
  engine::Color32 At(const engine::Image& image, Vec3 world) const {
    // Gives whatever was drawn at that pixel, which may be something nearer than the point itself.
    // The fractions are cut off, and the point has to lie within the picture.
    Vec3 p = camera->WorldToScreenPoint(world);
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

// Runs from 0 to 765 and leaves alpha out; the thresholds in the tests are on this scale.
int Brightness(engine::Color32 c) {
  return c.r + c.g + c.b;
}

// Pixels that differ by more than a rounding step.
int Differences(const engine::Image& a, const engine::Image& b) {
  // Counts colour channels one by one, so a single pixel can add up to four, and the limits in the
  // tests are in that unit. Both pictures must have the same size, as the second is read with the
  // first one's index.
  int count = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) {
    if (std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i])) > 1) ++count;
  }
  return count;
}

class EffectPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    field = std::make_unique<Field>();
    // Skipping returns from SetUp, and the test body is then not run, so the tests can use the
    // window without asking.
    if (!field->window) GTEST_SKIP() << "no GL ES 3 context";
    // One update runs before the reference picture, so it shows a scene whose components have had
    // their first frame.
    field->Frames(1);
    before = field->Shot("before");
  }
  std::unique_ptr<Field> field;
  engine::Image before;
};

TEST_F(EffectPictures, AHitFlashAndAStaminaBreakLightTheModelAndLeaveItAsItWas) {
  auto& effect = field->fire->Object().AddComponent<SovoEffectOnRenderer>();
  // A point 0.05 in front of the middle of the red body, so the pixel there shows lit skin, clear
  // of the eyes and legs.
  const Vec3 body{-3, 0.9f, -0.95f};
  effect.ShowInjuryEffect(true);
  field->Frames(1);
  engine::Image flash = field->Shot("hit-flash");
  EXPECT_GT(Brightness(field->At(flash, body)), Brightness(field->At(before, body)) + 150);
  // Halfway the glow has faded to grey, added to the lit skin: no channel is darker than before, and the
  // red skin is still red (a glow drawn without its lights leaves a flat grey silhouette).
  field->Frames(5);
  const engine::Color32 fading = field->At(field->Shot("hit-flash-fading"), body);
  const engine::Color32 skin = field->At(before, body);
  EXPECT_GE(fading.r, skin.r);
  EXPECT_GE(fading.g, skin.g);
  EXPECT_GE(fading.b, skin.b);
  EXPECT_GT(fading.r, fading.b + 40) << "the skin's own colour shows through the glow";
  // This makes 13 frames since the hit. The flash has to end by itself in that time, as no stop
  // call is made.
  field->Frames(7);
  EXPECT_EQ(Differences(field->Shot("hit-flash-after"), before), 0);

  effect.ShowStaminaBreakEffect(true);
  field->Frames(2);
  engine::Color32 yellow = field->At(field->Shot("stamina-break"), body);
  // Yellow is red with green added. The red skin has little green of its own, so a rise in that
  // channel shows the change where red could hardly rise.
  EXPECT_GT(yellow.g, field->At(before, body).g + 60) << "red skin turned yellow";
  field->Frames(30);
  EXPECT_EQ(Differences(field->Shot("stamina-break-after"), before), 0);
}

TEST_F(EffectPictures, ATintBlinksTheModelAndItsColourComesBack) {
  auto& effect = field->water->Object().AddComponent<SovoEffectOnRenderer>();
  effect.BlinkColor(Color(1, 0.85f, 0.2f));
  field->Frames(40);  // |sin| of the time, well away from 0
  engine::Image tinted = field->Shot("tint");
  EXPECT_GT(Differences(tinted, before), 1000);
  // No frame is run between the stop and the picture, so the colour must be back as soon as this
  // returns, not at the next update.
  effect.StopEffects();
  EXPECT_EQ(Differences(field->Shot("tint-after"), before), 0);
}

TEST_F(EffectPictures, AnOutlineRingsATargetedModelAndALookThroughOneShowsBehindTheWall) {
  auto& fire = field->fire->Object().AddComponent<SovoEffectOnRenderer>();
  auto& water = field->water->Object().AddComponent<SovoEffectOnRenderer>();
  // The last argument selects the look-through outline: off for the monster in the open, on for
  // the one behind the wall.
  fire.ShowTargetedEffect(true, Color(1, 0.2f, 0.1f), false);
  water.ShowTargetedEffect(true, Color(0.2f, 0.9f, 1), true);
  field->Frames(8);
  engine::Image outlined = field->Shot("outline");
  EXPECT_GT(Differences(outlined, before), 800);
  // Left of the red monster's body, a band of rim where there was grass.
  Vec3 side = field->camera->WorldToScreenPoint({-3.9f, 0.9f, 0});
  int rim = 0;
  for (int dx = -8; dx <= 8; ++dx) {
    engine::Color32 a = outlined.Pixel(static_cast<int>(side.x) + dx, static_cast<int>(side.y));
    engine::Color32 b = before.Pixel(static_cast<int>(side.x) + dx, static_cast<int>(side.y));
    if (std::abs(Brightness(a) - Brightness(b)) > 30) ++rim;
  }
  EXPECT_GE(rim, 3);
  // Behind the wall, the blue monster's legs show as a silhouette.
  Vec3 legs{3, 0.5f, -0.3f};
  EXPECT_NE(field->At(outlined, legs), field->At(before, legs));

  // The two outlines are ended in different ways, one by the same call with false and one by the
  // stop call, and either must leave nothing behind without a further frame.
  fire.ShowTargetedEffect(false, Color::White(), false);
  water.StopTargetedEffect();
  EXPECT_EQ(Differences(field->Shot("outline-after"), before), 0);

  // This effect is not stopped by the test: it shows after 3 frames and must have run out after 7.
  water.ShowSelectedEffect();
  field->Frames(3);
  EXPECT_GT(Differences(field->Shot("selected"), before), 200);
  field->Frames(4);
  EXPECT_EQ(Differences(field->Shot("selected-after"), before), 0);
}

TEST_F(EffectPictures, TheDimmedSceneKeepsHighlightedUnitsBrightAndComesBackExactly) {
  // As in the city scene: a highlight camera on the scene camera draws the highlighted layers over the rest.
  engine::SceneObject& over = field->scene.Create("Highlight Camera", &field->camera->Object());
  auto& highlightCamera = over.AddComponent<engine::Camera>();
  // The field of view has to match the scene camera's, or the highlighted unit would be drawn at
  // another size beside its own place.
  highlightCamera.SetFieldOfView(field->camera->FieldOfView());
  // The higher depth makes this camera draw after the scene camera. Clearing depth alone keeps the
  // colours already drawn and lets the highlighted layers cover them.
  highlightCamera.SetDepth(1);
  highlightCamera.SetClear(engine::ClearFlags::eDepth);
  highlightCamera.SetCullingMask(
      static_cast<uint32_t>(SovoLayerManager::Instance().HighLightedUnitLayerMask() |
                            SovoLayerManager::Instance().HighLightedBuildingLayerMask()));
  field->fire->Object().SetLayer(SovoLayerManager::Instance().HighLightedUnitLayer());
  SharedMaterialDimmer& dimmer = SharedMaterialDimmer::instance();
  dimmer.SetMode(SharedMaterialDimmer::eMode::Idle);  // the shared instance, whatever an earlier test left
  // Hands the shared dimmer pointers into this test's scene, so a later test has to call this
  // again with its own objects before using it.
  dimmer.Construct(field->sun, field->highlight, field->camera, &highlightCamera);
  dimmer.SetToDimMode();
  // The test drives the dimmer by hand, so it moves on by just these four steps and not with the
  // scene's frames.
  for (int i = 0; i < 4; ++i)
    dimmer.Update(engine::Player::kFrameSeconds);
  field->Frames(1);
  engine::Image dim = field->Shot("dimmed");
  // The share of its earlier brightness that a point keeps: 1 is unchanged, and a result below 0.4
  // means that more than three fifths are gone.
  auto kept = [&](Vec3 at) {
    return static_cast<float>(Brightness(field->At(dim, at))) /
           static_cast<float>(Brightness(field->At(before, at)));
  };
  float grass = kept({0, 0, -3}), body = kept({-3, 0.9f, -0.95f});
  EXPECT_LT(grass, 0.4f);
  EXPECT_GT(body, 0.9f) << "the highlighted unit keeps its light and the full ambient colour";

  dimmer.SetToUnDimMode();
  for (int i = 0; i < 4; ++i)
    dimmer.Update(engine::Player::kFrameSeconds);
  // Back on the default layer the sun lights the unit again. With the second camera switched off
  // as well, the picture is made as the reference was, and any difference left would come from the
  // dimmer.
  field->fire->Object().SetLayer(engine::kDefaultLayer);
  over.SetActive(false);
  EXPECT_EQ(Differences(field->Shot("dimmed-after"), before), 0);
}

TEST_F(EffectPictures, RangeCirclesASphereAndAnAreaGlowShowAndGoAway) {
  engine::Scene& scene = field->scene;
  // The range circles of the red monster.
  engine::SceneObject& range = scene.Create("Range", &field->fire->Object());
  auto ring = [&](const char* name, float width) {
    engine::MeshBuilder b(name);
    // Twenty-four small boxes at steps of 15 degrees close the full circle. The box is first moved
    // out to z 1 and then turned, which puts them on a ring of radius 1 that can be scaled to the
    // range wanted.
    for (int i = 0; i < 24; ++i) {
      float angle = static_cast<float>(i) * 15;
      b.Box({width, 0.02f, 0.08f}, Color::Hex(0xFFE27A),
            engine::RotateEuler({0, angle, 0}) * engine::Translate({0, 0.03f, 1}));
    }
    field->Part(name, b.Build(), {}, engine::Material::Create(RenderShaders::kRangeCircle))
        .Object()
        .SetParent(&range, false);
  };
  ring("circle1", 0.2f);
  ring("circle2", 0.12f);
  auto& circles = range.AddComponent<SovoCircleScale>();
  circles.FadeIn({0, 0, 0}, 2.5f);

  // A repeating dome over the blue monster.
  engine::SceneObject& dome = scene.Create("Dome");
  dome.SetPosition({3, 0, 0});
  dome.SetLocalScale({3, 3, 3});
  auto domeMaterial = engine::Material::Create(engine::Shader::kUnlitTransparent, "Dome");
  domeMaterial->SetMainColor(Color(1, 0.55f, 0.2f, 0.45f));
  engine::MeshRenderer& inner =
      field->Part("Inner", engine::MakeSphere(1, 16, 10, Color::White()), {}, domeMaterial);
  // The sphere is made at the origin with radius 1 and takes its place and size from the dome,
  // ending up with radius 3 around the blue monster.
  inner.Object().SetParent(&dome, false);
  auto& sphere = dome.AddComponent<AOEsphereAnimator>();
  sphere.m_InnerSphere = &inner.Object();
  // Called by hand, after the inner sphere has been assigned.
  sphere.OnCreate();

  // An area on the outline layer, seen only by the outline camera, glowing round its edge on the main one.
  int outlineLayer = engine::LayerIndex("aoeoutlineLayer");
  engine::MeshRenderer& area = field->Part("Area", engine::MakeCylinder(2, 0.05f, 32, Color::White()),
                                           {0, 0.05f, 4}, engine::DefaultMaterial());
  area.Object().SetLayer(outlineLayer);
  engine::SceneObject& outlineEye = scene.Create("Outline Camera");
  // Position, rotation and field of view copy the main camera's, so that the shape seen here lies
  // pixel for pixel where the glow is laid over the main picture.
  outlineEye.SetPosition(field->camera->Object().Position());
  outlineEye.SetRotation(field->camera->Object().Rotation());
  auto& outlineCamera = outlineEye.AddComponent<engine::Camera>();
  outlineCamera.SetFieldOfView(40);
  outlineCamera.SetCullingMask(1u << outlineLayer);
  // Kept off so that it does not draw to the screen as a camera of its own; the glow component is
  // given it below.
  outlineCamera.SetEnabled(false);
  auto& glow = field->camera->Object().AddComponent<AoeOutLine>();
  glow.outterLineCamera = &outlineCamera;
  glow.Iterations = 4;
  glow.Spread = 1.5f;

  field->Frames(20);
  engine::Image shown = field->Shot("area-visuals");
  // A warm glow round the area's edge, and none inside it: the solid shape is cut out of the blur.
  Vec3 centre = field->camera->WorldToScreenPoint({0, 0.05f, 4});
  Vec3 edge = field->camera->WorldToScreenPoint({2, 0.05f, 4});
  // The distance in pixels from the area's centre to its right edge, taken from the projected
  // radius of 2, so the scan below follows the camera instead of fixed columns.
  int reach = static_cast<int>(edge.x - centre.x);
  EXPECT_EQ(shown.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)),
            before.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)));
  int warmer = 0;
  // Looks at 12 pixels, from 3 inside the edge to 8 outside. At least 3 must have gained more than
  // 20 in red, which allows for a soft border whose exact width is not fixed.
  for (int dx = reach - 3; dx <= reach + 8; ++dx) {
    engine::Color32 now = shown.Pixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y));
    engine::Color32 was = before.Pixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y));
    if (now.r > was.r + 20) ++warmer;
  }
  EXPECT_GT(warmer, 2);

  circles.FadeOut();
  field->Frames(10);
  // The four visuals end in four ways: the circles fade over ten frames, the dome is destroyed,
  // the glow is disabled and the area is made inactive. The frame that follows lets the
  // destruction take effect before the pictures are compared.
  engine::Destroy(dome);
  glow.SetEnabled(false);
  area.Object().SetActive(false);
  field->Frames(1);
  EXPECT_EQ(Differences(field->Shot("area-visuals-after"), before), 0);
}

}  // namespace
