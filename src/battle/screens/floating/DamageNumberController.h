#pragma once

#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/templates/Fields.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace engine {
class SceneObject;
}
class CanvasGroupRevealer;
class DamageNumberFloatUI;

// The damage layer of the battle screen: every HP change of a battle monster floats a number of its kind
// (damage, heal, critical, blocked, shielded, element advantage or disadvantage) and, for a hit from the side
// or behind, a word; the numbers come from one pool a kind and are reused once their motions end. It also
// spaces the buff hints over one monster at least BuffGenInterval seconds apart.
class DamageNumberController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  // One HP change of a battle monster; maxHp and interrupt are not needed.
  void HandleHpChange(AILib::SovoFloat hpBefore, AILib::SovoFloat hpAfter, AILib::SovoFloat maxHp,
                      const AILib::AmmoParam& ammoParam, bool interrupt);
  void GenerateBuffHint(AILib::eSovoBuff buffId, engine::SceneObject& mon);
  // Parks the number that owns the panel and hides the layer once no damage or heal number shows.
  void DeactivateFloatUI(CanvasGroupRevealer& revealer);

  // The game time at which the last hint over that monster was to appear; absent when it never had one.
  std::optional<float> BuffHintTime(engine::SceneObject& mon) const;

  engine::TemplateRef m_DamageNumberTemplate;
  engine::TemplateRef m_HealTemplate;
  engine::TemplateRef m_DeflectTemplate;
  engine::TemplateRef m_ShieldedTemplate;
  engine::TemplateRef SideBackAttack;
  engine::TemplateRef m_AdvantageTemplate;
  engine::TemplateRef m_DisadvantageTemplate;
  engine::TemplateRef m_BuffHintTemplate;

  std::vector<engine::Ref<DamageNumberFloatUI>> m_MissInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_ShieldedInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_DamageInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_CritInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_HealInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_SideBackInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_AdvantageInstances;
  std::vector<engine::Ref<DamageNumberFloatUI>> m_DisadvantageInstances;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  float BuffGenInterval = 1.5f;

 private:
  struct HintTime {
    engine::Ref<engine::SceneObject> monster;
    float time = 0;
  };

  void HandleSideBack(const AILib::AmmoParam& ammoParam, bool isHeal);
  DamageNumberFloatUI* FreeNumber(std::vector<engine::Ref<DamageNumberFloatUI>>& pool,
                                  const engine::TemplateRef& from);
  void ShowLayer();
  engine::Task GenNewBuffHint(float wait, AILib::eSovoBuff buffId, engine::Ref<engine::SceneObject> mon);

  // Keyed by the monster's object; an entry whose object is gone counts as none.
  base::OrderedMap<engine::SceneObject*, HintTime> BuffTimeDic;
};
