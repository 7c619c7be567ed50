/*
 * Plays seeded battles between two sides of three AI-driven monsters while recording them, then
 * feeds the recording to a second context and compares the result keys. The test body makes a new
 * context for each seed and calls Play, which records, sets up, ticks and replays in that order.
 * One local generator supplies both the setup and the number handed to Init, so a failing seed is
 * enough to find the battle again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/buff/PassiveFixture.h"
#include "simulation/math/SovoAIRandom.h"
#include "simulation/math/SovoCell.h"

namespace AILib::testing {
namespace {

// Whole battles of AI-driven monsters that carry passive skills drawn from a seed: they end, and a replay on
// a fresh context reaches the same result, so every roll and refresh of the passives happens in the same
// places.
class PassiveBattleTest : public PassiveFixture {
 protected:
  struct Outcome {
    int64_t key = 0;
    bool ended = false;
  };

  Outcome Play(uint32_t seed) {
    SovoAIRandom draw;
    draw.seed(seed);
    const auto& ids = base::EnumValues<eSovoBuff>();
    BattleInitInput input;
    input.m_DurationSeconds = 8;
    input.m_LevelID = "1_2_0";
    levels["1_2_0"] = input;
    // Recording starts before Init because the replay context gets nothing but the text: Init, the
    // level load and the spawns have to be in it.
    Facade().StartRecord(Object());
    Facade().Init(Object(), eSovoPeerType::SinglePlayer, draw.random(), false);
    Facade().LoadLevel(Object(), eGameMode::Battle, "1_2_0", false);
    for (int32_t i = 0; i < 6; ++i) {
      auto passives = std::make_shared<TCPassiveInput>();
      for (int32_t k = 0; k < 8; ++k) {
        const eSovoBuff id = ids[static_cast<size_t>(draw.Int(0, static_cast<int32_t>(ids.size())))];
        passives->AddPassiveInfo({id, SovoWhole(draw.Int(-20, 101)), SovoWhole(draw.Int(0, 101)),
                                  SovoWhole(draw.Int(0, 6)), SovoWhole(draw.Int(0, 3)),
                                  SovoWhole(draw.Int(0, 2))});
      }
      InputParam kind = params[kMonsterKind];
      kind.m_ATB.m_ATBSpeed = SovoWhole(draw.Int(20, 60));
      kind.m_PassiveSkills = passives;
      // Passives hang on the kind, so each monster gets a kind number of its own, kMonsterKind + 1
      // to + 6; a shared one would give them the same set.
      params[kMonsterKind + 1 + i] = kind;
      SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kMonsterKind + 1 + i,
                                static_cast<float>(draw.Int(0, 6)), static_cast<float>(draw.Int(0, 6)));
      info.m_IsDefense = i >= 3;
      info.m_RNum = 1;
      info.m_DropID = -1;
      Facade().SetAIDriven(Object(), Create(info).BrainId(), true);
    }
    Outcome outcome;
    for (int32_t tick = 0; tick < kTickLimit && !Result().m_GameEnded; ++tick)
      Tick();
    outcome.ended = Result().m_GameEnded;
    outcome.key = Result().m_ResultKey;
    const std::string text = Facade().EndRecord(Object());
    auto fresh = SovoAILibInterface::CreateContext();
    Facade().StartReplay(fresh.get(), text);
    while (!Facade().HasReplayStreamReachedEnd(fresh.get()))
      Facade().UpdateReplay(fresh.get());
    GameResult replayed;
    Facade().GetGameResultInfo(fresh.get(), replayed);
    EXPECT_EQ(replayed.m_ResultKey, outcome.key) << "seed " << seed;
    return outcome;
  }

  // 600 ticks: 400 for the level's 8 seconds at 0.02 s each, plus 200 to spare. A battle still
  // running then comes back with ended false.
  static constexpr int32_t kTickLimit = 8 * 50 + 200;
};

TEST_F(PassiveBattleTest, BattlesOfMonstersWithPassivesEndAndReplayAlike) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    contextObject = SovoAILibInterface::CreateContext();
    const Outcome outcome = Play(seed);
    EXPECT_TRUE(outcome.ended) << "seed " << seed;
    // The EXPECT inside Play counts here too, so the loop stops at the first seed whose battle or
    // replay goes wrong.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace AILib::testing
