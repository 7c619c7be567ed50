/*
 * Turns the simulation's answers about regions into scene objects: boundary lines, and decorations
 * over locked regions. A new unlock list goes through SetUnlockInfo to the simulation, and the
 * refresh methods then ask the simulation, not the lists, so the handover has to come before the
 * refresh. A city hall level's regions run from FocusToUnlockRegionsAndPlayUnlockEffect through
 * the camera flight to ShowUnlockEffect, which updates list and simulation before the scene. Lines
 * are rebuilt on each refresh of the own city, while a decoration is kept as long as its region
 * stays locked.
 */
#include "city/scene/RegionManager.h"
#include "city/CityCells.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/MissionsManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/ambience/PatrolManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "input/TorvCamController.h"
#include "render/BatchRenderer.h"
#include "render/GlobalObjs.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

// Just above y = 0, the height at which RegionCentre places the decorations.
constexpr float kLineHeight = 0.05f;
constexpr float kLineWidth = 0.08f;
constexpr engine::Color kLineColor(0.8f, 0.8f, 0.8f, 0.8f);
// The first two numbers scale the texture and the last two shift it: 16 repeats in one direction,
// one in the other, no offset.
constexpr glm::vec4 kLineTextureScale(16, 1, 0, 0);
constexpr const char* kLineShader = "ColorTextureAlpha";
constexpr const char* kLineTexture = "dotline1";
constexpr const char* kUnlockEffect = "fx_region_unlock";
constexpr float kUnlockFocusDelay = 0.2f;

// Null while the host has no platform. IsUnlocked then answers false for every region, and calls
// that would change the simulation are skipped.
AILib::SovoContextObject* CityContext() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  return host.Platform() ? host.ContextObj() : nullptr;
}

bool OwnCity() {
  return Bootstrap::sCurrentMode == eGameMode::Building;
}

// Water, lakes and hills keep their own look; everything else of a decoration takes the city's toon light.
bool KeepsItsShader(const std::string& materialName) {
  // Lower-cased first, so "Lake_01" matches as well as "lake"; a match anywhere in the name is
  // enough.
  const std::string name = base::ToLowerAscii(materialName);
  return name.find("lake") != std::string::npos || name.find("hill") != std::string::npos ||
         name.find("water") != std::string::npos;
}

}  // namespace

RegionManager* RegionManager::Instance() {
  static RegionManager* made = DataManagerBase::Make<RegionManager>();  // lives for the whole run
  return made;
}

// Empties both unlock lists and drops lines, line material and decorations, so that the next
// refresh builds them anew. m_TreeRoot is not touched, and RefreshLockFlags goes on using it while
// it is set.
void RegionManager::Reset() {
  m_LinesMat.reset();
  if (m_LinesRoot) engine::Destroy(*m_LinesRoot);
  m_LinesRoot = nullptr;
  for (engine::Ref<engine::SceneObject>& line : m_Lines) {
    if (line) engine::Destroy(*line);
  }
  m_Lines.clear();
  for (engine::Ref<engine::SceneObject>& flag : m_lockFlags) {
    if (flag) engine::Destroy(*flag);
    flag = nullptr;
  }
  m_MyUnlockInfo.clear();
  m_OtherUnlockInfo.clear();
}

engine::SceneObject* RegionManager::TreeRoot() const {
  return m_TreeRoot.Get();
}

// An index outside 0 to 24 throws std::out_of_range; -1 turns into a huge size_t and throws as
// well.
engine::SceneObject* RegionManager::LockFlag(int32_t idx) const {
  return m_lockFlags.at(static_cast<size_t>(idx)).Get();
}

const std::vector<int32_t>& RegionManager::CurUnlockInfo() const {
  return OwnCity() ? m_MyUnlockInfo : m_OtherUnlockInfo;
}

