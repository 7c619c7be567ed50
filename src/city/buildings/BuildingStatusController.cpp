/*
 * Offers a model's template an action whose boolean shows or hides the bound lit object, and does
 * nothing when no object is bound.
 */
#include "city/buildings/BuildingStatusController.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

void BuildingStatusController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("lightVersion", lightVersion);
  fields.Action("OnUpdateWindows", this, &BuildingStatusController::OnUpdateWindows);
}

void BuildingStatusController::OnUpdateWindows(bool newStatus) {
  if (lightVersion) lightVersion->SetActive(newStatus);
}

TORV_COMPONENT(BuildingStatusController);
