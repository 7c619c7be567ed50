/*
 * Turns rows of UTF-8 text into the bytes of a table file: the row and column counts, then each
 * cell as a length and UTF-16LE text. Enciphered pads that and encodes it with TEA.
 */
#include "datatables/TableWriter.h"

#include <stdexcept>

#include "datatables/Tea.h"

namespace ConfigLib {
namespace {

constexpr std::size_t kBlock = 8;

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  // Lowest byte first; the unsigned cast keeps shifts of negative values well defined.
  for (int b = 0; b < 4; ++b)
    out.push_back(std::uint8_t(std::uint32_t(value) >> (8 * b)));
}

void PutUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
  out.push_back(std::uint8_t(unit));
  out.push_back(std::uint8_t(unit >> 8));
}

// UTF-8 to UTF-16LE; refuses malformed, overlong and surrogate sequences.
std::vector<std::uint8_t> ToUtf16(const std::string& text) {
  std::vector<std::uint8_t> out;
  auto bad = [&] { throw std::invalid_argument("table cell is not UTF-8: " + text); };
  for (std::size_t i = 0; i < text.size();) {
    std::uint8_t lead = std::uint8_t(text[i]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // Refuses a bad lead byte and a sequence cut off by the end of the text.
    if (extra < 0 || i + extra >= text.size()) bad();
    // Keeps the lead's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      std::uint8_t next = std::uint8_t(text[i + k]);
      if ((next & 0xC0) != 0x80) bad();
      cp = cp << 6 | (next & 0x3F);
    }
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) bad();
    if (cp >= 0x10000) {
      // U+1F600 becomes D83D DE00.
      PutUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
      PutUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      PutUnit(out, cp);
    }
    i += extra + 1;
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> TableWriter::Plain(const Rows& rows, int columns) {
  std::vector<std::uint8_t> out;
  PutInt32(out, std::int32_t(rows.size()));
  PutInt32(out, columns);
  for (const auto& row : rows) {
    // Wider rows throw; shorter ones are filled with empty cells.
    if (row.size() > std::size_t(columns)) throw std::invalid_argument("table row is wider than its columns");
    for (int c = 0; c < columns; ++c) {
      std::vector<std::uint8_t> text = c < int(row.size()) ? ToUtf16(row[c]) : std::vector<std::uint8_t>{};
      // Counts bytes, seven bits at a time, low bits first: 300 is written as AC 02.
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
  // Rounds up to whole blocks with zeros: 21 bytes become 24.
  plain.resize((plain.size() + kBlock - 1) / kBlock * kBlock, 0);
  return TEA::encode(plain);
}

int TableWriter::Width(const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows)
    width = std::max(width, row.size());
  return int(width);
}

}  // namespace ConfigLib
