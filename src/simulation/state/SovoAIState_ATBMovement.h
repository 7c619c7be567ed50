#pragma once

#include <memory>

#include "simulation/state/SovoAIState.h"

namespace AILib {

class SovoAIBrain_ATB_Monster;
class SovoAITask_ATB_Action_Ready;

// A monster walking the path of its action-ready task until its action can be cast. What happens when the
// walk goes wrong (the target dies, the path fills up, the walk ends out of range, the walking time of the
// turn runs out) is decided by a movement logic chosen by the kind of task.
class SovoAIState_ATB_Ready_Movement final : public SovoAIState {
 public:
  class MovementLogic {
   public:
    explicit MovementLogic(SovoAIBrain_ATB_Monster& brain) : m_Brain(brain) {}
    virtual ~MovementLogic() = default;

    virtual void OnDurationMax();
    virtual void OnTargetDestroyed();
    virtual void OnSnapShotInfoFail(bool lastPoint);
    virtual void OnDistanceOKFromTarget();
    virtual void OnDistanceNotOkFromTarget(bool lastPoint);

    // Queues a fresh copy of the task, planned from where the monster stands, and ends the current one.
    // Without current action parameters nothing is queued and the answer is null.
    std::shared_ptr<SovoAITask_ATB_Action_Ready> PushDuplicatedTask(SovoAITask_ATB_Action_Ready& task);

   protected:
    SovoAITask_ATB_Action_Ready& CurrentTask() const;
    SovoAIBrain_ATB_Monster& m_Brain;
  };

  // A ranger out of walking time restarts its attack rather than tiring.
  class MovementLogic_RangerDistance : public MovementLogic {
   public:
    using MovementLogic::MovementLogic;
    void OnDurationMax() override;
  };

  // A looter that reaches its spot, or cannot, ends the loot and attacks the nearest enemy in combo range.
  class MovementLogic_Loot : public MovementLogic {
   public:
    using MovementLogic::MovementLogic;
    void OnDurationMax() override;
    void OnSnapShotInfoFail(bool lastPoint) override;
    void OnDistanceOKFromTarget() override;
    void OnDistanceNotOkFromTarget(bool lastPoint) override;
    void EndCurTask();
    void AttackNearestEnemy();
  };

  using SovoAIState::SovoAIState;

  void UpdateState() override;
  void ExitState() override;
  void UpdateAI() override {}

  MovementLogic& GetMovementLogic(SovoAIBrain_ATB_Monster& brain, const SovoAITask_ATB_Action_Ready& task);

 private:
  std::unique_ptr<MovementLogic> m_MovementLogic;
  std::unique_ptr<MovementLogic_RangerDistance> m_MovementLogic_RangerDistance;
  std::unique_ptr<MovementLogic_Loot> m_MovementLogic_Loot;
};

// A monster that walked too long this turn stands where its tired task started while the script plays; the
// task's end closes the turn.
class SovoAIState_ATB_Tired_After_Movement : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void EnterState() override;
  void UpdateAI() override {}
};

}  // namespace AILib
