#pragma once

#include "simulation/task/SovoAITask.h"

namespace AILib {

// A projectile's flight: a straight line from its start along its direction at its speed, for its flight
// time. A flight back moves along the same line; only its percentage runs the other way.
class SovoAITask_AmmoFlying : public SovoAITask {
 public:
  // Reads the projectile's record now; later changes to the record do not reach the flight.
  SovoAITask_AmmoFlying(SovoAIBrain& brain, eTaskSource source, int32_t attackIndex, bool forward);

  SovoVector2 GetPosition(SovoFloat time) override;
  SovoAIBrain* Target() const override { return nullptr; }
  void OnEndTask(const SovoAITaskPtr&) override {}
  void OnStartTask(SovoAIBrain&) override {}
  int32_t GetPriority() const override { return 100; }
  eSovoAITask GetSovoTask() const override;
  bool Equals(const SovoAITask& task) const override { return task.GetSovoTask() == GetSovoTask(); }

  // 0 for a negative flight time, 1 for none, else the share of it that has passed, at most 1.
  static SovoFloat GetForwardFlyingPercentage(SovoFloat totalTime, SovoFloat timeStart, SovoFloat timeNow);
  SovoFloat ForwardFlyingPercentage() const;
  SovoFloat FlyingPercentage() const;

  int32_t AttackIndex() const { return m_AttackIndex; }
  SovoFloat Duration() const { return m_Duration; }
  bool Forward() const { return m_Forward; }
  SovoFloat TimeStart() const { return m_TimeStart; }
  SovoVector2 AmmoSourcePosition() const { return m_AmmoSourcePosition; }

 private:
  int32_t m_AttackIndex = 0;
  SovoFloat m_Duration;
  SovoFloat m_TimeStart;
  bool m_Forward = true;
  SovoVector2 m_AmmoSourcePosition;
  SovoVector2 m_AmmoDir;
  SovoFloat m_AmmoSpeed;
};

}  // namespace AILib
