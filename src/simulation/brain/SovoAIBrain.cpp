/*
 * Drives one unit from task to state: tasks are queued, Update makes the best one current,
 * switches the state machine to the matching state, then runs the task's clock and the state.
 * Damage and finished tasks feed the same loop, through a queued Die task and an end flag that the
 * next tick reads. Combat values are worked out on demand from the input record and the buff list.
 * Initialise must come before the first Update, since the constructor leaves the state machine
 * empty. The iterator at the end walks the database by type and has each brain describe itself.
 */
#include "simulation/brain/SovoAIBrain.h"

#include <bit>
#include <cmath>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/state/SovoAIStateStep.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

// A null script becomes an empty one, so AssignSteps can search m_StateSteps without a null test.
// The position is copied from the spawning record here; replacing that record later through the
// base SetSpawningInfo does not move the unit.
SovoAIBrain::SovoAIBrain(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                         std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo)
    : m_Context(context),
      m_InputParam(std::move(param)),
      m_SpawningInfo(std::move(spawningInfo)),
      m_StateSteps(stateSteps ? std::move(stateSteps) : std::make_shared<const SovoAIStateStepFile>()) {
  SovoDebug::Assert(m_InputParam && m_SpawningInfo, "brain without its records");
  m_Position = m_SpawningInfo->m_SpawningInfo.m_Position;
}

SovoAIBrain::~SovoAIBrain() = default;

// ConstructFSM and AfterInitialise belong to derived classes, and virtual calls from the base
// constructor would not reach them. The order matters: AssignSteps asks the machine for its
// states, so they must be in it by then.
void SovoAIBrain::Initialise() {
  SetParam(m_InputParam);
  m_FSM = std::make_unique<SovoAIStateMachine>(*this);
  ConstructFSM();
  AssignSteps();
  AfterInitialise();
}

// Also refills HP to the new record's maximum, so earlier damage is forgotten. A maximum of zero
// or less gives HP 1, which keeps a new unit from counting as destroyed; MaxHP still returns the
// record's own number.
void SovoAIBrain::SetParam(std::shared_ptr<CInputParam> input) {
  m_InputParam = std::move(input);
  m_HP = m_InputParam->m_InputParam.m_MaxHP;
  if (m_HP <= SovoFloat::ZERO) m_HP = SovoFloat(1.0f);
}

SovoFloat SovoAIBrain::ActiveBuffValue(eSovoBuffCategory category) const {
  return SovoAIBuffUtility::GetSkillBuffValue(*m_BuffList, category, eSovoBuffType::ActiveSkillBuff);
}

SovoFloat SovoAIBrain::PassiveBuffValue(eSovoBuffCategory category) const {
  return SovoAIBuffUtility::GetSkillBuffValue(*m_BuffList, category, eSovoBuffType::PassiveSkillBuff);
}

// Active and passive buffs are combined separately, then multiplied: a base speed of 2 with
// factors 1.5 and 0.5 gives 1.5.
SovoFloat SovoAIBrain::MovementSpeed() const {
  return m_InputParam->m_InputParam.m_MovementSpeed * ActiveBuffValue(eSovoBuffCategory::MoveSpeed) *
         PassiveBuffValue(eSovoBuffCategory::MoveSpeed);
}

SovoFloat SovoAIBrain::AttackDamage() const {
  return m_InputParam->m_InputParam.m_AttackDamage * ActiveBuffValue(eSovoBuffCategory::AttackDamage) *
         PassiveBuffValue(eSovoBuffCategory::AttackDamage);
}

// Turns a percentage into a fraction: a record value of 25 with an active factor of 2 gives 0.5.
// Passive buffs take no part, and the result is not capped at 1.
SovoFloat SovoAIBrain::CriticalRate() const {
  return m_InputParam->m_InputParam.m_CriticalRate * ActiveBuffValue(eSovoBuffCategory::Critical) /
         SovoFloat(100.0f);
}

SovoFloat SovoAIBrain::CriticalDmg() const {
  return m_InputParam->m_InputParam.m_CriticalDmg / SovoFloat(100.0f);
}

SovoFloat SovoAIBrain::DamageTakenScale(eSovoDamageElementType damageType) const {
  SovoDebug::Assert(damageType != eSovoDamageElementType::Magical, "no magic");
  if (damageType == eSovoDamageElementType::Physical)
    return ActiveBuffValue(eSovoBuffCategory::PhysicalDamageTaken) *
           PassiveBuffValue(eSovoBuffCategory::PhysicalDamageTaken);
  return SovoFloat(1.0f);
}

