// Where the tutorial wants each building and road: the fixed spots, the outline over them, the finger that
// draws the first road, the camera flight to the next spot, and the position checks the building and battle
// code ask for.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/caches/SovoPrefabLoader.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "city/buildings/BuildingAoeEffect.h"
#include "city/buildings/BuildingHandler.h"
#include "city/scene/BuffEffectManager.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

namespace {

constexpr int kGridCells = CityManager::kCityCells;
constexpr int kRoadsSubStep = 4102;
constexpr int kAttackLabFirstDialogue = 13101;
// The road tutorial's camera looks at the middle of its cells, (27, 19) to (27, 29); the service buildings'
// branches at the hall.
constexpr engine::Vec3 kRoadsFocus{27.5f, 0, 24.5f};
constexpr engine::Vec3 kHallFocus{28, 0, 1};
// A building's spot stands a little below the middle of the view: still clear of the build list along the
// bottom while the building is picked and placed, and low enough that the arrow over the finished building
// stays clear of the bars along the top. The road lesson's cells run across most of the view and keep its
// middle.
constexpr float kSpotFrame = 0.45f;
constexpr int kHallFocusSubSteps[] = {5102, 7102, 10102, 11102};
constexpr int kBuildWaitSubSteps[] = {202, 252, 303,  305,  352,  452,   612,   614,   632,   802,
                                      952, 954, 4102, 5102, 7102, 10102, 11102, 13101, 13104, 13106};
constexpr eTutorialBranch kFocusBranches[] = {eTutorialBranch::Main,        eTutorialBranch::BuildRoad,
                                              eTutorialBranch::FireStation, eTutorialBranch::PoliceStation,
                                              eTutorialBranch::Hospital,    eTutorialBranch::University};

const engine::Color kYellow{1, 0.92f, 0.016f, 1};
const engine::Color kValidArea{0, 1, 0, 1};
const engine::Color kCyan{0, 1, 1, 1};

template <typename List, typename Value>
bool Contains(const List& list, Value value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

void TutorialManager::SetValidPos() {
  m_BuildingsPos = {{20, {28, 1}}, {25, {28, 3}},  {30, {20, 16}}, {35, {20, 13}}, {45, {23, 10}},
                    {61, {25, 3}}, {63, {28, 14}}, {80, {23, 5}},  {95, {23, 14}}};
  m_RoadsPos.clear();
  for (int y = 19; y <= 29; ++y)
    m_RoadsPos.push_back({27, y});
}

bool TutorialManager::IsBuildWaitSubStep(int subStep) {
  return Contains(kBuildWaitSubSteps, subStep);
}

bool TutorialManager::IsInWaitBuild() const {
  if (m_AllFinished || !IsBuildWaitSubStep(curSubStep)) return false;
  // The attack lab's first dialogue counts only until it starts talking.
  return curSubStep != kAttackLabFirstDialogue || m_State == eTutorialState::WaitForStart;
}

std::optional<TutorialManager::Cell> TutorialManager::BuildingPos(int step) const {
  auto spot = m_BuildingsPos.find(step);
  if (spot == m_BuildingsPos.end()) return std::nullopt;
  return spot->second;
}

bool TutorialManager::IsValidPos(BuildingHandler& handler) {
  const std::optional<Cell> spot = BuildingPos(CurStep());
  const engine::Vec3 at = handler.Object().LocalPosition();
  const Dimension2D size = handler.CurSize();
  const Cell corner{static_cast<int>(at.x - size.x / 2.0f), static_cast<int>(at.z - size.y / 2.0f)};
  const bool valid = spot && *spot == corner;
  // Only an outline still shown takes the colour: a building's last check can come after its confirmation
  // hid the outline (its reply is slower than a frame), and showing it again there would leave the next
  // step's outline unmade, its cells those of the spot just built on.
  if (BuildingAoeEffect* area = HighlightArea(); area && area->enable()) {
    area->AoeColor = valid ? kValidArea : kYellow;
    area->Show(true, false);
  }
  return valid;
}

bool TutorialManager::IsValidMovePos(engine::Vec3 pos) const {
  ATBattleManager* battle = ATBattleManager::instance();
  if (!battle) return false;
  const engine::Ref<engine::SceneObject>& marker =
      battle->ActiveMonsterController().MoveRangeIndicatorForTutor;
  if (!marker) return false;
  return engine::Distance(pos, marker->Position()) <= kMoveMarkerRange;
}

// --- the outline ---

BuildingAoeEffect* TutorialManager::HighlightArea() const {
  return m_HighlightArea ? m_HighlightArea->GetComponent<BuildingAoeEffect>() : nullptr;
}

BuildingAoeEffect* TutorialManager::MakeHighlightArea() {
  // A reboot loads the city scene anew and takes the outline with it: then it is made again.
  if (BuildingAoeEffect* area = HighlightArea()) return area;
  if (!engine::Scene::HasCurrent()) return nullptr;
  engine::SceneObject* made = SovoPrefabLoader::GetBuildingAoeEffect({0, 0, 0});
  BuildingAoeEffect* area = made ? made->GetComponent<BuildingAoeEffect>() : nullptr;
  if (!area) {
    engine::LogWarning("The tutorial's spot outline cannot be made");
    if (made) engine::Destroy(*made);
    return nullptr;
  }
  area->SetPosition({0, 0, 0});
  made->SetLayerRecursively(SovoLayerManager::Instance().AoeOutlineLayer());
  m_HighlightArea = made;
  return area;
}

void TutorialManager::ShowHighlightGrid(const std::vector<Cell>& cells) {
  BuildingAoeEffect* area = MakeHighlightArea();
  if (!area) return;
  BuildingAoeEffect::TileFlags flags;
  flags.xCount = kGridCells;
  flags.zCount = kGridCells;
  flags.cells.assign(static_cast<size_t>(kGridCells * kGridCells), 0);
  for (const Cell& cell : cells) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= kGridCells || cell.y >= kGridCells) continue;
    flags.cells[static_cast<size_t>(cell.x * kGridCells + cell.y)] = 1;
  }
  area->SetFlags(std::move(flags));
  area->AoeColor = kYellow;
  area->EdgeColor = kCyan;
  area->Show(true, false);
}

