/*
 * Runs a looping pulse on unscaled time: each frame advances one size from 0 towards 1, and that
 * size sets both the sphere's scale and its alpha.
 */
#include "render/AOEsphereAnimator.h"

#include <cmath>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace {

// The growth rate falls from 1 to 0.25 a second as the sphere grows.
constexpr float kSlowing = 0.75f;

}  // namespace

void AOEsphereAnimator::OnCreate() {
  auto* renderer = m_InnerSphere ? m_InnerSphere->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer || !renderer->SharedMaterial()) return;
  clonedMat = renderer->GetMaterial();
  originalColor = clonedMat->MainColor();
}

void AOEsphereAnimator::OnFrame() {
  float dt = GetTime().UnscaledDeltaTime();
  // At size 0.5 the rate is 1 - 0.75 x 0.5 = 0.625 a second. The remainder keeps any overshoot, so
  // 1.02 restarts at 0.02.
  m_Size = std::fmod(m_Size + dt * (1 - kSlowing * m_Size), 1.0f);
  if (clonedMat) clonedMat->SetMainColor(originalColor.WithAlpha((1 - m_Size) * originalColor.a));
  if (m_InnerSphere) m_InnerSphere->SetLocalScale({m_Size, m_Size, m_Size});
}

void AOEsphereAnimator::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_InnerSphere", m_InnerSphere);
}

TORV_COMPONENT(AOEsphereAnimator);
