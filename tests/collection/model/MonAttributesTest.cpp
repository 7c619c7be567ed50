/*
 * Checks how a monster's level, stars and awakening choose the table row, multiplier and
 * requirement column, and how requirement texts turn into numbers. Expected stats are read from
 * the same table rows the model uses, so they follow the content, while literal item counts and
 * levels pin particular cells of it.
 */
#include "collection/model/MonAttributes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/CollectionFixture.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/MonsterTables.h"

namespace {

constexpr int32_t kPuddlepup = 1;

class Attributes : public collectiontest::CollectionFixture {
 protected:
  const ConfigLib::TableMonsterData& Row(int level) {
    return ConfigLib::ConfigLibInterface::Instance().GetMonsterData(kPuddlepup, level);
  }
};

// The cases fit 1 + 0.1 * (stars - 1) with stars held to 1..5: 3 gives 1.2, while 7 counts as 5
// and gives 1.4. Crit rate and agility must equal the row at every star count.
TEST_F(Attributes, StarsAreClampedAndMultiplyOnlyTheShownBaseStats) {
  const struct {
    int stars;
    float multiplier;
  } cases[] = {{0, 1.0f}, {1, 1.0f}, {3, 1.2f}, {5, 1.4f}, {7, 1.4f}};
  for (const auto& c : cases) {
    MonAttributes attributes(kPuddlepup, 4, c.stars, 0);
    EXPECT_EQ(attributes.StarMultiplier(), c.multiplier) << c.stars;
    EXPECT_EQ(attributes.AttackDamage(), Row(4).m_AttackDamage * c.multiplier) << c.stars;
    EXPECT_EQ(attributes.MaxHP(), Row(4).m_MaxHP * c.multiplier) << c.stars;
    EXPECT_EQ(attributes.CritRate(), Row(4).m_CriticalRate) << c.stars;
    EXPECT_EQ(attributes.Agility(), Row(4).m_Agility) << c.stars;
  }
  // The clamp reaches the stored count too, not just the multiplier.
  EXPECT_EQ(MonAttributes(kPuddlepup, 1, 0, 0).Stars(), 1);
  EXPECT_THROW(MonAttributes(kPuddlepup, 31, 1, 0), std::out_of_range);  // beyond the level table
  EXPECT_THROW(MonAttributes(999, 1, 1, 0), std::out_of_range);
}

TEST_F(Attributes, RequirementsComeFromTheColumnsOfTheNextStep) {
  MonAttributes attributes(kPuddlepup, 3, 2, 0);
  // A level 3 monster pays what row 3 lists, so a row holds the price of leaving its level.
  EXPECT_EQ(attributes.UpgradeRequirements(),
            MonAttributes::ParseJsonItemRequirements(Row(3).m_UpgradeItems));
  EXPECT_EQ(attributes.UpgradeRequirements().at(63), 150);

  // The flag picks between two item columns: false asks for item 3001, true for 3101.
  EXPECT_EQ(attributes.GetAwakenItemRequirements(false).at(3001), 1);
  EXPECT_EQ(attributes.GetAwakenItemRequirements(true).at(3101), 3);
  EXPECT_EQ(attributes.AwakenLevelRequirement(), 10);
  // Writing the field directly moves the same object to a later step, where the level needed goes
  // from 10 to 25 and item 3001 from 1 to 4.
  attributes.m_AwakenLevel = 3;
  EXPECT_EQ(attributes.AwakenLevelRequirement(), 25);
  EXPECT_EQ(attributes.GetAwakenItemRequirements(false).at(3001), 4);
  // Fully awakened: the last columns still answer, after the error line.
  attributes.m_AwakenLevel = 4;
  EXPECT_EQ(attributes.GetAwakenItemRequirements(false).at(3001), 4);
  EXPECT_EQ(attributes.AwakenLevelRequirement(), 25);
  // Two getters were called at awaken level 4, hence at least two error lines.
  EXPECT_GE(log.Count(engine::LogLevel::eError,
                      "Unable to retrieve Awaken Item requirements for m_AwakenLevel == 4"),
            2);

  // Two stars evolve with the third-star column; five and more with the fifth.
  auto options = attributes.GetEvolveRequirements();
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 1u);
  // Evolve options stay as raw JSON, so the count is the text "2", not a number as in the parsed
  // requirements.
  EXPECT_EQ(options->at("normal")[0]["num"], "2");
  EXPECT_EQ(MonAttributes(kPuddlepup, 3, 9, 0).GetEvolveRequirements()->at("normal")[0]["num"], "8");
}

TEST_F(Attributes, RequirementTextsKeepTheirOrderAndRefuseMalformedOnes) {
  MonAttributes::ItemRequirements items =
      MonAttributes::ParseJsonItemRequirements(R"([{"id":"63","num":"50"},{"id":"5002","num":"1"}])");
  std::vector<int32_t> ids;
  for (const auto& [id, num] : items)
    ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int32_t>{63, 5002}));
  EXPECT_TRUE(MonAttributes::ParseJsonItemRequirements("[]").empty());

  // Both id and num must be digit strings. Even text that does not parse as JSON has to surface as
  // base::JsonError, so a caller has one type to catch.
  for (const char* bad : {
           R"([{"id":63,"num":"50"}])",                         // a bare number
           R"([{"id":"63","num":"5x"}])",                       // not digits
           R"([{"id":"63","num":"1"},{"id":"63","num":"2"}])",  // a repeated id
           R"({"id":"63","num":"1"})",                          // not a list
           R"([{"id":"63"}])",                                  // no count
           R"([{"id":)",                                        // not JSON
       })
    EXPECT_THROW(MonAttributes::ParseJsonItemRequirements(bad), base::JsonError) << bad;

  // This form is one flat object from name to digit string, so "2" becomes 2; a bare number or a
  // list is refused.
  EXPECT_EQ(MonAttributes::ParseJsonOtherRequirements(R"({"level":"15","hall":"2"})").at("hall"), 2);
  EXPECT_THROW(MonAttributes::ParseJsonOtherRequirements(R"({"level":15})"), base::JsonError);
  EXPECT_THROW(MonAttributes::ParseJsonOtherRequirements(R"(["level"])"), base::JsonError);
}

}  // namespace
