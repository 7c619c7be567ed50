/*
 * Drives a battle unit's action, flinch, stun and death, and works out two damage factors. An
 * action state caches the brain's current task on entry; a ready state also takes the shared
 * action parameters, in which effects are counted until the task is marked complete. The flinch
 * and stun states lead back into play by pushing a new task on the brain, while the destroyed
 * state reports the death and then asks for a level check. The EnterState and UpdateState
 * overrides run the base version first, and a script counts as finished once m_AIStepIndex reaches
 * AIStepsCount().
 */
#include "simulation/state/SovoAIState_ATB.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

// --- action states
// ------------------------------------------------------------------------------------------

SovoAIState_ATB_Action::SovoAIState_ATB_Action(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                               eSovoAIState stateName, bool isReadyState)
    : SovoAIState(brain, stateMachine, stateName),
      m_ATBBrain(dynamic_cast<SovoAIBrain_ATB*>(&brain)),
      m_IsReadyState(isReadyState) {}

// m_Task is a plain pointer into the task held by m_TaskHolder, so the two must be set together.
// The parameters are dropped first because a state that is not a ready state must be left without
// any: DoTakeEffect then does nothing for it.
void SovoAIState_ATB_Action::EnterState() {
  SovoAIState::EnterState();
  m_TaskHolder = m_Brain.CurTask();
  m_Task = dynamic_cast<SovoAITask_ATB*>(m_TaskHolder.get());
  m_ActionParam.reset();
  if (m_IsReadyState && m_ATBBrain) {
    m_ActionParam = m_ATBBrain->GetCurActionParam(m_ATBBrain->CurActionParamIndex());
    // A skill starts the interlude on its own account; any other action does so only while
    // COMBO_PAUSE() is on.
    if (m_ActionParam && (m_ActionParam->m_ATBActionParam.IsSkill() || SovoConstants::COMBO_PAUSE()))
      DoCinematicsWhenEnterState();
  }
  // The direction is target minus own grid position: from (2, 3) towards (5, 3) it is (3, 0).
  // Without a target the unit keeps the direction it had.
  if (m_ATBBrain && m_ATBBrain->Target())
    m_Brain.SetDirection(m_ATBBrain->Target()->BattleGridPosition() - m_Brain.BattleGridPosition());
}

// Pauses the battle for the first attack of an action. A task with an attack index of 1 or more
// returns early, so follow-up attacks do not pause it again.
void SovoAIState_ATB_Action::DoCinematicsWhenEnterState() {
  const auto* task = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(m_Brain.CurTask().get());
  if (!task || task->AttackIndex() != 0) return;
  SovoATBManager& battle = Context().SovoATBManagerInstance();
  // A target that is not a battle monster is not added as a supporting actor, but the battle is
  // paused all the same.
  if (auto* target = dynamic_cast<SovoAIBrain_ATB_Monster*>(task->Target()))
    battle.CinematicsManager().AddSupportingActor(target);
  battle.Pause(&m_Brain, GetInterludeType());
}

// Covers scripts with fewer UpdateAI steps than the action needs. If three effects are required
// and the script gave one, each further update after its last step takes one more until the task
// is complete.
void SovoAIState_ATB_Action::UpdateState() {
  SovoAIState::UpdateState();
  if (m_AIStepIndex >= AIStepsCount() && !ActionComplete()) DoTakeEffect();
}

void SovoAIState_ATB_Action::UpdateAI() {
  if (!ActionComplete()) DoTakeEffect();
}

// Also false when the entered task was not an ATB task.
bool SovoAIState_ATB_Action::ActionComplete() const {
  return m_Task && m_Task->ActionComplete();
}

// An effect needs current parameters on the brain, parameters held since entry that end with the
// ready phase, and a ready state; otherwise nothing is counted either. The count goes up before
// TakeEffect, so an implementation sees its own effect included and, on the last one, a task
// already marked complete.
void SovoAIState_ATB_Action::DoTakeEffect() {
  if (!m_ATBBrain || !m_ATBBrain->GetCurActionParam()) return;
  if (!m_ActionParam || !m_ActionParam->m_ATBActionParam.m_BasicActionParam.IsActionEndsWithReady() ||
      !m_IsReadyState)
    return;
  IncreaseUpdateAICount();
  TakeEffect();
}

