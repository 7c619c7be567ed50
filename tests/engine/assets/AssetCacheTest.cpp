/*
 * Checks that one call to UnloadUnusedAssets reaches several caches and drops the entries that no
 * shared_ptr outside them holds, and that a destroyed cache drops out of its reach.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetCache.h"

namespace {

struct Picture {
  std::string name;
};

TEST(AssetCache, UnloadingUnusedAssetsDropsOnlyWhatNobodyElseHolds) {
  engine::AssetCache<Picture> pictures;
  engine::AssetCache<Picture> sounds;
  // This pointer is the outside user that keeps gold in the cache during the first unload; faith
  // and tap are held by their caches alone.
  std::shared_ptr<Picture> shown = std::make_shared<Picture>(Picture{"gold"});
  pictures.Add("gold", shown);
  pictures.Add("faith", std::make_shared<Picture>(Picture{"faith"}));
  sounds.Add("tap", std::make_shared<Picture>(Picture{"tap"}));
  pictures.Add("missing", nullptr);  // a miss is not kept
  ASSERT_EQ(pictures.Size(), 2u);

  EXPECT_EQ(engine::UnloadUnusedAssets(), 2u) << "faith and tap, from both caches";
  EXPECT_EQ(pictures.Find("gold"), shown) << "still shown: the same object is shared again";
  EXPECT_FALSE(pictures.Holds("faith"));
  EXPECT_EQ(sounds.Size(), 0u);

  shown.reset();
  EXPECT_EQ(engine::UnloadUnusedAssets(), 1u) << "gold once its last user let it go";
  EXPECT_EQ(pictures.Size(), 0u);
}

TEST(AssetCache, ACacheThatIsGoneIsNoLongerReached) {
  std::weak_ptr<Picture> kept;
  {
    std::optional<engine::AssetCache<Picture>> cache(std::in_place);
    // The local pointer still holds the star after the cache is reset, so expiry can be checked
    // only once the block has ended.
    auto picture = std::make_shared<Picture>(Picture{"star"});
    kept = picture;
    cache->Add("star", picture);
    cache.reset();
  }
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(engine::UnloadUnusedAssets(), 0u);
}

}  // namespace
