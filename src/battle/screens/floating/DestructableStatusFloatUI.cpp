/*
 * Ties a floating HP bar to one wall. Registering stores the wall, fills the bar at once and
 * subscribes to its HP event, so later changes glide the bar; deregistering undoes this and also
 * runs when the component is destroyed.
 */
#include "battle/screens/floating/DestructableStatusFloatUI.h"

#include "battle/control/ATBDestructable.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(DestructableStatusFloatUI);

ATBDestructable* DestructableStatusFloatUI::RegisteredDestructable() const {
  return m_RegisterdDestructable.Get();
}

void DestructableStatusFloatUI::OnDestroy() {
  DeregisterDestructable();
}

void DestructableStatusFloatUI::Init() {
  InitStatus(std::nullopt, std::nullopt);
}

engine::Vec3 DestructableStatusFloatUI::GetScreenPosition(engine::Vec3 worldPos) {
  engine::MeshRenderer* mesh = m_RegisterdDestructable ? m_RegisterdDestructable->MeshRenderer() : nullptr;
  if (mesh) {
    const engine::Bounds bounds = mesh->WorldBounds();
    // The top of the mesh replaces only the height: a wall reaching from y 0 to 3 anchors the bar
    // at 3. Without a mesh, or with empty bounds, the given point stands.
    if (!bounds.Empty()) worldPos.y = bounds.Max().y;
  }
  return FloatUI::GetScreenPosition(worldPos);
}

void DestructableStatusFloatUI::ShowForDuration(float duration) {
  // Level and name must both match; returning here leaves the panel and the countdown untouched.
  if (m_RegisterdDestructable && SovoOstraLibInterface::Instance().CurPveLvId == kSceneryLevel &&
      m_RegisterdDestructable->Object().Name() == kSceneryWall)
    return;
  StatusFloatUI::ShowForDuration(duration);
}

void DestructableStatusFloatUI::RegisterDestructableInfo(ATBDestructable& destructable) {
  m_RegisterdDestructable = &destructable;
  ResetBar(destructable.MaxHP(), destructable.CurrentHP());
  destructable.OnHPChanged.Add(this, &DestructableStatusFloatUI::OnHPChanged);
}

void DestructableStatusFloatUI::DeregisterDestructable() {
  // Unsubscribing needs the reference, so it is cleared afterwards; a repeated call finds it empty
  // and does nothing.
  if (m_RegisterdDestructable)
    m_RegisterdDestructable->OnHPChanged.Remove(this, &DestructableStatusFloatUI::OnHPChanged);
  m_RegisterdDestructable = nullptr;
}

void DestructableStatusFloatUI::OnHPChanged(ATBDestructable& destructable, float neoValue, float prevValue) {
  (void)destructable;
  (void)prevValue;
  MoveBar(neoValue);
}
