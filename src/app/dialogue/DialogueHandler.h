#pragma once

#include <array>
#include <string>

#include "app/dialogue/DialogueManager.h"
#include "app/dialogue/DialogueTyping.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine

// The dialogue screen: up to four portraits with their heads and mood marks, a background picture, the dim
// mask and the text box that types its words out. The dialogue manager runs the script and tells the screen
// what to show; the screen tells the manager when a move has completed or the player has tapped on.
class DialogueHandler : public ScreenHandlerUI5, public DialogueView {
 public:
  static constexpr int kPortraits = 4;
  // How far below its authored place a portrait stands once shown.
  static constexpr float kShownDrop = 37;
  // A move said to be instant still takes this long, so that its completion comes through the tween.
  static constexpr float kInstantMoveSeconds = 0.01f;
  // Tutorial sub-step whose text also names the player's city as {1}.
  static constexpr int kCityNameSubStep = 184;
  static constexpr const char* kMoodPrefabFolder = "Prefabs/";

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnDestroy() override;
  // The back key does not leave a conversation; the skip button does.
  bool HandleDeviceBack() override { return true; }

  // --- DialogueView ---
  void ResetScreen() override;
  void ShowCharacter(bool dim, int idx, const std::string& key, float pos, bool mirror) override;
  void MoveCharacter(int idx, float pos, float time, int mode) override;
  void SetMood(int idx, bool show, const std::string& model, const std::string& offset) override;
  void HideAllMoods() override;
  void SetBackground(bool show, const std::string& sprite) override;
  bool BackgroundShown() const override;
  void ShowDialogue(const std::string& title, const std::string& textKey, float time, int hopIdx) override;
  void HideConfirm() override;
  void ShowMask() override;

  // Tap on the text box: finishes the line while it types, else counts one event as done.
  void OnClickDialogue();
  void OnClickSkip();

  // The typing state, for the manager's tests and the scripted player.
  bool ContentInTyping() const { return m_ContentInTyping; }
  const std::string& Content() const { return m_Content; }

  std::array<engine::Ref<engine::UIImage>, kPortraits> ImgChars;
  std::array<engine::Ref<engine::UIImage>, kPortraits> ImgHeads;
  std::array<engine::Ref<engine::SceneObject>, kPortraits> ImgMoods;
  engine::Ref<engine::RectTransform> RectCanvas;
  engine::Ref<engine::Label> TxtName;
  engine::Ref<engine::Label> TxtContent;
  engine::Ref<engine::Label> TxtContinue;
  engine::Ref<engine::UIImage> ImgBackground;
  engine::Ref<engine::UIImage> ImgMask;
  engine::Ref<engine::Button> BtnConfirm;
  engine::Ref<engine::SceneObject> ContinueAni;
  engine::Ref<engine::Button> Skip;

  engine::Color m_DimColor{0.2f, 0.2f, 0.2f, 1};
  engine::Vec2 m_MoodInitOffset{160, 85};
  engine::Vec2 m_MoodInitOffsetMirror{160, 85};

 private:
  // The portrait's x for a position given as a fraction of the canvas width.
  float PortraitX(int idx, float pos) const;
  void Hop(int idx);
  void StartTyping();
  void StopTyping();
  void ShowContinue(bool indicator);
  engine::Task TypeContent();

  DialogueManager& Manager() const;

  std::array<float, kPortraits> m_ImgOldYs{};
  std::string m_Content;
  float m_NormalDelay = 0;
  float m_SpecifiedDelay = 0;
  bool m_ContentInTyping = false;
  bool m_ClickToContinue = false;
  DialogueTyping m_Typing;
  engine::TaskId m_TypingTask;
};
