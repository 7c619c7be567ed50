/*
 * Edits one line of UTF-8 text and mirrors it into a label. Loaded, set, typed and pasted text all
 * goes through Insert, which filters it, and edits end in Changed, which redraws before it tells
 * the listeners. Focus is kept apart from selection: OnSelect grants it only to an interactable
 * field, and keys do nothing without it. The caret counts characters, not bytes, so the text is
 * decoded before it is indexed.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/input/Input.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

constexpr char32_t kPasswordDot = U'\u2022';
constexpr char32_t kCaret = U'|';

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7F;
}

}  // namespace

void InputField::Describe(Fields& fields) {
  Selectable::Describe(fields);
  fields.Add("m_Text", m_Text).Add("m_ContentType", m_ContentType).Add("m_CharacterLimit", m_CharacterLimit);
  fields.Add("m_TextLabel", m_TextLabel).Add("m_Placeholder", m_Placeholder).Add("m_OnEndEdit", m_OnEndEdit);
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  // Describe binds m_Text directly, so the loaded text is taken out and inserted again to meet the
  // limit and the content type.
  std::string text = std::move(m_Text);
  m_Text.clear();
  m_Caret = 0;
  Insert(text);
  // Insert redraws nothing when no character got in; this still sets up the label and placeholder
  // of an empty field.
  ShowText();
}

bool InputField::Allows(char32_t c, size_t at) const {
  if (IsControl(c)) return false;
  switch (m_ContentType) {
    case InputContent::eIntegerNumber:
      // A minus passes only at the very start: typing 12-3 into an empty field leaves 123.
      return (c >= U'0' && c <= U'9') || (c == U'-' && at == 0);
    case InputContent::eAlphanumeric:
      return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    default:
      return true;
  }
}

void InputField::Insert(std::string_view typed) {
  std::u32string chars = base::DecodeUtf8(m_Text);
  size_t caret = std::min(chars.size(), static_cast<size_t>(std::max(0, m_Caret)));
  bool changed = false;
  for (char32_t c : base::DecodeUtf8(typed)) {
    // With a limit of 5, inserting XYZ into abc at caret 1 gives aXYbc and caret 3; Z is dropped.
    if (m_CharacterLimit > 0 && chars.size() >= static_cast<size_t>(m_CharacterLimit)) break;
    if (c == U'\n' || c == U'\r' || !Allows(c, caret)) continue;
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), c);
    ++caret;
    changed = true;
  }
  // Stored before Changed, which draws the caret and may run listeners that read it.
  m_Caret = static_cast<int>(caret);
  if (!changed) return;
  m_Text = base::EncodeUtf8(chars);
  Changed();
}

void InputField::SetText(std::string text) {
  if (text == m_Text) return;
  m_Text.clear();
  m_Caret = 0;
  Insert(text);
  // Insert reports a change only when a character got in, so a text that is empty or wholly
  // filtered out is reported here.
  if (m_Text.empty()) Changed();
  // Counted afresh because a listener may have changed the text meanwhile.
  m_Caret = static_cast<int>(base::Utf8Length(m_Text));
  ShowText();
}

void InputField::SetContentType(InputContent type) {
  // Text already in the field is not filtered again; only its display changes.
  m_ContentType = type;
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which means none.
  m_CharacterLimit = std::max(0, limit);
  if (m_CharacterLimit > 0 && base::Utf8Length(m_Text) > static_cast<size_t>(m_CharacterLimit)) {
    // Cuts from the end: abcdef with a limit of 4 becomes abcd. The prefix is copied first because
    // SetText clears m_Text before inserting.
    SetText(std::string(base::Utf8Prefix(m_Text, static_cast<size_t>(m_CharacterLimit))));
  }
}

void InputField::SetTextLabel(Label* label) {
  m_TextLabel = label;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  m_Placeholder = placeholder;
  ShowText();
}

std::string InputField::DisplayText() const {
  if (m_ContentType != InputContent::ePassword) return m_Text;
  std::string dots;
  // One dot per character, not per byte, so the caret index fits the dots as well as the text.
  for (size_t i = 0, n = base::Utf8Length(m_Text); i < n; ++i)
    base::AppendUtf8(dots, kPasswordDot);
  return dots;
}

void InputField::Changed() {
  ShowText();
  // Listeners get a copy, so one that calls SetText doesn't alter the string the others are
  // reading.
  std::string text = m_Text;
  Guarded("a text change", [&] { OnValueChanged.Raise(text); });
}

void InputField::ShowText() {
  if (Label* label = m_TextLabel.Get()) {
    label->SetRichText(false);  // what the player typed is never markup
    std::u32string shown = base::DecodeUtf8(DisplayText());
    // Caret 1 in ab shows a|b. The clamp keeps the position valid should the caret lie past the
    // end.
    if (m_Focused) shown.insert(shown.begin() + std::min<std::ptrdiff_t>(m_Caret, shown.size()), kCaret);
    label->SetText(base::EncodeUtf8(shown));
  }
  if (Graphic* placeholder = m_Placeholder.Get())
    placeholder->Object().SetActive(m_Text.empty() && !m_Focused);
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  if (!IsInteractable()) return;
  m_Focused = true;
  m_Caret = static_cast<int>(base::Utf8Length(m_Text));
  ShowText();
}

void InputField::OnDeselect(BaseEventData& data) {
  Selectable::OnDeselect(data);
  if (!m_Focused) return;
  // Cleared before the redraw and the callbacks, so the caret is gone from the label and a second
  // deselect reports no second end of edit.
  m_Focused = false;
  ShowText();
  std::string text = m_Text;
  Guarded("the end of an edit", [&] {
    m_OnEndEdit.Invoke();
    OnEndEdit.Raise(text);
  });
}

void InputField::OnPointerClick(PointerEventData&) {
  // Covers a field that is selected but not focused, such as one that was not interactable when it
  // was selected.
  if (IsInteractable() && !m_Focused) {
    BaseEventData data;
    OnSelect(data);
  }
}

void InputField::OnUpdateSelected(BaseEventData& data) {
  if (!m_Focused || !IsInteractable()) return;
  int length = static_cast<int>(base::Utf8Length(m_Text));
  bool control = Input::GetKey(Key::eControl);
  if (control && Input::GetKeyDown(Key::eV)) {
    // Ctrl+V takes the place of typed text for this frame, even when no clipboard is installed.
    if (Services::Installed().clipboard) Insert(Services::GetClipboard().Text());
  } else if (!Input::InputString().empty()) {
    Insert(Input::InputString());
  }
  auto erase = [&](int at) {
    std::u32string chars = base::DecodeUtf8(m_Text);
    if (at < 0 || at >= static_cast<int>(chars.size())) return;
    chars.erase(chars.begin() + at);
    m_Text = base::EncodeUtf8(chars);
    Changed();
  };
  if (Input::GetKeyDown(Key::eBackspace) && m_Caret > 0) {
    // The caret moves first because erase redraws: Backspace in abc at caret 2 removes b and
    // leaves ac with caret 1.
    --m_Caret;
    erase(m_Caret);
  }
  // At the end of the text the range check in erase makes this do nothing.
  if (Input::GetKeyDown(Key::eDelete)) erase(m_Caret);
  // Measured after the edits above, so Right and End stop at the new end.
  length = static_cast<int>(base::Utf8Length(m_Text));
  int caret = m_Caret;
  if (Input::GetKeyDown(Key::eLeft)) caret = std::max(0, caret - 1);
  if (Input::GetKeyDown(Key::eRight)) caret = std::min(length, caret + 1);
  if (Input::GetKeyDown(Key::eHome)) caret = 0;
  if (Input::GetKeyDown(Key::eEnd)) caret = length;
  if (caret != m_Caret) {
    m_Caret = caret;
    ShowText();
  }
  // Marked used on every update while focused, whether or not a key was pressed.
  data.Use();
}

void InputField::OnSubmit(BaseEventData&) {
  if (m_Focused) EventSystem::SetSelected(nullptr);  // ends the edit
}

TORV_ENGINE_COMPONENT(InputField);

}  // namespace engine
