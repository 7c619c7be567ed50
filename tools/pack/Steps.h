#pragma once

#include <string_view>

namespace pack {

// Where the steps file what they make.
inline constexpr std::string_view kDataArchive = "Data";
inline constexpr std::string_view kBytesKind = "bytes";

}  // namespace pack
