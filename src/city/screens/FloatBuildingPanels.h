#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Button;
class Label;
class Slider;
class SpriteRenderer;
class UIImage;
}  // namespace engine
namespace TorvProtocol {
struct TrainerCardInfo;
}
class IResCollector;

// The small panels that float over single buildings, made by the float manager from their templates. Each
// stands over its building facing the same way as the camera; the owner shows, hides and closes it, and
// the short-lived ones go by themselves a moment after they were shown.

// The construction progress bar with the time left.
class ScreenHandler_BuildPrgUI : public FloatUIHandlerBase {
 public:
  void Describe(engine::Fields& fields) override;
  void SetTime(const std::string& time);
  void SetProgress(float p);

  engine::Ref<engine::Label> TextTimeLeft;
  engine::Ref<engine::Slider> SliderProgress;
};

// The share of an area buff a house or a factory gets, with the buff's icon.
class ScreenHandler_BuffIconUI : public FloatUIHandlerBase {
 public:
  void Describe(engine::Fields& fields) override;
  void SetBuff(int type, int value);
  // The icon of an area buff type; empty for a type that has none.
  static std::string BuffIconName(int type);

  engine::Ref<engine::Label> BuffValue;
  engine::Ref<engine::UIImage> BuffIcon;
};

// The bobbing bubble over a hall, a factory or a shrine with something to collect; a tap collects.
class ScreenHandler_ResCollectUI : public FloatUIHandlerBase {
 public:
  static constexpr float kBobHeight = 2;
  static constexpr float kBobSpeed = 4;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void SetResCollector(IResCollector* collector);
  void Collect();
  // The bubble's icon for a resource; empty for one it has no icon for.
  static std::string ResourceIconName(int resType);

  engine::Ref<engine::Button> BtnCollect;

 private:
  IResCollector* m_ResCollector = nullptr;  // the building that holds this panel and closes it before it goes
  engine::Vec3 m_BtnLocPos;
};

// A panel that destroys itself a fixed time after it is shown.
class FloatUIHandlerTimed : public FloatUIHandlerBase {
 public:
  void ShowScreen() override;
  virtual float DelayTime() const = 0;

 private:
  engine::Task CloseLater(float seconds);
};

// "+120" with the resource's icon, over a factory that was just collected.
class ScreenHandler_ResGainUI : public FloatUIHandlerTimed {
 public:
  static constexpr float DELAY_TIME = 1.5f;

  void Describe(engine::Fields& fields) override;
  float DelayTime() const override { return DELAY_TIME; }
  void SetResCollector(int resType, int num);

  engine::Ref<engine::UIImage> ImgRes;
  engine::Ref<engine::Label> TxtNum;
};

// A house's happy or unhappy face, for a moment.
class ScreenHandler_HouseFaceUI : public FloatUIHandlerTimed {
 public:
  static constexpr float DELAY_TIME = 1.5f;

  void Describe(engine::Fields& fields) override;
  float DelayTime() const override { return DELAY_TIME; }
  void SetFace(bool happy);

  engine::Ref<engine::UIImage> ImgFace;
};

// The trainer card a building gave: its background by stars, its picture and its stars. It rises as it goes.
class ScreenHandler_TcCollectUI : public FloatUIHandlerTimed {
 public:
  static constexpr float DELAY_TIME = 1.6f;
  static constexpr float kRisePerFrame = 0.035f;

  void Describe(engine::Fields& fields) override;
  void OnLateFrame() override;
  void ShowScreen() override;
  float DelayTime() const override { return DELAY_TIME; }
  void SetTrainerCard(const TorvProtocol::TrainerCardInfo& tcInfo);

  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::UIImage> ImgBg;
  engine::Ref<engine::UIImage> ImgType;
  std::vector<engine::Ref<engine::SceneObject>> Stars;
};

// The unhappy icon over a house; a tap selects the house and opens its information.
class ScreenHandler_UnhappyUI : public FloatUIHandler {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void ClickIcon();

  engine::Ref<engine::SpriteRenderer> BtnUnhappy;
};

// "Level up!" over a building that reached a new level.
class ScreenHandler_LevelUpUI : public FloatUIHandler {
 public:
  static constexpr float DELAY_TIME = 2.5f;

  void Describe(engine::Fields& fields) override;
  void ShowScreen() override;

  engine::Ref<engine::Label> TxtInfo;

 private:
  engine::Task CloseLater(float seconds);
};
