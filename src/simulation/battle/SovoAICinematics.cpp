/*
 * Runs the interludes that hold the battle still while an action, a death, a resurrection or a
 * spawn plays out. The manager keeps them on a stack and updates only the top one; starting one
 * takes over the queued supporting actors and spawn records, so those must be queued beforehand.
 * An interlude freezes the brains outside its cast on entry, steps through its own small state
 * machine, and asks the battle manager to unpause when it is done. Ending one pops it and either
 * renews the freeze of the interlude beneath or lets everybody run. A popped interlude stays
 * allocated until the manager's Update clears it, since the end is often requested from inside its
 * own update.
 */
#include "simulation/battle/SovoAICinematics.h"

#include <algorithm>

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoTriggerData.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/buff/SovoAIPassiveSkillBuff.h"
#include "simulation/core/SovoCast.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"
#include "simulation/task/SovoAITask_ATBRetreat.h"
#include "simulation/task/SovoAITask_PositionProgression.h"

namespace AILib {

namespace {

// A frozen brain that was hit plays its reaction this long before it is frozen again.
constexpr SovoFloat kBeingHitGrace = SovoFloat::FromRaw(1000);
// On the same raw scale the grace above is a quarter of this.
constexpr SovoFloat kOneSecond = SovoFloat::FromRaw(4000);
constexpr SovoFloat kTwoSeconds = SovoFloat::FromRaw(8000);
constexpr SovoFloat kThreeSeconds = SovoFloat::FromRaw(12000);
// A retreat after an action yields to the tasks of an ordinary turn.
constexpr int32_t kRetreatAfterActionPriority = 80;

// Takes both lists by value and moves them on, so the new interlude owns its cast and does not
// depend on the manager's pending lists.
template <class Kind>
std::unique_ptr<SovoAICinematics> Make(SovoAICinematicsManager& manager, eATBInterludeType type,
                                       SovoAIBrain* mainActor, SovoAIBrainList supporting,
                                       SovoUnSpawnedList unSpawned) {
  return std::make_unique<Kind>(manager, type, mainActor, std::move(supporting), std::move(unSpawned));
}

}  // namespace

// --- manager
// ------------------------------------------------------------------------------------------------

SovoAICinematicsManager::SovoAICinematicsManager(SovoContext& context) : m_Context(context) {}

SovoAICinematicsManager::~SovoAICinematicsManager() = default;

// The back of the vector is the running interlude; those before it wait beneath. Null means that
// none is running.
SovoAICinematics* SovoAICinematicsManager::CurCinematics() const {
  return m_CinematicsStack.empty() ? nullptr : m_CinematicsStack.back().get();
}

// Null has two meanings here: no interlude is running, or the running one has no main actor.
SovoAIBrain* SovoAICinematicsManager::MainActor() const {
  const SovoAICinematics* current = CurCinematics();
  return current ? current->MainActor() : nullptr;
}

// Goes to the pending list for the next interlude, not to the one running now. The order of the
// calls matters, because interludes read their partner by index: the target of an action and the
// returner of damage are both actor 0.
void SovoAICinematicsManager::AddSupportingActor(SovoAIBrain* coStar) {
  m_SupportingActors.push_back(coStar);
}

void SovoAICinematicsManager::AddUnSpawnedActorInfo(std::shared_ptr<SovoTriggerData_WithSpawn> info) {
  m_UnSpawnedActors.push_back(std::move(info));
}

SovoAIBrain* SovoAICinematicsManager::GetSupportingActor(int32_t index) const {
  const SovoAICinematics* current = CurCinematics();
  // Needs a running interlude, unlike CurCinematics and MainActor, which answer null without one.
  // An index out of range is no error and gives null.
  SovoDebug::Assert(current != nullptr, "GetSupportingActor");
  return current->GetSupportingActor(index);
}

bool SovoAICinematicsManager::IsASupportingActor(const SovoAIBrain& brain) const {
  const SovoAICinematics* current = CurCinematics();
  SovoDebug::Assert(current != nullptr, "IsASupportingActor");
  return current->IsASupportingActor(brain);
}

std::shared_ptr<SovoTriggerData_WithSpawn> SovoAICinematicsManager::GetUnSpawnedActorInfo(
    int32_t index) const {
  const SovoAICinematics* current = CurCinematics();
  SovoDebug::Assert(current != nullptr, "GetUnSpawnedActorInfo");
  return current->GetUnSpawnedActorInfo(index);
}

int32_t SovoAICinematicsManager::GetUnSpawnedActorInfoCount() const {
  const SovoAICinematics* current = CurCinematics();
  SovoDebug::Assert(current != nullptr, "GetUnSpawnedActorInfo");
  return current->GetUnSpawnedActorsCount();
}

// Compares brain ids, not pointers, and is false when no interlude is running.
bool SovoAICinematicsManager::IsMainActor(const SovoAIBrain& brain) const {
  const SovoAIBrain* main = MainActor();
  return main && main->BrainId() == brain.BrainId();
}

void SovoAICinematicsManager::StartCinematics(eATBInterludeType interludeType, SovoAIBrain* mainActor) {
  // Both pending lists are used up even if no interlude comes out of this, so a cast queued for
  // one start cannot turn up in the next.
  std::unique_ptr<SovoAICinematics> interlude = GenerateCinematics(
      interludeType, mainActor, std::move(m_SupportingActors), std::move(m_UnSpawnedActors));
  // A moved-from list is valid but its content is unspecified, so fresh ones are assigned before
  // anything is queued again.
  m_SupportingActors = SovoAIBrainList();
  m_UnSpawnedActors = SovoUnSpawnedList();
  if (!interlude) return;
  // Pushed before Enter, so that code reached from Enter already finds this interlude through
  // CurCinematics and MainActor. The one beneath gets no exit call; it merely stops being updated.
  m_CinematicsStack.push_back(std::move(interlude));
  m_CinematicsStack.back()->Enter();
}

void SovoAICinematicsManager::EndCinematics() {
  if (m_CinematicsStack.empty()) return;
  // The call may come from within the update of this very interlude. Destroying it here would pull
  // the object from under its running method, so it is parked in m_Ended.
  m_Ended.push_back(std::move(m_CinematicsStack.back()));
  m_CinematicsStack.pop_back();
  SovoAICinematics& popped = *m_Ended.back();
  if (SovoAICinematics* next = CurCinematics()) {
    // The interlude beneath gets its freeze again but no second Enter, so its clock and state go
    // on from where they stopped.
    popped.Exit(next->InterludeType());
    next->DoPauseForEnter(next->GetPauseType());
  } else {
    popped.Exit(eATBInterludeType::None);
  }
}

void SovoAICinematicsManager::Update() {
  if (SovoAICinematics* current = CurCinematics()) current->Update();
  // Cleared after the update, when the interlude that may have ended itself has returned.
  m_Ended.clear();
}

void SovoAICinematicsManager::OnActorBeingHit(SovoAIBrain& brain) {
  if (SovoAICinematics* current = CurCinematics()) current->OnActorBeingHit(brain);
}

std::unique_ptr<SovoAICinematics> SovoAICinematicsManager::GenerateCinematics(
    eATBInterludeType interludeType, SovoAIBrain* mainActor, SovoAIBrainList supportingActors,
    SovoUnSpawnedList unSpawnedActors) {
  auto& manager = *this;
  auto&& s = std::move(supportingActors);
  auto&& u = std::move(unSpawnedActors);
  switch (interludeType) {
    case eATBInterludeType::PlayerMakeDecision:
      return Make<SovoAICinematics_MakeDecision>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::AOESkill:
      return Make<SovoAICinematics_Skill>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::RegularAction:
      return Make<SovoAICinematics_RegularAction>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::DamageReturn:
      return Make<SovoAICinematics_DamageReturn>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::Dash:
      return Make<SovoAICinematics_Dash>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::MBAttack:
      return Make<SovoAICinematics_MBAttack>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::Resurrect:
      return Make<SovoAICinematics_Resurrect>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::PositionProgression: {
      // About the monster that died; every living defender takes part.
      SovoAIBrain* dead = s.empty() ? nullptr : s.front();
      SovoAIBrainList defenders;
      m_Context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
          eSovoAIType::ATBMonster, true, [&defenders](SovoAIBrain& brain) {
            defenders.push_back(&brain);
            return eBrainHandlerReturnValue::Continue;
          });
      return Make<SovoAICinematics_PositionProgression>(manager, interludeType, dead, std::move(defenders),
                                                        u);
    }
    case eATBInterludeType::SomethingSpawned:
      return Make<SovoAICinematics_SomethingSpawned>(manager, interludeType, mainActor, s, u);
    case eATBInterludeType::SomethingDestroyed:
      return Make<SovoAICinematics_SomethingDestroyed>(manager, interludeType, mainActor, s, u);
    default:
      // The null makes StartCinematics return without pushing, so an unhandled type leaves the
      // stack as it was.
      SovoDebug::LogError("No AI Cinematics generated for " + base::EnumToString(interludeType));
      return nullptr;
  }
}

