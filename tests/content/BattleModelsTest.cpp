// The battle's models: every monster stands on its foot with the parts a battle attaches to and the clips
// its step scripts play, every wall fills its even footprint and can fall, and contact sheets of the
// monsters, projectiles and walls and a battle ground with monsters on it are drawn for people to look at
// (build/shots/).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <pugixml.hpp>

#include "battle/camera/ATBattleCameraHelper.h"
#include "content/ModelNames.h"
#include "content/TownShot.h"
#include "engine/animation/Animation.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

using testsupport::SourceDir;

using townshot::ModelsIn;

struct ModelScene {
  TemplateLibrary templates;
  Scene scene;
  ModelScene() {
    templates.AddContentFolders(SourceDir() / "content");
    scene.SetTemplates(&templates);
  }
};

// The bounds of every mesh under an object, in its parent's space, as it stands now.
Bounds WorldBounds(SceneObject& root) {
  Bounds all;
  std::vector<SceneObject*> todo{&root};
  while (!todo.empty()) {
    SceneObject* at = todo.back();
    todo.pop_back();
    for (SceneObject* child : at->Children())
      todo.push_back(child);
    auto* filter = at->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) continue;
    Bounds local = filter->SharedMesh()->LocalBounds();
    for (int corner = 0; corner < 8; ++corner) {
      Vec3 c{corner & 1 ? local.Max().x : local.Min().x, corner & 2 ? local.Max().y : local.Min().y,
             corner & 4 ? local.Max().z : local.Min().z};
      all.Encapsulate(at->TransformPoint(c).Glm());
    }
  }
  return all;
}

const char* const kMonsterClips[] = {"idle", "ready", "walk", "strike", "shoot", "skill", "flinch", "fall"};

TEST(BattleModels, MonstersStandWithTheirPartsAndClips) {
  ModelScene library;
  std::vector<std::string> monsters = ModelsIn("Monster");
  ASSERT_GE(monsters.size(), 12u);
  for (const std::string& name : monsters) {
    SCOPED_TRACE(name);
    SceneObject& monster = library.templates.Instantiate(library.scene, name);
    for (const char* point : {"body", "head", "foot"})
      EXPECT_TRUE(monster.Find(point)) << "no attachment point " << point;
    auto* animation = monster.GetComponent<Animation>();
    ASSERT_TRUE(animation);
    for (const char* clip : kMonsterClips)
      EXPECT_TRUE(animation->GetClip(clip)) << "no clip " << clip;
    library.scene.Frame(1.0f / 30);
    Bounds standing = WorldBounds(monster);
    EXPECT_NEAR(standing.Min().y, 0, 0.12f) << "stands on the ground";
    EXPECT_GT(standing.Size().y, 0.8f);
    EXPECT_LT(standing.Size().x, 4.0f) << "fits the battle's cells";
    // The head is above the body and ahead of it: monsters face +z.
    EXPECT_GT(monster.Find("head")->Position().y, monster.Find("body")->Position().y);
    EXPECT_GT(monster.Find("head")->Position().z, monster.Find("body")->Position().z);
    // A fall lays it down: it ends lower than it stood and stays there.
    animation->Play("fall");
    for (int frame = 0; frame < 60; ++frame)
      library.scene.Frame(1.0f / 30);
    Bounds fallen = WorldBounds(monster);
    EXPECT_LT(fallen.Max().y, standing.Max().y * 0.85f) << "lies down when it falls";
    // A strike reaches forward at its height.
    animation->Play("strike");
    float reach = monster.Find("head")->Position().z;
    for (int frame = 0; frame < 10; ++frame)
      library.scene.Frame(1.0f / 30);
    EXPECT_GT(monster.Find("head")->Position().z, reach + 0.1f) << "lunges forward";
  }
}

