/*
 * Checks how two death skills scale their damage with lost HP. Each caster is a monster kind whose
 * first skill is the one under test; the scale is read straight from the state registered under
 * ATB_Skill1, without casting anything. Both scales start at 1 and grow with HP lost, by the
 * target for one skill and by the caster's side for the other.
 */
#include <gtest/gtest.h>

#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"
#include "simulation/battle/BattleFixture.h"
#include "simulation/state/SovoAIState.h"

namespace AILib::testing {
namespace {

class DeathSkillTest : public BattleFixture {
 protected:
  static constexpr int32_t kSoulStealer = 30;
  static constexpr int32_t kUnyielding = 31;

  DeathSkillTest() {
    for (auto [id, type] : {std::pair{kSoulStealer, eATBActionType::Skill_Death_SoulStealer},
                            std::pair{kUnyielding, eATBActionType::Skill_Death_UnyieldingDeath}}) {
      // The same number keys the action and the monster kind, so creating kind 30 or 31 yields a
      // caster that carries that skill.
      actions[id] = Action(id, 0);
      actions[id].m_BasicActionParam.m_ActionType = type;
      InputParam caster = params[kMonsterKind];
      caster.m_SkillId1 = id;
      params[id] = caster;
    }
    constants.DEATH_SKILL_HP_SCALE = SovoFloat(1.0f);
  }

  SovoAIBrain_ATB_Monster& AddCaster(int32_t kind) {
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kind, 0.0f, 0.0f);
    info.m_RNum = 1;
    info.m_DropID = -1;
    info.m_SkillOneLvl = 1;
    return dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
  }

  // A missing state is reported as a failure and gives zero, which no caller expects, rather than
  // dereferencing null.
  static SovoFloat SkillScale(SovoAIBrain_ATB_Monster& caster) {
    const auto* state =
        dynamic_cast<const SovoAIState_ATB_Action*>(caster.FSM().GetState(eSovoAIState::ATB_Skill1));
    EXPECT_NE(state, nullptr);
    return state ? state->ActionDamageScale() : SovoFloat::ZERO;
  }
};

// The bonus is the lost share of the target's HP: half lost gives 1 + 0.5 = 1.5.
TEST_F(DeathSkillTest, TheSoulStealerGrowsWithItsTargetsLostShareOfHp) {
  Start();
  SovoAIBrain_ATB_Monster& caster = AddCaster(kSoulStealer);
  SovoAIBrain_ATB_Monster& target = AddMonster(true);
  EXPECT_NE(dynamic_cast<const SovoAIState_ATB_Skill_Death_SoulStealer*>(
                caster.FSM().GetState(eSovoAIState::ATB_Skill1)),
            nullptr);
  EXPECT_EQ(SkillScale(caster), SovoFloat(1.0f)) << "no target";
  caster.SetTarget(&target);
  EXPECT_EQ(SkillScale(caster), SovoFloat(1.0f)) << "an unhurt target";
  target.SetHP(target.MaxHP() / SovoFloat(2.0f));
  EXPECT_EQ(SkillScale(caster), SovoFloat(1.5f));
  // HP below zero would make the lost share exceed 1; the expected 2 shows that it is capped.
  target.SetHP(SovoFloat(-50.0f));
  EXPECT_EQ(SkillScale(caster), SovoFloat(2.0f)) << "the lost share is at most all of it";
}

TEST_F(DeathSkillTest, TheUnyieldingDeathGrowsWithAllTheHpItsSideHasLost) {
  // Replaces the constructor's 1, so that 4000 HP lost adds a full 1 to the scale.
  constants.DEATH_SKILL_HP_SCALE = SovoFloat(4000.0f);
  Start();
  SovoAIBrain_ATB_Monster& caster = AddCaster(kUnyielding);
  SovoAIBrain_ATB_Monster& friendly = AddMonster(false);
  SovoAIBrain_ATB_Monster& enemy = AddMonster(true);
  EXPECT_NE(dynamic_cast<const SovoAIState_ATB_Skill_Death_UnyieldingDeath*>(
                caster.FSM().GetState(eSovoAIState::ATB_Skill1)),
            nullptr);
  EXPECT_EQ(SkillScale(caster), SovoFloat(1.0f));
  // Setting both maximum and current HP fixes the loss at 1000 for each of the two, whatever their
  // kind defines. Together 2000 / 4000 adds 0.5.
  caster.SetMaxHP(SovoFloat(2000.0f));
  caster.SetHP(SovoFloat(1000.0f));
  friendly.SetMaxHP(SovoFloat(2000.0f));
  friendly.SetHP(SovoFloat(1000.0f));
  // The enemy is hurt as well, so counting its loss would lift the result above 1.5.
  enemy.SetHP(SovoFloat(1.0f));
  EXPECT_EQ(SkillScale(caster), SovoFloat(1.5f)) << "the caster and its side; the other side counts not";
}

}  // namespace
}  // namespace AILib::testing
