#pragma once

#include <cstdint>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
}  // namespace engine
class SovoAILibOstraAgent;
class SovoAILibOstraAgentModelRoot;

// The client's mirror of a wall or wall group on the battlefield: it follows the simulated HP, offers its
// mesh as a tap target and shows the targeted tint while a combo can hit it.
class ATBDestructable : public engine::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

  int32_t Id = 0;

  float CurrentHP() const { return m_CurrentHP; }
  // Clamped to zero and above; raises OnHPChanged on every change.
  void SetCurrentHP(float hp);
  float MaxHP() const { return m_ParamFromAILib.m_Info.m_InputParam.m_MaxHP.floatValue(); }
  // Refills the snapshot; a failed read logs and keeps the old one.
  const AILib::Param& Param();
  // A fallen wall never takes a tap.
  void SetSelectable(bool selectable);
  void ShowTargetdEffect();
  void StopTargetedEffect();
  void RemoveAllEventListeners() { OnHPChanged.Clear(); }

  SovoAILibOstraAgent* SovoAgent() const;
  engine::MeshCollider* Collider() const;
  engine::MeshRenderer* MeshRenderer() const;

  using NeoValueEventHandler = base::Event<ATBDestructable&, float, float>;  // (this, new, previous)
  NeoValueEventHandler OnHPChanged;

 private:
  AILib::Param m_ParamFromAILib;
  engine::Ref<SovoAILibOstraAgent> m_SovoAgent;
  engine::Ref<SovoAILibOstraAgentModelRoot> m_SovoAILibOstraAgentModelRoot;
  engine::Ref<engine::MeshRenderer> m_MeshRenderer;
  engine::Ref<engine::MeshCollider> m_MeshCollider;
  float m_CurrentHP = 100;
};
