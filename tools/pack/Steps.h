#pragma once

#include <string_view>

namespace pack {

// Where the steps file what they make.
inline constexpr std::string_view kDataArchive = "Data";
// The units' step scripts (archive type Config) and the campaign's level files (PveXml) have no archive of
// their own: both types live inside the data archive, as text assets named as the tables name them.
inline constexpr std::string_view kConfigArchive = kDataArchive;
inline constexpr std::string_view kPveLevelArchive = kDataArchive;
inline constexpr std::string_view kBytesKind = "bytes";
inline constexpr std::string_view kBattleSoundArchive = "BattleSound";
inline constexpr std::string_view kCitySoundArchive = "CitySound";
inline constexpr std::string_view kMusicArchive = "Music";
// Models that the client downloads: "model/<name>" entries. The city's (buildings, construction, regions,
// the ground) live in the building archive.
inline constexpr std::string_view kModelKind = "model";
inline constexpr std::string_view kBuildingArchive = "Building";
// Pictures that the client downloads: "sprite/<name>" entries of a sprite archive.
inline constexpr std::string_view kSpriteKind = "sprite";

}  // namespace pack
