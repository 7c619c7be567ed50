#pragma once

#include <memory>

#include "simulation/task/SovoAITask_ATB.h"

namespace AILib {

// A ranged attack from too close: the monster first steps away to a free spot on a ring around its target,
// the widest ring that has one, then attacks from there. Without such a spot it attacks where it stands.
class SovoAITask_ATB_RangerDistance : public SovoAITask_ATB_Action_Ready {
 public:
  using SovoAITask_ATB_Action_Ready::SovoAITask_ATB_Action_Ready;

  int32_t GetPriority() const override { return 100; }
  bool Equals(const SovoAITask&) const override { return false; }
  std::shared_ptr<SovoAITask_ATB_Action_Ready> GetNextReadyTask(int32_t nextActionId) override;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> Duplicate() override;
  bool InitDst() override;
  bool IsDistanceOkFromTarget(SovoVector2 battleGridPos) override;

  void TryPosition(SovoFloat distanceToMove);
  void TryPositionAt(SovoVector2 dstBeforeClamp);
  bool AvailablePositionFound() const { return m_AvailablePositionFound; }
  SovoFloat DistanceToMove() const { return m_DistanceToMove; }

 private:
  std::shared_ptr<SovoAITask_ATB_Action_Ready> Follower(int32_t attackIndex, int32_t nextActionId);

  SovoFloat m_RangerCastRange;
  SovoFloat m_DistanceToMove;
  SovoFloat m_SqrDstDistanceFromMe = SovoFloat(250000.0f);
  bool m_AvailablePositionFound = false;
};

// A walk to the monster's target spot; arriving there ends the loot.
class SovoAITask_ATB_Loot : public SovoAITask_ATB_Action_Ready {
 public:
  using SovoAITask_ATB_Action_Ready::SovoAITask_ATB_Action_Ready;

  int32_t GetPriority() const override { return 100; }
  bool Equals(const SovoAITask&) const override { return false; }
  // A loot has no follow-up attack: fails "no next".
  std::shared_ptr<SovoAITask_ATB_Action_Ready> GetNextReadyTask(int32_t nextActionId) override;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> Duplicate() override;
  bool InitDst() override;
  bool IsDistanceOkFromTarget(SovoVector2 battleGridPos) override;
  bool SnapShotInfoOk(SovoVector2 pos) override { return SovoAITask_ATB_Action_Ready::SnapShotInfoOk(pos); }
};

}  // namespace AILib
