/*
 * Keeps two views of the city's roads in step: a grid of cell records saying how each cell joins
 * its neighbours, and a list of tiles that show them. Init makes the grids before tiles are added;
 * CreateRoad makes a tile and CreateRoadInstance writes its uid and text into the cell and marks
 * it changed. ReConstructAll then builds the models of changed tiles and hands the grid to the
 * path finder. Tiles are held through references that turn null when the scene destroys them, so
 * loops over the list test each one.
 */
#include "city/roads/SovoRoadManager.h"

#include <algorithm>

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/roads/SimplePFManager.h"
#include "city/roads/SovoRoad.h"
#include "city/scene/CityObjManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/DebugUtils.h"
#include "foundation/SovoLayerManager.h"
#include "render/BatchRenderer.h"
#include "render/CityGraphicsManager.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr const char* kRoadFolder = "Prefabs/Roads/";
constexpr float kOwnCityHeight = 0.01f;
constexpr float kOtherHeight = 0.05f;
// Added to a marker's height to take it out of view while it stays alive for reuse.
constexpr float kMarkerParking = 10000;

AILib::SovoContextObject* SimulationContext() {
  return SovoOstraLibInterface::Instance().ContextObj();
}

}  // namespace

SovoRoadManager& SovoRoadManager::instance() {
  static SovoRoadManager* made = DataManagerBase::Make<SovoRoadManager>();  // lives for the whole run
  return *made;
}

void SovoRoadManager::Reset() {
  for (engine::Ref<SovoRoad>& road : mRoadList) {
    if (road) engine::Destroy(road->Object());
  }
  mRoadList.clear();
  mSelRoads.clear();
  // A city left while a reply was still out must not block road changes in the next one.
  m_AwaitingUIds = false;
}

void SovoRoadManager::Init(int32_t w, int32_t h) {
  if (w < 1 || h < 1)
    DebugUtils::Error("Invalid width or height = (" + std::to_string(w) + "," + std::to_string(h) + ")");
  mFlagsWidth = w;
  mFlagsHeight = h;
  mRoadFlags = RoadGrid(w, h);
  mRoadFlagsTemp = RoadGrid(w, h);
  mSelRoads.clear();
  mSelRoadsLevel = 0;
  m_AwaitingUIds = false;
  SimplePFManager::Instance().SetNodesMap(mRoadFlags);
}

// Each of the three may be empty: the code tests them before calling, and without gUId a new road
// gets uid 0.
void SovoRoadManager::SetDrawRoadCallBack(FuncBuildRoad bRoad, FuncChangeRoad rRoad, FuncGetUId gUId) {
  pBuildRoadCallback = std::move(bRoad);
  pChangeRoadCallback = std::move(rRoad);
  pGetUIdCallback = std::move(gUId);
}

// --- tiles
// ---------------------------------------------------------------------------------------------------

engine::SceneObject* SovoRoadManager::CreateRoad(int32_t uid, int32_t level, int32_t posX, int32_t posY,
                                                 int32_t sizeX, int32_t sizeY, const std::string& flag) {
  (void)level;  // a tile's level always comes from its road text
  // The server's records reach here unchecked: a bad one is skipped rather than indexing outside the grid.
  if (!mRoadFlags.Contains(posX, posY) || !RoadFlag::IsRoadText(flag)) {
    DebugUtils::Error("Road " + std::to_string(uid) + " at (" + std::to_string(posX) + "," +
                      std::to_string(posY) + ") with \"" + flag +
                      "\" is skipped: not a road cell of the grid");
    return nullptr;
  }
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject& tile = scene.Create("road_" + std::to_string(uid));
  // The root dies with its scene, so the reference turns null and the first tile of the next scene
  // makes a new one.
  if (!m_RoadRoot) {
    SovoStage* stage = SovoStage::Instance();
    engine::SceneObject& root = scene.Create("roads", stage ? stage->StageTransform() : nullptr);
    root.SetLocalPosition({0, 0, 0});
    root.SetLocalRotation(engine::Quat::Identity());
    root.SetLocalScale({1, 1, 1});
    m_RoadRoot = &root;
  }
  const float height = Bootstrap::sCurrentMode == eGameMode::Building ? kOwnCityHeight : kOtherHeight;
  tile.SetParent(m_RoadRoot.Get(), false);
  // The position is the middle of the footprint: a one-cell tile at (3, 5) stands at x 3.5, z 5.5.
  tile.SetLocalPosition({posX + sizeX * 0.5f, height, posY + sizeY * 0.5f});
  tile.SetLocalRotation(engine::Quat::Identity());
  tile.SetLayer(SovoLayerManager::Instance().RoadLayer());
  SovoRoad& road = tile.AddComponent<SovoRoad>();
  // The uid has to be set first, because CreateRoadInstance copies it from the tile into the cell.
  road.SetUniqueId(uid);
  CreateRoadInstance(road, posX, posY, flag, 0);
  return &tile;
}

