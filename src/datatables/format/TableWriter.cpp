/*
 * Builds the bytes of a table file in the form RawTable reads: two counts, then the cells row by
 * row, each with its length in front. Plain gives the readable form, and Enciphered pads and
 * encodes that. Width supplies a column count that fits the given rows.
 */
#include "datatables/format/TableWriter.h"

#include <stdexcept>

#include "base/Utf.h"
#include "datatables/format/Tea.h"

namespace ConfigLib {
namespace {

// TEA works on blocks of 8 bytes.
constexpr std::size_t kBlock = 8;

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  for (int b = 0; b < 4; ++b)
    out.push_back(std::uint8_t(std::uint32_t(value) >> (8 * b)));
}

std::vector<std::uint8_t> ToUtf16(const std::string& text) {
  if (!base::IsValidUtf8(text)) throw std::invalid_argument("table cell is not UTF-8: " + text);
  std::vector<std::uint8_t> out;
  for (char16_t unit : base::Utf8ToUtf16(text)) {
    out.push_back(std::uint8_t(unit));
    out.push_back(std::uint8_t(unit >> 8));
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> TableWriter::Plain(const Rows& rows, int columns) {
  std::vector<std::uint8_t> out;
  PutInt32(out, std::int32_t(rows.size()));
  PutInt32(out, columns);
  for (const auto& row : rows) {
    if (row.size() > std::size_t(columns)) throw std::invalid_argument("table row is wider than its columns");
    for (int c = 0; c < columns; ++c) {
      // Missing cells at the end of a short row are written as empty, a single zero length byte,
      // so the grid stays rectangular.
      std::vector<std::uint8_t> text = c < int(row.size()) ? ToUtf16(row[c]) : std::vector<std::uint8_t>{};
      // Writes the byte length 7 bits at a time, lowest first: 300 becomes AC, then 300 >> 7 = 2
      // becomes 02.
      for (std::uint32_t length = std::uint32_t(text.size());; length >>= 7) {
        if (length < 0x80) {
          out.push_back(std::uint8_t(length));
          break;
        }
        out.push_back(std::uint8_t(length | 0x80));
      }
      out.insert(out.end(), text.begin(), text.end());
    }
  }
  return out;
}

std::vector<std::uint8_t> TableWriter::Enciphered(const Rows& rows, int columns) {
  std::vector<std::uint8_t> plain = Plain(rows, columns);
  // Rounds up to whole blocks: 13 bytes become 16, and 16 stay 16. The reader stops after the
  // counted cells, so the zeros are not taken for data.
  plain.resize((plain.size() + kBlock - 1) / kBlock * kBlock, 0);
  return TEA::encode(plain);
}

// The longest row decides; no rows give 0.
int TableWriter::Width(const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows)
    width = std::max(width, row.size());
  return int(width);
}

}  // namespace ConfigLib
