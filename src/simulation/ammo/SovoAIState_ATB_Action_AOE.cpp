/*
 * Turns an action's hits into projectiles. Entering the state builds a main record and searches
 * the shape; both are kept in members that TakeEffect reads at each hit and ExitState drops. The
 * base class fixes this flow, and the derived states change single steps of it: the shape, the
 * main record, the chance of a projectile or the damage scale. The bullet hell and skeletal slicer
 * states replace TakeEffect and build their own set of projectiles per lane.
 */
#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/ammo/SovoAmmoActionUtility.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

SovoAIState_ATB_Action_AOE::SovoAIState_ATB_Action_AOE(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                                       eSovoAIState stateName, bool isReadyState,
                                                       eATBInterludeType interludeType)
    : SovoAIState_ATB_Action(brain, stateMachine, stateName, isReadyState), m_InterludeType(interludeType) {}

// The base exit runs while the shape and record still exist. Both must then go, because the search
// reuses a shape it finds: one left over would keep what it was built with, such as the slicer's
// old target spot.
void SovoAIState_ATB_Action_AOE::ExitState() {
  SovoAIState_ATB_Action::ExitState();
  m_AOERange.reset();
  m_MainAmmoParam.reset();
}

// With a target the record carries the virtual ActionDamageScale, so derived states change damage
// without overriding this. Without a target the scale is zero, and without a battle unit the
// record is empty, but the result is a record in each case.
std::shared_ptr<CAmmoParam> SovoAIState_ATB_Action_AOE::GetMainAmmoParam() {
  if (!m_ATBBrain) return std::make_shared<CAmmoParam>();
  if (SovoAIBrain* target = m_ATBBrain->Target())
    return m_ATBBrain->GetAmmoParam(target, ActionDamageScale());
  return m_ATBBrain->GetAmmoParam(nullptr, SovoFloat::ZERO);
}

// Needs m_MainAmmoParam to be set already, as it is dereferenced for the search.
void SovoAIState_ATB_Action_AOE::SearchAllMonstersInAOERange() {
  if (!m_ATBBrain) return;
  // A wall or building stays the projectile's target but is not the shape's main target.
  SovoAIBrain* target = dynamic_cast<SovoAIBrain_ATB*>(m_ATBBrain->Target());
  // Starts from the spot the unit has chosen. It stays in force when no action is known, for other
  // target types, and for a target-centered action whose target is missing or is no battle unit.
  SovoVector2 spot = m_ATBBrain->TargetSpot();
  const auto action = m_ATBBrain->GetCurActionParam();
  const eATBTargetType type =
      action ? action->m_ATBActionParam.m_BasicActionParam.m_TargetType : eATBTargetType::SelfCenteredAOE;
  if (type == eATBTargetType::TargetEnemy_TargetCentered && target) {
    spot = target->Position();
    // Written back to the unit because later steps read it there, among them the slicer's shape
    // and the linear state's direction.
    m_ATBBrain->SetTargetSpot(spot);
  } else if (type == eATBTargetType::TargetEnemy_SelfCentered) {
    spot = m_Brain.Position();
    m_ATBBrain->SetTargetSpot(spot);
  }
  // Created only after the spot is settled, since a shape may read it in its constructor. A
  // repeated search within the same state refills the same shape.
  if (!m_AOERange) m_AOERange = CreateAOERange();
  m_AOERange->SearchAllMonstersInAOERange(&m_Brain, target, spot, *m_MainAmmoParam);
}

// Does more than its name says: the record and the search made here are what TakeEffect works
// from. An override must keep both, in this order, even if it plays no interlude.
void SovoAIState_ATB_Action_AOE::DoCinematicsWhenEnterState() {
  m_MainAmmoParam = GetMainAmmoParam();
  SearchAllMonstersInAOERange();
  // A chain's later attacks play inside the interlude its first attack started, as plain actions do: a
  // second interlude of the same actor would be left on the stack when the first ends.
  if (const auto* task = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(m_Brain.CurTask().get());
      task && task->AttackIndex() > 0)
    return;
  SovoATBManager& battle = Context().SovoATBManagerInstance();
  // Only battle units act in an interlude: a wall as target is no supporting actor.
  if (auto* target = dynamic_cast<SovoAIBrain_ATB*>(m_ATBBrain ? m_ATBBrain->Target() : nullptr))
    battle.CinematicsManager().AddSupportingActor(target);
  for (SovoAIBrain_ATB* caught : m_AOERange->BrainsInAOERange())
    battle.CinematicsManager().AddSupportingActor(caught);
  // Called once the target and the units caught have been registered as supporting actors.
  battle.Pause(&m_Brain, GetInterludeType());
}

