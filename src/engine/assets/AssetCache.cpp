#include "engine/assets/AssetCache.h"

#include <vector>

#include "engine/scene/Log.h"

namespace engine {
namespace {

// Never destroyed: caches that are members of objects with static lifetime unregister while the program
// exits, after a static list of them would already be gone.
std::vector<AssetCacheBase*>& LiveCaches() {
  static auto* caches = new std::vector<AssetCacheBase*>();
  return *caches;
}

}  // namespace

AssetCacheBase::AssetCacheBase() {
  LiveCaches().push_back(this);
}

AssetCacheBase::~AssetCacheBase() {
  std::erase(LiveCaches(), this);
}

size_t UnloadUnusedAssets() {
  size_t dropped = 0;
  for (AssetCacheBase* cache : LiveCaches())
    dropped += cache->DropUnused();
  if (dropped > 0) LogInfo("Unloaded {} unused assets", dropped);
  return dropped;
}

}  // namespace engine
