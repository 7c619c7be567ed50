#include "battle/agents/SovoAILibOstraAgentModelRoot.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"

void SovoAILibOstraAgentModelRoot::Init(SovoAILibOstraAgent& ostraAgent, const AILib::Param& param) {
  m_OstraAgent = &ostraAgent;
  (void)param;
  // PENDING(presentation): shaders and renderer effects, then a living unit's HP bar, colliders, layers
}

const std::vector<engine::Ref<engine::Renderer>>& SovoAILibOstraAgentModelRoot::Renderers() {
  if (!m_RenderersCollected) {
    m_RenderersCollected = true;
    for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true))
      m_Renderers.emplace_back(renderer);
  }
  return m_Renderers;
}

void SovoAILibOstraAgentModelRoot::SetRenderersEnable(bool visible) {
  if (visible == m_RenderersVisible) return;
  for (const engine::Ref<engine::Renderer>& renderer : Renderers()) {
    if (renderer) renderer->SetEnabled(visible);
  }
  m_RenderersVisible = visible;
}

TORV_COMPONENT(SovoAILibOstraAgentModelRoot);
