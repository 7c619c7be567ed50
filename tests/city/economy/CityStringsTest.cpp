/*
 * Checks the parsers for the city's strings, whose fields are separated by vertical bars. They
 * differ in how they refuse input: BuildingString and ReadConstructionEntry throw
 * std::invalid_argument, while ReadRoadUId returns an empty optional. A construction entry throws
 * for a bad uid but merely leaves the time empty when that part is unusable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "city/economy/CityStrings.h"

namespace {

TEST(CityStrings, BuildingStringsGiveTheObjectOrNameWhatIsWrong) {
  // The fields are uid, building id, level, x, y, orientation and variant. A road, id 100, needs
  // an eighth field, which becomes its Var.
  const CityObjData house = citystrings::BuildingString("8|2|2|20|18|4|0");
  EXPECT_EQ(house.UId, 8);
  EXPECT_EQ(house.BId, 2);
  EXPECT_EQ(house.Level, 2);
  EXPECT_EQ(house.Pos, Dimension2D(20, 18));
  EXPECT_EQ(house.Ori, eFacing::North);
  EXPECT_EQ(house.Var, "0");
  EXPECT_EQ(house.CurState, eBuildingState::Normal);
  EXPECT_EQ(citystrings::BuildingString("14|100|1|27|0|1|0|1010").Var, "1010") << "a road's directions";
  // 4294967300 is 2^32 + 4, which would pass as orientation 4 if it were cut to 32 bits.
  for (const char* bad :
       {"", "8|2|2|20|18|4", "8|2|2|x|18|4|0", "8|2|2|20|18|4294967300|0", "14|100|1|27|0|1|0"})
    EXPECT_THROW(citystrings::BuildingString(bad), std::invalid_argument) << bad;
}

// A start time whose milliseconds overflow is no time, as a missing one: multiplied, it was undefined.
TEST(CityStrings, AConstructionEntryHasATimeOnlyWhenItCountsInMilliseconds) {
  // The limit lies between two neighbours: 9223372036854775 seconds times 1000 still fits in
  // int64_t, whose maximum ends in 775807, and one second more does not.
  const struct {
    const char* text;
    int32_t uid;
    std::optional<int64_t> startMs;
  } cases[] = {
      {"2|1800000060", 2, 1800000060000},
      {"2|-5", 2, -5000},
      {"2|9223372036854775", 2, 9223372036854775000},
      {"2|9223372036854776", 2, std::nullopt},
      {"2|-9223372036854775808", 2, std::nullopt},
      {"2|soon", 2, std::nullopt},
      {"2", 2, std::nullopt},
  };
  for (const auto& c : cases) {
    const citystrings::ConstructionEntry entry = citystrings::ReadConstructionEntry(c.text);
    EXPECT_EQ(entry.uid, c.uid) << c.text;
    EXPECT_EQ(entry.startMs, c.startMs) << c.text;
  }
  for (const char* bad : {"", "|1800000060", "two|1800000060", "4294967298|1800000060"})
    EXPECT_THROW(citystrings::ReadConstructionEntry(bad), std::invalid_argument) << bad;
}

TEST(CityStrings, ARoadUIdNamesItsCellAndAUidOfAtLeastOne) {
  const std::optional<citystrings::RoadUId> read = citystrings::ReadRoadUId("27|3|41|extra");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->x, 27);
  EXPECT_EQ(read->y, 3);
  EXPECT_EQ(read->uid, 41);
  // Fields after the third are ignored, as above, but 4294967337 is 2^32 + 41 and must not be read
  // as uid 41.
  for (const char* none : {"", "27|3", "27|3|0", "27|3|-4", "27|x|41", "27|3|4294967337"})
    EXPECT_FALSE(citystrings::ReadRoadUId(none)) << none;
}

}  // namespace
