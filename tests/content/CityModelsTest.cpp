// The city's models: every building model stands upright in its footprint with a place for its hit-point
// bar, and contact sheets of the buildings and of the construction, road and ground pieces are drawn for
// people to look at (build/shots/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/Strings.h"
#include "content/ModelNames.h"
#include "content/TownShot.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/templates/TemplateLibrary.h"
#include "pack/Csv.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

using testsupport::SourceDir;

using townshot::ModelsIn;

using testsupport::ReadFile;

// A table of the content as rows of cells by column name.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& name) {
  fs::path path = SourceDir() / "content" / "tables" / (name + ".csv");
  std::vector<std::map<std::string, std::string>> rows;
  if (!fs::exists(path)) return rows;
  std::vector<pack::CsvRecord> records = pack::ParseCsv(ReadFile(path), name);
  for (size_t r = 1; r < records.size(); ++r) {
    std::map<std::string, std::string> row;
    const std::vector<std::string>& header = records[0].cells;
    for (size_t c = 0; c < header.size() && c < records[r].cells.size(); ++c)
      row[header[c]] = records[r].cells[c];
    rows.push_back(std::move(row));
  }
  return rows;
}

// Every building model the tables name, with the footprint (x, y cells) of its building.
std::map<std::string, glm::ivec2> BuildingFootprints() {
  std::map<std::string, std::vector<std::string>> levels;
  for (auto& row : ReadTable("tModelBuilding")) {
    for (int level = 1; level <= 30; ++level) {
      std::string cell = row["Level" + std::to_string(level)];
      for (const std::string& variant : base::Split(cell, '#'))
        if (!variant.empty()) levels[row["ItemName"]].push_back(variant);
    }
  }
  std::map<std::string, glm::ivec2> footprints;
  for (auto& row : ReadTable("tBuildings")) {
    std::vector<std::string> size = base::Split(row["Size"], ',');
    if (size.size() != 2 || row["ConfigFile"].empty()) continue;
    for (const std::string& model : levels[row["ConfigFile"]])
      footprints[model] = {std::stoi(size[0]), std::stoi(size[1])};
  }
  return footprints;
}

struct ShippedTemplates {
  TemplateLibrary templates;
  ShippedTemplates() { templates.AddContentFolders(SourceDir() / "content"); }
};

Bounds MeshBounds(SceneObject& model) {
  auto* filter = model.GetComponent<MeshFilter>();
  return filter && filter->SharedMesh() ? filter->SharedMesh()->LocalBounds() : Bounds{};
}

TEST(CityModels, EveryBuildingStandsUprightInItsFootprint) {
  std::map<std::string, glm::ivec2> footprints = BuildingFootprints();
  if (footprints.empty()) GTEST_SKIP() << "the building tables are not in the content yet";
  ShippedTemplates library;
  Scene scene;
  scene.SetTemplates(&library.templates);
  std::set<std::string> authored;
  for (const std::string& name : ModelsIn("Building/city"))
    authored.insert(name);
  for (const auto& [name, footprint] : footprints) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(authored.contains(name)) << "no model for it in models/Building/city";
    SceneObject& model = library.templates.Instantiate(scene, name);
    // Authored z-up: the root stands the mesh up, so the mesh's z is the height above the ground.
    Vec3 up = model.Forward();
    EXPECT_NEAR(up.y, 1, 0.001f) << "the mesh's +z points up";
    Bounds bounds = MeshBounds(model);
    ASSERT_FALSE(bounds.Empty());
    EXPECT_NEAR(bounds.Min().z, 0, 0.02f) << "stands on the ground";
    EXPECT_GT(bounds.Size().z, 0.1f);
    EXPECT_LE(bounds.Size().x, footprint.x + 0.01f) << "fits its footprint along x";
    EXPECT_LE(bounds.Size().y, footprint.y + 0.01f) << "fits its footprint along y";
    EXPECT_NEAR(bounds.center.x, 0, footprint.x * 0.25f) << "centred on its footprint";
    EXPECT_NEAR(bounds.center.y, 0, footprint.y * 0.25f);
    // A battle hangs the hit-point bar on the child "hp": over the roof, upright again.
    SceneObject* hp = model.Find("hp");
    ASSERT_TRUE(hp);
    EXPECT_GT(hp->LocalPosition().z, bounds.Max().z);
    EXPECT_LT(hp->LocalPosition().z, bounds.Max().z + 1);
    EXPECT_NEAR(hp->Up().y, 1, 0.001f);
  }
}

