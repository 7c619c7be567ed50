/*
 * Owns the floating statuses of a battle, one for each monster or wall shown, in two maps keyed by
 * address. Showing a status makes or reuses it, starts its countdown and opens the panel common to
 * all. Hiding keeps the objects for reuse, while clearing unsubscribes and destroys them. On each
 * late frame, monster plates that would cover one another are pushed apart; wall plates take no
 * part.
 */
#include "battle/screens/floating/StatusUIController.h"

#include <algorithm>
#include <vector>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/screens/floating/DestructableStatusFloatUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(StatusUIController);

namespace {

// Null means either that the template is missing or that it lacks the component. In the second
// case the new object is destroyed, so nothing stays behind under the parent.
template <class T>
T* MakeStatus(const char* path, engine::SceneObject& parent) {
  engine::SceneObject* made = SovoPrefabLoader::GetPrefab(path, {}, engine::Quat::Identity(), &parent);
  if (!made) return nullptr;
  made->SetLocalPosition(engine::Vec3::Zero());
  auto* status = made->GetComponent<T>();
  if (!status) {
    engine::LogError("The status template at {} has no status component", path);
    engine::Destroy(*made);
  }
  return status;
}

}  // namespace

void StatusUIController::OnFirstFrame() {
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::OnLateFrame() {
  StackOverlappingPlates();
}

void StatusUIController::StackOverlappingPlates() {
  // One plate's rectangle in the parent's local units, scale included: `x` is its centre and
  // `bottom` its lower edge. All plates hang under this object, so their numbers can be compared
  // directly.
  struct Plate {
    engine::SceneObject* object;
    float x, bottom, halfWidth, height;
  };
  constexpr float kGap = 2;
  std::vector<Plate> plates;
  for (auto& [monster, status] : m_MonStatus) {
    // Plates that are gone, inactive or fully hidden take up no room and push nothing.
    if (!status || !status->Object().ActiveInHierarchy()) continue;
    const CanvasGroupRevealer* revealer = status->Revealer();
    if (revealer && revealer->IsFullyHidden()) continue;
    const auto* rect = status->Object().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Vec3 at = status->Object().LocalPosition();
    const engine::Vec3 scale = status->Object().LocalScale();
    const engine::Vec2 size = rect->Size();
    const engine::Vec2 pivot = rect->Pivot();
    // The pivot is taken out here. A plate of 100 by 20 at (0, 50), unscaled with a centred pivot,
    // gives x 0, bottom 40, half width 50 and height 20.
    plates.push_back({&status->Object(), at.x + (0.5f - pivot.x) * size.x * scale.x,
                      at.y - pivot.y * size.y * scale.y, size.x * scale.x / 2, size.y * scale.y});
  }
  // The lowest plate on the screen (the nearest monster, most often) keeps its place; each one above it
  // rises past every plate already placed that it would cover.
  std::stable_sort(plates.begin(), plates.end(),
                   [](const Plate& a, const Plate& b) { return a.bottom < b.bottom; });
  // The first plate never moves, and each later one is tested only against those before it, whose
  // places are final. Equal heights keep the map's order, as the sort is stable.
  for (size_t i = 1; i < plates.size(); ++i) {
    Plate& plate = plates[i];
    const float start = plate.bottom;
    // Rising past one plate can land on another, so the pass repeats until nothing moves. It ends
    // because each move goes upwards. With heights of 20 in one column and bottoms at 0, 10 and
    // 15, the second plate rises to 22; the third rises to 22 past the first, then to 44 past the
    // second.
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j = 0; j < i; ++j) {
        const Plate& below = plates[j];
        // Plates whose edges just touch count as clear of each other, here and in the vertical
        // test.
        const bool sideBySide = std::abs(plate.x - below.x) >= plate.halfWidth + below.halfWidth;
        const bool apart =
            plate.bottom >= below.bottom + below.height || below.bottom >= plate.bottom + plate.height;
        if (sideBySide || apart) continue;
        plate.bottom = below.bottom + below.height + kGap;
        moved = true;
      }
    }
    // Only the difference is added to the position, so pivot and scale need not be worked back in.
    if (plate.bottom != start) {
      engine::Vec3 at = plate.object->LocalPosition();
      at.y += plate.bottom - start;
      plate.object->SetLocalPosition(at);
    }
  }
}

