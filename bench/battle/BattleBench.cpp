// Whole three-against-three battles on the shipped content, both sides played by the AI through the
// simulation host and recorded as the client records them. x_realtime is simulated battle time over wall
// time: how many times faster than real time the simulation runs on one core.

#include <benchmark/benchmark.h>

#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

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
  uint32_t seed = 1;
  for (auto _ : state) {
    const battletest::BattleOutcome outcome =
        battletest::PlayLevel(bridge, levels[seed % levels.size()], team, seed);
    ticks += outcome.ticks;
    ++seed;
  }
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(ticks) * SovoPlatform::kTickSeconds,
                                                    benchmark::Counter::kIsRate);
  state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Battle)->Name("battle")->Unit(benchmark::kMillisecond);

}  // namespace
