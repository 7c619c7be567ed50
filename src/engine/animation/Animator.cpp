/*
 * A state machine that chooses which clip the object's Animation plays. Setters store parameters;
 * once a frame OnFrame tests the transitions against them with Holds, and Enter starts the clip of
 * the state reached. The current state is kept by name and looked up when needed, and the play
 * position is read from the Animation. Without an Animation the state still changes, but
 * transitions with an exit time do not hold.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {

void AnimatorParameter::Describe(Fields& fields) {
  fields.Add("m_Name", name).Add("m_Type", type).Add("m_Value", value);
}

void AnimatorCondition::Describe(Fields& fields) {
  fields.Add("m_Parameter", parameter).Add("m_Mode", mode).Add("m_Threshold", threshold);
}

void AnimatorState::Describe(Fields& fields) {
  fields.Add("m_Name", name).Add("m_Clip", clip).Add("m_Speed", speed);
}

void AnimatorTransition::Describe(Fields& fields) {
  fields.Add("m_From", from).Add("m_To", to).Add("m_Conditions", conditions);
  fields.Add("m_HasExitTime", hasExitTime).Add("m_ExitTime", exitTime).Add("m_Fade", fade);
}

void Animator::Describe(Fields& fields) {
  fields.Add("m_Parameters", m_Parameters).Add("m_States", m_States).Add("m_Transitions", m_Transitions);
  fields.Add("m_DefaultState", m_DefaultState).Add("m_Speed", m_Speed);
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const AnimatorParameter& parameter : m_Parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// Setters come through here, so a wrong name or type is logged and changes nothing. The other Find
// is silent and ignores the type.
AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  for (AnimatorParameter& parameter : m_Parameters) {
    if (parameter.name != name) continue;
    if (parameter.type == type) return &parameter;
    LogWarning("Animator on {}: parameter {} is a {}, not a {}", Object().Path(), name,
               base::EnumName(parameter.type), base::EnumName(type));
    return nullptr;
  }
  LogWarning("Animator on {} has no parameter {}", Object().Path(), name);
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
  return Find(name) != nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorParameter* p = Find(name, AnimatorParameterType::eFloat)) p->value = value;
}
// Integers are stored as floats, which are exact up to 16777216 and round beyond it.
void Animator::SetInteger(std::string_view name, int value) {
  if (AnimatorParameter* p = Find(name, AnimatorParameterType::eInt)) p->value = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
  if (AnimatorParameter* p = Find(name, AnimatorParameterType::eBool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  if (AnimatorParameter* p = Find(name, AnimatorParameterType::eTrigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorParameter* p = Find(name, AnimatorParameterType::eTrigger)) p->value = 0;
}

// The getters do not check the type: a set trigger reads as 1 here, and a missing parameter reads
// as 0.
float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? p->value : 0;
}
int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Find(name);
  return p && p->value != 0;
}

const AnimatorState* Animator::State(std::string_view name) const {
  for (const AnimatorState& state : m_States) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

Animation* Animator::Player() const {
  return GetComponent<Animation>();
}

void Animator::Enter(const AnimatorState& state, float fade) {
  // The state is recorded before the clip starts, so an action fired by an event at time zero
  // already sees the new state. It stands even when the clip cannot be played.
  m_Current = state.name;
  Animation* player = Player();
  if (!player) {
    LogWarning("Animator on {} has no Animation to play {}", Object().Path(), state.clip);
    return;
  }
  // CrossFade lets a clip that is already playing go on, while Play starts it over, so the fade
  // length also decides whether two states sharing a clip restart it.
  bool found =
      fade > 0 && player->IsPlaying() ? player->CrossFade(state.clip, fade) : player->Play(state.clip);
  if (!found)
    LogWarning("Animator on {}: state {} names no clip {}", Object().Path(), state.name, state.clip);
  player->SetSpeed(state.speed * m_Speed);
}

bool Animator::Play(std::string_view name) {
  const AnimatorState* state = State(name);
  if (!state) return false;
  Enter(*state, 0);
  return true;
}

void Animator::SetSpeed(float speed) {
  m_Speed = speed;
  const AnimatorState* state = State(m_Current);
  if (Animation* player = Player(); player && state) player->SetSpeed(state->speed * m_Speed);
}

void Animator::OnEnable() {
  // A state kept from before is not entered again when the component is enabled once more.
  if (m_Current.empty() && !m_DefaultState.empty() && !Play(m_DefaultState)) {
    LogWarning("Animator on {} has no state {}", Object().Path(), m_DefaultState);
  }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  if (!transition.from.empty() && transition.from != m_Current) return false;
  if (transition.from.empty() && transition.to == m_Current)
    return false;  // any-state does not re-enter itself
  if (transition.hasExitTime) {
    const AnimatorState* state = State(m_Current);
    Animation* player = Player();
    if (!state || !player) return false;
    std::optional<float> length = player->ClipLength(state->clip);
    // The time is not wrapped, so in a loop this passes 1 after the first round. At 1.5 s of a 2 s
    // clip it is 0.75, and an exit time of 0.9 still waits.
    float played = length && *length > 0 ? player->ClipTime() / *length : 1;
    // A clip that has ended no longer plays and its time is back at 0, so the fraction alone would
    // block the exit for good. Asking whether it still plays lets the transition through.
    if (player->IsPlaying(state->clip) && played < transition.exitTime) return false;
  }
  // All conditions must hold, and a transition without conditions passes. One that names an
  // unknown parameter never does.
  for (const AnimatorCondition& condition : transition.conditions) {
    const AnimatorParameter* p = Find(condition.parameter);
    if (!p) return false;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::eIf:
        holds = p->value != 0;
        break;
      case AnimatorConditionMode::eIfNot:
        holds = p->value == 0;
        break;
      case AnimatorConditionMode::eGreater:
        holds = p->value > condition.threshold;
        break;
      case AnimatorConditionMode::eLess:
        holds = p->value < condition.threshold;
        break;
      case AnimatorConditionMode::eEquals:
        holds = p->value == condition.threshold;
        break;
      case AnimatorConditionMode::eNotEqual:
        holds = p->value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::OnFrame() {
  if (m_Current.empty()) return;
  // Transitions from any state first, then the current state's, each in the order they were given.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& transition : m_Transitions) {
      if (transition.from.empty() != (pass == 0) || !Holds(transition)) continue;
      const AnimatorState* target = State(transition.to);
      // Skipped before any trigger is cleared, so a later transition can still use it.
      if (!target) {
        LogWarning("Animator on {}: a transition leads to no state {}", Object().Path(), transition.to);
        continue;
      }
      // Only the triggers named by the transition taken are used up; others stay set until a
      // transition needs them. They are cleared before Enter, so a trigger set by an action of the
      // new clip's first events is kept.
      for (const AnimatorCondition& condition : transition.conditions) {
        for (AnimatorParameter& p : m_Parameters) {
          if (p.name == condition.parameter && p.type == AnimatorParameterType::eTrigger) p.value = 0;
        }
      }
      Enter(*target, transition.fade);
      // One transition a frame: the new state's own transitions wait for the next.
      return;
    }
  }
}

TORV_ENGINE_COMPONENT(Animator);

}  // namespace engine
