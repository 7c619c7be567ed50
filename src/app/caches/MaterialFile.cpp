/*
 * Turns the JSON text of a material into a MaterialFile, checking each value before it is
 * converted. The helpers throw std::invalid_argument with a message naming the bad value, and JSON
 * syntax errors are turned into the same type, so a caller has one exception type to expect for a
 * bad file. The result holds copies and does not depend on the parsed JSON.
 */
#include "app/caches/MaterialFile.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace {

// Converting a double outside a float's or an int's range is undefined, so the range is checked first.
float FloatOf(const base::Json& value, const std::string& what) {
  if (!value.is_number()) throw std::invalid_argument(what + " is no number");
  const double number = value.get<double>();
  // A value such as 1e39 is a good double but lies above the largest float, about 3.4e38, and is
  // refused here.
  if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
    throw std::invalid_argument(what + " does not fit a float");
  return float(number);
}

int32_t QueueOf(const base::Json& value) {
  if (!value.is_number()) throw std::invalid_argument("the queue is no number");
  const double number = value.get<double>();
  // Written as a negated "all hold" so that a NaN, for which every comparison is false, is refused
  // too. 3000 and 3000.0 pass; 3000.5 does not.
  if (!(number >= double(std::numeric_limits<int32_t>::min()) &&
        number <= double(std::numeric_limits<int32_t>::max()) && number == std::floor(number)))
    throw std::invalid_argument("the queue is no whole 32-bit number");
  if (value.is_number_unsigned()) return int32_t(value.get<uint64_t>());
  if (value.is_number_integer()) return int32_t(value.get<int64_t>());
  return int32_t(number);
}

// A missing key gives null, which callers read as "no such properties"; a key with another kind of
// value, even a JSON null, throws. The pointer leads into `json` and lasts only as long as it.
const base::Json* ObjectAt(const base::Json& json, const char* key) {
  auto found = json.find(key);
  if (found == json.end()) return nullptr;
  if (!found->is_object()) throw std::invalid_argument(std::string(key) + " is no object");
  return &*found;
}

}  // namespace

MaterialFile ReadMaterialFile(std::string_view text) {
  base::Json json;
  try {
    json = base::ParseJson(text);
  } catch (const base::JsonError& error) {
    throw std::invalid_argument(error.what());
  }
  // The order matters: operator[] runs only once the value is known to be an object that has the
  // key, as it would otherwise add a null entry or throw the library's own exception.
  if (!json.is_object() || !json.contains("shader") || !json["shader"].is_string())
    throw std::invalid_argument("a material names its shader");
  MaterialFile file;
  file.shader = json["shader"].get<std::string>();
  if (auto queue = json.find("queue"); queue != json.end()) file.queue = QueueOf(*queue);
  if (const base::Json* colors = ObjectAt(json, "colors")) {
    for (const auto& [property, value] : colors->items()) {
      // The size is checked before the loop, which reads exactly four elements.
      if (!value.is_array() || value.size() != 4)
        throw std::invalid_argument("colour " + property + " has four parts");
      std::array<float, 4> parts{};
      for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = FloatOf(value[i], "colour " + property);
      file.colors.emplace_back(property, parts);
    }
  }
  if (const base::Json* floats = ObjectAt(json, "floats")) {
    for (const auto& [property, value] : floats->items())
      file.floats.emplace_back(property, FloatOf(value, "float " + property));
  }
  return file;
}
