#include "datatables/texts/TextLoc.h"

#include <algorithm>

#include "base/Strings.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

TORV_COMPONENT(TextLoc);

std::vector<TextLoc*>& TextLoc::Active() {
  static std::vector<TextLoc*> active;
  return active;
}

void TextLoc::RefreshAll() {
  std::vector<TextLoc*> labels = Active();  // a callback may enable or disable labels
  for (TextLoc* label : labels) {
    if (std::find(Active().begin(), Active().end(), label) != Active().end()) label->OnRefresh();
  }
}

void TextLoc::OnCreate() {
  m_Text = GetComponent<engine::Label>();
  if (!m_Text)
    engine::LogWarning("No Text component found!!! Text localization require it in {}!!!", Object().Name());
}

void TextLoc::OnEnable() {
  Active().push_back(this);
  // Shown now, so the key's text has to be there in this frame: a label that starts hidden is shown by a
  // screen mid-frame, after the first-frame hooks ran, and would otherwise draw its key until the next one.
  if (m_OriginalValue.empty()) {
    Localise();
  } else if (m_UpdateCount < TextManager::GetInstance().UpdateCount()) {
    OnRefresh();  // the language changed while it was hidden
  }
  m_UpdateCount = TextManager::GetInstance().UpdateCount();
}

void TextLoc::OnDisable() {
  std::erase(Active(), this);
}

void TextLoc::OnFirstFrame() {
  // A key put on the label between OnEnable and now still counts.
  if (m_Text && m_Text->Text() != m_Shown) Localise();
}

void TextLoc::Localise() {
  if (!m_Text || m_Text->Text().empty()) return;
  std::string key(base::Trim(m_Text->Text()));
  const std::string& text = TextManager::GetInstance().GetText(key);
  if (text.empty()) return;
  m_OriginalValue = std::move(key);
  Show(text);
}

void TextLoc::Show(const std::string& text) {
  m_Text->SetText(m_OnUpdateText ? m_OnUpdateText(text) : text);
  m_Shown = m_Text->Text();
}

void TextLoc::OnFrame() {
  int32_t count = TextManager::GetInstance().UpdateCount();
  if (m_UpdateCount < count) {
    m_UpdateCount = count;
    OnRefresh();
  }
}

void TextLoc::OnRefresh() {
  if (!m_Text || m_Text->Text().empty()) return;
  const std::string& text = TextManager::GetInstance().GetText(m_OriginalValue);
  if (text.empty()) return;
  Show(text);
}

void TextLoc::newValue(std::string key) {
  m_OriginalValue = std::move(key);
  OnRefresh();
}

void TextLoc::OnUpdateText(UpdateTextCallBack callback, const void* identity) {
  bool same = callback ? identity != nullptr && identity == m_CallbackIdentity : !m_OnUpdateText;
  if (same) return;
  m_OnUpdateText = std::move(callback);
  m_CallbackIdentity = m_OnUpdateText ? identity : nullptr;
  OnRefresh();
}
