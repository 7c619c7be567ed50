/*
 * Checks the plain records that cross the facade: how they are filled from lists and long argument
 * lists, what they hold when input is short or absent, and how they print. Most are built and read
 * directly, without a running simulation. The action records also show the link from ammunition to
 * a shared action object.
 */
#include "simulation/facade/SovoFacadeRecords.h"

#include <gtest/gtest.h>

#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoExtension.h"

namespace AILib {
namespace {

SovoFloat F(float value) {
  return SovoFloat(value);
}

TEST(SovoFacadeRecords, ABuffReportsItsIdByName) {
  BuffParam buff;
  buff.m_BuffId = eSovoBuff::BuffStun;
  buff.m_Enabled = true;
  EXPECT_EQ(buff.ToString(), "BuffParam,BuffStun,True");
  // A value with no name in the enum prints as its number.
  buff.m_BuffId = static_cast<eSovoBuff>(99999);
  buff.m_Enabled = false;
  EXPECT_EQ(buff.ToString(), "BuffParam,99999,False");
}

TEST(SovoFacadeRecords, LabPairsAndCoefficientsFromLists) {
  // Values are taken in pairs of type and value: five of them make two pairs, and the lone 9 is
  // dropped. The third slot keeps type 0 and is not counted.
  const LabSpawningInfo lab({F(3.0f), F(0.5f), F(7.0f), F(1.25f), F(9.0f)});
  EXPECT_EQ(lab.m_Info1.m_Type, 3);
  EXPECT_EQ(lab.m_Info1.m_Value, F(0.5f));
  EXPECT_EQ(lab.m_Info2.m_Type, 7);
  EXPECT_EQ(lab.m_Info2.m_Value, F(1.25f));
  EXPECT_EQ(lab.m_Info3.m_Type, 0);
  EXPECT_EQ(lab.LabCount(), 2);
  // Four pairs: the fourth is dropped; a type of 2.5 rounds toward zero.
  const LabSpawningInfo many({F(2.5f), F(1.0f), F(1.0f), F(1.0f), F(1.0f), F(1.0f), F(4.0f), F(4.0f)});
  EXPECT_EQ(many.m_Info1.m_Type, 2);
  EXPECT_EQ(many.LabCount(), 3);

  // Coefficients are filled in order, the third being HpCoef, and those the list does not reach
  // stay at 1, so a short or empty list changes nothing else.
  const PveMonsterCoef three({F(2.0f), F(3.0f), F(4.0f)});
  EXPECT_EQ(three.HpCoef, F(4.0f));
  for (SovoFloat c :
       {three.CriticalRateCoef, three.MovementDurationCoef, three.ATBSpeedCoef, three.AgilityCoef})
    EXPECT_EQ(c, F(1.0f));
  const PveMonsterCoef none(std::vector<SovoFloat>{});
  EXPECT_EQ(none.AttackCoef, F(1.0f));
  EXPECT_EQ(none.AgilityCoef, F(1.0f));
}

TEST(SovoFacadeRecords, SpawningInfoFromPartsFillsEveryField) {
  // The arguments go by position and many are plain integers, so a swapped pair would still
  // compile. Distinct values in a row, 2 to 9, make such a swap show up in the checks.
  const SpawningInfo info(SovoVector2(1.0f, 2.0f), SovoVector2(0.0f, 1.0f), eSovoAIType{64}, 101, 5, 0, true,
                          false, F(30.0f), 2, 3, 4, 5, 6, 7, 8, 9, nullptr, {F(1.0f), F(0.5f)}, {F(1.5f)},
                          777, 2, eSleepState::SleepStanding, -1);
  EXPECT_EQ(info.m_TypeAI, eSovoAIType{64});
  EXPECT_EQ(info.m_Ori, 2);
  EXPECT_EQ(info.m_SizeX, 3);
  EXPECT_EQ(info.m_SizeZ, 4);
  EXPECT_EQ(info.m_RNum, 5);
  EXPECT_EQ(info.m_Stars, 6);
  EXPECT_EQ(info.m_PassiveSkillLvl, 9);
  EXPECT_EQ(info.m_UIdOutsideWorld, 777);
  EXPECT_EQ(info.m_SleepState, eSleepState::SleepStanding);
  EXPECT_EQ(info.m_DropID, -1);
  // A null card record is replaced by an empty one, so readers need no null check here.
  ASSERT_NE(info.m_TCInfo, nullptr);
  EXPECT_EQ(info.m_TCInfo->TCCount(), 0);
  EXPECT_EQ(info.m_LabInfo.LabCount(), 1);
  EXPECT_EQ(info.m_PveMonsterCoef.AttackCoef, F(1.5f));
  EXPECT_EQ(info.m_PveMonsterCoef.DefCoef, F(1.0f));
  EXPECT_EQ(info.m_LEData, nullptr);
}

TEST(SovoFacadeRecords, TrainerCardsSkipIdZeroAndWriteThemselves) {
  TCSpawningInfo cards;
  const TCSpawningInfo::StatInfo stat(1, F(2.0f), F(0.5f));
  // Id 0 marks an empty card and is skipped, even with its other fields filled in.
  cards.AddOneTc(TCSpawningInfo::TCInfo(0, 1, 1, true, 1, 1, stat, stat, stat));
  EXPECT_EQ(cards.TCCount(), 0);
  cards.AddOneTc(TCSpawningInfo::TCInfo(12, 3, 4, true, 5, 6, stat, {}, {}));
  cards.AddOneTc(TCSpawningInfo::TCInfo(13, 0, 0, false, 1, 0, {}, {}, {}));
  EXPECT_EQ(cards.TCCount(), 2);
  // Fields are joined without separators: 12, 3, 4, True, 5, 6 become "1234True56", and the stat
  // 1, 2, 0.5 becomes "120.5". The text is therefore for reading, not for parsing back.
  EXPECT_EQ(cards.ToString(), "[{1234True56{120.5}{000}{000}},{1300False10{000}{000}{000}}]");
}

TEST(SovoFacadeRecords, RangesAreKeptInBattleUnits) {
  ATBExtraSkillParam skill;
  // The sign is dropped on storing, so -2 becomes 2.
  skill.SetAOERange(F(-2.0f));
  EXPECT_EQ(skill.AOERange(), F(2.0f));
  skill.SetAOERange(F(3.5f));
  EXPECT_EQ(skill.AOERange(), F(3.5f));  // the position scale is 1.0
  InputParam input;
  input.SetAttackRange(F(4.25f));
  EXPECT_EQ(input.m_AttackRange, F(4.25f));
}

TEST(SovoFacadeRecords, ActionsPickTheirBuffsAndSkillsByLevel) {
  ATBActionParam action;
  action.m_BasicActionParam.m_TargetBuff4.m_BuffLv = 9;
  // The index starts at 0, so 3 is the fourth buff; 4 and -1 are assertions.
  EXPECT_EQ(action.m_BasicActionParam.GetTargetBuff(3).m_BuffLv, 9);
  EXPECT_THROW(action.m_BasicActionParam.GetTargetBuff(4), SovoAssertException);
  EXPECT_THROW(action.m_BasicActionParam.GetTargetBuff(-1), SovoAssertException);
  EXPECT_FALSE(action.IsSkill());
  action.m_ExtraSkillParam.m_Level = 1;
  EXPECT_TRUE(action.IsSkill());

  CAmmoParam ammo;
  // Without an action object the pointer form gives null, while the struct form gives a default
  // record with action id 0.
  EXPECT_EQ(SovoExtension::ActionParam(ammo), nullptr);
  EXPECT_EQ(ammo.m_AmmoParam.ATBActionParamStruct().m_BasicActionParam.m_ActionId, 0);
  action.m_BasicActionParam.m_ActionId = 42;
  // Once the object is set, both forms read the same action.
  ammo.m_AmmoParam.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
  EXPECT_EQ(SovoExtension::ActionParam(ammo)->m_ATBActionParam.m_BasicActionParam.m_ActionId, 42);
  EXPECT_EQ(ammo.m_AmmoParam.ATBActionParamStruct().m_BasicActionParam.m_ActionId, 42);
}

TEST(SovoFacadeRecords, RespawnNeedsConfirmingOnlyWithALevelId) {
  const BattleInitInput none(1, 2, 3, eWinCondition{}, 0, 0, 0, 0, 0, false, "", "", 90, 0);
  EXPECT_FALSE(none.m_NeedConfirmRespawn);
  // Level, next level, and the recovery at the end are told apart by position alone, which the
  // last two checks confirm.
  const BattleInitInput level(1, 2, 3, eWinCondition{}, 0, 0, 0, 0, 0, true, "1_1_0", "1_1_1", 90, 20);
  EXPECT_TRUE(level.m_NeedConfirmRespawn);
  EXPECT_EQ(level.m_NextLevel, "1_1_1");
  EXPECT_EQ(level.m_HpRecovery, 20);
}

}  // namespace
}  // namespace AILib
