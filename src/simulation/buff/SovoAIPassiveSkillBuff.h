#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/buff/SovoAIBuff.h"

// Passive skills: permanent buffs a battle monster carries for as long as it lives in a battle. Each kind
// is made once from the passive entries the host hands in with the monster (an id, a value and four
// parameters, all fixed point), is both cast and carried by that monster, and acts through the categories it
// feeds, the battle events it hears, its tick, or by being looked up by the damage pipeline.
namespace AILib {

class SovoAIBrain_ATB_Monster;
class SovoAIBrain_Ammo;

// The base of every passive kind. A passive buff cannot be stopped and never leaves its carrier's list; it
// counts while its monster is not destroyed, and recomputes its value on every evaluation except while the
// debug dump prints, when it answers the value it stored last.
class SovoAIPassiveSkillBuff : public SovoAIBuff {
 public:
  SovoAIPassiveSkillBuff(eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
                         SovoFloat param3, SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);

  SovoFloat GetValue(eSovoBuffCategory category) const override;
  bool Enabled() const override;
  bool Unique() const override { return false; }
  // The categories it feeds: its kind's, until a write names others.
  eSovoBuffCategory BuffCategory() const final {
    return m_BuffCategory ? *m_BuffCategory : KindBuffCategory();
  }
  void SetBuffCategory(eSovoBuffCategory category) override;
  BuffParam Param() const override;
  // Passive buffs last the whole battle: stopping one only logs an error.
  void Stop() override;

  // The categories each kind feeds.
  virtual eSovoBuffCategory KindBuffCategory() const = 0;
  // The value this kind gives its categories; the base gives the entry's value unchanged.
  virtual SovoFloat CalculatedBuffValue() const { return m_OrignalBuffValue; }
  // The current value, stored as the last one worked out; the stored one while the debug dump prints.
  SovoFloat CalculateBuffValue() const;

  SovoFloat OriginalBuffValue() const { return m_OrignalBuffValue; }
  SovoFloat BuffParam1() const { return m_BuffParam1; }
  SovoFloat BuffParam2() const { return m_BuffParam2; }
  SovoFloat BuffParam3() const { return m_BuffParam3; }
  SovoFloat BuffParam4() const { return m_BuffParam4; }
  SovoFloat StoredBuffValue() const { return m_CalculatedBuffValue; }
  // The caster, which for every passive kind is the monster that owns the skill.
  SovoAIBrain_ATB_Monster* MonsterBrain() const;
  // (value + 100) / 100: a value of 20 gives 1.2.
  SovoFloat BuffValue100Extra() const;

  // Set while the debug dump prints, so that printing a value neither draws nor recomputes anything.
  static inline bool s_DebugInfo = false;

 protected:
  // (100 + v) / 100 and (100 - v) / 100 of the entry's value.
  SovoFloat Plus() const;
  SovoFloat Minus() const;
  // The monster's HP against its maximum HP times a percentage.
  bool HpAtOrBelowShare(SovoFloat percent) const;
  bool HpAtOrAboveShare(SovoFloat percent) const;
  // The projectile whose hit the monster is applying, or the one being applied to it, while it resolves.
  SovoAIBrain_Ammo* AmmoImApplying() const;
  SovoAIBrain_Ammo* AmmoApplyingToMe() const;

  SovoFloat m_OrignalBuffValue;
  SovoFloat m_BuffParam1;
  SovoFloat m_BuffParam2;
  SovoFloat m_BuffParam3;
  SovoFloat m_BuffParam4;
  mutable SovoFloat m_CalculatedBuffValue;
  // Set by a write of the categories; none while the kind's own hold.
  std::optional<eSovoBuffCategory> m_BuffCategory;
};

// Readiness fills faster: (100 + v) / 100.
class SovoAIPassiveSkillBuff_Acceleration : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Acceleration(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                      SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::ARSpeed; }
  SovoFloat CalculatedBuffValue() const override { return BuffValue100Extra(); }
};

// A kill heals v percent of the monster's maximum HP.
class SovoAIPassiveSkillBuff_Bloodlust : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Bloodlust(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                   SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
};

// Every timed buff the monster casts lasts longer; the timed buff looks for this kind itself.
class SovoAIPassiveSkillBuff_BuffExtender : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_BuffExtender(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                      SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
};

// Attack rises by (100 + v) / 100 while HP is at or below p1 percent.
class SovoAIPassiveSkillBuff_Potency : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_Potency(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                 SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::AttackDamage; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override { return Plus(); }
};

// Once a battle, a lethal hit leaves the monster at a sliver of HP and a resurrection interlude brings it
// back with v percent of its maximum HP.
class SovoAIPassiveSkillBuff_PhoenixSpirit : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_PhoenixSpirit(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  // Only whether the resurrection is still to come: it must hear the lethal hit of a monster at 0 HP.
  bool Enabled() const override { return m_Enabled; }
  void HandleEvent(eGameEvent e) override;
  // Run from the battle's callback queue after a lethal hit.
  void ATBCallback();
  // The resurrection has begun; called by its interlude.
  void Disable() { m_Enabled = false; }

 private:
  bool m_Enabled = true;
  // The callback queued by the last lethal hit, while it waits in the battle's queue: the hits of one skill
  // on a monster left at a sliver of HP queue it once, not once a hit.
  std::weak_ptr<const std::function<void()>> m_PendingCallback;
};

