#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "shop/ShopCells.h"

namespace {

using shopcells::Reward;

// A mission's reward number too wide for 32 bits reads as none: wrapped, 4294967359 would grant 63 (faith).
TEST(ShopCells, MissionRewardNumbersTooWideForThirtyTwoBitsReadAsZero) {
  EXPECT_EQ(shopcells::MissionRewards(R"([{"id": 4294967359, "num": 5}, {"id": "61", "num": 4294967306}])"),
            (std::vector<Reward>{{0, 5}, {61, 0}}));
  EXPECT_EQ(shopcells::MissionRewards(R"([{"id": "63", "num": "1000"}, 7, {"id": 62, "num": 2.5}])"),
            (std::vector<Reward>{{63, 1000}, {62, 0}}));
  EXPECT_EQ(shopcells::MissionRewards(R"([{"id": -2147483648, "num": 2147483647}])"),
            (std::vector<Reward>{{INT32_MIN, INT32_MAX}}));
  EXPECT_EQ(shopcells::MissionRewards(R"({"id": "63", "num": "1"})"), std::nullopt);
}

}  // namespace
