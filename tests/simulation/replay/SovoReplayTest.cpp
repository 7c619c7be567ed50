#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Strings.h"
#include "simulation/brain/SimulationFixture.h"
#include "simulation/replay/SovoReplayManager.h"

namespace AILib::testing {
namespace {

constexpr const char* kExample = "1#0#1#12345#0#4#0#3#3#0#7#4#0#2#17#0";

// A building's spawning record with every field the text carries, and the fields it leaves out.
SpawningInfo FullRecord() {
  SpawningInfo info = SimulationFixture::Spawn(eSovoAIType::Building, 31, 5.5f, -2.25f);
  info.m_Direction = SovoVector2(0.0f, 1.0f);
  info.m_Level = 3;
  info.m_Stars = 2;
  info.m_IsDefense = true;
  info.m_InitialActionReadinessPoint = SovoFloat(12.5f);
  info.m_Ori = 1;
  info.m_RNum = 4;
  info.m_SkillOneLvl = 5;
  info.m_PassiveSkillLvl = 6;
  info.m_UIdOutsideWorld = 77;
  info.m_AwakenLevel = 8;
  info.m_SleepState = eSleepState::SleepStanding;
  info.m_TCInfo = std::make_shared<TCSpawningInfo>();
  info.m_TCInfo->AddOneTc(
      TCSpawningInfo::TCInfo(9, 10, 11, true, 12, 13, {1, SovoFloat(0.5f), SovoFloat(0.25f)},
                             {2, SovoFloat(1.5f), SovoFloat(0.0f)}, {3, SovoFloat(-1.0f), SovoFloat(2.0f)}));
  info.m_LabInfo = LabSpawningInfo({SovoFloat(3.0f), SovoFloat(0.1f), SovoFloat(1.0f), SovoFloat(0.2f)});
  info.m_PveMonsterCoef = PveMonsterCoef({SovoFloat(1.1f), SovoFloat(1.2f), SovoFloat(1.3f), SovoFloat(1.0f),
                                          SovoFloat(1.0f), SovoFloat(1.0f), SovoFloat(0.6f)});
  info.m_DropID = 9;
  return info;
}

class Replay : public SimulationFixture {
 protected:
  // A fresh context that the recorded example is played on.
  std::unique_ptr<SovoContextObject> Fresh() { return SovoAILibInterface::CreateContext(); }

  // A context recording since its Init, with the full record's building created.
  std::unique_ptr<SovoContextObject> RecordOneBuilding(bool tutorial) {
    AddBuildingKind(31, 2, 2);
    auto recorded = Fresh();
    Facade().StartRecord(recorded.get());
    Facade().Init(recorded.get(), eSovoPeerType::SinglePlayer, 99, tutorial);
    Facade().CreateAI(recorded.get(), FullRecord());
    return recorded;
  }

