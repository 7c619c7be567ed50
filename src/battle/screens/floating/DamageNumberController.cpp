/*
 * Turns HP changes and new buffs of battle monsters into floating numbers, words and hints on one
 * layer. HandleHpChange picks a pool and a template by the kind of change, takes a number from
 * FreeNumber, makes it follow the monster and starts it; HandleSideBack does the same for the word
 * of a flank or back hit. When a number's panel closes, DeactivateFloatUI parks it and may hide
 * the layer. Buff hints are not pooled: GenerateBuffHint books a time slot for each monster and a
 * task creates the hint when that slot comes.
 */
#include "battle/screens/floating/DamageNumberController.h"

#include <cmath>

#include "battle/agents/ModelStateController.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/screens/floating/BuffTopHint.h"
#include "battle/screens/floating/DamageNumberFloatUI.h"
#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(DamageNumberController);

using AILib::eSovoAffinityRelation;
using AILib::eSovoDamageType;

namespace {

// Gives null when the handle leads to no agent or to one that is not an ATB monster, so callers
// must check the result.
SovoAILibOstraAgent_ATBMonster* BattleMonster(const AILib::SovoAgentHandle& handle) {
  return dynamic_cast<SovoAILibOstraAgent_ATBMonster*>(SovoAILibOstraAgent::FromHandle(handle));
}

// Makes a number follow the monster's model when the monster has one.
void Follow(DamageNumberFloatUI& number, SovoAILibOstraAgent_ATBMonster& target) {
  if (auto* controller = target.Object().GetComponent<ModelStateController>())
    number.SetTarget(controller->Model() ? controller->Model() : &controller->Object());
}

}  // namespace

void DamageNumberController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_DamageNumberTemplate", m_DamageNumberTemplate)
      .Add("m_HealTemplate", m_HealTemplate)
      .Add("m_DeflectTemplate", m_DeflectTemplate)
      .Add("m_ShieldedTemplate", m_ShieldedTemplate)
      .Add("SideBackAttack", SideBackAttack)
      .Add("m_AdvantageTemplate", m_AdvantageTemplate)
      .Add("m_DisadvantageTemplate", m_DisadvantageTemplate)
      .Add("m_BuffHintTemplate", m_BuffHintTemplate);
  fields.Add("BuffGenInterval", BuffGenInterval);
}

void DamageNumberController::OnCreate() {
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
}

void DamageNumberController::OnFrame() {
  // Pressing T restarts the motions of the pooled numbers, finished ones included, with the text
  // they last had.
  if (!engine::Input::GetKeyDown(engine::Key::eT)) return;
  for (auto* pool : {&m_MissInstances, &m_ShieldedInstances, &m_DamageInstances, &m_CritInstances,
                     &m_HealInstances, &m_SideBackInstances, &m_AdvantageInstances, &m_DisadvantageInstances})
    for (const engine::Ref<DamageNumberFloatUI>& number : *pool)
      if (number) number->Replay();
}

void DamageNumberController::ShowLayer() {
  if (m_Revealer) m_Revealer->ShowPanel(true, false);
}

// Returns the first number in the pool whose motions have ended, or makes a new one from the
// template. A pool therefore grows to the most numbers of its kind that were in motion at once.
// The result is null when the template is unset or lacks the component.
DamageNumberFloatUI* DamageNumberController::FreeNumber(std::vector<engine::Ref<DamageNumberFloatUI>>& pool,
                                                        const engine::TemplateRef& from) {
  for (const engine::Ref<DamageNumberFloatUI>& number : pool)
    if (number && number->CheckAnimFinish()) return number.Get();
  if (!from.IsSet()) return nullptr;
  engine::SceneObject& made = GetScene().Instantiate(from.Name(), &Object());
  made.SetLocalPosition(engine::Vec3::Zero());
  made.SetLocalScale(engine::Vec3::One());
  auto* number = made.GetComponent<DamageNumberFloatUI>();
  if (!number) {
    engine::LogError("The damage number template {} has no DamageNumberFloatUI", from.Name());
    engine::Destroy(made);
    return nullptr;
  }
  number->Init();
  // Subscribed once, when the number is made; doing it on each reuse would run the handler several
  // times for one close.
  if (number->m_Revealer) number->m_Revealer->OnClose.Add(this, &DamageNumberController::DeactivateFloatUI);
  pool.emplace_back(number);
  return number;
}

