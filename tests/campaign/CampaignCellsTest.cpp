/*
 * Checks that a JSON array of numbers or numeric strings becomes coefficients in order, that
 * anything else throws instead of being skipped, and that the map node reads the same text into
 * fixed point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Json.h"
#include "campaign/CampaignCells.h"
#include "campaign/screens/PveMapNode.h"

namespace {

TEST(CampaignCells, MonsterCoefficientsAreFiniteNumbersInOrder) {
  EXPECT_EQ(campaigncells::MonsterCoefs(R"(["1", "1", "0.04", 1.5, -2])"),
            (std::vector<float>{1.0f, 1.0f, 0.04f, 1.5f, -2.0f}));
  EXPECT_TRUE(campaigncells::MonsterCoefs("[]").empty());
  for (const char* bad : {"", "1,1,1,1", R"({"0": "1"})", R"(["inf"])", R"(["nan"])", R"(["0x10"])",
                          R"(["1e39"])", "[1e39]", R"([null])", R"([true])", R"(["1", ["2"]])", R"([" "])"})
    EXPECT_THROW(campaigncells::MonsterCoefs(bad), base::JsonError) << bad;
  // The map node's coefficients are the same numbers in fixed point.
  const std::vector<AILib::SovoFloat> fixed = PveMapNode::GetMonsterCoefs(R"(["1", "0.5"])");
  ASSERT_EQ(fixed.size(), 2u);
  // One unit is 4000 raw steps, so "1" gives 4000 and "0.5" gives 2000.
  EXPECT_EQ(fixed[0].i(), 4000);
  EXPECT_EQ(fixed[1].i(), 2000);
}

}  // namespace