// A sum, unlike the products above: 0.1 from active and 0.2 from passive buffs give 0.3.
SovoFloat SovoAIBrain::DamageReturnScale() const {
  return ActiveBuffValue(eSovoBuffCategory::DamageReturn) + PassiveBuffValue(eSovoBuffCategory::DamageReturn);
}

void SovoAIBrain::StopAllBuff() {
  // Stopping tells the host, which may add buffs: only those held at the start are stopped.
  const size_t count = m_BuffList->size();
  for (size_t i = 0; i < count && i < m_BuffList->size(); ++i) {
    // The copied pointer keeps the buff alive through Stop, even if a callback changes the list
    // meanwhile.
    std::shared_ptr<SovoAIBuff> buff = (*m_BuffList)[i];
    if (buff && buff->IsActive() && buff->Enabled()) buff->Stop();
  }
}

// Drops null entries and disabled buffs, but keeps a passive buff even while disabled. Going from
// the back means an erase shifts just the entries already looked at.
void SovoAIBrain::TrimBuffList() {
  for (size_t i = m_BuffList->size(); i-- > 0;) {
    const std::shared_ptr<SovoAIBuff>& buff = (*m_BuffList)[i];
    if (!buff || (!buff->Enabled() && !buff->IsPassive())) m_BuffList->erase(m_BuffList->begin() + i);
  }
}

void SovoAIBrain::PushBuff(std::shared_ptr<SovoAIBuff> newBuff) {
  if (!IsMine() || !newBuff || !(newBuff->Enabled() || newBuff->IsPassive())) return;
  // An active buff cast from the other side is refused while a BuffDebuffImmune buff is carried.
  // Passive buffs, buffs without a caster and buffs from the unit's own side skip this test.
  if (newBuff->IsActive() && newBuff->Caster() && newBuff->Caster()->Defense() != Defense()) {
    int32_t arrayIndex = 0;
    if (SovoAIBuffUtility::GetSkillBuff(*m_BuffList, eSovoBuff::BuffDebuffImmune, 0, arrayIndex)) return;
  }
  // A buff that a protection refused was not added, and the host hears nothing of it.
  if (SovoAIBuffUtility::PushBuffToList(newBuff, *m_BuffList) && m_BuffChangeHandler)
    m_BuffChangeHandler->CallDelegate(newBuff->Param(), true);
}

void SovoAIBrain::HandleEvent(eGameEvent e) {
  SovoAIBuffUtility::HandleEvent(e, *m_BuffList);
}

// HPFormula returns the HP left, not the damage done. At zero or below the Die task is merely
// queued, and the state changes when an Update starts it; until then Destroyed can already report
// true, because it looks at HP as well.
void SovoAIBrain::TakeDamage(CAmmoParam& param, SovoAIBrain* attacker) {
  const SovoFloat hpBeforeDamage = m_HP;
  const ::AILib::InputParam& own = m_InputParam->m_InputParam;
  // A hit without an attacker (a finishing blow, the level's own damage) lands without a critical bonus.
  const SovoFloat criticalDmg = attacker ? attacker->CriticalDmg() : SovoFloat(1.0f);
  m_HP = SovoUtility::HPFormula(
      hpBeforeDamage, criticalDmg, DamageTakenScale(param.m_AmmoParam.m_DamageElementType),
      own.m_PhysicalDefense, own.m_MagicalDefense, param, attacker ? attacker->Level() : 0);
  if (m_HP <= SovoFloat::ZERO) {
    // A multiplayer client queues no death of its own here: HP is held at 1, and the handler below
    // reports that 1 as the new HP.
    if (m_Context.PeerType() == eSovoPeerType::MultiPlayerClient) {
      m_HP = SovoFloat(1.0f);
    } else {
      // FromPipeline passes both gates: PushTask accepts it on a brain that is not IsMine, and
      // StartTask raises its priority when the current task ranks higher.
      PushTask(std::make_shared<SovoAITask_Die>(*this, eTaskSource::FromPipeline, attacker));
      StopAllBuff();
    }
  }
  if (m_HpChangeHandler)
    m_HpChangeHandler->CallDelegate(hpBeforeDamage, m_HP, MaxHP(), param.m_AmmoParam, false);
}

