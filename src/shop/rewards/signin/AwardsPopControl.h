#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GridLayout;
class Label;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine
namespace TorvProtocol {
struct R_SignawardGetDays;
}

// One accumulative award in the calendar's list: the day it needs and a claim button that works only while
// the award is due.
class AwardsPopSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // state is a SignInManager::REARD_STATE_LOG.
  void Refresh(int day, int state);
  void OnClickPick();
  int Day() const { return m_Day; }
  int State() const { return m_ReardState; }

  engine::Ref<engine::Label> m_txtDes;
  int m_Day = 0;
  engine::Ref<engine::Label> m_txtBtn;
  engine::Ref<engine::UIImage> m_BtnImage;
  std::shared_ptr<engine::Sprite> m_spCanPick;
  std::shared_ptr<engine::Sprite> m_spPicked;
  int m_ReardState = -1;
};

// The calendar's list of accumulative awards, one slot a configured day, with the sign-in days so far.
class AwardsPopControl : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void Refresh(const TorvProtocol::R_SignawardGetDays& records);
  void OnClickClose();

  engine::Ref<engine::GridLayout> m_GridLayoutGroup;
  engine::Ref<engine::SceneObject> m_AwardsPopSlot;
  engine::Ref<engine::Label> m_txtDay;
};
