#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/DrawBatching.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "platform/Window.h"
#include "platform/gl/AntiAliasing.h"
#include "platform/gl/GlDevice.h"

namespace platform {
namespace {

using namespace engine;

// Draws straight from draw lists on a hidden window of the offscreen driver, so each case runs without a
// display; each case is a process of its own, so each opens its own window.
class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowOptions options;
    options.hidden = true;
    options.width = 320;
    options.height = 240;
    m_Window = Window::Open(options);
  }

  // A camera at `eye` looking at the origin, 40 degrees across, onto a target of that size.
  static Projection View(glm::vec3 eye, int width, int height) {
    Projection p;
    p.cameraToWorld = glm::inverse(glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0)));
    p.fieldOfView = 40;
    p.targetWidth = width;
    p.targetHeight = height;
    return p;
  }

  static DrawPass Pass(glm::vec3 eye, int width, int height) {
    const Projection p = View(eye, width, height);
    DrawPass pass;
    pass.view = p.View();
    pass.projection = p.Matrix();
    pass.cameraPosition = eye;
    pass.viewport = {0, 0, width, height};
    pass.ambient = Color(0.45f, 0.45f, 0.5f);
    pass.lights.push_back(
        {glm::normalize(glm::vec3(0.3f, -1, 0.4f)), Color(1, 0.95f, 0.85f), 0.8f, ShadowMode::eSoft, 1});
    return pass;
  }

  // The picture a device that has drawn nothing before makes of the list: every caster drawn into its
  // shadow map, nothing kept from an earlier frame.
  static std::optional<Image> DrawnAfresh(const DrawList& list) {
    auto size = [](void* drawn) {
      const auto* of = static_cast<const DrawList*>(drawn);
      return std::pair(of->screenWidth, of->screenHeight);
    };
    gl::GlDevice fresh(size, const_cast<DrawList*>(&list), WindowOptions().samples);
    fresh.Draw(list);
    return fresh.ReadPixels(nullptr);
  }

  static DrawItem Item(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                       glm::mat4 at) {
    DrawItem item;
    item.mesh = std::move(mesh);
    item.material = std::move(material);
    item.model = at;
    return item;
  }

  std::unique_ptr<Window> m_Window;
};

TEST_F(GlDeviceTest, LitBoxCastsASoftShadowOnTheGround) {
  DrawList list;
  list.screenWidth = 320;
  list.screenHeight = 240;
  DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);  // straight down
  auto lit = Material::Create(Shader::kLit);
  pass.opaque.push_back(Item(MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E)), lit, Translate({0, -0.1f, 0})));
  pass.opaque.push_back(Item(MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6)), lit, Translate({0, 2, 0})));
  list.passes.push_back(pass);
  GraphicsDevice::Current()->Draw(list);
  std::optional<Image> image = GraphicsDevice::Current()->ReadPixels(nullptr);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 320);

  // The light falls towards +x and +z: the shadow lies on that side of the box, the other side is lit.
  const Projection p = View({0, 12, -0.01f}, 320, 240);
  glm::vec3 inShadow = p.WorldToScreenPoint({0.9f, 0, 1.2f});
  glm::vec3 inSun = p.WorldToScreenPoint({-1.5f, 0, -1.5f});
  Color32 dark = image->Pixel(static_cast<int>(inShadow.x), static_cast<int>(inShadow.y));
  Color32 bright = image->Pixel(static_cast<int>(inSun.x), static_cast<int>(inSun.y));
  EXPECT_GT(bright.g, dark.g + 40) << "sun " << int(bright.g) << " shadow " << int(dark.g);
  EXPECT_GT(bright.g, bright.r);                             // grass is green
  EXPECT_GE(GraphicsDevice::Current()->LastDrawCalls(), 3);  // a shadow caster and two colour draws

  // Without shadows both spots are lit alike.
  list.passes[0].lights[0].shadows = ShadowMode::eNone;
  GraphicsDevice::Current()->Draw(list);
  image = GraphicsDevice::Current()->ReadPixels(nullptr);
  Color32 flat = image->Pixel(static_cast<int>(inShadow.x), static_cast<int>(inShadow.y));
  EXPECT_NEAR(flat.g, bright.g, 6);
}

// Soft shadows are a program of their own; hard ones take one filtered tap, so their edge is narrower. The
// grass between the shadow's depth and the sun's brightness is the edge, counted over the whole picture.
TEST_F(GlDeviceTest, HardShadowsHaveANarrowerEdgeThanSoftOnes) {
  const Projection p = View({0, 12, -0.01f}, 320, 240);
  glm::vec3 inShadow = p.WorldToScreenPoint({0.9f, 0, 1.2f});
  glm::vec3 inSun = p.WorldToScreenPoint({-1.5f, 0, -1.5f});
  auto edgePixels = [&](ShadowMode mode) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);
    pass.lights[0].shadows = mode;
    pass.shadowResolution = 256;  // texels a few pixels wide, so the soft taps spread the edge visibly
    auto lit = Material::Create(Shader::kLit);
    pass.opaque.push_back(Item(MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E)), lit, Translate({0, -0.1f, 0})));
    pass.opaque.push_back(Item(MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6)), lit, Translate({0, 2, 0})));
    list.passes.push_back(pass);
    GraphicsDevice::Current()->Draw(list);
    std::optional<Image> image = GraphicsDevice::Current()->ReadPixels(nullptr);
    int dark = image->Pixel(static_cast<int>(inShadow.x), static_cast<int>(inShadow.y)).g;
    int bright = image->Pixel(static_cast<int>(inSun.x), static_cast<int>(inSun.y)).g;
    EXPECT_GT(bright, dark + 40) << "a shadow on the grass";
    int edge = 0;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        Color32 c = image->Pixel(x, y);
        bool grass = c.g > c.r + 20;  // not the box
        if (grass && c.g > dark + 8 && c.g < bright - 8) ++edge;
      }
    }
    return edge;
  };
  int soft = edgePixels(ShadowMode::eSoft), hard = edgePixels(ShadowMode::eHard);
  EXPECT_GT(hard, 0);
  EXPECT_GT(soft, hard * 3 / 2) << "soft " << soft << ", hard " << hard;
}

