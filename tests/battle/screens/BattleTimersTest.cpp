// The battle clock's text, counting down or up, and the decision countdown's text, colours and outline as
// the waiting time runs out.

#include <gtest/gtest.h>

#include "battle/screens/BattleRemainedUI.h"
#include "battle/screens/BattleTimerCountDisplayer.h"

namespace {

// Time is rounded to hundredths before it is split, so 59.999 carries over to "1:00.00" and never
// reads "0:60.00". The floats 121.84 and 9.07 lie just below their decimals, and cutting off
// digits would show .83 and .06.
TEST(BattleTimers, TheClockWritesMinutesThenSecondsInTwoDigitsToHundredths) {
  struct Case {
    float left;
    const char* text;
  };
  for (const Case& c :
       {Case{180.0f, "3:00.00"}, Case{125.5f, "2:05.50"}, Case{59.999f, "1:00.00"}, Case{61.25f, "1:01.25"},
        Case{121.84f, "2:01.84"}, Case{119.996f, "2:00.00"}, Case{9.07f, "0:09.07"}, Case{1.0f, "0:01.00"}})
    EXPECT_EQ(BattleTimerCountDisplayer::CountDownText(c.left), c.text) << c.left;
  // The cap applies only beyond 3600 seconds; exactly one hour still gets ordinary text.
  EXPECT_EQ(BattleTimerCountDisplayer::CountUpText(3601), "60:00+");
  EXPECT_NE(BattleTimerCountDisplayer::CountUpText(3600), "60:00+");
}

TEST(BattleTimers, TheDecisionCountdownTurnsYellowAndShakesRedAsTimeRunsOut) {
  const BattleRemainedUI::Look plenty = BattleRemainedUI::LookFor(7.5, 10);
  EXPECT_EQ(plenty.text, "0:07.50");
  // Blue follows the share of time left: 7.5 of 10 is 0.75, which gives about 0.754.
  EXPECT_NEAR(plenty.color.b, 0.016f + (1 - 0.016f) * 0.75f, 1e-4f) << "three quarters from yellow to white";
  EXPECT_EQ(plenty.outline.r, 0) << "black while half the time is left";
  EXPECT_EQ(plenty.outlineAmplitude, 0);

  const BattleRemainedUI::Look hurry = BattleRemainedUI::LookFor(4, 10);
  EXPECT_EQ(hurry.outline.r, 1);
  EXPECT_EQ(hurry.outlineAmplitude, 1.5f);
  EXPECT_EQ(hurry.outlineFrequency, 2.0f);

  // A fifth of the time left doubles both values seen at two fifths: amplitude 1.5 to 3, frequency
  // 2 to 4.
  const BattleRemainedUI::Look last = BattleRemainedUI::LookFor(2, 10);
  EXPECT_EQ(last.outlineAmplitude, 3.0f);
  EXPECT_EQ(last.outlineFrequency, 4.0f);
  EXPECT_EQ(last.text, "0:02.00");
}

}  // namespace
