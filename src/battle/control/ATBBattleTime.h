#pragma once

// The battle's pace: the player's pause and speed, and the cinematic time scale that camera moves set for
// slow motion. During a battle it is the only writer of the engine's time scale, which is always speed x
// time scale, or 0 while paused. Its own clock runs at the battle speed but ignores the cinematic scale, so
// camera moves inside a slow-motion interlude keep their pace.
class ATBBattleTime {
 public:
  // Starts not paused, at speed 1 and time scale 1, its clock at the engine's unscaled time now.
  ATBBattleTime();

  bool Paused() const { return m_Paused; }
  void SetPaused(bool paused);
  float ATBSpeed() const { return m_Speed; }
  void SetATBSpeed(float speed);
  float ATBTimeScale() const { return m_TimeScale; }
  void SetATBTimeScale(float timeScale);
  // The opening sequence writes the speed without touching the engine's scale through the setter's rule.
  float& SpeedField() { return m_Speed; }
  // Applies speed x time scale (or 0 while paused) to the engine.
  void ApplyTimeScale() const;

  // The battle clock and its last step; both 0 while paused.
  float ATBUnscaledTime() const { return m_Paused ? 0 : m_UnscaledTime; }
  float ATBUnscaledDeltaTime() const { return m_Paused ? 0 : m_UnscaledDeltaTime; }

  // One frame of the battle clock: the engine's scaled frame time without the cinematic scale.
  void Update();

 private:
  bool m_Paused = false;
  float m_Speed = 1;
  float m_TimeScale = 1;
  float m_UnscaledTime = 0;
  float m_UnscaledDeltaTime = 0;
};