TEST(CityModels, ConstructionPiecesHaveARoofAndFitTheirFootprint) {
  ShippedTemplates library;
  Scene scene;
  scene.SetTemplates(&library.templates);
  for (const char* kind : {"Scaffold_", "Veil_"}) {
    for (int x = 1; x <= 4; ++x) {
      for (int y = 1; y <= 4; ++y) {
        std::string name = kind + std::to_string(x) + std::to_string(y);
        SCOPED_TRACE(name);
        SceneObject& piece = library.templates.Instantiate(scene, name);
        SceneObject* roof = piece.Find("roof");
        ASSERT_TRUE(roof) << "the construction lifts its roof";
        Bounds base = MeshBounds(piece), top = MeshBounds(*roof);
        EXPECT_LE(base.Size().x, x + 0.01f);
        EXPECT_LE(base.Size().y, y + 0.01f);
        EXPECT_LE(top.Size().x, x + 0.01f);
        EXPECT_LE(top.Size().y, y + 0.01f);
        EXPECT_LT(top.Min().z, -4) << "the frame hangs from the roof down into the ground";
      }
    }
  }
}

// One picture of many models on a grass plate, each at the centre of its cell of the sheet, named below.
struct Sheet {
  std::unique_ptr<platform::Window> window;
  ShippedTemplates library;
  Scene scene;
  Camera* camera = nullptr;
  std::vector<std::pair<std::string, Vec3>> placed;
  int columns;
  float cell;

  Sheet(int width, int height, int columnCount, float cellSize)
      : window(platform::OpenHidden(width, height)), columns(columnCount), cell(cellSize) {
    scene.SetTemplates(&library.templates);
    platform::town::AddSun(scene, 0.7f);
  }

  // A scaffold's or veil's roof is raised to `roof`, as a construction lifts it.
  void Add(const std::string& name, float scale = 1, float roof = 0) {
    int index = static_cast<int>(placed.size());
    Vec3 at{(index % columns) * cell, 0, -(index / columns) * cell};
    // Each stands as a building facing south would: its front (+x) towards the camera.
    SceneObject& holder = scene.Create(name + " spot");
    holder.SetPosition(at);
    holder.SetEulerAngles({0, 90, 0});
    holder.SetLocalScale(Vec3::One() * scale);
    SceneObject& model = library.templates.Instantiate(scene, name, &holder);
    if (SceneObject* top = model.Find("roof")) top->SetPosition(top->Position() + Vec3{0, roof, 0});
    SceneObject& label = scene.Create(name + " label");
    label.SetPosition(at + Vec3{0, 0.05f, -cell * 0.42f});
    label.SetEulerAngles({60, 0, 0});
    auto& words = label.AddComponent<TextMesh>();
    words.SetText(name);
    words.SetCharacterSize(cell * 0.09f);
    words.SetColor(platform::town::kWall);
    placed.emplace_back(name, at);
  }

  Image Draw() {
    int rows = (static_cast<int>(placed.size()) + columns - 1) / columns;
    float width = (columns - 1) * cell, depth = (rows - 1) * cell;
    SceneObject& plate = scene.Create("Plate");
    // Deep, as the city's ground is, so what hangs into the ground stays hidden, and wider than the picture.
    constexpr float kDepth = 10;
    plate.SetPosition({width / 2, -kDepth / 2, -depth / 2});
    plate.AddComponent<MeshFilter>().SetSharedMesh(
        MakeBox({width + cell * 6, kDepth, depth + cell * 8}, platform::town::kGrass));
    plate.AddComponent<MeshRenderer>().SetSharedMaterial(DefaultMaterial());
    SceneObject& eye = scene.Create("Camera");
    eye.SetEulerAngles({40, 0, 0});
    eye.SetPosition(Vec3{width / 2, 0, -depth / 2} - eye.Forward() * (depth + width) * 1.2f);
    camera = &eye.AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(std::max(depth * 0.5f + cell * 0.75f, (width + cell) * 0.5f * 9 / 16));
    camera->SetBackgroundColor(platform::town::kSea);
    camera->SetMain(true);
    scene.Frame(1.0f / 30);
    RenderPipeline::Render();
    std::optional<Image> picture = RenderPipeline::CaptureScreen();
    if (!picture) throw std::runtime_error("no picture");
    return *picture;
  }

  // Whether the model drew something other than the grass plate around the middle of its cell.
  bool Drawn(const Image& picture, Vec3 at) {
    int found = 0;
    for (float dx : {-0.15f, 0.0f, 0.15f}) {
      for (float dz : {-0.1f, 0.0f, 0.1f, 0.2f}) {
        Vec3 screen = camera->WorldToScreenPoint(at + Vec3{dx * cell, 0.3f, dz * cell});
        Color32 pixel = picture.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Color32 grass = Color32::From(platform::town::kGrass);
        if (std::abs(pixel.r - grass.r) + std::abs(pixel.g - grass.g) + std::abs(pixel.b - grass.b) > 60)
          ++found;
      }
    }
    return found > 0;
  }
};

