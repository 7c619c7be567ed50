#pragma once

#include <string>
#include <vector>

#include "datatables/format/Columns.h"

namespace ConfigLib::testing {

// A cell that reads as its column's type; the i-th column of a field gets the number i + 1, texts their
// column's name.
inline std::string SampleCell(const Column& column, int i) {
  using enum eCellType;
  switch (column.type) {
    case Int:
    case Short:
    case Flag:
      return std::to_string(i + 1);
    case Float:
      return "1.5";
    case Text:
      return std::string(column.name);
    case TextList:
      if (column.pieces > 0) return "a,b,c,d,e,f";
      return column.separator == '#' ? "a#b" : "a,b";
    case IntList:
      return "1,2";
    case FloatList:
      return column.pieces > 0 ? "1,2,3,4,5,6" : "1,2";
    case Pair:
      return "2,3";
    case Range:
      return "6,2";
    case BuffList:
      return "7:1:fx:exit:2";
    case Wrapped:
      return "[1|2]";
  }
  return {};
}

inline std::vector<std::string> SampleRow(const TableSchema& schema) {
  std::vector<std::string> row(schema.Width());
  for (const Column& column : schema.columns) {
    for (int i = 0; i < column.count; ++i)
      row[column.At(i)] = SampleCell(column, i);
  }
  return row;
}

}  // namespace ConfigLib::testing
