/*
 * Builds actions, skills and buffs from ids and battle reports and compares them with the shipped
 * configuration tables. Most expected values are read from the tables' own rows. Lookups share
 * objects between calls, while the list builders and the buff constructor are given their input
 * directly.
 */
#include <gtest/gtest.h>

#include "collection/model/CollectionFixture.h"
#include "collection/model/MonActions.h"
#include "collection/model/MonBuff.h"
#include "datatables/ConfigLibInterface.h"

namespace {

// Puddlepup's actions in the shipped tables: 11 its combo, 9 the move; 12 and 13 its skills.
constexpr int32_t kCombo = 11;
constexpr int32_t kMove = 9;
constexpr int32_t kSkill = 12;
constexpr int32_t kBurn = 10030;

class BattleActions : public collectiontest::CollectionFixture {};

TEST_F(BattleActions, ActionListsSkipZerosAndSkillListsKeepThemAsInvalidSkills) {
  auto actions = MonAction::CreateActionsForMonsterInfo({0, kCombo, 0, kMove}, nullptr);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]->ID(), kCombo);
  EXPECT_EQ(actions[1]->ID(), kMove);
  const auto& row = ConfigLib::ConfigLibInterface::Instance().GetATBActionsListData(kCombo);
  EXPECT_EQ(actions[0]->ActionType(), row.m_ActionType);
  EXPECT_EQ(actions[0]->DamageScale(), row.m_DamageScale);
  EXPECT_EQ(actions[0]->IconName(), row.m_Icon);
  EXPECT_EQ(static_cast<int>(actions[0]->TargetType()), row.m_TargetType);

  // A zero keeps its place as an invalid skill of level 0, so positions in the result match those
  // in the input: skill 12 stays at index 1. Valid skills start at level 1.
  auto skills = MonSkill::CreateSkillsForMonsterInfo({0, kSkill}, nullptr);
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[0]->ID(), 0);
  EXPECT_FALSE(skills[0]->IsValid());
  EXPECT_EQ(skills[0]->SkillLevel, 0);
  EXPECT_TRUE(skills[1]->IsValid());
  EXPECT_EQ(skills[1]->ID(), kSkill);
  EXPECT_EQ(skills[1]->SkillLevel, 1);
  EXPECT_EQ(skills[1]->ActionType(), 1000);
  EXPECT_EQ(skills[1]->AOERange(),
            ConfigLib::ConfigLibInterface::Instance().GetATBSkillLevelData(kSkill, 1).m_AOERange);
}

TEST_F(BattleActions, LookupsKeepTheFirstRequest) {
  auto first = MonSkill::Lookup(kSkill, 1);
  // The shared object is found by id alone: asking for level 2 returns the level 1 skill made
  // before, so the level counts only on the first request.
  auto again = MonSkill::Lookup(kSkill, 2);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->SkillLevel, 1);
  EXPECT_EQ(MonAction::Lookup(kCombo), MonAction::Lookup(kCombo));
  EXPECT_EQ(MonAction::Lookup(kCombo)->Owner(), nullptr);
}

TEST_F(BattleActions, ABuffsTimeLeftNeverFallsBelowZero) {
  AILib::BuffParam param;
  param.m_Enabled = true;
  param.m_ActiveSkillBuffParam.m_InputParam.m_BuffId = static_cast<AILib::eSovoBuff>(kBurn);
  param.m_ActiveSkillBuffParam.m_InputParam.m_Level = 1;
  param.m_ActiveSkillBuffParam.m_InputParam.m_DurationSecs = AILib::SovoFloat(2.5f);
  // 2.5 seconds less 3.1 elapsed would be -0.6; TimeLeft reports 0 instead.
  param.m_ActiveSkillBuffParam.m_ATBTimeElapsed = AILib::SovoFloat(3.1f);
  MonBuff buff(param);
  EXPECT_EQ(buff.TimeLeft(), 0.0f);
  EXPECT_TRUE(buff.IsEnabled());
  EXPECT_EQ(buff.IconName(), "buff_burn");
  EXPECT_EQ(buff.DurationSecs(),
            ConfigLib::ConfigLibInterface::Instance().GetBuffData(kBurn, 1).m_DurationSecs);

  param.m_ActiveSkillBuffParam.m_ATBTimeElapsed = AILib::SovoFloat(1.0f);
  // Within the duration it is the plain difference: 2.5 - 1.0 = 1.5.
  EXPECT_EQ(MonBuff(param).TimeLeft(), 1.5f);
  // Later reports are kept, not applied to the duration.
  param.m_Enabled = false;
  buff.Update(param);
  EXPECT_FALSE(buff.IsEnabled());
}

}  // namespace
