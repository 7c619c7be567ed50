#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// Splits on every occurrence of the separator; empty pieces are kept, so "a,,b" gives three.
std::vector<std::string> Split(std::string_view text, char separator);

// Drops ASCII white space at both ends.
std::string_view Trim(std::string_view text);

// ASCII letters lower-cased, every other byte as it is (UTF-8 stays whole), without the locale.
std::string ToLowerAscii(std::string_view text);

// The same text but for the case of ASCII letters ("None" and "none"), without the locale.
bool EqualsIgnoringCaseAscii(std::string_view a, std::string_view b);

// The shape every e-mail address is held to, on client and server alike: somewhere on one line, something,
// an at sign, something, a dot and something. Nothing stricter.
bool LooksLikeEmail(std::string_view text);

}  // namespace base