TEST(BattleModels, WallsFillTheirEvenFootprintAndFall) {
  struct Case {
    const char* name;
    int x, z;
  };
  const Case cases[] = {
      {"wall_stone", 2, 2}, {"wall_stone_long", 2, 6}, {"wall_spikes", 2, 4}, {"portal_storm", 4, 4}};
  ModelScene library;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& wall = library.templates.Instantiate(library.scene, c.name);
    Bounds bounds = WorldBounds(wall);
    EXPECT_NEAR(bounds.Size().x, c.x, 0.15f);
    EXPECT_NEAR(bounds.Size().z, c.z, 0.15f);
    EXPECT_NEAR(bounds.Min().y, 0, 0.02f);
    auto* animation = wall.GetComponent<Animation>();
    ASSERT_TRUE(animation && animation->GetClip("fall"));
    EXPECT_TRUE(animation->CurrentClip().empty()) << "stands still until it falls";
    ASSERT_TRUE(wall.Find("hp"));
    EXPECT_GT(wall.Find("hp")->Position().y, bounds.Max().y);
  }
}

using townshot::Save;

Image Draw(Scene& scene, Vec3 target, Vec3 euler, float distance, float fov) {
  SceneObject& eye = scene.Create("Camera");
  eye.SetEulerAngles(euler);
  eye.SetPosition(target - eye.Forward() * distance);
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetFieldOfView(fov);
  camera.SetBackgroundColor(platform::town::kSea);
  camera.SetMain(true);
  scene.Frame(1.0f / 30);
  RenderPipeline::Render();
  std::optional<Image> picture = RenderPipeline::CaptureScreen();
  if (!picture) throw std::runtime_error("no picture");
  return *picture;
}

// Rows of monsters, projectiles and walls with their names, turned a little from the camera, holding the pose
// of a clip.
TEST(BattleModels, ContactSheetOfTheMonsters) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1920, 1080);
  ModelScene library;
  platform::town::AddSun(library.scene, 0.7f);
  SceneObject& plate = library.scene.Create("Plate");
  plate.SetPosition({9, -0.5f, -4});
  plate.AddComponent<MeshFilter>().SetSharedMesh(MakeBox({40, 1, 24}, platform::town::kGrass));
  plate.AddComponent<MeshRenderer>().SetSharedMaterial(DefaultMaterial());
  std::vector<std::string> names = ModelsIn("Monster");
  for (const std::string& name : ModelsIn("Ammo"))
    names.push_back(name);
  for (const std::string& name : ModelsIn("Wall"))
    names.push_back(name);
  constexpr int kColumns = 7;
  constexpr float kCell = 3.0f;
  for (size_t i = 0; i < names.size(); ++i) {
    Vec3 at{(i % kColumns) * kCell, 0, -static_cast<float>(i / kColumns) * kCell * 1.1f};
    SceneObject& spot = library.scene.Create(names[i] + " spot");
    spot.SetPosition(at + Vec3{0, names[i].starts_with("ammo_") ? 0.8f : 0.0f, 0});
    spot.SetEulerAngles({0, 200, 0});
    float scale = names[i].starts_with("ammo_") ? 2.0f : names[i] == "portal_storm" ? 0.6f : 1.0f;
    spot.SetLocalScale(Vec3::One() * scale);
    library.templates.Instantiate(library.scene, names[i], &spot);
    SceneObject& label = library.scene.Create(names[i] + " label");
    label.SetPosition(at + Vec3{0, 0.05f, -1.3f});
    label.SetEulerAngles({60, 0, 0});
    auto& words = label.AddComponent<TextMesh>();
    words.SetText(names[i]);
    words.SetCharacterSize(0.25f);
    words.SetColor(platform::town::kWall);
  }
  float rows = std::ceil(names.size() / static_cast<float>(kColumns));
  Image picture =
      Draw(library.scene, {(kColumns - 1) * kCell / 2, 0, -(rows - 1) * kCell * 0.55f}, {40, 0, 0}, 24, 40);
  Save(picture, "battle-models.png");
}

