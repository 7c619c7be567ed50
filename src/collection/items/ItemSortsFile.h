#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device file of the item sort panel's choices: eight little-endian 32-bit fields, the direction, the
// key and the six star filters of the card tabs. Any bytes read: what a short file holds is taken, a field
// past the file's end is absent.
namespace itemsorts {

inline constexpr size_t kFilterCount = 6;
inline constexpr size_t kFileSize = (2 + kFilterCount) * sizeof(int32_t);

struct Contents {
  std::optional<int32_t> way;    // the direction as stored, any value
  std::optional<int32_t> by;     // the key as stored, any value
  std::vector<int32_t> filters;  // as many of the filters as the file holds
  bool complete = false;         // the file held all its fields
};

Contents Read(std::string_view bytes);
std::string Write(int32_t way, int32_t by, const std::vector<int32_t>& filters);

}  // namespace itemsorts
