#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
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

// Every element of a feedback row keeps its chance of being picked; one that is no text shows no key.
TEST(CityCells, FeedbackKeysKeepEveryElementAndGemKindsCountTheList) {
  EXPECT_EQ(citycells::FeedbackKeys(R"(["City_Feedback_Hungry", 3, null, "City_Feedback_Cold"])"),
            (std::vector<std::string>{"City_Feedback_Hungry", "", "", "City_Feedback_Cold"}));
  for (const char* none : {"", "[", R"("City_Feedback_Hungry")", R"({"0": "a"})", "[]"})
    EXPECT_TRUE(citycells::FeedbackKeys(none).empty()) << none;
  EXPECT_EQ(citycells::GemKinds(R"([7001, "7002", {"id": 7003}])"), 3);
  EXPECT_EQ(citycells::GemKinds("[]"), 0);
  for (const char* none : {"", "7001", R"({"a": [1]})", "[7001,"})
    EXPECT_EQ(citycells::GemKinds(none), std::nullopt) << none;
}

}  // namespace
