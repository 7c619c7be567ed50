/*
 * Follows a level's chain of next names through the level and sub-level tables and collects a wave
 * for each row.
 */
#include "campaign/LevelWaves.h"

#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"

namespace {

bool IsNone(const std::string& next) {
  return next.empty() || base::EqualsIgnoringCaseAscii(next, "none");
}

}  // namespace

std::vector<LevelWave> LevelWaves(ConfigLib::ConfigLibInterface& tables, const ConfigLib::LevelData& level) {
  std::vector<LevelWave> waves;
  LevelWave wave{level.Monsters, level.File, level.LId, false};
  std::string next = level.NextLevel;
  // The wave is checked before it is stored, so a level without monsters gives an empty list.
  while (!wave.monsters.empty() && int(waves.size()) < kMostLevelWaves) {
    waves.push_back(wave);
    if (IsNone(next)) break;
    // A name found in both tables is taken as a level.
    if (const ConfigLib::LevelData* row = tables.GetPveLevelData(next)) {
      wave = LevelWave{row->Monsters, row->File, row->LId, true};
      next = row->NextLevel;
    } else if (const ConfigLib::SubLevelData* sub = tables.FindSubLevelDataByLId(next)) {
      wave = LevelWave{sub->Monsters, sub->File, sub->LId, true};
      next = sub->NextLevel;
    } else {
      break;
    }
  }
  return waves;
}
