#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

// The game's web view over the platform's page opener: a page is loaded (an http or https address, anything
// else fails), then shown and hidden with the insets, edge and fade the screens ask for. A desktop shows the
// page in the system browser when the view is shown.
class WebView : public engine::Component {
 public:
  struct Insets {
    int top = 0, left = 0, bottom = 0, right = 0;
  };

  // Loads an address; the finished callback says whether it can be shown, with a message when not.
  void Load(const std::string& url);
  void Show(bool fade, int edge, float duration, std::function<void()> finished = {});
  void Hide(bool fade, int edge, float duration, std::function<void()> finished = {});
  void SetInsets(Insets insets) { m_Insets = insets; }
  void SetShowToolbar(bool show) { m_ShowToolbar = show; }

  // The page's close or back action: the view hides unless onShouldClose keeps it.
  void RequestClose();

  const std::string& Url() const { return m_Url; }
  bool Loaded() const { return m_Loaded; }
  bool Shown() const { return m_Shown; }
  bool ToolbarShown() const { return m_ShowToolbar; }
  const Insets& GetInsets() const { return m_Insets; }

  std::function<void(bool success, const std::string& message)> onLoadComplete;
  // The page asks to close (its close or back action); answering false keeps the view for later.
  std::function<bool()> onShouldClose;

 private:
  std::string m_Url;
  bool m_Loaded = false;
  bool m_Shown = false;
  bool m_ShowToolbar = true;
  Insets m_Insets;
};
