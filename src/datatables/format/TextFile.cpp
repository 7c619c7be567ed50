/*
 * Turns raw bytes into counts and strings by moving one read position forward; a call that returns
 * nothing can leave it mid-value, so reading has to stop there.
 */
#include "datatables/format/TextFile.h"

#include "base/Utf.h"

namespace ConfigLib {

std::optional<int32_t> StringFileReader::Count() {
  // The position never passes the end, so this subtraction cannot wrap.
  if (m_Bytes.size() - m_At < 4) return std::nullopt;
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i)
    n |= static_cast<uint32_t>(static_cast<uint8_t>(m_Bytes[m_At++])) << (8 * i);
  return static_cast<int32_t>(n);
}

std::optional<std::string> StringFileReader::Next() {
  uint64_t length = 0;
  // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300 bytes, or 150 units. A fifth group is
  // the last accepted.
  for (int shift = 0;; shift += 7) {
    if (m_At >= m_Bytes.size() || shift > 28) return std::nullopt;
    uint8_t b = static_cast<uint8_t>(m_Bytes[m_At++]);
    length |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (length > Remaining()) return std::nullopt;
  std::u16string units(static_cast<size_t>(length / 2), u'\0');
  for (char16_t& unit : units) {
    unit = static_cast<char16_t>(static_cast<uint8_t>(m_Bytes[m_At]) | static_cast<uint8_t>(m_Bytes[m_At + 1])
                                                                           << 8);
    m_At += 2;
  }
  m_At += static_cast<size_t>(length % 2);  // an odd byte has no unit to belong to
  return base::Utf16ToUtf8(units);
}

}  // namespace ConfigLib
