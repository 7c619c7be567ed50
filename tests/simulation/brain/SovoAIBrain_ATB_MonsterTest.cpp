/*
 * Checks how a battle monster gains readiness, waits for a choice, spends its turn and reacts to
 * buffs, hits and damage over time; a second suite covers an action's damage share and HP totals.
 * Tests mostly fill the fixture's tables, call Start, add monsters and then step the battle with
 * Tick. A monster without buffs gains 0.2 readiness a tick and stops at 100, after 500 ticks. A
 * battle started with a level id then pauses until an action is input.
 */
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib::testing {
namespace {

class SovoAIBrain_ATB_MonsterTest : public BattleFixture {
 protected:
  // Ticks until the monster waits for a choice; false when it never does.
  bool TickUntilWaiting(SovoAIBrain_ATB_Monster& monster, int32_t limit = 1000) {
    // The state is tested before each tick and once more after the last, so reaching it on the
    // final tick still counts.
    for (int32_t i = 0; i < limit; ++i) {
      if (monster.InWaitingForInputState()) return true;
      Tick();
    }
    return monster.InWaitingForInputState();
  }
  // Monsters whose flinch plays for one tick.
  void FlinchBriefly() {
    // Call this before AddMonster, because it changes the unit table that a monster is made from.
    params[kMonsterKind].m_StepConfigFileName = "Flincher";
    scripts["Flincher"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8|||47;c:2:0,t:1:0.02,r:2:0";
  }
};

TEST_F(SovoAIBrain_ATB_MonsterTest, ReadinessGrowsByTheSpeedAndStopsExactlyAtThePreparePoint) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  EXPECT_EQ(monster.TurnsCount(), 1);
  Tick();
  EXPECT_EQ(monster.ActionReadinessPoint(), SovoFloat(0.2f));
  // 1 + 498 ticks give 499 x 0.2 = 99.8, one step short; the next tick lands on 100.
  Tick(498);
  EXPECT_LT(monster.ActionReadinessPoint(), SovoFloat(100.0f));
  EXPECT_FALSE(monster.InWaitingForInputState());
  Tick();
  EXPECT_EQ(monster.ActionReadinessPoint(), SovoFloat(100.0f));
  EXPECT_TRUE(monster.InWaitingForInputState());
}

TEST_F(SovoAIBrain_ATB_MonsterTest, AReadinessBuffCountsTwiceAndAStunHoldsReadiness) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  BuffInputParam input;
  input.m_BuffId = eSovoBuff::BuffARSpeedUp;
  input.m_BuffCategory = eSovoBuffCategory::ARSpeed;
  input.m_ARSpeedScale = SovoFloat(2.0f);
  input.m_DurationSecs = SovoFloat(100.0f);
  monster.PushBuff(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, &monster, &monster));
  Tick();
  EXPECT_EQ(monster.ActionReadinessPoint(), SovoFloat(0.8f));  // 0.2 a tick, times 2, twice over
  // The same input is reused, duration and speed scale included, so only the id and the category
  // tell the stun from the speed buff.
  input.m_BuffId = eSovoBuff::BuffStun;
  input.m_BuffCategory = eSovoBuffCategory::Stunned;
  auto stun = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, &monster, &monster);
  monster.PushBuff(stun);
  // Without the stun, five ticks at 0.8 would add 4.
  Tick(5);
  EXPECT_EQ(monster.ActionReadinessPoint(), SovoFloat(0.8f));
  stun->Stop();
  Tick();
  // 0.8 + 0.8: the speed buff outlived the stun, and the five held ticks are not made up for.
  EXPECT_EQ(monster.ActionReadinessPoint(), SovoFloat(1.6f));
}