// --- interlude
// ----------------------------------------------------------------------------------------------

SovoAICinematics::SovoAICinematics(SovoAICinematicsManager& manager, eATBInterludeType interludeType,
                                   SovoAIBrain* mainActor, SovoAIBrainList supportingActors,
                                   SovoUnSpawnedList unSpawnedActors)
    : m_CinematicsManager(manager),
      m_InterludeType(interludeType),
      m_MainActor(mainActor),
      m_SupportingActors(std::move(supportingActors)),
      m_UnSpawnedActors(std::move(unSpawnedActors)) {}

SovoAIBrain* SovoAICinematics::GetSupportingActor(int32_t index) const {
  // Null for a bad index suits the callers that cast the result at once, since a dynamic_cast of
  // null gives null again.
  if (index < 0 || index >= static_cast<int32_t>(m_SupportingActors.size())) return nullptr;
  return m_SupportingActors[static_cast<size_t>(index)];
}

bool SovoAICinematics::IsASupportingActor(const SovoAIBrain& brain) const {
  for (const SovoAIBrain* actor : m_SupportingActors) {
    // Entries may be null and are passed over; the match is by brain id.
    if (actor && actor->BrainId() == brain.BrainId()) return true;
  }
  return false;
}

std::shared_ptr<SovoTriggerData_WithSpawn> SovoAICinematics::GetUnSpawnedActorInfo(int32_t index) const {
  if (index < 0 || index >= GetUnSpawnedActorsCount()) return nullptr;
  return m_UnSpawnedActors[static_cast<size_t>(index)];
}

