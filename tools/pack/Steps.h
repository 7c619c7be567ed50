#pragma once

#include <string_view>

namespace pack {

// Where the steps file what they make.
inline constexpr std::string_view kDataArchive = "Data";
// The units' step scripts and the campaign's level files, text assets named as the tables name them.
inline constexpr std::string_view kConfigArchive = "Config";
inline constexpr std::string_view kPveLevelArchive = "PveXml";
inline constexpr std::string_view kBytesKind = "bytes";

}  // namespace pack
