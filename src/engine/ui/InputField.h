#pragma once

#include <string>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;

TORV_ENUM(InputContent, uint8_t, eStandard, ePassword, eIntegerNumber, eAlphanumeric);

// A line of text the player types into. Selected (pressed) it takes typed text, Backspace, Delete, the
// arrow keys, Home and End, and pastes with Ctrl+V; Return ends the edit. Its label shows the text (dots
// for a password, never as markup) with a caret, or the placeholder while empty. Limits count characters.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public UpdateSelectedHandler,
                   public SubmitHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  const std::string& Text() const { return m_Text; }
  // Sets the text (cut to the limit and to what the content type allows); raises OnValueChanged.
  void SetText(std::string text);
  InputContent ContentType() const { return m_ContentType; }
  void SetContentType(InputContent type);
  int CharacterLimit() const { return m_CharacterLimit; }
  void SetCharacterLimit(int limit);
  void SetTextLabel(Label* label);
  void SetPlaceholder(Graphic* placeholder);
  bool IsFocused() const { return m_Focused; }
  // The caret's place, in characters from the start.
  int CaretPosition() const { return m_Caret; }
  // What the label shows now (without the caret).
  std::string DisplayText() const;

  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnUpdateSelected(BaseEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

  // Inserts at the caret as typing would (filtered and limited).
  void Insert(std::string_view typed);

  base::Event<const std::string&> OnValueChanged;
  base::Event<const std::string&> OnEndEdit;

 private:
  bool Allows(char32_t c, size_t at) const;
  void Changed();
  void ShowText();

  std::string m_Text;
  InputContent m_ContentType = InputContent::eStandard;
  int m_CharacterLimit = 0;  // 0: none
  Ref<Label> m_TextLabel;
  Ref<Graphic> m_Placeholder;
  Action m_OnEndEdit;
  bool m_Focused = false;
  int m_Caret = 0;
};

}  // namespace engine
