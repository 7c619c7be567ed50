#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace engine {
class Renderer;
class SceneObject;
class Shader;
class SphereCollider;
}  // namespace engine

class SovoAILibOstraAgent;
class SovoBuildingDestruction;
class SovoCircleScale;
class SovoDirectionShieldController;
class SovoEffectOnRenderer;
class SovoHpControl;

// The model-side half of a scene agent, on the root object of the agent's model instance. It readies the
// model's look, hangs the hit-point bar on its "hp" points, gives the unit its colliders and layers, shows
// the selection and range circles and the outlines, and starts a building's collapse when it falls. It
// stays with the model through the stage's cache, with what it collected; the agent finds it (or adds it)
// each time it places the model and calls Init.
class SovoAILibOstraAgentModelRoot : public engine::Component {
 public:
  using SovoFloat = AILib::SovoFloat;

  // Set-up for a freshly placed model; `param` is the unit's current record.
  void Init(SovoAILibOstraAgent& ostraAgent, const AILib::Param& param);

  SovoAILibOstraAgent* OstraAgent() const { return m_OstraAgent.Get(); }
  // Every renderer under the model root, inactive ones included; collected on first use and kept.
  const std::vector<engine::Ref<engine::Renderer>>& Renderers();
  void SetRenderers(std::vector<engine::Ref<engine::Renderer>> renderers);
  bool RenderersVisible() const { return m_RenderersVisible; }
  // Switches every renderer that still exists; nothing when the renderers already are so.
  void SetRenderersEnable(bool visible);
  // The root bone of the first skinned renderer. Models are rigid parts here, so there is none.
  engine::SceneObject* rootBone() const { return nullptr; }
  engine::SphereCollider* SphereCollider() const;
  SovoBuildingDestruction* BuildingDestruction() const;
  void SetBuildingDestruction(SovoBuildingDestruction* destruction);
  SovoDirectionShieldController* DirectionShieldController() const;
  void SetDirectionShieldController(SovoDirectionShieldController* controller);
  SovoHpControl* HpControl() const;
  const std::vector<engine::Ref<SovoEffectOnRenderer>>& EffectsOnRenderer() const {
    return m_EffectsOnRenderer;
  }
  // The model's bounds in its own space, from the meshes of its active renderers; computed on first need.
  const engine::Bounds& LocalBounds();

  // A mesh collider on every mesh but a "LowPolygon" one, unless the agent already has one; the renderers'
  // objects and the agent go to `layer`.
  static void AddMeshCollider(engine::SceneObject& agentObj,
                              const std::vector<engine::Ref<engine::Renderer>>& renderers, int layer);
  // One box around the meshes' world bounds, centred on the agent's up axis.
  static void AddBoxCollider(engine::SceneObject& agentObj,
                             const std::vector<engine::Ref<engine::Renderer>>& renderers, int layer,
                             bool activate);
  static void SetLayerRecursively(engine::SceneObject* go, int layer);

  // --- the agent's notifications ---
  void HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp,
                      AILib::eDamageDirection damageDir);
  void HandleDeath(SovoAILibOstraAgent* attackerAgent, const AILib::Param& targetParam);
  void HandleTargeted(bool targeted);

  // --- circles and outlines ---
  void OnSelect(bool select);
  void ShowScaleCircle(SovoFloat range, bool visible);
  void ShowTargetedEffect(bool targeted, engine::Color outline);
  void StopTargetedEffect();
  void ShowSelectedEffect();
  void ShowInjuryEffect(bool show);
  void ShowStaminaBreakEffect(bool show);
  void ShowWinConditionBuildingEffect();
  void ShowUnexploredCube(bool visible);

  void OnFrame() override;

 private:
  AILib::eSovoAIType SimulationType() const;
  AILib::eSovoAIType SpawningType() const;
  void ReplaceShaders(const AILib::Param& param);
  void HangHpBars();
  void AddCollidersAndLayers();
  engine::SceneObject* ModelParent() const;
  void MakeSelectCircle();
  void UpdateAmbient();

  engine::Ref<SovoHpControl> m_HpControl;
  engine::Ref<engine::SceneObject> m_MonsterSelectCircle;
  engine::Ref<engine::SceneObject> m_WinConditionBuildingEffect;
  engine::Ref<SovoCircleScale> m_ScaleCircle;
  engine::Ref<SovoAILibOstraAgent> m_OstraAgent;
  engine::Ref<engine::SceneObject> m_UnexploredCube;
  bool m_UnexploredCubeVisible = false;
  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
  bool m_RenderersCollected = false;
  bool m_RenderersVisible = true;
  std::vector<std::shared_ptr<engine::Shader>> m_RenderersShader;
  bool m_ShadersRecorded = false;
  std::vector<engine::Ref<SovoEffectOnRenderer>> m_EffectsOnRenderer;
  bool m_EffectsMade = false;
  engine::Ref<engine::SceneObject> m_Transform;
  bool m_Targeted = false;
  bool m_TargetedInUpdate = false;
  engine::Ref<SovoBuildingDestruction> m_BuildingDestruction;
  engine::Ref<SovoDirectionShieldController> m_DirectionShieldController;
  engine::Ref<engine::SphereCollider> m_SphereCollider;
  // A centre this far off marks bounds not yet computed.
  engine::Bounds m_LocalBounds{glm::vec3(-3.4028235e38f), glm::vec3(0)};
  AILib::Param m_Param;  // the record of the last Init
};