void SovoAIState_ATB_Action_AOE::TakeEffect() {
  std::shared_ptr<CAmmoParam> record;
  if (m_MainAmmoParam) {
    // Each hit gets its own copy, because a projectile keeps the record it is given. Writing the
    // second hit's count into a shared record would also change the first hit's projectile while
    // it is still in flight.
    record = std::make_shared<CAmmoParam>(m_MainAmmoParam->m_AmmoParam);
  } else {
    m_MainAmmoParam = GetMainAmmoParam();
    record = m_MainAmmoParam;
  }
  record->m_AmmoParam.m_HitCount = m_ActionParam ? m_ActionParam->m_UpdateAICount : 0;
  // The attack index and next action exist only on a ready task; under another task the record
  // keeps the values it came with.
  if (const auto* ready = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(m_Brain.CurTask().get())) {
    record->m_AmmoParam.m_AttackIndex = ready->AttackIndex();
    record->m_AmmoParam.m_NextActionId = ready->NextActionId();
  }
  // The order matters. The sub-projectiles need the main one as their parent, and
  // ApplyOneTimeAction looks at the last projectile in the unit's list, so it must come after
  // both.
  SovoAIBrain_Ammo* mainAmmo = CreateMainAmmo(record);
  CreateSubAmmo(mainAmmo);
  ApplyOneTimeAction(*record);
}

SovoAIBrain_Ammo* SovoAIState_ATB_Action_AOE::CreateMainAmmo(const std::shared_ptr<CAmmoParam>& record) {
  SovoAIBrain* target = m_ATBBrain ? m_ATBBrain->Target() : nullptr;
  // Only a battle unit is put to the test; a wall, or no target at all, still gets its main
  // projectile. Null therefore means the test refused the target, and callers must expect it.
  if (dynamic_cast<SovoAIBrain_ATB*>(target) && !ShouldGenerateAmmo(target)) return nullptr;
  return SovoUtility::CreateAmmo(record, &m_Brain, target, nullptr);
}

void SovoAIState_ATB_Action_AOE::CreateSubAmmo(SovoAIBrain_Ammo* mainAmmo) {
  if (!m_AOERange || m_AOERange->BrainsInAOERange().empty() || !m_ATBBrain) return;
  const auto action = m_ATBBrain->GetCurActionParam();
  const bool line =
      action && action->m_ATBActionParam.m_BasicActionParam.m_TargetType == eATBTargetType::TargetLine;
  const bool melee = action && action->m_ATBActionParam.m_ExtraSkillParam.m_AmmoType == eSovoAmmoType::Melee;
  // A copy: creating projectiles must not disturb the walk over the units caught.
  const std::vector<SovoAIBrain_ATB*> caught = m_AOERange->BrainsInAOERange();
  for (SovoAIBrain_ATB* unit : caught) {
    // Asked for each unit separately. Where the answer is a random draw, one unit may be spared
    // while its neighbour is hit, whatever happened to the main projectile.
    if (!ShouldGenerateAmmo(unit)) continue;
    std::shared_ptr<CAmmoParam> record = m_ATBBrain->GetAmmoParam(unit, ActionDamageScale());
    record->m_AmmoParam.m_AmmoConfig.clear();
    // A SubAmmo only acts when its parent does, so the type is set only if there is a parent to
    // wait for. For line and melee actions, or when the main projectile was refused, the record
    // keeps its own type and the projectile acts by itself.
    if (mainAmmo && !line && !melee) record->m_AmmoParam.m_AmmoType = eSovoAmmoType::SubAmmo;
    SovoUtility::CreateAmmo(record, &m_Brain, unit, mainAmmo);
  }
}

// Lets only the last counted hit through: with 3 to reach, counts 1 and 2 return here and 3 goes
// on.
void SovoAIState_ATB_Action_AOE::ApplyOneTimeAction(const CAmmoParam& record) {
  if (!m_ActionParam || !m_ATBBrain ||
      m_ActionParam->m_UpdateAICount != m_ActionParam->m_UpdateAICountToReach)
    return;
  const int32_t count = m_ATBBrain->GetActionAmmoListCount();
  // Also keeps the index below from becoming -1.
  if (count == 0) return;
  auto* last = dynamic_cast<SovoAIBrain_Ammo*>(m_ATBBrain->GetActionAmmo(count - 1));
  if (!last) return;
  const auto& lastAction = last->AmmoParam()->m_AmmoParam.m_ActionParamObj;
  const auto& thisAction = record.m_AmmoParam.m_ActionParamObj;
  const int32_t lastId = lastAction ? lastAction->m_ATBActionParam.m_BasicActionParam.m_ActionId : 0;
  const int32_t thisId = thisAction ? thisAction->m_ATBActionParam.m_BasicActionParam.m_ActionId : 0;
  // The newest projectile may belong to another action, for instance when this hit created none. A
  // missing action counts as id 0, so two missing ones match.
  if (lastId != thisId) return;
  last->SetReadyForOneTimeAction(true);
  // A projectile still on its way finds the flag when it acts. One that has acted already would
  // never look at it again, so the effect is applied now.
  if (last->ActionApplied()) SovoAmmoActionUtility::ApplyOneTimeAction(Context(), *last);
}

