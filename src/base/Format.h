#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/Enum.h"

namespace base {

// A pattern that does not parse, or names an argument that is not there.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of Format. Texts are held by reference, so an argument lives only as long as the call.
class FormatArg {
 public:
  struct Integer {
    std::int64_t value;
    int bytes;  // the width it came in, for "X" of a negative number
  };
  struct Unsigned {
    std::uint64_t value;
  };
  struct Real {
    double value;
    int significantDigits;  // 7 for float, 15 for double
  };
  struct Character {
    char32_t value;
  };
  struct NamedValue {  // an enumeration member: its name, and its number for "D" and "X"
    std::string_view name;
    std::int64_t number;
  };
  using Value =
      std::variant<bool, Integer, Unsigned, Real, Character, std::string_view, std::string, NamedValue>;

  FormatArg(bool value) : m_Value(value) {}
  FormatArg(char value) : m_Value(Character{static_cast<unsigned char>(value)}) {}
  FormatArg(char16_t value) : m_Value(Character{value}) {}
  FormatArg(char32_t value) : m_Value(Character{value}) {}
  template <std::signed_integral T>
  FormatArg(T value) : m_Value(Integer{value, sizeof(T)}) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
      FormatArg(T value)
      : m_Value(Unsigned{value}) {}
  FormatArg(float value) : m_Value(Real{value, 7}) {}
  FormatArg(double value) : m_Value(Real{value, 15}) {}
  FormatArg(const char* text) : m_Value(std::string_view(text ? text : "")) {}
  FormatArg(std::string_view text) : m_Value(text) {}
  FormatArg(const std::string& text) : m_Value(std::string_view(text)) {}
  // Enumerations print their member name, or their number when they have no names or the value is none.
  template <typename E>
  requires std::is_enum_v<E> FormatArg(E value) {
    const auto number = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
    if constexpr (NamedEnum<E>) {
      std::string_view name = EnumName(value);
      if (!name.empty()) {
        m_Value = NamedValue{name, number};
        return;
      }
    }
    m_Value = Integer{number, sizeof(E)};
  }
  // Any other type with a ToString() member.
  template <typename T>
  requires requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
  }
  FormatArg(const T& value) : m_Value(std::string(value.ToString())) {}

  const Value& Get() const { return m_Value; }

 private:
  Value m_Value;
};

// Fills a pattern with arguments: "{0}" is the first argument, "{1,6}" the second right-aligned in six
// characters, "{1,-6}" left-aligned, "{0:N2}" formatted by a number format; "{{" and "}}" are braces.
// Numbers follow the invariant culture whatever the machine's locale:
//   standard   D4 0042   F1 2.5   N2 1,234.50   P0 50 %   X4 00FF   E2 1.23E+004   G   C2 ¤1.50   R
//   custom     "00" 07   "0.##" 2.5   "#,##0" 1,234   "0.0%" 12.5%   "0.00;(0.00)" sections, 'quoted' text
// Rounding is half away from zero on the value's shortest decimal form: floats carry 7 significant digits,
// doubles 15. Booleans print "True" and "False". Throws FormatError on a bad pattern or a missing argument.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(pattern, list);
}

// One value with a format, as "{0:spec}" would print it: ToString(1234.5, "N1") is "1,234.5".
std::string ToString(const FormatArg& value, std::string_view spec = {});

}  // namespace base
