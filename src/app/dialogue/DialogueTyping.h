#pragma once

#include <string>
#include <vector>

// Types a rich text out chunk by chunk. A chunk is one character, or a whole tag followed by the next chunk;
// the shown text is always closed with the tags still open, last opened first, so it stays well formed. A
// "|seconds|" marker after a chunk sets the pause before the next one.
class DialogueTyping {
 public:
  void Start(const std::string& text, float delay);
  bool Done() const { return m_Pos >= m_Text.size(); }
  // Adds the next chunk; returns the pause before the one after it.
  float Step();
  const std::string& Shown() const { return m_Shown; }
  // The text as typed so far, closed with the open tags.
  std::string Display() const;
  // The whole text with every delay marker removed.
  static std::string WithoutMarkers(const std::string& text);
  // Format faults met while typing (a tag that is neither a known opening nor a closing one).
  const std::vector<std::string>& Faults() const { return m_Faults; }

 private:
  void TakeChunk();

  std::string m_Text;
  std::string m_Shown;
  size_t m_Pos = 0;
  float m_Delay = 0;
  std::vector<std::string> m_TagStack;
  std::vector<std::string> m_Faults;
};
