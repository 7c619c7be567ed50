/*
 * Checks who stands frozen while a battle interlude runs, and for how long. The tests pause the
 * battle through the battle manager with a main actor and an interlude type, step the fixture's
 * clock with Tick and read each monster's AIPaused flag. Interludes stack, so one started inside
 * another must leave the outer one's records consistent when it ends. Resurrection and an
 * interlude type that has no cinematics are covered as well.
 */
#include "simulation/battle/SovoAICinematics.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib::testing {
namespace {

class SovoAICinematicsTest : public BattleFixture {};

TEST_F(SovoAICinematicsTest, ADamageReturnLastsPastTwoSecondsAndThenEveryoneRunsAgain) {
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& receiver = AddMonster(false);
  SovoAIBrain_ATB_Monster& returner = AddMonster(true);
  SovoAIBrain_ATB_Monster& bystander = AddMonster(true);
  receiver.AddTargetHpLostInOneAction(returner.BrainId(), SovoFloat(10.0f));
  // The supporting actor is registered before Pause and is read back afterwards at index 0. The
  // role does not exempt it: only the receiver, the main actor, keeps running.
  Battle().CinematicsManager().AddSupportingActor(&returner);
  Battle().Pause(&receiver, eATBInterludeType::DamageReturn);
  EXPECT_TRUE(returner.AIPaused());
  EXPECT_TRUE(bystander.AIPaused());
  EXPECT_FALSE(receiver.AIPaused());
  EXPECT_EQ(Battle().CinematicsManager().GetSupportingActor(0), &returner);
  int32_t updates = 0;
  // The cap of 200 ends the loop even if the interlude never does. A tick is 0.02 seconds, so 100
  // updates make 2.00 seconds and the 101st is the first one past it.
  while (Battle().Paused() && updates < 200) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(updates, 101);
  EXPECT_FALSE(returner.AIPaused());
  EXPECT_FALSE(bystander.AIPaused());
  // With the interlude over, no supporting actor is left, and asking for index 0 asserts instead
  // of returning null.
  EXPECT_EQ(AssertionText([&] { Battle().CinematicsManager().GetSupportingActor(0); }), "GetSupportingActor");
}

// A bystander woken by a hit and frozen again by a damage return inside the same attack used to fail
// "Should not be paused" when the attack's interlude resumed.
TEST_F(SovoAICinematicsTest, ABystanderRefrozenByAnInnerInterludeLosesItsHitRecord) {
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoAIBrain_ATB_Monster& bystander = AddMonster(true);
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  ASSERT_TRUE(bystander.AIPaused());
  Battle().CinematicsManager().OnActorBeingHit(bystander);
  EXPECT_FALSE(bystander.AIPaused());
  // The outer interlude is kept by pointer because CurCinematics will name the inner one after the
  // next Pause.
  SovoAICinematics* outer = Battle().CinematicsManager().CurCinematics();
  ASSERT_EQ(outer->BeingHitInfoList().size(), 1u);
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  EXPECT_TRUE(bystander.AIPaused());
  // Ends just the inner interlude; the outer one stays on the stack and resumes with the next
  // tick.
  Battle().Unpause();
  EXPECT_EQ(Battle().InterludeStackCount(), 1);
  Tick();
  EXPECT_TRUE(outer->BeingHitInfoList().empty());
  // Dropping the record must not wake the bystander, as the outer interlude still holds it frozen.
  EXPECT_TRUE(bystander.AIPaused());
}

TEST_F(SovoAICinematicsTest, AWokenBystanderIsFrozenAgainAfterAQuarterSecond) {
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoAIBrain_ATB_Monster& bystander = AddMonster(true);
  Battle().Pause(&attacker, eATBInterludeType::PlayerMakeDecision);
  // Constructing the task is already enough to wake the bystander, which is why the check comes
  // before PushTask.
  auto hit = std::make_shared<SovoAITask_ATB_Being_Hit>(bystander, eTaskSource::FromPipeline);
  EXPECT_FALSE(bystander.AIPaused());
  bystander.PushTask(hit);
  // 12 ticks are 0.24 seconds, just short of the quarter second; two more make 0.28 and the
  // bystander is frozen again.
  Tick(12);
  EXPECT_FALSE(bystander.AIPaused());
  Tick(2);
  EXPECT_TRUE(bystander.AIPaused());
}

TEST_F(SovoAICinematicsTest, AResurrectionRaisesTheFallenWithAComboShieldOfItsOwn) {
  Start({}, "1_2_0");
  SovoAIBrain_ATB_Monster& fallen = AddMonster(false);
  AddMonster(false);
  AddMonster(true);
  SovoUtility::Damage(nullptr, fallen, fallen.HP(), false);
  Tick();
  ASSERT_TRUE(fallen.Destroyed());
  Battle().Pause(&fallen, eATBInterludeType::Resurrect);
  int32_t ticks = 0;
  // Waits for the shield itself instead of a fixed moment in the cinematics, giving up after 300
  // ticks, or 6 seconds.
  while (fallen.BuffList()->empty() && ticks < 300) {
    Tick();
    ++ticks;
  }
  ASSERT_EQ(fallen.BuffList()->size(), 1u);
  const SovoAIBuff& shield = *fallen.BuffList()->front();
  EXPECT_EQ(shield.BuffId(), eSovoBuff::BuffComboShield);
  EXPECT_EQ(shield.Caster(), &fallen);
  EXPECT_TRUE(shield.IsActive());
}

TEST_F(SovoAICinematicsTest, AnInterludeTypeWithoutAKindLogsAndPushesNothing) {
  Start();
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  // The attacker is put forward as support and StartCinematics is called directly, yet the
  // interlude stack stays empty.
  Battle().CinematicsManager().AddSupportingActor(&attacker);
  Battle().CinematicsManager().StartCinematics(eATBInterludeType::Protector, &attacker);
  EXPECT_EQ(errors.back(), "No AI Cinematics generated for Protector");
  EXPECT_EQ(Battle().InterludeStackCount(), 0);
}

}  // namespace
}  // namespace AILib::testing
