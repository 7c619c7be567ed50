#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace base {

// A map that walks its entries in the order they were first inserted. Look-up is by hash; erasing keeps
// the order of the rest, and iterators stay valid until their own entry is erased. Use it for every map
// whose walk order can reach the screen, the server or a simulation.
template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;
  using size_type = size_t;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries)
      insert(entry);
  }
  OrderedMap(const OrderedMap& other) : m_Entries(other.m_Entries) { Reindex(); }
  // The entries' keys are const, so a list of them cannot be assigned element by element: copy, then swap.
  OrderedMap& operator=(const OrderedMap& other) {
    OrderedMap copy(other);
    swap(copy);
    return *this;
  }
  // Moving or swapping a list keeps its nodes, so the index stays right.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  void swap(OrderedMap& other) noexcept {
    m_Entries.swap(other.m_Entries);
    m_Index.swap(other.m_Index);
  }
  friend void swap(OrderedMap& a, OrderedMap& b) noexcept { a.swap(b); }

  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }

  size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }

  iterator find(const Key& key) {
    auto found = m_Index.find(key);
    return found == m_Index.end() ? m_Entries.end() : found->second;
  }
  const_iterator find(const Key& key) const {
    auto found = m_Index.find(key);
    return found == m_Index.end() ? m_Entries.end() : const_iterator(found->second);
  }
  bool contains(const Key& key) const { return m_Index.contains(key); }
  size_t count(const Key& key) const { return m_Index.count(key); }

  Value& at(const Key& key) {
    auto found = m_Index.find(key);
    if (found == m_Index.end()) throw std::out_of_range("OrderedMap::at: no such key");
    return found->second->second;
  }
  const Value& at(const Key& key) const {
    auto found = m_Index.find(key);
    if (found == m_Index.end()) throw std::out_of_range("OrderedMap::at: no such key");
    return found->second->second;
  }

  // Appends a default value for a new key.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Appends when the key is new; leaves an existing entry as it is.
  template <typename... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    auto found = m_Index.find(key);
    if (found != m_Index.end()) return {found->second, false};
    m_Entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::forward<Args>(args)...));
    auto last = std::prev(m_Entries.end());
    m_Index.emplace(key, last);
    return {last, true};
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
  template <typename V>
  std::pair<iterator, bool> emplace(const Key& key, V&& value) {
    return try_emplace(key, std::forward<V>(value));
  }

  // Replaces the value of an existing key in place, or appends.
  template <typename V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    auto [it, added] = try_emplace(key, std::forward<V>(value));
    if (!added) it->second = std::forward<V>(value);
    return {it, added};
  }

  size_t erase(const Key& key) {
    auto found = m_Index.find(key);
    if (found == m_Index.end()) return 0;
    m_Entries.erase(found->second);
    m_Index.erase(found);
    return 1;
  }
  iterator erase(const_iterator position) {
    m_Index.erase(position->first);
    return m_Entries.erase(position);
  }

  void clear() {
    m_Index.clear();
    m_Entries.clear();
  }

  // Equal when both hold the same entries in the same order.
  bool operator==(const OrderedMap& other) const { return m_Entries == other.m_Entries; }

 private:
  void Reindex() {
    m_Index.clear();
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
      m_Index.emplace(it->first, it);
  }

  std::list<value_type> m_Entries;
  std::unordered_map<Key, iterator, Hash, Equal> m_Index;
};

}  // namespace base
