/*
 * Overrides the ambient and directional light of a pass when its camera's object carries an
 * enabled StudioLight.
 */
#include "render/StudioLight.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "render/RenderSettingConstants.h"

void StudioLight::Light(engine::DrawPass& pass) {
  using C = RenderSettingConstants;
  pass.ambient = C::AMBIENT_LIGHT_COLOR * engine::RenderSettings::Current().ambientIntensity;
  const glm::vec3 direction = (engine::Quat::Euler(C::DIR_LIGHT_EULAR) * engine::Vec3::Forward()).Glm();
  for (engine::DirectionalLight& light : pass.lights) {
    light.direction = direction;
    light.color = C::DIR_LIGHT_COLOR;
  }
}

void StudioLight::Give(engine::Camera& camera) {
  if (!camera.Object().GetComponent<StudioLight>()) camera.Object().AddComponent<StudioLight>();
}

void StudioLight::OnCreate() {
  // The static runs its initialiser once, so many studio lights share one contributor. It captures
  // nothing and looks the component up for each pass, so it holds no pointer to a destroyed one.
  static const bool s_Registered = [] {
    engine::RenderPipeline::AddCameraContributor([](const engine::Camera& camera, engine::DrawPass& pass) {
      const StudioLight* studio = camera.Object().GetComponent<StudioLight>();
      // Disabling the component gives the camera the scene's lighting again.
      if (studio && studio->Enabled()) Light(pass);
    });
    return true;
  }();
  (void)s_Registered;
}

TORV_COMPONENT(StudioLight);
