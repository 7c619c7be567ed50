#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Enumerations that know their member names:
//
//   TORV_ENUM(eResourceType, int, Diamond = 61, Gold, Faith, Supplies, Stamina, Medal, Key);
//
// declares `enum class eResourceType : int` with those members, and lets base::EnumName, base::EnumFromName
// and base::EnumValues see them. Inside a class, use TORV_NESTED_ENUM. Up to 300 members.

namespace base {

// What TORV_ENUM records about an enumeration: its members' names and values, in declaration order.
template <typename E, size_t N>
struct EnumMembers {
  std::array<E, N> values;
  std::array<std::string_view, N> names;
};

namespace detail {

// Lets "Gold = 62" stand as an expression: the member converts to this, and the assignment is ignored.
template <typename E>
struct EnumValueOf {
  E value;
  constexpr EnumValueOf(E member) : value(member) {}  // NOLINT: implicit on purpose
  template <typename T>
  constexpr EnumValueOf& operator=(T) {
    return *this;
  }
};

// "Gold = 62" -> "Gold".
constexpr std::string_view EnumMemberName(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && text[end] != '=' && text[end] != ' ' && text[end] != '\t' && text[end] != '\n')
    ++end;
  size_t start = 0;
  while (start < end && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
    ++start;
  return text.substr(start, end - start);
}

}  // namespace detail

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  TorvEnumMembersOf(static_cast<E*>(nullptr));
};

template <NamedEnum E>
inline constexpr auto kEnumMembers = TorvEnumMembersOf(static_cast<E*>(nullptr));

// The members in declaration order.
template <NamedEnum E>
constexpr std::span<const E> EnumValues() {
  return kEnumMembers<E>.values;
}

template <NamedEnum E>
constexpr size_t EnumCount() {
  return kEnumMembers<E>.values.size();
}

// The member's name; empty for a value that names no member. Of members sharing a value, the first.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  constexpr const auto& kMembers = kEnumMembers<E>;
  for (size_t i = 0; i < kMembers.values.size(); ++i) {
    if (kMembers.values[i] == value) return kMembers.names[i];
  }
  return {};
}

// The member's name, or its number when no member has the value.
template <NamedEnum E>
std::string EnumToString(E value) {
  std::string_view name = EnumName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member of that exact name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  constexpr const auto& kMembers = kEnumMembers<E>;
  for (size_t i = 0; i < kMembers.names.size(); ++i) {
    if (kMembers.names[i] == name) return kMembers.values[i];
  }
  return std::nullopt;
}

// Whether a number (read from a file or the server) is one of the members.
template <NamedEnum E>
constexpr bool IsEnumMember(std::underlying_type_t<E> number) {
  return !EnumName(static_cast<E>(number)).empty();
}

}  // namespace base

#define TORV_ENUM_PARENS ()
#define TORV_ENUM_EXPAND(...) \
  TORV_ENUM_EXPAND3(TORV_ENUM_EXPAND3(TORV_ENUM_EXPAND3(TORV_ENUM_EXPAND3(__VA_ARGS__))))
#define TORV_ENUM_EXPAND3(...) \
  TORV_ENUM_EXPAND2(TORV_ENUM_EXPAND2(TORV_ENUM_EXPAND2(TORV_ENUM_EXPAND2(__VA_ARGS__))))
#define TORV_ENUM_EXPAND2(...) \
  TORV_ENUM_EXPAND1(TORV_ENUM_EXPAND1(TORV_ENUM_EXPAND1(TORV_ENUM_EXPAND1(__VA_ARGS__))))
#define TORV_ENUM_EXPAND1(...) \
  TORV_ENUM_EXPAND0(TORV_ENUM_EXPAND0(TORV_ENUM_EXPAND0(TORV_ENUM_EXPAND0(__VA_ARGS__))))
#define TORV_ENUM_EXPAND0(...) __VA_ARGS__
#define TORV_ENUM_FOR_EACH(macro, type, ...) \
  __VA_OPT__(TORV_ENUM_EXPAND(TORV_ENUM_FOR_EACH_STEP(macro, type, __VA_ARGS__)))
#define TORV_ENUM_FOR_EACH_STEP(macro, type, first, ...) \
  macro(type, first) __VA_OPT__(TORV_ENUM_FOR_EACH_AGAIN TORV_ENUM_PARENS(macro, type, __VA_ARGS__))
#define TORV_ENUM_FOR_EACH_AGAIN() TORV_ENUM_FOR_EACH_STEP
#define TORV_ENUM_VALUE(type, member) (::base::detail::EnumValueOf<type>)member,
#define TORV_ENUM_NAME(type, member) ::base::detail::EnumMemberName(#member),

// The members are read from a plain copy of the enumeration, so that "B = A + 1" means the same in both.
#define TORV_ENUM_MEMBERS_FUNCTION(prefix, Name, Underlying, ...)                                           \
  prefix constexpr auto TorvEnumMembersOf(Name*) {                                                          \
    enum Shadow : Underlying { __VA_ARGS__ };                                                               \
    constexpr ::base::detail::EnumValueOf<Shadow> kValues[] = {                                             \
        TORV_ENUM_FOR_EACH(TORV_ENUM_VALUE, Shadow, __VA_ARGS__)};                                          \
    constexpr size_t kCount = sizeof kValues / sizeof kValues[0];                                           \
    ::base::EnumMembers<Name, kCount> members{{}, {TORV_ENUM_FOR_EACH(TORV_ENUM_NAME, Name, __VA_ARGS__)}}; \
    for (size_t i = 0; i < kCount; ++i)                                                                     \
      members.values[i] = static_cast<Name>(kValues[i].value);                                              \
    return members;                                                                                         \
  }

#define TORV_ENUM(Name, Underlying, ...)        \
  enum class Name : Underlying { __VA_ARGS__ }; \
  TORV_ENUM_MEMBERS_FUNCTION([[maybe_unused]] inline, Name, Underlying, __VA_ARGS__) static_assert(true)

#define TORV_NESTED_ENUM(Name, Underlying, ...) \
  enum class Name : Underlying { __VA_ARGS__ }; \
  TORV_ENUM_MEMBERS_FUNCTION(friend, Name, Underlying, __VA_ARGS__) static_assert(true)
