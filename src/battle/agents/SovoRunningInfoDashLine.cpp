/*
 * Turns a path of ground points into a dense row of line vertices, then scrolls the line's texture
 * and fades it out. Init builds the line and resets clock, alpha and state, so calling it again
 * restarts the display from any state. OnFrame carries the state from Opaque through Fading to
 * Hide, and does nothing once there.
 */
#include "battle/agents/SovoRunningInfoDashLine.h"

#include "app/caches/SovoStage.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "simulation/math/SovoMath.h"

using AILib::SovoFloat;

namespace {

// The dashes scroll this many texture lengths a second, and repeat twice a ground unit.
constexpr float kScrollSpeed = 2.0f;
constexpr float kDashesPerUnit = 2.0f;
constexpr float kQuarterTurn = 90.0f;

}  // namespace

void SovoRunningInfoDashLine::OnCreate() {
  if (SovoStage* stage = SovoStage::Instance(); stage && stage->StageTransform())
    Object().SetParent(stage->StageTransform());
}

void SovoRunningInfoDashLine::Init(const std::vector<AILib::SovoVector2>& pointList,
                                   const std::vector<SovoFloat>& distanceList, SovoFloat speed) {
  m_PointList = pointList;
  m_DistanceList = distanceList;
  m_DeltaTimeSinceInit = 0;
  m_Alpha = 1;
  m_LineForRunningInfo = Object().GetComponent<engine::LineRenderer>();
  engine::LineRenderer* line = m_LineForRunningInfo.Get();
  // Alpha goes back to 1 because a restarted line must begin opaque, even if an earlier run faded
  // it.
  if (line && line->SharedMaterial()) m_Color = line->SharedMaterial()->MainColor().WithAlpha(1);
  m_FadingState = FadingState::Opaque;
  if (!line) return;

  SovoFloat total;
  int vertices = 0;
  for (const SovoFloat& leg : m_DistanceList) {
    total += leg;
    vertices += SovoFloat::RoundUp(leg);
  }
  // A path of 12 units at speed 3 gives 4 seconds, so fading starts after 2.
  m_EstimatedDuring =
      speed != SovoFloat::ZERO ? total.floatValue() / speed.floatValue() : kEstimateWithoutSpeed;
  if (total.floatValue() <= kShortestPath) {
    line->SetEnabled(false);
    return;
  }
  std::vector<engine::Vec3> positions;
  positions.reserve(static_cast<size_t>(vertices));
  for (size_t i = 0; i < m_DistanceList.size() && i + 1 < m_PointList.size(); ++i) {
    // A leg of 2.5 gives 3 steps, at one third, two thirds and the end. Counting from 1 keeps a
    // corner from appearing twice where two legs meet, and a leg of length zero adds no vertex and
    // never divides by zero.
    const int steps = SovoFloat::RoundUp(m_DistanceList[i]);
    for (int k = 1; k <= steps; ++k) {
      const SovoFloat t =
          SovoFloat::FromRaw(k * SovoFloat::INT_SCALE) / SovoFloat::FromRaw(steps * SovoFloat::INT_SCALE);
      const AILib::SovoVector2 at = AILib::SovoVector2::Lerp(m_PointList[i], m_PointList[i + 1], t);
      positions.push_back({at.x.floatValue(), kHeight, at.z.floatValue()});
    }
  }
  line->SetPositions(std::move(positions));
  line->SetWidth(kWidth, kWidth);
  std::shared_ptr<engine::Material> material = line->GetMaterial();
  const glm::vec4 st = material->GetVector("_MainTex_ST");
  // Tiling grows with the path so that the dashes keep their length: 10 units give 20 repeats.
  material->SetVector("_MainTex_ST", {kDashesPerUnit * total.floatValue(), 0, st.z, st.w});
  material->SetMainColor(m_Color);
  line->SetEnabled(true);
}

void SovoRunningInfoDashLine::Scroll() {
  if (auto material = m_LineForRunningInfo->GetMaterial())
    material->SetMainTextureOffset({-kScrollSpeed * m_DeltaTimeSinceInit, 0});
}

void SovoRunningInfoDashLine::OnFrame() {
  if (!m_LineForRunningInfo) return;
  const float delta = GetTime().DeltaTime();
  m_DeltaTimeSinceInit += delta;
  switch (m_FadingState) {
    case FadingState::Opaque:
      Scroll();
      if (m_DeltaTimeSinceInit > m_EstimatedDuring * 0.5f) m_FadingState = FadingState::Fading;
      break;
    case FadingState::Fading: {
      m_Alpha -= delta;
      // As m_Alpha falls from 1 to 0 in a second, the angle falls from 90 to 0 in whole degrees;
      // 0.5 gives 45. The sine makes the fade slow at first and faster towards the end.
      m_Color.a = AILib::SovoMath::Sin(static_cast<float>(static_cast<int>(m_Alpha * kQuarterTurn)));
      m_LineForRunningInfo->GetMaterial()->SetMainColor(m_Color);
      Scroll();
      if (m_Alpha <= 0) {
        m_LineForRunningInfo->SetEnabled(false);
        m_FadingState = FadingState::Hide;
      }
      break;
    }
    case FadingState::Hide:
      break;
  }
}

TORV_COMPONENT(SovoRunningInfoDashLine);