// The shadow map is drawn again only when what it shows changes. Each change is drawn after the unchanged
// scene: its first frame draws the map (the shadow falls where the change puts it), a second frame of the
// same list keeps the map and comes out the same to the bit.
TEST_F(GlDeviceTest, TheShadowMapIsDrawnAgainOnlyWhenWhatItShowsChanges) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto lit = Material::Create(Shader::kLit);
  std::shared_ptr<Mesh> ground = MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E));
  std::shared_ptr<Mesh> tower = MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6));
  auto scene = [&] {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);
    pass.lights[0].shadows = ShadowMode::eHard;
    pass.opaque.push_back(Item(ground, lit, Translate({0, -0.1f, 0})));
    pass.opaque.push_back(Item(tower, lit, Translate({0, 2, 0})));
    list.passes.push_back(pass);
    return list;
  };
  auto draw = [&](const DrawList& list) {
    device->Draw(list);
    return std::pair(device->LastDrawCounts().shadows, device->ReadPixels(nullptr).value_or(Image{}).rgba);
  };
  DrawList still = scene();
  auto [firstCasters, first] = draw(still);
  EXPECT_EQ(firstCasters, 2);
  auto [keptCasters, kept] = draw(still);
  EXPECT_EQ(keptCasters, 0) << "nothing moved: the map is kept";
  EXPECT_TRUE(kept == first);

  struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
  };
  const std::vector<Change> changes = {
      {"a caster moves",
       [](DrawList& l) {
         l.passes[0].opaque[1].model = Translate({1.5f, 2, 0});
       }},
      {"a caster goes", [](DrawList& l) { l.passes[0].opaque.pop_back(); }},
      {"a caster comes",
       [&](DrawList& l) {
         l.passes[0].opaque.push_back(Item(MakeBox({1, 3, 1}), lit, Translate({-3, 1.5f, 2})));
       }},
      {"a caster stops casting", [](DrawList& l) { l.passes[0].opaque[1].castShadows = false; }},
      {"the light turns",
       [](DrawList& l) { l.passes[0].lights[0].direction = glm::normalize(glm::vec3(-0.4f, -1, 0.2f)); }},
      {"the camera moves",
       [](DrawList& l) {
         l.passes[0] = [&] {
           DrawPass moved = Pass({2, 12, -0.01f}, 320, 240);
           moved.lights = l.passes[0].lights;
           moved.opaque = l.passes[0].opaque;
           return moved;
         }();
       }},
      {"the map's size changes", [](DrawList& l) { l.passes[0].shadowResolution = 512; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    draw(still);
    DrawList changed = scene();
    change.apply(changed);
    auto [casters, redrawn] = draw(changed);
    EXPECT_GT(casters, 0) << "the map is drawn again";
    EXPECT_FALSE(redrawn == first) << "the picture shows the change";
    auto [again, same] = draw(changed);
    EXPECT_EQ(again, 0);
    EXPECT_TRUE(same == redrawn);
  }

  // A light that turns slowly, as the sun does over the day, keeps the map while the turn since it was
  // drawn stays under a tenth of a degree; the shadow lies where the map was drawn, and the next step past
  // that draws the map again from the light as it is then.
  draw(still);
  auto turned = [&](float degrees) {
    DrawList list = scene();
    float radians = glm::radians(degrees);
    list.passes[0].lights[0].direction = glm::normalize(glm::vec3(std::sin(radians), -1, 0));
    return list;
  };
  EXPECT_EQ(draw(turned(0)).first, 2);
  struct Step {
    float degrees;
    bool drawn;
  };
  for (Step step :
       {Step{0.04f, false}, Step{0.08f, false}, Step{0.12f, true}, Step{0.2f, false}, Step{0.24f, true}}) {
    SCOPED_TRACE(step.degrees);
    EXPECT_EQ(draw(turned(step.degrees)).first > 0, step.drawn);
  }

  // A caster's mesh that changes in place (same mesh, a new version) draws the map again.
  draw(still);
  std::vector<glm::vec3> taller = tower->Vertices();
  for (glm::vec3& v : taller)
    v.y *= 1.5f;
  tower->SetVertices(taller);
  auto [reshaped, picture] = draw(still);
  EXPECT_EQ(reshaped, 2);
  EXPECT_FALSE(picture == first);
}

// A monster is drawn as one item of rigid parts, each placed by its own matrix: a part that moves (a step of
// its animation) draws the map again, though the item's mesh and its own matrix stay as they were.
TEST_F(GlDeviceTest, TheShadowMapFollowsAMovingPartOfAJoinedCaster) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto lit = Material::Create(Shader::kLit);
  std::shared_ptr<Mesh> ground = MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E));
  std::shared_ptr<Mesh> figure = MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6));
  figure->SetParts(std::vector<uint8_t>(static_cast<size_t>(figure->VertexCount()), 0));
  auto scene = [&](glm::mat4 part) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);
    pass.lights[0].shadows = ShadowMode::eHard;
    pass.opaque.push_back(Item(ground, lit, Translate({0, -0.1f, 0})));
    DrawItem joined = Item(figure, lit, glm::mat4(1));
    joined.parts = {part};
    joined.partsBounds = figure->LocalBounds().Transformed(part);
    pass.opaque.push_back(joined);
    list.passes.push_back(pass);
    return list;
  };
  auto draw = [&](const DrawList& list) {
    device->Draw(list);
    return std::pair(device->LastDrawCounts().shadows, device->ReadPixels(nullptr).value_or(Image{}).rgba);
  };
  const DrawList standing = scene(Translate({0, 2, 0}));
  auto [firstCasters, first] = draw(standing);
  EXPECT_EQ(firstCasters, 2);
  EXPECT_EQ(draw(standing).first, 0) << "nothing moved: the map is kept";
  auto [movedCasters, moved] = draw(scene(Translate({1.5f, 2, 0}) * RotateEuler({0, 0, 20})));
  EXPECT_EQ(movedCasters, 2) << "the part moved: the map is drawn again";
  EXPECT_FALSE(moved == first) << "the shadow follows the part";
}

