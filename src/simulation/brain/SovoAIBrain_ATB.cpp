/*
 * Keeps the books of a unit's turn: the chain of actions, the projectiles launched and the HP each
 * target lost. Actions are pushed, read at the current index and stepped through; clearing the
 * chain also resets the index and the losses, but leaves the projectile list alone. GetAmmoParam
 * turns the current action into the parameters of one projectile, with FillAmmoParamInfoWhenCreate
 * as the point where derived units step in. The projectile list holds plain pointers, and its
 * brains are deleted through the database.
 */
#include "simulation/brain/SovoAIBrain_ATB.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"

namespace AILib {

SovoAIBrain_ATB::SovoAIBrain_ATB(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                 std::shared_ptr<CInputParam> param,
                                 std::shared_ptr<CSpawningInfo> spawningInfo)
    : SovoAIBrain(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {}

SovoAIBrain_ATB::~SovoAIBrain_ATB() = default;

void SovoAIBrain_ATB::AfterInitialise() {
  SovoAIBrain::AfterInitialise();
  // ConstructATBFSM is pure virtual here, so it can't run from the constructor; at this point the
  // derived unit is complete and its own version is called.
  ConstructATBFSM();
}

void SovoAIBrain_ATB::UpdateATB() {
  if (!Destroyed()) m_ATBStateMachine.Update();
}

eATBState SovoAIBrain_ATB::ATBStateName() const {
  const auto* state = m_ATBStateMachine.CurState();
  return state ? state->mStateName : eATBState::None;
}

std::shared_ptr<CATBActionParam> SovoAIBrain_ATB::GetCurActionParam(int32_t index) const {
  // NextActionParam has no upper limit, so this check is what marks the end of the chain: with two
  // actions, index 2 gives null.
  if (index < 0 || index >= GetActionParamCount()) return nullptr;
  return m_CurActionParam[static_cast<size_t>(index)];
}

void SovoAIBrain_ATB::PushActionParam(const std::shared_ptr<CATBActionParam>& param) {
  // The param is shared, not copied, so every holder sees the counter reset. It must not be null.
  param->m_UpdateAICount = 0;
  m_CurActionParam.push_back(param);
}

void SovoAIBrain_ATB::ClearActionParam() {
  m_CurActionParam.clear();
  // The index has to go back together with the chain, or the next chain would be read from the
  // middle or past its end.
  m_CurActionParamIndex = 0;
  m_TargetHpLostInOneAction.clear();
}

void SovoAIBrain_ATB::AddTargetHpLostInOneAction(int32_t targetBrainId, SovoFloat hpLost) {
  // The first loss creates the entry and later ones add to it: 30 and then 12 are kept as 42.
  auto [entry, added] = m_TargetHpLostInOneAction.emplace(targetBrainId, hpLost);
  if (!added) entry->second += hpLost;
}

SovoFloat SovoAIBrain_ATB::GetTargetHpLostInOneAction(int32_t targetBrainId) const {
  const auto found = m_TargetHpLostInOneAction.find(targetBrainId);
  return found == m_TargetHpLostInOneAction.end() ? SovoFloat::ZERO : found->second;
}

bool SovoAIBrain_ATB::ActionAmmosAllDone() const {
  for (const SovoAIBrain* ammo : m_ActionAmmoList) {
    if (!ammo->Destroyed()) return false;
  }
  return true;
}

void SovoAIBrain_ATB::RemoveAllActionAmmos() {
  // The list is emptied right after its brains are handed over for deletion, so no pointer to them
  // stays here. ClearActionAmmoList, by contrast, only forgets them.
  for (SovoAIBrain* ammo : m_ActionAmmoList)
    m_Context.SovoAIDatabaseInstance().DelBrain(ammo);
  m_ActionAmmoList.clear();
}

void SovoAIBrain_ATB::CallBackIdlingActionAmmos() {
  // Calling back adds no projectile to the list.
  for (SovoAIBrain* brain : m_ActionAmmoList) {
    auto* ammo = dynamic_cast<SovoAIBrain_Ammo*>(brain);
    if (ammo && ammo->IdlesUntilCalledBack()) ammo->CallBack();
  }
}

// Each successful call uses up the flag of one projectile launched by this action. With three
// flagged projectiles, three calls return true and the fourth returns false, unless a flag is set
// again in between.
bool SovoAIBrain_ATB::ReadyForOneTimeAction(int32_t actionId) {
  for (SovoAIBrain* brain : m_ActionAmmoList) {
    auto* ammo = dynamic_cast<SovoAIBrain_Ammo*>(brain);
    if (!ammo || !ammo->AmmoParam() || !ammo->ReadyForOneTimeAction()) continue;
    const std::shared_ptr<CATBActionParam>& action = ammo->AmmoParam()->m_AmmoParam.m_ActionParamObj;
    if (!action || action->m_ATBActionParam.m_BasicActionParam.m_ActionId != actionId) continue;
    ammo->SetReadyForOneTimeAction(false);
    return true;
  }
  return false;
}

void SovoAIBrain_ATB::PauseActonAmmos(bool pause) {
  for (SovoAIBrain* ammo : m_ActionAmmoList) {
    if (ammo->Destroyed()) continue;
    ammo->SetAIPaused(pause);
    if (const auto& handler = ammo->PauseHandler()) handler->CallDelegate(pause);
  }
}

std::shared_ptr<CAmmoParam> SovoAIBrain_ATB::GetAmmoParam(SovoAIBrain* target, SovoFloat damageScale) {
  const std::shared_ptr<CATBActionParam> action = GetCurActionParam(m_CurActionParamIndex);
  auto holder = std::make_shared<CAmmoParam>();
  AmmoParam& ammo = holder->m_AmmoParam;
  ammo.m_ActionParamObj = action;
  // Never divided by 0: the count of effects to reach is at least one.
  const int32_t hits = action ? std::max(action->m_UpdateAICountToReach, 1) : 1;
  // The scale is shared out over the hits: 1.5 over 3 hits gives 0.5 for each.
  ammo.m_BaseDamageScale = damageScale / SovoWhole(hits);
  eSovoDamageElementType element =
      action ? action->m_ATBActionParam.m_BasicActionParam.m_DamageElementType : eSovoDamageElementType::None;
  // An action without an element of its own takes the unit's.
  if (element == eSovoDamageElementType::None) element = m_InputParam->m_InputParam.m_DamageElementType;
  ammo.m_DamageElementType = element;
  SovoDebug::Assert(element != eSovoDamageElementType::Magical, "no magic");
  ammo.m_SourceAgent = m_AgentObject;
  if (target) ammo.m_TargetAgent = target->AgentObject();
  ammo.m_AmmoSourcePos = BattleGridPosition();
  const SovoVector2 dir = m_TargetSpot - ammo.m_AmmoSourcePos;
  // With the unit standing on its target spot there is no direction to normalise, and the zero
  // vector is kept.
  ammo.m_AmmoDir = dir.sqrMagnitude() > SovoFloat::ZERO ? dir.normalized() : dir;
  // Must come before the branches below, which rely on the type, speed and source position as this
  // call leaves them.
  FillAmmoParamInfoWhenCreate(target, *holder);
  if (target) {
    const eSovoAmmoType type = ammo.m_AmmoType;
    if (type == eSovoAmmoType::Projectile || type == eSovoAmmoType::Projectile_Protector_DamageReturn ||
        type == eSovoAmmoType::Projectile_NeedFlyingBackward ||
        type == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward) {
      SovoDebug::Assert(ammo.m_Speed > SovoFloat::ZERO, "speed > 0");
      // Flight time is distance over speed, measured to where the target stands now: 12 at speed 4
      // gives 3. It replaces the duration set by the fill call.
      ammo.m_Duration = (ammo.m_AmmoSourcePos - target->BattleGridPosition()).magnitude() / ammo.m_Speed;
    }
  } else if (action) {
    const ATBActionParam& param = action->m_ATBActionParam;
    SovoFloat range = param.m_BasicActionParam.CastRange();
    // A cast range of 0 means that the action names none, and the unit's attack range is used.
    if (range == SovoFloat::ZERO) range = AttackRange();
    const SovoFloat speed = param.m_ExtraSkillParam.AmmoSpeed();
    switch (param.m_ExtraSkillParam.m_AmmoType) {
      case eSovoAmmoType::BulletLine:
        ammo.m_Length = range;
        break;
      case eSovoAmmoType::Projectile:
        // Aimed at a spot, the projectile flies just as far as the spot and not its full range.
        if (param.m_BasicActionParam.m_TargetType == eATBTargetType::TargetSpotRanged)
          range = (m_TargetSpot - ammo.m_AmmoSourcePos).magnitude();
        ammo.m_Duration = range / speed;
        break;
      case eSovoAmmoType::Projectile_NeedFlyingBackward:
        ammo.m_Duration = range / speed;
        break;
      // Other types keep the duration they got from the fill call.
      default:
        break;
    }
  }
  return holder;
}

void SovoAIBrain_ATB::FillAmmoParamInfoWhenCreate(SovoAIBrain*, CAmmoParam& ammoParam) {
  AmmoParam& ammo = ammoParam.m_AmmoParam;
  const std::shared_ptr<CATBActionParam>& action = ammo.m_ActionParamObj;
  // Without an action, or with one that isn't a skill, the param keeps the values it already has.
  if (!action || !action->m_ATBActionParam.IsSkill()) return;
  const ATBExtraSkillParam& skill = action->m_ATBActionParam.m_ExtraSkillParam;
  ammo.m_AmmoType = skill.m_AmmoType;
  ammo.m_AmmoConfig = skill.m_AmmoConfig;
  ammo.m_Width = skill.m_AmmoAngle;
  ammo.m_Angle = skill.m_AmmoAngle;
  ammo.m_Duration = skill.AmmoSpeed();
  ammo.m_Speed = skill.AmmoSpeed();
  ammo.m_EaseType = skill.m_AmmoEaseType;
}

void SovoAIBrain_ATB::FillAmmoParamInfoWhenApplyDamage(SovoAIBrain* attacker, SovoAIBrain*,
                                                       CAmmoParam& ammoParam) {
  // The damage is read when the hit lands, so a change in the attacker's strength during the
  // flight counts. Without an attacker the base damage stays as it was.
  if (attacker) ammoParam.m_AmmoParam.m_BaseDamage = attacker->AttackDamage();
}

}  // namespace AILib
