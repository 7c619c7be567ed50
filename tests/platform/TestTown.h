/*
 * Builds a small fixed scene in code, so that picture tests need no asset files. The helpers in
 * the inner namespace make meshes and place them; the Town constructor assembles ground,
 * buildings, effects, two cameras and a canvas, then runs the scene for a while. The lookout
 * camera renders into a texture that the canvas shows, so one frame exercises both render targets.
 * Tests sample pixels and project points at fixed coordinates, so moving an object here can break
 * their expectations.
 */
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/StillParts.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/Window.h"

namespace platform {

using namespace engine;

// The toy town that the picture tests of the renderer and the canvas draw.
namespace town {
constexpr Color kGrass = Color::Hex(0x8CCB5E);
constexpr Color kRoad = Color::Hex(0x5B6170);
constexpr Color kSea = Color::Hex(0x4FB8E6);
constexpr Color kWall = Color::Hex(0xFFF1D6);
constexpr Color kTerracotta = Color::Hex(0xD9653B);
constexpr Color kTeal = Color::Hex(0x2A9D8F);
constexpr Color kMustard = Color::Hex(0xE9B949);

// The position is local to the parent, or to the scene without one. The scene owns the object, so
// the returned reference is good only as long as the scene keeps it.
inline SceneObject& Part(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Vec3 at,
                         SceneObject* parent = nullptr, std::shared_ptr<Material> material = nullptr) {
  SceneObject& object = scene.Create(name, parent);
  object.SetLocalPosition(at);
  object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<MeshRenderer>().SetSharedMaterial(material ? material : DefaultMaterial());
  return object;
}

// Primitives are centred on their origin, so each is lifted by half its height to stand on y = 0.
// With height 1.2 the walls reach 1.2 and the roof runs from there to 2.1. The two roof wedges
// meet at z = 0, one turned by 180 degrees, and overhang the walls by 0.2 at front and back.
inline std::shared_ptr<Mesh> House(Color roof, float height) {
  MeshBuilder b("House");
  b.Box({2, height, 2}, kWall, Translate({0, height / 2, 0}));
  b.Wedge({2.3f, 0.9f, 1.2f}, roof, Translate({0, height + 0.45f, -0.6f}) * RotateEuler({0, 180, 0}));
  b.Wedge({2.3f, 0.9f, 1.2f}, roof, Translate({0, height + 0.45f, 0.6f}));
  b.Box({0.3f, 0.8f, 0.3f}, kTerracotta, Translate({0.6f, height + 0.9f, 0.4f}));  // chimney
  b.Box({0.5f, 0.8f, 0.05f}, Color::Hex(0x8A5A3B), Translate({0, 0.4f, -1.01f}));  // door
  return b.Build();
}

inline std::shared_ptr<Mesh> Tree() {
  MeshBuilder b("Tree");
  b.Cylinder(0.15f, 0.8f, 6, Color::Hex(0x8A5A3B), Translate({0, 0.4f, 0}));
  // The cone spans 0.7 to 2.3 and so overlaps the top of the trunk, which ends at 0.8, leaving no
  // gap.
  b.Cone(0.7f, 1.6f, 7, Color::Hex(0x4E9F3D), Translate({0, 1.5f, 0}));
  return b.Build();
}

inline std::shared_ptr<Mesh> Tower() {
  MeshBuilder b("Tower");
  b.Cylinder(0.8f, 4, 10, kWall, Translate({0, 2, 0}));
  // Sits exactly on the shaft: from 4.0 to 5.6.
  b.Cone(1.1f, 1.6f, 10, kTeal, Translate({0, 4.8f, 0}));
  return b.Build();
}

inline std::shared_ptr<Mesh> Tank() {
  MeshBuilder b("Tank");
  b.Cylinder(1.0f, 1.6f, 12, Color::Hex(0xE8E2D0), Translate({0, 0.8f, 0}));
  // The scale applies first and the move second, which gives a dome top at 1.6 + 0.6 = 2.2. In the
  // other order the lift would shrink too, to 0.96.
  b.Sphere(1.0f, 12, 6, kMustard, Translate({0, 1.6f, 0}) * Scale({1, 0.6f, 1}));
  return b.Build();
}

// The town's warm afternoon sun with soft shadows, over a cool ambient light.
inline Light& AddSun(Scene& scene, float shadowStrength) {
  // Goes to the current render settings, not to the scene's objects, unlike everything else set
  // here.
  RenderSettings::Current().ambientLight = Color(0.55f, 0.56f, 0.62f);
  SceneObject& sun = scene.Create("Sun");
  sun.SetEulerAngles({50, -35, 0});
  Light& light = sun.AddComponent<Light>();
  light.SetColor(Color(1, 0.93f, 0.8f));
  light.SetIntensity(0.75f);
  light.SetShadows(ShadowMode::eSoft);
  light.SetShadowStrength(shadowStrength);
  return light;
}

// The toy town of the engine's picture tests: lit primitives with shadows, a transparent line, a fountain of
// particles, and a second camera whose picture is shown in a corner of the screen.
}  // namespace town

using namespace town;

// The raw pointers refer to objects owned by the scene member, so they are valid only while this
// Town lives.
struct Town {
  Scene scene;
  Camera* camera = nullptr;
  Camera* lookout = nullptr;
  SceneObject* tower = nullptr;
  std::shared_ptr<RenderTexture> lookoutView = std::make_shared<RenderTexture>(256, 192);
  Canvas* canvas = nullptr;