bool SovoAICinematics::IsActor(const SovoAIBrain& brain) const {
  return (m_MainActor && m_MainActor->BrainId() == brain.BrainId()) || IsASupportingActor(brain);
}

void SovoAICinematics::Enter() {
  m_TimeElapsed = SovoFloat::ZERO;
  // The freeze comes before the subclass's own entry, so an override can hide or alter brains on a
  // field that already stands still.
  DoPauseForEnter(GetPauseType());
  EnterCinematics();
}

void SovoAICinematics::Update() {
  // The clock advances only while this interlude is on top of the stack, as the manager updates no
  // other. Time spent under a damage return does not count towards its waits.
  m_TimeElapsed += Context().SovoTimeInstance().DeltaTime_Smooth();
  UpdateCinematics();
  // Ended by its own update: everybody runs again, and a brain it woke must not be frozen after it.
  if (m_Exited) {
    m_BeingHitInfoList.clear();
    return;
  }
  // Runs backwards because records are erased on the way: removing entry i moves only entries that
  // were already visited.
  for (size_t i = m_BeingHitInfoList.size(); i-- > 0;) {
    BeingHitInfo& info = m_BeingHitInfoList[i];
    // A brain frozen again by an interlude that ran on top of this one (a damage return inside an attack)
    // has nothing left to play: its record goes.
    if (info.m_Brain->AIPaused()) {
      m_BeingHitInfoList.erase(m_BeingHitInfoList.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    const SovoAITaskPtr& task = info.m_Brain->CurTask();
    // The reaction counts as still playing while the brain keeps the task it had when hit or is in
    // the being-hit task. Moving on to another task ends the grace early.
    const bool stillHit =
        task && (task == info.m_TaskWhenBeingHit || task->GetSovoTask() == eSovoAITask::ATB_Being_Hit);
    // On the raw scale, a hit noted at 5000 keeps its brain running up to and including 6000; at
    // 6100 it is frozen again.
    if (stillHit && m_TimeElapsed - info.m_TimeWhenBeingHit <= kBeingHitGrace) continue;
    PauseThisOne(*info.m_Brain);
    m_BeingHitInfoList.erase(m_BeingHitInfoList.begin() + static_cast<ptrdiff_t>(i));
  }
}

void SovoAICinematics::OnActorBeingHit(SovoAIBrain& brain) {
  for (size_t i = m_BeingHitInfoList.size(); i-- > 0;) {
    if (m_BeingHitInfoList[i].m_Brain->BrainId() == brain.BrainId()) {
      m_BeingHitInfoList.erase(m_BeingHitInfoList.begin() + static_cast<ptrdiff_t>(i));
      break;
    }
  }
  // Must be tested before UnPauseThisOne clears the flag. A brain without hit points left gets no
  // record, so the loop in Update will not freeze it again and its death can play on.
  if (brain.AIPaused() && brain.HP() > SovoFloat::ZERO)
    m_BeingHitInfoList.push_back(BeingHitInfo{&brain, brain.CurTask(), m_TimeElapsed});
  // Its projectiles stay frozen while the brain itself reacts; it is also shown, in case the
  // interlude had hidden it.
  UnPauseThisOne(brain, false);
  VisiblizeThisOne(brain);
}

void SovoAICinematics::ExitCinematics(eATBInterludeType nextInterlude) {
  // With another interlude beneath nobody is released here; the manager renews that one's freeze
  // right after this. A subclass that overrides this has to call it, or the field stays frozen.
  if (nextInterlude == eATBInterludeType::None) UnpauseAndVisiblizeEveryOne();
}

void SovoAICinematics::DoPauseForEnter(SovoAICinematicsManager::PauseType pauseType) {
  // A pause type other than these two freezes nobody.
  if (pauseType == SovoAICinematicsManager::PauseType::EveryOneExceptMainActor) {
    PauseEveryOneExceptMainActor();
  } else if (pauseType == SovoAICinematicsManager::PauseType::EveryOneExceptActors) {
    PauseEveryOneExceptActors();
  }
}

void SovoAICinematics::PauseEveryOneExceptMainActor() {
  DoAction(static_cast<int32_t>(DirectActorsType::Pause), [this](SovoAIBrain_ATB& brain) {
    // Without a main actor the test is true for whichever brain is asked about, so the whole field
    // is frozen.
    return !m_MainActor || m_MainActor->BrainId() != brain.BrainId();
  });
}

void SovoAICinematics::PauseEveryOneExceptActors() {
  DoAction(static_cast<int32_t>(DirectActorsType::Pause),
           [this](SovoAIBrain_ATB& brain) { return !IsActor(brain); });
}

void SovoAICinematics::InvisiblizeEveryOneExceptActors() {
  DoAction(static_cast<int32_t>(DirectActorsType::Invisiblize),
           [this](SovoAIBrain_ATB& brain) { return !IsActor(brain); });
}

void SovoAICinematics::UnpauseAndVisiblizeEveryOne() {
  DoAction(
      static_cast<int32_t>(DirectActorsType::UnPause) | static_cast<int32_t>(DirectActorsType::Visiblize),
      [](SovoAIBrain_ATB&) { return true; });
}

void SovoAICinematics::PauseThisOne(SovoAIBrain& brain) {
  brain.SetAIPaused(true);
  if (const auto& handler = brain.PauseHandler()) handler->CallDelegate(true);
  // The brain's projectiles are frozen with it, or a shot in flight would land during the
  // interlude.
  if (auto* battleBrain = dynamic_cast<SovoAIBrain_ATB*>(&brain)) battleBrain->PauseActonAmmos(true);
}

void SovoAICinematics::UnPauseThisOne(SovoAIBrain& brain, bool includingAmmo) {
  brain.SetAIPaused(false);
  if (const auto& handler = brain.PauseHandler()) handler->CallDelegate(false);
  // OnActorBeingHit passes false and leaves the projectiles frozen; the general release in
  // DoAction passes true.
  if (auto* battleBrain = dynamic_cast<SovoAIBrain_ATB*>(&brain); battleBrain && includingAmmo)
    battleBrain->PauseActonAmmos(false);
}

void SovoAICinematics::VisiblizeThisOne(SovoAIBrain& brain) {
  if (const auto& handler = brain.VisibleHandler()) handler->CallDelegate(true);
}

void SovoAICinematics::InvisiblizeThisOne(SovoAIBrain& brain) {
  if (const auto& handler = brain.VisibleHandler()) handler->CallDelegate(false);
}

void SovoAICinematics::DoAction(int32_t action, const JudgeHandler& judge) {
  // The action is a set of bits, so one walk can release and show together. The bits are tested in
  // a fixed order, which lets UnPause win over Pause and Invisiblize win over Visiblize if both
  // were given.
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType(eSovoAIType::ATB, [&](SovoAIBrain& brain) {
    auto* battleBrain = dynamic_cast<SovoAIBrain_ATB*>(&brain);
    if (!battleBrain || battleBrain->Destroyed() || !judge(*battleBrain))
      return eBrainHandlerReturnValue::Continue;
    if (action & static_cast<int32_t>(DirectActorsType::Pause)) PauseThisOne(brain);
    if (action & static_cast<int32_t>(DirectActorsType::UnPause)) UnPauseThisOne(brain, true);
    if (action & static_cast<int32_t>(DirectActorsType::Visiblize)) VisiblizeThisOne(brain);
    if (action & static_cast<int32_t>(DirectActorsType::Invisiblize)) InvisiblizeThisOne(brain);
    return eBrainHandlerReturnValue::Continue;
  });
}

void SovoAICinematics_MakeDecision::EnterCinematics() {
  const auto* monster = dynamic_cast<const SovoAIBrain_ATB_Monster*>(MainActor());
  // Remembers whether the actor was really waiting on entry. If it was not, leaving that state
  // means nothing, and the update below does not end the interlude.
  m_ActorWaited = monster && monster->InWaitingForInputState();
}

void SovoAICinematics_MakeDecision::UpdateCinematics() {
  const auto* monster = dynamic_cast<const SovoAIBrain_ATB_Monster*>(MainActor());
  // A fallen or destroyed actor can give no input, so its death ends the wait just as a decision
  // does.
  if (m_ActorWaited && monster &&
      (!monster->InWaitingForInputState() || monster->HP() <= SovoFloat::ZERO || monster->Destroyed()))
    UnpauseBattle();
}

void SovoAICinematics::UnpauseBattle() {
  Context().SovoATBManagerInstance().Unpause();
}

// --- regular action
// -----------------------------------------------------------------------------------------

void SovoAICinematics_RegularAction::EnterCinematics() {
  // Both casts may give null, and the interlude copes with that: without an attacker the flag is
  // raised below, no projectiles are waited for, and the first update unpauses.
  m_AttackerBrain = dynamic_cast<SovoAIBrain_ATB*>(m_MainActor);
  m_TargetBrain = dynamic_cast<SovoAIBrain_ATB*>(GetSupportingActor(0));
  auto* task = m_AttackerBrain ? dynamic_cast<SovoAITask_ATB_Action_Ready*>(m_AttackerBrain->CurTask().get())
                               : nullptr;
  if (task) {
    // Inheritable, so the retreat that ScheduleRetreat chains behind the attack can take the
    // callback over, and the flag then rises at the end of the retreat.
    task->AddCallBack(AttackerTaskOverCallback(), SovoAITask_ATB::CallBackType::Inheritable);
  } else {
    *m_AttackerTaskOver = true;
  }
  // Kept from entry, so the retreat decision reads this action even if the attacker has dropped or
  // changed its own by then.
  m_ActionParam = m_AttackerBrain ? m_AttackerBrain->GetCurActionParam() : nullptr;
  m_State = InnerState::WaitForLastAmmo;
}

const Action& SovoAICinematics_RegularAction::AttackerTaskOverCallback() {
  // Built once and reused, so the attack and the retreat raise the same flag through the same
  // callback.
  if (!m_AttackerTaskOverCallback) {
    // The flag lives beside the interlude, which may be gone when the callback runs.
    std::weak_ptr<bool> over = m_AttackerTaskOver;
    m_AttackerTaskOverCallback = MakeAction([over] {
      if (auto flag = over.lock()) *flag = true;
    });
  }
  return m_AttackerTaskOverCallback;
}

void SovoAICinematics_RegularAction::ScheduleRetreat() {
  // Expects an attacker and an action record; UpdateMonsterAction has tested both. The mark also
  // tells that method to look for a pending retreat from now on.
  m_RetreatScheduled = true;
  auto retreat = std::make_shared<SovoAITask_ATB_Retreat_After_Ready_Action>(
      *m_AttackerBrain, eTaskSource::FromLocalBrain, m_AttackerBrain->Target(),
      m_ActionParam->m_ATBActionParam.m_BasicActionParam.m_RetreatType);
  retreat->SetPriority(kRetreatAfterActionPriority);
  if (*m_AttackerTaskOver) {
    // The attack is over already: the retreat carries the end of the interlude.
    *m_AttackerTaskOver = false;
    retreat->AddCallBack(AttackerTaskOverCallback(), SovoAITask_ATB::CallBackType::Inheritable);
    m_AttackerBrain->PushTask(retreat);
    m_AttackerBrain->SetEndTaskFlag();
    return;
  }
  // Otherwise it follows the running attack, which hands it its end callbacks.
  if (auto* task = dynamic_cast<SovoAITask_ATB_Action_Ready*>(m_AttackerBrain->CurTask().get())) {
    task->SetNextTask(retreat);
  } else {
    SovoDebug::LogError("retreat without a running attack: " + std::to_string(m_AttackerBrain->BrainId()));
  }
}

void SovoAICinematics_RegularAction::UpdateCinematics() {
  // Monsters can chain actions, retreat or fall in the middle, which takes the longer path. Other
  // attackers need just the end of their task and of their projectiles.
  if (m_AttackerBrain && m_AttackerBrain->AIType() == eSovoAIType::ATBMonster) {
    UpdateMonsterAction();
    return;
  }
  if (m_AttackerBrain && *m_AttackerTaskOver) m_AttackerBrain->CallBackIdlingActionAmmos();
  const bool ammoDone = !m_AttackerBrain || m_AttackerBrain->ActionAmmosAllDone();
  if (*m_AttackerTaskOver && ammoDone) UnpauseBattle();
}

void SovoAICinematics_RegularAction::UpdateMonsterAction() {
  const auto* task = SovoCast<const SovoAITask_ATB_Action_Ready>(m_AttackerBrain->CurTask().get());
  // An attacker whose readiness fell while its action was under way (hit by its own area, or by readiness
  // damage) has dropped the action and cannot take it up again: its task never ends with the action, and
  // without this the battle would stay paused for ever. So has one that fell or is stunned.
  const auto* monster = SovoCast<const SovoAIBrain_ATB_Monster>(m_AttackerBrain);
  // Once a retreat is scheduled its end ends the interlude, unless it never comes: neither running nor
  // queued.
  const auto isRetreat = [](const SovoAITaskPtr& each) {
    return each && each->GetSovoTask() == eSovoAITask::ATB_Retreat_After_Ready_Action;
  };
  const bool retreatPending =
      m_RetreatScheduled &&
      (isRetreat(m_AttackerBrain->CurTask()) ||
       std::any_of(m_AttackerBrain->TasksToDo().begin(), m_AttackerBrain->TasksToDo().end(), isRetreat));
  // A fallen attacker acts no more, and a stunned one cannot shake off its stun while the battle stands
  // still.
  const bool stunned =
      m_AttackerBrain->CurTask() && m_AttackerBrain->CurTask()->GetSovoTask() == eSovoAITask::ATB_Stunned;
  // Low readiness or a stun counts only once the attacker has left its action task, whereas death
  // or destruction counts even while the task is there.
  const bool dropped =
      monster && (monster->Destroyed() || monster->HP() <= SovoFloat::ZERO ||
                  (!task && (stunned || monster->ActionReadinessPoint() <
                                            SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE)));
  // A pending retreat holds this back, because its callback will raise the flag in its own time;
  // raising it here would cut the retreat short.
  if (m_State != InnerState::End && !retreatPending && dropped) *m_AttackerTaskOver = true;
  // An inheriting projectile idles after its hit until a later hit of the action calls it back. Once the
  // action is over none will (the projectile carried the last hit itself, or the action ended short of it):
  // the interlude, which waits for the projectile, calls it back.
  if (*m_AttackerTaskOver) m_AttackerBrain->CallBackIdlingActionAmmos();
  // A caster that is gone is no longer updated, and neither are the ammos it left in flight: they never
  // finish, so its action counts as over with them and nothing waits on them.
  const bool gone = monster && monster->Destroyed();
  const bool ammosDone = gone || m_AttackerBrain->ActionAmmosAllDone();
  // At most one state is passed per update. Even when nothing needs waiting for, the way from
  // WaitForLastAmmo to the unpause takes four updates.
  switch (m_State) {
    case InnerState::WaitForLastAmmo: {
      // A next action id of 0 means the task has reached the last action of its chain. Until then
      // the interlude stays here, so that a combo is not split by a retreat.
      if ((task && task->NextActionId() == 0) || *m_AttackerTaskOver) m_State = InnerState::Retreat;
      break;
    }
    case InnerState::Retreat: {
      // The projectiles must finish before the retreat is decided, since the last one may kill the
      // last monster of a side and make the retreat pointless.
      if (!ammosDone) break;
      const SovoAIFlowManager& referee = Context().SovoAIFlowManagerInstance();
      // Needs a caster that still exists, a target to retreat from, an action that names a
      // retreat, and living monsters on both sides.
      const bool retreats =
          !gone && m_AttackerBrain->Target() && m_ActionParam &&
          m_ActionParam->m_ATBActionParam.m_BasicActionParam.m_RetreatType != eATBRetreatType::None &&
          !referee.AllMonsterKilled(false) && !referee.AllMonsterKilled(true);
      if (retreats) {
        SovoDebug::Log("DR Neither team all dead. Attacker retreating.");
        ScheduleRetreat();
      }
      // Moves on with or without a retreat, so the choice is made once per interlude.
      m_State = InnerState::PositionProgression;
      break;
    }
    case InnerState::PositionProgression:
      if (*m_AttackerTaskOver && ammosDone) m_State = InnerState::End;
      break;
    case InnerState::End:
      UnpauseBattle();
      break;
  }
}

void SovoAICinematics_Skill::EnterCinematics() {
  // The base entry finds the attacker and hooks its task; this adds only the hiding. Those hidden
  // are shown again by ExitCinematics when no other interlude lies beneath.
  SovoAICinematics_RegularAction::EnterCinematics();
  InvisiblizeEveryOneExceptActors();
}

// --- damage return
// ------------------------------------------------------------------------------------------

void SovoAICinematics_DamageReturn::EnterCinematics() {
  SovoAICinematics_RegularAction::EnterCinematics();
  // Set after the base entry, which would otherwise overwrite it with WaitForLastAmmo.
  m_State = InnerState::WaitFirst;
  // The roles are swapped against the attack: the supporting actor, who was hit, now deals the
  // damage, and the main actor takes it.
  m_ReturnerBrain = dynamic_cast<SovoAIBrain_ATB_Monster*>(GetSupportingActor(0));
  m_BrainToReturnDamageTo = dynamic_cast<SovoAIBrain_ATB_Monster*>(m_MainActor);
}

void SovoAICinematics_DamageReturn::UpdateCinematics() {
  if (m_State == InnerState::WaitFirst) {
    // Both waits use one clock from entry: the damage comes after one second and the end after
    // two, not two seconds later.
    if (m_TimeElapsed <= kOneSecond) return;
    if (m_ReturnerBrain && m_BrainToReturnDamageTo) {
      // The sum ApplyAction booked on the attacker for this target. With 40 lost and a scale of
      // 0.5, the attacker takes 20 back. A sum of zero deals nothing but leaves the timing
      // unchanged.
      const SovoFloat amount =
          m_BrainToReturnDamageTo->GetTargetHpLostInOneAction(m_ReturnerBrain->BrainId());
      if (amount > SovoFloat::ZERO)
        SovoUtility::Damage(m_ReturnerBrain, *m_BrainToReturnDamageTo,
                            amount * m_ReturnerBrain->DamageReturnScale(), true);
    }
    m_State = InnerState::WaitAfterDamage;
  } else if (m_TimeElapsed > kTwoSeconds) {
    UnpauseBattle();
  }
}

// --- dash
// ---------------------------------------------------------------------------------------------------

void SovoAICinematics_Dash::UpdateCinematics() {
  const SovoAIState* state = m_MainActor ? m_MainActor->CurState() : nullptr;
  // Has no timer of its own: it lasts while the main actor is in the dash state, and a missing
  // actor or state ends it at once.
  if (!state || state->StateName() != eSovoAIState::ATB_Ready_Dash) UnpauseBattle();
}

// --- resurrection
// -------------------------------------------------------------------------------------------

void SovoAICinematics_Resurrect::EnterCinematics() {
  InvisiblizeEveryOneExceptActors();
  m_Resurrecter = dynamic_cast<SovoAIBrain_ATB_Monster*>(m_MainActor);
  m_BuffValue = SovoFloat::ZERO;
  // Leaves the buff value at zero; the first update sees the missing monster and unpauses.
  if (!m_Resurrecter) return;
  const std::shared_ptr<SovoAIBuff> found = SovoAIBuffUtility::GetSkillBuff(
      *m_Resurrecter->BuffList(), eSovoBuff::PassiveSkillBuff_PhoenixSpirit, 0);
  if (auto* phoenix = dynamic_cast<SovoAIPassiveSkillBuff_PhoenixSpirit*>(found.get())) {
    // Read before the buff is disabled and kept for the Heal state, which comes some updates
    // later. Without the buff the value stays zero and the heal amounts to nothing.
    m_BuffValue = phoenix->CalculateBuffValue();
    phoenix->Disable();
  }
}

void SovoAICinematics_Resurrect::UpdateCinematics() {
  if (!m_Resurrecter) {
    UnpauseBattle();
    return;
  }
  switch (m_State) {
    case InnerState::Resurrect: {
      const SovoAIState* state = m_Resurrecter->CurState();
      // The death has played out when the step index has reached the step count: with 3 steps, at
      // index 3.
      const bool fallen = state && state->StateName() == eSovoAIState::Destroyed &&
                          state->AIStepIndex() >= state->AIStepsCount();
      // Whichever comes first, the end of the death steps or more than three seconds, starts the
      // rising, so a death that stalls cannot hold the battle.
      if (m_TimeElapsed <= kThreeSeconds && !fallen) break;
      m_State = InnerState::Heal;
      auto rise = std::make_shared<SovoAITask_ATB>(*m_Resurrecter, eTaskSource::FromPipeline,
                                                   eSovoAITask::ATB_Prepare_To_Ready);
      // The callback holds the flag weakly, so it does nothing if the interlude is gone by the
      // time the task ends.
      std::weak_ptr<bool> called = m_CallbackCalled;
      rise->AddCallBack(MakeAction([called] {
                          if (auto flag = called.lock()) *flag = true;
                        }),
                        SovoAITask_ATB::CallBackType::Private);
      m_Resurrecter->PushTask(rise);
      m_Resurrecter->SetEndTaskFlag();
      // A monster whose death played out to its end was frozen with it; it must run to rise.
      m_Resurrecter->SetAIPaused(false);
      // If no shield buff is generated the monster simply rises without one.
      if (auto shield = SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffComboShield, 1,
                                                                   m_Resurrecter, m_Resurrecter))
        m_Resurrecter->PushBuff(shield);
      break;
    }
    case InnerState::Heal:
      // The buff value is a percentage: 2000 maximum hit points and a value of 30 heal 600.
      SovoUtility::Heal(*m_Resurrecter, *m_Resurrecter,
                        m_Resurrecter->MaxHP() * m_BuffValue / SovoFloat(100.0f));
      m_State = InnerState::WaitSomeTime;
      break;
    case InnerState::WaitSomeTime:
      // Raised by the callback of the rising task, so the battle resumes after the monster has
      // stood up, however long that takes.
      if (*m_CallbackCalled) m_State = InnerState::Unpause;
      break;
    case InnerState::Unpause:
      UnpauseBattle();
      break;
  }
}

void SovoAICinematics_Resurrect::ExitCinematics(eATBInterludeType nextInterlude) {
  // The release comes first, so the monster gets its next task after the field has been let go.
  // The task is pushed even when another interlude follows.
  SovoAICinematics::ExitCinematics(nextInterlude);
  if (!m_Resurrecter) return;
  if (auto task = m_Resurrecter->GetTaskForActionReady()) m_Resurrecter->PushTask(task);
}

// --- position progression
// -----------------------------------------------------------------------------------

void SovoAICinematics_PositionProgression::EnterCinematics() {
  m_Dead = GetSupportingActor(0);
  m_DeathStateTimer = SovoFloat::ZERO;
  m_WaitingBeforeEndTimer = SovoFloat::ZERO;
}

void SovoAICinematics_PositionProgression::UpdateCinematics() {
  // This interlude keeps timers per state, because the moment at which the line has finished
  // moving is not known in advance and the common clock would be of no use for the last wait.
  const SovoFloat tick = Context().SovoTimeInstance().DeltaTime_Smooth();
  switch (m_State) {
    case InnerState::WaitingForDeathAnimation:
      m_DeathStateTimer += tick;
      if (m_DeathStateTimer <= kOneSecond) break;
      m_State = InnerState::Progression;
      // The order matters: everybody is released and shown, then those outside the cast are
      // hidden. The other way round, the second call would bring them back into view.
      UnpauseAndVisiblizeEveryOne();
      InvisiblizeEveryOneExceptActors();
      break;
    case InnerState::Progression:
      // Counts the tasks handed out below; OnProgressionComplete counts them down as they end.
      m_MonsterCount = 0;
      Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType(
          eSovoAIType::ATBMonster, [this](SovoAIBrain& brain) {
            auto task = std::make_shared<SovoAITask_PositionProgression>(brain, eTaskSource::FromPipeline);
            // The interlude may be gone before the last monster arrives.
            std::weak_ptr<bool> alive = m_Alive;
            task->AddCallBack(MakeAction([this, alive] {
                                if (alive.lock()) OnProgressionComplete();
                              }),
                              SovoAITask_ATB::CallBackType::Private);
            brain.PushTask(task);
            ++m_MonsterCount;
            return eBrainHandlerReturnValue::Continue;
          });
      m_State = InnerState::WaitingAfterProgression;
      // With nobody to move the line has nothing to wait for.
      if (m_MonsterCount == 0) m_State = InnerState::WaitingBeforeEnd;
      break;
    case InnerState::WaitingAfterProgression:
      // Nothing to do here: the callbacks of the tasks move the state on through
      // OnProgressionComplete.
      break;
    case InnerState::WaitingBeforeEnd:
      m_WaitingBeforeEndTimer += tick;
      if (m_WaitingBeforeEndTimer > kOneSecond) {
        // The End state does nothing, so the battle is asked to unpause just once.
        m_State = InnerState::End;
        UnpauseBattle();
      }
      break;
    case InnerState::End:
      break;
  }
}

void SovoAICinematics_PositionProgression::OnProgressionComplete() {
  // A callback that comes when the count is already down to zero is ignored, or it would push the
  // number below zero.
  if (m_MonsterCount <= 0) return;
  --m_MonsterCount;
  // With three monsters moving, the first two callbacks leave 2 and 1 and return here; the third
  // reaches 0 and goes on.
  if (m_MonsterCount != 0) return;
  m_State = InnerState::WaitingBeforeEnd;
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType(
      eSovoAIType::ATBMonster, [](SovoAIBrain& brain) {
        auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
        if (!monster) return eBrainHandlerReturnValue::Continue;
        // Idles for as long as the interlude waits before its end, so the monsters do not start
        // acting ahead of it.
        auto idle = std::make_shared<SovoAITask_Idle_Timed>(brain, eTaskSource::FromPipeline, kOneSecond);
        const auto first = monster->GetCurActionParam(0);
        const bool loots =
            first && first->m_ATBActionParam.m_BasicActionParam.m_ActionType == eATBActionType::Loot;
        // A monster whose first action is loot gets the idle task without a follow-up; the others
        // go on to their readiness task.
        if (!loots) idle->SetNextTask(monster->GetTaskForActionReady());
        brain.PushTask(idle);
        brain.SetEndTaskFlag();
        return eBrainHandlerReturnValue::Continue;
      });
}

// --- spawned and destroyed
// ----------------------------------------------------------------------------------

void SovoAICinematics_SomethingSpawned::UpdateCinematics() {
  // The state is changed before spawning, so the list is spawned once. The names of the states are
  // shared with the destruction, but here they mean before and after the spawn.
  if (m_State == eInnerState::BeforeDestroy) {
    if (m_TimeElapsed < kOneSecond) return;
    m_State = eInnerState::AfterDestroy;
    SovoTriggerData_WithSpawn::SpawnList(Context(), m_UnSpawnedActors);
  } else if (m_TimeElapsed >= kTwoSeconds) {
    UnpauseBattle();
  }
}

bool SovoAICinematics_SomethingSpawned::IsSpawningMonster() const {
  for (const std::shared_ptr<SovoTriggerData_WithSpawn>& record : m_UnSpawnedActors) {
    // Expects each record to carry its spawning info; neither pointer is tested. One monster among
    // the records is enough for true.
    if (record->m_SpawningInfo->m_SpawningInfo.m_TypeAI == eSovoAIType::ATBMonster) return true;
  }
  return false;
}

void SovoAICinematics_SomethingDestroyed::UpdateCinematics() {
  if (m_State == eInnerState::BeforeDestroy) {
    if (m_TimeElapsed < kOneSecond) return;
    m_State = eInnerState::AfterDestroy;
    // The main actor and the supporting actors go in the same update, so walls that belong
    // together fall together. Empty places in the cast are passed over.
    if (m_MainActor) SovoUtility::DestroyWallBrain(*m_MainActor);
    for (SovoAIBrain* actor : m_SupportingActors) {
      if (actor) SovoUtility::DestroyWallBrain(*actor);
    }
  } else if (m_TimeElapsed >= kTwoSeconds) {
    UnpauseBattle();
  }
}

}  // namespace AILib
