#pragma once

#include "simulation/state/SovoAIState.h"

namespace AILib {

// A monster dashing at its target: it starts the dash interlude, keeps its footprint off the path map while
// it moves, and hands its dash task back to the brain once it stands on the dash spot.
class SovoAIState_ATB_Ready_Dash : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override;
  void UpdateAI() override {}

  void DoCinematicsWhenEnterState();
};

}  // namespace AILib
