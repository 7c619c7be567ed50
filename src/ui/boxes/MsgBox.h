#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
namespace TorvProtocol {
struct GeneralCardData;
}
class RollingTextController;
class ScreenHandler_MsgBoxUI;
class ScreenHandler_MsgPopupUI;

// The button layout of a message box.
TORV_ENUM(eMsgStyle, int32_t, YesNo, YesNoWithPrice, OK, NoButton);

// How every feature talks to the player: questions with yes and no, OK boxes, boxes with an icon and a
// price, the list of rewards, the short self-closing warning, the network layer's error box, the waiting
// icon during server calls and the news ticker. The boxes are ordinary screens opened through the
// registry; this service only remembers weak references to them, so a scene change that took them away
// makes the next call build them anew.
//
//   MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, "Leave?", "The stars are lost.", [] { Leave(); }, {});
class MsgBox {
 public:
  using Callback = std::function<void()>;

  static MsgBox& Instance();

  // Each open call returns false when its screen cannot be made (the registry has said why).
  bool OpenMsgBox(eMsgStyle style, const std::string& title, const std::string& txt, Callback yesCallback,
                  Callback noCallback);
  void CloseMsgBox();
  bool OpenMsgBoxWithIcon(eMsgStyle style, const std::string& icon, const std::string& title,
                          const std::string& txt, Callback yesCallback, Callback noCallback, int32_t costId,
                          int32_t price);
  bool OpenMsgBoxWithRewards(const std::vector<TorvProtocol::GeneralCardData>& rewards,
                             const std::string& title, const std::string& txt, Callback okCallback);
  bool OpenPopupMsg(const std::string& txt);
  bool OpenErrorMsgBox(const std::string& title, const std::string& txt, Callback yesCallback,
                       bool stopHeartBeat);

  void OpenWaitingHint();
  void CloseWaitingHint();
  bool IsWaitingHintShown() const;

  void OpenRollingText(const std::string& txt);
  void CloseRollingText();

  // Label and colour (an index into the box's button images) of the open plain box's buttons.
  void SetYesBtnStyle(const std::string& btnText, int btnColor);
  void SetNoBtnStyle(const std::string& btnText, int btnColor);
  void SetOkBtnStyle(const std::string& btnText, int btnColor);
  // Delays the appearance of the open plain box: seconds, or below 0 until a transition screen has gone.
  void SetDelayShow(float delay, bool canClick);

  // The template names the service loads itself.
  static constexpr const char* kWaitingHintTemplate = "LoadingIcon";
  static constexpr const char* kTickerTemplate = "TipsUI";

 private:
  MsgBox() = default;
  ScreenHandler_MsgBoxUI* OpenPlainBox() const;

  engine::Ref<ScreenHandler_MsgBoxUI> m_MsgBoxHandler;
  engine::Ref<ScreenHandler_MsgPopupUI> m_MsgPopupHandler;
  engine::Ref<engine::SceneObject> m_WaitingHint;
  engine::Ref<RollingTextController> m_RollingTxtCtrl;
};
