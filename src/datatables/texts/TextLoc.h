#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

// Sits on a screen object with a label: the label's own text is a text key, and the label shows that key's
// text in the current language, following every language change within a frame. The key is read when the
// label is first shown (enabled in an active object), so one that starts hidden shows its text at once, and
// one shown again after a language change shows the new language at once.
class TextLoc : public engine::Component {
 public:
  // Takes the looked-up text and returns the text to show.
  using UpdateTextCallBack = std::function<std::string(const std::string&)>;

  // Shows another key's text.
  void newValue(std::string key);
  const UpdateTextCallBack& OnUpdateText() const { return m_OnUpdateText; }
  // A callback that differs from the current one is stored and applied at once; the same one again does
  // nothing. Callbacks are told apart by the identity the caller gives with them (the object that owns the
  // callback, say); without one, every callback given counts as new. An empty callback clears it.
  void OnUpdateText(UpdateTextCallBack callback, const void* identity = nullptr);
  void OnRefresh();

  // Refreshes every active label now.
  static void RefreshAll();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  const std::string& originalValue() const { return m_OriginalValue; }

 private:
  // Reads the label's text as the key and shows its text, if it has one.
  void Localise();
  void Show(const std::string& text);

  engine::Label* m_Text = nullptr;
  int32_t m_UpdateCount = 0;
  std::string m_OriginalValue;
  std::string m_Shown;  // what this component last put on the label
  UpdateTextCallBack m_OnUpdateText;
  const void* m_CallbackIdentity = nullptr;

  static std::vector<TextLoc*>& Active();
};
