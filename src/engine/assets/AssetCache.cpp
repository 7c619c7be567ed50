#include "engine/assets/AssetCache.h"

#include <vector>

#include "engine/scene/Log.h"

namespace engine {
namespace {

std::vector<AssetCacheBase*>& LiveCaches() {
  static std::vector<AssetCacheBase*> caches;
  return caches;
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