CanvasGroupRevealer* StatusUIController::Revealer() {
  // Looked up on first need, because a status may be asked for before the first frame has run.
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  return m_Revealer.Get();
}

MonStatusFloatUI* StatusUIController::AddMonsterInfo(ATBMonsterInfo& monInfo) {
  // An entry is reused only if its status still exists and still refers to this monster; otherwise
  // what is left of it is destroyed and a new one is made below.
  if (auto found = m_MonStatus.find(&monInfo); found != m_MonStatus.end()) {
    // A mirror made where a gone one lay must not inherit its status.
    if (found->second && found->second->RegisteredMonsterInfo() == &monInfo) return found->second.Get();
    if (found->second) engine::Destroy(found->second->Object());
  }
  auto* status = MakeStatus<MonStatusFloatUI>(kMonsterTemplate, Object());
  if (!status) return nullptr;
  // Init fetches the panel, so it must run before the caller can show the status.
  status->Init();
  ModelStateController* model = monInfo.ModelController();
  status->SetTarget(model ? &model->Object() : &monInfo.Object());
  status->RegisterMonsterInfo(monInfo);
  // A stale entry may still hold this key, and a plain insert would leave it in place.
  m_MonStatus.insert_or_assign(&monInfo, engine::Ref<MonStatusFloatUI>(status));
  return status;
}

// Follows the same steps as for a monster, with the wall's mesh as the preferred target.
DestructableStatusFloatUI* StatusUIController::AddDestructable(ATBDestructable& destructable) {
  if (auto found = m_DestructableStatus.find(&destructable); found != m_DestructableStatus.end()) {
    if (found->second && found->second->RegisteredDestructable() == &destructable) return found->second.Get();
    if (found->second) engine::Destroy(found->second->Object());
  }
  auto* status = MakeStatus<DestructableStatusFloatUI>(kWallTemplate, Object());
  if (!status) return nullptr;
  status->Init();
  engine::MeshRenderer* mesh = destructable.MeshRenderer();
  status->SetTarget(mesh ? &mesh->Object() : &destructable.Object());
  status->RegisterDestructableInfo(destructable);
  m_DestructableStatus.insert_or_assign(&destructable, engine::Ref<DestructableStatusFloatUI>(status));
  return status;
}

void StatusUIController::ShowStatus(ATBMonsterInfo& targetMon, float duration) {
  if (MonStatusFloatUI* status = AddMonsterInfo(targetMon)) status->ShowForDuration(duration);
  // HideAll closes this common panel, so every show has to open it again.
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::ShowStatus(ATBDestructable& destructable, float duration) {
  if (DestructableStatusFloatUI* status = AddDestructable(destructable)) status->ShowForDuration(duration);
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::HideStatus(ATBMonsterInfo& targetMon) {
  // Only an existing status is hidden; unlike ShowStatus, this never makes one.
  for (auto& [monster, status] : m_MonStatus)
    if (monster == &targetMon && status) status->Hide();
}

void StatusUIController::HideStatus(ATBDestructable& destructable) {
  for (auto& [wall, status] : m_DestructableStatus)
    if (wall == &destructable && status) status->Hide();
}

void StatusUIController::HideAll() {
  // Each status is hidden as well as the common panel; otherwise the next ShowStatus would bring
  // back those with time left.
  for (auto& [monster, status] : m_MonStatus)
    if (status) status->Hide();
  for (auto& [wall, status] : m_DestructableStatus)
    if (status) status->Hide();
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->HidePanel();
}

void StatusUIController::ClearStatusUIs() {
  for (auto& [monster, status] : m_MonStatus) {
    if (!status) continue;
    // Unsubscribing first keeps HP changes from reaching a status that is about to go.
    status->DeregisterMonsterInfo();
    status->SetTarget(nullptr);
    engine::Destroy(status->Object());
  }
  // The map is emptied after the loop, since erasing entries inside it would invalidate the
  // iteration.
  m_MonStatus.clear();
  for (auto& [wall, status] : m_DestructableStatus) {
    if (!status) continue;
    status->DeregisterDestructable();
    status->SetTarget(nullptr);
    engine::Destroy(status->Object());
  }
  m_DestructableStatus.clear();
}

void StatusUIController::SetHpColor(ATBMonsterInfo& monster) {
  (void)monster;
}