// The count lives in the shared parameters, so every holder of them sees it. With a count to reach
// of 2, the first call marks the task started and the second marks it complete.
void SovoAIState_ATB_Action::IncreaseUpdateAICount() {
  if (!m_ActionParam) return;
  m_ActionParam->m_UpdateAICount += 1;
  if (m_Task) {
    m_Task->SetActionStarted(true);
    if (m_ActionParam->m_UpdateAICount >= m_ActionParam->m_UpdateAICountToReach)
      m_Task->SetActionComplete(true);
  }
}

// Yields 1 + lost share / DEATH_SKILL_HP_SCALE(). A target with 50 of 200 HP has lost 0.75, so at
// a scale of 0.5 the factor would be 2.5. The clamp keeps HP above the maximum from lowering the
// factor below 1, and a caster without a target gets exactly 1.
SovoFloat SovoDeathSkillDamageScale::SoulStealer(const SovoAIBrain_ATB& caster) {
  const SovoAIBrain* target = caster.Target();
  if (!target) return SovoFloat(1.0f);
  const SovoFloat maxHp = target->MaxHP();
  // A target without HP to lose counts as unhurt.
  const SovoFloat lost = maxHp == SovoFloat::ZERO ? SovoFloat::ZERO
                                                  : SovoFloat::Clamp((maxHp - target->HP()) / maxHp,
                                                                     SovoFloat::ZERO, SovoFloat(1.0f));
  return SovoFloat(1.0f) * (SovoFloat(1.0f) + lost / SovoConstants::DEATH_SKILL_HP_SCALE());
}

// Sums lost HP as an amount, not a share, over the living monsters on the caster's side: two
// monsters missing 100 and 50 give 1 + 150 / DEATH_SKILL_HP_SCALE(). The sum has no upper clamp.
SovoFloat SovoDeathSkillDamageScale::UnyieldingDeath(const SovoAIBrain_ATB& caster) {
  SovoFloat lostHp;
  caster.Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, caster.Defense(), [&lostHp](SovoAIBrain& brain) {
        if (dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain)) lostHp += brain.MaxHP() - brain.HP();
        return eBrainHandlerReturnValue::Continue;
      });
  return SovoFloat(1.0f) * (SovoFloat(1.0f) + lostHp / SovoConstants::DEATH_SKILL_HP_SCALE());
}

// --- init, being hit, stunned, destroyed
// --------------------------------------------------------------------

namespace {

// Whether the unit carries an enabled active stun.
bool Stunned(const SovoAIBrain& brain) {
  return SovoAIBuffUtility::GetSkillBuff(*brain.BuffList(), eSovoBuffCategory::Stunned,
                                         eSovoBuffType::ActiveSkillBuff) != nullptr;
}

}  // namespace

// The living count goes up before the event is raised, so whatever reacts to the event finds this
// monster included. SovoAIState_ATB_Destroyed::EnterState makes the matching dead count, keyed by
// the same Defense() side.
void SovoAIState_ATB_Init::EnterState() {
  SovoAIState::EnterState();
  if (!dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_Brain)) return;
  Context().SovoATBManagerInstance().AddMonsterCountAlive(m_Brain.Defense());
  m_Brain.HandleEvent(eGameEvent::I_Just_Got_Initialized);
}

void SovoAIState_ATB_Being_Hit::EnterState() {
  SovoAIState::EnterState();
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_Brain))
    monster->SetActionReadinessPointPauseDuration(SovoConstants::INTERRUPT_PAUSE());
}

// Nothing follows until the script has finished, and a unit without HP gets no follow-up task
// here. The stun is tested before the pending action, so a stunned monster does not resume its
// attack.
void SovoAIState_ATB_Being_Hit::UpdateState() {
  SovoAIState::UpdateState();
  if (m_AIStepIndex < AIStepsCount() || m_Brain.HP() <= SovoFloat::ZERO) return;
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_Brain);
  if (!monster) return;
  if (Stunned(*monster)) {
    monster->PushTask(
        std::make_shared<SovoAITask_ATB>(*monster, eTaskSource::FromLocalBrain, eSovoAITask::ATB_Stunned));
    return;
  }
  const SovoATBManager& battle = Context().SovoATBManagerInstance();
  // During a DamageReturn pause the pending action is not queued; a later update can do it if this
  // state is still running.
  if (battle.Paused() && battle.InterludeType() == eATBInterludeType::DamageReturn) return;
  if (auto task = monster->GetTaskForActionReady()) monster->PushTask(task);
}

