#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

// Runs a line of server news along the ticker band: from the band's left edge until it has left on the
// other side, three times, and then asks the message service to take the ticker down.
class RollingTextController : public engine::Component {
 public:
  static constexpr float kSpeed = 100;  // canvas units a second
  static constexpr int kPasses = 3;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  // Starts the text from the band's edge; a message still running is dropped.
  void SetContent(const std::string& text);
  void CallbackComplete();

  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::RectTransform> MskFrame;
  float m_TxtPosX = 0;
  float m_RollingDis = 0;
  engine::TweenPtr m_Tweener;
};

// Turns the waiting icon about its own centre, a full turn a second of game time, and tucks it away by an
// offset while it should not be seen.
class SpinnerController : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 360;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void Show();
  void Hide();

  engine::Vec3 m_HiddenOffset{0, 2000, 0};

 private:
  engine::RectTransform* Rect();

  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Vec3 m_OrigLocalPosition;
  bool m_Recorded = false;
};
