/*
 * Runs a unit that waits, aims, strikes with one skill and then moves to its final battle state.
 * Two machines share the work: the battle states keep the time, and the AI states carry out the
 * standby and the strike. They are joined by tasks: a battle state pushes one, or queues a
 * callback that does, and HandleTask turns it into a change of AI state. The skill read in
 * DoSkillParam decides which attack state exists, and DoTargetSpot must run before the strike
 * because it sets the start position its projectiles use.
 */
#include "simulation/brain/SovoAIBrain_ATB_MB.h"

#include <algorithm>

#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoTime.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

namespace {

constexpr SovoFloat kWaitMin = SovoFloat::FromRaw(8000);
constexpr SovoFloat kWaitMax = SovoFloat::FromRaw(20000);
constexpr SovoFloat kPreparationTime = SovoFloat::FromRaw(12000);
constexpr SovoFloat kReachShare = SovoFloat::FromRaw(3000);
// The aim is the attackers' summed position over this, however many there are.
constexpr int32_t kSpotDivisor = 3;

}  // namespace

// --- battle states --------------------------------------------------------------------------------------

void SovoAIBrain_ATB_MB::ATBState_MB_Waiting::EnterState() {
  m_Time = SovoFloat::ZERO;
  // A new threshold is drawn on every entry, so units that start together need not strike
  // together.
  m_Threshold = Context().SovoAIRandomInstance().Float(kWaitMin, kWaitMax);
}

void SovoAIBrain_ATB_MB::ATBState_MB_Waiting::UpdateState() {
  ATBState_Base::UpdateState();
  m_Time += Context().SovoTimeInstance().DeltaTime_Smooth();
  if (m_Time <= m_Threshold) return;
  auto& unit = static_cast<SovoAIBrain_ATB_MB&>(m_ATBBrain);
  // The aim is fixed once, when the wait ends. Monsters that move during the preparation are not
  // followed.
  unit.DoTargetSpot();
  unit.PushTask(std::make_shared<SovoAITask_ATB>(unit, eTaskSource::FromLocalBrain, eSovoAITask::Standby));
  if (unit.IsMine()) unit.SetEndTaskFlag();
  unit.ATBFSM().ChangeState(eATBState::MB_Preparation);
}

void SovoAIBrain_ATB_MB::ATBState_MB_Preparation::EnterState() {
  m_Time = SovoFloat::ZERO;
}

void SovoAIBrain_ATB_MB::ATBState_MB_Preparation::UpdateState() {
  ATBState_Base::UpdateState();
  m_Time += Context().SovoTimeInstance().DeltaTime_Smooth();
  if (m_Time > kPreparationTime) m_ATBBrain.ATBFSM().ChangeState(eATBState::MB_Attack);
}

void SovoAIBrain_ATB_MB::ATBState_MB_Attack::EnterState() {
  // The strike is only queued here and starts when the manager runs the callback. The callback
  // holds a bare pointer, so the unit must still exist at that moment; its id is handed over along
  // with it.
  auto* unit = static_cast<SovoAIBrain_ATB_MB*>(&m_ATBBrain);
  Context().SovoATBManagerInstance().PushATBCallback(
      {MakeAction([unit] { unit->AttackATBCallBack(); }), unit->BrainId()});
}

void SovoAIBrain_ATB_MB::ATBState_MB_Attack::UpdateState() {
  ATBState_Base::UpdateState();
  // Leaves on the first update without waiting for the strike, which is carried by the AI state
  // machine and not by this one.
  m_ATBBrain.ATBFSM().ChangeState(eATBState::MB_Die);
}

// --- the unit -------------------------------------------------------------------------------------------

eATBActionType SovoAIBrain_ATB_MB::SkillType() const {
  // The skill id doubles as the action type, so the data must use the enum's own numbers.
  return static_cast<eATBActionType>(m_InputParam->m_InputParam.m_SkillId1);
}

int32_t SovoAIBrain_ATB_MB::SkillLevel() const {
  return m_SpawningInfo->m_SpawningInfo.m_SkillOneLvl;
}