SovoVector2 SovoAIBrain::BattleGridPosition() const {
  return SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(Position());
}

// The states receive pointers into m_StateSteps, so the lists stay valid as long as the brain
// keeps that shared file. A state that already has steps is left alone, so steps set earlier win.
void SovoAIBrain::AssignSteps() {
  for (eSovoAIState name : base::EnumValues<eSovoAIState>()) {
    auto* state = dynamic_cast<SovoAIState*>(m_FSM->GetState(name));
    if (!state) continue;
    auto own = m_StateSteps->find(name);
    if (own == m_StateSteps->end() || own->second.empty() || state->AISteps()) continue;
    const SovoAIStep& first = own->second.front();
    // A first step of UseStepConfig makes the state run another state's list. One hop is followed:
    // if Running names Idle, it gets Idle's list as it stands, even where that list also starts
    // with UseStepConfig. A missing or empty target leaves the state without steps.
    if (first.c != eSovoCmd::UseStepConfig) {
      state->SetAISteps(&own->second);
      continue;
    }
    const auto borrowed = static_cast<eSovoAIState>(
        SovoAIStateStep::GetValue(eSovoCmd::UseStepConfig, "state", first.data).AsInt());
    auto other = m_StateSteps->find(borrowed);
    if (other != m_StateSteps->end() && !other->second.empty()) state->SetAISteps(&other->second);
  }
}

SovoAITaskPtr SovoAIBrain::GetFirstTask() {
  return std::make_shared<SovoAITask_Init>(*this, eTaskSource::FromPipeline);
}

// Works on the task already made current, so StartTask must come first. A new task kind needs its
// own case here, or it lands in the failure branch.
void SovoAIBrain::HandleTask() {
  if (!m_CurTask) return;
  const eSovoAITask kind = m_CurTask->GetSovoTask();
  eSovoAIState state = eSovoAIState::None;
  switch (kind) {
    case eSovoAITask::Init:
      state = eSovoAIState::Init;
      break;
    case eSovoAITask::Idle:
      state = eSovoAIState::Idle;
      break;
    case eSovoAITask::RunningTo:
      state = eSovoAIState::Running;
      break;
    case eSovoAITask::Die:
      state = eSovoAIState::Destroyed;
      break;
    case eSovoAITask::RunningToAttack:
      state = eSovoAIState::RunningToAttack;
      break;
    case eSovoAITask::RunningToFollow:
      state = eSovoAIState::RunningToFollow;
      break;
    default:
      SovoDebug::Fail("Unknown task " + base::EnumToString(kind));
  }
  m_FSM->ChangeState(state);
}

void SovoAIBrain::Update() {
  if (!m_CurTask) PushTask(GetFirstTask());
  // A finished task may name its successor, which joins the queue and competes by priority with
  // whatever else was pushed.
  if (m_EndTaskFlag && m_CurTask && m_CurTask->NextTaskEnabled() && m_CurTask->NextTask())
    m_TasksToDo.push_back(m_CurTask->NextTask());
  if (!m_TasksToDo.empty()) {
    SovoAITaskPtr best = GetTaskWithHighestPriority(m_TasksToDo);
    if (StartTask(best)) CallHandleTask();
    // The queue is emptied whether or not the best task started, so a task has one tick to win and
    // is not kept for the next.
    m_TasksToDo.clear();
  } else if (m_EndTaskFlag) {
    SovoAITaskPtr next = PickupATask();
    // If the pick equals the running task, that task carries on without a restart and just the
    // flag is cleared. While a task is current, PickupATask must not return null, because the
    // result is dereferenced.
    if ((!m_CurTask || !m_CurTask->Equals(*next)) && StartTask(next)) CallHandleTask();
    m_EndTaskFlag = false;
  }
  if (!m_CurTask && StartTask(PickupATask())) CallHandleTask();
  // SetHandleTaskFlag asks for the state change to be run again for the same task. A
  // CallHandleTask earlier in this tick has already lowered the flag, so the work is not done
  // twice.
  if (m_HandleTaskFlag) CallHandleTask();
  if (!m_CurTask) {
    SovoDebug::LogError("No task");
  } else {
    // The task's clock runs on smoothed time multiplied by the unit's own time scale, and before
    // the state machine, so the state sees what the task changed in this tick.
    m_CurTask->Update(m_Context.SovoTimeInstance().DeltaTime_Smooth() * m_TimeScale);
  }
  m_FSM->Update();
}