// The simulation gets the list at once, but lines and decorations stay as they were until
// RefreshLinesAndTrees runs.
void RegionManager::SetUnlockInfo(const std::vector<int32_t>& regions) {
  const std::vector<int32_t> copy = regions;  // the caller may hand in one of the lists themselves
  (OwnCity() ? m_MyUnlockInfo : m_OtherUnlockInfo) = copy;
  SetMyUnlockInfo();
}

void RegionManager::SetMyUnlockInfo() {
  if (AILib::SovoContextObject* context = CityContext())
    AILib::SovoAILibInterface::Instance().SetInitUnlockInfo(context, CurUnlockInfo());
}

// Both locked statuses, next to an open region or alone, count as not unlocked here.
bool RegionManager::IsUnlocked(int32_t idx) const {
  AILib::SovoContextObject* context = CityContext();
  return context && AILib::SovoAILibInterface::Instance().IsUnlockAllowed(context, idx) == kUnlocked;
}

// Extends the own list without telling the simulation. The refresh asks the simulation, so the
// region has to be open there already for its lines and decoration to change.
void RegionManager::UnlockRegionSuccess(int32_t idx) {
  m_MyUnlockInfo.push_back(idx);
  RefreshLinesAndTrees();
  ReportRegionCount();
}

void RegionManager::ReportRegionCount() {
  // Sends the total, not the increase: with nine regions in the own list the text is "9".
  NetworkGame::RequestMissionSetConds(int(MissionsManager::MISSION_TYPE::AMOUNT_OF_AREA), 0,
                                      std::to_string(m_MyUnlockInfo.size()));
}

void RegionManager::RefreshLinesAndTrees() {
  if (OwnCity()) RefreshRegionLines();
  RefreshLockFlags();
}

// The lowest index wins when several regions border on open ones; -1 means that there is none or
// that the simulation is not there.
int32_t RegionManager::GetUnlockableRegionIdx() const {
  AILib::SovoContextObject* context = CityContext();
  if (!context) return -1;
  for (int32_t idx = 0; idx < kRegionCount; ++idx) {
    if (AILib::SovoAILibInterface::Instance().IsUnlockAllowed(context, idx) == kLockedNextToOpen) return idx;
  }
  return -1;
}

// One less than the simulation's number, so 9 gives 8. A number of 0 gives -1, the same answer as
// a missing simulation.
int32_t RegionManager::GetUnlockOrder() const {
  AILib::SovoContextObject* context = CityContext();
  return context ? AILib::SovoAILibInterface::Instance().GetUnlockRegionNum(context) - 1 : -1;
}

// Integer remainder and division give column and row, and the half moves from the region's corner
// to its middle: region 7 is column 2, row 1, so its centre is (25, 0, 15).
engine::Vec3 RegionManager::RegionCentre(int32_t idx) {
  return {(idx % kColumns + 0.5f) * kRegionCells, 0, (idx / kColumns + 0.5f) * kRegionCells};
}

engine::SceneObject* RegionManager::StageParent() const {
  SovoStage* stage = SovoStage::Instance();
  return stage ? stage->StageTransform() : nullptr;
}

// --- boundary lines
// ------------------------------------------------------------------------------------------

void RegionManager::RefreshRegionLines() {
  // The old lines have to go before drawing, because DrawRegionLines only adds and would lay a
  // second set over them.
  for (engine::Ref<engine::SceneObject>& line : m_Lines) {
    if (line) engine::DestroyImmediate(*line);
  }
  m_Lines.clear();
  DrawRegionLines();
}

