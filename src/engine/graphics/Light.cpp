/*
 * Keeps the list of enabled lights and turns a light's settings into the plain values a draw pass
 * holds. A light joins the list when enabled and leaves it when disabled or destroyed, with
 * m_Registered keeping it from being listed twice.
 */
#include "engine/graphics/Light.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {
namespace {

std::vector<Light*>& Lights() {
  static std::vector<Light*> s_Lights;
  return s_Lights;
}

}  // namespace

DirectionalLight Light::State() const {
  DirectionalLight state;
  state.direction = Object().Forward().Glm();
  state.color = m_Color;
  state.intensity = m_Intensity;
  state.shadows = m_Shadows;
  state.shadowStrength = m_ShadowStrength;
  return state;
}

const std::vector<Light*>& Light::AllLights() {
  return Lights();
}

void Light::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Color", m_Color).Add("m_Intensity", m_Intensity).Add("m_Shadows", m_Shadows);
  fields.Add("m_ShadowStrength", m_ShadowStrength).Add("m_CullingMask", m_CullingMask);
  fields.Add("m_ShadowResolution", m_ShadowResolution);
}

void Light::OnEnable() {
  if (m_Registered) return;
  Lights().push_back(this);
  m_Registered = true;
}

void Light::OnDisable() {
  Unregister();
}

Light::~Light() {
  Unregister();
}

// Both OnDisable and the destructor come here, so a second call does nothing; the lights that stay
// keep their order.
void Light::Unregister() {
  if (!m_Registered) return;
  std::erase(Lights(), this);
  m_Registered = false;
}

TORV_ENGINE_COMPONENT(Light);

}  // namespace engine
