// Whole three-against-three battles on the shipped content, both sides played by the AI through the
// simulation host and recorded as the client records them. Every iteration plays the same set of battles
// (the first kSetBattles seeds), so that runs of any length, and builds of different revisions, time the
// same work. x_realtime is simulated battle time over the processor time of the benchmark's thread: how many
// times faster than real time the simulation runs on one core. set_ticks is the ticks of one set: two builds
// that play the set alike show the same figure.

#include <benchmark/benchmark.h>

#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

constexpr uint32_t kSetBattles = 16;

// The levels whose file places exactly three monsters.
std::vector<std::string> ThreeMonsterLevels(ConfigLib::ConfigLibInterface& tables) {
  std::vector<std::string> levels;
  for (const std::string& id : tables.GetAllPveLevelIds(false)) {
    const ConfigLib::LevelData* row = tables.GetPveLevelData(id);
    if (!row) continue;
    PVELevel level;
    level.LoadLevelDataFromJson(row->File + "_json");
    if (level.GetLEDataListCount<AILib::LEData_Monster>() == 3) levels.push_back(id);
  }
  return levels;
}

void BM_Battle(benchmark::State& state) {
  battletest::PackedContent content(battletest::PackedContent::Folder());
  ConfigLib::ConfigLibInterface tables;
  SovoOstraLibInterface bridge(tables);
  const std::vector<std::string> levels = ThreeMonsterLevels(tables);
  if (levels.empty()) {
    state.SkipWithError("the content has no level with three monsters");
    return;
  }
  const std::vector<battletest::TeamMember> team = {
      {14, 15, 3, 3, 3, 3}, {15, 15, 3, 3, 3, 3}, {16, 15, 3, 3, 3, 3}};
  int64_t ticks = 0;
  for (auto _ : state) {
    for (uint32_t seed = 1; seed <= kSetBattles; ++seed) {
      const battletest::BattleOutcome outcome =
          battletest::PlayLevel(bridge, levels[seed % levels.size()], team, seed);
      ticks += outcome.ticks;
    }
  }
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(ticks) * SovoPlatform::kTickSeconds,
                                                    benchmark::Counter::kIsRate);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["set_ticks"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Battle)->Name("battle")->Unit(benchmark::kMillisecond);

}  // namespace
