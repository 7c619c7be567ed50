#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class Slider;
struct Sprite;
class UIImage;
}  // namespace engine
class SovoGradient;

// A slider whose shown value glides towards its target: it closes five times the remaining gap a second and
// snaps once within one unit.
class SmoothSlider : public engine::Component {
 public:
  static constexpr float kRate = 5;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override { Init(); }
  void OnFrame() override { DoUpdate(); }

  virtual void Init();
  virtual void DoUpdate();
  float DecelValue(float current, float target) const;
  engine::Slider* Slider() const { return m_Slider.Get(); }

  float Value = 0;
  bool UpdateValueImmediately = false;

 protected:
  engine::Ref<engine::Slider> m_Slider;
};

// The smooth slider with a fill that turns from its own colour towards red past a share of the bar (the
// break gauge), or flashes.
class GradientSlider : public SmoothSlider {
 public:
  void Describe(engine::Fields& fields) override;
  void Init() override;
  void DoUpdate() override;

  engine::Ref<engine::UIImage> m_FillImg;
  float m_GradientTriggerPercent = 0.5f;
  engine::Ref<SovoGradient> m_BreakFillGradient;
  engine::Color m_OriginalColor = engine::Color::White();
  bool m_Flashing = false;
};

// Steps through a list of option texts with a backward and a forward button, wrapping at both ends; in the
// item sale screen it also shows the price of the chosen quantity.
class ValueSelector : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void OnChangeValue(int changeBy);
  void OnChangeValueReset();
  // The shown option as a whole number (the options are quantities).
  int CurrentValue() const;
  void SetSellCount(const std::shared_ptr<engine::Sprite>& icon, const std::string& text);
  void SetItemIconVisible(bool visible);
  void UpdateValuesList(std::vector<std::string> list, int index);
  void OnUpdateValuesList(std::vector<std::string> list);
  void OnClearValues();
  void OnSetValue(int index);

  std::vector<std::string> optionsStack;
  int32_t CurrentIndex = 0;
  engine::Ref<engine::Label> selectedValueDisplay;
  engine::Ref<engine::Button> fwdButton;
  engine::Ref<engine::Button> bwdButton;
  bool disableIfOut = false;
  bool isLocalized = false;
  engine::Ref<engine::UIImage> m_ItemIcon;
  engine::Ref<engine::Label> m_Count;

 private:
  void ShowOption();
  void ShowButtons();
  void ShowSalePrice();
};
