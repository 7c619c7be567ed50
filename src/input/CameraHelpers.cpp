/*
 * Holds two components that act every frame: one copies a parent camera's field of view to its own
 * camera, the other turns its object.
 */
#include "input/CameraHelpers.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

void HighLightCam::OnCreate() {
  if (engine::SceneObject* parent = Object().Parent()) m_ParentCam = parent->GetComponent<engine::Camera>();
  m_Cam = Object().GetComponent<engine::Camera>();
}

void HighLightCam::OnFrame() {
  // Copied every frame so that zooming the parent carries over.
  if (m_ParentCam && m_Cam) m_Cam->SetFieldOfView(m_ParentCam->FieldOfView());
}

void SimpleRotator::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("rotationDirection", rotationDirection).Add("angle", angle);
}

void SimpleRotator::OnFrame() {
  // The axis is scaled by the frame's game time, so the turn stops while the game stands still.
  engine::Vec3 axis = rotationDirection * GetTime().DeltaTime();
  if (axis == engine::Vec3::Zero()) return;
  // Normalizing removes the time factor from the axis, so a 0.016 or 0.033 second frame turns by
  // the same angle.
  Object().SetLocalRotation(Object().LocalRotation() * engine::Quat::AngleAxis(angle, axis.Normalized()));
}

TORV_COMPONENT(HighLightCam);
TORV_COMPONENT(SimpleRotator);
