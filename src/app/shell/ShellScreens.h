#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

class WebView;

// The about screen: a tweened screen with nothing of its own.
class UIAbout : public ScreenHandlerUI5 {};

// Jumps to a scene of the game's scene list by its index.
class Navigator : public engine::Component {
 public:
  // The scenes in the order the game lists them.
  static constexpr const char* kSceneList[] = {"Entry", "appLauncher", "torv_city", "torv_transition"};

  void Describe(engine::Fields& fields) override;
  void NavigateTo(int level);
};

// The announcement screen: the help page in a web view inside the area that four anchors mark.
class TheannouncementUI : public ScreenHandlerUI5 {
 public:
  static constexpr float kHideSeconds = 0.4f;

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnClickClose();

  engine::Ref<engine::SceneObject> ST, SB, SL, SR;
  std::function<void()> OnMenuClose;
  bool m_bInited = false;
  engine::Ref<WebView> m_WebView;

 private:
  // An anchor's place on the screen in pixels from the bottom left.
  static bool ScreenPoint(engine::SceneObject* anchor, float& x, float& y);
};

// A help panel on a web view made on demand: help and notice pages, showing and hiding with a fade from a
// screen edge, and the game's social page.
class HelpDisplay : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.4f;

  void Describe(engine::Fields& fields) override;
  void OnDisplayHelp();
  void OnDisplayNotice();
  void ShowClicked();
  void OnClickSendEmail();

  WebView* View() const { return webView.Get(); }

  engine::Ref<WebView> webView;
  bool webViewReady = false;
  bool fade = true;
  int transitionEdge = 0;
  int topValue = 0, leftValue = 0, bottomValue = 0, rightValue = 0;
  std::string helpURL;
  std::string NoticeURL;

 private:
  void CreateWebView();
  void Open(const std::string& url);
};