// Where one caster moves frame after frame over a still town, the still casters are drawn once into a kept
// map and each frame draws only the mover over a copy of it; the picture is the one a device drawing every
// caster afresh makes, to the bit. A still caster that moves, or a mover that leaves the depths the kept map
// holds, draws the still ones again.
TEST_F(GlDeviceTest, StillCastersAreDrawnOnceWhileAnotherMoves) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto lit = Material::Create(Shader::kLit);
  std::shared_ptr<Mesh> ground = MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E));
  std::shared_ptr<Mesh> tower = MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6));
  std::shared_ptr<Mesh> cart = MakeBox({0.8f, 0.6f, 1.2f}, Color::Hex(0xE76F51));
  auto scene = [&](glm::vec3 cartAt, glm::vec3 towerAt, glm::vec3 eye = {0, 12, -0.01f}) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass(eye, 320, 240);
    pass.lights[0].shadows = ShadowMode::eHard;
    pass.opaque.push_back(Item(ground, lit, Translate({0, -0.1f, 0})));
    pass.opaque.push_back(Item(tower, lit, Translate(towerAt)));
    pass.opaque.push_back(Item(tower, lit, Translate({-3, 2, -2})));
    pass.opaque.push_back(Item(cart, lit, Translate(cartAt)));
    list.passes.push_back(pass);
    return list;
  };
  struct Frame {
    glm::vec3 cart, tower;
    int casters;  // drawn into the map this frame
  };
  // From the fourth frame the three still casters are settled: drawn into the kept map, and the cart over a
  // copy of it. In the seventh a still one moves: the two left still are kept anew, the tower and the cart
  // drawn over them until the tower has settled again. In the last the cart flies up out of the depths the
  // kept map holds, and all are drawn again.
  const glm::vec3 towerAt{2, 2, 1}, towerMoved{2.5f, 2, 1};
  const std::vector<Frame> frames = {
      {{0, 0.3f, 0}, towerAt, 4},        {{0, 0.3f, 0}, towerAt, 0},        {{0, 0.3f, 0}, towerAt, 0},
      {{0.4f, 0.3f, 0}, towerAt, 4},     {{0.8f, 0.3f, 0}, towerAt, 1},     {{1.2f, 0.3f, -1}, towerAt, 1},
      {{1.6f, 0.3f, -1}, towerMoved, 4}, {{2.0f, 0.3f, -1}, towerMoved, 2}, {{0, 12, 0}, towerMoved, 4},
  };
  auto draw = [&](const DrawList& list, int casters) {
    device->Draw(list);
    EXPECT_EQ(device->LastDrawCounts().shadows, casters);
    std::optional<Image> kept = device->ReadPixels(nullptr), drawn = DrawnAfresh(list);
    ASSERT_TRUE(kept && drawn);
    EXPECT_TRUE(kept->rgba == drawn->rgba) << "the picture is the one drawn afresh";
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    draw(scene(frames[i].cart, frames[i].tower), frames[i].casters);
  }
  // While the camera moves, every frame draws every caster at once.
  for (float x : {0.5f, 1.0f}) {
    SCOPED_TRACE(x);
    draw(scene({x, 0.3f, 0}, towerMoved, {x, 12, -0.01f}), 4);
  }
}

// A settled caster that is rebuilt with another mesh where it stands (an upgraded building) or taken away (a
// building removed) while a car drives on leaves no shadow of what it was: the kept map is
// drawn again, and the picture stays the one drawn afresh.
TEST_F(GlDeviceTest, AStillCasterRebuiltOrTakenAwayLeavesNoShadowBehind) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto lit = Material::Create(Shader::kLit);
  std::shared_ptr<Mesh> ground = MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E));
  std::shared_ptr<Mesh> house = MakeBox({1, 4, 1}, Color::Hex(0xFFF1D6));
  std::shared_ptr<Mesh> upgraded = MakeBox({2, 6, 2}, Color::Hex(0xFFF1D6));
  std::shared_ptr<Mesh> cart = MakeBox({0.8f, 0.6f, 1.2f}, Color::Hex(0xE76F51));
  auto scene = [&](float cartX, const std::shared_ptr<Mesh>& building) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);
    pass.lights[0].shadows = ShadowMode::eHard;
    pass.opaque.push_back(Item(ground, lit, Translate({0, -0.1f, 0})));
    pass.opaque.push_back(Item(house, lit, Translate({-3, 2, -2})));
    if (building) pass.opaque.push_back(Item(building, lit, Translate({2, 2, 1})));
    pass.opaque.push_back(Item(cart, lit, Translate({cartX, 0.3f, 0})));
    list.passes.push_back(pass);
    return list;
  };
  // The first frames settle the ground and both houses; then the second house is upgraded, and later taken
  // away. Every picture matches one drawn afresh, so nothing of the old house stays in the map.
  float x = 0;
  auto draw = [&](const std::shared_ptr<Mesh>& building) {
    x += 0.4f;
    DrawList list = scene(x, building);
    device->Draw(list);
    std::optional<Image> kept = device->ReadPixels(nullptr), drawn = DrawnAfresh(list);
    EXPECT_TRUE(kept && drawn && kept->rgba == drawn->rgba) << "the picture is the one drawn afresh";
    return device->LastDrawCounts().shadows;
  };
  struct Step {
    const char* what;
    std::shared_ptr<Mesh> building;
    int frames, firstCasters, lastCasters;
  };
  // Upgraded: the two still casters are kept anew, the new house and the cart drawn over them. Taken away:
  // the two are kept anew and the cart drawn over them.
  const std::vector<Step> steps = {
      {"settling", house, 5, 4, 1}, {"upgraded", upgraded, 5, 4, 1}, {"taken away", nullptr, 5, 3, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(draw(step.building), step.firstCasters);
    int last = 0;
    for (int i = 1; i < step.frames; ++i)
      last = draw(step.building);
    EXPECT_EQ(last, step.lastCasters) << "the still casters settle again and only the cart is drawn";
  }
}

