/*
 * Gives field types of many kinds one untyped set of operations. A FieldTraits specialisation
 * holds typed static functions, and OpsOf wraps them into a FieldOps table that works on void
 * pointers, so code walking a list of fields needs no knowledge of their types. Lists and
 * optionals call OpsOf again for their element, and records describe their own fields, which lets
 * kinds nest. Copying passes a CloneMap down through these levels so that references and actions
 * inside them can be remapped.
 */
#pragma once

// The kinds of field that templates read: numbers, flags, texts, enumerations, vectors, colours, references,
// actions, template names, lists and nested records. Included by Fields.h.

#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace detail {

// Locale-free readers; each throws std::invalid_argument naming what it expected.
int64_t ParseInteger(std::string_view text, int64_t min, int64_t max);
double ParseReal(std::string_view text);
bool ParseFlag(std::string_view text);
// Splits "1 2 3" (or "1,2,3") into exactly `count` numbers.
void ParseFloats(std::string_view text, float* out, int count);
// Splits a list at commas, trimming each piece; "" is the empty list.
std::vector<std::string_view> SplitList(std::string_view text);
[[noreturn]] void ThrowNotText(const char* kind);
[[noreturn]] void ThrowNotMember(std::string_view text);
[[noreturn]] void ThrowNoComponent(SceneObject& object, const std::type_info& type);

// Components also have Describe, but they are kept out: a component is reached through a Ref or
// the free Describe function, and is not a value held inside another field.
template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(T & value, Fields& fields) {
  value.Describe(fields);
};

}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kKind = "integer";
  static void Parse(T& value, std::string_view text, const FieldContext&) {
    // The limits of T go to the reader, so the cast can't lose digits: for an 8-bit signed type
    // "200" throws, as it lies outside -128 to 127. The reader works in int64_t, so an unsigned
    // 64-bit field is capped at the largest int64_t.
    value = static_cast<T>(detail::ParseInteger(text, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                                std::is_unsigned_v<T> && sizeof(T) >= 8
                                                    ? std::numeric_limits<int64_t>::max()
                                                    : static_cast<int64_t>(std::numeric_limits<T>::max())));
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kKind = "number";
  static void Parse(T& value, std::string_view text, const FieldContext&) {
    value = static_cast<T>(detail::ParseReal(text));
  }
};

template <>
struct FieldTraits<bool> {
  static constexpr const char* kKind = "flag";
  static void Parse(bool& value, std::string_view text, const FieldContext&) {
    value = detail::ParseFlag(text);
  }
};

template <>
struct FieldTraits<std::string> {
  static constexpr const char* kKind = "text";
  // Taken exactly as written, spaces included; the numeric and flag readers trim theirs.
  static void Parse(std::string& value, std::string_view text, const FieldContext&) { value = text; }
};

// Enumerations read a member's name where they have names (TORV_ENUM), else their number.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* kKind = "enumeration";
  static void Parse(T& value, std::string_view text, const FieldContext&) {
    using Under = std::underlying_type_t<T>;
    if constexpr (base::NamedEnum<T>) {
      // The name is looked up first, on the text as it stands, without trimming.
      if (std::optional<T> named = base::EnumFromName<T>(text)) {
        value = *named;
        return;
      }
      // A named enumeration accepts numbers too. Text that starts with a digit or a minus goes on
      // to the integer reader, so "2" works; other text is a misspelt name and gets the clearer
      // message. Empty text also goes on, and fails there as no whole number.
      if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())) && text.front() != '-') {
        detail::ThrowNotMember(text);
      }
    }
    value = static_cast<T>(detail::ParseInteger(text, std::numeric_limits<Under>::min(),
                                                static_cast<int64_t>(std::numeric_limits<Under>::max())));
  }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr const char* kKind = "2-vector";
  static void Parse(Vec2& value, std::string_view text, const FieldContext&) {
    // Writes through the address of x, so the vector's members must stay consecutive floats in the
    // order they are written in the text. The 3- and 4-vectors and the rotation's angles rely on
    // the same layout.
    detail::ParseFloats(text, &value.x, 2);
  }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr const char* kKind = "3-vector";
  static void Parse(Vec3& value, std::string_view text, const FieldContext&) {
    detail::ParseFloats(text, &value.x, 3);
  }
};
template <>
struct FieldTraits<Vec4> {
  static constexpr const char* kKind = "4-vector";
  static void Parse(Vec4& value, std::string_view text, const FieldContext&) {
    detail::ParseFloats(text, &value.x, 4);
  }
};
// Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
  static constexpr const char* kKind = "rotation";
  static void Parse(Quat& value, std::string_view text, const FieldContext&) {
    Vec3 angles;
    detail::ParseFloats(text, &angles.x, 3);
    value = Quat::Euler(angles);
  }
};
// "#RRGGBB", "#RRGGBBAA" or four numbers from 0 to 1.
template <>
struct FieldTraits<Color> {
  static constexpr const char* kKind = "colour";
  static void Parse(Color& value, std::string_view text, const FieldContext& context);
};

