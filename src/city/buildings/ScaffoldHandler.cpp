#include "city/buildings/ScaffoldHandler.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"

void ScaffoldHandler::OnCreate() {
  m_RoofT = Object().Find("roof");
}

void ScaffoldHandler::SetHeight(float h) {
  if (!m_RoofT) return;
  engine::Vec3 at = m_RoofT->Position();
  at.y = h;
  m_RoofT->SetPosition(at);
  if (m_ColliderAdded) return;
  m_ColliderAdded = true;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  for (engine::Renderer* renderer : m_RoofT->GetComponentsInChildren<engine::Renderer>(true))
    renderers.emplace_back(renderer);
  SovoAILibOstraAgentModelRoot::AddBoxCollider(*m_RoofT, renderers,
                                               SovoLayerManager::Instance().BuildingLayer(), true);
}

TORV_COMPONENT(ScaffoldHandler);