TEST_F(SovoAIBrain_ATB_MonsterTest, AStunnedMonsterStandsAsLongAsItsStunLasts) {
  FlinchBriefly();
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  AddMonster(true);
  Tick();
  monster.PushBuff(SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffStun, 1, &monster, &monster));
  ASSERT_EQ(monster.BuffList()->size(), 1u);
  monster.PushTask(std::make_shared<SovoAITask_ATB_Being_Hit>(monster, eTaskSource::FromPipeline));
  Tick(3);
  ASSERT_EQ(monster.CurState()->StateName(), eSovoAIState::ATB_Stunned);
  EXPECT_EQ(monster.CurTask()->GetSovoTask(), eSovoAITask::ATB_Stunned);
  // The pushed hit came FromPipeline; FromLocalBrain shows that the stun task was picked by the
  // monster itself.
  EXPECT_EQ(monster.CurTask()->TaskSource(), eTaskSource::FromLocalBrain);
  int32_t stunned = 0;
  while (monster.CurState()->StateName() == eSovoAIState::ATB_Stunned && stunned < 200) {
    Tick();
    ++stunned;
  }
  // The stun's second, not the script's length.
  EXPECT_GE(stunned, 45);
  // One second is 50 ticks and three were spent before the count began, so about 47 remain. A stun
  // that never wore off would run to the loop's cap of 200 and fail here.
  EXPECT_LE(stunned, 50);
}

TEST_F(SovoAIBrain_ATB_MonsterTest, AHitWithoutAStunResumesTheActionAtOnce) {
  FlinchBriefly();
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  AddMonster(true);
  Tick();
  // This is the action the monster goes back to after the hit; with none pushed there would be
  // nothing to resume.
  monster.PushActionParam(std::make_shared<CATBActionParam>(actions[kEndTurnAction]));
  monster.SetActionReadinessPoint(SovoFloat(100.0f));
  monster.PushTask(std::make_shared<SovoAITask_ATB_Being_Hit>(monster, eTaskSource::FromPipeline));
  Tick(3);
  EXPECT_EQ(monster.CurTask()->GetSovoTask(), eSovoAITask::ATB_Ready_Interlude_Combo);
}

TEST_F(SovoAIBrain_ATB_MonsterTest, AnActiveComboShieldIgnoresPlainHitsButNotSkills) {
  buffs[eSovoBuff::BuffComboShield] =
      Buff(eSovoBuff::BuffComboShield, eSovoBuffCategory::ComboShield, 0, 10.0f);
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoAIBrain_ATB_Monster& target = AddMonster(true);
  target.PushBuff(
      SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffComboShield, 1, &target, &target));
  // Starting from two points separates the outcomes: 2 left would mean that neither hit took one,
  // 0 that both did.
  target.SetComboShieldPoint(SovoFloat(2.0f));
  struct Case {
    int32_t skillLevel;
    bool ignored;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    // A copy, so the level set for one case stays out of the shared action table.
    ATBActionParam action = actions[kEndTurnAction];
    action.m_ExtraSkillParam.m_Level = c.skillLevel;
    CAmmoParam ammo;
    ammo.m_AmmoParam.m_ActionParamObj = std::make_shared<CATBActionParam>(action);
    // Besides filling in the damage type, this call takes the shield's point, so the target is
    // changed even though no projectile flies.
    attacker.FillAmmoParamInfoWhenApplyDamage(&attacker, &target, ammo);
    EXPECT_EQ(ammo.m_AmmoParam.m_DamageType == eSovoDamageType::Ignored, c.ignored) << c.skillLevel;
  }
  // The ignored hit left the shield's points alone; the skill took one.
  EXPECT_EQ(target.ComboShieldPoint(), SovoFloat(1.0f));
}

