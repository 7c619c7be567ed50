#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack {

// One record of a CSV file and the line it starts on (from 1), for error messages.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> cells;
};

// Reads comma-separated text: cells may be quoted with '"' (a doubled quote stands for one) and then hold
// commas and line breaks. Blank lines are skipped. Throws PackError naming the file and line on a quote
// that is never closed or text after a closing quote.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName);

}  // namespace pack
