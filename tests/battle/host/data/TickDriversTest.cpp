/*
 * Checks how the live and replay drivers turn frame time into simulation ticks of 0.02 s. A test
 * hands a driver to the bridge through Reset, then calls Update with frame lengths and compares
 * the driver's tick count with the simulation's own. The fixture routes the host services into its
 * members, so errors, bug reports, cinematics and road rebuilds can be counted. Replay tests first
 * run a live battle to obtain a recording, then reset the same bridge with a replay driver.
 * Failures inside a tick are expected to stop the driver, not to escape from Update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "battle/host/data/HostFilesFixture.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoTime.h"
#include "simulation/facade/SovoAILibInterface.h"

using AILib::eSovoPeerType;
using AILib::SovoAILibInterface;

namespace {

// The services are shared by the whole process and their lambdas capture this fixture, so the
// destructor has to put the defaults back.
class TickDrivers : public ::testing::Test {
 protected:
  TickDrivers() {
    m_Files.Put("tBattleConstants", {std::vector<std::string>(33, "1")});
    HostServices& services = HostServices::Current();
    services.log = [this](HostServices::eLogLevel level, const std::string& text) {
      if (level == HostServices::eLogLevel::Error) m_Errors.push_back(text);
    };
    services.sendBugReport = [this](const std::string& text) { m_Reports.push_back(text); };
    services.updateCinematics = [this] { ++m_Cinematics; };
    // Stores the driver's tick count at each rebuild, which shows when it happened as well as how
    // often.
    services.rebuildRoads = [this] { m_RoadsAtTick.push_back(m_Bridge.Platform()->TickCount()); };
    // A fixed seed keeps the battles the same from run to run.
    services.drawSeed = [] { return 4242u; };
  }
  ~TickDrivers() override { HostServices::Current() = HostServices(); }

  // Recording has to start before Reset, because Reset with a peer initialises the battle and the
  // recording must contain that Init. Each Reset brings in a new driver, so take the reference
  // again afterwards.
  SovoPlatform& Live(eSovoPeerType peer = eSovoPeerType::SinglePlayer, bool record = false) {
    auto platform = std::make_unique<SovoPlatform_GamePlay>();
    if (record) Facade().StartRecord(platform->ContextObj());
    m_Bridge.Reset(peer, std::move(platform), false);
    return *m_Bridge.Platform();
  }
  static SovoAILibInterface& Facade() { return SovoAILibInterface::Instance(); }
  // The simulation's own count, which can differ from the driver's TickCount: with peer None the
  // driver ticks while this stays at 0.
  int32_t SimTicks() { return AILib::SovoTime::GetTickCount(m_Bridge.ContextObj()); }

  // A recording of Init and some live ticks, as a battle uploads it.
  std::string Recorded(int ticks) {
    // Leaves the live driver in the bridge, so a caller can still read SimTicks before it resets
    // to the replay.
    SovoPlatform& live = Live(eSovoPeerType::SinglePlayer, true);
    for (int i = 0; i < ticks; ++i)
      live.Update(SovoPlatform::kTickSeconds);
    return Facade().EndRecord(live.ContextObj());
  }

  battlehost::testing::HostFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
  std::vector<std::string> m_Errors;
  std::vector<std::string> m_Reports;
  std::vector<int64_t> m_RoadsAtTick;
  int m_Cinematics = 0;
};

TEST_F(TickDrivers, ABridgeWithoutDriverAnswersNothing) {
  m_Bridge.SetPause(true);  // no effect, no failure
  EXPECT_EQ(m_Bridge.Platform(), nullptr);
  // Pausing or asking for the driver is harmless without one, but the context is a hard
  // requirement, and so is a driver passed to Reset.
  EXPECT_THROW(m_Bridge.ContextObj(), std::logic_error);
  EXPECT_THROW(m_Bridge.Reset(eSovoPeerType::SinglePlayer, nullptr, false), std::logic_error);
  EXPECT_EQ(SovoOstraLibInterface::GetDefaultBattleInitInput(true).m_DurationSeconds, 86400);
  EXPECT_EQ(SovoOstraLibInterface::GetDefaultBattleInitInput(false).m_DurationSeconds, 300);
}

TEST_F(TickDrivers, ResetWithoutPeerInstallsTheHandlersButInitialisesNothing) {
  SovoPlatform& live = Live(eSovoPeerType::None);
  EXPECT_TRUE(Facade().AILibConstantsHandler());
  EXPECT_TRUE(Facade().AILibBrainParamReadHandler());
  EXPECT_EQ(Facade().GetPeerType(live.ContextObj()), eSovoPeerType::None);
  // 0.1 s is five ticks of 0.02 s. The driver counts them and updates the cinematics each time,
  // though no simulation was initialised.
  live.Update(0.1f);
  EXPECT_EQ(live.TickCount(), 5);
  EXPECT_EQ(SimTicks(), 0);  // only the interludes are levelled
  EXPECT_EQ(m_Cinematics, 5);
}

TEST_F(TickDrivers, TheLiveDriverCatchesUpWholeTicksOfFrameTime) {
  SovoPlatform& live = Live();
  live.Update(0.005f);
  EXPECT_EQ(live.TickCount(), 1);  // the first tick runs at once
  live.Update(0.015f);
  EXPECT_EQ(live.TickCount(), 1);  // target 1: the second tick waits for 0.04 s
  live.Update(0.02f);
  EXPECT_EQ(live.TickCount(), 2);
  // The target is elapsed time divided by 0.02, rounded down: 0.125 gives 6, so this one frame
  // runs four ticks.
  live.Update(0.085f);  // 0.125 s: target 6
  EXPECT_EQ(live.TickCount(), 6);
  live.Update(0.0f);
  EXPECT_EQ(live.TickCount(), 6);
  EXPECT_EQ(SimTicks(), 6);
  m_Bridge.SetPause(true);
  // Paused time is not added to the elapsed time, which stays at 0.125. The next 0.02 makes 0.145,
  // whose target is 7, so one tick follows instead of fifty.
  live.Update(1.0f);  // lost, not deferred
  m_Bridge.SetPause(false);
  live.Update(0.02f);
  EXPECT_EQ(live.TickCount(), 7);
  EXPECT_FLOAT_EQ(live.ElapsedTime(), 0.145f);
}

TEST_F(TickDrivers, PastTheCatchUpLimitAFrameRunsOneTick) {
  // Wants a tick at every question, so only the limit can end the catch-up loop. Tick leaves
  // m_TickCount alone, which shows that Update does the counting.
  struct Counting : SovoPlatform_GamePlay {
    bool ShouldTick() override { return true; }
    void Tick() override { ++ran; }
    void Skip(int64_t to) { m_TickCount = to; }
    int ran = 0;
  } driver;
  // Eleven ticks short of the limit, so the first Update runs 11 and stops there. From then on an
  // Update runs a single tick, however far behind the driver is.
  driver.Skip(SovoPlatform::kCatchUpTickLimit - 11);
  driver.Update(0.0f);
  EXPECT_EQ(driver.ran, 11);
  EXPECT_EQ(driver.TickCount(), SovoPlatform::kCatchUpTickLimit);
  driver.Update(0.0f);
  EXPECT_EQ(driver.ran, 12);
}

TEST_F(TickDrivers, AFailingTickStopsTheSimulationAndReportsOnceWithTheRecording) {
  SovoPlatform& live = Live(eSovoPeerType::SinglePlayer, true);
  live.Update(0.02f);
  live.Update(0.02f);
  // The clock refuses to pass one simulated day: the next tick fails.
  AILib::SovoContext::Convert(live.ContextObj())
      .SovoTimeInstance()
      .Update(AILib::SovoFloat::FromRaw(86400 * 4000 - 1 - 2 * 80));
  // Read after the clock was moved by hand, so the later comparison covers the failing tick alone.
  const int32_t before = SimTicks();
  live.Update(0.02f);
  ASSERT_EQ(m_Reports.size(), 1u);
  EXPECT_TRUE(m_Reports[0].starts_with("Exception When UpdateAI:\r\n")) << m_Reports[0];
  EXPECT_NE(m_Reports[0].find("\r\n1#"), std::string::npos);  // the recording, from its Init record
  EXPECT_TRUE(static_cast<SovoPlatform_GamePlay&>(live).Exception());
  EXPECT_FALSE(m_Errors.empty());
  const int cinematics = m_Cinematics;
  live.Update(1.0f);
  EXPECT_EQ(m_Reports.size(), 1u);  // nothing runs any more
  // The failing tick was still counted once; the full second of frame time after it added none.
  EXPECT_EQ(SimTicks(), before + 1);
  EXPECT_GT(m_Cinematics, cinematics);  // but the interludes are still levelled
}

TEST_F(TickDrivers, TheReplayDriverKeepsSimulatedTimeLevelWithFrameTime) {
  const std::string text = Recorded(10);
  // Has to be read before the next Reset replaces the driver and its context.
  const int32_t recorded = SimTicks();
  // The replay is checked in mid-course at 3 ticks with GameEnd still false, so the recording must
  // hold at least one more.
  ASSERT_GE(recorded, 4);
  // The peer is None because the battle's Init comes out of the recording, not from Reset.
  m_Bridge.Reset(eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(text), false);
  SovoPlatform& replay = *m_Bridge.Platform();
  EXPECT_TRUE(m_Bridge.GetIsReplaying());
  replay.Update(0.0f);
  EXPECT_EQ(replay.TickCount(), 1);
  EXPECT_EQ(SimTicks(), 1);  // Init and the first tick, together
  // The list has been filling since the live run, so being empty also shows that recording caused
  // no rebuild.
  EXPECT_TRUE(m_RoadsAtTick.empty());
  replay.Update(0.05f);
  EXPECT_EQ(SimTicks(), 3);
  EXPECT_EQ(m_RoadsAtTick, std::vector<int64_t>{2});  // once, in the driver's second tick
  EXPECT_FALSE(replay.GameEnd());
  // Far more time than was recorded: the replay stops at the recording's last tick, and later
  // updates no longer raise the driver's count.
  replay.Update(10.0f);
  EXPECT_EQ(SimTicks(), recorded);
  EXPECT_TRUE(replay.GameEnd());
  const int64_t ticks = replay.TickCount();
  replay.Update(1.0f);
  EXPECT_EQ(replay.TickCount(), ticks);
  EXPECT_EQ(m_RoadsAtTick.size(), 1u);
  EXPECT_TRUE(m_Errors.empty());
}

TEST_F(TickDrivers, AReplayWithoutTicksDrainsInTheFirstDriverTick) {
  const std::string text = Recorded(0);
  m_Bridge.Reset(eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(text), false);
  // With nothing to replay after Init, one driver tick ends the game, and the second Update adds
  // no other.
  m_Bridge.Platform()->Update(5.0f);
  m_Bridge.Platform()->Update(5.0f);
  EXPECT_EQ(m_Bridge.Platform()->TickCount(), 1);
  EXPECT_TRUE(m_Bridge.Platform()->GameEnd());
}

TEST_F(TickDrivers, ABrokenReplayStopsWithOneLogLineAndCountsAsEnded) {
  const std::string good = Recorded(10);
  // One text is no recording at all; the other starts as a real one, is cut in half and ends in
  // junk, so it can fail after replaying has begun.
  for (const std::string& text : {std::string("not a replay"), good.substr(0, good.size() / 2) + "#x#y"}) {
    // Errors pile up in the fixture, so the count of one below needs a clean list for each text.
    m_Errors.clear();
    m_Bridge.Reset(eSovoPeerType::None, std::make_unique<SovoPlatform_Replay>(text), false);
    SovoPlatform& replay = *m_Bridge.Platform();
    EXPECT_NO_THROW(replay.Update(1.0f)) << text;
    EXPECT_NO_THROW(replay.Update(1.0f)) << text;
    // A failed replay also reports the end of the game, so code that waits for GameEnd does not
    // wait forever; Failed tells the two apart.
    EXPECT_TRUE(replay.GameEnd()) << text;
    EXPECT_TRUE(static_cast<SovoPlatform_Replay&>(replay).Failed()) << text;
    // Counts only lines with this prefix, so other errors logged on the way do not disturb the
    // check.
    EXPECT_EQ(std::count_if(m_Errors.begin(), m_Errors.end(),
                            [](const std::string& line) { return line.starts_with("Replay stopped: "); }),
              1)
        << text;
    const int64_t ticks = replay.TickCount();
    replay.Update(1.0f);
    EXPECT_EQ(replay.TickCount(), ticks);
  }
  // The undamaged recording validates with an empty message, so the failures above come from the
  // damage and not from the recording.
  EXPECT_EQ(LocalReplayValidater::ValidateReplay(good), "");
}

}  // namespace
