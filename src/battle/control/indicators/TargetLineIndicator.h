#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// An arrow, or a fan of arrows, on the ground from the acting monster toward the touched spot. Each shaft is
// laid along its parent's x axis with the tip of the same index at its end; the three-pronged kind turns the
// prongs' parents apart in its template, so one layout gives three arrows.
class TargetLineIndicator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // Lays every shaft and its tip out for a line of `lengthScale` and `widthScale` from `start` along
  // `direction`; the tip's length comes out of the line's.
  void SetStartEnd(engine::Vec3 start, engine::Vec3 direction, float lengthScale, float widthScale);

  std::vector<engine::Ref<engine::SceneObject>> ArrowTips;
  std::vector<engine::Ref<engine::SceneObject>> ArrowShafts;
  float HeightScale = 1;
};