// Only what stands on a battle ground throws shadows: its land, sand and sea (boxes up to 104 m across)
// would fill the whole shadow map every frame of a battle, with nothing beneath them to be shadowed. The
// land still covers the map and takes the monsters' shadows.
TEST(BattleModels, AGroundsLandTakesShadowsAndThrowsNone) {
  for (const char* ground : {"ground_meadow", "ground_beach", "ground_cliffs"}) {
    SCOPED_TRACE(ground);
    ModelScene library;
    SceneObject& root = library.templates.Instantiate(library.scene, ground);
    library.scene.Frame(1.0f / 30);
    Bounds land;
    int casters = 0;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
      auto* filter = renderer->Object().GetComponent<MeshFilter>();
      ASSERT_TRUE(filter && filter->SharedMesh());
      const Mesh& mesh = *filter->SharedMesh();
      const std::vector<glm::vec3>& v = mesh.Vertices();
      if (renderer->ShadowCastingMode() == ShadowCasting::eOff) {
        EXPECT_TRUE(renderer->ReceiveShadows());
        for (const glm::vec3& p : v)
          land.Encapsulate(renderer->Object().TransformPoint(Vec3(p)).Glm());
        continue;
      }
      ++casters;
      float largest = 0;
      for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const std::vector<uint32_t>& index = mesh.Indices(sub);
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
          glm::vec3 a = v[index[i]], b = v[index[i + 1]], c = v[index[i + 2]];
          largest = std::max(largest, 0.5f * glm::length(glm::cross(b - a, c - a)));
        }
      }
      EXPECT_LT(largest, 20.0f) << "a caster has a face of " << largest << " square metres";
    }
    EXPECT_GE(casters, 1) << "the trees, rocks and palms throw shadows";
    EXPECT_LE(land.Min().x, 0);
    EXPECT_LE(land.Min().z, 0);
    EXPECT_GE(land.Max().x, 64);
    EXPECT_GE(land.Max().z, 64);
  }
}

// The shipped tunables of what films a battle: the battle camera's template and the city scene's camera.
struct BattleFilming {
  float maxDistance = 0, widestFov = 0, nearClip = 0, farClip = 0;
};

BattleFilming ShippedFilming() {
  BattleFilming filming;
  pugi::xml_document camera, city;
  EXPECT_TRUE(camera.load_file((SourceDir() / "content/scenes/ATBattleCamera.xml").c_str()));
  EXPECT_TRUE(city.load_file((SourceDir() / "content/scenes/torv_city.xml").c_str()));
  const pugi::xml_node tunables = camera.child("Object");
  filming.maxDistance = tunables.attribute("MAX_DISTANCE_FROM_TARGETS").as_float();
  for (const char* fov : {"FOV_DEFAULT", "FOV_PAUSED", "FOV_ACTION"})
    filming.widestFov = std::max(filming.widestFov, tunables.attribute(fov).as_float());
  const pugi::xml_node sceneCam = city.find_node([](const pugi::xml_node& node) {
    return std::string_view(node.attribute("name").value()) == "SceneCam";
  });
  filming.nearClip = sceneCam.attribute("m_NearClip").as_float();
  filming.farClip = sceneCam.attribute("m_FarClip").as_float();
  EXPECT_GT(filming.maxDistance, 0);
  EXPECT_GT(filming.widestFov, 0);
  EXPECT_GT(filming.farClip, filming.nearClip);
  return filming;
}

// Where the view of a camera at `eye` looking at `target` meets the plane y = `level`: the points where the
// twelve edges of its frustum cross the plane, whose hull is all of the plane that the camera shows.
std::vector<glm::vec2> ViewOnPlane(glm::vec3 eye, glm::vec3 target, float fovDeg, float aspect,
                                   const BattleFilming& filming, float level) {
  const glm::vec3 forward = glm::normalize(target - eye);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  const float ty = std::tan(glm::radians(fovDeg / 2)), tx = ty * aspect;
  glm::vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    const float depth = i & 4 ? filming.farClip : filming.nearClip;
    corners[i] = eye + depth * (forward + (i & 1 ? tx : -tx) * right + (i & 2 ? ty : -ty) * up);
  }
  std::vector<glm::vec2> points;
  for (int a = 0; a < 8; ++a) {
    for (int b = a + 1; b < 8; ++b) {
      const int differ = a ^ b;
      if (differ != 1 && differ != 2 && differ != 4) continue;  // an edge joins corners one bit apart
      const float da = corners[a].y - level, db = corners[b].y - level;
      if ((da > 0) == (db > 0)) continue;
      const glm::vec3 at = corners[a] + (corners[b] - corners[a]) * (da / (da - db));
      points.push_back({at.x, at.z});
    }
  }
  return points;
}