// Attack and both defences rise by v percent for each dead monster of its own side.
class SovoAIPassiveSkillBuff_SurvivorInstinct : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_SurvivorInstinct(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                          SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                          SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override;
  SovoFloat CalculatedBuffValue() const override;
};

// Returns v percent of the damage it takes while HP is at or below p1 percent.
class SovoAIPassiveSkillBuff_DamageReflector : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_DamageReflector(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                         SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                         SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::DamageReturn; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override;
};

// A kill makes every skill ready again at the monster's next turn.
class SovoAIPassiveSkillBuff_CooldownJumper : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_CooldownJumper(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                        SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
};

// Physical and magical damage taken shrink to (100 - v) / 100.
class SovoAIPassiveSkillBuff_DmgReduction : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_DmgReduction(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                      SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override;
  SovoFloat CalculatedBuffValue() const override { return Minus(); }
};

// Attack rises by (100 + v) / 100 while the monster's current action is a skill.
class SovoAIPassiveSkillBuff_SkillAmplifier : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_SkillAmplifier(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                        SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::AttackDamage; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override { return Plus(); }
};

// The monster enters the battle just short of its first turn.
class SovoAIPassiveSkillBuff_PreemptiveStrike : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_PreemptiveStrike(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                          SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                          SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
  void HandleEvent(eGameEvent e) override;
};

// Attack rises by (100 + v) / 100 while the monster hits an enemy battle monster of the class it hunts.
class SovoAIPassiveSkillBuff_ClassKiller : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_ClassKiller(eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
                                     SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                     SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::AttackDamage; }
  bool Enabled() const override;
  SovoFloat CalculatedBuffValue() const override { return Plus(); }
  virtual eSovoATBMonsterClass AIClass() const = 0;
};

// One hunter a class: its buff id and the class it hunts.
template <eSovoBuff Id, eSovoATBMonsterClass Class>
class SovoAIPassiveSkillBuff_ClassKillerOf : public SovoAIPassiveSkillBuff_ClassKiller {
 public:
  SovoAIPassiveSkillBuff_ClassKillerOf(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                       SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
      : SovoAIPassiveSkillBuff_ClassKiller(Id, value, param1, param2, param3, param4, caster, carrier) {}
  eSovoATBMonsterClass AIClass() const override { return Class; }
};

using SovoAIPassiveSkillBuff_ClassKiller_Attacker =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_AttackerKiller,
                                         eSovoATBMonsterClass::Attack>;
using SovoAIPassiveSkillBuff_ClassKiller_Ranger =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_RangerKiller,
                                         eSovoATBMonsterClass::Ranger>;
using SovoAIPassiveSkillBuff_ClassKiller_Mage =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_MageKiller, eSovoATBMonsterClass::Mage>;
using SovoAIPassiveSkillBuff_ClassKiller_Support =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_SupportKiller,
                                         eSovoATBMonsterClass::Support>;
using SovoAIPassiveSkillBuff_ClassKiller_Tank =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_TankKiller, eSovoATBMonsterClass::Tank>;
using SovoAIPassiveSkillBuff_ClassKiller_Assassin =
    SovoAIPassiveSkillBuff_ClassKillerOf<eSovoBuff::PassiveSkillBuff_AssassinKiller,
                                         eSovoATBMonsterClass::Raider>;

// A status protection: it adds nothing to any stat, and its carrier's list refuses every buff whose effect
// it shields against, whether or not the protection is enabled.
class SovoAIPassiveSkillBuff_BuffImmune : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_BuffImmune(eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
                                    SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                    SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::None; }
};

// One protection an effect: its buff id and the effect it shields against.
template <eSovoBuff Id, eSovoBuffEffect Effect>
class SovoAIPassiveSkillBuff_BuffImmuneOf : public SovoAIPassiveSkillBuff_BuffImmune {
 public:
  SovoAIPassiveSkillBuff_BuffImmuneOf(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                      SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
      : SovoAIPassiveSkillBuff_BuffImmune(Id, value, param1, param2, param3, param4, caster, carrier) {}
  eSovoBuffEffect BuffEffectToImmune() const override { return Effect; }
};

using SovoAIPassiveSkillBuff_BuffImmune_Burn =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_BurnImmunity, eSovoBuffEffect::Burn>;
using SovoAIPassiveSkillBuff_BuffImmune_Freeze =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_FreezeImmunity, eSovoBuffEffect::Freeze>;
using SovoAIPassiveSkillBuff_BuffImmune_Paralysis =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_ParalysisImmunity,
                                        eSovoBuffEffect::Paralysis>;
using SovoAIPassiveSkillBuff_BuffImmune_Poison =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_PoisonImmunity, eSovoBuffEffect::Poison>;
using SovoAIPassiveSkillBuff_BuffImmune_Confusion =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_ConfusionImmunity,
                                        eSovoBuffEffect::Confusion>;
using SovoAIPassiveSkillBuff_BuffImmune_Deceleration =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_DecelImmunity,
                                        eSovoBuffEffect::Deceleration>;
using SovoAIPassiveSkillBuff_BuffImmune_Fear =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_FearImmunity, eSovoBuffEffect::Fear>;
using SovoAIPassiveSkillBuff_BuffImmune_Blindness =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_BlindImmunity,
                                        eSovoBuffEffect::Blindness>;
using SovoAIPassiveSkillBuff_BuffImmune_Grief =
    SovoAIPassiveSkillBuff_BuffImmuneOf<eSovoBuff::PassiveSkillBuff_GriefImmunity, eSovoBuffEffect::Grief>;

}  // namespace AILib
