#include "simulation/task/SovoAITask_ATB.h"

// The path of an action-ready task: planned on the path map when the task starts, walked by time.
namespace AILib {

void SovoAITask_ATB_Action_Ready::InitPathFinding() {
  // PENDING(battle-movement): plan the clamped path to m_Dst: points, distances, walking time, snapshot
}

SovoVector2 SovoAITask_ATB_Action_Ready::GetPosition(SovoFloat time) {
  // PENDING(battle-movement): the position along m_Points at the time; the start until a path is planned
  return SovoAITask::GetPosition(time);
}

bool SovoAITask_ATB_Action_Ready::SnapShotInfoOk(SovoVector2) {
  // PENDING(battle-movement): whether the path map still holds the values seen when the path was planned
  return true;
}

}  // namespace AILib
