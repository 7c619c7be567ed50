/*
 * Checks the battle map size, the cast from a host object to a context, and the clock's
 * arithmetic. SovoFloat keeps its value in the raw integer v, 4000 to one unit, so time is
 * compared without rounding. Update moves the general clock and UpdateATB the battle clock, and
 * the tests drive both by hand.
 */
#include "simulation/core/SovoContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/battle/SovoConstants.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

TEST(SovoContext, BattleMapIsSixtyFourUntilSet) {
  SovoContext context;
  EXPECT_EQ(context.ATB_MAP_SIZE_X(), 64);
  EXPECT_EQ(context.ATB_MAP_SIZE_Z(), 64);
  context.Set_ATB_Map_Size(40);
  EXPECT_EQ(context.ATB_MAP_SIZE_X(), 40);
  EXPECT_EQ(context.ATB_MAP_SIZE_Z(), 40);
  EXPECT_EQ(context.PeerType(), eSovoPeerType::None);
  EXPECT_EQ(context.BrainId(), 0);
  EXPECT_EQ(&context.SovoRegionManagerInstance(),
            &context.SovoMapManagerInstance().SovoRegionManagerInstance());
}

TEST(SovoContext, HostObjectsOfAnotherKindAreRefused) {
  class NotAContext : public SovoContextObject {};
  NotAContext other;
  SovoContext context;
  EXPECT_EQ(&SovoContext::Convert(&context), &context);
  EXPECT_THROW(SovoContext::Convert(&other), SovoAssertException);
  EXPECT_THROW(SovoContext::Convert(nullptr), SovoAssertException);
}

TEST(SovoTime, FiftyTicksMakeOneSecondExactly) {
  SovoContext context;
  _SovoTime& clock = context.SovoTimeInstance();
  for (int i = 0; i < 50; ++i) {
    clock.Update(SovoConstants::TICK_TIME_INTERVAL_SOVOFLOAT);
    if (i % 2 == 0) clock.UpdateATB();
  }
  EXPECT_EQ(SovoTime::GetTickCount(&context), 50);
  // Fifty ticks of 80 raw units give 4000, one second; UpdateATB ran on the 25 even ones, giving
  // 2000.
  EXPECT_EQ(SovoTime::Get_Time_Smooth(&context).v, 4000);
  EXPECT_EQ(clock.Time_Server(), clock.Time_Smooth());
  EXPECT_EQ(SovoTime::Get_Time_ATBUnpaused(&context).v, 2000);
  clock.SetPause(true);
  // Reset clears ticks, times and delta but keeps the battle time and the pause flag.
  clock.Reset();
  EXPECT_EQ(clock.TickCount(), 0);
  EXPECT_EQ(clock.Time_Smooth(), SovoFloat::ZERO);
  EXPECT_EQ(clock.Time_Server(), SovoFloat::ZERO);
  EXPECT_EQ(clock.DeltaTime_Smooth(), SovoFloat::ZERO);
  EXPECT_EQ(clock.Time_ATBUnpaused().v, 2000);
  EXPECT_TRUE(clock.Pause());
}

TEST(SovoTime, OneSimulatedDayIsTheLimit) {
  std::vector<std::string> errors;
  SovoDebug::LogErrorHandler([&](const std::string& text) { errors.push_back(text); });
  _SovoTime clock;
  // The limit is 86,400 seconds times 4000, or 345,600,000 raw: one unit less passes, and the next
  // unit reaches it.
  clock.Update(SovoFloat::FromRaw(345'599'999));
  EXPECT_THROW(clock.Update(SovoFloat::FromRaw(1)), SovoAssertException);
  SovoDebug::LogErrorHandler(nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{""});
}

}  // namespace
}  // namespace AILib
