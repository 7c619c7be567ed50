/*
 * Sets the halo's local height on request and registers both object references as fields under
 * their own names.
 */
#include "render/MonsterDisplayEffcetCtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

void MonsterDisplayEffcetCtrl::SetHaloHeight(float height) {
  engine::SceneObject* halo = Halo.Get();
  if (!halo) return;
  engine::Vec3 at = halo->LocalPosition();
  // Only y changes, so the halo keeps its sideways position.
  halo->SetLocalPosition({at.x, height, at.z});
}

void MonsterDisplayEffcetCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("Halo", Halo).Add("Particles", Particles);
}

TORV_COMPONENT(MonsterDisplayEffcetCtrl);