// Items that one light lights have a program of their own; each item still gets exactly the lights its mask
// names. Grass facing up under a red light and a blue one, both from above: the mask picks the colours.
TEST_F(GlDeviceTest, EachItemGetsTheLightsItsMaskNames) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto lit = Material::Create(Shader::kLit);
  auto ground = MakeBox({20, 0.2f, 20}, Color::White());
  auto colourUnder = [&](uint32_t mask) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({0, 12, -0.01f}, 320, 240);
    pass.ambient = Color(0.1f, 0.1f, 0.1f);
    pass.lights = {{{0, -1, 0}, Color(1, 0, 0), 0.8f, ShadowMode::eNone, 1},
                   {{0, -1, 0}, Color(0, 0, 1), 0.8f, ShadowMode::eNone, 1}};
    DrawItem item = Item(ground, lit, Translate({0, -0.1f, 0}));
    item.lightMask = mask;
    pass.opaque.push_back(item);
    list.passes.push_back(pass);
    device->Draw(list);
    return device->ReadPixels(nullptr).value_or(Image{}).Pixel(160, 120);
  };
  struct Case {
    uint32_t mask;
    bool red, blue;
  };
  for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.mask);
    Color32 colour = colourUnder(c.mask);
    EXPECT_EQ(colour.r > 150, c.red) << int(colour.r);
    EXPECT_EQ(colour.b > 150, c.blue) << int(colour.b);
    EXPECT_LT(colour.g, 60) << "ambient alone";
  }
}

// A material without a texture has a program that samples none: a lit box and an unlit one come out exactly
// as with a plain white texture, and a texture, once it has pixels, still shows.
TEST_F(GlDeviceTest, AMaterialWithoutATextureDrawsAsWithPlainWhite) {
  auto* device = GraphicsDevice::Current();
  ASSERT_TRUE(device);
  auto box = MakeBox({2, 2, 2}, Color::Hex(0xFFF1D6));
  auto filled = [](uint8_t r, uint8_t g, uint8_t b) {
    auto texture = std::make_shared<Texture>();
    Image image;
    image.width = image.height = 2;
    for (int i = 0; i < 4; ++i)
      image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    texture->SetPixels(image);
    return texture;
  };
  auto draw = [&](std::shared_ptr<Texture> texture) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass({3, 4, -5}, 320, 240);
    pass.lights[0].shadows = ShadowMode::eHard;
    for (std::string_view shader : {Shader::kLit, Shader::kUnlit}) {
      auto material = Material::Create(shader);
      if (texture) material->SetMainTexture(texture);
      float x = pass.opaque.empty() ? -1.3f : 1.3f;
      pass.opaque.push_back(Item(box, material, Translate({x, 0, 0})));
    }
    list.passes.push_back(pass);
    device->Draw(list);
    return device->ReadPixels(nullptr).value_or(Image{});
  };
  Image none = draw(nullptr);
  Image white = draw(filled(255, 255, 255));
  Image empty = draw(std::make_shared<Texture>());  // no pixels yet: plain white
  ASSERT_FALSE(none.Empty());
  EXPECT_TRUE(none.rgba == white.rgba);
  EXPECT_TRUE(none.rgba == empty.rgba);
  Image blue = draw(filled(0, 0, 255));
  Color32 lit = none.Pixel(110, 120), tinted = blue.Pixel(110, 120);
  EXPECT_GT(lit.r, 100);
  EXPECT_LT(tinted.r, 10) << "the texture shows";
  EXPECT_GT(tinted.b, 60);
}

