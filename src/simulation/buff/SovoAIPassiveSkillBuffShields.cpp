/*
 * Decides from a passive shield's parameters whether a direction is guarded and how far a distance
 * shield reaches, and gives and restores a monster's combo shield points over time. The combo
 * shields work in two halves: OnComboShieldPointDecrease records a turn or time stamp when points
 * are lost, and UpdateDeltaTime later compares that stamp with the monster's turn count or the
 * battle clock. A negative stamp means that no recovery is pending. The points themselves live on
 * the monster, so the buff reads and writes them there. Each recovering kind runs the ComboShield
 * update first, which hands out the initial points once.
 */
#include "simulation/buff/SovoAIPassiveSkillBuffShields.h"

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoTime.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"

namespace AILib {

namespace {

const SovoFloat kOnePoint(1.0f);

}  // namespace

// --- direction, distance, aura -------------------------------------------------------------------------

SovoAIPassiveSkillBuff_DirectionShield::SovoAIPassiveSkillBuff_DirectionShield(
    eSovoBuff buffId, SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier) {}

SovoFloat SovoAIPassiveSkillBuff_DirectionShield::CalculatedBuffValue() const {
  SovoDebug::Fail("");
}

// The test is for inequality with zero, so a negative parameter guards its direction too. With p1
// = 1, p2 = 0, p3 = 0 and p4 = 1, hits to the face and back are shielded and hits to either side
// are not. A direction outside these four counts as unguarded.
bool SovoAIPassiveSkillBuff_DirectionShield::Shielded(eDamageDirection direction) const {
  switch (direction) {
    case eDamageDirection::Face:
      return m_BuffParam1 != SovoFloat::ZERO;
    case eDamageDirection::LeftSide:
      return m_BuffParam2 != SovoFloat::ZERO;
    case eDamageDirection::RightSide:
      return m_BuffParam3 != SovoFloat::ZERO;
    case eDamageDirection::Back:
      return m_BuffParam4 != SovoFloat::ZERO;
    default:
      return false;
  }
}

// The id is fixed here, while the direction shield takes its id from the caller because the enum
// holds three of them (2001, 2011 and 2021).
SovoAIPassiveSkillBuff_DistanceShield::SovoAIPassiveSkillBuff_DistanceShield(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_DistanceShield, value, param1, param2, param3,
                             param4, caster, carrier) {}

SovoFloat SovoAIPassiveSkillBuff_DistanceShield::CalculatedBuffValue() const {
  SovoDebug::Fail("");
}

// p1 is in city cells, so compare battle positions with this result and not with the raw
// parameter. It is converted again on each call.
SovoFloat SovoAIPassiveSkillBuff_DistanceShield::Radius() const {
  return SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(m_BuffParam1);
}

SovoAIPassiveSkillBuff_ElementAura::SovoAIPassiveSkillBuff_ElementAura(SovoFloat value, SovoFloat param1,
                                                                       SovoFloat param2, SovoFloat param3,
                                                                       SovoFloat param4, SovoAIBrain* caster,
                                                                       SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_ElementAura, value, param1, param2, param3, param4,
                             caster, carrier) {}

SovoFloat SovoAIPassiveSkillBuff_ElementAura::CalculatedBuffValue() const {
  SovoDebug::Fail("");
}

// --- combo shields -------------------------------------------------------------------------------------

SovoAIPassiveSkillBuff_ComboShield::SovoAIPassiveSkillBuff_ComboShield(SovoFloat value, SovoFloat param1,
                                                                       SovoFloat param2, SovoFloat param3,
                                                                       SovoFloat param4, SovoAIBrain* caster,
                                                                       SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_ComboShield(eSovoBuff::PassiveSkillBuff_ComboShield, value, param1, param2,
                                         param3, param4, caster, carrier) {}

// The recovering kinds pass their own id through this constructor; the public one delegates to it
// with the plain id.
SovoAIPassiveSkillBuff_ComboShield::SovoAIPassiveSkillBuff_ComboShield(eSovoBuff buffId, SovoFloat value,
                                                                       SovoFloat param1, SovoFloat param2,
                                                                       SovoFloat param3, SovoFloat param4,
                                                                       SovoAIBrain* caster,
                                                                       SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier) {}

// Unlike the base update, which quietly returns for a carrier of another type, this asserts. The
// recovering updates call it only after their stamp is set, so a shield that was never told of a
// loss does not get this far.
SovoAIBrain_ATB_Monster& SovoAIPassiveSkillBuff_ComboShield::Bearer() const {
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(m_Carrier);
  SovoDebug::Assert(monster != nullptr, "combo shield on a unit that is no battle monster");
  return *monster;
}

// Runs its one-time grant from the update and not from the constructor, because the carrier may
// still be spawning when the buff is attached. Until the monster has a state other than Init,
// every update tries again; afterwards the flag ends the work early, so points lost later are not
// handed out again.
void SovoAIPassiveSkillBuff_ComboShield::UpdateDeltaTime(SovoFloat deltaTime) {
  SovoAIPassiveSkillBuff::UpdateDeltaTime(deltaTime);
  if (m_SetComboShieldPoint) return;
  auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(m_Carrier);
  if (!monster) return;
  // The points are given once the monster has left its spawn state.
  const SovoAIState* state = monster->CurState();
  if (!state || state->StateName() == eSovoAIState::Init) return;
  m_SetComboShieldPoint = true;
  monster->SetComboShieldPoint(m_OrignalBuffValue);
}

// The plain kind keeps no stamp, so it ignores losses. The recovering kinds replace this without
// calling it.
void SovoAIPassiveSkillBuff_ComboShield::OnComboShieldPointDecrease(SovoFloat, SovoFloat, SovoFloat) {}

SovoAIPassiveSkillBuff_ComboShield_RecoverFully::SovoAIPassiveSkillBuff_ComboShield_RecoverFully(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_ComboShield(eSovoBuff::PassiveSkillBuff_ComboShield_RecoverFully, value, param1,
                                         param2, param3, param4, caster, carrier) {}

// Only a loss that leaves no points starts the count; going from 3 to 2 records nothing. Another
// notice with nothing left moves the stamp to the current turn and so restarts the wait.
void SovoAIPassiveSkillBuff_ComboShield_RecoverFully::OnComboShieldPointDecrease(SovoFloat, SovoFloat after,
                                                                                 SovoFloat) {
  if (after <= SovoFloat::ZERO) m_TurnsCountWhenShieldBroken = Bearer().TurnsCount();
}

void SovoAIPassiveSkillBuff_ComboShield_RecoverFully::UpdateDeltaTime(SovoFloat deltaTime) {
  SovoAIPassiveSkillBuff_ComboShield::UpdateDeltaTime(deltaTime);
  if (m_TurnsCountWhenShieldBroken == -1) return;
  SovoAIBrain_ATB_Monster& monster = Bearer();
  const int32_t turns = monster.TurnsCount() - m_TurnsCountWhenShieldBroken;
  // The comparison is strict: with p2 = 2 and a break on turn 5, turn 7 gives 2 < 2 and waits, and
  // turn 8 gives 2 < 3 and refills. The check for an empty shield keeps the refill from acting on
  // one that has regained points by other means.
  if (TurnsToRecover() < SovoWhole(turns) && monster.ComboShieldPoint() <= SovoFloat::ZERO) {
    monster.SetComboShieldPoint(monster.MaxComboShieldPoint());
    m_TurnsCountWhenShieldBroken = -1;
  }
}

SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited::
    SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited(SovoFloat value, SovoFloat param1,
                                                                SovoFloat param2, SovoFloat param3,
                                                                SovoFloat param4, SovoAIBrain* caster,
                                                                SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_ComboShield(eSovoBuff::PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited,
                                         value, param1, param2, param3, param4, caster, carrier) {}

// Only the hit that takes the shield down from full sets the stamp, so later hits do not extend
// the wait. After a refill the next hit finds it full again and starts a new count.
void SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited::OnComboShieldPointDecrease(SovoFloat before,
                                                                                             SovoFloat,
                                                                                             SovoFloat max) {
  if (before == max) m_TurnsCountWhenShieldFirstHit = Bearer().TurnsCount();
}

void SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited::UpdateDeltaTime(SovoFloat deltaTime) {
  SovoAIPassiveSkillBuff_ComboShield::UpdateDeltaTime(deltaTime);
  if (m_TurnsCountWhenShieldFirstHit == -1) return;
  SovoAIBrain_ATB_Monster& monster = Bearer();
  const int32_t turns = monster.TurnsCount() - m_TurnsCountWhenShieldFirstHit;
  // With p2 = 3 and the first hit on turn 4, a shield that still has points on turn 8 refills,
  // since 3 < 4. At zero points the condition fails and the stamp stays set, so nothing is
  // restored here.
  if (TurnsToRecover() < SovoWhole(turns) && monster.ComboShieldPoint() > SovoFloat::ZERO) {
    monster.SetComboShieldPoint(monster.MaxComboShieldPoint());
    m_TurnsCountWhenShieldFirstHit = -1;
  }
}

SovoAIPassiveSkillBuff_ComboShield_RecoverGradually::SovoAIPassiveSkillBuff_ComboShield_RecoverGradually(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_ComboShield(eSovoBuff::PassiveSkillBuff_ComboShield_RecoverGradually, value,
                                         param1, param2, param3, param4, caster, carrier) {}

// Every loss restarts the wait, whatever is left, so steady hits closer together than p2 seconds
// hold recovery off. An emptied shield recovers as well.
void SovoAIPassiveSkillBuff_ComboShield_RecoverGradually::OnComboShieldPointDecrease(SovoFloat, SovoFloat,
                                                                                     SovoFloat) {
  m_TimeShieldDecrease = Context().SovoTimeInstance().Time_ATBUnpaused();
}

void SovoAIPassiveSkillBuff_ComboShield_RecoverGradually::UpdateDeltaTime(SovoFloat deltaTime) {
  SovoAIPassiveSkillBuff_ComboShield::UpdateDeltaTime(deltaTime);
  // The stamp starts out negative, so zero remains a valid time for a hit.
  if (m_TimeShieldDecrease < SovoFloat::ZERO) return;
  SovoAIBrain_ATB_Monster& monster = Bearer();
  const SovoFloat now = Context().SovoTimeInstance().Time_ATBUnpaused();
  if (TimeDurationToRecover() <= now - m_TimeShieldDecrease &&
      monster.ComboShieldPoint() < monster.MaxComboShieldPoint()) {
    monster.SetComboShieldPoint(monster.ComboShieldPoint() + kOnePoint);
    // Restarting from now, not from the moment the point fell due, gives at most one point per
    // update and drops any overshoot. With p2 = 5 and a hit at 10, an update at 15.2 gives a point
    // and the next is due at 20.2. At full points the stamp is left alone, and the next loss
    // overwrites it.
    m_TimeShieldDecrease = now;
  }
}

}  // namespace AILib
