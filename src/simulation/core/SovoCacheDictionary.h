#pragma once

#include <functional>
#include <unordered_map>

namespace AILib {

// A dictionary that computes a missing value once through its function and keeps it for good (the parsed
// step scripts, by file name). A value function that throws caches nothing.
template <class TKey, class TValue>
class SovoCacheDictionary {
 public:
  using GetValueIfNotCachedHandler = std::function<TValue(const TKey&)>;

  explicit SovoCacheDictionary(GetValueIfNotCachedHandler handler) : m_GetValueHandler(std::move(handler)) {}

  const TValue& GetValue(const TKey& key) {
    auto found = m_Cache.find(key);
    if (found != m_Cache.end()) return found->second;
    TValue value = m_GetValueHandler(key);
    return m_Cache.emplace(key, std::move(value)).first->second;
  }

 private:
  GetValueIfNotCachedHandler m_GetValueHandler;
  std::unordered_map<TKey, TValue> m_Cache;
};

}  // namespace AILib