// A figure of rigid parts with outlines over a shadowed ground, and overlapping canvas quads of two
// materials, some clipped: drawn item by item, then joined, the pictures match to the bit and the joined
// one takes fewer draws.
TEST_F(GlDeviceTest, JoinedPartsAndCanvasRunsDrawExactlyWhatTheirItemsDrew) {
  ShaderDesc outlined = Shader::Find(Shader::kLit)->Desc();
  outlined.rims.push_back(RimPass{"_Outline", "_OutlineColor", false});
  auto shader = Shader::Register("Test/Outlined", outlined);
  auto body = std::make_shared<Material>(shader, "Body");
  body->SetFloat("_Outline", 0.01f);
  body->SetColor("_OutlineColor", Color(0.1f, 0.05f, 0.2f));
  auto ground = Material::Create(Shader::kLit);

  DrawList list;
  list.screenWidth = 320;
  list.screenHeight = 240;
  DrawPass scene = Pass({3, 5, -6}, 320, 240);
  scene.opaque.push_back(
      Item(MakeBox({20, 0.2f, 20}, Color::Hex(0x8CCB5E)), ground, Translate({0, -0.1f, 0})));
  // Each part with its own copy of the material, as renderers that were asked for theirs have.
  const glm::mat4 parts[] = {
      Translate({0, 1, 0}), Translate({0, 2.1f, 0.2f}) * RotateEuler({20, 30, 0}),
      Translate({-0.7f, 0.4f, 0}) * Scale({0.3f, 0.8f, 0.3f}),
      Translate({0.7f, 0.4f, 0}) * RotateEuler({0, 0, -25}) * Scale({0.3f, 0.8f, 0.3f})};
  // A wedge among boxes: corners at the same places, but other faces meet there, so each part must keep
  // its own outline.
  for (const glm::mat4& at : parts) {
    auto shape = &at == &parts[1] ? MakeWedge({1, 1, 1}, Color::Hex(0xE0A040))
                                  : MakeBox({1, 1, 1}, Color::Hex(0xE0A040));
    scene.opaque.push_back(Item(shape, std::make_shared<Material>(*body), at));
  }
  list.passes.push_back(scene);

  DrawPass overlay;
  overlay.viewport = {0, 0, 320, 240};
  overlay.clear = ClearFlags::eNothing;
  overlay.projection = glm::orthoLH_NO(0.0f, 320.0f, 0.0f, 240.0f, -1.0f, 1.0f);
  auto panel = Material::Create(Shader::kUI, "Panel");
  auto badge = Material::Create(Shader::kUI, "Badge");
  auto quad = [&](std::shared_ptr<const Material> material, float x, float y, Color color,
                  std::optional<PixelRect> clip) {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetVertices({{x, y, 0}, {x, y + 60, 0}, {x + 60, y + 60, 0}, {x + 60, y, 0}});
    mesh->SetColors(std::vector<Color32>(4, Color32::From(color)));
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    DrawItem item = Item(mesh, std::move(material), glm::mat4(1));
    item.canvas = true;
    item.clip = clip;
    overlay.transparent.push_back(item);
  };
  PixelRect window{20, 20, 90, 70};
  quad(panel, 10, 10, Color(1, 1, 1, 0.6f), std::nullopt);
  quad(panel, 40, 30, Color(0.2f, 0.4f, 1, 0.7f), window);
  quad(panel, 60, 40, Color(1, 0.3f, 0.2f, 0.5f), window);
  quad(badge, 50, 35, Color(0, 0, 0, 0.5f), std::nullopt);
  quad(panel, 70, 20, Color(0.3f, 1, 0.3f, 0.8f), std::nullopt);
  quad(panel, 80, 25, Color(1, 1, 0, 0.4f), std::nullopt);
  list.passes.push_back(overlay);

  GraphicsDevice::Current()->Draw(list);
  std::optional<Image> apart = GraphicsDevice::Current()->ReadPixels(nullptr);
  DrawCounts apartDraws = GraphicsDevice::Current()->LastDrawCounts();

  PartJoiner joiner;
  joiner.Begin();
  joiner.Join(list.passes[0].opaque);
  CanvasRunJoiner canvas;
  canvas.Begin();
  canvas.Join(list.passes[1].transparent);
  ASSERT_EQ(list.passes[0].opaque.size(), 2u) << "the ground and the figure";
  ASSERT_EQ(list.passes[1].transparent.size(), 4u) << "the two clipped and the last two join";
  GraphicsDevice::Current()->Draw(list);
  std::optional<Image> joined = GraphicsDevice::Current()->ReadPixels(nullptr);
  DrawCounts joinedDraws = GraphicsDevice::Current()->LastDrawCounts();

  ASSERT_TRUE(apart && joined);
  size_t differing = 0;
  for (size_t i = 0; i < apart->rgba.size(); ++i)
    differing += apart->rgba[i] != joined->rgba[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(apartDraws.shadows, 5);
  EXPECT_EQ(joinedDraws.shadows, 2);
  EXPECT_EQ(apartDraws.rims, 4);
  EXPECT_EQ(joinedDraws.rims, 1);
  EXPECT_EQ(joinedDraws.scene, 2);
  EXPECT_EQ(apartDraws.canvas, 6);
  EXPECT_EQ(joinedDraws.canvas, 4);
  // The figure shows at all: its middle is not the ground's green.
  glm::vec3 middle = [&] {
    Projection p;
    p.cameraToWorld = glm::inverse(glm::lookAtLH(glm::vec3(3, 5, -6), glm::vec3(0), glm::vec3(0, 1, 0)));
    p.fieldOfView = 40;
    p.targetWidth = 320;
    p.targetHeight = 240;
    return p.WorldToScreenPoint({0, 1, 0});
  }();
  Color32 figure = joined->Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_GT(figure.r, figure.g) << int(figure.r) << " " << int(figure.g);
}

TEST_F(GlDeviceTest, TransparentItemsBlendAndRenderTexturesCanBeReadAndSampled) {
  auto target = std::make_shared<RenderTexture>(64, 64);
  DrawList list;
  list.screenWidth = 320;
  list.screenHeight = 240;

  // First a camera into the texture: a red quad over blue.
  DrawPass offscreen = Pass({0, 0, -3}, 64, 64);
  offscreen.target = target;
  offscreen.clearColor = Color(0, 0, 1);
  offscreen.opaque.push_back(
      Item(MakeQuad({1, 1}, Color(1, 0, 0)), Material::Create(Shader::kUnlit), glm::mat4(1)));
  list.passes.push_back(offscreen);

  // Then the screen: the texture on a quad, and a half-transparent white quad over its left half.
  DrawPass screen = Pass({0, 0, -3}, 320, 240);
  screen.clearColor = Color(0, 0, 0);
  auto shown = Material::Create(Shader::kUnlit);
  shown->SetMainTexture(target);
  screen.opaque.push_back(Item(MakeQuad({2, 2}), shown, glm::mat4(1)));
  auto glass = Material::Create(Shader::kUnlitTransparent);
  glass->SetMainColor(Color(1, 1, 1, 0.5f));
  DrawItem veil = Item(MakeQuad({1, 3}), glass, Translate({-1.5f, 0, -0.1f}));
  veil.viewDepth = 2.9f;
  screen.transparent.push_back(veil);
  list.passes.push_back(screen);
  GraphicsDevice::Current()->Draw(list);

  std::optional<Image> texture = GraphicsDevice::Current()->ReadPixels(target.get());
  ASSERT_TRUE(texture);
  EXPECT_GT(texture->Pixel(32, 32).r, 200);
  EXPECT_GT(texture->Pixel(2, 2).b, 200);

  std::optional<Image> image = GraphicsDevice::Current()->ReadPixels(nullptr);
  ASSERT_TRUE(image);
  Color32 centre = image->Pixel(160, 120);
  EXPECT_GT(centre.r, 200);  // the red of the texture, seen through the camera
  EXPECT_LT(centre.b, 60);
  Color32 veiled = image->Pixel(35, 120);  // grey over black where only the veil is
  EXPECT_NEAR(veiled.r, 128, 20);
}

// Pictures packed into a page one after another, as the UI atlas packs them: each pack sends only its
// rectangle, and the page draws as one sent whole would, at full size and from its smaller levels.
TEST_F(GlDeviceTest, RegionsPackedIntoAPageDrawAsThePageSentWhole) {
  constexpr int kPage = 256, kSide = 32;
  auto picture = [](int seed) {
    Image image{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &image.rgba[static_cast<size_t>(y * kSide + x) * 4];
        p[0] = static_cast<uint8_t>(x * 8 + seed), p[1] = static_cast<uint8_t>(y * 8);
        p[2] = static_cast<uint8_t>((x ^ y) * 8 * seed), p[3] = 255;
      }
    }
    return image;
  };
  auto page = std::make_shared<Texture>("Page");
  page->SetPixels({kPage, kPage, std::vector<uint8_t>(kPage * kPage * 4, 0)});
  const Image first = picture(1), second = picture(3), third = picture(5);
  const PixelRect firstAt{8, 8, kSide, kSide}, secondAt{200, 120, kSide, kSide};
  const PixelRect thirdAt{44, 8, kSide, kSide};  // beside the first: a level's texel mixes both

  // Each picture at full size, then at a half and a quarter from the page's smaller levels.
  auto frame = [&](const std::shared_ptr<Texture>& texture) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass overlay;
    overlay.viewport = {0, 0, 320, 240};
    overlay.clearColor = Color(0, 0, 0);
    overlay.projection = glm::orthoLH_NO(0.0f, 320.0f, 0.0f, 240.0f, -1.0f, 1.0f);
    auto material = Material::Create(Shader::kUI, "Page");
    material->SetMainTexture(texture);
    auto quad = [&](PixelRect from, float x, float y, float side) {
      auto mesh = std::make_shared<Mesh>("quad");
      mesh->SetVertices({{x, y, 0}, {x, y + side, 0}, {x + side, y + side, 0}, {x + side, y, 0}});
      mesh->SetColors(std::vector<Color32>(4, Color32::From(Color(1, 1, 1))));
      const float u0 = static_cast<float>(from.x) / kPage, v0 = static_cast<float>(from.y) / kPage;
      const float u1 = static_cast<float>(from.x + from.width) / kPage;
      const float v1 = static_cast<float>(from.y + from.height) / kPage;
      mesh->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
      mesh->SetIndices({0, 1, 2, 0, 2, 3});
      DrawItem item = Item(mesh, material, glm::mat4(1));
      item.canvas = true;
      overlay.transparent.push_back(item);
    };
    quad(firstAt, 10, 10, kSide);
    quad(secondAt, 60, 10, kSide);
    quad(firstAt, 110, 10, kSide / 2.0f);
    quad(secondAt, 140, 10, kSide / 2.0f);
    quad(firstAt, 170, 10, kSide / 4.0f);
    quad(secondAt, 190, 10, kSide / 4.0f);
    quad(thirdAt, 210, 10, kSide / 4.0f);
    list.passes.push_back(overlay);
    GraphicsDevice::Current()->Draw(list);
    return GraphicsDevice::Current()->ReadPixels(nullptr).value_or(Image{});
  };
  auto shows = [](const Image& screen, int x0, int y0, const Image& expected) {
    int wrong = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        Color32 seen = screen.Pixel(x0 + x, y0 + y), want = expected.Pixel(x, y);
        wrong +=
            std::abs(seen.r - want.r) > 1 || std::abs(seen.g - want.g) > 1 || std::abs(seen.b - want.b) > 1;
      }
    }
    return wrong;
  };

  page->SetRegion(firstAt.x, firstAt.y, first);
  Image once = frame(page);
  ASSERT_FALSE(once.Empty());
  EXPECT_EQ(shows(once, 10, 10, first), 0);
  page->SetRegion(secondAt.x, secondAt.y, second);
  Image twice = frame(page);
  EXPECT_EQ(shows(twice, 10, 10, first), 0) << "the first picture stays";
  EXPECT_EQ(shows(twice, 60, 10, second), 0) << "the second arrives";
  page->SetRegion(thirdAt.x, thirdAt.y, third);
  Image thrice = frame(page);

  auto whole = std::make_shared<Texture>("Whole");
  whole->SetPixels(page->Pixels());
  Image sentWhole = frame(whole);
  size_t differing = 0;
  for (size_t i = 0; i < sentWhole.rgba.size(); ++i)
    differing += sentWhole.rgba[i] != thrice.rgba.at(i);
  EXPECT_EQ(differing, 0u) << "the smaller copies read the same smaller levels";
}

