#pragma once

#include <memory>

#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

// The ready task of the invasion strike: the monster walks its planned path like any attack, then dashes in a
// straight line, at the battle's dash speed, to a free cell just in front of its target. The dash lives in
// GetPosition alone, so any state that places the monster at its task's position shows it. Where the dash
// ends is fixed the first time a position at or after the end of the walk is asked.
class SovoAITask_ATB_DashAction_Ready : public SovoAITask_ATB_Action_Ready {
 public:
  // The last argument is the action's next action id.
  SovoAITask_ATB_DashAction_Ready(SovoAIBrain_ATB& brain, eTaskSource source, eSovoAITask task,
                                  eATBTargetSearchMode targetSearchMode, int32_t attackIndex,
                                  int32_t attackCount);

  SovoVector2 GetPosition(SovoFloat time) override;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> Duplicate() override;

  // Computes the dash once: its start, its end and its duration, and faces along it.
  void InitDashPosition();
  // The free spot in front of the target on the monster's side; it keeps its value when none is free.
  void GetTargetPosition();

  SovoVector2 TargetDashPosition() const { return m_TargetDashPosition; }
  SovoVector2 SourceDashPosition() const { return m_SourceDashPosition; }
  SovoFloat DashTime() const { return m_DashTime; }
  bool DashPositionInited() const { return m_InitDashPosition; }

 private:
  SovoVector2 m_TargetDashPosition;
  SovoVector2 m_SourceDashPosition;
  SovoFloat m_DashTime;
  bool m_InitDashPosition = false;
};

}  // namespace AILib
