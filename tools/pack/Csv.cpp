/*
 * Walks the text once, with i only moving forward and line counting each '\n' passed, those inside
 * quoted cells too. The outer loop makes one record a turn, the inner one its cells, so a record
 * keeps the line it began on even when a quoted cell spans several.
 */
#include "pack/Csv.h"

#include "pack/Pack.h"

namespace pack {

std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName) {
  std::vector<CsvRecord> records;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    CsvRecord record{line, {}};
    std::string cell;
    bool any = false;
    for (;;) {
      if (i < text.size() && text[i] == '"') {
        // Kept apart from line, so an unclosed quote is reported where it opens, not at the end of
        // the text.
        int opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) throw PackError(fileName, opened, "a quoted cell is never closed");
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          cell += c;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
          throw PackError(fileName, line, "text after a closing quote");
        any = true;
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
          cell += text[i++];
      }
      if (i < text.size() && text[i] == ',') {
        record.cells.push_back(std::move(cell));
        cell.clear();
        any = true;
        ++i;
        continue;
      }
      break;
    }
    // A lone "" sets any and gives a record with one empty cell; a blank line gives none. "a,"
    // gives two cells.
    if (any || !cell.empty()) {
      record.cells.push_back(std::move(cell));
      records.push_back(std::move(record));
    }
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') {
      ++i;
      ++line;
    }
  }
  return records;
}

}  // namespace pack
