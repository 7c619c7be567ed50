#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "city/CityCells.h"

namespace {

// A number too wide for 32 bits is no region and no amount: wrapped, 4294967299 would open region 3.
TEST(CityCells, NumbersTooWideForThirtyTwoBitsCountAsNoNumber) {
  EXPECT_EQ(citycells::UnlockRegions(R"([3, "4", 4294967299, -4294967296, "4294967299", 1.5, null])"),
            (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(citycells::RegionGold(R"([{"id": 62, "num": 4294967296}])"), 0);
  EXPECT_EQ(citycells::RegionGold(R"([{"id": 4294967358, "num": 5}])"), 0) << "62 once wrapped";
  EXPECT_EQ(citycells::RegionGold(R"([{"id": "62", "num": 2000}, {"id": 62, "num": "2500"}])"), 2500);
  EXPECT_EQ(citycells::RegionGold(R"({"id": "62", "num": "2000"})"), std::nullopt);
  EXPECT_THROW(citycells::RequiredItems(R"([{"id": "4001", "num": "4294967296"}])"), std::invalid_argument);
  EXPECT_EQ(citycells::RequiredItems(R"([{"id": "4001", "num": "2"}])"),
            (std::vector<std::pair<int32_t, int32_t>>{{4001, 2}}));
}

}  // namespace
