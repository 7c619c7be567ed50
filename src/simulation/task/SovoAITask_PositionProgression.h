#pragma once

#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

// A monster moving along the line's progression, the negative x axis, to its place after a level's front
// has moved on: defenders by the referee's offset, attackers back onto the battle map's x extent.
class SovoAITask_PositionProgression : public SovoAITask_ATB {
 public:
  SovoAITask_PositionProgression(SovoAIBrain& brain, eTaskSource source);

  int32_t GetPriority() const override { return 180; }
  bool Equals(const SovoAITask&) const override { return false; }
  SovoVector2 GetPosition(SovoFloat time) override;
  void OnEndTask(const SovoAITaskPtr& nextTask) override;

  static SovoVector2 ProgressionDirection() { return {SovoFloat(-1.0f), SovoFloat::ZERO}; }
  SovoVector2 Dst() const { return m_PositionWhenTaskStarted + ProgressionDirection() * m_Distance; }
  SovoFloat DistanceToMove() const { return m_Distance; }

 private:
  SovoFloat m_Distance;
  SovoFloat m_Speed = SovoFloat(6.0f);
  SovoVector2 m_DirectionWhenTaskStart;
  SovoAIBrain& m_Brain;
};

// Moves the monster by its progression task and ends the task on arrival, not with the script.
class SovoAIState_PositionProgression : public SovoAIState {
 public:
  SovoAIState_PositionProgression(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                  eSovoAIState stateName);
  void UpdateState() override;
  void UpdateAI() override {}
};

}  // namespace AILib
