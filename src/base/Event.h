#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

// Marks how long an object may be called back. An owner that derives from Lifetime (scene objects and
// components do) is skipped by every Event once it has ended, even if it never removed its handlers.
// Ending is explicit so that an object can stop receiving calls before its memory goes away.
class Lifetime {
 public:
  Lifetime() = default;
  // A copy is another object with a life of its own.
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() = default;

  void EndLifetime() {
    m_Ended = true;
    m_Token.reset();
  }
  bool IsLifetimeOver() const { return m_Ended; }
  // Expires when the lifetime ends or the object goes. The token is made on the first watch, so objects
  // that nobody watches cost nothing.
  std::weak_ptr<const void> WatchLifetime() const {
    if (m_Ended) return {};
    if (!m_Token) m_Token = std::make_shared<const char>();
    return m_Token;
  }

 private:
  mutable std::shared_ptr<const char> m_Token;
  bool m_Ended = false;
};

// A list of handlers called in the order they were added. Handlers are added and removed by
// (owner, method); Raise walks a copy of the list, so handlers may add or remove handlers, or destroy
// the event's owner, while it runs. Handlers whose owner has ended (see Lifetime) or whose shared owner
// has been released are skipped and dropped.
//
//   Event<int, int> OnGoldChanged;                     // (new value, old value)
//   OnGoldChanged.Add(this, &GoldGauge::Refresh);
//   OnGoldChanged.Remove(this, &GoldGauge::Refresh);
//   OnGoldChanged.Add(this, [this](int now, int) { m_Label->SetText(now); });  // removed by RemoveAll(this)
//   OnGoldChanged.Raise(120, 100);
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Handlers belong to the object that holds the event, so a copy starts empty.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // A member function of an owner. Adding the same (owner, method) twice calls it twice.
  template <typename Owner, typename Method>
  requires std::is_member_function_pointer_v<Method>
  void Add(Owner* owner, Method method) {
    Append(
        owner, MethodKey(method), [owner, method](Args... args) { (owner->*method)(args...); },
        WatchOf(owner));
  }

  // A member function of an object held by shared_ptr: skipped once the last owner lets go.
  template <typename Owner, typename Method>
  requires std::is_member_function_pointer_v<Method>
  void Add(const std::shared_ptr<Owner>& owner, Method method) {
    std::weak_ptr<Owner> weak = owner;
    Owner* raw = owner.get();
    Append(
        raw, MethodKey(method),
        [weak, method](Args... args) {
          if (auto locked = weak.lock()) ((*locked).*method)(args...);
        },
        std::weak_ptr<const void>(owner));
  }

  // Any callable, kept until RemoveAll(owner) or until the owner ends.
  template <typename Owner, typename Callable>
  requires(!std::is_member_function_pointer_v<Callable> &&
           std::is_invocable_v<Callable&, Args...>) void Add(Owner* owner, Callable callable) {
    Append(owner, {}, Handler(std::move(callable)), WatchOf(owner));
  }

  // Removes the most recently added handler with this owner and method; false if there is none.
  template <typename Owner, typename Method>
  requires std::is_member_function_pointer_v<Method>
  bool Remove(const Owner* owner, Method method) {
    const Key key = MethodKey(method);
    for (size_t i = m_Entries.size(); i-- > 0;) {
      if (m_Entries[i]->owner == owner && m_Entries[i]->method == key) {
        m_Entries[i]->removed = true;
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  template <typename Owner, typename Method>
  requires std::is_member_function_pointer_v<Method>
  bool Remove(const std::shared_ptr<Owner>& owner, Method method) { return Remove(owner.get(), method); }

  // Removes every handler of the owner.
  void RemoveAll(const void* owner) {
    std::erase_if(m_Entries, [owner](const std::shared_ptr<Entry>& entry) {
      if (entry->owner != owner) return false;
      entry->removed = true;
      return true;
    });
  }

  void Clear() {
    for (auto& entry : m_Entries)
      entry->removed = true;
    m_Entries.clear();
  }

  // Handlers whose owner is still there.
  size_t Count() const {
    size_t count = 0;
    for (const auto& entry : m_Entries)
      count += entry->Alive() ? 1 : 0;
    return count;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every live handler in order. A handler removed by an earlier one during the same raise is
  // not called.
  void Raise(Args... args) {
    if (m_Entries.empty()) return;
    std::erase_if(m_Entries, [](const std::shared_ptr<Entry>& entry) { return !entry->Alive(); });
    const std::vector<std::shared_ptr<Entry>> snapshot = m_Entries;
    for (const auto& entry : snapshot) {
      if (entry->removed || !entry->Alive()) continue;
      entry->handler(args...);
    }
  }

 private:
  // Member function pointers are compared by their bytes: they may not be ordered, nor converted.
  struct Key {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const Key& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }
  };

  struct Entry {
    const void* owner = nullptr;
    Key method;
    Handler handler;
    bool watched = false;
    std::weak_ptr<const void> watch;
    bool removed = false;

    bool Alive() const { return !removed && !(watched && watch.expired()); }
  };

  template <typename Method>
  static Key MethodKey(Method method) {
    static_assert(sizeof(Method) <= sizeof(Key::bytes), "unexpected member function pointer size");
    Key key;
    std::memcpy(key.bytes, &method, sizeof method);
    return key;
  }

  template <typename Owner>
  static std::optional<std::weak_ptr<const void>> WatchOf(const Owner* owner) {
    if constexpr (std::is_base_of_v<Lifetime, Owner>) {
      return owner->WatchLifetime();
    } else {
      return std::nullopt;
    }
  }

  void Append(const void* owner, Key method, Handler handler,
              std::optional<std::weak_ptr<const void>> watch) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->method = method;
    entry->handler = std::move(handler);
    entry->watched = watch.has_value();
    if (watch) entry->watch = std::move(*watch);
    m_Entries.push_back(std::move(entry));
  }

  std::vector<std::shared_ptr<Entry>> m_Entries;
};

}  // namespace base