using townshot::Save;

TEST(CityModels, ContactSheetOfTheBuildings) {
  Sheet sheet(1920, 1080, 10, 5.0f);
  for (const std::string& name : ModelsIn("Building/city"))
    sheet.Add(name);
  Image picture = sheet.Draw();
  Save(picture, "city-buildings.png");
  for (const auto& [name, at] : sheet.placed)
    EXPECT_TRUE(sheet.Drawn(picture, at)) << name << " shows";
}

TEST(CityModels, ContactSheetOfConstructionRoadsAndRegions) {
  Sheet sheet(1920, 1080, 10, 4.5f);
  for (const std::string& name : ModelsIn("roads"))
    sheet.Add(name, 2.0f);
  for (int x = 1; x <= 4; ++x) {
    sheet.Add("Scaffold_" + std::to_string(x) + std::to_string(x), 1, 0.4f * x);
    sheet.Add("Veil_" + std::to_string(x) + std::to_string(x), 1, 0.4f * x);
  }
  for (const char* name : {"Scaffold_12", "Scaffold_34", "Veil_23", "Veil_41"})
    sheet.Add(name, 1, 1);
  for (int i = 0; i < 8; ++i)
    sheet.Add("tree_" + std::to_string(i), 0.28f);
  Image picture = sheet.Draw();
  Save(picture, "city-pieces.png");
  for (const auto& [name, at] : sheet.placed)
    EXPECT_TRUE(sheet.Drawn(picture, at)) << name << " shows";
}

// A street of the city on its ground, as the city places things: a road up from the beach at cell x 27,
// houses facing it from both sides, the hall behind. The picture shows the pieces at their true sizes
// together.
TEST(CityModels, AStreetOnTheGround) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  ShippedTemplates library;
  Scene scene;
  scene.SetTemplates(&library.templates);
  platform::town::AddSun(scene, 0.7f);
  library.templates.Instantiate(scene, "Ground");
  constexpr int kRoadX = 27, kRoadEnd = 11;
  for (int z = 0; z <= kRoadEnd; ++z) {
    // Road models run along x and end open to +x; a tile joining up and down, or an end joining down, turns a
    // quarter.
    SceneObject& tile =
        library.templates.Instantiate(scene, z == kRoadEnd ? "road_end_2" : "road_straight_2");
    tile.SetPosition({kRoadX + 0.5f, 0.01f, z + 0.5f});
    tile.SetEulerAngles({0, 90, 0});  // the end joins the road below it
  }
  // A building stands on its footprint's centre, turned by its facing: east 0, west 180.
  auto place = [&](const std::string& name, Vec2 centre, float facing) {
    SceneObject& spot = scene.Create(name + " spot");
    spot.SetPosition({centre.x, 0, centre.y});
    spot.SetEulerAngles({0, facing, 0});
    library.templates.Instantiate(scene, name, &spot);
  };
  const char* west[] = {"bld_house_1", "bld_house_2", "bld_house_3", "bld_shrine"};
  const char* east[] = {"bld_house_2", "bld_factory", "bld_house_1", "bld_water_tower"};
  for (int i = 0; i < 4; ++i) {
    place(west[i], {26, 2.0f + i * 2.5f}, 0);
    place(east[i], {29, 2.0f + i * 2.5f}, 180);
  }
  place("bld_city_hall_2", {27.5f, 14}, 90);
  SceneObject& eye = scene.Create("Camera");
  eye.SetEulerAngles({40, -20, 0});
  eye.SetPosition(Vec3{27.5f, 0, 6} - eye.Forward() * 22);
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetFieldOfView(40);
  camera.SetMain(true);
  scene.Frame(1.0f / 30);
  RenderPipeline::Render();
  std::optional<Image> picture = RenderPipeline::CaptureScreen();
  ASSERT_TRUE(picture);
  Save(*picture, "city-street.png");
  // The road shows where its cells are: asphalt between the houses, grass beside the street's far end.
  Vec3 road = camera.WorldToScreenPoint({kRoadX + 0.5f, 0.02f, 4.5f});
  Color32 asphalt = picture->Pixel(static_cast<int>(road.x), static_cast<int>(road.y));
  Color32 want = Color32::From(Color::Hex(0x5B6170));
  EXPECT_LT(std::abs(asphalt.r - want.r) + std::abs(asphalt.g - want.g) + std::abs(asphalt.b - want.b), 90)
      << int(asphalt.r) << "," << int(asphalt.g) << "," << int(asphalt.b);
}

}  // namespace
