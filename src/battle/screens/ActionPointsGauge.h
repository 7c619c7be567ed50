#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/tween/Ease.h"

namespace engine {
class Label;
}
class BattleTeam;

// A side's whole action points as a number on the battle screen. A gain pops the number along a scale
// curve; a loss lets the old number fall and fade while the new one fades in. Both run in battle time.
class ActionPointsGauge : public engine::Component {
 public:
  static constexpr float kFallDistance = 80;
  static constexpr float kFadeInSeconds = 0.4f;
  static constexpr float kFloatTextLife = 0.7f;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void OnActionPtsUpdated(int32_t value);

  int32_t LastValue() const { return lastValue; }
  engine::Label* Text() const { return m_Text.Get(); }
  engine::Label* FloatText() const { return floatText.Get(); }

  engine::AnimationCurve m_IncreaseCurve;
  float DecreaseTime = 0.7f;
  float ShowDelay = 0;

 protected:
  // The side followed: the battle manager's ally or enemy team.
  virtual std::shared_ptr<BattleTeam> Side() const = 0;

 private:
  engine::Task Increase();
  engine::Task Decrease(int32_t value);

  engine::Ref<engine::Label> m_Text;
  int32_t lastValue = 0;
  engine::Ref<engine::Label> floatText;
  std::shared_ptr<BattleTeam> m_Side;
};

class AllyActionPointsGauge : public ActionPointsGauge {
 protected:
  std::shared_ptr<BattleTeam> Side() const override;
};

class EnemyActionPointsGauge : public ActionPointsGauge {
 protected:
  std::shared_ptr<BattleTeam> Side() const override;
};