TEST_F(GlDeviceTest, CapturesEncodeAsPngAndJpegAndDecodeBack) {
  DrawList list;
  DrawPass pass = Pass({0, 0, -3}, Screen::Width(), Screen::Height());
  pass.clearColor = Color::Hex(0x4FB8E6);
  list.passes.push_back(pass);
  GraphicsDevice::Current()->Draw(list);
  std::optional<Image> image = GraphicsDevice::Current()->ReadPixels(nullptr);
  ASSERT_TRUE(image);
  for (bool jpeg : {false, true}) {
    std::vector<uint8_t> bytes = jpeg ? EncodeJpeg(*image, 85) : EncodePng(*image);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], jpeg ? 0xFF : 0x89);
    std::optional<Image> decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, image->width);
    EXPECT_NEAR(decoded->Pixel(5, 5).b, image->Pixel(5, 5).b, 4);
  }
  EXPECT_FALSE(DecodeImage({1, 2, 3}));
}

TEST_F(GlDeviceTest, PostPassReplacementShaderAndRenderScale) {
  auto red = MakeQuad({4, 4}, Color(1, 0, 0));
  auto lit = Material::Create(Shader::kLit);
  auto drawRed = [&](std::shared_ptr<const Shader> replacement, std::shared_ptr<const Material> post) {
    DrawList list;
    list.screenWidth = Screen::Width();
    list.screenHeight = Screen::Height();
    DrawPass pass = Pass({0, 0, -3}, Screen::Width(), Screen::Height());
    pass.lights.clear();
    pass.ambient = Color(0.2f, 0.2f, 0.2f);
    pass.replacement = std::move(replacement);
    pass.post = std::move(post);
    pass.opaque.push_back(Item(red, lit, glm::mat4(1)));
    list.passes.push_back(pass);
    GraphicsDevice::Current()->Draw(list);
    return GraphicsDevice::Current()->ReadPixels(nullptr).value_or(Image{});
  };
  Color32 dim = drawRed(nullptr, nullptr).Pixel(160, 120);
  EXPECT_NEAR(dim.r, 51, 6);  // red under a weak ambient light only
  Color32 flat = drawRed(Shader::Find(Shader::kUnlit), nullptr).Pixel(160, 120);
  EXPECT_GT(flat.r, 250);  // the unlit replacement ignores the lighting
  auto grey = Material::Create(Shader::kPostGrade);
  grey->SetFloat("_Saturation", 0);
  Color32 washed = drawRed(Shader::Find(Shader::kUnlit), grey).Pixel(160, 120);
  EXPECT_NEAR(washed.r, washed.g, 3);
  EXPECT_NEAR(washed.r, 76, 6);  // the luminance of pure red

  // A request for a smaller full-screen resolution draws fewer pixels; the window keeps its size.
  Screen::SetResolution(160, 120, true);
  Image small = drawRed(Shader::Find(Shader::kUnlit), nullptr);
  EXPECT_EQ(small.width, 160);
  EXPECT_EQ(m_Window->DrawableWidth(), 320);
  EXPECT_GT(small.Pixel(80, 60).r, 250);
  Screen::SetResolution(320, 240, true);
}

