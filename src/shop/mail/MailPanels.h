#pragma once

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

class CanvasGroupRevealer;
class GiftUI;
class MailUI;

// The side menu's messages page: the system-mail screen, rebuilt from the start each time it shows.
class ScreenHandler_LeftMenuMessageUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  // The back key goes on to the side menu.
  bool HandleDeviceBack() override { return false; }

  engine::Ref<CanvasGroupRevealer> m_Panel;
  engine::Ref<MailUI> m_MailUI;
  engine::Ref<engine::SceneObject> SysMailTabNotif;
  engine::Ref<engine::Label> TxtSysMailTabNotifNum;
};

// The side menu's gifts page: the gift-mail screen, rebuilt from the start each time it shows.
class ScreenHandler_LeftMenuGiftUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  bool HandleDeviceBack() override { return false; }

  // The gift screen of the registered gifts page, shown or not; none when the page was never made.
  static GiftUI* RegisteredGiftUI();

  engine::Ref<CanvasGroupRevealer> m_Panel;
  engine::Ref<GiftUI> m_GiftUI;
  engine::Ref<engine::SceneObject> GiftMailTabNotif;
  engine::Ref<engine::Label> TxtGiftMailTabNotifNum;
};
