/*
 * Turns a table file into a grid of UTF-8 strings and parses single cells on request. readBinary
 * fetches the bytes through the installed handler, deciphers them and passes them to ReadPlain,
 * where a Reader moves one cursor over the row count, the column count and then the cells, row by
 * row. Position-based getters go through RawTable::Cell, and the Column overloads turn a declared
 * column into a position and delegate to them. Bad file content raises TableError, while a getter
 * used on the wrong column type raises std::logic_error. SetBytesHandler must run before
 * readBinary; ReadPlain works without it.
 */
#include "datatables/format/RawTable.h"

#include <limits>

#include "base/Parse.h"
#include "base/Strings.h"
#include "base/Utf.h"
#include "datatables/DebugUtils.h"
#include "datatables/format/TableErrors.h"
#include "datatables/format/Tea.h"

namespace ConfigLib {
namespace {

// 4096 rows are still accepted; one more is refused.
constexpr std::int32_t kMaxRowsWithoutColumns = 1 << 12;

// UTF-16LE bytes to UTF-8; a lone surrogate or a dangling last byte becomes U+FFFD.
std::string DecodeUtf16(const std::uint8_t* bytes, std::size_t length) {
  // Integer division leaves out an odd last byte: 5 bytes give 2 units, and the fifth byte turns
  // into the replacement character below.
  std::u16string units(length / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  std::string text = base::Utf16ToUtf8(units);
  if (length % 2 != 0) base::AppendUtf8(text, base::kReplacementCharacter);
  return text;
}

// Reads the file's counts and cells, refusing anything the remaining bytes cannot hold.
class Reader {
 public:
  Reader(const std::string& name, const std::vector<std::uint8_t>& bytes) : m_Name(name), m_Bytes(bytes) {}

  // Checks for four bytes before byteToUint touches them. A value with its top bit set comes out
  // negative, which ReadPlain refuses.
  std::int32_t Int32() {
    Need(4, "its size");
    std::uint32_t v = TEA::byteToUint(m_Bytes, m_Pos);
    m_Pos += 4;
    return std::int32_t(v);
  }

  // A cell is a length followed by that many bytes of UTF-16LE text. The length is stored in
  // groups of 7 bits, lowest first, and a set top bit means another byte follows. Bytes AC 02 give
  // 0x2C + (2 << 7) = 44 + 256 = 300 bytes, which is 150 UTF-16 units.
  std::string Cell() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts 0, 7, 14, 21 and 28 allow five length bytes; a sixth is refused before it is read.
      if (shift > 28) Fail("a cell length runs past 32 bits");
      Need(1, "a cell length");
      std::uint8_t b = m_Bytes[m_Pos++];
      // At shift 28 only 4 of the 32 bits are left, so bits 4 to 6 of the fifth byte would be lost
      // in the shift and give a wrong, smaller length.
      if (shift == 28 && (b & 0x70) != 0) Fail("a cell length runs past 32 bits");
      length |= std::uint32_t(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // Must come before decoding, which reads the full length without a check of its own.
    if (length > Remaining()) Fail("a cell of " + std::to_string(length) + " bytes is longer than the file");
    std::string text = DecodeUtf16(m_Bytes.data() + m_Pos, length);
    m_Pos += length;
    return text;
  }

  // The cursor moves only after a check that the bytes are there, so m_Pos never passes the end
  // and this unsigned subtraction cannot wrap. New reading methods must keep to that order.
  std::size_t Remaining() const { return m_Bytes.size() - m_Pos; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("Table file " + m_Name + " is damaged: " + what + ".");
  }

 private:
  void Need(std::size_t n, const char* what) const {
    if (Remaining() < n) Fail(std::string("it ends inside ") + what);
  }

  // Both members refer to the caller's objects, which must outlive the Reader. In ReadPlain it is
  // a local variable, so they do.
  const std::string& m_Name;
  const std::vector<std::uint8_t>& m_Bytes;
  std::size_t m_Pos = 0;
};

const char* TypeName(eCellType type) {
  switch (type) {
    case eCellType::Int:
      return "an integer";
    case eCellType::Short:
      return "a 16-bit integer";
    case eCellType::Float:
      return "a number";
    case eCellType::Flag:
      return "a flag";
    case eCellType::Text:
      return "a text";
    case eCellType::IntList:
      return "a list of integers";
    case eCellType::FloatList:
      return "a list of numbers";
    case eCellType::TextList:
      return "a list of texts";
    case eCellType::Pair:
      return "a pair x,y";
    case eCellType::Range:
      return "a range";
    case eCellType::BuffList:
      return "a buff list";
    case eCellType::Wrapped:
      return "a wrapped list";
  }
  return "a cell";
}

// A mismatch is an error in the program's use of a layout, not in the data, hence logic_error. It
// is raised before the cell is looked at, so it appears even when the cell is empty.
void Expect(const Column& column, std::initializer_list<eCellType> types) {
  for (eCellType t : types) {
    if (column.type == t) return;
  }
  throw std::logic_error("column " + std::string(column.name) + " is declared as " + TypeName(column.type));
}

}  // namespace

std::optional<int> ParseCellInt(std::string_view text) {
  return base::ParseNumber<int>(text);
}
std::optional<std::int16_t> ParseCellShort(std::string_view text) {
  return base::ParseNumber<std::int16_t>(text);
}

std::optional<float> ParseCellFloat(std::string_view text) {
  return base::ParseNumber<float>(text);
}

void RawTable::readBinary(const std::string& tableName) {
  // Drops the old cells first, so a failed fetch does not leave the previous file's text behind.
  _data.clear();
  if (!m_TableBytesHandler)
    throw TableError("No source of table files is installed to read " + tableName + ".");
  std::optional<std::vector<std::uint8_t>> bytes = m_TableBytesHandler(tableName);
  if (!bytes) throw TableError("Table file " + tableName + " was not found.");
  ReadPlain(tableName, TEA::decode(*bytes));
}

void RawTable::ReadPlain(const std::string& tableName, const std::vector<std::uint8_t>& plain) {
  // The name is set before anything can fail, and the counts stay at zero until the size checks
  // pass. A file refused for its size thus leaves an empty grid.
  m_Name = tableName;
  _data.clear();
  _nRows = 0;
  _nColumns = 0;
  Reader reader(tableName, plain);
  std::int32_t rows = reader.Int32();
  std::int32_t columns = reader.Int32();
  if (rows < 0 || columns < 0) {
    reader.Fail("its size is " + std::to_string(rows) + " rows by " + std::to_string(columns) + " columns");
  }
  // Every cell takes at least its length byte. Rows without columns take none, so their count is capped
  // instead: each still becomes a record in its table.
  if (columns == 0 && rows > kMaxRowsWithoutColumns)
    reader.Fail(std::to_string(rows) + " rows have no columns");
  // Widened before multiplying: 100000 rows by 100000 columns are 10^10 cells, which would
  // overflow 32 bits and could slip past the check below.
  std::uint64_t cells = std::uint64_t(rows) * std::uint64_t(columns);
  if (cells > reader.Remaining()) {
    reader.Fail(std::to_string(cells) + " cells cannot fit in " + std::to_string(reader.Remaining()) +
                " bytes");
  }
  _nRows = rows;
  _nColumns = columns;
  // An empty table is logged but is not an error; the loop below then reads nothing.
  if (rows == 0 || columns == 0) {
    DebugUtils::Log("Error reading tablesize Rows is " + std::to_string(rows) + " and _nColumns is " +
                    std::to_string(columns) + ".");
  }
  // Comes after the size check, so the reservation is bounded by the number of bytes really in the
  // file, not by whatever its header claims.
  _data.reserve(cells);
  for (std::uint64_t i = 0; i < cells; ++i)
    _data.push_back(reader.Cell());
}

// Frees the cells but keeps the counts. A getter called afterwards for a position inside the old
// grid throws std::out_of_range from at(), so read everything needed first.
void RawTable::ClearData() {
  _data.clear();
  _data.shrink_to_fit();
}

// Negative positions are a caller's mistake and throw, while positions past the grid return null,
// which lets files with fewer columns than the layout read as empty there. In a grid of 5 columns,
// row 2 column 3 is element 2 * 5 + 3 = 13.
const std::string* RawTable::Cell(int row, int column) const {
  if (row < 0 || column < 0) throw std::out_of_range("negative table cell position");
  if (row >= _nRows || column >= _nColumns) return nullptr;
  return &_data.at(std::size_t(row) * std::size_t(_nColumns) + std::size_t(column));
}

// Row and column appear in the message as passed, counted from 0.
void RawTable::Fail(int row, int column, std::string_view what) const {
  throw TableError(m_Name + ", row " + std::to_string(row) + ", column " + std::to_string(column) + ": " +
                   std::string(what));
}

std::string RawTable::GetStr(int row, int column) const {
  const std::string* cell = Cell(row, column);
  return cell ? *cell : std::string();
}

// A position outside the grid and an empty cell both give 0, so the caller cannot tell them from a
// stored 0. Text that is present but malformed throws instead.
int RawTable::GetInt(int row, int column) const {
  const std::string* cell = Cell(row, column);
  if (!cell || cell->empty()) return 0;
  std::optional<int> value = ParseCellInt(*cell);
  if (!value) Fail(row, column, "\"" + *cell + "\" is not an integer");
  return *value;
}

std::int16_t RawTable::GetShort(int row, int column) const {
  const std::string* cell = Cell(row, column);
  if (!cell || cell->empty()) return 0;
  std::optional<std::int16_t> value = ParseCellShort(*cell);
  if (!value) Fail(row, column, "\"" + *cell + "\" is not a 16-bit integer");
  return *value;
}

float RawTable::GetFloat(int row, int column) const {
  const std::string* cell = Cell(row, column);
  if (!cell || cell->empty()) return 0;
  std::optional<float> value = ParseCellFloat(*cell);
  if (!value) Fail(row, column, "\"" + *cell + "\" is not a number");
  return *value;
}

// No value means the position is outside the grid; an empty cell gives an empty vector. Since
// empty pieces are dropped, "a,,b" yields two entries and "b" moves to index 1, so an index in the
// result is not always the piece's place in the cell.
std::optional<std::vector<std::string>> RawTable::GetStrArray(int row, int column, char seperator) const {
  const std::string* cell = Cell(row, column);
  if (!cell) return std::nullopt;
  std::vector<std::string> pieces;
  for (std::string& piece : base::Split(*cell, seperator)) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::optional<std::vector<int>> RawTable::GetIntArray(int row, int column, char seperator) const {
  auto pieces = GetStrArray(row, column, seperator);
  if (!pieces) return std::nullopt;
  std::vector<int> values;
  for (const std::string& piece : *pieces) {
    std::optional<int> value = ParseCellInt(piece);
    // One bad piece fails the whole list; no partial result is returned.
    if (!value) Fail(row, column, "\"" + piece + "\" is not an integer");
    values.push_back(*value);
  }
  return values;
}

std::optional<std::vector<float>> RawTable::GetFloatArray(int row, int column, char seperator) const {
  auto pieces = GetStrArray(row, column, seperator);
  if (!pieces) return std::nullopt;
  std::vector<float> values;
  for (const std::string& piece : *pieces) {
    std::optional<float> value = ParseCellFloat(piece);
    if (!value) Fail(row, column, "\"" + piece + "\" is not a number");
    values.push_back(*value);
  }
  return values;
}

// Has no type check, so a column of any declared type can be read as its raw text.
std::string RawTable::GetStr(int row, const Column& column, int i) const {
  return GetStr(row, column.At(i));
}

int RawTable::GetInt(int row, const Column& column, int i) const {
  // Flag is allowed because GetFlag reads through this method.
  Expect(column, {eCellType::Int, eCellType::Flag});
  return GetInt(row, column.At(i));
}

std::int16_t RawTable::GetShort(int row, const Column& column, int i) const {
  Expect(column, {eCellType::Short});
  return GetShort(row, column.At(i));
}

float RawTable::GetFloat(int row, const Column& column, int i) const {
  Expect(column, {eCellType::Float});
  return GetFloat(row, column.At(i));
}

Dimension2D RawTable::GetPair(int row, const Column& column) const {
  Expect(column, {eCellType::Pair});
  std::vector<std::string> pieces = base::Split(GetStr(row, column.index), ',');
  // A cell that is empty or outside the grid reads as "" and fails here; a pair has no default as
  // integers do.
  if (pieces.size() < 2) Fail(row, column.index, "\"" + GetStr(row, column.index) + "\" is not a pair x,y");
  std::optional<int> x = ParseCellInt(pieces[0]);
  std::optional<int> y = ParseCellInt(pieces[1]);
  if (!x || !y) Fail(row, column.index, "\"" + GetStr(row, column.index) + "\" is not a pair x,y");
  return {*x, *y};
}

// Skips the type check, so the column's own separator decides the split even for a column that is
// not a TextList.
std::optional<std::vector<std::string>> RawTable::GetStrArray(int row, const Column& column) const {
  return GetStrArray(row, column.index, column.separator);
}

std::optional<std::vector<int>> RawTable::GetIntArray(int row, const Column& column) const {
  Expect(column, {eCellType::IntList});
  return GetIntArray(row, column.index, column.separator);
}

std::optional<std::vector<float>> RawTable::GetFloatArray(int row, const Column& column) const {
  Expect(column, {eCellType::FloatList});
  return GetFloatArray(row, column.index, column.separator);
}

}  // namespace ConfigLib
