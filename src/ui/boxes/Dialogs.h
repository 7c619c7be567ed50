#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
template <class T>
class ValueTween;
}  // namespace engine
class CanvasGroupRevealer;

// A yes/no question that features open through the registry and answer through its two events.
class ScreenHandler_ConfirmBox : public ScreenHandlerUI5 {
 public:
  using ConfirmBoxEventHandler = base::Event<>;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnDestroy() override;
  bool HandleDeviceBack() override;

  // The words and the answers; answers given to earlier openings are dropped.
  void SetMessage(const std::string& message, std::function<void()> onYesClicked,
                  std::function<void()> onNoClicked);
  void OnYesBtnClicked();
  void OnNoBtnClicked();

  ConfirmBoxEventHandler OnYesClicked;
  ConfirmBoxEventHandler OnNoClicked;
  engine::Ref<CanvasGroupRevealer> m_ConfirmPanel;
  engine::Ref<engine::Label> m_Message;
  engine::Ref<engine::Button> m_YesBtn;
  engine::Ref<engine::Button> m_NoBtn;

 private:
  void Answer(ConfirmBoxEventHandler& event);
};

// The floating toast of short results and refusals, white words on a pill: it rises while it fades in, holds
// a second and sinks back while it fades out. It is kept, disabled, between uses.
class PopUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(TWEEN_STATE, int32_t, START, KEEP, END);
  static constexpr float kHoldSeconds = 1;
  static constexpr float kCloseAfterSeconds = 3;
  static constexpr const char* kTextPath = "PopCanvas/PopPanel/text";

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  bool HandleDeviceBack() override { return false; }
  void OnScreenShow() override;
  void OnScreenHide() override;

  void Show(const std::string& strText);
  // Shows the text in a colour and closes the toast 3 s later, unless it is opened again before.
  void Show(const std::string& strText, engine::Color textColor);
  void Keep();
  void Hide();
  void OnTweenEnd();
  void SetColor(engine::Color textColor);
  void SetText(const std::string& text);
  TWEEN_STATE State() const { return m_TWEEN_STATE; }

  // The pill that carries the words: it rises, fades and sinks as one, in the toast's colour.
  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<engine::UIImage> m_Back;
  TWEEN_STATE m_TWEEN_STATE = TWEEN_STATE::START;
  float LocalYStartValue = 90;
  float LocalYEndValue = 60;
  float popStartTime = 0.4f;
  float popEndTime = 0.8f;

 private:
  static constexpr float kPillMinWidth = 320;
  static constexpr float kPillMaxWidth = 900;

  engine::Label* Text();
  // What rises, fades and sinks: the pill, or the words where there is none.
  engine::SceneObject* Body();
  engine::CanvasGroup* Group();
  float Alpha();
  void SetAlpha(float alpha);
  std::shared_ptr<engine::ValueTween<float>> FadeBody(float alpha, float duration);
  std::string Tag(TWEEN_STATE state) const;
  void Kill(TWEEN_STATE state);

  engine::Ref<engine::Label> m_Text;
};

// Asks whether to spend gems: to revive fallen monsters, or on another paid action.
class ScreenHandler_RespawnDialogue : public ScreenHandlerUI5 {
 public:
  static constexpr int32_t kQuestionText = 260;
  static constexpr int32_t kTitleText = 261;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  // Either button closes the dialogue first and then answers.
  void RegisterButtonCallback(std::function<void()> yesCallback, std::function<void()> noCallback);
  void SetToRespawnMode(int32_t diamondCost, int32_t chancesRemaining, int32_t respawnCount);
  void SetToNormalMode(int32_t diamondCost, const std::string& title, const std::string& content);
  void CloseScreen();
  void OnClickYes();
  void OnClickNo();

  engine::Ref<engine::Button> m_ButtonYes;
  engine::Ref<engine::Button> m_ButtonNo;
  engine::Ref<engine::Label> m_TextDiamondHave;
  engine::Ref<engine::Label> m_TextDiamondCost;
  engine::Ref<engine::Label> m_TextChancesRemaining;
  engine::Ref<engine::Label> m_TextMainQuestion;
  engine::Ref<engine::Label> m_TextTitle;
  engine::Ref<engine::SceneObject> m_RemainingText;

 private:
  void ShowOwnedDiamonds();

  std::function<void()> m_OnYes;
  std::function<void()> m_OnNo;
};

// A frame with one line of words and one button.
class SimpleMsgUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  void RefreshUI(const std::string& des, std::function<void()> onYes);
  void OnClickOK();
  void OnClickConfirm();

  engine::Ref<engine::Label> TextDes;
  engine::Ref<engine::Button> BtnConfrim;

 private:
  std::function<void()> m_OnYes;
};