void SovoAIBrain_ATB_MB::ConstructFSM() {
  SovoAIStateMachine& fsm = *m_FSM;
  fsm.AddState(eSovoAIState::Init, std::make_shared<SovoAIState_Init>(*this, fsm, eSovoAIState::Init));
  fsm.AddState(eSovoAIState::Idle, std::make_shared<SovoAIState_Idle>(*this, fsm, eSovoAIState::Idle));
  // Standby reuses the idle state class under a name of its own, which lets HandleTask enter it
  // separately from Idle.
  fsm.AddState(eSovoAIState::Standby, std::make_shared<SovoAIState_Idle>(*this, fsm, eSovoAIState::Standby));
  fsm.AddState(eSovoAIState::Destroyed,
               std::make_shared<SovoAIState_Destroyed>(*this, fsm, eSovoAIState::Destroyed));
  // The attack state is added last and apart from the others, since its class depends on the
  // skill.
  DoSkillParam();
}

// Loads the unit's skill as an entry of its action chain and registers the matching attack state.
// The read callback must be installed before a unit of this kind is set up.
void SovoAIBrain_ATB_MB::DoSkillParam() {
  const auto& read = SovoAILibInterface::Instance().AILibATBActionParamReadHandler();
  SovoDebug::Assert(static_cast<bool>(read), "no action callback installed");
  auto skill = std::make_shared<CATBActionParam>(read(m_InputParam->m_InputParam.m_SkillId1, SkillLevel()));
  // A provisional count, used until AssignSteps can take the real one from the attack's steps.
  skill->m_UpdateAICountToReach = 1;
  PushActionParam(skill);
  SovoAIStateMachine& fsm = *m_FSM;
  constexpr eATBInterludeType kStrike = eATBInterludeType::MBAttack;
  if (SkillType() == eATBActionType::Skill_MB_Circular) {
    fsm.AddState(eSovoAIState::Attack, std::make_shared<SovoAIState_ATB_Action_AOE_Ranged>(
                                           *this, fsm, eSovoAIState::Attack, true, kStrike));
  } else if (SkillType() == eATBActionType::Skill_MB_Linear) {
    // A skill that is neither circular nor linear leaves the Attack state unregistered; HandleTask
    // and AssignSteps both check for that.
    fsm.AddState(eSovoAIState::Attack, std::make_shared<SovoAIState_ATB_Action_AOE_Linear>(
                                           *this, fsm, eSovoAIState::Attack, true, kStrike));
  }
}

void SovoAIBrain_ATB_MB::ConstructATBFSM() {
  ATBStateMachine& machine = m_ATBStateMachine;
  machine.AddState(eATBState::MB_Waiting, std::make_shared<ATBState_MB_Waiting>(&machine, *this));
  machine.AddState(eATBState::MB_Preparation, std::make_shared<ATBState_MB_Preparation>(&machine, *this));
  machine.AddState(eATBState::MB_Attack, std::make_shared<ATBState_MB_Attack>(&machine, *this));
  machine.AddState(eATBState::MB_Die, std::make_shared<ATBState_MB_Die>(&machine, *this));
  // Comes after all registrations, because the states change into one another by name and Waiting
  // is entered at once.
  machine.ChangeState(eATBState::MB_Waiting);
}

void SovoAIBrain_ATB_MB::AssignSteps() {
  // The base goes first, so that the attack state has its steps when they are counted below. Four
  // UpdateAI steps mean four hits, each with a quarter of the damage scale.
  SovoAIBrain_ATB::AssignSteps();
  const auto* attack = dynamic_cast<const SovoAIState*>(m_FSM->GetState(eSovoAIState::Attack));
  // Without an attack state or a loaded skill there is nothing to correct, and a loaded skill
  // keeps its count of 1.
  if (!attack || m_CurActionParam.empty()) return;
  // The strike's damage is divided by its hit count: it is counted as at least one.
  m_CurActionParam.front()->m_UpdateAICountToReach = std::max(attack->GetStepCount(eSovoCmd::UpdateAI), 1);
}

SovoAITaskPtr SovoAIBrain_ATB_MB::PickupATask() {
  return std::make_shared<SovoAITask_ATB>(*this, eTaskSource::FromLocalBrain, eSovoAITask::Idle);
}

void SovoAIBrain_ATB_MB::HandleTask() {
  if (!m_CurTask) return;
  switch (m_CurTask->GetSovoTask()) {
    case eSovoAITask::Standby:
      m_FSM->ChangeState(eSovoAIState::Standby);
      return;
    case eSovoAITask::Attack:
      if (m_FSM->GetState(eSovoAIState::Attack)) {
        m_FSM->ChangeState(eSovoAIState::Attack);
      } else {
        // A skill this unit cannot strike with: it idles instead, and the strike is lost.
        SovoDebug::LogError("strike unit without an attack for skill " + base::EnumToString(SkillType()));
        m_FSM->ChangeState(eSovoAIState::Idle);
      }
      return;
    default:
      SovoAIBrain_ATB::HandleTask();
  }
}

