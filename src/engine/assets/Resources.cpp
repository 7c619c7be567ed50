/*
 * Checks a relative path one slash-separated part at a time and refuses it at the first bad part.
 */
#include "engine/assets/Resources.h"

namespace engine {

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // With "<=" a trailing slash still yields a last, empty part, so "a/" is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace engine
