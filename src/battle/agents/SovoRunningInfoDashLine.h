#pragma once

#include <vector>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

namespace engine {
class LineRenderer;
}

// A dashed line along the path a monster is about to run. Its dashes scroll along the way; halfway through
// the estimated running time it fades out over a second.
class SovoRunningInfoDashLine : public engine::Component {
 public:
  TORV_NESTED_ENUM(FadingState, int, Opaque = 0, Fading = 1, Hide = 2);

  static constexpr float kWidth = 0.15f;
  static constexpr float kHeight = 0.1f;
  // A path this short or shorter shows nothing.
  static constexpr float kShortestPath = 2.0f;
  static constexpr float kEstimateWithoutSpeed = 2.0f;

  // Lays the line through the points, leg i from point i to point i + 1 with the given length, and starts
  // it anew; `speed` in ground units a second.
  void Init(const std::vector<AILib::SovoVector2>& pointList,
            const std::vector<AILib::SovoFloat>& distanceList, AILib::SovoFloat speed);

  FadingState State() const { return m_FadingState; }
  float EstimatedDuring() const { return m_EstimatedDuring; }
  float Alpha() const { return m_Alpha; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Scroll();

  engine::Ref<engine::LineRenderer> m_LineForRunningInfo;
  std::vector<AILib::SovoVector2> m_PointList;
  std::vector<AILib::SovoFloat> m_DistanceList;
  float m_DeltaTimeSinceInit = 0;
  float m_Alpha = 1;
  engine::Color m_Color = engine::Color::White();
  float m_EstimatedDuring = 0;
  FadingState m_FadingState = FadingState::Hide;
};
