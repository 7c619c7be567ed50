/*
 * Connects menu screens and help buttons to scenes and web pages. TheannouncementUI turns its four
 * anchors into insets on the first show, then loads and shows the help page each time it opens.
 * HelpDisplay splits this into two steps: a display action loads a page, and ShowClicked shows it
 * once the load callback has set webViewReady. WebView::Load reports through that callback before
 * it returns, so the callbacks must be in place before loading.
 */
#include "app/shell/ShellScreens.h"

#include <cmath>
#include <iterator>

#include "app/launch/ConfigManager.h"
#include "app/shell/WebView.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Config.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(UIAbout);
TORV_COMPONENT(Navigator);
TORV_COMPONENT(TheannouncementUI);
TORV_SCREEN(TheannouncementUI, "TheannouncementUI");
TORV_COMPONENT(HelpDisplay);

namespace {

// The page addresses of the help panel are settings; without them the server's help page serves.
std::string PageSetting(std::string_view key, const std::string& fallback) {
  if (!engine::Services::Installed().config) return fallback;
  return engine::Services::GetConfig().GetString(key, fallback);
}

}  // namespace

// --- Navigator ---

void Navigator::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Action("NavigateTo", this, &Navigator::NavigateTo);
}

void Navigator::NavigateTo(int level) {
  // The list is a plain array, so an index outside 0 to 3 is logged and dropped before the lookup.
  if (level < 0 || level >= static_cast<int>(std::size(kSceneList))) {
    DebugUtils::Error("There is no scene " + std::to_string(level) + " in the scene list");
    return;
  }
  GetScene().LoadScene(kSceneList[level]);
}

// --- TheannouncementUI ---

void TheannouncementUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("ST", ST).Add("SB", SB).Add("SL", SL).Add("SR", SR).Add("m_WebView", m_WebView);
  fields.Action("OnClickClose", this, &TheannouncementUI::OnClickClose);
}

// Returns false and leaves x and y untouched when the anchor, its RectTransform or its canvas is
// missing, so the caller keeps that side's inset at 0.
bool TheannouncementUI::ScreenPoint(engine::SceneObject* anchor, float& x, float& y) {
  if (!anchor) return false;
  auto* rect = anchor->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas) return false;
  engine::Vec2 at = canvas->WorldToScreen(anchor->Position());
  x = at.x;
  y = at.y;
  return true;
}

void TheannouncementUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  if (ConfigManager::GameHelpPath.empty() || !m_WebView) return;
  // The anchors are measured once, on the first show that has both an address and a view; later
  // shows reuse those insets.
  if (!m_bInited) {
    m_WebView->SetShowToolbar(false);
    float x = 0, y = 0;
    WebView::Insets insets;
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    // Anchor heights count from the bottom of the screen, insets from its own edge. On a 1920 by
    // 1080 screen a top anchor at y 1000 gives an inset of 80, and a right anchor at x 1900 gives
    // 20.
    if (ScreenPoint(ST.Get(), x, y)) insets.top = static_cast<int>(std::lround(height - y));
    if (ScreenPoint(SB.Get(), x, y)) insets.bottom = static_cast<int>(std::lround(y));
    if (ScreenPoint(SL.Get(), x, y)) insets.left = static_cast<int>(std::lround(x));
    if (ScreenPoint(SR.Get(), x, y)) insets.right = static_cast<int>(std::lround(width - x));
    m_WebView->SetInsets(insets);
    m_bInited = true;
  }
  // Show does nothing for an address that has not loaded, so Load has to come first.
  m_WebView->Load(ConfigManager::GameHelpPath);
  m_WebView->Show(false, 0, 0);
}

void TheannouncementUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  // The listener is optional and runs before the view is hidden.
  if (OnMenuClose) OnMenuClose();
  if (m_WebView) m_WebView->Hide(false, 0, kHideSeconds);
}

void TheannouncementUI::OnClickClose() {
  HideScreen();
  MenuManagerTorv::Instance()->CloseMenu<TheannouncementUI>();
}

// --- HelpDisplay ---

void HelpDisplay::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("fade", fade).Add("transitionEdge", transitionEdge);
  fields.Add("topValue", topValue).Add("leftValue", leftValue).Add("bottomValue", bottomValue);
  fields.Add("rightValue", rightValue).Add("helpURL", helpURL).Add("NoticeURL", NoticeURL);
  fields.Action("OnDisplayHelp", this, &HelpDisplay::OnDisplayHelp);
  fields.Action("OnDisplayNotice", this, &HelpDisplay::OnDisplayNotice);
  fields.Action("ShowClicked", this, &HelpDisplay::ShowClicked);
  fields.Action("OnClickSendEmail", this, &HelpDisplay::OnClickSendEmail);
}

// Reuses the scene object and view when they exist and adds what is missing, so repeated calls do
// not pile up views. The two callbacks are set again each time.
void HelpDisplay::CreateWebView() {
  engine::SceneObject* holder = GetScene().Find("WebView");
  if (!holder) holder = &GetScene().Create("WebView");
  WebView* view = holder->GetComponent<WebView>();
  if (!view) view = &holder->AddComponent<WebView>();
  webView = view;
  // ShowClicked relies on this flag: a failed load clears it, even when an earlier page had
  // loaded.
  view->onLoadComplete = [this](bool success, const std::string& message) {
    if (success) {
      webViewReady = true;
    } else {
      webViewReady = false;
      DebugUtils::Error("Loading failed: " + message);
    }
  };
  view->onShouldClose = [this]() {
    if (WebView* shown = webView.Get()) {
      shown->Hide(fade, transitionEdge, kSlideSeconds, [] { DebugUtils::Log("Hide Finished."); });
      shown->SetShowToolbar(false);
    }
    // The view has already been hidden here with this panel's fade and edge. Answering true would
    // make RequestClose hide it a second time, without them.
    return false;
  };
}

void HelpDisplay::Open(const std::string& url) {
  // This order matters: it fills webView, which the next lines use, and sets the callback that
  // Load calls at once.
  CreateWebView();
  webView->SetInsets({topValue, leftValue, bottomValue, rightValue});
  webView->Load(url);
}

void HelpDisplay::OnDisplayHelp() {
  // An address already present wins over the setting. One taken from the settings is kept, so
  // later calls do not look it up again.
  if (helpURL.empty()) helpURL = PageSetting("help_page", ConfigManager::GameHelpPath);
  Open(helpURL);
}

void HelpDisplay::OnDisplayNotice() {
  if (NoticeURL.empty()) NoticeURL = PageSetting("notice_page", ConfigManager::GameHelpPath);
  Open(NoticeURL);
}

void HelpDisplay::ShowClicked() {
  // The flag tells that the last load succeeded, and the reference that there is still a view to
  // show.
  if (webViewReady && webView) {
    webView->Show(fade, transitionEdge, kSlideSeconds, [] { DebugUtils::Log("Show Finished."); });
    webView->SetShowToolbar(true);
    return;
  }
  DebugUtils::Log("Web view is not prepared yet. Trying to reload.");
  // This loads the help page without showing it; once it has loaded, another click brings it up.
  OnDisplayHelp();
}

void HelpDisplay::OnClickSendEmail() {
  std::string page = PageSetting("social_page", "");
  // Only a web address goes to the page opener.
  if (!engine::IsOpenableUrl(page)) {
    DebugUtils::Warning("No social page is set up");
    return;
  }
  engine::Services::Pages().OpenPage(page);
}
