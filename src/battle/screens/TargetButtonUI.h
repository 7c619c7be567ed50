#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine
class ATBMonsterInfo;
class CanvasGroupRevealer;

// A button for one target on offer: the monster's portrait and name. A click chooses the monster as the
// target, as a tap on its panel would, and tells the target panel which button it was.
class TargetButtonUI : public engine::Component {
 public:
  using ClickEvent = base::Event<TargetButtonUI&>;
  // What the name shows while no monster is registered.
  static constexpr const char* kNoName = "name";

  void Describe(engine::Fields& fields) override;

  void RegisterMonInfo(ATBMonsterInfo& monInfo);
  void DeregisterMonInfo();
  void OnClick();
  // Chooses the monster with the battle manager, then raises OnClicked.
  void TriggerOnClick();
  // Puts the monster's own name back on the button.
  void Unclick();
  ATBMonsterInfo* RegisteredMonInfo() const { return m_MonInfo.Get(); }

  engine::Ref<engine::UIImage> m_IconMon;
  engine::Ref<engine::Label> m_NameMon;
  engine::Ref<engine::Button> m_ButtonMon;
  engine::Ref<CanvasGroupRevealer> m_Revealer;

  ClickEvent OnClicked;

 private:
  engine::Ref<ATBMonsterInfo> m_MonInfo;
};
