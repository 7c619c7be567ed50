#include "app/shell/WebView.h"

#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(WebView);

void WebView::Load(const std::string& url) {
  m_Url = url;
  // The address comes from the server: only a web page may be opened from it.
  m_Loaded = engine::IsOpenableUrl(url);
  if (onLoadComplete) onLoadComplete(m_Loaded, m_Loaded ? std::string() : "not a web address");
}

void WebView::Show(bool fade, int edge, float duration, std::function<void()> finished) {
  (void)fade, (void)edge, (void)duration;  // the system browser opens the page as it likes
  if (m_Loaded && !m_Shown && engine::Services::Installed().pages) {
    m_Shown = engine::Services::Pages().ShowWebView(m_Url);
  }
  if (finished) finished();
}

void WebView::Hide(bool fade, int edge, float duration, std::function<void()> finished) {
  (void)fade, (void)edge, (void)duration;
  m_Shown = false;
  if (finished) finished();
}

void WebView::RequestClose() {
  if (onShouldClose && !onShouldClose()) return;
  Hide(false, 0, 0);
}
