/*
 * Turns a model about its upright axis while the finger drags, and passes the last movement to the
 * model's spin body as torque on release. Without a model both handlers do nothing.
 */
#include "collection/preview/DragUI.h"

#include "engine/physics/Spin.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(DragUI);

void DragUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Model", m_Model).Add("m_ModelRigidbody", m_ModelRigidbody);
}

engine::Spin* DragUI::ModelRigidbody() {
  if (!m_Model) return nullptr;
  // The model may have been swapped since the last call, so a cached body counts only while it
  // sits on the present model.
  if (!m_ModelRigidbody || &m_ModelRigidbody->Object() != m_Model.Get()) {
    m_ModelRigidbody = m_Model->GetComponent<engine::Spin>();
    if (!m_ModelRigidbody) m_ModelRigidbody = &m_Model->AddComponent<engine::Spin>();
  }
  return m_ModelRigidbody.Get();
}

void DragUI::OnDrag(engine::PointerEventData& data) {
  if (!ModelRigidbody()) return;
  m_Model->SetLocalEulerAngles({0, m_Model->LocalEulerAngles().y - data.delta.x, 0});
}

void DragUI::OnEndDrag(engine::PointerEventData& data) {
  if (engine::Spin* body = ModelRigidbody()) body->AddTorque({data.delta.y, -data.delta.x, 0});
}
