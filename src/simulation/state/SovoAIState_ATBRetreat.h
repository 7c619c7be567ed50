#pragma once

#include "simulation/math/SovoVector2.h"
#include "simulation/state/SovoAIState.h"

namespace AILib {

// A monster retreating after its action: it moves along its retreat task's line and stops for the rest of
// the retreat when the next spot is taken or another monster is in the way. The task ends by its duration,
// not by the end of the script.
class SovoAIState_ATB_Retreat_After_Ready_Action : public SovoAIState {
 public:
  SovoAIState_ATB_Retreat_After_Ready_Action(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                             eSovoAIState stateName);

  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}

  // Whether a living monster other than this one and the target stands in the way of a move to position.
  bool AnyCollisionWithOtherMonster(SovoVector2 position, SovoVector2 retreatDir,
                                    const SovoAIBrain* targetBrain);
  bool Collision() const { return m_Collision; }

 private:
  bool m_Collision = false;
};

}  // namespace AILib
