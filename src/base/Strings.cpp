/*
 * Small text helpers that work byte by byte and treat only ASCII specially. Split and ToLowerAscii
 * return copies, while Trim returns a view into the caller's text, valid only as long as that text
 * is.
 */
#include "base/Strings.h"

#include <algorithm>

namespace base {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    // After a trailing separator start equals the text's size; the next search finds nothing and
    // adds an empty last piece, so "a," gives two.
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(kSpace);
  // Text that is all white space has no first character to keep, and the subtraction below would
  // have no meaning.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualsIgnoringCaseAscii(std::string_view a, std::string_view b) {
  // Equal sizes also keep b[i] within bounds in the loop.
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool LooksLikeEmail(std::string_view text) {
  constexpr std::string_view kLineEnds = "\n\r";
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find_first_of(kLineEnds, start), text.size());
    std::string_view line = text.substr(start, end - start);
    // The first at sign with something before it leaves the most room for the rest.
    size_t at = line.size() > 1 ? line.find('@', 1) : std::string_view::npos;
    if (at != std::string_view::npos && line.size() >= at + 4) {
      size_t dot = line.find('.', at + 2);
      if (dot != std::string_view::npos && dot + 1 < line.size()) return true;
    }
    // On the last line end is the text's size, so start moves past it and the loop ends.
    start = end + 1;
  }
  return false;
}

}  // namespace base
