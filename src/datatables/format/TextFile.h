#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ConfigLib {

// Reads the strings of a key or language file: a little-endian 32-bit count, then each string as its byte
// count in 7-bit groups and that many bytes of UTF-16LE. The counts come from a downloaded file, so one that
// is negative, or that the bytes left cannot hold, fails the read rather than sizing anything.
class StringFileReader {
 public:
  explicit StringFileReader(std::string_view bytes) : m_Bytes(bytes) {}

  // The announced count, or nothing for a file shorter than the count.
  std::optional<int32_t> Count();
  size_t Remaining() const { return m_Bytes.size() - m_At; }
  // The next string as UTF-8, or nothing when the file ends inside it.
  std::optional<std::string> Next();

 private:
  std::string_view m_Bytes;
  size_t m_At = 0;
};

}  // namespace ConfigLib
