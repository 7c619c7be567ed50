/*
 * Keeps a cursor over a rich text: each Step appends one chunk to the shown part and returns the
 * wait before the next, until Done. Start must come first, and Display adds the closing tags still
 * owed. WithoutMarkers uses none of this state.
 */
#include "app/dialogue/DialogueTyping.h"

#include <cctype>
#include <cstdlib>

void DialogueTyping::Start(const std::string& text, float delay) {
  m_Text = text;
  m_Shown.clear();
  m_Pos = 0;
  m_Delay = delay;
  m_TagStack.clear();
}

// For "<b>Hi</b>", three calls leave "<b>H", "<b>Hi" and the full text; Display after the first
// gives "<b>H</b>".
void DialogueTyping::TakeChunk() {
  while (m_Pos < m_Text.size()) {
    if (m_Text[m_Pos] != '<') {
      m_Shown += m_Text[m_Pos++];
      return;
    }
    size_t close = m_Text.find('>', m_Pos);
    if (close == std::string::npos) {
      // An unclosed tag: show the rest as it stands rather than read past the text.
      m_Shown += m_Text.substr(m_Pos);
      m_Pos = m_Text.size();
      return;
    }
    std::string tag = m_Text.substr(m_Pos, close - m_Pos + 1);
    m_Shown += tag;
    m_Pos = close + 1;
    // A closing tag drops the latest open one whatever its name, so tags must be properly nested.
    if (tag.rfind("</", 0) == 0) {
      if (!m_TagStack.empty()) m_TagStack.pop_back();
    } else if (tag.rfind("<b", 0) == 0) {
      m_TagStack.push_back("</b>");
    } else if (tag.rfind("<i", 0) == 0) {
      m_TagStack.push_back("</i>");
    } else if (tag.rfind("<c", 0) == 0) {
      m_TagStack.push_back("</color>");
    } else if (tag.rfind("<s", 0) == 0) {
      m_TagStack.push_back("</size>");
    } else {
      m_Faults.push_back("Dialogue format is wrong: " + m_Text);
    }
  }
}

float DialogueTyping::Step() {
  TakeChunk();
  // For "A|0.5|B" the first Step types A, skips the marker and returns 0.5. Bars around anything
  // but digits and dots stay in the text and are typed.
  if (m_Pos < m_Text.size() && m_Text[m_Pos] == '|') {
    size_t end = m_Text.find('|', m_Pos + 1);
    if (end != std::string::npos) {
      std::string number = m_Text.substr(m_Pos + 1, end - m_Pos - 1);
      bool numeric = !number.empty();
      for (char c : number)
        numeric = numeric && (std::isdigit(static_cast<unsigned char>(c)) || c == '.');
      if (numeric) {
        m_Pos = end + 1;
        return std::strtof(number.c_str(), nullptr);
      }
    }
  }
  return m_Delay;
}

std::string DialogueTyping::Display() const {
  std::string out = m_Shown;
  for (auto it = m_TagStack.rbegin(); it != m_TagStack.rend(); ++it)
    out += *it;
  return out;
}

std::string DialogueTyping::WithoutMarkers(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '|') {
      size_t j = i + 1;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.'))
        ++j;
      // At least one digit or dot must stand between the bars, so "||" is kept and "A|0.5|B"
      // becomes "AB".
      if (j > i + 1 && j < text.size() && text[j] == '|') {
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}
