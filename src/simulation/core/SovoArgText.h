#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "base/Enum.h"

namespace AILib {

// The readable name of a type, the text form of a record that writes no text of its own.
std::string DemangledTypeName(const std::type_info& type);

// The text form of one callback argument, for error reports: enumerations write their member names,
// booleans "True" or "False", numbers their digits, records and objects their own ToString().
template <class T>
std::string SovoArgText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (base::NamedEnum<T>) {
      return base::EnumToString(value);
    } else {
      return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    }
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(value);
  } else if constexpr (requires { value.ToString(); }) {
    return value.ToString();
  } else if constexpr (requires { value.get(); }) {
    if (!value) return "null";
    return SovoArgText(*value);
  } else if constexpr (requires { value.lock(); }) {
    return value.expired() ? "null" : "object";
  } else {
    return DemangledTypeName(typeid(T));
  }
}

}  // namespace AILib
