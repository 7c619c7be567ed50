#pragma once

#include <optional>
#include <string>
#include <vector>

#include "collection/ui/ItemSlotBase.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "protocol/records/ProgressRecords.h"

namespace engine {
class Animator;
class Label;
class SceneObject;
class TemplateRef;
}  // namespace engine

// One day of the month calendar: the day's first reward, the day number, an ordinary or a special look, and
// the marks for a claimable and a claimed day. A press shows the reward's tooltip; a claim is the calendar's.
class MonthRewardSlot : public ItemSlotBase {
 public:
  static constexpr const char* kDefaultStyle = "default";
  static constexpr const char* kPickedState = "Havetoreceive";

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnPointerClick(engine::PointerEventData& data) override;

  // rewards null hides the slot. A style other than "default", or none, is a special day; a special day not
  // yet claimed wears the effect made from effectTemplate.
  void Refresh(const std::vector<TorvProtocol::GeneralCardData>* rewards, int day, const std::string* style,
               int state, const engine::TemplateRef& effectTemplate);
  // The day's caption: "Day" and the day as two digits.
  static std::string DayText(int day);
  // The claimed mark and its animation; the special effect goes.
  void SetPicked();
  int Day() const { return m_Day; }
  const std::optional<TorvProtocol::GeneralCardData>& CardData() const { return curCardData; }

  engine::Ref<engine::Label> m_txtDay;
  int m_Day = 0;
  engine::Ref<engine::SceneObject> m_Bg;
  engine::Ref<engine::SceneObject> m_Bg_HighLight;
  engine::Ref<engine::SceneObject> m_PickedRoot;
  engine::Ref<engine::SceneObject> m_CanPickRoot;
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::Label> DayOutline;
  // Element 0 outlines a special day's number, element 1 an ordinary day's.
  std::vector<engine::Color> DayColors;
  engine::Ref<engine::SceneObject> SpecialFrame;
  engine::Ref<engine::SceneObject> specialEffect;
  std::optional<TorvProtocol::GeneralCardData> curCardData;
  engine::Ref<engine::Button> BtnClick;
};