SovoAIState_ATB_Stunned::SovoAIState_ATB_Stunned(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                                 eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  // The end of the script must not end the task, since the stun may outlast it; UpdateState sets
  // the end flag instead.
  m_EndCurrentTaskWhenStepFinished = false;
}

// The buff is looked up anew on each update, so a stun renewed in the meantime simply keeps the
// state going.
void SovoAIState_ATB_Stunned::UpdateState() {
  SovoAIState::UpdateState();
  if (Stunned(m_Brain)) return;
  if (auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_Brain)) {
    if (auto task = monster->GetTaskForActionReady()) monster->PushTask(task);
  }
  m_Brain.SetEndTaskFlag();
}

SovoAIState_ATB_Destroyed::SovoAIState_ATB_Destroyed(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                                     eSovoAIState stateName)
    : SovoAIState(brain, stateMachine, stateName) {
  // The unit stays in this state after its death script; UpdateState pauses its AI rather than
  // ending the task.
  m_EndCurrentTaskWhenStepFinished = false;
}

// With HP left this is no death, so there are no drops, no killer event and no dead count. Killer
// and drops are known only from a die task; after any other task a monster still loses its ammos
// and is counted dead.
void SovoAIState_ATB_Destroyed::EnterState() {
  SovoAIState::EnterState();
  if (m_Brain.HP() > SovoFloat::ZERO) return;
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&m_Brain);
  if (const auto* die = dynamic_cast<const SovoAITask_Die*>(m_Brain.CurTask().get())) {
    std::vector<DropItemInfo> drops;
    const int32_t dropId = m_Brain.SpawningInfo()->m_SpawningInfo.m_DropID;
    // A drop id of -1 means no drops, and a unit that is not a battle monster gets an empty list
    // too.
    if (dropId != -1 && monster) drops = Context().SovoAIFlowManagerInstance().GenerateDropItem(dropId);
    SovoAIBrain* killer = die->Attacker();
    // The handler is called even when nobody is known as the killer; it then receives an empty
    // handle.
    if (const auto& handler = m_Brain.DeathHandler())
      handler->CallDelegate(killer ? killer->AgentObject() : SovoAgentHandle(), drops);
    if (killer) {
      killer->HandleEvent(eGameEvent::I_Killed_Enemy_Monster);
      SovoUtility::RetargetOnTargetDestroyed(dynamic_cast<SovoAIBrain_ATB_Monster*>(killer));
    }
  }
  if (monster) {
    monster->RemoveAllActionAmmos();
    Context().SovoATBManagerInstance().AddMonsterCountDead(m_Brain.Defense());
  }
  // The path info may already be off the map, for instance when the monster died during a dash,
  // hence the test.
  if (m_Brain.PathInfoAdded()) m_Brain.RemovePathInfo();
}

void SovoAIState_ATB_Destroyed::UpdateState() {
  SovoAIState::UpdateState();
  if (m_Brain.HP() > SovoFloat::ZERO || m_AIStepIndex < AIStepsCount()) return;
  m_Brain.SetAIPaused(true);
  const auto* monster = dynamic_cast<const SovoAIBrain_ATB_Monster*>(&m_Brain);
  if (!monster) return;
  // Only the defending side can be held back by a death spawn. If the trigger still has something
  // to do for monster 7, the death of that defender returns without a check; an attacker goes
  // straight on to AttackerMonsterKilled.
  auto check = SovoAIFlowManager::CheckType::AttackerMonsterKilled;
  if (monster->Defense()) {
    // A death spawn still to come keeps the level from being won now; it is checked again later. A monster
    // the level does not number (0) is awaited by no record, though empty record slots hold 0 too.
    const auto* deathTrigger = dynamic_cast<const SovoAIBrain_ATB_TriggerDeathSpawn*>(
        Context().LEManager().DeathTriggerBrainIfAny());
    const int32_t pveId = monster->PveMonsterId();
    if (deathTrigger && pveId != 0 &&
        (deathTrigger->WillTriggerSomething(pveId) || deathTrigger->IsTriggeringSomething(pveId)))
      return;
    check = SovoAIFlowManager::CheckType::DefenderMonsterKilled;
  }
  Context().SovoAIFlowManagerInstance().Check(check, std::string());
}

}  // namespace AILib