TEST_F(SovoAIBrain_ATB_MonsterTest, DamageOverTimeHurtsStealsLifeAndSparesTheLastDefender) {
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoAIBrain_ATB_Monster& defender = AddMonster(true);
  defender.InputParam()->m_InputParam.m_AttackDamage =
      SovoFloat(20.0f);  // the step scales the carrier's attack
  BuffInputParam input;
  input.m_BuffId = eSovoBuff::BuffPoison;
  input.m_BuffCategory = eSovoBuffCategory::DOTTrue;
  input.m_DOTTrue = SovoFloat(0.1f);
  input.m_DOTLifeStealScale = SovoFloat(1.0f);
  input.m_DurationSecs = SovoFloat(100.0f);
  input.m_UpdateInterval = SovoFloat(1.0f);
  auto poison = std::make_shared<SovoAIActiveSkillBuff_TimeBased>(input, &attacker, &defender);
  defender.PushBuff(poison);
  // Only 1 HP is missing, so a larger heal has to be cut off at the maximum.
  attacker.SetHP(attacker.MaxHP() - SovoFloat(1.0f));
  const SovoFloat before = defender.HP();
  Tick();  // the interval callback runs on the buff's first update
  EXPECT_LT(defender.HP(), before);
  EXPECT_EQ(attacker.HP(), attacker.MaxHP());  // healed by the HP lost, no further than its maximum
  input.m_BuffCategory = eSovoBuffCategory::DOTMagical;
  input.m_DOTMagical = SovoFloat(0.1f);
  SovoAIActiveSkillBuff_TimeBased magic(input, &attacker, &defender);
  EXPECT_EQ(AssertionText([&] { SovoAIBuffUtility::TakeDotDamage(magic); }), "no magic");
  // With every attacker already dead, a lethal step leaves the defender at 1.
  SovoUtility::Damage(nullptr, attacker, attacker.HP(), false);
  // The battle needs to work through the attacker's death before AllMonsterKilled(false) reports
  // it.
  Tick(3);
  ASSERT_TRUE(Context().SovoAIFlowManagerInstance().AllMonsterKilled(false));
  // The result of 1 is higher than this 0.01, so the survivor's HP is set to 1 and not merely left
  // as it was.
  defender.SetHP(SovoFloat(0.01f));
  SovoAIBuffUtility::TakeDotDamage(SovoFloat(50.0f), &attacker, &defender, eSovoDamageElementType::True);
  EXPECT_EQ(defender.HP(), SovoFloat(1.0f));
}

TEST_F(SovoAIBrain_ATB_MonsterTest, APlayersTurnPausesTheBattleUntilItsInputArrives) {
  BattleInitInput input;
  input.m_LevelID = "1_2_0";
  Start(input, "1_2_0");
  SovoAIBrain_ATB_Monster& player = AddMonster(false);
  SovoAIBrain_ATB_Monster& enemy = AddMonster(true);
  std::vector<eATBEvent> events;
  // The handler holds a reference to events, so the list is declared first; it is registered
  // before the wait so that the prepare event is not missed.
  player.RegisterAgentHandler(
      std::make_shared<SovoAIATBEventHandler>([&events](eATBEvent e) { events.push_back(e); }), nullptr);
  ASSERT_TRUE(TickUntilWaiting(player));
  Tick();
  EXPECT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeType(), eATBInterludeType::PlayerMakeDecision);
  EXPECT_EQ(Battle().InterludeActor(), &player);
  EXPECT_EQ(events, std::vector<eATBEvent>{eATBEvent::ARG_Reach_Prepare});
  EXPECT_TRUE(enemy.AIPaused()) << "everyone else is frozen while the player chooses";
  EXPECT_TRUE(player.WaitingForInput());
  // A battle with a level id waits for ever.
  const SovoFloat readiness = enemy.ActionReadinessPoint();
  Tick(400);
  EXPECT_TRUE(Battle().Paused());
  EXPECT_EQ(enemy.ActionReadinessPoint(), readiness);
  const SovoAILibInterface::InputCheck check =
      Facade().CanInputATBForInterludeActor(Object(), kEndTurnAction);
  EXPECT_TRUE(check.enoughActionPoint);
  EXPECT_TRUE(check.coolDownReady);
  // Read before the input, because the cost of 1 leaves the pool during that call.
  const SovoFloat pool = Battle().GetActionPoint(false);
  Facade().InputATBForInterludeActor(Object(), kEndTurnAction, 0, SovoVector2());
  // No preparation: the turn ends at once, paid, and the next begins.
  EXPECT_FALSE(Battle().Paused());
  EXPECT_FALSE(enemy.AIPaused());
  EXPECT_EQ(Battle().GetActionPoint(false), pool - SovoFloat(1.0f));
  EXPECT_EQ(player.ActionReadinessPoint(), SovoFloat::ZERO);
  Tick();
  EXPECT_EQ(player.TurnsCount(), 2);
  EXPECT_FALSE(player.InWaitingForInputState());
}

