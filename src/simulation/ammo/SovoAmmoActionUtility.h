#pragma once

#include "simulation/facade/SovoFacadeRecords.h"

// The rules that turn an arriving projectile into effects on battle monsters: the damage and what follows
// from it, and the effects an action applies once, on its last hit.
namespace AILib {

class SovoAIBrain;
class SovoAIBrain_Ammo;
class SovoContext;

class SovoAmmoActionUtility {
 public:
  static void ApplyAction(SovoContext& context, SovoAIBrain_Ammo& thisAmmoBrain);
  // Only when the action's last projectile is armed; it is disarmed by this.
  static void ApplyOneTimeAction(SovoContext& context, SovoAIBrain_Ammo& thisAmmoBrain);

  static void DoActionReadinessDamage(SovoAIBrain* target, const CAmmoParam& ammoParam);
  static void CastBuffOnTarget(SovoAIBrain* attacker, SovoAIBrain* target, const CAmmoParam& ammoParam);
  static void CastBuffOnSelf(SovoAIBrain* attacker, const CAmmoParam& ammoParam);
  static void PushBuff(const InnerBuffInfo& innerBuff, SovoAIBrain* caster, SovoAIBrain* carrier);
  static void GainActionPoints(SovoContext& context, SovoAIBrain* attacker, const CAmmoParam& ammoParam);
  static void TargetActionPoint(SovoContext& context, SovoAIBrain* attacker, const CAmmoParam& ammoParam);
  static void DoNormalDamage(SovoAIBrain* attacker, SovoAIBrain* target, CAmmoParam& ammoParam);
  // Wakes the trigger areas when a defending monster is hit.
  static void NotifyTriggers(SovoContext& context, SovoAIBrain* attacker, SovoAIBrain* target);
};

}  // namespace AILib
