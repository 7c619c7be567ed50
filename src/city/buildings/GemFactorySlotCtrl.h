#pragma once

#include <cstdint>

#include "city/buildings/GemFactoryManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Slider;
class UIImage;
}  // namespace engine

// One slot of the gem factory screen: the gem it holds, the time left while it crafts with a button that
// finishes it at once for diamonds, and a collect button once it is finished; locked slots show a lock.
class GemFactorySlotCtrl : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  // Binds a factory's record (by its uid, so a cleared account leaves nothing dangling) and shows it.
  void Init(const GemFactoryData* data);
  void RefreshSlotState();
  // Seconds until the slot's gem is done; negative once the time is up.
  int32_t GetCraftLeftTime() const;
  // The record shown, or null.
  GemFactoryData* Data() const;

  void OnClickCollect();
  void OnClickFinishInstantly();
  // The yes of the confirmation: pays the price of the time left now and finishes the slot.
  void DoFinishInstantly();

  int32_t Idx = 0;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::SceneObject> LockMask;
  engine::Ref<engine::Slider> SldTimeLeft;
  engine::Ref<engine::Label> TxtTimeLeft;
  engine::Ref<engine::Button> BtnCollect;
  engine::Ref<engine::Button> BtnFinishIntantly;

 private:
  eGemSlotState State() const;

  int32_t m_BUId = 0;
  bool m_Bound = false;
};