// Creates only what is missing, so it can run before every drawing and also restores what Reset
// dropped.
void RegionManager::Construct() {
  if (!m_LinesRoot) m_LinesRoot = &engine::Scene::Current().Create("RegionLines", StageParent());
  if (!m_LinesMat) {
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(kLineShader);
    if (!shader) shader = engine::Shader::Find(engine::Shader::kUnlitTransparent);
    m_LinesMat = std::make_shared<engine::Material>(std::move(shader), "RegionLines");
    m_LinesMat->SetColor("_Color", kLineColor);
    m_LinesMat->SetVector("_MainTex_ST", kLineTextureScale);
  }
  // Tested apart from the material: if a load leaves the texture empty, the next drawing tries
  // again.
  if (!m_LinesMat->MainTexture()) {
    m_LinesMat->SetMainTexture(SovoAssetBundleManager::Instance()
                                   .GetBundle(SovoAssetBundleType::SpriteCity)
                                   .LoadTexturePng(kLineTexture));
  }
}

void RegionManager::DrawRegionLines() {
  Construct();
  constexpr int32_t kSide = kColumns;
  auto unlockedAt = [this](int32_t column, int32_t row) {
    // Places outside the grid count as locked, which gives an unlocked region at the city's edge a
    // line on its outer side. The column test also keeps column 5 of row 0 from being read as
    // region 5, which is column 0 of row 1.
    return column >= 0 && column < kSide && row >= 0 && row < kSide && IsUnlocked(column + row * kColumns);
  };
  // Five columns have six borders, hence the <=. Border i lies between columns i - 1 and i, and a
  // segment is drawn only where the two sides differ. With region 0 alone unlocked, both loops
  // together give x00, x10, z00 and z10.
  for (int32_t i = 0; i <= kSide; ++i) {
    for (int32_t j = 0; j < kSide; ++j) {
      if (unlockedAt(i, j) == unlockedAt(i - 1, j)) continue;
      const float x = static_cast<float>(i * kRegionCells), z = static_cast<float>(j * kRegionCells);
      AddLine("x" + std::to_string(i) + std::to_string(j), {x, kLineHeight, z},
              {x, kLineHeight, z + kRegionCells});
    }
  }
  // The same with the axes swapped: i now counts the borders between rows, and j the columns along
  // them.
  for (int32_t i = 0; i <= kSide; ++i) {
    for (int32_t j = 0; j < kSide; ++j) {
      if (unlockedAt(j, i) == unlockedAt(j, i - 1)) continue;
      const float z = static_cast<float>(i * kRegionCells), x = static_cast<float>(j * kRegionCells);
      AddLine("z" + std::to_string(i) + std::to_string(j), {x, kLineHeight, z},
              {x + kRegionCells, kLineHeight, z});
    }
  }
}

void RegionManager::AddLine(const std::string& name, engine::Vec3 from, engine::Vec3 to) {
  engine::SceneObject& line = engine::Scene::Current().Create(name, m_LinesRoot.Get());
  auto& renderer = line.AddComponent<engine::LineRenderer>();
  renderer.SetPositions({from, to});
  renderer.SetWidth(kLineWidth, kLineWidth);
  // AddLine gets world coordinates, so the root's own transform must not be applied to them.
  renderer.SetUseWorldSpace(true);
  renderer.SetSharedMaterial(m_LinesMat);
  renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
  renderer.SetReceiveShadows(false);
  m_Lines.emplace_back(&line);
}

std::vector<std::string> RegionManager::LineNames() const {
  std::vector<std::string> names;
  for (const engine::Ref<engine::SceneObject>& line : m_Lines) {
    // Empty handles are left out, so the result can be shorter than m_Lines.
    if (line) names.push_back(line->Name());
  }
  return names;
}

// --- decoration of locked regions
// ----------------------------------------------------------------------------