void SovoRoadManager::CreateRoadInstance(SovoRoad& road, int32_t x, int32_t y, const std::string& flag,
                                         int32_t level) {
  (void)level;
  // A tile that is already listed is left as it is, so a second call neither lists it twice nor
  // overwrites its cell.
  for (const engine::Ref<SovoRoad>& listed : mRoadList) {
    if (listed.Get() == &road) return;
  }
  if (!mRoadFlags.Contains(x, y)) {
    DebugUtils::Error("Road tile at (" + std::to_string(x) + "," + std::to_string(y) +
                      ") is outside the grid");
    return;
  }
  road.SetPos(x, y);
  RoadFlag& cell = mRoadFlags.At(x, y);
  cell.SetUId(road.uniqueId());
  cell.Parse(flag);
  // No model is built here; the mark makes the next ReConstructAll build it.
  road.Changed = true;
  mRoadList.emplace_back(&road);
}

void SovoRoadManager::DestroyRoadInstance(SovoRoad& road) {
  auto listed = std::find_if(mRoadList.begin(), mRoadList.end(),
                             [&road](const engine::Ref<SovoRoad>& item) { return item.Get() == &road; });
  if (listed == mRoadList.end()) return;
  // With uid 0 the cell counts as having no road object: CreateRoadsFromDirFlags would treat a
  // join added there as a new road.
  if (mRoadFlags.Contains(road.PosX(), road.PosY())) mRoadFlags.At(road.PosX(), road.PosY()).SetUId(0);
  mRoadList.erase(listed);
  if (AILib::SovoContextObject* context = SimulationContext()) {
    // The simulation takes the centre of the cell: tile (4, 7) is removed at (4.5, 7.5).
    AILib::SovoAILibInterface::Instance().RemoveRoad(context, AILib::SovoFloat(road.PosX() + 0.5f),
                                                     AILib::SovoFloat(road.PosY() + 0.5f), ROAD_SIZE,
                                                     ROAD_SIZE);
  }
  // Comes last, because the lines above still read the tile's position.
  engine::Destroy(road.Object());
}

void SovoRoadManager::ReConstructAll(bool miniMapIcon) {
  (void)miniMapIcon;
  // The loop runs over a copy, so a change to the list during BuildRoad cannot break it.
  for (const engine::Ref<SovoRoad>& road : std::vector<engine::Ref<SovoRoad>>(mRoadList)) {
    if (road && road->Changed) road->BuildRoad(GetRoadFlag(*road), miniMapIcon);
  }
  SimplePFManager::Instance().SetNodesMap(mRoadFlags);
}

// --- queries
// -------------------------------------------------------------------------------------------------

RoadFlag& SovoRoadManager::GetRoadFlag(const SovoRoad& road) {
  // There is no bounds test here: the tile's position must lie inside the current grid.
  return mRoadFlags.At(road.PosX(), road.PosY());
}

// Searches the tiles, not the grid, so null means that no live tile stands there even if the cell
// record has a road.
SovoRoad* SovoRoadManager::GetRoadByGridPos(int32_t x, int32_t y) const {
  for (const engine::Ref<SovoRoad>& road : mRoadList) {
    if (road && road->PosX() == x && road->PosY() == y) return road.Get();
  }
  return nullptr;
}

// Counts cell records with a road, so the result can differ from the number of tiles.
int32_t SovoRoadManager::GetRoadNum() const {
  int32_t count = 0;
  for (int32_t x = 0; x < mRoadFlags.Width(); ++x) {
    for (int32_t y = 0; y < mRoadFlags.Height(); ++y)
      count += mRoadFlags.At(x, y).RoadType() != eRoadType::None;
  }
  return count;
}

bool SovoRoadManager::ContainsRoadAtPos(int32_t x, int32_t y) const {
  // Without a simulation context the map test is skipped and the grid alone decides.
  if (AILib::SovoContextObject* context = SimulationContext()) {
    if (AILib::SovoAILibInterface::Instance().IsOutsideOfMap(context, x, y, 1, 1)) return false;
  }
  return mRoadFlags.Contains(x, y) && mRoadFlags.At(x, y).RoadType() != eRoadType::None;
}

bool SovoRoadManager::ContainsRoadAtPos(engine::Vec3 stagePos, engine::Vec3 size) const {
  // The stage's x and z are the grid's x and y. A size of 2 at 5 covers cells 4 and 5; a size of 3
  // at 5.5 starts at 5 - 1 = 4 and stops before 6.5, so it covers 4, 5 and 6.
  for (int32_t i = int32_t(stagePos.x) - int32_t(size.x) / 2; i < int32_t(stagePos.x) + size.x * 0.5f; ++i) {
    for (int32_t j = int32_t(stagePos.z) - int32_t(size.z) / 2; j < int32_t(stagePos.z) + size.z * 0.5f;
         ++j) {
      if (ContainsRoadAtPos(i, j)) return true;
    }
  }
  return false;
}

void SovoRoadManager::ProcessRoad(const std::function<void(SovoRoad&)>& action) {
  // AllRoads returns a separate vector, so the action may change mRoadList without upsetting the
  // loop.
  for (SovoRoad* road : AllRoads())
    action(*road);
}