  Town() {
    AddSun(scene, 0.8f);

    SceneObject& ground = scene.Create("Ground");
    // Surfaces are layered by height to avoid flicker where they overlap: the sea's top is at
    // -0.05, the grass at 0, the road at 0.045 and the markings at 0.07. The sea reaches from z =
    // 16 to 28 and shows only past the grass edge at 20.
    Part(scene, "Grass", MakeBox({40, 0.2f, 40}, kGrass), {0, -0.1f, 0}, &ground);
    Part(scene, "Sea", MakeBox({40, 0.2f, 12}, kSea), {0, -0.15f, 22}, &ground);
    Part(scene, "Road", MakeBox({40, 0.05f, 2.4f}, kRoad), {0, 0.02f, -3}, &ground);
    for (int i = -9; i <= 9; ++i) {
      Part(scene, "Marking", MakeBox({0.8f, 0.02f, 0.12f}, Color::White()), {i * 2.0f, 0.06f, -3}, &ground);
    }
    // Comes after the last ground part, so that all of them end up in the one mesh that a test
    // counts as a single draw.
    MergeStillParts(ground);

    SceneObject& town = scene.Create("Town");
    const Color roofs[] = {kTerracotta, kTeal, kMustard, kTerracotta};
    // Heights grow 1.2, 1.5, 1.8, 2.1 and the turns go -20, -5, 10, 25 degrees, so no two houses
    // look alike.
    for (int i = 0; i < 4; ++i) {
      SceneObject& house =
          Part(scene, "House", House(roofs[i], 1.2f + 0.3f * i), {-6.0f + i * 3.2f, 0, 1}, &town);
      house.SetEulerAngles({0, i * 15.0f - 20, 0});
    }
    tower = &Part(scene, "Tower", Tower(), {6, 0, 2}, &town);
    Part(scene, "Tank", Tank(), {9, 0, -0.5f}, &town);
    for (int i = 0; i < 6; ++i)
      Part(scene, "Tree", Tree(), {-9.0f + i * 3.3f, 0, 5.5f + (i % 2)}, &town);
    MeshBuilder lamp("Street Lamp");
    lamp.Cylinder(0.08f, 3, 6, Color::Hex(0x27365B), Translate({0, 1.5f, 0}));
    lamp.Sphere(0.25f, 8, 5, Color::Hex(0xFFE9A8), Translate({0, 3.1f, 0}));
    // A picture test samples this lamp's shadow on the grass, so its place and the sun's angles
    // belong together.
    Part(scene, "Street Lamp", lamp.Build(), {-3, 0, -8}, &town);
    Part(scene, "Basin", MakeCylinder(0.7f, 0.3f, 12, Color::Hex(0xC9C3B3)), {3, 0.15f, -0.5f}, &town);

    SceneObject& path = scene.Create("Path");
    auto& line = path.AddComponent<LineRenderer>();
    line.SetPositions({{-8, 0.3f, -1}, {-3, 0.8f, -1.5f}, {2, 0.5f, -1}, {7, 1.2f, -1.8f}});
    line.SetWidth(0.25f, 0.12f);
    line.SetColors(Color(1, 0.4f, 0.3f, 0.9f), Color(1, 0.9f, 0.2f, 0.3f));

    SceneObject& fountain = scene.Create("Fountain");
    fountain.SetPosition({3, 0.3f, -0.5f});
    fountain.SetEulerAngles({-90, 0, 0});  // +z up
    auto& sparks = fountain.AddComponent<ParticleSystem>();
    sparks.startSpeed = 4;
    sparks.gravity = 0.45f;
    sparks.emissionRate = 80;
    sparks.startSize = 0.45f;
    sparks.endSizeFactor = 0.4f;
    sparks.shapeAngle = 12;
    sparks.startColor = Color(0.85f, 0.97f, 1, 1);
    // Fades to zero alpha, so sparks vanish gradually instead of popping out.
    sparks.endColor = Color(1, 1, 1, 0);

    SceneObject& sign = scene.Create("Sign");
    sign.SetPosition({-1, 3.2f, -1});
    sign.SetEulerAngles({20, 0, 0});
    auto& words = sign.AddComponent<TextMesh>();
    words.SetText("Harbour Street · Гавань");
    words.SetCharacterSize(0.7f);
    words.SetColor(Color::Hex(0x27365B));

    SceneObject& eye = scene.Create("Main Camera");
    eye.SetPosition({0, 11, -16});
    eye.LookAt({0, 0, 1.5f});
    camera = &eye.AddComponent<Camera>();
    camera->SetFieldOfView(40);
    camera->SetMain(true);

    SceneObject& watch = scene.Create("Lookout");
    watch.SetPosition({12, 6, 8});
    // Needs the tower to exist already, so this follows the buildings.
    watch.LookAt(tower->Position());
    lookout = &watch.AddComponent<Camera>();
    // A lower depth than the main camera puts this pass first, so the texture is filled before the
    // canvas draws it.
    lookout->SetDepth(-1);
    lookout->SetTargetTexture(lookoutView);
    lookout->SetBackgroundColor(Color::Hex(0xFFF6E3));

    // The second camera's picture in the top right corner, an image on the screen's canvas.
    SceneObject& ui = scene.Create("Canvas");
    canvas = &ui.AddComponent<Canvas>();
    SceneObject& picture = scene.Create("Lookout Picture", &ui);
    auto& rect = picture.AddComponent<RectTransform>();
    // Anchors and pivot all sit in the top right corner, so the offset of -16 is a margin: the
    // picture covers 16 to 272 units from the right edge and 16 to 208 from the top.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({256, 192});
    rect.SetAnchoredPosition({-16, -16});
    picture.AddComponent<UIImage>().SetTexture(lookoutView);
    // Fixed steps adding up to one second, independent of the clock; at 80 sparks a second that is
    // about 80 emitted.
    for (int i = 0; i < 30; ++i)
      scene.Frame(1.0f / 30);  // the fountain gets going
  }
};

// A window off screen, for pictures without a display, whatever driver an earlier case of this process set.
inline std::unique_ptr<Window> OpenHidden(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The final 0 keeps an audio driver that is already set, whereas the video driver above is
  // overwritten. Both have to be in place before the window opens.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  WindowOptions options;
  options.hidden = true;
  options.width = width;
  options.height = height;
  return Window::Open(options);
}

}  // namespace platform
