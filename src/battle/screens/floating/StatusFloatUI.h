#pragma once

#include <optional>

#include "engine/scene/Ref.h"
#include "ui/world/FloatUI.h"

namespace engine {
class UIImage;
}
class CanvasGroupRevealer;
class SmoothSlider;

// What the floating statuses of monsters and walls share: an HP bar that glides to each new HP and a panel
// that shows for a number of seconds of real time (pause and battle speed leave the countdown alone) and then
// fades out by itself. While its panel is fully hidden a status neither counts down nor follows its target.
class StatusFloatUI : public FloatUI {
 public:
  void Describe(engine::Fields& fields) override;
  void DoUpdate() override;

  // Shows the panel and counts down from `duration`; a later call replaces the time left.
  virtual void ShowForDuration(float duration);
  void Hide();

  CanvasGroupRevealer* Revealer() const;
  float TimeLeft() const { return m_ShowDuration; }
  bool Initialized() const { return m_Initialized; }

  engine::Ref<SmoothSlider> m_HPSlider;
  engine::Ref<engine::UIImage> m_HpFill;

 protected:
  // The first call takes the panel, logs what the layout lacks (the buff row and the name only where the
  // status has them) and makes the panel fade without sliding or scaling; false when it had run before.
  bool InitStatus(std::optional<bool> hasBuffRow, std::optional<bool> hasName);
  // A new maximum and the current HP, shown at once.
  void ResetBar(float maxHp, float hp);
  // The bar glides to a new HP.
  void MoveBar(float hp);

  bool m_Initialized = false;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  float m_ShowDuration = 0;
};
