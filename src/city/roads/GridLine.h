#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}

// One line of the road grid overlay: a faint glowing stroke from its object's origin along x or z.
class GridLine : public engine::Component {
 public:
  inline static const engine::Color COLOR_START{0.8f, 0.8f, 0.8f, 0.4f};
  inline static const engine::Color COLOR_END{0.8f, 0.8f, 0.8f, 0.4f};
  static constexpr float kWidth = 0.05f;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  bool AlongX() const { return mAlongX; }
  void SetAlongX(bool alongX) { mAlongX = alongX; }

 private:
  engine::Ref<engine::LineRenderer> mLineRenderer;
  bool mAlongX = false;
};
