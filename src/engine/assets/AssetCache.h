#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The part of every asset cache that `UnloadUnusedAssets` reaches. A cache joins the list when it is made
// and leaves it when it goes.
class AssetCacheBase {
 public:
  AssetCacheBase();
  virtual ~AssetCacheBase();
  AssetCacheBase(const AssetCacheBase&) = delete;
  AssetCacheBase& operator=(const AssetCacheBase&) = delete;

  // Drops what nothing outside the cache holds; gives how many went.
  virtual size_t DropUnused() = 0;
};

// Assets made once from their bytes and shared by name: a second look-up gives the same object. The cache
// holds them until it is cleared or, for those nobody else holds any more, until `UnloadUnusedAssets`.
template <class T>
class AssetCache final : public AssetCacheBase {
 public:
  std::shared_ptr<T> Find(std::string_view name) const {
    auto kept = m_Assets.find(name);
    return kept == m_Assets.end() ? nullptr : kept->second;
  }
  void Add(std::string name, std::shared_ptr<T> asset) {
    if (asset) m_Assets.insert_or_assign(std::move(name), std::move(asset));
  }
  bool Holds(std::string_view name) const { return m_Assets.find(name) != m_Assets.end(); }
  size_t Size() const { return m_Assets.size(); }
  void Clear() { m_Assets.clear(); }

  size_t DropUnused() override {
    return std::erase_if(m_Assets, [](const auto& entry) { return entry.second.use_count() == 1; });
  }

 private:
  std::map<std::string, std::shared_ptr<T>, std::less<>> m_Assets;
};

// Drops, from every live asset cache, the assets that nothing but the cache holds, so that their memory goes
// with the scene that used them; gives how many went. Whatever is still shown or kept elsewhere stays.
size_t UnloadUnusedAssets();

}  // namespace engine