void TutorialManager::ShowBuildingHighlightArea(BuildingHandler& handler) {
  if (m_AllFinished) return;
  if (BuildingAoeEffect* area = HighlightArea(); area && area->enable()) return;
  const std::optional<Cell> spot = BuildingPos(CurStep());
  if (!spot) return;
  const Dimension2D size = handler.Size();
  std::vector<Cell> cells;
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j)
      cells.push_back({spot->x + i, spot->y + j});
  ShowHighlightGrid(cells);
}

void TutorialManager::ShowRoadHighlightArea() {
  if (BuildingAoeEffect* area = HighlightArea(); area && area->enable()) return;
  ShowHighlightGrid(curSubStep == kRoadsSubStep ? m_RoadsPos : std::vector<Cell>{});
}

void TutorialManager::HideHighlightArea() {
  BuffEffectManager& buffs = BuffEffectManager::Instance();
  buffs.HideAoeEffect();
  buffs.HideGolbalAoeEffect(eBuildingAoeType::None);
  if (BuildingAoeEffect* area = HighlightArea()) {
    area->setEnable(false);
    area->ClearAutoFadeOut();
  }
}

// --- the finger ---

void TutorialManager::ShowTutorialFinger() {
  if (m_AllFinished || curSubStep != kRoadsSubStep || m_FingerRoot || !engine::Scene::HasCurrent()) return;
  m_FingerRoot = SovoPrefabLoader::GetPrefab(kFingerModel, {0, 0, 0}, engine::Quat::Identity(), nullptr);
}

void TutorialManager::HideTutorialFinger() {
  if (m_FingerRoot) engine::Destroy(*m_FingerRoot);
  m_FingerRoot = nullptr;
}

// --- the camera ---

TorvCamController* TutorialManager::CamController() {
  // Kept while its scene lives; a reboot's new city scene brings a new one.
  if (!m_CamController) {
    CityManager* city = CityManager::Instance();
    if (city && city->SceneCam) m_CamController = city->SceneCam->Object().GetComponent<TorvCamController>();
  }
  return m_CamController.Get();
}

void TutorialManager::FocusNextBuildPos() {
  if (!IsInWaitBuild() || !Contains(kFocusBranches, m_CurBranch)) return;
  engine::Vec3 target{0, 0, 0};
  float frame = kSpotFrame;
  if (curSubStep == kRoadsSubStep) {
    target = kRoadsFocus;
    frame = TorvCamController::kFrameMiddle;
  } else if (Contains(kHallFocusSubSteps, curSubStep)) {
    target = kHallFocus;
  } else if (const std::optional<Cell> spot = BuildingPos(CurStep())) {
    target = {static_cast<float>(spot->x), 0, static_cast<float>(spot->y)};
  }
  if (TorvCamController* camera = CamController()) camera->StartAutoFocus(target, {}, 0, frame);
}

void TutorialManager::FocusEnd() {
  TriggerFinish(eTutorialFinishCond::FocusEnd, -1);
}
