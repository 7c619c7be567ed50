// A packaged material file: any text is read into a shader, a queue, colours and floats, or refused with
// std::invalid_argument. What was read, written again as a material file, reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "app/caches/MaterialFile.h"
#include "base/Json.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool Same(const MaterialFile& a, const MaterialFile& b) {
  return a.shader == b.shader && a.queue == b.queue && a.colors == b.colors && a.floats == b.floats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MaterialFile read;
  try {
    read = ReadMaterialFile(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  base::Json again{{"shader", read.shader}};
  if (read.queue) again["queue"] = *read.queue;
  base::Json colors = base::Json::object();
  for (const auto& [property, parts] : read.colors) {
    for (float part : parts)
      Check(std::isfinite(part));
    colors[property] = parts;
  }
  base::Json floats = base::Json::object();
  for (const auto& [property, value] : read.floats) {
    Check(std::isfinite(value));
    floats[property] = value;
  }
  again["colors"] = colors;
  again["floats"] = floats;
  const MaterialFile back = ReadMaterialFile(again.dump());
  // A property named twice in the file is read once per mention but written back once.
  if (back.colors.size() == read.colors.size() && back.floats.size() == read.floats.size())
    Check(Same(back, read));
  return 0;
}
