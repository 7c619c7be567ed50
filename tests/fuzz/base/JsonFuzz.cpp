// Any text given to the JSON parser either parses, within the depth bound, or throws JsonError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/Json.h"

namespace {

int Depth(const base::Json& value) {
  int deepest = 0;
  if (value.is_structured()) {
    for (const auto& item : value)
      deepest = std::max(deepest, Depth(item));
    return deepest + 1;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const base::Json value = base::ParseJson(text, 16);
    if (Depth(value) > 16) std::abort();
    // What parsed prints as JSON that parses to the same value.
    if (base::ParseJson(value.dump()) != value) std::abort();
  } catch (const base::JsonError&) {
  }
  return 0;
}