// --- the kinds
// -----------------------------------------------------------------------------------------------

bool SovoAIState_ATB_Action_AOE_LeadHorizon::ShouldGenerateAmmo(SovoAIBrain* target) {
  // The chance is 1.2 minus the squared distance over the squared range. With range 10, a unit at
  // distance 4 gets 1.04 and is hit for certain, one at 5 gets 0.95, one at 10 gets 0.2, and at 11
  // the value is below zero. A missing target or a zero range counts as ratio 0, which always hits
  // and avoids dividing by zero.
  const SovoFloat range =
      m_ActionParam ? m_ActionParam->m_ATBActionParam.m_ExtraSkillParam.AOERange() : SovoFloat::ZERO;
  const SovoFloat s = target ? (target->Position() - m_Brain.Position()).sqrMagnitude() : SovoFloat::ZERO;
  const SovoFloat r2 = range * range;
  const SovoFloat p = SovoFloat(0.2f) + (SovoFloat(1.0f) - (r2 > SovoFloat::ZERO ? s / r2 : SovoFloat::ZERO));
  // Drawn even when the outcome is already certain, so each call takes one number from the
  // context's generator. Skipping it would shift the numbers that later draws receive.
  const SovoFloat draw = Context().SovoAIRandomInstance().Float(SovoFloat::ZERO, SovoFloat(1.0f));
  return draw <= p;
}

std::shared_ptr<CAmmoParam> SovoAIState_ATB_Action_AOE_OrbitalBasher::GetMainAmmoParam() {
  std::shared_ptr<CAmmoParam> record = SovoAIState_ATB_Action_AOE_Ranged::GetMainAmmoParam();
  if (m_ActionParam && m_ActionParam->m_UpdateAICount > 0) {
    record->m_AmmoParam.m_AmmoType = eSovoAmmoType::Melee;
    record->m_AmmoParam.m_AmmoConfig.clear();
  }
  return record;
}

void SovoAIState_ATB_Action_AOE_Linear::EnterState() {
  SovoAIState_ATB_Action_AOE::EnterState();
  // Done after the base entry, which prepares the record and may move the target spot. The
  // direction is measured from where the projectile starts, not from where the unit stands.
  if (m_ATBBrain && m_MainAmmoParam)
    m_Brain.SetDirection(m_ATBBrain->TargetSpot() - m_MainAmmoParam->m_AmmoParam.m_AmmoSourcePos);
}

std::unique_ptr<SovoAOERange> SovoAIState_ATB_Action_AOE_BulletHell::CreateAOERange() {
  return std::make_unique<SovoAOERange_BulletHell>(m_ATBBrain);
}

// While the count is below 2 this only launches the two visible lines, with no target and a damage
// scale of zero, and the base step is not run. From 2 on the base takes over.
void SovoAIState_ATB_Action_AOE_BulletHell::UpdateAI() {
  if (m_UpdateAICount >= 2) {
    SovoAIState_ATB_Action_AOE::UpdateAI();
    return;
  }
  if (!m_ATBBrain || !m_ActionParam) return;
  const std::string& names = m_ActionParam->m_ATBActionParam.m_ExtraSkillParam.m_AmmoConfig;
  // The first comma splits the names: "a,b" gives a to the left lane and b to the right. Without a
  // comma the left lane takes the whole text and the right one stays empty.
  const size_t comma = names.find(',');
  m_LAmmoConfig = names.substr(0, comma);
  m_RAmmoConfig = comma == std::string::npos ? std::string() : names.substr(comma + 1);
  std::shared_ptr<CAmmoParam> record = m_ATBBrain->GetAmmoParam(nullptr, SovoFloat::ZERO);
  record->m_AmmoParam.m_AmmoConfig = m_LAmmoConfig;
  SovoUtility::CreateAmmo(record, &m_Brain, nullptr, nullptr);
  record->m_AmmoParam.m_AmmoConfig = m_RAmmoConfig;
  SovoUtility::CreateAmmo(record, &m_Brain, nullptr, nullptr);
}

