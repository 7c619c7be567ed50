// A key or language file comes inside a downloaded archive: read as the text service reads it, any bytes
// give texts of valid UTF-8 or a refusal, never a read past the file or a size the file cannot back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "datatables/format/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ConfigLib::StringFileReader reader(bytes);
  const std::optional<int32_t> count = reader.Count();
  if (!count) {
    if (size >= 4) std::abort();
    return 0;
  }
  if (*count <= 0 || static_cast<size_t>(*count) > reader.Remaining()) return 0;
  size_t consumed = 4;
  for (int32_t i = 0; i < *count; ++i) {
    const size_t before = reader.Remaining();
    const std::optional<std::string> text = reader.Next();
    if (!text) return 0;
    // Each text takes at least its length byte, and never more than the file had left.
    if (reader.Remaining() >= before) std::abort();
    consumed += before - reader.Remaining();
    if (!base::IsValidUtf8(*text)) std::abort();
  }
  if (consumed + reader.Remaining() != size) std::abort();
  return 0;
}