TEST_F(SovoAIBrain_ATB_MonsterTest, TooFewActionPointsLeaveTheMonsterWaiting) {
  actions[kEndTurnAction].m_BasicActionParam.m_ActionPoint = 50;
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& player = AddMonster(false);
  ASSERT_TRUE(TickUntilWaiting(player));
  Tick();
  // This check only reports the shortage. The input below refuses the action with an assertion and
  // a log entry, and the monster goes on waiting.
  EXPECT_FALSE(Facade().CanInputATBForInterludeActor(Object(), kEndTurnAction).enoughActionPoint);
  EXPECT_EQ(
      AssertionText([&] { Facade().InputATBForInterludeActor(Object(), kEndTurnAction, 0, SovoVector2()); }),
      "result");
  EXPECT_NE(std::find(errors.begin(), errors.end(), "not enough action point for this action: 10"),
            errors.end());
  EXPECT_TRUE(player.WaitingForInput());
  EXPECT_EQ(AssertionText([&] { player.InputATB(99, 0, SovoVector2()); }), "action error 99");
}

TEST_F(SovoAIBrain_ATB_MonsterTest, LoweredReadinessWhileWaitingStartsANewTurnFromThere) {
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& player = AddMonster(false);
  ASSERT_TRUE(TickUntilWaiting(player));
  player.SetActionReadinessPoint(SovoFloat(80.0f));
  // Lets the next tick reach the monster if the battle has already stopped for its choice.
  Battle().Unpause();
  Tick();
  EXPECT_FALSE(player.InWaitingForInputState());
  EXPECT_EQ(player.TurnsCount(), 2);
  Tick();
  // The tick that began turn 2 added no readiness; this one adds the usual 0.2 to 80.
  EXPECT_EQ(player.ActionReadinessPoint(), SovoFloat(80.2f));
}

TEST_F(SovoAIBrain_ATB_MonsterTest, ZeroDirectionFacesEachSideTowardsTheOther) {
  Start();
  EXPECT_EQ(AddMonster(false).Direction(), SovoVector2(SovoFloat(-1.0f), SovoFloat::ZERO));
  EXPECT_EQ(AddMonster(true).Direction(), SovoVector2(SovoFloat(1.0f), SovoFloat::ZERO));
}

// A chain of follow-ups that comes back to itself used to be followed for ever.
TEST_F(SovoAIBrain_ATB_MonsterTest, AChainOfFollowUpsStopsAtTheFirstRepeat) {
  // The third argument is the follow-up: 20 leads to 21, and 21 back to 20.
  actions[20] = Action(20, 0, 21);
  actions[21] = Action(21, 0, 20);
  params[kMonsterKind].m_ActionId1 = 20;
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& player = AddMonster(false);
  // The two of the chain and the fallback loot.
  EXPECT_EQ(player.AvailableActionList().Count(), 3);
  ASSERT_TRUE(TickUntilWaiting(player));
  Tick();
  // The choice is accepted; its ready state is not part of this battle, so only the chain is looked at.
  try {
    // The chain is pushed before the assertion is raised, so it can still be counted after the
    // catch. An exception of another kind would fail the test.
    player.InputATB(20, player.BrainId(), SovoVector2());
  } catch (const SovoAssertException&) {
  }
  EXPECT_EQ(player.GetActionParamCount(), 2);
}

TEST_F(SovoAIBrain_ATB_MonsterTest, AvailableActionsAreListedOnceWithFollowUpsBehind) {
  actions[11] = Action(11, 0, 12);
  actions[12] = Action(12, 0);
  actions[10] = Action(10, 0, 11);
  params[kMonsterKind].m_ActionId1 = 10;
  params[kMonsterKind].m_ActionId2 = 0;
  params[kMonsterKind].m_ActionId3 = 12;
  Start();
  const SovoAvailableActionList& list = AddMonster(false).AvailableActionList();
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.Count(); ++i)
    ids.push_back(list.Item(i).ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionId);
  // The monster's own slots come first, 10 and 12, and the empty slot 0 is skipped. Of the chain
  // 10, 11, 12 only 11 is new, so it goes behind them.
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 12, 11}));
  EXPECT_EQ(list.GetData(13), nullptr);
}