void DamageNumberController::HandleHpChange(AILib::SovoFloat hpBefore, AILib::SovoFloat hpAfter,
                                            AILib::SovoFloat maxHp, const AILib::AmmoParam& ammoParam,
                                            bool interrupt) {
  (void)maxHp;
  (void)interrupt;
  const float before = hpBefore.floatValue();
  const float after = hpAfter.floatValue();
  // A monster that was at zero and stays there shows nothing, not even the word for a shielded
  // hit.
  if (before == 0 && after == 0) return;
  const float change = after - before;

  // The damage type is tested before the sign of the change, and the sign before the affinity. A
  // critical hit with an element advantage thus lands in the critical pool, not in the advantage
  // one.
  std::vector<engine::Ref<DamageNumberFloatUI>>* pool = &m_DamageInstances;
  const engine::TemplateRef* from = &m_DamageNumberTemplate;
  const bool shielded = ammoParam.m_DamageType == eSovoDamageType::Shielded;
  if (ammoParam.m_DamageType == eSovoDamageType::Critical) {
    // Critical numbers have their own pool but are still made from the plain damage template.
    pool = &m_CritInstances;
  } else if (shielded) {
    pool = &m_ShieldedInstances;
    from = &m_ShieldedTemplate;
  } else if (ammoParam.m_DamageType == eSovoDamageType::Blocked) {
    pool = &m_MissInstances;
    from = &m_DeflectTemplate;
  } else if (change > 0) {
    pool = &m_HealInstances;
    from = &m_HealTemplate;
  } else if (ammoParam.m_affinityRelation == eSovoAffinityRelation::Disadvantage) {
    pool = &m_DisadvantageInstances;
    from = &m_DisadvantageTemplate;
  } else if (ammoParam.m_affinityRelation == eSovoAffinityRelation::Advantage) {
    pool = &m_AdvantageInstances;
    from = &m_AdvantageTemplate;
  }
  // A shielded hit shows its word even when it took nothing.
  if (!shielded && change == 0) return;

  // Runs before the number is fetched, so the side or back word does not depend on a number being
  // available.
  HandleSideBack(ammoParam, change > 0);
  DamageNumberFloatUI* number = FreeNumber(*pool, *from);
  if (!number) return;
  SovoAILibOstraAgent_ATBMonster* target = BattleMonster(ammoParam.m_TargetAgent);
  if (!target) return;
  Follow(*number, *target);
  // Rounds the size of the change up: from 100 to 87.6 shows 13, and a loss of 0.2 shows 1 rather
  // than 0.
  const auto value = static_cast<int32_t>(std::ceil(std::fabs(change)));
  // The last argument, 0, makes the number use its own m_ShowDuration.
  number->ShowForDuration(ammoParam, change > 0, value, target->GetSpawningInfo().m_IsDefense, 0);
  ShowLayer();
  // The source may be something other than a battle monster; the number then shows without a
  // comparison of elements.
  if (SovoAILibOstraAgent_ATBMonster* source = BattleMonster(ammoParam.m_SourceAgent))
    number->ShowAffinityIndicator(source->AIParam().m_Info.m_InputParam.m_Affinity,
                                  target->AIParam().m_Info.m_InputParam.m_Affinity);
}

void DamageNumberController::HandleSideBack(const AILib::AmmoParam& ammoParam, bool isHeal) {
  using AILib::eDamageDirection;
  if (isHeal) return;
  const eDamageDirection direction = ammoParam.m_DamageDirection;
  if (direction != eDamageDirection::LeftSide && direction != eDamageDirection::RightSide &&
      direction != eDamageDirection::Back)
    return;
  DamageNumberFloatUI* word = FreeNumber(m_SideBackInstances, SideBackAttack);
  SovoAILibOstraAgent_ATBMonster* target = BattleMonster(ammoParam.m_TargetAgent);
  if (!word || !target) return;
  Follow(*word, *target);
  // The word makes its own check of the attack index and hit count and may leave its text and
  // motions untouched.
  word->ShowSideBackAttack(ammoParam, 0);
  ShowLayer();
}

// Called through the OnClose event of a number's revealer, which may sit on a child object, hence
// the search through the parents. The number is moved aside, not destroyed, and stays in its pool.
void DamageNumberController::DeactivateFloatUI(CanvasGroupRevealer& revealer) {
  auto* number = revealer.Object().GetComponentInParent<DamageNumberFloatUI>();
  if (!number) return;
  number->SetTarget(nullptr);
  number->Object().SetLocalPosition({-1000, -1000, 0});
  // Only the plain damage and heal numbers decide whether the layer still shows.
  for (const auto* pool : {&m_DamageInstances, &m_HealInstances})
    for (const engine::Ref<DamageNumberFloatUI>& other : *pool)
      if (other && other->m_Revealer && !other->m_Revealer->IsFullyHidden()) return;
  if (m_Revealer) m_Revealer->HidePanel(true);
}

// The key is a raw address, which a later object could be given again; the Ref stored beside it
// tells whether the monster that made the entry still exists.
std::optional<float> DamageNumberController::BuffHintTime(engine::SceneObject& mon) const {
  auto found = BuffTimeDic.find(&mon);
  if (found == BuffTimeDic.end() || !found->second.monster) return std::nullopt;
  return found->second.time;
}

void DamageNumberController::GenerateBuffHint(AILib::eSovoBuff buffId, engine::SceneObject& mon) {
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  ShowLayer();
  const float now = GetTime().Now();
  float wait = 0;
  const std::optional<float> last = BuffHintTime(mon);
  // The last slot may lie in the future, which makes the hints queue. With an interval of 1.5,
  // calls at 10.0, 10.4 and 10.5 wait 0, 1.1 and 2.5 seconds and appear at 10.0, 11.5 and 13.0.
  if (last && now - *last <= BuffGenInterval) wait = *last - now + BuffGenInterval;
  // Books the slot before the task starts, so that another call in the same frame already queues
  // behind this one.
  BuffTimeDic.insert_or_assign(&mon, HintTime{engine::Ref<engine::SceneObject>(&mon), now + wait});
  StartTask(GenNewBuffHint(wait, buffId, engine::Ref<engine::SceneObject>(&mon)));
}

engine::Task DamageNumberController::GenNewBuffHint(float wait, AILib::eSovoBuff buffId,
                                                    engine::Ref<engine::SceneObject> mon) {
  if (wait > 0) co_await engine::Seconds(wait);
  // The monster may have gone during the wait, which is why the task holds a Ref and tests it
  // here.
  if (!mon || !m_BuffHintTemplate.IsSet()) co_return;
  engine::SceneObject& hint = GetScene().Instantiate(m_BuffHintTemplate.Name(), &Object());
  if (auto* top = hint.GetComponent<BuffTopHint>()) {
    top->Show(buffId, *mon, Object());
  } else {
    engine::LogError("The buff hint template {} has no BuffTopHint", m_BuffHintTemplate.Name());
    engine::Destroy(hint);
  }
}
