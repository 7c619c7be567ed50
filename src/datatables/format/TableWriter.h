#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ConfigLib {

// Writes table files in the form the reader takes: row and column counts, then every cell as a length
// in 7-bit groups and its UTF-16LE bytes, padded with zeros to whole cipher blocks and enciphered with
// the current key. Rows shorter than `columns` are filled with empty cells.
class TableWriter {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Throws std::invalid_argument for a row wider than `columns` or a cell that is not UTF-8.
  static std::vector<std::uint8_t> Plain(const Rows& rows, int columns);
  static std::vector<std::uint8_t> Enciphered(const Rows& rows, int columns);
  // The widest row's width.
  static int Width(const Rows& rows);
};

}  // namespace ConfigLib