void SovoAIState_ATB_Action_AOE_BulletHell::TakeEffect() {
  auto* lanes = dynamic_cast<SovoAOERange_BulletHell*>(m_AOERange.get());
  if (!lanes || !m_ATBBrain) return;
  // The configuration names were filled in by UpdateAI, so its launching step has to come before
  // the first hit. A lane without a unit is skipped, and a unit found in both lanes is hit twice.
  const std::pair<SovoAIBrain*, const std::string*> shots[] = {{lanes->LTarget(), &m_LAmmoConfig},
                                                               {lanes->RTarget(), &m_RAmmoConfig}};
  for (const auto& [unit, config] : shots) {
    if (!unit) continue;
    std::shared_ptr<CAmmoParam> record = m_ATBBrain->GetAmmoParam(unit, ActionDamageScale());
    record->m_AmmoParam.m_AmmoType = eSovoAmmoType::Melee;
    record->m_AmmoParam.m_AmmoConfig = *config;
    SovoUtility::CreateAmmo(record, &m_Brain, unit, nullptr);
  }
}

// Reached through the search, which has already checked the battle unit and settled the target
// spot used here.
std::unique_ptr<SovoAOERange> SovoAIState_ATB_Action_AOE_SkeletalSlicer::CreateAOERange() {
  return std::make_unique<SovoAOERange_SkeletalSlicer>(m_ATBBrain, m_ATBBrain->TargetSpot());
}

void SovoAIState_ATB_Action_AOE_SkeletalSlicer::EnterState() {
  if (m_ATBBrain) m_Brain.SetDirection(m_ATBBrain->TargetSpot() - m_Brain.Position());
  SovoAIState_ATB_Action_AOE::EnterState();
}

void SovoAIState_ATB_Action_AOE_SkeletalSlicer::TakeEffect() {
  auto* slicer = dynamic_cast<SovoAOERange_SkeletalSlicer*>(m_AOERange.get());
  if (!slicer || !m_ATBBrain) return;
  if (!m_MainAmmoParam) m_MainAmmoParam = GetMainAmmoParam();
  AmmoParam& main = m_MainAmmoParam->m_AmmoParam;
  const std::pair<SovoVector2, SovoAIBrain*> lanes[] = {{slicer->AmmoDirMiddle(), slicer->TargetMiddle()},
                                                        {slicer->AmmoDirUp(), slicer->TargetUp()},
                                                        {slicer->AmmoDirDown(), slicer->TargetDown()}};
  for (const auto& [direction, unit] : lanes) {
    main.m_AmmoDir = direction;
    // Flight time is distance over speed: 12 away at speed 4 takes 3. The test for zero speed
    // guards the division.
    if (unit && main.m_Speed != SovoFloat::ZERO)
      main.m_Duration = (unit->Position() - m_Brain.Position()).magnitude() / main.m_Speed;
    // The shared record is rewritten for each lane, so each projectile gets a copy. It has no
    // target and follows its direction.
    SovoAIBrain_Ammo* lane =
        SovoUtility::CreateAmmo(std::make_shared<CAmmoParam>(main), &m_Brain, nullptr, nullptr);
    if (!unit) continue;
    std::shared_ptr<CAmmoParam> record = m_ATBBrain->GetAmmoParam(unit, ActionDamageScale());
    // Waits under its own lane's projectile and acts when that one does, independently of the
    // other two lanes.
    record->m_AmmoParam.m_AmmoType = eSovoAmmoType::SubAmmo;
    record->m_AmmoParam.m_AmmoConfig.clear();
    SovoUtility::CreateAmmo(record, &m_Brain, unit, lane);
  }
}

SovoFloat SovoAIState_ATB_Skill_Death_SoulStealer::ActionDamageScale() const {
  return m_ATBBrain ? SovoDeathSkillDamageScale::SoulStealer(*m_ATBBrain) : SovoFloat(1.0f);
}

// Enters the damage by the same route as the soul stealer's scale, with the same neutral 1.0 when
// there is no battle unit to measure.
SovoFloat SovoAIState_ATB_Skill_Death_UnyieldingDeath::ActionDamageScale() const {
  return m_ATBBrain ? SovoDeathSkillDamageScale::UnyieldingDeath(*m_ATBBrain) : SovoFloat(1.0f);
}

}  // namespace AILib
