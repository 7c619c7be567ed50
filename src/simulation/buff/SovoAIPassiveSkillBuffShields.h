#pragma once

#include <cstdint>

#include "simulation/buff/SovoAIPassiveSkillBuff.h"

// The passive shields and the element aura. The damage pipeline looks them up by category while it fills in
// a hit on their carrier and reads their parameters; none of them has a value of its own to combine, and
// they stay enabled after their carrier falls.
namespace AILib {

// Turns a hit from the other side into a shielded one when it comes from a guarded direction: p1 guards
// the face, p2 the left side, p3 the right side, p4 the back (any value but 0 guards).
class SovoAIPassiveSkillBuff_DirectionShield : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_DirectionShield(eSovoBuff buffId, SovoFloat value, SovoFloat param1,
                                         SovoFloat param2, SovoFloat param3, SovoFloat param4,
                                         SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::DirectionShield; }
  bool Enabled() const override { return true; }
  // Never combined: asking for it is an internal error.
  SovoFloat CalculatedBuffValue() const override;

  bool Shielded(eDamageDirection direction) const;
  bool Face() const { return Shielded(eDamageDirection::Face); }
  bool LeftSide() const { return Shielded(eDamageDirection::LeftSide); }
  bool RightSide() const { return Shielded(eDamageDirection::RightSide); }
  bool Back() const { return Shielded(eDamageDirection::Back); }
};

// Turns a hit from the other side into a shielded one when the attacker stands farther than p1 city cells.
class SovoAIPassiveSkillBuff_DistanceShield : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_DistanceShield(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                        SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::DistanceShield; }
  bool Enabled() const override { return true; }
  SovoFloat CalculatedBuffValue() const override;
  // The shielded radius on the battle grid.
  SovoFloat Radius() const;
};

// While carried, a hit's element relation takes its with-aura variant.
class SovoAIPassiveSkillBuff_ElementAura : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_ElementAura(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                     SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::ElementAura; }
  bool Enabled() const override { return true; }
  SovoFloat CalculatedBuffValue() const override;
};

// Gives the carrier v combo shield points once it has spawned; each point absorbs one hit. The plain kind
// never recovers.
class SovoAIPassiveSkillBuff_ComboShield : public SovoAIPassiveSkillBuff {
 public:
  SovoAIPassiveSkillBuff_ComboShield(SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                                     SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier);
  eSovoBuffCategory KindBuffCategory() const override { return eSovoBuffCategory::ComboShield; }
  bool Enabled() const override { return true; }
  void UpdateDeltaTime(SovoFloat deltaTime) override;
  // Told by the carrier whenever its shield points go down.
  virtual void OnComboShieldPointDecrease(SovoFloat before, SovoFloat after, SovoFloat max);

  bool ComboShieldPointSet() const { return m_SetComboShieldPoint; }

 protected:
  SovoAIPassiveSkillBuff_ComboShield(eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2,
                                     SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                     SovoAIBrain* carrier);
  // The carrier, a battle monster.
  SovoAIBrain_ATB_Monster& Bearer() const;

  bool m_SetComboShieldPoint = false;
};

// A broken shield refills completely once more than p2 turns have begun since it broke.
class SovoAIPassiveSkillBuff_ComboShield_RecoverFully : public SovoAIPassiveSkillBuff_ComboShield {
 public:
  SovoAIPassiveSkillBuff_ComboShield_RecoverFully(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                                  SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                                  SovoAIBrain* carrier);
  void UpdateDeltaTime(SovoFloat deltaTime) override;
  void OnComboShieldPointDecrease(SovoFloat before, SovoFloat after, SovoFloat max) override;
  SovoFloat TurnsToRecover() const { return m_BuffParam2; }
  int32_t TurnsCountWhenShieldBroken() const { return m_TurnsCountWhenShieldBroken; }

 private:
  int32_t m_TurnsCountWhenShieldBroken = -1;
};

// A shield that survives more than p2 turns after its first hit refills; one broken before that stays
// broken for the rest of the battle.
class SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited
    : public SovoAIPassiveSkillBuff_ComboShield {
 public:
  SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited(SovoFloat value, SovoFloat param1,
                                                              SovoFloat param2, SovoFloat param3,
                                                              SovoFloat param4, SovoAIBrain* caster,
                                                              SovoAIBrain* carrier);
  void UpdateDeltaTime(SovoFloat deltaTime) override;
  void OnComboShieldPointDecrease(SovoFloat before, SovoFloat after, SovoFloat max) override;
  SovoFloat TurnsToRecover() const { return m_BuffParam2; }
  int32_t TurnsCountWhenShieldFirstHit() const { return m_TurnsCountWhenShieldFirstHit; }

 private:
  int32_t m_TurnsCountWhenShieldFirstHit = -1;
};

// One point comes back every p2 seconds of running battle time after the last hit or recovery.
class SovoAIPassiveSkillBuff_ComboShield_RecoverGradually : public SovoAIPassiveSkillBuff_ComboShield {
 public:
  SovoAIPassiveSkillBuff_ComboShield_RecoverGradually(SovoFloat value, SovoFloat param1, SovoFloat param2,
                                                      SovoFloat param3, SovoFloat param4, SovoAIBrain* caster,
                                                      SovoAIBrain* carrier);
  void UpdateDeltaTime(SovoFloat deltaTime) override;
  void OnComboShieldPointDecrease(SovoFloat before, SovoFloat after, SovoFloat max) override;
  SovoFloat TimeDurationToRecover() const { return m_BuffParam2; }
  SovoFloat TimeShieldDecrease() const { return m_TimeShieldDecrease; }

 private:
  SovoFloat m_TimeShieldDecrease = SovoFloat::FromRaw(-4000);
};

}  // namespace AILib
