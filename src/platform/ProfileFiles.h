#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"

// The texts of the files a desktop profile keeps: the settings, the credentials where no keyring answers,
// and the device id. Each reader takes any bytes: it gives what the file holds or refuses it whole, and a
// file it gave reads back the same once written again. No file is touched here.
namespace platform::profile {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = base::OrderedMap<std::string, SettingValue>;

struct SettingsText {
  SettingValues values;
  std::vector<std::string> skipped;  // keys whose values are no integer, float or text
};

// A JSON object of integers, floats and texts. Throws base::JsonError when the text is no JSON object. An
// integer past the range of int is kept as a float, and a number past the range of float is skipped.
SettingsText ReadSettingsText(std::string_view text);
// Throws nlohmann's type_error on a text that is not UTF-8.
std::string WriteSettingsText(const SettingValues& values);

// A JSON object of texts; members of other kinds are left out. Throws base::JsonError when the text is no
// JSON object. The error's message never quotes the text, which holds secrets.
base::OrderedMap<std::string, std::string> ReadCredentialsText(std::string_view text);
std::string WriteCredentialsText(const base::OrderedMap<std::string, std::string>& values);

// 32 lower-case hexadecimal digits, optionally followed by line breaks or blanks.
inline constexpr size_t kDeviceIdLength = 32;
std::optional<std::string> ReadDeviceIdText(std::string_view text);
bool IsDeviceId(std::string_view text);

}  // namespace platform::profile