// References are filled by `bind`; an object reference takes the element's object, a component reference the
// first component of its type on it.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr const char* kKind = "reference";
  // Text can't name an object, so setting a reference as an attribute value ends in an error that
  // names the kind.
  static void Parse(Ref<T>&, std::string_view, const FieldContext&) { detail::ThrowNotText(kKind); }
  // Gives the copy's counterpart when the target was cloned along with it; what happens to other
  // targets is up to the map.
  static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) { to = map.Map(from); }
  static void Bind(Ref<T>& value, SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      value = Ref<T>(&object);
    } else {
      T* found = object.GetComponent<T>();
      // A missing component is an error at binding time, so a bound reference is not left null.
      if (!found) detail::ThrowNoComponent(object, typeid(T));
      value = Ref<T>(found);
    }
  }
};

template <>
struct FieldTraits<Action> {
  static constexpr const char* kKind = "action";
  // "Name" or "Name(argument)", found on the nearest component, from the element's object upwards, that has
  // it.
  static void Parse(Action& value, std::string_view text, const FieldContext& context);
  // Separate from plain assignment because the action's target has to be remapped as well.
  static void Copy(Action& to, const Action& from, const CloneMap& map);
};

template <>
struct FieldTraits<TemplateRef> {
  static constexpr const char* kKind = "template";
  // The template must exist when a library is at hand.
  static void Parse(TemplateRef& value, std::string_view text, const FieldContext& context);
};

// Lists read comma-separated items and grow one element at a time under `bind="m_List[]"` or `<Field>`.
template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kKind = "list";
  static void Parse(std::vector<T>& value, std::string_view text, const FieldContext& context) {
    // Items gather in a local list and replace the field at the end, so one bad item throws and
    // leaves the old list whole. Text replaces the list and doesn't add to it: "1, 2" on a list of
    // three leaves two items.
    std::vector<T> items;
    for (std::string_view piece : detail::SplitList(text)) {
      items.emplace_back();
      OpsOf<T>().parse(&items.back(), piece, context);
    }
    value = std::move(items);
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap& map) {
    to.clear();
    to.reserve(from.size());
    // Each item is copied through its own operations, not by assigning the whole list, so that
    // references held in items are remapped too.
    for (const T& item : from) {
      to.emplace_back();
      OpsOf<T>().copy(&to.back(), &item, map);
    }
  }
  // Returns the address of a new default element together with the operations for its type, so the
  // caller can fill it without knowing T. The address holds only until the list grows again, as
  // growth may move the elements; fill one element before asking for the next.
  static void* AppendNew(std::vector<T>& value, const FieldOps** elementOps) {
    *elementOps = &OpsOf<T>();
    return &value.emplace_back();
  }
};

