#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "base/Json.h"

// The input of a target that reads one command's reply: the command's number on the first line, then the JSON
// of the reply's element.
struct CommandInput {
  uint32_t Id = 0;  // the number the first line starts with; 0 when it starts with none
  base::Json Element;
};

// The input split and read; none when it has no second line or that line holds no JSON.
inline std::optional<CommandInput> ReadCommandInput(std::string_view input) {
  const size_t line = input.find('\n');
  if (line == std::string_view::npos) return std::nullopt;
  CommandInput read;
  std::from_chars(input.data(), input.data() + line, read.Id);
  try {
    read.Element = base::ParseJson(input.substr(line + 1));
  } catch (const base::JsonError&) {
    return std::nullopt;
  }
  return read;
}
