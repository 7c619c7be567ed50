/*
 * Turns text into numbers and booleans without the locale. Number text is trimmed and loses one
 * leading '+', floats then pass a character check, and std::from_chars does the conversion. A
 * result counts only when from_chars reports no error and has used up the whole text.
 */
#include "base/Parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/Strings.h"

namespace base {

namespace {

std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  // from_chars refuses '+', which people and other programs write; a sign after it is still refused.
  if (!text.empty() && text.front() == '+' && (text.size() == 1 || text[1] != '-')) text.remove_prefix(1);
  return text;
}

// A filter on characters, not on form: "1e" passes here, then from_chars stops before the 'e' and
// ParseNumber refuses the leftover.
bool IsFloatText(std::string_view text) {
  // Only digits, one point, an exponent and signs: from_chars would also take "inf", "nan" and hex.
  bool digits = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') {
      return false;
    }
  }
  return digits;
}

}  // namespace

// The body lives in this source file, so only the types instantiated below can be linked against;
// a new type needs its own line there. For the char types the text is still a number: "65" gives
// the char with value 65.
template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T> std::optional<T> ParseNumber(
                                                            std::string_view text) {
  text = NumberText(text);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result result;
  if constexpr (std::floating_point<T>) {
    if (!IsFloatText(text)) return std::nullopt;
    result = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (result.ec == std::errc() && !std::isfinite(value)) return std::nullopt;
  } else {
    if constexpr (std::unsigned_integral<T>) {
      if (text.front() == '-') {
        // "-0" is zero; any other negative number is out of range.
        if (text.find_first_not_of('0', 1) == std::string_view::npos && text.size() > 1) return T{0};
        return std::nullopt;
      }
    }
    result = std::from_chars(text.data(), end, value, 10);
  }
  // "12a" leaves ptr short of the end; "300" read as unsigned char sets ec.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

#define TORV_PARSE_NUMBER(T) template std::optional<T> ParseNumber<T>(std::string_view);
TORV_PARSE_NUMBER(char)
TORV_PARSE_NUMBER(signed char)
TORV_PARSE_NUMBER(unsigned char)
TORV_PARSE_NUMBER(short)
TORV_PARSE_NUMBER(unsigned short)
TORV_PARSE_NUMBER(int)
TORV_PARSE_NUMBER(unsigned)
TORV_PARSE_NUMBER(long)
TORV_PARSE_NUMBER(unsigned long)
TORV_PARSE_NUMBER(long long)
TORV_PARSE_NUMBER(unsigned long long)
TORV_PARSE_NUMBER(float)
TORV_PARSE_NUMBER(double)
#undef TORV_PARSE_NUMBER

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  // Only the text is lower-cased, so the word passed in must already be lower case.
  auto equalsIgnoringCase = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true") || text == "1") return true;
  if (equalsIgnoringCase("false") || text == "0") return false;
  return std::nullopt;
}

}  // namespace base