  // Plays the text step by step; the number of steps, or -1 when a step failed with an assertion.
  static int PlayAll(SovoContextObject* context, const std::string& text, int limit,
                     std::string* failure = nullptr) {
    int steps = 0;
    try {
      Facade().StartReplay(context, text);
      while (!Facade().HasReplayStreamReachedEnd(context)) {
        if (++steps > limit) return steps;
        Facade().UpdateReplay(context);
      }
    } catch (const SovoAssertException& e) {
      if (failure) *failure = e.what();
      return -1;
    }
    return steps;
  }
};

TEST_F(Replay, RecordsTheExampleExactly) {
  auto context = Fresh();
  Facade().StartRecord(context.get());
  Facade().Init(context.get(), eSovoPeerType::SinglePlayer, 12345, false);
  for (int i = 0; i < 3; ++i)
    Facade().UpdateAI(context.get());
  Facade().DeleteAI(context.get(), 7);
  Facade().UpdateAI(context.get());
  // A read-out in the middle of a run completes a copy; the live run goes on counting.
  EXPECT_EQ(Facade().RetrieveRecorded(context.get()), "1#0#1#12345#0#4#0#3#3#0#7#4#0#1#17#0");
  Facade().UpdateAI(context.get());
  EXPECT_EQ(Facade().EndRecord(context.get()), kExample);
  EXPECT_EQ(Facade().RetrieveRecorded(context.get()), "");
}

TEST_F(Replay, ATrueBoolIsOneMoreThanTheTextBeforeIt) {
  auto context = Fresh();
  Facade().StartRecord(context.get());
  Facade().Init(context.get(), eSovoPeerType::SinglePlayer, 12345, true);
  EXPECT_EQ(Facade().RetrieveRecorded(context.get()), "1#0#1#12345#13#17#0");
}

TEST_F(Replay, TheExamplePlaysInEightSteps) {
  auto context = Fresh();
  Facade().StartReplay(context.get(), kExample);
  EXPECT_TRUE(Facade().GetIsReplaying(context.get()));
  // Nobody but the player may drive a context that is replaying.
  EXPECT_EQ(AssertionText([&] { Facade().UpdateAI(context.get()); }), "Can't call UpdateAI during a Replay!");
  EXPECT_EQ(AssertionText([&] { Facade().CreateAI(context.get(), SpawningInfo{}); }),
            "Can't call CreateAI during a Replay!");
  EXPECT_EQ(AssertionText([&] { Facade().SetAIDriven(context.get(), 1, true); }),
            "Can't call SetAIDriven during a Replay!");
  int steps = 0;
  while (!Facade().HasReplayStreamReachedEnd(context.get())) {
    Facade().UpdateReplay(context.get());
    ++steps;
  }
  EXPECT_EQ(steps, 8);
  SovoContext& played = SovoContext::Convert(context.get());
  EXPECT_EQ(played.SovoTimeInstance().TickCount(), 5);
  EXPECT_EQ(played.PeerType(), eSovoPeerType::SinglePlayer);
  // The replay stays loaded after its last token; a further step does nothing.
  Facade().UpdateReplay(context.get());
  EXPECT_EQ(played.SovoTimeInstance().TickCount(), 5);
}

TEST_F(Replay, AReplayingContextRecordsWhatItPlays) {
  auto context = Fresh();
  Facade().StartRecord(context.get());
  ASSERT_EQ(PlayAll(context.get(), kExample, 100), 8);
  EXPECT_EQ(Facade().EndRecord(context.get()), kExample);
}

TEST_F(Replay, RefusesTextsThatAreNotReplays) {
  auto context = Fresh();
  struct Case {
    std::string text;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"4#0#1", "first should init"},
      {"12#0#1#12345#0#17#0", "first should init"},  // begins with the digit, is not the record
      {"", "first should init"},
      {"1#0#1#12345#0#15#0#1", ""},  // a pause record is never played
      {"1#0#1#12345#0#5#0", "invalid replay function"},
      {"1#0#1#12345#0#4#0#0", "replay tick run of 0"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(PlayAll(Fresh().get(), c.text, 100, &failure), -1) << c.text;
    EXPECT_EQ(failure, c.failure) << c.text;
  }
  EXPECT_EQ(AssertionText([&] { Facade().UpdateReplay(context.get()); }), "must be replaying");
}

TEST_F(Replay, AChangedKeyStopsBeforeTheOperationRuns) {
  auto context = Fresh();
  const std::string changed = "1#0#1#12345#0#4#0#3#3#5#7#4#0#2#17#0";
  Facade().StartReplay(context.get(), changed);
  for (int i = 0; i < 4; ++i)
    Facade().UpdateReplay(context.get());
  EXPECT_EQ(AssertionText([&] { Facade().UpdateReplay(context.get()); }), "rk");
  EXPECT_EQ(SovoContext::Convert(context.get()).SovoTimeInstance().TickCount(), 3);
}

TEST_F(Replay, RecordsNestedInACallbackAreRefused) {
  auto context = Fresh();
  Facade().StartRecord(context.get());
  Facade().Init(context.get(), eSovoPeerType::SinglePlayer, 1, false);
  SovoReplayManager& replay = SovoContext::Convert(context.get()).SovoReplayManagerInstance();
  replay.BeginRecord(SovoReplayManager::ReplayFunction::DeleteAI);
  EXPECT_EQ(AssertionText([&] { Facade().UpdateAI(context.get()); }), "Begin Record Twice");
  replay.EndRecord();
  EXPECT_EQ(AssertionText([&] { replay.EndRecord(); }), "Must Be Recording");
}

TEST_F(Replay, ASpawningRecordPlaysBackAsTheTextCarriesIt) {
  auto recorded = RecordOneBuilding(false);
  Facade().UpdateAI(recorded.get());
  const std::string text = Facade().EndRecord(recorded.get());
  EXPECT_NE(text.find("#12000#"), std::string::npos) << "a lab type is written as a whole fixed-point number";

  auto played = Fresh();
  Facade().StartRecord(played.get());
  ASSERT_EQ(PlayAll(played.get(), text, 100), 4);  // Init, CreateAI, a tick, the end
  EXPECT_EQ(Facade().EndRecord(played.get()), text);

  SpawningInfo original = FullRecord();
  SpawningInfo copy;
  ASSERT_TRUE(Facade().GetSpawningInfo(played.get(), created.back(), copy));
  EXPECT_EQ(copy.m_Position, original.m_Position);
  EXPECT_EQ(copy.m_SleepState, eSleepState::SleepStanding);
  ASSERT_EQ(copy.m_TCInfo->TCCount(), 1);
  EXPECT_EQ(copy.m_TCInfo->TCList()[0].StatInfo3.Value, SovoFloat(-1.0f));
  EXPECT_EQ(copy.m_LabInfo.m_Info1.m_Type, 3);
  EXPECT_EQ(copy.m_LabInfo.m_Info2.m_Value, SovoFloat(0.2f));
  EXPECT_EQ(copy.m_PveMonsterCoef.HpCoef, SovoFloat(1.3f));
  // What the text does not carry comes back as the defaults.
  EXPECT_EQ(copy.m_DropID, -1);
  EXPECT_EQ(copy.m_PveMonsterCoef.AgilityCoef, SovoFloat(1.0f));
  EXPECT_EQ(copy.m_LEData, nullptr);
}

TEST_F(Replay, ACardCountTheTextCannotHoldIsRefused) {
  auto recorded = RecordOneBuilding(false);
  std::vector<std::string> tokens = base::Split(Facade().EndRecord(recorded.get()), '#');
  // The count stands after the fixed part of the record: 5 Init tokens, the id and key, then 22 tokens.
  const size_t countAt = 5 + 2 + 22;
  ASSERT_EQ(tokens[countAt], "1");
  for (const char* count : {"-1", "2", "100000000"}) {
    tokens[countAt] = count;
    std::string text = tokens[0];
    for (size_t i = 1; i < tokens.size(); ++i)
      text += "#" + tokens[i];
    std::string failure;
    EXPECT_EQ(PlayAll(Fresh().get(), text, 100, &failure), -1) << count;
    EXPECT_EQ(failure, "replay trainer card count") << count;
  }
}

// A text from another player may be cut anywhere or carry any damaged token: playing it reaches its end or
// fails with an assertion, and nothing worse.
TEST_F(Replay, CutOrDamagedTextsEndOrFailCleanly) {
  auto recorded = RecordOneBuilding(true);
  for (int i = 0; i < 3; ++i)
    Facade().UpdateAI(recorded.get());
  Facade().RemoveRoad(recorded.get(), SovoFloat(10.5f), SovoFloat(7.0f), 3, 1);
  Facade().CreateRoad(recorded.get(), RoadSpawningInfo(1, 2, 3, 4, 1, 1, "NESW"));
  Facade().DeleteAI(recorded.get(), created.back());
  Facade().UpdateAI(recorded.get());
  const std::string text = Facade().EndRecord(recorded.get());
  const std::vector<std::string> tokens = base::Split(text, '#');
  auto join = [&](size_t count, size_t damaged, const std::string& with) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      if (i) out += '#';
      out += i == damaged ? with : tokens[i];
    }
    return out;
  };
  // A damaged run of ticks may be long; the clock ends any context at one simulated day (4,320,000 ticks).
  const int limit = 5000000;
  int ended = 0, failed = 0;
  for (size_t cut = 0; cut <= tokens.size(); ++cut) {
    const int steps = PlayAll(Fresh().get(), join(cut, tokens.size(), ""), limit);
    EXPECT_LE(steps, limit);
    (steps < 0 ? failed : ended)++;
  }
  for (size_t at = 0; at < tokens.size(); ++at) {
    for (const char* damage : {"", "x", "-1", "7", "2147483648", "99999999999999999999", "1#2"}) {
      const int steps = PlayAll(Fresh().get(), join(tokens.size(), at, damage), limit);
      EXPECT_LE(steps, limit) << at << " " << damage;
      (steps < 0 ? failed : ended)++;
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(ended, 0);
}

}  // namespace
}  // namespace AILib::testing
