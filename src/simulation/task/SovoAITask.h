#pragma once

#include <cstdint>
#include <memory>

#include "base/Enum.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/math/SovoAIRandom.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

// One unit of work a brain decided on or was given. The current task chooses the brain's AI state, keeps its
// own clock, gives the brain its position over time and carries its own seeded random generator, so that what
// a state draws during one task is the same in every replay.
class SovoAITask {
 public:
  TORV_NESTED_ENUM(eTaskStatus, int32_t, None = 0, NotStarted = 1, Started = 2, Ended = 3, Count = 4);

  SovoAITask(SovoAIBrain& brain, eTaskSource source);
  virtual ~SovoAITask() = default;

  virtual const SovoAITaskPtr& NextTask() const { return m_NextTask; }
  virtual void SetNextTask(SovoAITaskPtr task) { m_NextTask = std::move(task); }
  virtual SovoVector2 GetPosition(SovoFloat time);
  virtual void SetPosition(SovoVector2 pos) { m_PositionWhenTaskStarted = pos; }
  virtual SovoAIBrain* Target() const = 0;
  virtual void OnEndTask(const SovoAITaskPtr& nextTask) = 0;
  virtual void OnStartTask(SovoAIBrain& brain) = 0;
  virtual int32_t GetPriority() const = 0;
  virtual eSovoAITask GetSovoTask() const = 0;
  virtual bool Equals(const SovoAITask& task) const = 0;

  void StartTask(SovoAIBrain& brain);
  void EndTask(const SovoAITaskPtr& nextTask);
  int32_t GetPriorityWithSource() const;
  void Update(SovoFloat delta);

  SovoContext& Context() const { return m_Context; }
  eTaskSource TaskSource() const { return m_TaskSource; }
  eTaskStatus TaskStatus() const { return m_TaskStatus; }
  SovoAIRandom& RandomGenerator() { return m_RandomGenerator; }
  uint32_t RandomSeed() const { return m_RandomSeed; }
  SovoVector2 PositionWhenTaskStarted() const { return m_PositionWhenTaskStarted; }
  SovoFloat Time_Smooth() const { return m_Time_Smooth; }
  SovoFloat TimeDuration_Smooth() const { return m_Time_Smooth - m_TimeWhenTaskStarted_Smooth; }
  SovoFloat TimeOffsetForStateUpdate() const { return m_TimeOffsetForStateUpdate; }
  void SetTimeOffsetForStateUpdate(SovoFloat offset) { m_TimeOffsetForStateUpdate = offset; }
  bool NextTaskEnabled() const { return m_NextTaskEnabled; }
  void SetNextTaskEnabled(bool enabled) { m_NextTaskEnabled = enabled; }
  bool Paused() const { return m_Paused; }
  void SetPaused(bool paused) { m_Paused = paused; }
  SovoFloat HpWhenTaskStarted() const { return m_HpWhenTaskStarted; }
  void SetHpWhenTaskStarted(SovoFloat hp) { m_HpWhenTaskStarted = hp; }

 protected:
  SovoContext& m_Context;
  eTaskStatus m_TaskStatus = eTaskStatus::NotStarted;
  SovoFloat m_HpWhenTaskStarted;
  SovoVector2 m_PositionWhenTaskStarted;
  SovoFloat m_TimeWhenTaskStarted_Server;
  SovoFloat m_TimeWhenTaskStarted_Smooth;
  SovoFloat m_Time_Smooth;
  SovoFloat m_TimeOffsetForStateUpdate;
  SovoAIRandom m_RandomGenerator;
  uint32_t m_RandomSeed = 0;
  eTaskSource m_TaskSource = eTaskSource::None;
  std::shared_ptr<SovoAIBuffList> m_BuffList;
  SovoAITaskPtr m_NextTask;
  bool m_Paused = false;
  bool m_NextTaskEnabled = true;
};

// The common shape of the basic tasks: no target and nothing to do on start or end.
class SovoAITaskBasic : public SovoAITask {
 public:
  using SovoAITask::SovoAITask;
  SovoAIBrain* Target() const override { return nullptr; }
  void OnEndTask(const SovoAITaskPtr&) override {}
  void OnStartTask(SovoAIBrain&) override {}
};

class SovoAITask_Init : public SovoAITaskBasic {
 public:
  using SovoAITaskBasic::SovoAITaskBasic;
  int32_t GetPriority() const override { return 100; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::Init; }
  bool Equals(const SovoAITask& task) const override { return task.GetSovoTask() == GetSovoTask(); }
};

class SovoAITask_Idle : public SovoAITaskBasic {
 public:
  using SovoAITaskBasic::SovoAITaskBasic;
  int32_t GetPriority() const override { return 100; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::Idle; }
  bool Equals(const SovoAITask& task) const override {
    return task.GetSovoTask() == GetSovoTask() && task.PositionWhenTaskStarted() == m_PositionWhenTaskStarted;
  }
};

class SovoAITask_Die : public SovoAITaskBasic {
 public:
  SovoAITask_Die(SovoAIBrain& brain, eTaskSource source, SovoAIBrain* attacker)
      : SovoAITaskBasic(brain, source), m_Attacker(attacker) {}
  int32_t GetPriority() const override { return 200; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::Die; }
  bool Equals(const SovoAITask& task) const override {
    return task.GetSovoTask() == GetSovoTask() && task.PositionWhenTaskStarted() == m_PositionWhenTaskStarted;
  }
  // The killer, or none. Brains live as long as their context, so the pointer stays valid.
  SovoAIBrain* Attacker() const { return m_Attacker; }

 private:
  SovoAIBrain* m_Attacker = nullptr;
};

class SovoAITask_Preview : public SovoAITaskBasic {
 public:
  SovoAITask_Preview(SovoAIBrain& brain, eTaskSource source, eSovoAIState statePreview)
      : SovoAITaskBasic(brain, source), m_StatePreview(statePreview) {}
  int32_t GetPriority() const override { return 100; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::ATB_Preview; }
  bool Equals(const SovoAITask& task) const override {
    const auto* other = dynamic_cast<const SovoAITask_Preview*>(&task);
    return other && other->m_StatePreview == m_StatePreview;
  }
  eSovoAIState StatePreview() const { return m_StatePreview; }

 private:
  eSovoAIState m_StatePreview;
};

// A walk from the brain's position to a random point near its spawn point. A brain that cannot walk (speed 0)
// stays where it is and has reached its target at once.
class SovoAITask_Patrol : public SovoAITaskBasic {
 public:
  SovoAITask_Patrol(SovoAIBrain& brain, eTaskSource source);
  int32_t GetPriority() const override { return 100; }
  eSovoAITask GetSovoTask() const override { return eSovoAITask::Patrol; }
  bool Equals(const SovoAITask& task) const override { return task.GetSovoTask() == GetSovoTask(); }
  SovoVector2 GetPosition(SovoFloat time) override;

  SovoVector2 PatrolDir() const { return m_v2Direction; }
  SovoVector2 TargetPos() const { return m_v2TargetPos; }
  SovoFloat Duration() const { return m_fDuration; }
  bool ReachDest() const { return m_bFinished; }

 private:
  SovoVector2 m_v2Direction;
  SovoVector2 m_v2StartPt;
  SovoFloat m_fDuration;
  SovoVector2 m_v2TargetPos;
  bool m_bFinished = false;
};

}  // namespace AILib