std::vector<SovoRoad*> SovoRoadManager::AllRoads() const {
  std::vector<SovoRoad*> roads;
  for (const engine::Ref<SovoRoad>& road : mRoadList) {
    if (road) roads.push_back(road.Get());
  }
  return roads;
}

void SovoRoadManager::EnableComponents(bool enabled) {
  if (!m_RoadRoot) return;
  for (BatchRenderer* batch : m_RoadRoot->GetComponentsInChildren<BatchRenderer>(true)) {
    if (enabled) {
      batch->SetEnabled(true);
    } else if (batch->Stable()) {
      batch->SetEnabled(false);
    }
  }
  for (engine::Collider* collider : m_RoadRoot->GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(enabled);
}

engine::SceneObject* SovoRoadManager::GetRoadModel(const std::string& name) {
  if (!engine::Scene::HasCurrent()) return nullptr;
  engine::Scene& scene = engine::Scene::Current();
  // The answer for a name is looked up once and kept, a miss included, so later calls for an
  // absent model cost one map lookup.
  auto known = m_HasTemplate.find(name);
  if (known == m_HasTemplate.end())
    known = m_HasTemplate.emplace(name, scene.Templates() && scene.Templates()->Has(name)).first;
  if (!known->second) return nullptr;  // the tile shows no model
  engine::SceneObject& model = scene.Instantiate(name);
  CityGraphicsManager::InitializeRoadRenderer(model);
  return &model;
}

engine::SceneObject* SovoRoadManager::GetDrawRoadFlag(const std::string& name) {
  // The first request for a name makes an empty slot. The slot also turns null when the marker's
  // scene is gone, and the marker is then loaded again.
  engine::Ref<engine::SceneObject>& marker = s_DrawRoadFlags[name];
  if (!marker) {
    marker = SovoPrefabLoader::GetPrefab(kRoadFolder + name, {}, engine::Quat::Identity(), nullptr);
    if (!marker) DebugUtils::Error("Failed to load Prefabs/Roads/" + name);
  }
  return marker.Get();
}

void SovoRoadManager::HideDrawRoadFlags() {
  for (auto& [name, marker] : s_DrawRoadFlags) {
    // The marker is moved up, not disabled, so whoever fetches it again has to set its position.
    if (marker) marker->SetPosition(marker->Position() + engine::Vec3{0, kMarkerParking, 0});
  }
}

// --- range
// ---------------------------------------------------------------------------------------------------

std::vector<Point> SovoRoadManager::RoadCells() const {
  std::vector<Point> cells;
  for (SovoRoad* road : AllRoads())
    cells.push_back(Point{road->PosX(), road->PosY()});
  // Before any tile is laid, the cells come from the city's object records instead.
  if (cells.empty()) {
    for (const auto& [uid, data] : CityObjManager::Instance().CurCityObjDic()) {
      if (data && data->BId == kRoadBuildingId) cells.push_back(Point{data->Pos.x, data->Pos.y});
    }
  }
  return cells;
}

bool SovoRoadManager::HasRoadCells() const {
  return !RoadCells().empty();
}

void SovoRoadManager::ComputeRange() {
  const std::vector<Point> cells = RoadCells();
  if (cells.empty()) return;
  // Starting from a real cell keeps (0, 0) out of the box: roads at (5, 6) and (9, 8) give corners
  // (5, 6) and (9, 8).
  rangeMinPonit = rangeMaxPoint = engine::Vec2(float(cells.front().mPosX), float(cells.front().mPosY));
  for (const Point& cell : cells) {
    rangeMinPonit = {std::min(rangeMinPonit.x, float(cell.mPosX)),
                     std::min(rangeMinPonit.y, float(cell.mPosY))};
    rangeMaxPoint = {std::max(rangeMaxPoint.x, float(cell.mPosX)),
                     std::max(rangeMaxPoint.y, float(cell.mPosY))};
  }
}

engine::Vec2 SovoRoadManager::RangeMinPoint() {
  const float dx = rangeMaxPoint.x - rangeMinPonit.x, dy = rangeMaxPoint.y - rangeMinPonit.y;
  // Corners at most one cell apart count as not measured yet. For (5, 6) and (9, 8) the sum is 16
  // + 4 = 20, so the box is kept and later roads do not widen it.
  if (dx * dx + dy * dy <= 1) ComputeRange();
  return rangeMinPonit;
}

engine::Vec2 SovoRoadManager::RangeMaxPoint() {
  const float dx = rangeMaxPoint.x - rangeMinPonit.x, dy = rangeMaxPoint.y - rangeMinPonit.y;
  if (dx * dx + dy * dy <= 1) ComputeRange();
  return rangeMaxPoint;
}

engine::Vec2 SovoRoadManager::MiddlePoint() {
  const engine::Vec2 low = RangeMinPoint(), high = RangeMaxPoint();
  // Halfway between the corner cells, in cell indices: (5, 6) and (9, 8) give (7, 7).
  return {low.x + (high.x - low.x) * 0.5f, low.y + (high.y - low.y) * 0.5f};
}
