/*
 * Checks which set passives a hand of trainer cards unlocks. CalcSetSkill groups the cards by
 * kind: two or three of a kind unlock the passive in the trainer row's column 6, and four add the
 * one in column 7. Each such cell is parsed as passive id and tier, and the passive's row supplies
 * the value and parameters. The result replaces m_SkillSet, which Sets flattens into id and raw
 * value, with 4000 to the unit.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"

using AILib::SovoFloat;
using ConfigLib::testing::Cells;

namespace {

// Trainer kinds 10 and 20 and the passives their sets name.
class SetSkillTables : public ::testing::Test {
 protected:
  SetSkillTables() {
    // Kinds 10 and 20 are usable, the second with stray colons around its id and tier. The other
    // three are each broken in one way: a tier out of range, an unknown passive and a missing
    // tier.
    m_Files.Put("tTrainer", {Cells({{0, "10"}, {6, "2:1"}, {7, "3:2"}}), Cells({{0, "20"}, {6, "::2::2:"}}),
                             Cells({{0, "30"}, {6, "2:9"}}), Cells({{0, "40"}, {6, "77:1"}}),
                             Cells({{0, "50"}, {6, "2"}})});
    m_Files.Put("tPassiveSkills",
                {Cells({{0, "2"}, {13, "0"}, {14, "10"}, {15, "20"}, {18, "0.5"}, {21, "4"}}),
                 Cells({{0, "3"}, {13, "0"}, {14, "5"}, {15, "8"}, {19, "1.25"}})});
  }

  // Gives back only ids and values; a test that needs the parameters reads m_SkillSet after the
  // call.
  std::vector<std::pair<int, int64_t>> Sets(std::initializer_list<int> kinds) {
    std::vector<TrainerCardForAILib> cards;
    for (int id : kinds) {
      AILib::TCSpawningInfo::TCInfo info;
      info.Id = id;
      cards.emplace_back(info, m_Tables);
    }
    m_Bridge.CalcSetSkill(cards);
    std::vector<std::pair<int, int64_t>> out;
    for (const auto& entry : m_Bridge.m_SkillSet)
      out.emplace_back(static_cast<int>(entry.m_Id), entry.m_Value.i());
    return out;
  }

  ConfigLib::testing::TableFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
};

using Entries = std::vector<std::pair<int, int64_t>>;

TEST_F(SetSkillTables, PairsUnlockTheFirstSetPassiveAndFourOfAKindBoth) {
  // Both kinds name passive 2, at tiers 1 and 2, and the two entries stay separate instead of
  // merging.
  EXPECT_EQ(Sets({10, 10, 20, 20}), (Entries{{2, 10 * 4000}, {2, 20 * 4000}}));
  EXPECT_EQ(Sets({20, 10, 10, 20}), (Entries{{2, 20 * 4000}, {2, 10 * 4000}}));  // order of first appearance
  EXPECT_EQ(Sets({10, 10, 10, 10}), (Entries{{2, 10 * 4000}, {3, 8 * 4000}}));
  // Three of a kind count as a pair. The lone 40 is harmless, though a pair of them would throw
  // for its unknown passive.
  EXPECT_EQ(Sets({10, 10, 10, 40}), (Entries{{2, 10 * 4000}}));
  EXPECT_EQ(Sets({10, 20, 30, 40}), Entries{});
  EXPECT_EQ(Sets({}), Entries{});
  EXPECT_EQ(m_Files.Reads("tTrainer"), 1);  // read once, only when a set needs it
}

TEST_F(SetSkillTables, EntriesCarryThePassiveRowsParameters) {
  Sets({10, 10, 10, 10});
  const auto& first = m_Bridge.m_SkillSet[0];
  // Parameters use the same scale as values: 0.5 becomes 2000, 4 becomes 16000, and 1.25 on the
  // second entry becomes 5000.
  EXPECT_EQ(first.m_Param1.i(), 2000);
  EXPECT_EQ(first.m_Param4.i(), 16000);
  EXPECT_EQ(m_Bridge.m_SkillSet[1].m_Param2.i(), 5000);
  Sets({10, 20});
  EXPECT_TRUE(m_Bridge.m_SkillSet.empty());  // rebuilt, not appended to
}

TEST_F(SetSkillTables, BadSetDataThrowsAndLoneCardsAreNotLookedUp) {
  EXPECT_EQ(Sets({99}), Entries{});                     // no row, but alone
  EXPECT_THROW(Sets({99, 99}), std::runtime_error);     // no row
  EXPECT_THROW(Sets({30, 30}), std::out_of_range);      // tier 9 of a five-tier list
  EXPECT_THROW(Sets({40, 40}), ConfigLib::KeyError);    // passive 77 is not in the table
  EXPECT_THROW(Sets({50, 50}), std::invalid_argument);  // "2" has no tier
}

TEST(ParseSuitPassiveSkill, ReadsIdAndTierIgnoringEmptyPieces) {
  using P = std::pair<int32_t, int32_t>;
  // Empty pieces are dropped before the first two are taken, and whatever follows them is ignored,
  // such as the 7 in the last text.
  for (const char* text : {"2011:3", "2011::3", ":2011:3:", "2011:3:7"})
    EXPECT_EQ(SovoOstraLibInterface::ParseSuitPassiveSkill(text), (P{2011, 3})) << text;
  // A number too large for 32 bits is reported as invalid_argument too, so callers have one type
  // to catch for malformed text.
  for (const char* text : {"", ":", "2011", "a:3", "2011:x", "99999999999:1"})
    EXPECT_THROW(SovoOstraLibInterface::ParseSuitPassiveSkill(text), std::invalid_argument) << text;
}

}  // namespace