// The comparison with >= lets the later of two equals win: values 5, 7 and 7 pick the third task.
// An empty list gives null, and so do values that all lie below -1.
SovoAITaskPtr SovoAIBrain::GetTaskWithHighestPriority(const std::vector<SovoAITaskPtr>& tasks) {
  SovoAITaskPtr best;
  int32_t bestValue = -1;
  for (const SovoAITaskPtr& task : tasks) {
    const int32_t value = task->GetPriorityWithSource();
    if (value >= bestValue) {
      best = task;
      bestValue = value;
    }
  }
  return best;
}

// A brain that is not IsMine takes no local decisions; pipeline and remote tasks still get
// through.
void SovoAIBrain::PushTask(SovoAITaskPtr task) {
  if (!task) return;
  const eTaskSource source = task->TaskSource();
  if (!IsMine() && (source == eTaskSource::FromLocalBrain || source == eTaskSource::FromLocalInput)) return;
  m_TasksToDo.push_back(std::move(task));
}

void SovoAIBrain::RemoveTask(eSovoAITask kind) {
  for (size_t i = m_TasksToDo.size(); i-- > 0;) {
    if (m_TasksToDo[i]->GetSovoTask() == kind)
      m_TasksToDo.erase(m_TasksToDo.begin() + static_cast<ptrdiff_t>(i));
  }
}

// Returns false and leaves the current task untouched when the new one is null or loses. With the
// end flag up, a non-null task wins whatever its priority.
bool SovoAIBrain::StartTask(SovoAITaskPtr task) {
  if (!task) return false;
  int32_t priority = task->GetPriorityWithSource();
  const eTaskSource source = task->TaskSource();
  if (m_CurTask) {
    const int32_t current = m_CurTask->GetPriorityWithSource();
    // Lifts an outranked pipeline or remote task over the current one: 30 against 50 becomes 80
    // and wins. A local task of 30 keeps its 30 and is refused.
    if ((source == eTaskSource::FromPipeline || source == eTaskSource::FromRemote) && current > priority)
      priority += current;
    // On equal priority a different task replaces the current one, while an equal task is refused,
    // so pushing the same order repeatedly does not restart it.
    if (!m_EndTaskFlag && current >= priority && (current != priority || m_CurTask->Equals(*task)))
      return false;
  }
  // Read now, because EndCurrentTask resets m_CurTask and the handler below still needs the old
  // kind.
  const eSovoAITask oldKind = m_CurTask ? m_CurTask->GetSovoTask() : eSovoAITask::None;
  EndCurrentTask(task);
  m_CurTask = task;
  task->StartTask(*this);
  if (IsMine() && (source == eTaskSource::FromLocalBrain || source == eTaskSource::FromLocalInput)) {
    if (m_TaskChangeHandler) m_TaskChangeHandler->CallDelegate(BrainId(), task->GetSovoTask(), oldKind);
    TrimBuffList();
  }
  return true;
}

// The state hears of the end first, while m_CurTask still points to the ending task. Lowering the
// flag here keeps an old end request from cutting the next task short.
void SovoAIBrain::EndCurrentTask(const SovoAITaskPtr& nextTask) {
  if (m_CurTask) {
    if (SovoAIState* state = CurState()) state->OnEndTask(nextTask);
    m_PreTask = m_CurTask;
    m_CurTask->EndTask(nextTask);
  }
  m_CurTask.reset();
  m_EndTaskFlag = false;
}

void SovoAIBrain::SetEndTaskFlag() {
  if (IsMine()) m_EndTaskFlag = true;
}

// Brackets the state change so the machine knows a task is being handled. The bracket is closed
// and the flag lowered on an exception too, which is then passed on.
void SovoAIBrain::CallHandleTask() {
  m_FSM->BeginHandlingTask();
  try {
    HandleTask();
  } catch (...) {
    m_FSM->EndHandlingTask();
    m_HandleTaskFlag = false;
    throw;
  }
  m_FSM->EndHandlingTask();
  m_HandleTaskFlag = false;
}

