#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/boxes/MsgBox.h"

namespace engine {
class Animator;
class Button;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;
class UISound;
class UpdateGridContent;

// The plain message box: a title, words and up to three answers. There is one; opening it again while it is
// up replaces its words, buttons and answers.
class ScreenHandler_MsgBoxUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  // The back key closes the box like its close button, answering nothing.
  bool HandleDeviceBack() override;
  // A delayed appearance that is cancelled (the box reopened) shows the box and lifts the click mask.
  void CancelPendingTasks() override;

  void SetMsgBox(eMsgStyle style, const std::string& title, const std::string& txt,
                 MsgBox::Callback yesCallback, MsgBox::Callback noCallback);
  void UpdateText(const std::string& txt);
  void SetYesBtnImg(int i);
  void SetNoBtnImg(int i);
  void SetOkBtnImg(int i);
  void SetDelay(float delay, bool canClick);
  bool IsDelayPending() const { return m_DelayPending; }

  void onClickConfirm();
  void onClickNo();
  void onClickClose();

  engine::Ref<CanvasGroupRevealer> MainPanel;
  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::Button> BtnClose;
  engine::Ref<engine::Button> BtnYes;
  engine::Ref<engine::Button> BtnNo;
  engine::Ref<engine::Button> BtnOk;
  engine::Ref<engine::Label> TextBtnYes;
  engine::Ref<engine::Label> TextBtnNo;
  engine::Ref<engine::Label> TextBtnOk;
  // Button faces by colour: 0 green, 1 orange, 2 red, 3 blue, 4 cream.
  std::vector<std::shared_ptr<engine::Sprite>> BtnSprites;
  MsgBox::Callback m_cbOnYes;
  MsgBox::Callback m_cbOnNo;
  float delayTime = 0;
  bool canClickInDelay = false;

 private:
  void SetBtnImg(engine::Button* button, int i);
  void Close();
  void EndDelay();
  engine::Task ShowAfterDelay(float delay);

  bool m_DelayPending = false;
  engine::TaskId m_DelayTask;
};

// A message box with a picture, and a price on its yes button when it asks the player to spend. Each
// opening makes a fresh box (it is destroyed when it closes).
class ScreenHandler_MsgBoxWithIconUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  void SetMsgBox(eMsgStyle style, const std::string& icon, const std::string& title, const std::string& txt,
                 MsgBox::Callback yesCallback, MsgBox::Callback noCallback, int32_t costId, int32_t price);
  void ClickCloseButton();
  void OnClickYes();
  void OnClickNo();

  engine::Ref<CanvasGroupRevealer> MainPanel;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::Button> BtnClose;
  engine::Ref<engine::Button> BtnYes;
  engine::Ref<engine::Button> BtnNo;
  engine::Ref<engine::Button> BtnOk;
  engine::Ref<engine::Button> BtnYesWithPrice;
  engine::Ref<engine::UIImage> ImgCost;
  engine::Ref<engine::Label> TxtPrice;

 private:
  MsgBox::Callback m_OnYes;
  MsgBox::Callback m_OnNo;
};

// The network layer's failure box: one button, whose answer (a reboot, usually) also runs on the back key.
class ScreenHandler_MsgErrorUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  void SetContent(const std::string& title, const std::string& txt, MsgBox::Callback yesCallback);
  void ClickCloseButton();
  void OnClickDialog();

  engine::Ref<CanvasGroupRevealer> MainPanel;
  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::Button> BtnDialog;

 private:
  MsgBox::Callback m_OnYes;
};

// The short warning that slides in, stays and closes itself 3.5 s after it was last shown.
class ScreenHandler_MsgPopupUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kShowSeconds = 3.5f;
  static constexpr const char* kAnimState = "WarningInfo";

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnUpdate() override;
  // The warning never takes the back key.
  bool HandleDeviceBack() override { return false; }

  void SetMsg(const std::string& txt);

  engine::Ref<engine::Label> TxtContent;
  float m_CurTime = 0;
  bool m_Show = false;
  engine::Ref<engine::Animator> m_Animator;
};

// The list of what the player was given, with one OK. It is only hidden when answered and reused by the
// next list.
class CommonAwardUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  void RefreshUI(const std::vector<TorvProtocol::GeneralCardData>& rewards, const std::string& title,
                 const std::string& des, MsgBox::Callback okCallback);
  void OnClickOK();
  void OnClickClose();

  engine::Ref<engine::Label> m_title;
  engine::Ref<engine::Label> m_Des;
  engine::Ref<UpdateGridContent> m_RewardGridLayoutGroup;
  // The sample reward tile (an item slot) that the grid copies.
  engine::Ref<engine::SceneObject> m_RewardSlot;
  engine::Ref<UISound> Sound;
  engine::Ref<engine::Button> BtnOk;

 private:
  MsgBox::Callback m_OnOk;
};