// Each battle ground's land reaches past every edge that the battle camera can show: from any framing
// distance up to its largest, at any bearing and any elevation, over any point of the field, at its widest
// field of view and on screens from 4:3 to 2560 x 1080, everything the camera shows of the ground out to its
// far clip lies on the ground's largest box (the sea round the town and the beach, the outer land
// elsewhere), so no edge of it is ever in a battle or a replay. Growing a box of the one land mesh costs no
// draw.
TEST(BattleModels, EveryBattleGroundReachesPastWhatTheBattleCameraShows) {
  const BattleFilming filming = ShippedFilming();
  struct Ground {
    const char* name;
    float field;  // the map the battle is fought on, from (0, 0)
  };
  for (const Ground ground : {Ground{"Ground", 50}, Ground{"ground_meadow", 64}, Ground{"ground_beach", 64},
                              Ground{"ground_cliffs", 64}}) {
    SCOPED_TRACE(ground.name);
    ModelScene library;
    SceneObject& root = library.templates.Instantiate(library.scene, ground.name);
    SceneObject* land = root.Find("Land");
    ASSERT_NE(land, nullptr);
    Bounds extent = WorldBounds(*land);
    // The plane of the land's lowest bottom: seen from above, the farthest any of its tops can be seen.
    const float level = extent.Min().y;
    float worst = 0;  // how far past its box the land would have to reach, at most
    for (float aspect : {4.0f / 3, 16.0f / 9, 2560.0f / 1080})
      for (float x : {0.0f, ground.field / 2, ground.field})
        for (float z : {0.0f, ground.field / 2, ground.field})
          for (float framing : {5.0f, filming.maxDistance / 2, filming.maxDistance})
            for (float elevation = 5; elevation <= 85; elevation += 10)
              for (float bearing = 0; bearing < 360; bearing += 7.5f) {
                const Vec3 lookAt{x, 1, z};
                // A screen narrower than 16:9 stands farther back.
                const float distance = framing * ATBattleCameraHelper::NarrowScreenFactor(aspect);
                const Vec3 eye = ATBattleCameraHelper::CameraPositionFor(
                    ATBattleCameraHelper::GroundPointFor(lookAt, elevation), distance, elevation, bearing);
                for (const glm::vec2 p :
                     ViewOnPlane(eye.Glm(), lookAt.Glm(), filming.widestFov, aspect, filming, level))
                  worst = std::max({worst, extent.Min().x - p.x, p.x - extent.Max().x, extent.Min().z - p.y,
                                    p.y - extent.Max().z});
              }
    EXPECT_LE(worst, 0) << "the land, (" << extent.Min().x << ", " << extent.Min().z << ") to ("
                        << extent.Max().x << ", " << extent.Max().z << "), ends " << worst
                        << " short of what the battle camera shows";
  }
}

// A battle ground with two teams on it, as a battle lays them out: defenders west, the team east.
TEST(BattleModels, AGroundWithMonstersOnIt) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  for (const char* ground : {"ground_meadow", "ground_beach", "ground_cliffs"}) {
    SCOPED_TRACE(ground);
    ModelScene library;
    platform::town::AddSun(library.scene, 0.7f);
    library.templates.Instantiate(library.scene, ground);
    const char* west[] = {"mon_mossback", "mon_emberkit", "mon_thornling", "mon_voltwing"};
    const char* east[] = {"mon_puddlepup", "mon_sparkit", "mon_bubblebelle", "mon_galeheart"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& a = library.templates.Instantiate(library.scene, west[i]);
      a.SetPosition({26.0f, 0, 22.0f + i * 3});
      a.SetEulerAngles({0, 90, 0});
      SceneObject& b = library.templates.Instantiate(library.scene, east[i]);
      b.SetPosition({36.0f, 0, 22.0f + i * 3});
      b.SetEulerAngles({0, -90, 0});
      b.GetComponent<Animation>()->Play(i % 2 ? "walk" : "ready");
    }
    SceneObject& wall = library.templates.Instantiate(library.scene, "wall_stone_long");
    wall.SetPosition({31, 0, 26});
    for (int frame = 0; frame < 5; ++frame)
      library.scene.Frame(1.0f / 30);
    Image picture = Draw(library.scene, {31, 0, 26.5f}, {38, 180, 0}, 24, 40);
    Save(picture, std::string("battle-") + ground + ".png");
  }
}

}  // namespace
