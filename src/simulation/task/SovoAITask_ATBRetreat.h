#pragma once

#include <cstdint>
#include <optional>

#include "simulation/grid/SovoObjMapBase.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

// A monster stepping back from its target after its last attack: backwards, to the side, or in a dash
// through the target to the cell behind it. The move is a straight line timed by the two UpdateAI steps of
// the retreat script; backward and side retreats are cut short before an occupied cell or the map's edge.
class SovoAITask_ATB_Retreat_After_Ready_Action : public SovoAITask_ATB {
 public:
  SovoAITask_ATB_Retreat_After_Ready_Action(SovoAIBrain& brain, eTaskSource source, SovoAIBrain* target,
                                            eATBRetreatType retreatType);

  SovoAIBrain* Target() const override { return m_Target; }
  SovoVector2 GetPosition(SovoFloat time) override;
  void OnStartTask(SovoAIBrain& brain) override;
  bool Equals(const SovoAITask&) const override { return false; }

  // Sets the destination and, for the backward and side retreats, the direction.
  void ProcessForRetreat();
  // The last point of the line from startPos to endPos, sampled cell by cell, before an occupied cell or
  // the map's edge.
  SovoVector2 TrimRetreatDstPosition(SovoVector2 startPos, SovoVector2 endPos);
  // The cell one unit beyond endPos, away from startPos, when it lies on the map and is free.
  std::optional<SovoMapPoint> ExtendRetreatDstPosition(SovoVector2 startPos, SovoVector2 endPos);

  SovoVector2 RetreatStartPos() const { return m_PositionWhenTaskStarted; }
  SovoVector2 RetreatDst() const { return m_RetreatDst; }
  SovoVector2 RetreatDir() const { return m_RetreatDir; }
  SovoFloat RetreatDuration() const { return m_RetreatDuration; }
  SovoFloat RetreatMovingStart() const { return m_RetreatMovingStart; }
  SovoFloat RetreatMovingDuration() const { return m_RetreatMovingDuration; }
  eATBRetreatType RetreatType() const { return m_RetreatType; }

 private:
  SovoAIBrain* m_Target = nullptr;
  eATBRetreatType m_RetreatType = eATBRetreatType::None;
  SovoVector2 m_RetreatDst;
  SovoFloat m_RetreatDistance;
  SovoFloat m_RetreatDuration;
  SovoFloat m_RetreatMovingStart;
  SovoFloat m_RetreatMovingDuration;
  SovoVector2 m_RetreatDir;
};

}  // namespace AILib
