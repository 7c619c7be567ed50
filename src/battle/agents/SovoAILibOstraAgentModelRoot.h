#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

class SovoAILibOstraAgent;

// The model-side half of a scene agent, on the root object of the agent's model instance. It stays with the
// model through the stage's cache; the agent finds it (or adds it) each time it places the model and calls
// Init.
class SovoAILibOstraAgentModelRoot : public engine::Component {
 public:
  // Set-up for a freshly placed model.
  void Init(SovoAILibOstraAgent& ostraAgent, const AILib::Param& param);

  SovoAILibOstraAgent* OstraAgent() const { return m_OstraAgent.Get(); }
  // Every renderer under the model root, inactive ones included; collected on first use and kept.
  const std::vector<engine::Ref<engine::Renderer>>& Renderers();
  bool RenderersVisible() const { return m_RenderersVisible; }
  // Switches every renderer that still exists; nothing when the renderers already are so.
  void SetRenderersEnable(bool visible);
  // The root bone of the first skinned renderer. Models are rigid parts here, so there is none.
  engine::SceneObject* rootBone() const { return nullptr; }

 private:
  engine::Ref<SovoAILibOstraAgent> m_OstraAgent;
  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
  bool m_RenderersCollected = false;
  bool m_RenderersVisible = true;
};
