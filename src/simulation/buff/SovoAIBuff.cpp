/*
 * Carries the state of a single buff from construction to its stop, and hands snapshots of that
 * state to the host. The base class keeps the id and the links to caster and carrier; the active
 * layer answers value look-ups from its own input parameters and runs the stop sequence. Two
 * further classes decide when the buff runs out, one by adding up elapsed battle time and one by
 * counting turns. Both ask the virtual Enabled() before and after a step, and call Stop() when the
 * step has ended the buff.
 */
#include "simulation/buff/SovoAIBuff.h"

#include <cmath>

#include "base/Strings.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAgentCallbacks.h"

namespace AILib {

namespace {

bool NamesNone(const std::string& name) {
  return base::EqualsIgnoringCaseAscii(name, "none");
}

}  // namespace

SovoAIBuff::SovoAIBuff(eSovoBuff buffId, eSovoBuffType buffType, SovoAIBrain* caster, SovoAIBrain* carrier)
    : m_BuffId(buffId), m_BuffType(buffType), m_Caster(caster), m_Carrier(carrier) {
  // Has to come before the context is fetched, since the id counter is reached through the caster.
  // The carrier is not checked here; Stop() tests it for null.
  SovoDebug::Assert(caster != nullptr, "buff without a caster");
  SovoContext& context = caster->Context();
  // The counter holds the last id handed out: a counter of 7 gives this buff 8 and is written back
  // as 8.
  m_UniqueId = context.UniqueIdCounter() + 1;
  context.SetUniqueIdCounter(m_UniqueId);
}

// The caster is a plain pointer that the buff does not own, so it must still exist whenever this
// is called.
SovoContext& SovoAIBuff::Context() const {
  return m_Caster->Context();
}

// BuffCategory() and Enabled() are virtual, so the snapshot shows what the derived class computes
// at this moment. Overrides call this first and then add their own fields.
BuffParam SovoAIBuff::Param() const {
  BuffParam param;
  param.m_UniqueId = m_UniqueId;
  param.m_BuffId = m_BuffId;
  param.m_BuffType = m_BuffType;
  param.m_BuffCategory = BuffCategory();
  param.m_Enabled = Enabled();
  return param;
}

// --- active buffs ------------------------------------------------------------------------------------------

SovoAIActiveSkillBuff::SovoAIActiveSkillBuff(eSovoBuffType buffType, const BuffInputParam& input,
                                             SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIBuff(input.m_BuffId, buffType, caster, carrier), m_InputParam(input) {}

// Expects exactly one category; a combination of bits matches no case and trips the assertion.
// Whether the buff carries that category is not tested here, so that check is up to the caller.
SovoFloat SovoAIActiveSkillBuff::GetValue(eSovoBuffCategory category) const {
  const BuffInputParam& in = m_InputParam;
  switch (category) {
    case eSovoBuffCategory::MoveSpeed:
      return in.m_Speed;
    case eSovoBuffCategory::AttackDamage:
      return in.m_AttackDamage;
    case eSovoBuffCategory::ARSpeed:
      return in.m_ARSpeedScale;
    case eSovoBuffCategory::PhysicalDamageTaken:
      return in.m_PhysicalDamageTakenScale;
    case eSovoBuffCategory::MagicalDamageTaken:
      return in.m_MagicalDamageTakenScale;
    case eSovoBuffCategory::APBoost:
      return in.m_APSpeedScale;
    case eSovoBuffCategory::DOTPhysical:
      return in.m_DOTPhysical;
    case eSovoBuffCategory::DOTMagical:
      return in.m_DOTMagical;
    case eSovoBuffCategory::DOTTrue:
      return in.m_DOTTrue;
    case eSovoBuffCategory::PhysicalDefense:
      return in.m_PhysicalDefense;
    case eSovoBuffCategory::MagicalDefense:
      return in.m_MagicalDefense;
    case eSovoBuffCategory::DamageReturn:
      return in.m_DamageReturnScale;
    case eSovoBuffCategory::Agility:
      return in.m_Agility;
    case eSovoBuffCategory::Critical:
      return in.m_Critical;
    case eSovoBuffCategory::Stunned:
    case eSovoBuffCategory::ComboShield:
      return SovoFloat::ZERO;
    default:
      SovoDebug::Assert(false, "should not reach here: " + base::EnumToString(category));
      return SovoFloat::ZERO;
  }
}

bool SovoAIActiveSkillBuff::Enabled() const {
  // A buff tied to its caster counts as disabled once the caster is destroyed, although m_Enabled
  // itself stays true.
  if (m_InputParam.m_CasterAlive && m_Caster->Destroyed()) return false;
  return m_Enabled;
}

BuffParam SovoAIActiveSkillBuff::Param() const {
  BuffParam param = SovoAIBuff::Param();
  param.m_ActiveSkillBuffParam.m_InputParam = m_InputParam;
  return param;
}

void SovoAIActiveSkillBuff::Stop() {
  // Cleared first, so the snapshot sent to the host already says disabled. The end callback runs
  // last, after the host has been told.
  m_Enabled = false;
  if (m_Carrier) {
    if (const auto& handler = m_Carrier->BuffChangeHandler()) handler->CallDelegate(Param(), false);
  }
  if (m_BuffEndCallBack) m_BuffEndCallBack(*this);
}

void SovoAIActiveSkillBuff::SetEffectName(const std::string& effect, const std::string& exitEffect) {
  if (!effect.empty() && !NamesNone(effect)) m_InputParam.m_EffectName = effect;
  if (!exitEffect.empty() && !NamesNone(exitEffect)) m_InputParam.m_ExitEffectName = exitEffect;
}

// --- on battle time ----------------------------------------------------------------------------------------

SovoAIActiveSkillBuff_TimeBased::SovoAIActiveSkillBuff_TimeBased(const BuffInputParam& input,
                                                                 SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIActiveSkillBuff(eSovoBuffType::ActiveSkillBuff_TimeBased, input, caster, carrier),
      m_TimeWhenTaskStarted_Smooth(caster->Context().SovoTimeInstance().Time_Smooth()) {
  // Looked up in the caster's list, and only at construction: an extender gained later does not
  // lengthen this buff. The loop ends at the first match, so two extenders add no more than one.
  for (const auto& buff : *caster->BuffList()) {
    if (buff && buff->BuffId() == eSovoBuff::PassiveSkillBuff_BuffExtender && buff->Enabled()) {
      m_DurationExtend = SovoFloat::FromRaw(12000);  // 3.0 s
      break;
    }
  }
}

bool SovoAIActiveSkillBuff_TimeBased::Enabled() const {
  // The limit is inclusive: with a duration of 5 s the buff still counts as enabled at exactly 5
  // s, and the next positive step ends it.
  return m_ATBTimeElapsed <= DurationSecs() && SovoAIActiveSkillBuff::Enabled();
}

BuffParam SovoAIActiveSkillBuff_TimeBased::Param() const {
  BuffParam param = SovoAIActiveSkillBuff::Param();
  param.m_ActiveSkillBuffParam.m_ATBTimeElapsed = m_ATBTimeElapsed;
  param.m_ActiveSkillBuffParam.m_DurationExtend = m_DurationExtend;
  return param;
}

void SovoAIActiveSkillBuff_TimeBased::SetDuration(SovoFloat value) {
  // Zero or a negative value keeps the present duration. The extension is added on top by
  // DurationSecs(), so it also lengthens a duration set here.
  if (value > SovoFloat::ZERO) m_InputParam.m_DurationSecs = value;
}

void SovoAIActiveSkillBuff_TimeBased::UpdateDeltaTime(SovoFloat deltaTime) {
  if (!Enabled()) return;
  m_ATBTimeElapsed += deltaTime;
  if (m_UpdateInvervalCallBack) {
    // With an interval of zero the threshold would never rise, and the loop below could not end.
    SovoDebug::Assert(UpdateInterval() > SovoFloat::ZERO, "Interval");
    // Catches up on each interval that a long step has crossed. With a duration of 2 s, an
    // interval of 1 s and a threshold at 0, one step of 2.5 s calls back for 0 and 1; the
    // threshold of 2 has reached the duration, so no call is made for it.
    while (m_ATBTimeElapsed >= m_UpdateTimeThreshold) {
      if (m_UpdateTimeThreshold >= DurationSecs()) break;
      m_UpdateTimeThreshold += UpdateInterval();
      m_UpdateInvervalCallBack(*this);
    }
  }
  if (!Enabled()) Stop();
}

// --- on turns ----------------------------------------------------------------------------------------------

SovoAIActiveSkillBuff_TurnBased::SovoAIActiveSkillBuff_TurnBased(const BuffInputParam& input,
                                                                 SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIActiveSkillBuff(eSovoBuffType::ActiveSkillBuff_TurnBased, input, caster, carrier) {}

bool SovoAIActiveSkillBuff_TurnBased::Enabled() const {
  // The limit is exclusive: a buff of 3 turns is enabled at counts 0, 1 and 2, and ends when the
  // count reaches 3.
  return m_TurnsCount < m_InputParam.m_DurationTurns && SovoAIActiveSkillBuff::Enabled();
}

BuffParam SovoAIActiveSkillBuff_TurnBased::Param() const {
  BuffParam param = SovoAIActiveSkillBuff::Param();
  param.m_ActiveSkillBuffParam.m_TurnsCount = m_TurnsCount;
  return param;
}

void SovoAIActiveSkillBuff_TurnBased::SetDuration(SovoFloat value) {
  // Fractions are cut off, so 2.9 gives 2 turns, while 0.9 gives 0 and leaves the present duration
  // in place.
  const auto turns = static_cast<int32_t>(std::trunc(value.floatValue()));
  if (turns > 0) m_InputParam.m_DurationTurns = turns;
}

void SovoAIActiveSkillBuff_TurnBased::IncreaseTurnsCount() {
  if (!Enabled()) return;
  // Counted before the callback, so on the last turn the callback still runs but already finds the
  // buff disabled; Stop() follows it.
  m_TurnsCount += 1;
  if (m_TurnIncreaseCallBack) m_TurnIncreaseCallBack(*this);
  if (!Enabled()) Stop();
}

}  // namespace AILib