TEST_F(SovoAIBrain_ATB_MonsterTest, SkillCooldownCountsTurns) {
  Start();
  ATBActionParam skill = Action(30, 0);
  skill.m_ExtraSkillParam.m_CoolDown = 2;
  actions[30] = skill;
  SovoAvailableActionData data(30, 1, SovoFloat::ZERO);
  // With turn 3 recorded and a cooldown of 2, the skill sits out turns 4 and 5 and is ready on 6.
  // The turns left are 3 + 2 + 1 minus the current turn.
  data.SetTurnsCount(3);
  struct Row {
    int32_t turn;
    bool ready;
    int32_t left;
  };
  // Turn 1 lies before the recorded turn and is ready although 5 turns are left, so readiness
  // cannot be read off the number left.
  for (const Row& row : {Row{1, true, 5}, Row{4, false, 2}, Row{5, false, 1}, Row{6, true, 0}}) {
    // No row expects -99, so a call that leaves the value unwritten shows up.
    int32_t left = -99;
    EXPECT_EQ(data.IsCoolDownReady(row.turn, left), row.ready) << row.turn;
    EXPECT_EQ(left, row.left) << row.turn;
  }
  // Turn 4 was refused above; with the switch off and Start called again, the same data is ready.
  constants.SKILL_COOLDOWN_ENABLED = false;
  Start();
  EXPECT_TRUE(data.IsCoolDownReady(4));
}

}  // namespace
}  // namespace AILib::testing

namespace AILib::testing {
namespace {

class SovoAIBrain_ATBTest : public BattleFixture {};

// The damage of a hit is its action's share: a count of 0 hits used to divide by zero.
TEST_F(SovoAIBrain_ATBTest, AProjectileTakesItsShareOfTheActionsDamage) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  auto action = std::make_shared<CATBActionParam>(Action(1, 0));
  // The monster and the test share this object, so a hit count set in the loop is seen by the next
  // GetAmmoParam.
  monster.PushActionParam(action);
  struct Row {
    int32_t hits;
    SovoFloat scale;
  };
  // 2 / 4 = 0.5 and 2 / 1 = 2; a count of 0 is treated like one hit and also gives 2.
  for (const Row& row : {Row{4, SovoFloat(0.5f)}, Row{1, SovoFloat(2.0f)}, Row{0, SovoFloat(2.0f)}}) {
    action->m_UpdateAICountToReach = row.hits;
    EXPECT_EQ(monster.GetAmmoParam(nullptr, SovoFloat(2.0f))->m_AmmoParam.m_BaseDamageScale, row.scale)
        << row.hits;
  }
  // With the target on the monster's own place there is no direction to aim in, and the result is
  // the zero vector.
  monster.SetTargetSpot(monster.BattleGridPosition());
  EXPECT_EQ(monster.GetAmmoParam(nullptr, SovoFloat(1.0f))->m_AmmoParam.m_AmmoDir, SovoVector2());
  actions[1].m_BasicActionParam.m_DamageElementType = eSovoDamageElementType::Magical;
  // The earlier action has to go first, so that the magical one is current when the projectile is
  // asked for.
  monster.ClearActionParam();
  monster.PushActionParam(std::make_shared<CATBActionParam>(actions[1]));
  EXPECT_EQ(AssertionText([&] { monster.GetAmmoParam(nullptr, SovoFloat(1.0f)); }), "no magic");
}

TEST_F(SovoAIBrain_ATBTest, HpLostInOneActionAddsUpUntilTheChainIsCleared) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  monster.AddTargetHpLostInOneAction(7, SovoFloat(2.0f));
  // Totals are kept by target id: two losses of 2 on id 7 make 4, not the latest 2.
  monster.AddTargetHpLostInOneAction(7, SovoFloat(2.0f));
  EXPECT_EQ(monster.GetTargetHpLostInOneAction(7), SovoFloat(4.0f));
  EXPECT_EQ(monster.GetCurActionParam(-1), nullptr);
  EXPECT_EQ(monster.GetCurActionParam(monster.GetActionParamCount()), nullptr);
  // No projectile was fired, so there is none to wait for and the answer is true.
  EXPECT_TRUE(monster.ActionAmmosAllDone());
  monster.ClearActionParam();
  EXPECT_EQ(monster.GetTargetHpLostInOneAction(7), SovoFloat::ZERO);
}

}  // namespace
}  // namespace AILib::testing
