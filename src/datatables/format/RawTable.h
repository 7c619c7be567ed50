#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/format/Columns.h"

namespace ConfigLib {

// Fetches a table file by name; nothing when there is no such file.
using TableBytesHandler = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;

// A pair of integers stored as "x,y": footprints and area sizes.
struct Dimension2D {
  int x = 0;
  int y = 0;
  bool operator==(const Dimension2D&) const = default;
};

// The text grid of one table file, alive while its table parses it. Cells outside the grid read as empty;
// a cell that does not parse as its column's type raises a TableError naming the file, row and column.
class RawTable {
 public:
  // Fetches, deciphers and reads the named file. Counts and lengths that the remaining bytes cannot hold
  // fail the read, as does a file with no bytes at all.
  void readBinary(const std::string& tableName);
  // Reads plain (already deciphered) bytes; `tableName` only names the file in messages.
  void ReadPlain(const std::string& tableName, const std::vector<std::uint8_t>& plain);
  void ClearData();

  std::string GetStr(int row, int column) const;
  int GetInt(int row, int column) const;
  std::int16_t GetShort(int row, int column) const;
  float GetFloat(int row, int column) const;
  std::optional<std::vector<std::string>> GetStrArray(int row, int column, char seperator) const;
  std::optional<std::vector<int>> GetIntArray(int row, int column, char seperator) const;
  std::optional<std::vector<float>> GetFloatArray(int row, int column, char seperator) const;

  // The same through a declared column (its i-th position for a field over several columns); the
  // column's type must be one the getter reads.
  std::string GetStr(int row, const Column& column, int i = 0) const;
  int GetInt(int row, const Column& column, int i = 0) const;
  std::int16_t GetShort(int row, const Column& column, int i = 0) const;
  float GetFloat(int row, const Column& column, int i = 0) const;
  bool GetFlag(int row, const Column& column, int i = 0) const { return GetInt(row, column, i) != 0; }
  Dimension2D GetPair(int row, const Column& column) const;
  std::optional<std::vector<std::string>> GetStrArray(int row, const Column& column) const;
  std::optional<std::vector<int>> GetIntArray(int row, const Column& column) const;
  std::optional<std::vector<float>> GetFloatArray(int row, const Column& column) const;

  // A cell error naming this file, the row and the column.
  [[noreturn]] void Fail(int row, int column, std::string_view what) const;

  const std::string& Name() const { return m_Name; }

  static void SetBytesHandler(TableBytesHandler handler) { m_TableBytesHandler = std::move(handler); }

  // Row-major cells, [row * _nColumns + column].
  std::vector<std::string> _data;
  int _nRows = 0;
  int _nColumns = 0;

 private:
  const std::string* Cell(int row, int column) const;

  std::string m_Name;
  static inline TableBytesHandler m_TableBytesHandler;
};

// A declared column looked up by name while compiling, for one table's column list.
template <const TableSchema& Schema>
struct Col {
  const Column& column;
  consteval Col(const char* name) : column(ColumnOf(Schema, name)) {}
};

// One row of a grid read through a table's declared columns: `row.Int("BId")`.
template <const TableSchema& Schema>
class Row {
 public:
  Row(const RawTable& raw, int row) : m_Raw(raw), m_Row(row) {}

  std::string Str(Col<Schema> c, int i = 0) const { return m_Raw.GetStr(m_Row, c.column, i); }
  int Int(Col<Schema> c, int i = 0) const { return m_Raw.GetInt(m_Row, c.column, i); }
  std::int16_t Short(Col<Schema> c, int i = 0) const { return m_Raw.GetShort(m_Row, c.column, i); }
  float Float(Col<Schema> c, int i = 0) const { return m_Raw.GetFloat(m_Row, c.column, i); }
  bool Flag(Col<Schema> c, int i = 0) const { return m_Raw.GetFlag(m_Row, c.column, i); }
  // Set only when the cell's integer is exactly 1.
  bool One(Col<Schema> c) const { return m_Raw.GetInt(m_Row, c.column) == 1; }
  Dimension2D Pair(Col<Schema> c) const { return m_Raw.GetPair(m_Row, c.column); }
  auto Texts(Col<Schema> c) const { return m_Raw.GetStrArray(m_Row, c.column); }
  auto Ints(Col<Schema> c) const { return m_Raw.GetIntArray(m_Row, c.column); }
  auto Floats(Col<Schema> c) const { return m_Raw.GetFloatArray(m_Row, c.column); }
  [[noreturn]] void Fail(Col<Schema> c, std::string_view what) const {
    m_Raw.Fail(m_Row, c.column.index, what);
  }

  int Index() const { return m_Row; }
  const RawTable& Raw() const { return m_Raw; }

 private:
  const RawTable& m_Raw;
  int m_Row;
};

// Number syntax of the cells: optional white space, an optional sign, then digits (and for numbers a
// fraction and an exponent); no locale is involved.
std::optional<int> ParseCellInt(std::string_view text);
std::optional<std::int16_t> ParseCellShort(std::string_view text);
std::optional<float> ParseCellFloat(std::string_view text);

}  // namespace ConfigLib