// Optional values tell "not given" from empty; text sets them.
template <class T>
struct FieldTraits<std::optional<T>> {
  static constexpr const char* kKind = "optional";
  static void Parse(std::optional<T>& value, std::string_view text, const FieldContext& context) {
    // Parsed aside first: if the text is bad, the field keeps its former state, given or not.
    T item{};
    OpsOf<T>().parse(&item, text, context);
    value = std::move(item);
  }
  static void Copy(std::optional<T>& to, const std::optional<T>& from, const CloneMap& map) {
    if (!from) {
      to.reset();
      return;
    }
    // A fresh value is made first because the element's copy function needs an existing object to
    // write into.
    to.emplace();
    OpsOf<T>().copy(&*to, &*from, map);
  }
};

// A nested record is any type with `void Describe(engine::Fields&)`; its fields are set as `m_Cost.gold="5"`.
template <detail::Record T>
struct FieldTraits<T> {
  static constexpr const char* kKind = "record";
  // A record has no text form of its own; its fields are set one by one.
  static void Parse(T&, std::string_view, const FieldContext&) { detail::ThrowNotText(kKind); }
  static void Copy(T& to, const T& from, const CloneMap& map);
  static void Describe(T& value, Fields& fields) { value.Describe(fields); }
};

namespace detail {

// These four concepts test which optional functions a FieldTraits specialisation offers. OpsOf
// asks them at compile time, so a hook whose signature doesn't match is passed over without an
// error, and for Copy the plain assignment takes its place.
template <class Traits, class T>
concept HasCopy = requires(T& to, const T& from, const CloneMap& map) {
  Traits::Copy(to, from, map);
};
template <class Traits, class T>
concept HasBind = requires(T& value, SceneObject& object) {
  Traits::Bind(value, object);
};
template <class Traits, class T>
concept HasAppend = requires(T& value, const FieldOps** ops) {
  Traits::AppendNew(value, ops);
};
template <class Traits, class T>
concept HasDescribe = requires(T& value, Fields& fields) {
  Traits::Describe(value, fields);
};

void CopyDescribed(Fields& to, Fields& from, const CloneMap& map);

}  // namespace detail

// Builds the table for T on first use and returns the same object from then on. Its address
// therefore identifies the type: CopyDescribed compares the pointers before it copies between two
// untyped addresses. Parse and kKind are required of every specialisation, while the other entries
// depend on what it offers.
template <class T>
const FieldOps& OpsOf() {
  using Traits = FieldTraits<T>;
  static const FieldOps ops = [] {
    FieldOps made{};
    made.kind = Traits::kKind;
    // The cast is right only if the address passed in really is that of a T, so a field's address
    // and its operations must always travel together.
    made.parse = [](void* field, std::string_view text, const FieldContext& context) {
      Traits::Parse(*static_cast<T*>(field), text, context);
    };
    if constexpr (detail::HasCopy<Traits, T>) {
      made.copy = [](void* to, const void* from, const CloneMap& map) {
        Traits::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), map);
      };
    } else {
      // Kinds without a Copy of their own, such as numbers and texts, hold nothing to remap.
      made.copy = [](void* to, const void* from, const CloneMap&) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
      };
    }
    if constexpr (detail::HasBind<Traits, T>) {
      made.bind = [](void* field, SceneObject& object) { Traits::Bind(*static_cast<T*>(field), object); };
    }
    if constexpr (detail::HasAppend<Traits, T>) {
      made.appendNew = [](void* field, const FieldOps** elementOps) -> void* {
        return Traits::AppendNew(*static_cast<T*>(field), elementOps);
      };
    }
    if constexpr (detail::HasDescribe<Traits, T>) {
      made.describe = [](void* field, Fields& fields) { Traits::Describe(*static_cast<T*>(field), fields); };
    }
    return made;
  }();
  return ops;
}

// Describes both records and copies field by field, so a reference deep inside a record is
// remapped like one directly in a component. The body stands here because it needs CopyDescribed
// to be declared first.
template <detail::Record T>
void FieldTraits<T>::Copy(T& to, const T& from, const CloneMap& map) {
  Fields toFields;
  Fields fromFields;
  to.Describe(toFields);
  // Describe takes a non-const record since it hands out writable addresses; the source's are only
  // read from here.
  const_cast<T&>(from).Describe(fromFields);
  detail::CopyDescribed(toFields, fromFields, map);
}

}  // namespace engine