void RegionManager::RefreshLockFlags() {
  for (int32_t idx = 0; idx < kRegionCount; ++idx) {
    engine::Ref<engine::SceneObject>& slot = m_lockFlags.at(static_cast<size_t>(idx));
    // The loop works by difference: an unlocked region loses its decoration, a locked one that has
    // a decoration keeps it, and only the missing ones are built.
    if (IsUnlocked(idx)) {
      if (slot) engine::Destroy(*slot);
      // Cleared so that the region gets a new decoration if a later list locks it again.
      slot = nullptr;
      continue;
    }
    if (slot) continue;
    engine::SceneObject* model = SovoPrefabLoader::GetTrees(idx);
    // The slot stays empty, so the next refresh asks for the model again.
    if (!model) continue;
    for (engine::Renderer* part : model->GetComponentsInChildren<engine::Renderer>(true)) {
      part->SetShadowCastingMode(engine::ShadowCasting::eOff);
      std::shared_ptr<engine::Material> material = part->SharedMaterial();
      if (material && !KeepsItsShader(material->Name()) && GlobalObjs::ToonLitShadowProjection)
        part->GetMaterial()->SetShader(GlobalObjs::ToonLitShadowProjection);
    }
    BatchRenderer::PlantBatchRenderer(*model, 1, 1, !OwnCity());
    // Made along with the first decoration and reused by the others, so each root is added to the
    // ground only once.
    if (!m_TreeRoot) {
      engine::SceneObject& root = engine::Scene::Current().Create("trees", StageParent());
      root.SetLocalPosition({0, 0, 0});
      m_TreeRoot = &root;
      // The locked regions' grass is the field's too: the area previews grey it with the ground.
      GlobalObjs::AddGround(root);
    }
    model->SetParent(m_TreeRoot.Get(), false);
    // Placed after SetParent, since a change of parent could move a model that already stood at
    // its centre.
    model->SetPosition(RegionCentre(idx));
    slot = model;
  }
}

// --- a city hall's new regions
// ---------------------------------------------------------------------------------

std::vector<int32_t> RegionManager::ParseUnlockRegions(const std::string& text) {
  return citycells::UnlockRegions(text);
}

engine::Vec3 RegionManager::LookAtPoint(const std::vector<int32_t>& regions) {
  engine::Vec3 sum(0, 0, 0);
  // Also keeps the division below from dividing by zero.
  if (regions.empty()) return sum;
  for (int32_t idx : regions)
    sum = sum + RegionCentre(idx);
  // Regions 0 and 2 have the centres (5, 0, 5) and (25, 0, 5), which gives (15, 0, 5).
  return sum * (1.0f / static_cast<float>(regions.size()));
}

void RegionManager::FocusToUnlockRegionsAndPlayUnlockEffect(int32_t cityHallLevel) {
  const auto* level = dynamic_cast<const ConfigLib::CityHallLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(1, cityHallLevel));
  // A missing row, or one of another type, gives an empty list; the refresh and the mission report
  // still follow.
  m_UnlockRegions = level ? ParseUnlockRegions(level->UnlockRegions) : std::vector<int32_t>{};
  TorvCamController* camera = TorvCamController::Instance();
  if (!camera) {
    ShowUnlockEffect();  // no city camera to fly: the regions open where the view stands
    return;
  }
  // The callback carries no regions: it reads m_UnlockRegions when it runs, so that list has to
  // stay unchanged during the flight.
  camera->StartAutoFocus(
      LookAtPoint(m_UnlockRegions), [] { RegionManager::Instance()->ShowUnlockEffect(); }, kUnlockFocusDelay);
}

void RegionManager::ShowUnlockEffect() {
  AILib::SovoContextObject* context = CityContext();
  for (int32_t idx : m_UnlockRegions) {
    SovoPrefabLoader::GetEffect(kUnlockEffect, RegionCentre(idx), engine::Quat::Identity(), nullptr);
    m_MyUnlockInfo.push_back(idx);
    // Needed before the refresh below, which would otherwise still find the region locked and keep
    // its decoration.
    if (context) AILib::SovoAILibInterface::Instance().UnlockRegion(context, idx);
  }
  RefreshLinesAndTrees();
  ReportRegionCount();
  // The off and on pair comes last, after the new regions have been handed to the simulation.
  PatrolManager::Instance()->Enable(false);
  PatrolManager::Instance()->Enable(true);
}
