#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace AILib {

// dynamic_cast for the downcasts a battle makes every tick (a brain to its monster, a brain's task to the
// task kind a state works on), where one place meets the same few dynamic types over and over. Whether a
// downcast succeeds depends on the object's dynamic type alone, so each pair of types remembers the last
// dynamic type it met and whether the cast took it; only another type walks the class hierarchy. The answer
// is always dynamic_cast's: the remembered type is compared by identity, and a hit is the static downcast,
// which for a public, non-virtual base gives the same pointer. The memory is one word, so a reader on
// another thread sees either the old pair or the new one, never half of each.
template <class To, class From>
To* SovoCast(From* from) {
  static_assert(
      std::is_polymorphic_v<From> && std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<To>>,
      "SovoCast is for downcasts of a polymorphic type");
  if (from == nullptr) return nullptr;
  // A type_info holds a pointer, so its address leaves the low bit free for the answer.
  static std::atomic<uintptr_t> s_Last{0};
  const auto type = reinterpret_cast<uintptr_t>(&typeid(*from));
  const uintptr_t last = s_Last.load(std::memory_order_relaxed);
  if ((last & ~uintptr_t{1}) == type) return (last & 1) != 0 ? static_cast<To*>(from) : nullptr;
  To* const to = dynamic_cast<To*>(from);
  s_Last.store(type | (to != nullptr ? 1 : 0), std::memory_order_relaxed);
  return to;
}

// The same for a reference: throws std::bad_cast where dynamic_cast would.
template <class To, class From>
To& SovoCastRef(From& from) {
  To* const to = SovoCast<To>(&from);
  if (to == nullptr) throw std::bad_cast();
  return *to;
}

}  // namespace AILib
