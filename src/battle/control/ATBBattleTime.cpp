/*
 * Folds pause, speed and cinematic scale into the engine's single time scale, then divides the
 * cinematic part out again for its own clock.
 */
#include "battle/control/ATBBattleTime.h"

#include "engine/scene/Scene.h"

namespace {

engine::Time* EngineTime() {
  return engine::Scene::HasCurrent() ? &engine::Scene::Current().GetTime() : nullptr;
}

}  // namespace

ATBBattleTime::ATBBattleTime() {
  if (engine::Time* time = EngineTime()) m_UnscaledTime = time->UnscaledNow();
}

void ATBBattleTime::ApplyTimeScale() const {
  if (engine::Time* time = EngineTime()) time->SetTimeScale(m_Paused ? 0.0f : m_Speed * m_TimeScale);
}

void ATBBattleTime::SetPaused(bool paused) {
  m_Paused = paused;
  ApplyTimeScale();
}

void ATBBattleTime::SetATBSpeed(float speed) {
  m_Speed = speed;
  // While paused the value is only stored; SetPaused(false) applies it later.
  if (!m_Paused) ApplyTimeScale();
}

void ATBBattleTime::SetATBTimeScale(float timeScale) {
  m_TimeScale = timeScale;
  if (!m_Paused) ApplyTimeScale();
}

void ATBBattleTime::Update() {
  engine::Time* time = EngineTime();
  if (!time || m_TimeScale <= 0) return;
  // At speed 2 and scale 0.25 a real 0.02 s frame arrives as 0.01; dividing by 0.25 gives 0.04,
  // the step at speed 2 alone.
  const float delta = time->DeltaTime() / m_TimeScale;
  m_UnscaledDeltaTime = delta;
  m_UnscaledTime += delta;
}
