#include "battle/screens/floating/StatusUIController.h"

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

CanvasGroupRevealer* StatusUIController::Revealer() {
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  return m_Revealer.Get();
}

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
  status->SetTarget(model ? &model->Object() : &monInfo.Object());
  status->RegisterMonsterInfo(monInfo);
  m_MonStatus.insert_or_assign(&monInfo, engine::Ref<MonStatusFloatUI>(status));
  return status;
}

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
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::ShowStatus(ATBDestructable& destructable, float duration) {
  if (DestructableStatusFloatUI* status = AddDestructable(destructable)) status->ShowForDuration(duration);
  if (CanvasGroupRevealer* revealer = Revealer()) revealer->ShowPanel();
}

void StatusUIController::HideStatus(ATBMonsterInfo& targetMon) {
  for (auto& [monster, status] : m_MonStatus)
    if (monster == &targetMon && status) status->Hide();
}

void StatusUIController::HideStatus(ATBDestructable& destructable) {
  for (auto& [wall, status] : m_DestructableStatus)
    if (wall == &destructable && status) status->Hide();
}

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
