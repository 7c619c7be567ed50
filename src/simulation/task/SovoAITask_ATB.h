#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/core/SovoAction.h"
#include "simulation/path/PathPoint.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

class SovoAIBrain_ATB;

// The base of every battle task. Besides its kind and priority it records how far its action has got, and
// it keeps two lists of callbacks for its end: private ones that run when this task ends, and inheritable
// ones that move down a chain of tasks and run only when the chain ends. Through them the battle loop, the
// interludes and the monster learn that a phase of a turn is over.
class SovoAITask_ATB : public SovoAITask {
 public:
  TORV_NESTED_ENUM(CallBackType, int32_t, Inheritable = 0, Private = 1);

  SovoAITask_ATB(SovoAIBrain& brain, eTaskSource source, eSovoAITask task);

  SovoAIBrain* Target() const override { return nullptr; }
  void OnEndTask(const SovoAITaskPtr& nextTask) override;
  void OnStartTask(SovoAIBrain&) override {}
  int32_t GetPriority() const override { return m_Priority; }
  eSovoAITask GetSovoTask() const override { return m_ATBTask; }
  bool Equals(const SovoAITask& task) const override;
  // Whether ending the task runs its callbacks.
  virtual bool CallBackEnabled() const { return true; }

  bool ActionComplete() const { return m_ActionComplete; }
  void SetActionComplete(bool complete) { m_ActionComplete = complete; }
  bool ActionStarted() const { return m_ActionStarted; }
  void SetActionStarted(bool started) { m_ActionStarted = started; }
  void SetPriority(int32_t priority) { m_Priority = priority; }
  // Appends unless the list already holds that callback.
  void AddCallBack(const Action& callback, CallBackType type);
  void AddCallBack(const std::vector<Action>& callbacks, CallBackType type);
  void InheritCallBack(const SovoAITask_ATB& source);
  const std::vector<Action>& InheritableCallBacks() const { return m_CallBack_Inheritable; }
  const std::vector<Action>& PrivateCallBacks() const { return m_CallBack_Private; }

 protected:
  std::vector<Action> m_CallBack_Inheritable;
  std::vector<Action> m_CallBack_Private;
  eSovoAITask m_ATBTask;
  bool m_ActionComplete = false;
  bool m_ActionStarted = false;
  int32_t m_Priority = 100;
};

// An idle task that ends after a time; a duration of 0 ends with the idle state's script.
class SovoAITask_Idle_Timed final : public SovoAITask_ATB {
 public:
  SovoAITask_Idle_Timed(SovoAIBrain& brain, eTaskSource source, SovoFloat duration)
      : SovoAITask_ATB(brain, source, eSovoAITask::Idle), m_Duration(duration) {}
  SovoFloat Duration() const { return m_Duration; }

 private:
  SovoFloat m_Duration;
};

// One attack of a monster's turn: the cast range, the target and the spot to reach, the path there, the
// walking speed, and the link to the next attack of a combo. Subclasses loot, keep their distance or dash.
class SovoAITask_ATB_Action_Ready : public SovoAITask_ATB {
 public:
  SovoAITask_ATB_Action_Ready(SovoAIBrain_ATB& brain, eTaskSource source, eSovoAITask task,
                              eATBTargetSearchMode targetSearchMode, int32_t attackIndex,
                              int32_t nextActionId);

  // Sets the task's destination; the constructor of every kind calls this once it is built.
  void Construct();

  const SovoAITaskPtr& NextTask() const override;
  SovoVector2 GetPosition(SovoFloat time) override;
  SovoAIBrain* Target() const override { return m_Target; }
  void OnStartTask(SovoAIBrain& brain) override;
  bool Equals(const SovoAITask& task) const override;
  bool CallBackEnabled() const override { return m_ActionStarted; }

  virtual std::shared_ptr<SovoAITask_ATB_Action_Ready> GetNextReadyTask(int32_t nextActionId);
  virtual std::shared_ptr<SovoAITask_ATB_Action_Ready> Duplicate();
  virtual bool InitDst();
  virtual bool IsDistanceOkFromTarget(SovoVector2 battleGridPos);
  virtual bool SnapShotInfoOk(SovoVector2 pos);

