#pragma once

#include <cstdint>
#include <memory>

#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoStateMachine.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/state/SovoAIStateStepData.h"

namespace AILib {

class SovoAIBrain;
class SovoAITask;
class SovoContext;

// A brain's AI state machine. States change only while the brain handles a task.
class SovoAIStateMachine : public SovoStateMachine<eSovoAIState> {
 public:
  explicit SovoAIStateMachine(SovoAIBrain& brain) : m_Brain(brain) {}

  void BeginHandlingTask() { m_CanChangeState = true; }
  void EndHandlingTask() { m_CanChangeState = false; }
  bool CanChangeState() const { return m_CanChangeState; }
  // Changes state and tells the host; outside task handling it fails an assertion.
  void ChangeState(eSovoAIState newStateName);

 private:
  SovoAIBrain& m_Brain;
  bool m_CanChangeState = false;
};

// What a brain is doing right now in a form the host can show. While current, it runs its step script on the
// brain's clock: each step waits for its delay, is reported to the host, then executed.
class SovoAIState : public SovoStateMachine<eSovoAIState>::SovoState {
 public:
  SovoAIState(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);

  void EnterState() override;
  void UpdateState() override;
  virtual void OnEndTask(const std::shared_ptr<SovoAITask>&) {}
  // The state's reaction to an UpdateAI step of its script.
  virtual void UpdateAI() = 0;

  SovoAIBrain& Brain() const { return m_Brain; }
  SovoContext& Context() const;
  eSovoAIState StateName() const { return mStateName; }
  int32_t AIStepIndex() const { return m_AIStepIndex; }
  void SetAIStepIndex(int32_t index) {
    m_LastAIStepIndex = m_AIStepIndex;
    m_AIStepIndex = index;
  }
  int32_t LastAIStepIndex() const { return m_LastAIStepIndex; }
  int32_t AIStepsCount() const { return m_AISteps ? static_cast<int32_t>(m_AISteps->size()) : 0; }
  const SovoAIStepList* AISteps() const { return m_AISteps; }
  // The list is one of the brain's shared scripts and outlives the state.
  void SetAISteps(const SovoAIStepList* steps);
  SovoFloat AIStepTimer() const { return m_AIStepTimer; }
  int32_t LoopStart() const { return m_LoopStart; }
  int32_t LoopCount() const { return m_LoopCount; }
  void SetLoopCount(int32_t count) { m_LoopCount = count; }
  eSovoRandomPath RandomPath() const { return m_RandomPath; }
  void SetRandomPath(eSovoRandomPath path) { m_RandomPath = path; }
  int32_t UpdateAICount() const { return m_UpdateAICount; }
  bool EndCurrentTaskWhenStepFinished() const { return m_EndCurrentTaskWhenStepFinished; }

  // The script.
  SovoFloat TotalTime() const;
  int32_t GetStepCount(eSovoCmd cmd) const;
  struct FirstStepTime {
    bool found = false;
    SovoFloat timeResult;
    int32_t stepIndex = -1;
  };
  FirstStepTime GetFirstStepTime(int32_t start, eSovoCmd cmd) const;
  void UpdateStep();
  void DoUpdateAI();

 protected:
  SovoAIBrain& m_Brain;
  const SovoAIStepList* m_AISteps = nullptr;
  int32_t m_AIStepIndex = 0;
  int32_t m_LastAIStepIndex = 0;
  SovoFloat m_AIStepTimer;
  SovoFloat m_PreviousAIStepsTime;
  int32_t m_LoopStart = 0;
  int32_t m_LoopCount = 0;
  eSovoRandomPath m_RandomPath = eSovoRandomPath::Trunk;
  int32_t m_UpdateAICount = 0;
  bool m_EndCurrentTaskWhenStepFinished = true;
};

// The states every brain may have.
class SovoAIState_Init : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}
};

// Idle. Buildings, turrets and city walls pause at once: they have nothing to do until something happens.
class SovoAIState_Idle : public SovoAIState {
 public:
  SovoAIState_Idle(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void EnterState() override;
  void UpdateAI() override {}
};

class SovoAIState_Idle_Timed final : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void UpdateState() override;
  void UpdateAI() override {}
};

class SovoAIState_Patrol : public SovoAIState {
 public:
  SovoAIState_Patrol(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}
};

// The end of a unit: reports the death, leaves the maps and pauses the brain for good once its script ran.
class SovoAIState_Destroyed : public SovoAIState {
 public:
  SovoAIState_Destroyed(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}
};

class SovoAIState_PauseForOneFrame : public SovoAIState {
 public:
  SovoAIState_PauseForOneFrame(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void UpdateState() override;
  void UpdateAI() override {}
};

class SovoAIState_Preview : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void UpdateAI() override {}
};

}  // namespace AILib
