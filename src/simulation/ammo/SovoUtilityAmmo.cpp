#include <algorithm>
#include <string>
#include <string_view>

#include "base/Strings.h"
#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

namespace {

bool NamesNone(const std::string& name) {
  return base::EqualsIgnoringCaseAscii(name, "none");
}

// The first projectile of the inheriting type among the attacker's projectiles of this action that is still
// on the field, or none.
SovoAIBrain_Ammo* StayingInheritor(const SovoAIBrain* attacker) {
  const auto* unit = dynamic_cast<const SovoAIBrain_ATB*>(attacker);
  if (!unit) return nullptr;
  for (int32_t i = 0; i < unit->GetActionAmmoListCount(); ++i) {
    auto* ammo = dynamic_cast<SovoAIBrain_Ammo*>(unit->GetActionAmmo(i));
    if (ammo && !ammo->Destroyed() &&
        ammo->AmmoType() == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward)
      return ammo;
  }
  return nullptr;
}

}  // namespace

SovoAIBrain_Ammo* SovoUtility::CreateAmmo(const std::shared_ptr<CAmmoParam>& param, SovoAIBrain* attacker,
                                          SovoAIBrain* target, SovoAIBrain_Ammo* parent) {
  if (!param || !attacker) return nullptr;
  AmmoParam& record = param->m_AmmoParam;
  if (record.m_AmmoType == eSovoAmmoType::None || record.m_AmmoType == eSovoAmmoType::Count) return nullptr;
  SovoContext& context = attacker->Context();

  InputParam input;
  input.m_AIType = eSovoAIType::Ammo;
  input.m_StepConfigFileName = record.m_AmmoConfig;
  if (record.m_AmmoType == eSovoAmmoType::SubAmmo) input.m_StepConfigFileName.clear();
  if (record.m_AmmoType == eSovoAmmoType::Melee && NamesNone(record.m_AmmoConfig))
    input.m_StepConfigFileName.clear();

  if (record.m_AmmoType == eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward) {
    if (SovoAIBrain_Ammo* staying = StayingInheritor(attacker)) {
      // Only the last hit of the chain's last action calls the stayer back.
      const auto& action = record.m_ActionParamObj;
      if (action && record.m_HitCount >= action->m_UpdateAICountToReach &&
          action->m_ATBActionParam.m_BasicActionParam.m_NextActionId == 0)
        staying->CallBack();
      record.m_AmmoType = eSovoAmmoType::Projectile;
      input.m_StepConfigFileName.clear();
    }
  }
  if (parent) record.m_ParentBrainId = parent->BrainId();

  // A projectile is always this peer's own, on its attacker's side, at the attacker's target spot.
  SpawningInfo spawn;
  spawn.m_TypeAI = eSovoAIType::Ammo;
  spawn.m_IdAI = 1;
  spawn.m_Level = record.m_ActionParamObj
                      ? std::max(record.m_ActionParamObj->m_ATBActionParam.m_ExtraSkillParam.m_Level, 1)
                      : 1;
  spawn.m_BrainId = -1;
  spawn.m_IsMine = true;
  spawn.m_IsDefense = attacker->Defense();
  spawn.m_Stars = 1;
  spawn.m_SkillOneLvl = 1;
  spawn.m_SkillTwoLvl = 1;
  spawn.m_PassiveSkillLvl = 1;
  spawn.m_DropID = -1;
  if (const auto* unit = dynamic_cast<const SovoAIBrain_ATB*>(attacker))
    spawn.m_Position = unit->TargetSpot();
  auto info = std::make_shared<CSpawningInfo>(spawn);

  SovoAIDatabase& database = context.SovoAIDatabaseInstance();
  SovoAIBrain& brain =
      database.Adopt(SovoAIBrain::GenerateBrain(context, std::make_shared<CInputParam>(input), info));
  auto* ammo = dynamic_cast<SovoAIBrain_Ammo*>(&brain);
  SovoDebug::Assert(ammo != nullptr, "ammo brain expected");
  database.AddBrain(ammo, eSovoAIType::Ammo);
  ammo->SetAmmoProperty(param, attacker, target);
  if (const auto& created = SovoAILibInterface::Instance().AILibCreateOstraAgentHandler())
    created->CallDelegate(ammo->SpawningInfo()->m_SpawningInfo);
  if (auto* unit = dynamic_cast<SovoAIBrain_ATB*>(attacker)) unit->AddActionAmmoToList(ammo);
  ammo->Update();
  if (parent) {
    parent->AddSubAmmo(ammo);
    // A parent that acted in its first update (a melee blow without steps) is done before its area's units
    // are added: each acts at once, or it would wait for ever and hold the action's interlude.
    if (parent->ActionApplied()) parent->ApplyActionToSubAmmo(*ammo);
  }
  return ammo;
}

}  // namespace AILib
