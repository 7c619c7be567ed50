/*
 * Creates the floating statuses on demand, shows or hides them, and each late frame moves those
 * that overlap apart. ShowStatus looks a status up by its mirror's address, building and
 * registering one if needed, and then opens the layer's own panel. OnLateFrame turns the visible
 * monster statuses into boxes in the layer's local units, has StackLifts work out vertical shifts
 * from them, and adds the shifts to the positions. Wall statuses share the create, show, hide and
 * clear paths but take no part in the stacking.
 */
#include "battle/screens/StatusUIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/screens/DestructableStatusFloatUI.h"
#include "battle/screens/MonStatusFloatUI.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(StatusUIController);

namespace {

// Returns null when the template can't be loaded or lacks a T. In the second case the object is
// already parented to the layer, so it is destroyed rather than left there.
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

namespace {

using Box = StatusUIController::StatusBox;

// The strict comparison lets boxes touch: two boxes 100 wide with middles at 0 and 100 are not
// across each other.
bool Across(const Box& a, const Box& b) {
  return std::abs(a.x - b.x) < (a.width + b.width) / 2;
}

// Strict on both sides, so a box set exactly on another's top no longer counts as in its way.
// StackLifts relies on this to settle.
bool UpDown(float bottom, const Box& box, float otherBottom, const Box& other) {
  return bottom < otherBottom + other.height && bottom + box.height > otherBottom;
}

}  // namespace

// Two boxes 20 high in one column with bottoms at 0 and 10 get lifts 0 and 10. If both have a
// ceiling of 15, the upper would stand at 20, so the second round hangs it at 15 and pushes the
// lower to -5, giving lifts -5 and 5. Results are in the order of the input, and an empty input
// gives an empty result.
std::vector<float> StatusUIController::StackLifts(const std::vector<StatusBox>& boxes) {
  std::vector<size_t> order(boxes.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  // Ties in height go by x, and full ties keep their input order, so equal boxes have a defined
  // stacking order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return boxes[a].y != boxes[b].y ? boxes[a].y < boxes[b].y : boxes[a].x < boxes[b].x;
  });
  std::vector<float> bottoms(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    bottoms[i] = boxes[i].y;
  std::vector<size_t> placed;
  bool pastCeiling = false;
  for (size_t index : order) {
    const StatusBox& box = boxes[index];
    float bottom = box.y;
    // Each pass rises over the lowest box still in the way; a placed box is passed at most once.
    for (size_t pass = 0; pass <= placed.size(); ++pass) {
      float clear = bottom;
      for (size_t other : placed) {
        if (!Across(box, boxes[other]) || !UpDown(bottom, box, bottoms[other], boxes[other])) continue;
        const float top = bottoms[other] + boxes[other].height;
        // While clear still equals bottom nothing in the way has been found; after that the lowest
        // top wins, which is the smallest rise that gets past one box and may land in a gap
        // between two others.
        if (clear == bottom || top < clear) clear = top;
      }
      if (clear == bottom) break;
      bottom = clear;
    }
    bottoms[index] = bottom;
    // A box that starts above its ceiling without having been lifted does not set off the second
    // round.
    if (bottom > box.ceiling && bottom > box.y) pastCeiling = true;
    placed.push_back(index);
  }
  if (pastCeiling) {
    // From the highest down: each keeps under its ceiling and drops just below those above it in the way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return bottoms[a] != bottoms[b] ? bottoms[a] > bottoms[b] : boxes[a].x < boxes[b].x;
    });
    placed.clear();
    for (size_t index : order) {
      const StatusBox& box = boxes[index];
      // The larger of ceiling and own place is the limit, so the ceiling takes back lift but never
      // pulls a box below where it started; only a box above it can do that.
      float bottom = std::min(bottoms[index], std::max(box.ceiling, box.y));
      for (size_t pass = 0; pass <= placed.size(); ++pass) {
        float clear = bottom;
        for (size_t other : placed) {
          if (!Across(box, boxes[other]) || !UpDown(bottom, box, bottoms[other], boxes[other])) continue;
          const float under = bottoms[other] - box.height;
          // The highest of the spots just under the boxes in the way wins, the smallest drop.
          // Nothing limits how far down this can go.
          if (clear == bottom || under > clear) clear = under;
        }
        if (clear == bottom) break;
        bottom = clear;
      }
      bottoms[index] = bottom;
      placed.push_back(index);
    }
  }
  std::vector<float> lifts(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i)
    lifts[i] = bottoms[i] - boxes[i].y;
  return lifts;
}

