#include "battle/control/ATBAction.h"

#include "app/caches/AssetCaches.h"

std::shared_ptr<engine::Sprite> ATBAction::Icon() const {
  const std::string name = IconName();
  if (name.empty()) return nullptr;
  return SpriteCache::GetSprite(name, SovoAssetBundleType::SpriteSkills);
}
