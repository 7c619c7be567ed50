#include "city/ambience/LightPoleController.h"

#include "city/ambience/DayNiteController.h"
#include "engine/templates/Fields.h"
#include "render/BatchRenderer.h"

namespace {

// Lamps wait three quiet updates before they join a batch, and the batch three more before it combines.
constexpr int kStableTicks = 3;
constexpr int kBatchStableTicks = 3;

}  // namespace

TORV_COMPONENT(LightPoleController);

void LightPoleController::Describe(engine::Fields& fields) {
  fields.Add("lightSpurce1", lightSpurce1).Add("lightSpurce2", lightSpurce2);
}

void LightPoleController::OnCreate() {
  // Planted while the lamps are still active: planting passes over inactive renderers.
  for (engine::Ref<engine::SceneObject>* lamp : {&lightSpurce1, &lightSpurce2}) {
    if (*lamp) BatchRenderer::PlantBatchRenderer(**lamp, kStableTicks, kBatchStableTicks, false);
  }
  TurnOn(false);
}

void LightPoleController::OnFirstFrame() {
  // Off while the tile plants its model's renderers, which would take the lamps in as still ones.
  const DayNiteController* day = DayNiteController::Instance();
  if (day && day->LightPoleOn()) TurnOn(true);
}

void LightPoleController::TurnOn(bool on) {
  if (lightSpurce1) lightSpurce1->SetActive(on);
  if (lightSpurce2) lightSpurce2->SetActive(on);
}

bool LightPoleController::IsOn() const {
  return (lightSpurce1 && lightSpurce1->ActiveSelf()) || (lightSpurce2 && lightSpurce2->ActiveSelf());
}
