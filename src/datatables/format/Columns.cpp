/*
 * Looks up table layouts and judges whether a cell's text fits its declared type. Look-ups scan
 * the schemas or columns in order and return a pointer to the first match, or null. CheckCell
 * picks a rule by column type and returns nothing for acceptable text or a message quoting what is
 * wrong. It uses the same ParseCell functions as the getters of RawTable, so a change to number
 * syntax reaches both sides.
 */
#include "datatables/format/Columns.h"

#include <algorithm>

#include "base/Strings.h"
#include "datatables/format/RawTable.h"

namespace ConfigLib {
namespace {

std::optional<std::string> Quoted(std::string_view text, const char* what) {
  return "\"" + std::string(text) + "\" is not " + what;
}

// Pieces must be numbers; empty ones are dropped unless the list keeps them.
std::optional<std::string> CheckPieces(std::string_view text, char separator, bool keepEmpty, bool ints) {
  for (const std::string& piece : base::Split(text, separator)) {
    // A kept empty piece goes on to the number parser instead of being skipped.
    if (piece.empty() && !keepEmpty) continue;
    if (ints ? !ParseCellInt(piece) : !ParseCellFloat(base::Trim(piece))) {
      return Quoted(piece, ints ? "an integer" : "a number");
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckBuffList(std::string_view text) {
  // Text without any colon counts as holding no buffs and is accepted, whatever else it says.
  if (text.find(':') == std::string_view::npos) return std::nullopt;
  std::vector<std::string> entries = base::Split(text, ',');
  // Entries after the fourth are not examined. In "7:1:a:b:3" the id 7, level 1 and duration 3
  // must be numbers, while the two effect parts may be any text.
  for (std::size_t i = 0; i < entries.size() && i < 4; ++i) {
    std::vector<std::string> parts = base::Split(entries[i], ':');
    if (parts.size() != 5) return Quoted(entries[i], "a buff entry id:level:effect:exit effect:duration");
    if (!ParseCellInt(parts[0]) || !ParseCellInt(parts[1]) || !ParseCellFloat(parts[4])) {
      return Quoted(entries[i], "a buff entry with numbers for its id, level and duration");
    }
  }
  return std::nullopt;
}

}  // namespace

// Uses the last position of each field, so spread fields count in full: index 1, count 5, stride 1
// ends at 5 and needs 6 columns. A schema without columns gives 0.
int TableSchema::Width() const {
  int width = 0;
  for (const Column& c : columns)
    width = std::max(width, c.At(c.count - 1) + 1);
  return width;
}

const Column* TableSchema::Find(std::string_view name) const {
  auto it = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
  return it == columns.end() ? nullptr : &*it;
}

const TableSchema* FindSchemaByFile(std::string_view file) {
  for (const TableSchema& schema : AllSchemas()) {
    // Per-entity schemas have an empty file name, so an empty query must not match the first of
    // them.
    if (!file.empty() && schema.file == file) return &schema;
  }
  return nullptr;
}

const TableSchema* FindSchemaByKind(std::string_view kind) {
  for (const TableSchema& schema : AllSchemas()) {
    if (schema.kind == kind) return &schema;
  }
  return nullptr;
}

// With count 5, i = 0 of Star gives "Star1"; with count 1 the index is ignored.
std::string ColumnHeader(const Column& column, int i) {
  if (column.count == 1) return std::string(column.name);
  return std::string(column.name) + std::to_string(i + 1);
}

std::optional<std::string> CheckCell(const Column& column, std::string_view text) {
  switch (column.type) {
    case eCellType::Int:
    case eCellType::Flag:
      // Empty is accepted because the getters read it as 0.
      if (text.empty() || ParseCellInt(text)) return std::nullopt;
      return Quoted(text, "an integer");
    case eCellType::Short:
      if (text.empty() || ParseCellShort(text)) return std::nullopt;
      return Quoted(text, "a 16-bit integer");
    case eCellType::Float:
      if (text.empty() || ParseCellFloat(text)) return std::nullopt;
      return Quoted(text, "a number");
    case eCellType::Text:
      return std::nullopt;
    case eCellType::TextList:
    case eCellType::IntList:
    case eCellType::FloatList: {
      // The piece count includes empty pieces and is tested before any piece is parsed.
      if (column.pieces > 0 && base::Split(text, column.separator).size() < std::size_t(column.pieces)) {
        return "\"" + std::string(text) + "\" has fewer than " + std::to_string(column.pieces) + " pieces";
      }
      if (column.type == eCellType::TextList) return std::nullopt;
      return CheckPieces(text, column.separator, column.pieces > 0, column.type == eCellType::IntList);
    }
    case eCellType::Pair: {
      std::vector<std::string> pieces = base::Split(text, ',');
      // Pieces after the second are ignored, as in GetPair, so "3,4,5" passes. An empty cell fails
      // here, unlike an empty integer.
      if (pieces.size() < 2 || !ParseCellInt(pieces[0]) || !ParseCellInt(pieces[1])) {
        return Quoted(text, "a pair x,y");
      }
      return std::nullopt;
    }
    case eCellType::Range: {
      std::vector<std::string> pieces = base::Split(text, ',');
      // The second number may be absent: "5" and "5,9" both pass.
      if (!ParseCellFloat(pieces[0]) || (pieces.size() > 1 && !ParseCellFloat(pieces[1]))) {
        return Quoted(text, "a range");
      }
      return std::nullopt;
    }
    case eCellType::BuffList:
      return CheckBuffList(text);
    case eCellType::Wrapped: {
      if (text.size() < 2) return Quoted(text, "a list between two brackets");
      // Drops the first and last characters without checking that they are brackets: "[1|2]" has 5
      // characters, so the 3 from position 1, "1|2", are split.
      for (const std::string& piece : base::Split(text.substr(1, text.size() - 2), '|')) {
        if (!ParseCellInt(piece)) return Quoted(piece, "an integer");
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace ConfigLib
