#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ConfigLib {

// What a cell holds. The reader's getters and the content tools' checks both go by it, so a cell that the
// tools accept is one the reader can parse.
enum class eCellType {
  Int,        // signed 32-bit decimal; empty reads as 0
  Short,      // signed 16-bit decimal; empty reads as 0
  Float,      // decimal number; empty reads as 0
  Flag,       // an integer read as a yes or no
  Text,       // any text (names, text keys, JSON kept as text)
  IntList,    // integers split at the separator, empty pieces dropped
  FloatList,  // numbers split at the separator, empty pieces dropped (trimmed where the table says)
  TextList,   // texts split at the separator
  Pair,       // two integers "x,y"
  Range,      // a number, optionally followed by "," and a second number
  BuffList,   // up to four "id:level:effect:exit effect:duration" entries split at ","
  Wrapped,    // integers split at "|" between a first and a last character that are dropped: "[1|2]"
};

// One column of a table file: files carry no header row, so a column is known only by its position.
// A field spread over several columns names the first and how many there are, `stride` apart.
struct Column {
  int index = 0;
  std::string_view name;
  eCellType type = eCellType::Text;
  char separator = 0;
  int count = 1;
  int stride = 1;
  int pieces = 0;  // for lists that keep empty pieces: how many pieces the cell must hold at least

  constexpr int At(int i) const { return index + i * stride; }
};

// The columns of one kind of table file, declared once for the reader and for the content tools.
// `file` is the fixed file name, or empty for per-entity files (a buff's or a monster's level file...),
// whose names come from a list table's rows; `kind` then says which layout such a file has.
struct TableSchema {
  std::string_view kind;
  std::string_view file;
  std::span<const Column> columns;

  // Columns a file of this kind needs: one past the highest declared position.
  int Width() const;
  const Column* Find(std::string_view name) const;
};

// Two column lists as one, for a layout that extends another.
template <std::size_t N, std::size_t M>
constexpr std::array<Column, N + M> JoinColumns(const Column (&first)[N], const Column (&second)[M]) {
  std::array<Column, N + M> all{};
  for (std::size_t i = 0; i < N; ++i)
    all[i] = first[i];
  for (std::size_t i = 0; i < M; ++i)
    all[N + i] = second[i];
  return all;
}

// Every layout of the table library, fixed files first, in a stable order.
std::span<const TableSchema> AllSchemas();
const TableSchema* FindSchemaByFile(std::string_view file);
const TableSchema* FindSchemaByKind(std::string_view kind);

// Header text of the i-th column of a field: the field's name alone, or with its number from 1.
std::string ColumnHeader(const Column& column, int i);

// Why a cell's text would not read as its column's type, or nothing when it would.
std::optional<std::string> CheckCell(const Column& column, std::string_view text);

// Finds a declared column by name while compiling: a misspelt name does not build.
consteval const Column& ColumnOf(const TableSchema& schema, std::string_view name) {
  for (const Column& column : schema.columns) {
    if (column.name == name) return column;
  }
  throw "no column of that name";
}

consteval bool HasColumn(const TableSchema& schema, std::string_view name) {
  for (const Column& column : schema.columns) {
    if (column.name == name) return true;
  }
  return false;
}

}  // namespace ConfigLib