// On a software rasteriser the frame has one sample a pixel and the scene's edges are smoothed afterwards;
// canvases drawn over the scene keep their hard edges. A slanted black square on white, once as a scene
// mesh on the left and once as a canvas batch on the right: only the left one gets in-between greys, whether
// the canvas has a pass of its own or is drawn in the scene's.
TEST_F(GlDeviceTest, TheSceneIsSmoothedAndTheCanvasesOverItAreNot) {
  auto* device = dynamic_cast<gl::GlDevice*>(GraphicsDevice::Current());
  ASSERT_TRUE(device);
  ASSERT_EQ(device->Quality(), (gl::AntiAliasing{0, true})) << "the tests draw on llvmpipe";
  auto square = MakeQuad({1.2f, 1.2f}, Color(0, 0, 0));
  auto unlit = Material::Create(Shader::kUnlit);
  glm::mat4 tilt = glm::rotate(glm::mat4(1), glm::radians(30.0f), glm::vec3(0, 0, 1));
  // inWorld: the canvas is drawn by the scene's own camera, in its pass, as a canvas placed in the world is.
  auto draw = [&](bool scene, bool inWorld = false) {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass background = Pass({0, 0, -3}, 320, 240);
    background.lights.clear();
    background.clearColor = Color(1, 1, 1);
    if (scene) background.opaque.push_back(Item(square, unlit, Translate({-1, 0, 0}) * tilt));
    DrawItem batch = Item(square, unlit, Translate({1, 0, 0}) * tilt);
    batch.canvas = true;
    if (inWorld) background.transparent.push_back(batch);
    list.passes.push_back(background);
    if (!inWorld) {
      DrawPass canvas = background;
      canvas.clear = ClearFlags::eDepth;
      canvas.opaque.clear();
      canvas.transparent.push_back(batch);
      list.passes.push_back(canvas);
    }
    device->Draw(list);
    return device->ReadPixels(nullptr).value_or(Image{});
  };
  auto greys = [](const Image& image, int x0, int x1) {
    int count = 0, black = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = x0; x < x1; ++x) {
        int g = image.Pixel(x, y).g;
        count += g > 24 && g < 232;
        black += g <= 24;
      }
    }
    return std::pair(count, black);
  };
  Image both = draw(true);
  ASSERT_EQ(both.width, 320);
  auto [sceneGreys, sceneBlack] = greys(both, 0, 160);
  auto [canvasGreys, canvasBlack] = greys(both, 160, 320);
  EXPECT_GT(sceneBlack, 1000);
  EXPECT_GT(canvasBlack, 1000);
  EXPECT_GT(sceneGreys, 60) << "the scene's slanted edges are smoothed";
  EXPECT_EQ(canvasGreys, 0) << "the canvas keeps its hard edges";
  EXPECT_NEAR(sceneBlack, canvasBlack, canvasBlack / 10) << "smoothing moves no edge";

  // A frame of canvases alone is drawn straight into the picture, unsmoothed.
  Image canvasOnly = draw(false);
  EXPECT_EQ(greys(canvasOnly, 0, 160), std::pair(0, 0));
  EXPECT_EQ(greys(canvasOnly, 160, 320), std::pair(0, canvasBlack));

  // A canvas in the world, drawn in the scene's pass, goes over the smoothed scene with its hard edges.
  Image world = draw(true, true);
  EXPECT_GT(greys(world, 0, 160).first, 60) << "the scene is still smoothed";
  EXPECT_EQ(greys(world, 160, 320), std::pair(0, canvasBlack)) << "the world's canvas is not";
}

