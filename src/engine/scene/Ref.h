#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "base/Event.h"

namespace engine {

class Trackable;

// Thrown when code uses a Ref whose target is gone (or was never set).
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// Shared by a target and every Ref to it. The target counts as one holder, so the block outlives whichever of
// them goes last. The engine runs on one thread, so the count is a plain integer.
struct LifeBlock {
  Trackable* target = nullptr;
  uint32_t holders = 0;
};

void Release(LifeBlock* block);
[[noreturn]] void ThrowMissing(const std::type_info& type, bool wasSet);

}  // namespace detail

// Base of everything a Ref can point at: scene objects and components. The life block is made on the first
// Ref. Its lifetime ends with the target, so events skip the handlers of destroyed objects.
class Trackable : public base::Lifetime {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable();

 protected:
  // Every Ref to this reads as absent from now on. Called by the scene when it destroys the target.
  void MarkGone();

 private:
  template <class T>
  friend class Ref;
  detail::LifeBlock* Life();

  detail::LifeBlock* m_Life = nullptr;
};

// The only way to keep a scene object or a component. It reads as absent once its target is destroyed, and
// using an absent one throws MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_Block(target ? static_cast<Trackable*>(target)->Life() : nullptr) { Hold(); }
  Ref(T& target) : Ref(&target) {}
  Ref(const Ref& other) : m_Block(other.m_Block) { Hold(); }
  Ref(Ref&& other) noexcept : m_Block(other.m_Block) { other.m_Block = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  ~Ref() { detail::Release(m_Block); }

  Ref& operator=(const Ref& other) {
    if (m_Block != other.m_Block) {
      Ref copy(other);
      std::swap(m_Block, copy.m_Block);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    std::swap(m_Block, other.m_Block);
    return *this;
  }

  // The target, or null when it is gone or was never set.
  T* Get() const { return m_Block && m_Block->target ? static_cast<T*>(m_Block->target) : nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // Set once, whether or not the target still lives.
  bool WasSet() const { return m_Block != nullptr; }
  void Reset() { *this = Ref(); }

  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }

  // The same target (or both never set); an absent Ref also equals nullptr.
  friend bool operator==(const Ref& a, const Ref& b) { return a.m_Block == b.m_Block; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

 private:
  template <class U>
  friend struct std::hash;
  void Hold() {
    if (m_Block) ++m_Block->holders;
  }
  T* Checked() const {
    T* target = Get();
    if (!target) detail::ThrowMissing(typeid(T), m_Block != nullptr);
    return target;
  }

  detail::LifeBlock* m_Block = nullptr;
};

// The target as a more derived type, or an absent Ref.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<const void*>()(ref.m_Block);
  }
};
