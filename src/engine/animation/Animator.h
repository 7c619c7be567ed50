#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation;
class Fields;

TORV_ENUM(AnimatorParameterType, int32_t, eFloat, eInt, eBool, eTrigger);
// eIf and eIfNot test a flag or a trigger; the others compare a number with the threshold.
TORV_ENUM(AnimatorConditionMode, int32_t, eIf, eIfNot, eGreater, eLess, eEquals, eNotEqual);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::eFloat;
  float value = 0;  // the starting value; flags and triggers are 0 or 1
  void Describe(Fields& fields);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::eIf;
  float threshold = 0;
  void Describe(Fields& fields);
};

// A state plays one clip of the object's Animation at a speed.
struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1;
  void Describe(Fields& fields);
};

// From one state (empty: from any) to another when every condition holds and, with an exit time, once the
// state has played that share of its clip. A trigger that lets a transition through is used up.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // in lengths of the state's clip
  float fade = 0.1f;   // cross-fade seconds
  void Describe(Fields& fields);
};

// A small state machine over an object's clips, driven by named parameters: a monster's idle, walk, strike
// and fall, chosen by an "Anim" number and a "Play" trigger. It plays through the Animation on its object.
class Animator final : public Component {
 public:
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Goes to a state at once, without a transition; false when there is none of that name.
  bool Play(std::string_view state);
  const std::string& CurrentState() const { return m_Current; }
  // Multiplies every state's speed; 0 pauses the animation.
  float Speed() const { return m_Speed; }
  void SetSpeed(float speed);

  void AddParameter(AnimatorParameter parameter) { m_Parameters.push_back(std::move(parameter)); }
  void AddState(AnimatorState state) { m_States.push_back(std::move(state)); }
  void AddTransition(AnimatorTransition transition) { m_Transitions.push_back(std::move(transition)); }
  void SetDefaultState(std::string name) { m_DefaultState = std::move(name); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  AnimatorParameter* Find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* Find(std::string_view name) const;
  const AnimatorState* State(std::string_view name) const;
  bool Holds(const AnimatorTransition& transition) const;
  void Enter(const AnimatorState& state, float fade);
  Animation* Player() const;

  std::vector<AnimatorParameter> m_Parameters;
  std::vector<AnimatorState> m_States;
  std::vector<AnimatorTransition> m_Transitions;
  std::string m_DefaultState;
  float m_Speed = 1;
  std::string m_Current;
};

}  // namespace engine