// The quality each device gets, from its renderer's name.
TEST(AntiAliasing, FollowsTheDevice) {
  struct Case {
    const char* renderer;
    int wanted, most;
    gl::AntiAliasing expected;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4, {0, true}},
      {"softpipe", 4, 4, {0, true}},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 4, 4, {0, true}},
      {"Apple Software Renderer", 4, 4, {0, true}},
      {"Mali-G57 MC2", 4, 16, {4, false}},
      {"Adreno (TM) 610", 4, 4, {4, false}},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", 4, 8, {4, false}},
      {"PowerVR Rogue GE8320", 4, 2, {2, false}},  // as many as the device has
      {"Old GPU", 4, 1, {0, true}},                // no multisampling: smoothed instead
      {"Mali-G57 MC2", 0, 16, {0, false}},         // none asked for
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, 4, {0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(gl::AntiAliasingFor(c.renderer, c.wanted, c.most), c.expected);
  }
}

TEST_F(GlDeviceTest, TextLinesFallBackForCyrillicAndSurviveBrokenBytes) {
  std::optional<Image> latin = RasterizeText("Harbour", 32);
  ASSERT_TRUE(latin);
  EXPECT_EQ(latin->height > 20 && latin->width > latin->height * 2, true);
  // Letters the game's font lacks come from another font: different letters give different pictures, where
  // missing-glyph boxes would all look alike.
  std::optional<Image> ge = RasterizeText("ГГГ", 32), zhe = RasterizeText("ЖЖЖ", 32);
  ASSERT_TRUE(ge && zhe);
  EXPECT_NE(ge->rgba, zhe->rgba);
  auto ink = [](const Image& image) {
    int count = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
      count += image.rgba[i] > 128;
    return count;
  };
  EXPECT_GT(ink(*ge), 50);
  std::optional<Image> broken = RasterizeText("ab\xFF\xC3", 32);  // a stray byte and a cut-off sequence
  ASSERT_TRUE(broken);
  EXPECT_GT(broken->width, 0);
  EXPECT_FALSE(RasterizeText("", 32));
}

TEST_F(GlDeviceTest, PresentingWaitsForAsManyBlanksAsTheQualitySettingsAsk) {
  QualitySettings& quality = QualitySettings::Current();
  const int before = quality.vSyncCount;
  for (int blanks : {0, 1, 0}) {
    quality.vSyncCount = blanks;
    m_Window->Present();
    EXPECT_EQ(m_Window->SwapInterval(), blanks);
  }
  quality.vSyncCount = before;
  m_Window->Present();
}

TEST(WindowError, NoDisplaySaysSoInOneLine) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  try {
    Window::Open({});
    FAIL() << "a window opened without a display";
  } catch (const WindowError& error) {
    std::string text = error.what();
    EXPECT_NE(text.find("display"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

// The day's looks read global values: windows (vertex alpha below one) glow while "_BuildingLightOn" is 1,
// and the road is lit warmly inside the light regions.
TEST_F(GlDeviceTest, WindowsAndRoadRegionsLightFromTheGlobals) {
  ShaderDesc windows;
  windows.program = ShaderProgram::eLitBuilding;
  auto building = std::make_shared<Material>(Shader::Register("Test/Building", windows), "Building");
  ShaderDesc road;
  road.program = ShaderProgram::eLitRoad;
  auto roadLook = std::make_shared<Material>(Shader::Register("Test/Road", road), "Road");
  const glm::vec3 eye{0, 12, -0.01f};  // straight down
  Projection p;
  p.cameraToWorld = glm::inverse(glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0)));
  p.fieldOfView = 40;
  p.targetWidth = 320;
  p.targetHeight = 240;
  auto draw = [&] {
    DrawList list;
    list.screenWidth = 320;
    list.screenHeight = 240;
    DrawPass pass = Pass(eye, 320, 240);
    pass.lights[0].shadows = ShadowMode::eNone;
    pass.opaque.push_back(
        Item(MakeBox({4, 0.2f, 8}, Color::Hex(0x5B6170)), roadLook, Translate({2, -0.1f, 0})));
    pass.opaque.push_back(
        Item(MakeBox({2, 0.2f, 2}, Color::Hex(0x7FC8E8, 240.0f / 255)), building, Translate({-2, 0, 0})));
    list.passes.push_back(pass);
    GraphicsDevice::Current()->Draw(list);
    std::optional<Image> image = GraphicsDevice::Current()->ReadPixels(nullptr);
    EXPECT_TRUE(image);
    auto at = [&](glm::vec3 world) {
      glm::vec3 screen = p.WorldToScreenPoint(world);
      return image->Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    return std::array<Color32, 3>{at({-2, 0.1f, 0}), at({1, 0, 2}), at({3, 0, -2})};
  };

  Shader::SetGlobalFloat("_BuildingLightOn", 0);
  Shader::SetGlobalColor("_BuildingLightColor", Color(1, 1, 0.3f, 1));
  Shader::SetGlobalFloat("_BuildingLightControl", 0.25f);
  Shader::SetGlobalColor("_LightPole_Region1", Color(0, 0, 4, 4));  // the road's half towards +z
  for (const char* empty : {"_LightPole_Region2", "_LightPole_Region3", "_LightPole_Region4"})
    Shader::SetGlobalColor(empty, Color(0, 0, 0, 0));
  auto [dayWindow, litRoad, darkRoad] = draw();
  EXPECT_GT(dayWindow.b, dayWindow.r) << "a window by day is glass";
  EXPECT_GT(litRoad.r, darkRoad.r + 40) << "lit " << int(litRoad.r) << " dark " << int(darkRoad.r);

  Shader::SetGlobalFloat("_BuildingLightOn", 1);
  auto [nightWindow, lit, dark] = draw();
  EXPECT_GT(nightWindow.r, 200);
  EXPECT_GT(nightWindow.g, 200);
  EXPECT_LT(nightWindow.b, nightWindow.r - 60) << "a lit window is warm yellow";
  Shader::SetGlobalFloat("_BuildingLightOn", 0);
  Shader::SetGlobalColor("_LightPole_Region1", Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace platform
