/*
 * Keeps the hit effects of a shield's sides switched off until a hit arrives, then restarts the
 * one for the side that was struck.
 */
#include "battle/agents/SovoDirectionShieldController.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

void SovoDirectionShieldController::Describe(engine::Fields& fields) {
  fields.Add("m_OnHitFace", m_OnHitFace)
      .Add("m_OnHitBack", m_OnHitBack)
      .Add("m_OnHitLeftSide", m_OnHitLeftSide)
      .Add("m_OnHitRightSide", m_OnHitRightSide);
}

void SovoDirectionShieldController::OnFirstFrame() {
  // The order has to match the numeric values of eDamageDirection, because OnHit uses the
  // direction as an index. The first slot stays empty, so a hit without a side shows nothing.
  m_OnHitObj = {engine::Ref<engine::SceneObject>(), m_OnHitFace, m_OnHitLeftSide, m_OnHitRightSide,
                m_OnHitBack};
  for (const engine::Ref<engine::SceneObject>& side : m_OnHitObj) {
    if (side) side->SetActive(false);
  }
  m_Started = true;
}

void SovoDirectionShieldController::OnHit(AILib::eDamageDirection dir) {
  if (!m_Started) return;
  const auto slot = static_cast<size_t>(dir);
  if (slot >= m_OnHitObj.size() || !m_OnHitObj[slot]) return;
  // Turning it off and on restarts its particles.
  m_OnHitObj[slot]->SetActive(false);
  m_OnHitObj[slot]->SetActive(true);
}

TORV_COMPONENT(SovoDirectionShieldController);
