/*
 * Lays out each shaft and its tip along the local x axis, then turns the whole object about the up
 * axis toward the direction.
 */
#include "battle/control/indicators/TargetLineIndicator.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/RandomMath.h"

namespace {
// Shafts and tips float this far above the ground so that they never fight with it.
constexpr float kLift = 0.1f;
}  // namespace

void TargetLineIndicator::Describe(engine::Fields& fields) {
  fields.Add("ArrowTips", ArrowTips).Add("ArrowShafts", ArrowShafts).Add("HeightScale", HeightScale);
}

void TargetLineIndicator::SetStartEnd(engine::Vec3 start, engine::Vec3 direction, float lengthScale,
                                      float widthScale) {
  engine::SceneObject& self = Object();
  for (size_t i = 0; i < ArrowShafts.size(); ++i) {
    self.SetPosition(start);
    self.SetLocalEulerAngles({0, 0, 0});
    // There may be fewer tips than shafts; a shaft without one takes the full length.
    engine::SceneObject* tip = i < ArrowTips.size() ? ArrowTips[i].Get() : nullptr;
    float length = lengthScale;
    if (tip) {
      tip->SetLocalScale({widthScale, widthScale, 1});
      length -= widthScale;
    }
    if (engine::SceneObject* shaft = ArrowShafts[i].Get()) {
      shaft->SetLocalScale({length, widthScale, HeightScale});
      shaft->SetLocalPosition({length / 2, kLift, 0});
    }
    // With length 10 and width 2 the shaft is 8 long and centred at 4, and the tip is centred at
    // 9, so the arrow ends at 10.
    if (tip) tip->SetLocalPosition({length + widthScale / 2, kLift, 0});
    // Measured from the x axis, because that is the way the arrow was laid out.
    const float yaw =
        SovoMath::SignedAngleBetween(engine::Vec3::Right(), direction.Normalized(), engine::Vec3::Up());
    self.SetLocalEulerAngles({0, yaw, 0});
  }
}

TORV_COMPONENT(TargetLineIndicator);