  // The walk to the destination, planned on the path map when the task starts.
  void InitPathFinding();
  // The cells of the planned path, destination first, or none.
  std::optional<std::vector<Point>> GetFullPointsNotReverted();
  void ProcessFullPointsNotReverted(const std::optional<std::vector<Point>>& cells);
  std::vector<SovoVector2> RevertPoints(const std::vector<Point>& cells);
  int32_t GetLastPointWithoutMonsterInBetween(const std::vector<Point>& cells, SovoVector2 src);
  bool AnyMonsterStandingBetweenPoints(SovoVector2 p1, SovoVector2 p2);
  void ProcessPointsForRange();
  SovoVector2 LerpInRangeOutRange(SovoVector2 outRange, SovoVector2 inRange);
  void ProcessPathFindingSnapShot();
  void AddPathFindingSnapShotInfo(SovoVector2 pos);
  void AddPathFindingSnapShotInfo(SovoVector2 pos, int32_t info);
  int32_t GetPathFindingSnapShotInfo(SovoVector2 pos) const;
  // Whether the position's path-map cell is one of the target's own.
  bool InTargetFootprint(SovoVector2 pos) const;
  void InitWithPoints();
  SovoFloat GetDistance(SovoFloat time) const;
  void GetPositionAndDirectionByDistance(SovoFloat distance, SovoVector2& position,
                                         SovoVector2& nextPathFindingPoint, SovoVector2& direction) const;
  SovoVector2 GetPosition(SovoFloat time, SovoVector2& nextPathFindingPoint, bool& lastPoint);

  SovoAIBrain_ATB& MyBrain() const { return m_MyBrain; }
  SovoVector2 Src() const { return m_PositionWhenTaskStarted; }
  // The end of the planned path, or the destination while there is none.
  SovoVector2 Dst() const { return m_Points && !m_Points->empty() ? m_Points->back() : m_Dst; }
  void SetDst(SovoVector2 dst) { m_Dst = dst; }
  SovoVector2 Direction() const { return m_Direction; }
  void SetDirection(SovoVector2 direction);
  bool DirectionDirty() const { return m_DirectionDirty; }
  void SetDirectionDirty(bool dirty) { m_DirectionDirty = dirty; }
  SovoVector2 TargetPositionWhenTaskStarted() const { return m_TargetPositionWhenTaskStarted; }
  SovoFloat PathWalkingTime() const { return m_PathWalkingTime; }
  SovoFloat DurationMax() const { return m_DurationMax; }
  void SetDurationMax(SovoFloat duration) { m_DurationMax = duration; }
  SovoFloat CastRange() const { return m_CastRange; }
  void SetCastRange(SovoFloat range) { m_CastRange = range; }
  SovoFloat Speed() const { return m_Speed; }
  eATBRetreatType RetreatType() const { return m_RetreatType; }
  int32_t AttackIndex() const { return m_AttackIndex; }
  int32_t NextActionId() const { return m_NextActionId; }
  eATBTargetSearchMode TargetSearchMode() const { return m_TargetSearchMode; }
  bool NeedPathFinding() const { return m_NeedPathFinding; }
  const std::optional<std::vector<SovoVector2>>& Points() const { return m_Points; }
  const std::optional<std::vector<SovoFloat>>& Distance() const { return m_Distance; }

 protected:
  SovoFloat m_CastRange = SovoFloat(3.0f);
  std::optional<std::vector<SovoVector2>> m_Points;
  std::optional<std::vector<SovoFloat>> m_Distance;
  SovoFloat m_PathWalkingTime;
  std::map<int64_t, int32_t> m_PathFindingSnapShotTable;
  SovoFloat m_Speed = SovoFloat(4.0f);
  SovoAIBrain_ATB& m_MyBrain;
  SovoAIBrain* m_Target = nullptr;
  SovoVector2 m_Dst;
  SovoVector2 m_Direction;
  bool m_DirectionDirty = false;
  SovoVector2 m_TargetPositionWhenTaskStarted;
  eATBRetreatType m_RetreatType = eATBRetreatType::None;
  int32_t m_AttackIndex = 0;
  int32_t m_NextActionId = 0;
  eATBTargetSearchMode m_TargetSearchMode = eATBTargetSearchMode::Enemy;
  bool m_NeedPathFinding = false;
  SovoFloat m_DurationMax;
};

// A monster flinching from an interrupting hit; it tells the running interlude that the monster was hit.
class SovoAITask_ATB_Being_Hit : public SovoAITask_ATB {
 public:
  SovoAITask_ATB_Being_Hit(SovoAIBrain& brain, eTaskSource source);

  SovoAIBrain* Target() const override { return nullptr; }
  int32_t GetPriority() const override { return 120; }
  void OnStartTask(SovoAIBrain&) override {}
  void OnEndTask(const SovoAITaskPtr&) override {}
  SovoVector2 GetPosition(SovoFloat) override { return m_PositionWhenTaskStarted; }
  bool Equals(const SovoAITask&) const override { return false; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::ATB_Being_Hit; }
};

}  // namespace AILib
