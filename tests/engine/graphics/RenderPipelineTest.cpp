/*
 * Checks what a camera would draw, and how renderers keep their bounds, materials and meshes, by
 * reading back plain data instead of pixels. Most tests fill a fresh scene, ask for one camera's
 * pass with BuildPass or for the list of all cameras with Build, and compare the items, lights and
 * meshes found there. Some call a renderer's Collect directly with a hand-written view. Screen
 * size and quality settings are global, so they are set again before each test.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/StillParts.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A camera at the origin looking along +z, and boxes placed in front of it; no device, only the list.
class RenderPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetWindowPixels(1280, 720);
    Screen::SetResolution(1280, 720, false);
    // The shadow test changes these shared settings and does not put them back, so each test
    // starts from the defaults.
    QualitySettings::Current() = QualitySettings{};
    m_Camera = &m_Scene.Create("Camera").AddComponent<Camera>();
  }

  // Without a material the box gets the default one. The renderer is returned because the tests
  // reach both its own switches and, through Object(), its layer, parent and position.
  MeshRenderer& Box(const char* name, Vec3 at, std::shared_ptr<Material> material = nullptr) {
    SceneObject& object = m_Scene.Create(name);
    object.SetPosition(at);
    object.AddComponent<MeshFilter>().SetSharedMesh(MakeBox({1, 1, 1}));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material ? material : DefaultMaterial());
    return renderer;
  }

  // These are material names, not object names: a box called "Wall" made of "Stone" is listed as
  // "Stone".
  static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> names;
    for (const DrawItem& item : items)
      names.push_back(item.material->Name());
    return names;
  }

  Scene m_Scene;
  // Points into m_Scene, which owns the camera, so it is good for as long as the scene lives.
  Camera* m_Camera = nullptr;
};

TEST_F(RenderPipelineTest, CullsByFrustumAndLayerMaskAndSkipsDisabledRenderers) {
  Box("Ahead", {0, 0, 10});
  Box("Behind", {0, 0, -10});
  // At depth 10, an offset of 200 is about 87 degrees off the view axis, far outside the frustum.
  Box("FarLeft", {-200, 0, 10});
  MeshRenderer& hidden = Box("Hidden", {1, 0, 10});
  hidden.SetEnabled(false);
  MeshRenderer& ui = Box("OtherLayer", {-1, 0, 10});
  ui.Object().SetLayer(kUiLayer);
  m_Camera->SetCullingMask(~LayerMask(kUiLayer));
  SceneObject& inactive = m_Scene.Create("Off");
  inactive.SetActive(false);
  // The box itself stays active; it is left out because its parent is switched off.
  Box("UnderOff", {2, 0, 10}).Object().SetParent(&inactive);

  DrawPass pass = RenderPipeline::BuildPass(*m_Camera);
  // Ahead alone remains. With the mask and the renderer switched back on below, Hidden and
  // OtherLayer join it, which makes 3, while Behind, FarLeft and UnderOff stay out.
  EXPECT_EQ(pass.opaque.size(), 1u);
  m_Camera->SetCullingMask(kAllLayers);
  hidden.SetEnabled(true);
  EXPECT_EQ(RenderPipeline::BuildPass(*m_Camera).opaque.size(), 3u);
}

TEST_F(RenderPipelineTest, VisibleIsWhatTheLatestListSawAndWorldBoundsFollowMovesAndMeshes) {
  MeshRenderer& ahead = Box("Ahead", {0, 0, 10});
  MeshRenderer& behind = Box("Behind", {0, 0, -10});
  EXPECT_FALSE(ahead.IsVisible()) << "no list has seen it yet";
  RenderPipeline::Build();
  EXPECT_TRUE(ahead.IsVisible());
  EXPECT_FALSE(behind.IsVisible());
  behind.Object().SetPosition({0, 0, 12});
  ahead.Object().SetPosition({0, 0, -12});
  // The flag records the result of the last Build and is not worked out when asked, so moving the
  // object behind the camera does not change it yet.
  EXPECT_TRUE(ahead.IsVisible()) << "until the next list";
  RenderPipeline::Build();
  EXPECT_FALSE(ahead.IsVisible());
  EXPECT_TRUE(behind.IsVisible());

  // The kept world bounds: a move of the parent, then a new mesh, each seen at once.
  SceneObject& parent = m_Scene.Create("Parent");
  // The parent stands at the origin, so the local position set next is also the world position.
  ahead.Object().SetParent(&parent, false);
  ahead.Object().SetLocalPosition({0, 0, 10});
  EXPECT_EQ(Vec3(ahead.WorldBounds().center), Vec3(0, 0, 10));
  parent.SetPosition({3, 0, 0});
  EXPECT_EQ(Vec3(ahead.WorldBounds().center), Vec3(3, 0, 10));
  // Extents are half sizes: a box with edges of 1 reaches 0.5 to each side, and the 2 x 4 x 2 box
  // below gives 1, 2, 1.
  EXPECT_EQ(Vec3(ahead.WorldBounds().extents), Vec3(0.5f, 0.5f, 0.5f));
  ahead.GetComponent<MeshFilter>()->SetSharedMesh(MakeBox({2, 4, 2}));
  EXPECT_EQ(Vec3(ahead.WorldBounds().extents), Vec3(1, 2, 1));
  parent.SetEulerAngles({0, 90, 0});
  // A yaw of 90 degrees turns the child's local +z into world +x, so (0, 0, 10) becomes (10, 0,
  // 0), and the parent's x of 3 makes it 13.
  EXPECT_EQ(Vec3(ahead.WorldBounds().center), Vec3(13, 0, 0));
}

TEST_F(RenderPipelineTest, OwnMaterialIsACopyNamedAsAnInstanceAndSharedOnesStayShared) {
  auto brick = Material::Create(Shader::kLit, "Brick");
  MeshRenderer& a = Box("A", {0, 0, 5}, brick);
  MeshRenderer& b = Box("B", {1, 0, 5}, brick);
  std::shared_ptr<Material> own = a.GetMaterial();
  EXPECT_EQ(own->Name(), "Brick (Instance)");
  EXPECT_NE(own, brick);
  EXPECT_EQ(a.GetMaterial(), own);  // made once
  own->SetMainColor(Color(1, 0, 0));
  EXPECT_EQ(b.SharedMaterial(), brick);
  // The red went into the copy, so the material that b still shares keeps its white.
  EXPECT_EQ(brick->MainColor(), Color::White());
  a.SetSharedMaterial(brick);  // back to shared: the next own access copies again
  // The test still holds the first copy in own, so a new copy cannot land at the same address and
  // pass for the old one.
  EXPECT_NE(a.GetMaterial(), own);
  // A material put in place as the renderer's own is changed itself, not copied again.
  auto flash = std::make_shared<Material>(*brick);
  b.SetMaterial(flash);
  EXPECT_EQ(b.GetMaterial(), flash);
  // The name has no "(Instance)" suffix, which shows that no copy was made.
  EXPECT_EQ(b.GetMaterials().front()->Name(), "Brick");
  b.SetMaterial(nullptr);
  EXPECT_EQ(b.GetMaterial(), nullptr);
}

TEST_F(RenderPipelineTest, CamerasDrawByDepthAndTransparentItemsBackToFront) {
  SceneObject& second = m_Scene.Create("Second");
  auto& early = second.AddComponent<Camera>();
  // The lower depth puts this camera first although it was created second, so its pass is
  // passes[0] and the fixture's camera has passes[1].
  early.SetDepth(-5);
  early.SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
  auto glass = Material::Create(Shader::kLitTransparent, "Glass");
  auto stone = Material::Create(Shader::kLit, "Stone");
  Box("Near", {0, 0, 3}, glass);
  Box("Far", {0, 0, 30}, glass);
  Box("Wall", {0, 0, 10}, stone);
  DrawList list = RenderPipeline::Build();
  ASSERT_EQ(list.passes.size(), 2u);
  EXPECT_EQ(Camera::AllCameras().front(), &early);
  const DrawPass& pass = list.passes[1];
  ASSERT_EQ(pass.transparent.size(), 2u);
  // Blending needs what lies behind to be drawn first, so the glass at depth 30 comes before the
  // glass at depth 3.
  EXPECT_GT(pass.transparent[0].viewDepth, pass.transparent[1].viewDepth);
  EXPECT_EQ(Names(pass.opaque), std::vector<std::string>{"Stone"});
  EXPECT_EQ(Camera::Main(), m_Camera);  // the first drawing to the screen, as none is marked main
  early.SetMain(true);
  // A camera marked main wins even though it draws to a texture.
  EXPECT_EQ(Camera::Main(), &early);
}

TEST_F(RenderPipelineTest, ShadowsFollowTheQualitySettingsAndLightsTheirMasks) {
  SceneObject& sun = m_Scene.Create("Sun");
  sun.SetEulerAngles({50, 0, 0});
  Light& light = sun.AddComponent<Light>();
  light.SetCullingMask(~LayerMask(kUiLayer));
  Box("Lit", {0, 0, 5});
  Box("Unlit", {1, 0, 5}).Object().SetLayer(kUiLayer);

  DrawPass pass = RenderPipeline::BuildPass(*m_Camera);
  ASSERT_EQ(pass.lights.size(), 1u);
  EXPECT_EQ(pass.lights[0].shadows, ShadowMode::eSoft);
  // The y of the direction is -sin(50°), about -0.77.
  EXPECT_LT(pass.lights[0].direction.y, -0.7f);  // pitched down 50 degrees
  std::vector<uint32_t> masks;
  for (const DrawItem& item : pass.opaque)
    masks.push_back(item.lightMask);
  // The order of the opaque items is not under test, so the masks are sorted before they are
  // compared.
  std::sort(masks.begin(), masks.end());
  // Bit n of an item's mask stands for lights[n]. With one light, Lit has 1 and Unlit, on the
  // layer the light leaves out, has 0.
  EXPECT_EQ(masks, (std::vector<uint32_t>{0, 1}));

  // A caster behind the camera is not drawn but still throws its shadow; with shadows off it is left out.
  Box("BehindCaster", {0, 0, -3});
  pass = RenderPipeline::BuildPass(*m_Camera);
  ASSERT_EQ(pass.opaque.size(), 3u);
  EXPECT_EQ(
      std::count_if(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& i) { return i.shadowsOnly; }),
      1);

  QualitySettings::Current().shadows = ShadowQuality::eHardOnly;
  EXPECT_EQ(RenderPipeline::BuildPass(*m_Camera).lights[0].shadows, ShadowMode::eHard);
  QualitySettings::Current().shadows = ShadowQuality::eDisable;
  pass = RenderPipeline::BuildPass(*m_Camera);
  EXPECT_EQ(pass.lights[0].shadows, ShadowMode::eNone);
  EXPECT_EQ(pass.opaque.size(), 2u);
}

TEST_F(RenderPipelineTest, ParticlesRestartOnActivationAndRunTheSameEachTime) {
  SceneObject& object = m_Scene.Create("Sparks");
  object.SetPosition({0, 0, 5});
  auto& sparks = object.AddComponent<ParticleSystem>();
  sparks.emissionRate = 10;
  sparks.burst = 3;
  sparks.Stop(true);
  sparks.Play();
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_EQ(sparks.ParticleCount(), 3);
  sparks.Simulate(0.5f);
  // 3 from the burst and 10 per second for 0.5 seconds make 8.
  EXPECT_EQ(sparks.ParticleCount(), 8);
  std::vector<DrawItem> first;
  sparks.Collect({m_Camera, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, first);

  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(sparks.ParticleCount(), 3);  // started over
  sparks.Simulate(0.5f);
  std::vector<DrawItem> second;
  sparks.Collect({m_Camera, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, second);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Both runs had the same settings, view and simulated time, so equal vertices mean that a
  // restart repeats the same run.
  EXPECT_EQ(first[0].mesh->Vertices(), second[0].mesh->Vertices());

  sparks.Stop();
  // Stepping past a full lifetime outlasts even the youngest particle.
  sparks.Simulate(sparks.startLifetime + 0.01f);  // the living ones run out, none are born
  EXPECT_EQ(sparks.ParticleCount(), 0);
  EXPECT_FALSE(sparks.IsAlive());
}

TEST_F(RenderPipelineTest, LinesFaceTheCameraAndStillPartsBecomeOneDraw) {
  SceneObject& path = m_Scene.Create("Path");
  auto& line = path.AddComponent<LineRenderer>();
  line.SetPositions({{-1, 0, 5}, {1, 0, 5}});
  line.SetWidth(0.5f, 0.5f);
  std::vector<DrawItem> items;
  line.Collect({m_Camera, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, items);
  ASSERT_EQ(items.size(), 1u);
  Bounds strip = items[0].mesh->LocalBounds();
  // The line runs along x and the view along z, so the width of 0.5 goes to y, the direction
  // across both.
  EXPECT_NEAR(strip.Size().y, 0.5f, 1e-4f);  // widened across the view, not along it
  EXPECT_NEAR(strip.Size().z, 0, 1e-4f);

  SceneObject& model = m_Scene.Create("Model");
  model.SetPosition({0, 0, 8});
  for (float x : {-1.0f, 0.0f, 1.0f})
    Box("Part", {x, 0, 8}).Object().SetParent(&model);
  EXPECT_EQ(MergeStillParts(model), 3);
  DrawPass pass = RenderPipeline::BuildPass(*m_Camera);
  // The line is still in the scene, but its draw is not among the opaque ones, so the merged model
  // is the one item here.
  ASSERT_EQ(pass.opaque.size(), 1u);
  // A box has 24 vertices, 4 for each of its 6 faces, so that each face keeps its own normals.
  EXPECT_EQ(pass.opaque[0].mesh->VertexCount(), 3 * 24);
  // Centres at -1, 0 and 1 with half a unit to each side span -1.5 to 1.5.
  EXPECT_NEAR(pass.opaque[0].mesh->LocalBounds().Size().x, 3, 1e-4f);
}

TEST_F(RenderPipelineTest, SpritesShowTheirAtlasRectangleAroundThePivotAndFlip) {
  auto atlas = std::make_shared<Texture>("Atlas");
  atlas->SetPixels({256, 128, std::vector<uint8_t>(256 * 128 * 4, 255)});
  auto coin = std::make_shared<Sprite>();
  coin->texture = atlas;
  coin->rect = {64, 0, 64, 32};
  coin->pivot = {0.5f, 0};
  // At 32 pixels per unit the 64 x 32 rectangle measures 2 x 1 units.
  coin->pixelsPerUnit = 32;
  SceneObject& object = m_Scene.Create("Coin");
  object.SetPosition({0, 0, 5});
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(coin);

  Bounds bounds = sprite.LocalBounds();
  EXPECT_NEAR(bounds.Min().x, -1, 1e-5f);  // two units wide, standing on its pivot
  EXPECT_NEAR(bounds.Max().y, 1, 1e-5f);
  EXPECT_NEAR(bounds.Min().y, 0, 1e-5f);
  DrawPass pass = RenderPipeline::BuildPass(*m_Camera);
  ASSERT_EQ(pass.transparent.size(), 1u);
  // Refers into this pass's mesh, so do not read it after pass is assigned again below.
  const std::vector<glm::vec2>& uv = pass.transparent[0].mesh->UVs();
  // Corner 0 is at u = 64 / 256 = 0.25. The opposite corner is at u = 128 / 256 = 0.5 and v = 32 /
  // 128 = 0.25.
  EXPECT_EQ(uv[0], glm::vec2(0.25f, 0));
  EXPECT_EQ(uv[2], glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(pass.transparent[0].material->MainTexture(), atlas);

  sprite.SetFlip(true, false);
  pass = RenderPipeline::BuildPass(*m_Camera);
  // A horizontal flip swaps the left and right u, so corner 0 goes from 0.25 to 0.5 while its v
  // stays 0.
  EXPECT_EQ(pass.transparent[0].mesh->UVs()[0], glm::vec2(0.5f, 0));
}

}  // namespace
}  // namespace engine