void SovoAIBrain::RegisterAgentHandler(SovoAgentHandle agent,
                                       std::shared_ptr<SovoAIStateStepHandler> stepHandler,
                                       std::shared_ptr<SovoAITaskChangeHandler> taskChangeHandler,
                                       std::shared_ptr<SovoAIStateChangeHandler> stateChangeHandler,
                                       std::shared_ptr<SovoAIBuffChangeHandler> buffChangeHandler,
                                       std::shared_ptr<SovoAIHpChangeHandler> hpChangeHandler,
                                       std::shared_ptr<SovoAIDeathHandler> deathHandler,
                                       std::shared_ptr<SovoAITargetedHandler> targetedHandler,
                                       std::shared_ptr<SovoAIPauseHandler> pauseHandler,
                                       std::shared_ptr<SovoAIVisibleHandler> visibleHandler,
                                       std::shared_ptr<SovoAITrajectoryHandler> trajectoryHandler) {
  m_AgentObject = std::move(agent);
  m_StepHandler = std::move(stepHandler);
  m_TaskChangeHandler = std::move(taskChangeHandler);
  m_StateChangeHandler = std::move(stateChangeHandler);
  m_BuffChangeHandler = std::move(buffChangeHandler);
  m_HpChangeHandler = std::move(hpChangeHandler);
  m_DeathHandler = std::move(deathHandler);
  m_TargetedHandler = std::move(targetedHandler);
  m_PauseHandler = std::move(pauseHandler);
  m_VisibleHandler = std::move(visibleHandler);
  m_TrajectoryHandler = std::move(trajectoryHandler);
  if (!m_BuffChangeHandler) return;
  // Buffs pushed before registration had no handler to report to, so those still enabled or
  // passive are announced now as added.
  for (size_t i = 0; i < m_BuffList->size(); ++i) {
    std::shared_ptr<SovoAIBuff> buff = (*m_BuffList)[i];
    if (buff && (buff->Enabled() || buff->IsPassive()))
      m_BuffChangeHandler->CallDelegate(buff->Param(), true);
  }
}

void SovoAIBrain::GetPathInfoBattleGridPosition(SovoVector2& battleGridCenterPosition,
                                                SovoVector2& size) const {
  battleGridCenterPosition = BattleGridPosition();
  size = SovoVector2(SovoWhole(SizeX()), SovoWhole(SizeZ()));
}

// The base class puts nothing on the path map; the added flag and the footprint are kept all the
// same.
void SovoAIBrain::RemovePathInfo(const SovoUtility::Corner&) {}
void SovoAIBrain::AddPathInfo(const SovoUtility::Corner&) {}

// Must alternate with RemovePathInfo or ResetPathInfo; a second add in a row trips the assert.
void SovoAIBrain::AddPathInfo() {
  SovoDebug::Assert(!m_PathInfoAdded, "PathInfoAdded");
  m_PathInfoAdded = true;
  SovoVector2 centre;
  SovoVector2 size;
  GetPathInfoBattleGridPosition(centre, size);
  // The corners are a function of the centre and the size alone.
  if (!m_PathInfoKnown || centre != m_PathInfoCentre || size != m_PathInfoSize) {
    m_PathInfoFootprint = SovoUtility::GetCorner(m_Context, centre, size);
    m_PathInfoCentre = centre;
    m_PathInfoSize = size;
    m_PathInfoKnown = true;
  }
  AddPathInfo(m_PathInfoFootprint);
}

void SovoAIBrain::RemovePathInfo() {
  SovoDebug::Assert(m_PathInfoAdded, "PathInfoAdded");
  m_PathInfoAdded = false;
  RemovePathInfo(m_PathInfoFootprint);
}

// Lowers the flag without calling the hook, so nothing is taken off the map and AddPathInfo may
// run again.
void SovoAIBrain::ResetPathInfo() {
  SovoDebug::Assert(m_PathInfoAdded, "PathInfoAdded");
  m_PathInfoAdded = false;
}

std::pair<int64_t, int64_t> SovoAIBrain::ObjMapCorner() const {
  const SovoVector2 position = Position();
  // Goes back half the size from the centre: centre 10 and size 4 give 8, which SovoCellOf turns
  // into a cell.
  auto corner = [](SovoFloat centre, int32_t size) { return SovoCellOf(centre - SovoWhole(size) / 2.0f); };
  return {corner(position.x, SizeX()), corner(position.z, SizeZ())};
}

void SovoAIBrain::AddObjInfo() {
  const auto [x, z] = ObjMapCorner();
  m_Context.SovoMapManagerInstance().AddObjOnMap(BrainId(), x, z, SizeX(), SizeZ());
}