void SovoAIBrain_ATB_MB::FillAmmoParamInfoWhenCreate(SovoAIBrain* target, CAmmoParam& ammoParam) {
  SovoAIBrain_ATB::FillAmmoParamInfoWhenCreate(target, ammoParam);
  AmmoParam& ammo = ammoParam.m_AmmoParam;
  ammo.m_AmmoPosType = eSovoAmmoPos::SpecifiedPos;
  // Replaces the unit's own position, which GetAmmoParam had filled in, with the start chosen by
  // DoTargetSpot. Flight times worked out after this call are measured from here.
  ammo.m_AmmoSourcePos = m_AmmoStartPosition;
  ammo.m_FirstActionId = m_InputParam->m_InputParam.m_SkillId1;
}

void SovoAIBrain_ATB_MB::DoTargetSpot() {
  SovoContext& context = Context();
  SovoVector2 sum;
  // Destroyed monsters add nothing to the sum. With none left the sum stays zero, and so does the
  // aim.
  context.SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, false, [&sum](SovoAIBrain& monster) {
        if (!monster.Destroyed()) sum += monster.Position();
        return eBrainHandlerReturnValue::Continue;
      });
  // Three monsters at (3, 3), (6, 3) and (9, 3) sum to (18, 9), which puts the aim at (6, 3).
  const SovoVector2 spot = sum / kSpotDivisor;
  SetTargetSpot(spot);
  if (SkillType() == eATBActionType::Skill_MB_Circular) {
    // For a circular strike the unit itself stands on the aim and only the projectile starts away
    // from it, at a distance scaled by the map's width.
    m_AmmoStartPosition = spot + GenerateRandomVec2(SovoWhole(context.ATB_MAP_SIZE_X()));
    SetPosition(spot);
  } else if (SkillType() == eATBActionType::Skill_MB_Linear) {
    const std::shared_ptr<CATBActionParam> action = GetCurActionParam();
    const SovoFloat range =
        action ? action->m_ATBActionParam.m_BasicActionParam.CastRange() : SovoFloat::ZERO;
    // For a linear strike the unit stands where the projectile starts, and the skill's cast range
    // sets the scale of the distance.
    m_AmmoStartPosition = spot + GenerateRandomVec2(range);
    SetPosition(m_AmmoStartPosition);
  } else {
    // Other skills keep only the target spot; position, start and direction stay as they were.
    return;
  }
  // Stored raw: unlike SetDirection, this keeps the length.
  m_Direction = spot - m_AmmoStartPosition;
}

// Returns an offset that keeps clear of the centre: one axis is always at least half the reach.
// With a reach of 6, an x of 2 draws z from 3 to 6, while an x of 4 draws z from 0 to 3.
SovoVector2 SovoAIBrain_ATB_MB::GenerateRandomVec2(SovoFloat range) {
  SovoAIRandom& random = Context().SovoAIRandomInstance();
  const SovoFloat reach = range * kReachShare;
  const SovoFloat half = reach / SovoWhole(2);
  SovoFloat x = random.Float(SovoFloat::ZERO, reach);
  SovoFloat z = x < half ? random.Float(half, reach) : random.Float(SovoFloat::ZERO, reach - half);
  // The signs are drawn separately for each axis, so the offset can fall in any of the four
  // quadrants.
  if (random.Int(0, 2) == 0) x = -x;
  if (random.Int(0, 2) == 0) z = -z;
  return {x, z};
}

// Runs from the callback queued by the MB_Attack state. The task is constructed before it is
// pushed, and HandleTask then enters the attack state or falls back to Idle.
void SovoAIBrain_ATB_MB::AttackATBCallBack() {
  auto attack = std::make_shared<SovoAITask_ATB_Action_Ready>(
      *this, eTaskSource::FromLocalBrain, eSovoAITask::Attack, eATBTargetSearchMode::Enemy, 0, 0);
  attack->Construct();
  PushTask(attack);
  if (IsMine()) SetEndTaskFlag();
}

}  // namespace AILib
