/*
 * Gathers the model's materials once on the first frame; from then on a timer in OnFrame triggers
 * a distance measurement, which is turned into a width and written to each gathered material.
 */
#include "render/MonsterGraphicsControl.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

float MonsterGraphicsControl::WidthForSquaredDistance(float squared) {
  if (squared < kNearSquared) return kNearWidth;
  // Falls linearly between the two limits: at 1250, halfway, 0.0018 - 350 * 0.0008 / 700 gives
  // 0.0014. Working on the squared distance saves a square root.
  if (squared < kFarSquared)
    return kNearWidth - (squared - kNearSquared) * (kNearWidth - kFarWidth) / (kFarSquared - kNearSquared);
  return kFarWidth;
}

void MonsterGraphicsControl::OnFirstFrame() {
  // Models are rigid parts: every mesh renderer of the model stands for a skinned one.
  m_Materials.clear();
  for (engine::MeshRenderer* renderer : Object().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (std::shared_ptr<engine::Material> material = renderer->GetMaterial()) m_Materials.push_back(material);
  }
  m_Transform = &Object();
}

void MonsterGraphicsControl::OnFrame() {
  m_UpdateInterval += GetTime().DeltaTime();
  // The timer restarts from zero, so a long frame causes one update and no catching up.
  if (m_UpdateInterval <= kUpdateSeconds) return;
  m_UpdateInterval = 0;
  UpdateWidth();
}

void MonsterGraphicsControl::UpdateWidth() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || m_Materials.empty() || !m_Transform) return;
  engine::Vec3 offset = camera->Object().Position() - m_Transform->Position();
  SetOutLine(WidthForSquaredDistance(offset.SqrMagnitude()));
}

void MonsterGraphicsControl::SetOutLine(float outline) {
  for (const std::shared_ptr<engine::Material>& material : m_Materials)
    material->SetFloat("_Outline", outline);
}

TORV_COMPONENT(MonsterGraphicsControl);