// The corner is worked out afresh from the present position and size, unlike the stored path
// footprint. Call this before moving or resizing the unit, or other cells are cleared than
// AddObjInfo filled.
void SovoAIBrain::RemoveObjInfo() {
  const auto [x, z] = ObjMapCorner();
  m_Context.SovoMapManagerInstance().RemoveObjOnMap(x, z, SizeX(), SizeZ());
}

void SovoAIBrain::SetDirection(SovoVector2 direction) {
  if (direction.sqrMagnitude() == SovoFloat::ZERO) return;
  m_Direction = direction.normalized();
}

SovoAIState* SovoAIBrain::CurState() const {
  return m_FSM ? static_cast<SovoAIState*>(m_FSM->CurState()) : nullptr;
}

bool SovoAIBrain::CanMove() const {
  return AIType() != eSovoAIType::Turret && AIType() != eSovoAIType::Building;
}

// A brain without a current state counts as not destroyed, whatever its HP.
bool SovoAIBrain::Destroyed() const {
  const SovoAIState* state = CurState();
  if (!state) return false;
  return state->StateName() == eSovoAIState::Destroyed || m_HP <= SovoFloat::ZERO;
}

std::string SovoAIBrain::Name() const {
  return base::EnumToString(m_SpawningInfo->m_SpawningInfo.m_TypeAI) +
         m_InputParam->m_InputParam.m_StepConfigFileName + std::to_string(BrainId());
}

// The caller may reuse one record for many brains, so each field here is written on both paths,
// with None or 0 where there is no state or task.
void SovoAIBrain::FillParam(Param& param) const {
  Param::Info& info = param.m_Info;
  info.m_InputParam = m_InputParam->m_InputParam;
  info.m_BrainId = BrainId();
  info.m_BrainType = m_BrainType;
  if (const SovoAIState* state = CurState()) {
    info.m_State = state->StateName();
    info.m_StateUpdateAICount = state->UpdateAICount();
    info.m_StateStepIndex = state->AIStepIndex();
    info.m_StateStepCount = state->AIStepsCount();
  } else {
    // Before the first update: nothing of an earlier brain may stay in the shared record.
    info.m_State = eSovoAIState::None;
    info.m_StateUpdateAICount = 0;
    info.m_StateStepIndex = 0;
    info.m_StateStepCount = 0;
  }
  info.m_Task = m_CurTask ? m_CurTask->GetSovoTask() : eSovoAITask::None;
  info.m_Level = Level();
  info.m_HP = m_HP;
  info.m_Defense = Defense();
  info.m_Position = Position();
  info.m_Direction = m_Direction;
  info.m_AIPaused = m_AIPaused;
  info.m_TimeScale = m_TimeScale;
  info.m_AgentObject = m_AgentObject;
}

// Starts at the lowest set bit: a mask of 0x14 starts at bit 2. An empty mask gives 32, which
// makes GetNext return false at once.
SovoAIBrainIterator::SovoAIBrainIterator(SovoContextObject* contextObj, eSovoAIType typeAI)
    : m_TypeAI(typeAI), m_Context(&SovoContext::Convert(contextObj)) {
  const auto mask = static_cast<uint32_t>(AITypeBits(typeAI));
  m_TypeAIBitPos = mask == 0 ? 32 : std::countr_zero(mask);
}

// The bit and index persist between calls, so each call resumes after the last brain found. Once
// it has returned false it keeps doing so.
bool SovoAIBrainIterator::GetNext(Param& param) {
  const auto mask = static_cast<uint32_t>(AITypeBits(m_TypeAI));
  while (m_TypeAIBitPos <= 31) {
    SovoAIBrain* brain = nullptr;
    m_Index = m_Context->SovoAIDatabaseInstance().GetBrainAfterThisIndex(
        AITypeFromBits(static_cast<int32_t>(1u << m_TypeAIBitPos)), m_Index, brain);
    if (brain) {
      brain->FillParam(param);
      return true;
    }
    // Clears the current bit and those below: at bit 2 of mask 0x14, 7 is masked off and 0x10
    // remains, so bit 4 is next. The index returns to -1 to search the new type from its start.
    const uint32_t higher = m_TypeAIBitPos >= 31 ? 0u : mask & ~((2u << m_TypeAIBitPos) - 1u);
    m_TypeAIBitPos = higher == 0 ? 32 : std::countr_zero(higher);
    m_Index = -1;
  }
  return false;
}

}  // namespace AILib
