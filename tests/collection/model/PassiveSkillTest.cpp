/*
 * Checks a passive skill built from one hand-written table row: the fields it takes for a tier,
 * the text of its description and its three tier colours. The fixture puts the row into
 * tPassiveSkills, and Make builds skill 2 from it, so the cases differ by the tier they ask for.
 * The expected descriptions are the text keys themselves, as no text is loaded into m_Texts.
 */
#include "collection/model/PassiveSkill.h"

#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"
#include "datatables/texts/TextManager.h"

using ConfigLib::testing::Cells;

namespace {

class PassiveSkills : public ::testing::Test {
 protected:
  PassiveSkills() {
    // Each pair is a column number and its cell. The values of tiers 0, 1 and 2 sit in columns 13,
    // 14 and 15, while the description keys begin with tier 1 in column 5. m_Tables is already
    // constructed when this body runs, so the tests rely on the row being looked up later.
    m_Files.Put("tPassiveSkills", {Cells({{0, "2"},
                                          {1, "Attack_Name_1"},
                                          {2, "Attack_Name_2"},
                                          {5, "Attack_Desc_1"},
                                          {6, "Attack_Desc_2"},
                                          {9, "attack"},
                                          {10, "Might"},
                                          {11, "1"},
                                          {12, "3"},
                                          {13, "0"},
                                          {14, "5"},
                                          {15, "10"},
                                          {18, "1.5"},
                                          {21, "4"}})});
  }
  PassiveSkill Make(int tier) { return PassiveSkill(2, tier, m_Tables, m_Texts); }

  ConfigLib::testing::TableFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  TextManager m_Texts;
};

TEST_F(PassiveSkills, ATierNamesByTierMinusOneAndValuesByTheTierItself) {
  // Tier 2 takes its description from column 5 + (2 - 1) = 6 and its value from column 13 + 2 =
  // 15, which holds 10.
  const PassiveSkill skill = Make(2);
  EXPECT_EQ(skill.Id, ePassiveSkillId::Attack);
  EXPECT_EQ(skill.Tier, ePassiveSkillTier::Silver);
  EXPECT_EQ(skill.Desc, "Attack_Desc_2");
  EXPECT_EQ(skill.SkillValue, 10);
  EXPECT_EQ(skill.IconName, "attack");
  EXPECT_EQ(skill.TypeName, "Might");
  EXPECT_EQ(skill.Type, 3);
  EXPECT_TRUE(skill.Stackable);
  EXPECT_EQ(skill.pSkillParam1, 1.5f);
  EXPECT_EQ(skill.pSkillParam4, 4.0f);
  EXPECT_EQ(Make(1).Desc, "Attack_Desc_1");
  EXPECT_EQ(Make(0).Desc, "");  // the negative tier has no name of its own
  EXPECT_EQ(Make(0).SkillValue, 0);
  // An unknown skill id and a tier beyond the row's lists fail with different exceptions.
  EXPECT_THROW(PassiveSkill(9, 1, m_Tables, m_Texts), ConfigLib::KeyError);
  EXPECT_THROW(Make(7), std::out_of_range);
}

TEST_F(PassiveSkills, DescriptionsTakeTheSecondArgumentOnlyWithAParameter) {
  // A parameter of 0 means that no second argument is handed to the format, so the {1} in the last
  // case has nothing to fill it and throws.
  EXPECT_EQ(PassiveSkill::FormatDescription("+{0}%", 10, 0), "+10%");
  EXPECT_EQ(PassiveSkill::FormatDescription("+{0}% for {1} s", 10, 1.5f), "+10% for 1.5 s");
  EXPECT_ANY_THROW(PassiveSkill::FormatDescription("{1}", 10, 0));
}

TEST_F(PassiveSkills, TierColours) {
  struct Case {
    int tier;
    engine::Color tint, up, down;
  } cases[] = {
      {0, engine::Color::White(), engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1)},
      {1, engine::Color::Black(), engine::Color32{255, 243, 220, 255}.ToColor(),
       engine::Color32{181, 124, 34, 255}.ToColor()},
      {4, engine::Color(1, 0, 0, 1), engine::Color::White(), engine::Color32{190, 181, 146, 255}.ToColor()},
  };
  for (const Case& c : cases) {
    // The row has no description or value cell for tier 4, so its case also shows that the colours
    // do not need them.
    const PassiveSkill skill = Make(c.tier);
    EXPECT_EQ(skill.GetTierColor(), c.tint) << c.tier;
    EXPECT_EQ(skill.GetTierUpColor(), c.up) << c.tier;
    EXPECT_EQ(skill.GetTierDownColor(), c.down) << c.tier;
  }
}

}  // namespace
