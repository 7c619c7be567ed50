#include "battle/camera/BattleHudFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Canvas.h"

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// A point nearer the camera than this along the view counts as behind it.
constexpr float kNearest = 1;
// A monster's body reaches this share of its height to each side of its upright axis.
constexpr float kHalfWidthShare = 0.35f;
// Steps of the search: a first pass in whole units, then halvings of the last step.
constexpr float kSearchStep = 1;
constexpr int kRefinements = 5;

}  // namespace

engine::Vec2 BattleHudFraming::CanvasSize(float aspect) {
  const engine::Vec2 reference = engine::Canvas::kReferenceResolution;
  if (aspect <= 0) return reference;
  return {std::max(reference.x, reference.y * aspect), std::max(reference.y, reference.x / aspect)};
}

BattleHudFraming::CanvasPoint BattleHudFraming::Project(engine::Vec3 point, engine::Vec3 ground,
                                                        float distance, float angleDeg, float bearingDeg,
                                                        float fovDeg, float aspect) {
  const float a = angleDeg * kDegToRad;
  const float r = bearingDeg * kDegToRad;
  // From the ground point out to the camera; the camera looks back along it.
  const engine::Vec3 out{std::cos(a) * std::cos(r), std::sin(a), -std::cos(a) * std::sin(r)};
  const engine::Vec3 up{-std::sin(a) * std::cos(r), std::cos(a), std::sin(a) * std::sin(r)};
  // The screen's right: the camera looks along -out, and the world is left-handed.
  const engine::Vec3 across = engine::Cross(out, up);
  const engine::Vec3 v = point - (ground + out * distance);
  CanvasPoint p;
  p.depth = -engine::Dot(v, out);
  if (p.depth <= 0) return p;
  const float halfTan = std::tan(fovDeg / 2 * kDegToRad);
  const engine::Vec2 canvas = CanvasSize(aspect);
  p.y = engine::Dot(v, up) / (p.depth * halfTan) * canvas.y / 2;
  p.x = engine::Dot(v, across) / (p.depth * halfTan * aspect) * canvas.x / 2;
  return p;
}

float BattleHudFraming::StatusScale(float distance) {
  if (distance <= kStatusNearDistance) return 1;
  if (distance >= kStatusFarDistance) return kStatusFarScale;
  const float t = (distance - kStatusNearDistance) / (kStatusFarDistance - kStatusNearDistance);
  return 1 + (kStatusFarScale - 1) * t;
}

namespace {

// A rectangle of the canvas, measured from its middle, y up.
struct Box {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;
};

}  // namespace

bool BattleHudFraming::AllClear(const std::vector<Standing>& monsters, engine::Vec3 ground, float distance,
                                float angleDeg, float bearingDeg, float fovDeg, float aspect,
                                const Cover& cover) {
  const engine::Vec2 canvas = CanvasSize(aspect);
  const float halfW = canvas.x / 2;
  const float halfH = canvas.y / 2;
  // Each column reaches from the top of its side down to the foot of its last row.
  const float allyBottom = halfH - kAllyRowsTop - static_cast<float>(cover.allyRows) * kRowPitch;
  const float enemyBottom = halfH - kEnemyRowsTop - static_cast<float>(cover.enemyRows) * kRowPitch;
  auto underColumn = [&](const Box& b) {
    return (b.top > allyBottom && b.left < -halfW + kPanelReach) ||
           (b.top > enemyBottom && b.right > halfW - kPanelReach);
  };
  auto onScreen = [&](const Box& b) {
    return b.right > -halfW && b.left < halfW && b.top > -halfH && b.bottom < halfH;
  };
  for (const Standing& m : monsters) {
    const CanvasPoint foot = Project(m.foot, ground, distance, angleDeg, bearingDeg, fovDeg, aspect);
    const CanvasPoint head = Project(m.foot + engine::Vec3{0, m.height, 0}, ground, distance, angleDeg,
                                     bearingDeg, fovDeg, aspect);
    const bool inFront = foot.depth >= kNearest && head.depth >= kNearest;
    // Out of the camera's sight a bystander shows nowhere; what is framed must be in sight.
    if (!inFront) {
      if (m.bystander) continue;
      return false;
    }
    const float half = kHalfWidthShare * std::abs(head.y - foot.y);
    const Box body{std::min(foot.x, head.x) - half, std::max(foot.x, head.x) + half, foot.y, head.y};
    // Its depth along the view stands for its distance from the camera: never farther, so never smaller.
    const float scale = StatusScale(foot.depth);
    const float statusBottom = head.y + kStatusLift;
    const Box status{head.x - kStatusHalfWidth * scale, head.x + kStatusHalfWidth * scale, statusBottom,
                     statusBottom + kStatusHeight * scale};
    if (m.bystander) {
      if ((onScreen(body) && underColumn(body)) || (onScreen(status) && underColumn(status))) return false;
      continue;
    }
    const float outer = std::max({-body.left, body.right, -status.left, status.right});
    const float inner = std::min(std::abs(foot.x), std::abs(head.x)) - half;
    // The top: under the timeline, with room for the floating status over the head.
    if (head.y > halfH - kTopReach - kStatusRoom) return false;
    if (outer > halfW - kEdgeMargin) return false;
    // The sides: body and status clear of the team columns where they stand, the player's on the left.
    if (underColumn(body) || underColumn(status)) return false;
    // The bottom: above the turn controls in the middle, the point gauges in the corners.
    float lowest = -halfH + kEdgeMargin;
    if (cover.turnControls && inner < kControlsHalfWidth)
      lowest = -halfH + kControlsReach;
    else if (std::max(-body.left, body.right) > halfW - kGaugeWidth)
      lowest = -halfH + kGaugeReach;
    if (foot.y < lowest) return false;
  }
  return true;
}

float BattleHudFraming::ClearDistance(const std::vector<Standing>& monsters, engine::Vec3 ground,
                                      float angleDeg, float bearingDeg, float fovDeg, float aspect,
                                      const Cover& cover, float from, float limit) {
  auto clear = [&](float d) {
    return AllClear(monsters, ground, d, angleDeg, bearingDeg, fovDeg, aspect, cover);
  };
  if (clear(from)) return from;
  for (float d = from + kSearchStep; d < limit; d += kSearchStep) {
    if (!clear(d)) continue;
    float lo = d - kSearchStep;
    float hi = d;
    for (int i = 0; i < kRefinements; ++i) {
      const float mid = (lo + hi) / 2;
      (clear(mid) ? hi : lo) = mid;
    }
    return hi;
  }
  return limit;
}
