#include "city/ambience/LightPoleController.h"

#include "city/ambience/DayNiteController.h"
#include "engine/graphics/Renderer.h"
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
  if (on && !m_Planted) Plant();
}

void LightPoleController::Plant() {
  // Planted the first time they shine: the lamps' renderers are made after the street light wakes, and
  // planting passes over inactive ones. Lamps light; they throw and take no shadow.
  m_Planted = true;
  for (engine::Ref<engine::SceneObject>* lamp : {&lightSpurce1, &lightSpurce2}) {
    if (!*lamp) continue;
    for (engine::Renderer* renderer : (*lamp)->GetComponentsInChildren<engine::Renderer>(false)) {
      renderer->SetShadowCastingMode(engine::ShadowCasting::eOff);
      renderer->SetReceiveShadows(false);
    }
    BatchRenderer::PlantBatchRenderer(**lamp, kStableTicks, kBatchStableTicks, false);
  }
}

bool LightPoleController::IsOn() const {
  return (lightSpurce1 && lightSpurce1->ActiveSelf()) || (lightSpurce2 && lightSpurce2->ActiveSelf());
}
