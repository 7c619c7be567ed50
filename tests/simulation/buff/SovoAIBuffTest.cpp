/*
 * Drives time-based and turn-based buffs by hand and checks when their callbacks fire, when they
 * stop and which new settings they accept. The tests call UpdateDeltaTime and IncreaseTurnsCount
 * directly on buffs that sit in no brain's list, so no battle tick moves them. The last two tests
 * turn to SovoAIBuffUtility: choosing a buff class from host parameters and finding a buff in a
 * list.
 */
#include "simulation/buff/SovoAIBuff.h"

#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/buff/SovoAIBuffUtility.h"

namespace AILib::testing {
namespace {

// Buffs cast by one building on itself: what matters here is the buff's own clock and counters.
class AIBuffTest : public SimulationFixture {
 protected:
  AIBuffTest() {
    AddBuildingKind(1, 1, 1);
    caster = &Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  }
  static BuffInputParam Input(float seconds, float interval, int32_t turns = 0) {
    BuffInputParam input;
    input.m_BuffId = eSovoBuff::BuffBurn;
    input.m_BuffCategory = eSovoBuffCategory::DOTTrue;
    input.m_DurationSecs = SovoFloat(seconds);
    input.m_UpdateInterval = SovoFloat(interval);
    input.m_DurationTurns = turns;
    input.m_EffectName = "burn";
    input.m_ExitEffectName = "burnt";
    return input;
  }
  SovoAIBrain* caster = nullptr;
};

// At 0.02 s an update, 3 s take 150 updates, and the buff ends on the one after. The first update
// already makes a call, so a 1 s interval gives calls at about 0, 1 and 2 s and none for the end.
// Running on to 200 shows that nothing follows the stop.
TEST_F(AIBuffTest, ThreeSecondsAtOneSecondMakeThreeCallsAndStopOnThe151stUpdate) {
  SovoAIActiveSkillBuff_TimeBased buff(Input(3.0f, 1.0f), caster, caster);
  int calls = 0;
  int stopsAt = 0;
  buff.SetUpdateInvervalCallBack([&](SovoAIActiveSkillBuff&) { ++calls; });
  for (int update = 1; update <= 200; ++update) {
    // The callback is set anew before each update to capture that update's number by value;
    // stopsAt keeps the first one it is given.
    buff.SetBuffEndCallBack([&, update](SovoAIActiveSkillBuff&) { stopsAt = stopsAt ? stopsAt : update; });
    buff.UpdateDeltaTime(SovoFloat(0.02f));
    if (update == 1) {
      EXPECT_EQ(calls, 1);
    }
  }
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(stopsAt, 151);
  EXPECT_FALSE(buff.Enabled());
  EXPECT_FALSE(buff.Param().m_Enabled);
}

TEST_F(AIBuffTest, AnIntervalCallbackWithoutAnIntervalFails) {
  SovoAIActiveSkillBuff_TimeBased buff(Input(3.0f, 0.0f), caster, caster);
  buff.SetUpdateInvervalCallBack([](SovoAIActiveSkillBuff&) {});
  EXPECT_EQ(AssertionText([&] { buff.UpdateDeltaTime(SovoFloat(0.02f)); }), "Interval");
}

TEST_F(AIBuffTest, TwoTurnsCallTwiceAndStopAtTheSecond) {
  SovoAIActiveSkillBuff_TurnBased buff(Input(0.0f, 0.0f, 2), caster, caster);
  int calls = 0;
  int stops = 0;
  buff.SetTurnIncreaseCallBack([&](SovoAIActiveSkillBuff&) { ++calls; });
  buff.SetBuffEndCallBack([&](SovoAIActiveSkillBuff&) { ++stops; });
  buff.IncreaseTurnsCount();
  EXPECT_EQ(stops, 0);
  // The last turn makes its turn call as well as ending the buff, hence two calls but one stop.
  buff.IncreaseTurnsCount();
  EXPECT_EQ(stops, 1);
  buff.IncreaseTurnsCount();  // stopped: nothing more
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(buff.TurnsCount(), 2);
}

TEST_F(AIBuffTest, DurationsAndNamesChangeOnlyForUsableValues) {
  SovoAIActiveSkillBuff_TurnBased turns(Input(0.0f, 0.0f, 2), caster, caster);
  // Turn durations are cut to whole turns: 0.9 becomes 0 and is refused, 2.7 gives 2 rather than
  // 3, and 3.0 is taken as 3.
  turns.SetDuration(SovoFloat(0.9f));
  EXPECT_EQ(turns.DurationTurns(), 2);
  turns.SetDuration(SovoFloat(2.7f));
  EXPECT_EQ(turns.DurationTurns(), 2);
  turns.SetDuration(SovoFloat(3.0f));
  EXPECT_EQ(turns.DurationTurns(), 3);
  SovoAIActiveSkillBuff_TimeBased time(Input(3.0f, 1.0f), caster, caster);
  time.SetDuration(SovoFloat(-1.0f));
  EXPECT_EQ(time.DurationSecs(), SovoFloat(3.0f));
  time.SetDuration(SovoFloat(5.0f));
  EXPECT_EQ(time.DurationSecs(), SovoFloat(5.0f));
  // The mixed case shows that the name none is recognised whatever the case of its letters, and
  // leaves the effect name as it was.
  time.SetEffectName("nOnE", "");
  EXPECT_EQ(time.InputParam().m_EffectName, "burn");
  EXPECT_EQ(time.InputParam().m_ExitEffectName, "burnt");
  time.SetEffectName("glow", "fade");
  EXPECT_EQ(time.InputParam().m_EffectName, "glow");
  EXPECT_EQ(time.InputParam().m_ExitEffectName, "fade");
}

TEST_F(AIBuffTest, UniqueIdsComeFromTheContextAndUnknownCategoriesFail) {
  SovoAIActiveSkillBuff_TimeBased first(Input(3.0f, 1.0f), caster, caster);
  SovoAIActiveSkillBuff_TimeBased second(Input(3.0f, 1.0f), caster, caster);
  EXPECT_EQ(second.UniqueId(), first.UniqueId() + 1);
  // The counter holds the last id given out, so the buffs must be made back to back for their ids
  // to be neighbours.
  EXPECT_EQ(Context().UniqueIdCounter(), second.UniqueId());
  EXPECT_EQ(first.BuffType(), eSovoBuffType::ActiveSkillBuff_TimeBased);
  EXPECT_TRUE(first.IsActive());
  EXPECT_FALSE(first.IsPassive());
  EXPECT_EQ(first.GetValue(eSovoBuffCategory::Stunned), SovoFloat::ZERO);
  EXPECT_EQ(AssertionText([&] { first.GetValue(eSovoBuffCategory::NotUsed); }),
            "should not reach here: NotUsed");
}

TEST_F(AIBuffTest, ABuffTiedToItsCasterReadsDisabledOnceTheCasterFalls) {
  BuffInputParam input = Input(3.0f, 1.0f);
  input.m_CasterAlive = true;
  SovoAIActiveSkillBuff_TimeBased buff(input, caster, caster);
  EXPECT_TRUE(buff.Enabled());
  // Enabled() takes the caster into account when it is read: no update runs between the two
  // checks.
  caster->SetHP(SovoFloat::ZERO);
  EXPECT_FALSE(buff.Enabled());
}

TEST_F(AIBuffTest, TheFactoryPrefersTurnsThenSecondsAndRefusesNeither) {
  Facade().SetAILibBuffParamReadHandler([](eSovoBuff id, int32_t level) {
    // Level 1 gives 3 s and no turns, level 2 gives 2 turns and no seconds, and level 3 gives
    // neither.
    BuffInputParam input = Input(level == 1 ? 3.0f : 0.0f, 1.0f, level == 2 ? 2 : 0);
    input.m_BuffId = id;
    return input;
  });
  auto timed = SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffStun, 1, caster, caster);
  EXPECT_NE(dynamic_cast<SovoAIActiveSkillBuff_TimeBased*>(timed.get()), nullptr);
  EXPECT_EQ(timed->BuffId(), eSovoBuff::BuffStun);
  auto turns = SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffStun, 2, caster, caster);
  EXPECT_NE(dynamic_cast<SovoAIActiveSkillBuff_TurnBased*>(turns.get()), nullptr);
  EXPECT_EQ(AssertionText(
                [&] { SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffStun, 3, caster, caster); }),
            "");
  // The handler is set without naming a context, so it is taken back here before another test can
  // meet it.
  Facade().SetAILibBuffParamReadHandler(nullptr);
}

TEST_F(AIBuffTest, LookUpsMatchIdCasterAndEnabled) {
  SovoAIBuffList list;
  list.push_back(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(Input(3.0f, 1.0f), caster, caster));
  list.push_back(std::make_shared<SovoAIActiveSkillBuff_TimeBased>(Input(3.0f, 1.0f), caster, caster));
  list[0]->Stop();
  int32_t index = -1;
  // Caster id 0 matches any caster. The stopped first entry is passed over although its buff id
  // matches, so the index is 1.
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuff(list, eSovoBuff::BuffBurn, 0, index), list[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuff(list, eSovoBuff::BuffBurn, caster->BrainId()), list[1]);
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuff(list, eSovoBuff::BuffBurn, caster->BrainId() + 1, index),
            nullptr);
  // With no match the index ends at the list's size, here 2, so check the returned buff before
  // using it.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(SovoAIBuffUtility::GetSkillBuff(list, eSovoBuff::BuffStun, 0), nullptr);
}

}  // namespace
}  // namespace AILib::testing