void StatusUIController::OnLateFrame() {
  std::vector<MonStatusFloatUI*> shown;
  std::vector<StatusBox> boxes;
  for (const auto& [info, ref] : m_MonStatus) {
    MonStatusFloatUI* status = ref.Get();
    if (!status || !status->Object().ActiveInHierarchy() || !status->m_MyRectTransform) continue;
    if (CanvasGroupRevealer* revealer = status->Revealer(); revealer && revealer->IsFullyHidden()) continue;
    const engine::RectTransform& rect = *status->m_MyRectTransform;
    const engine::Vec3 scale = status->Object().LocalScale();
    const engine::Vec3 at = status->Object().LocalPosition();
    const float width = rect.Size().x * scale.x;
    const float height = rect.Size().y * scale.y;
    // The local position is the pivot's, so the pivot's share of the height comes off: at y 100
    // with height 40 and pivot 0.5 the bottom is 80.
    const float bottom = at.y - rect.Pivot().y * height;
    // The highest it may stand: where the HUD's clearance would hold a point from far above.
    constexpr float kFarAbove = 1e6f;
    const float highest = status->KeepBelowTopClearance({at.x, kFarAbove, 0}).y;
    // The clearance is compared with the position less kLift, and the room left is added to the
    // bottom. With highest 300, at.y 250 and bottom 230, the ceiling is 280 plus kLift. If the far
    // point comes back unlowered there is no clearance, hence no ceiling.
    const float ceiling = highest < kFarAbove ? bottom + (highest - (at.y - FloatUI::kLift))
                                              : std::numeric_limits<float>::infinity();
    boxes.push_back({at.x + (0.5f - rect.Pivot().x) * width, bottom, width, height, ceiling});
    shown.push_back(status);
  }
  // A lone status has nothing to overlap and is left where it is, its ceiling unused.
  if (shown.size() < 2) return;
  const std::vector<float> lifts = StackLifts(boxes);
  // Each is followed again next frame from its monster, then stacked again.
  for (size_t i = 0; i < shown.size(); ++i) {
    if (lifts[i] != 0)
      shown[i]->Object().SetLocalPosition(shown[i]->Object().LocalPosition() + engine::Vec3{0, lifts[i], 0});
  }
}

// Looked up on first use and again as long as none is found, so callers have to allow for null.
CanvasGroupRevealer* StatusUIController::Revealer() {
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  return m_Revealer.Get();
}

// Returns the status already registered to this mirror or makes a new one. On failure it returns
// null and stores nothing, so the next ShowStatus tries again.
MonStatusFloatUI* StatusUIController::AddMonsterInfo(ATBMonsterInfo& monInfo) {
  if (auto found = m_MonStatus.find(&monInfo); found != m_MonStatus.end()) {
    // A mirror made where a gone one lay must not inherit its status.
    if (found->second && found->second->RegisteredMonsterInfo() == &monInfo) return found->second.Get();
    if (found->second) engine::Destroy(found->second->Object());
  }
  auto* status = MakeStatus<MonStatusFloatUI>(kMonsterTemplate, Object());
  if (!status) return nullptr;
  status->Init();
  ModelStateController* model = monInfo.ModelController();
  // Follows the model's object when there is one, otherwise the mirror's own.
  status->SetTarget(model ? &model->Object() : &monInfo.Object());
  status->RegisterMonsterInfo(monInfo);
  // The address may still hold the entry of a destroyed status, so the entry is overwritten, not
  // just inserted.
  m_MonStatus.insert_or_assign(&monInfo, engine::Ref<MonStatusFloatUI>(status));
  return status;
}

// Same steps as AddMonsterInfo, with the wall's mesh object as the preferred target.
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

// The layer is opened as well because HideAll closes it, and a status shown on a closed layer
// would stay out of sight.
void StatusUIController::ShowStatus(ATBMonsterInfo& targetMon, float duration) {
  if (MonStatusFloatUI* status = AddMonsterInfo(targetMon)) status->ShowForDuration(duration);
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::ShowStatus(ATBDestructable& destructable, float duration) {
  if (DestructableStatusFloatUI* status = AddDestructable(destructable)) status->ShowForDuration(duration);
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

// Only hides: a monster without a status does not get one made, and the layer stays open for the
// others.
void StatusUIController::HideStatus(ATBMonsterInfo& targetMon) {
  for (auto& [monster, status] : m_MonStatus)
    if (monster == &targetMon && status) status->Hide();
}

void StatusUIController::HideStatus(ATBDestructable& destructable) {
  for (auto& [wall, status] : m_DestructableStatus)
    if (wall == &destructable && status) status->Hide();
}

// Hidden statuses stay in their maps, so a later ShowStatus reuses them.
void StatusUIController::HideAll() {
  for (auto& [monster, status] : m_MonStatus)
    if (status) status->Hide();
  for (auto& [wall, status] : m_DestructableStatus)
    if (status) status->Hide();
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->HidePanel();
}

void StatusUIController::ClearStatusUIs() {
  for (auto& [monster, status] : m_MonStatus) {
    if (!status) continue;
    // Registration and target are let go before the object is destroyed, so the status holds on to
    // neither while it goes away.
    status->DeregisterMonsterInfo();
    status->SetTarget(nullptr);
    engine::Destroy(status->Object());
  }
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
