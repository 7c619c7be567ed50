#pragma once

#include "base/Event.h"
#include "engine/graphics/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include "battle/control/ATBMonsterInfo.h"
class MonBuff;
class SovoAILibOstraAgent;
class SovoAILibOstraAgentModelRoot;
namespace engine {
class MeshRenderer;
class SceneObject;
class SphereCollider;
}  // namespace engine

// The model side of one battle monster: it finds the monster's mesh, tap collider and model root, keeps a
// look-at point at the centre of the mesh for the battle camera, answers where the model is and faces,
// outlines it in its side's colour while it is targeted and tints it when a buff makes it take more damage.
// A model still to come (the state script hangs it on later) is looked for each frame until it is there.
class ModelStateController : public engine::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

  void RegisterMonsterInfo(ATBMonsterInfo& monInfo);

  float Scale() const;
  engine::SceneObject* Model() const;
  engine::MeshRenderer* MeshRenderer() const;
  ATBMonsterInfo* MonsterInfo() const;
  engine::SphereCollider* Collider() const;
  engine::SceneObject* LookAtTransform() const;
  const engine::Bounds& InitialBounds() const { return m_InitialBounds; }
  // The centre of the mesh's world bounds now; the object's own position without a mesh.
  engine::Vec3 LookAtPosition() const;
  // The mesh's position at height 1.
  engine::Vec3 SmoothPanLookAtPosition() const;
  // The simulated facing on the ground plane.
  engine::Vec3 Direction() const;
  // The engine's time plus this model's own offset, so that models do not move in step.
  float SeededTime() const;
  bool HasModel() const { return m_PartsFound; }

  // Green for an ally, red for an enemy.
  void ShowTargetdEffect();
  void StopTargetedEffect();

  void OnBuffAdded(ATBMonsterInfo& monster, MonBuff& buff);
  void OnMonsterInfoStateChanged(ATBMonsterInfo& monster, ATBMonsterInfo::eState newState,
                                 ATBMonsterInfo::eState oldState);

  using OnAnimActionAppliedEventHandler = base::Event<>;
  using OnAnimActionEndedEventHandler = base::Event<>;
  OnAnimActionAppliedEventHandler OnAnimActionApplied;
  OnAnimActionEndedEventHandler OnAnimActionEnded;

 private:
  // Takes the mesh, collider and model root once they are there; logs the parts a model lacks.
  bool FindModelParts();

  engine::Ref<engine::SceneObject> m_Model;
  engine::Ref<SovoAILibOstraAgent> m_SovoAgent;
  engine::Ref<engine::MeshRenderer> m_MeshRenderer;
  engine::Ref<engine::SphereCollider> m_SphereCollider;
  engine::Ref<SovoAILibOstraAgentModelRoot> m_SovoAILibOstraAgentModelRoot;
  engine::Ref<ATBMonsterInfo> m_MonsterInfo;
  engine::Bounds m_InitialBounds;
  float rSeed = 0;
  engine::Ref<engine::SceneObject> m_LookAtTransform;
  bool m_PartsFound = false;
};
