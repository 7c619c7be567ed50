#pragma once

#include <string>
#include <vector>

namespace ConfigLib {
class ConfigLibInterface;
struct LevelData;
}  // namespace ConfigLib

// One wave of a campaign level: its monster list, its level file and id, and whether it follows another.
struct LevelWave {
  std::string monsters;
  std::string file;
  std::string lid;
  bool sublevel = false;
};

// A level's waves in the order they are fought: the level itself, then each row its "next" names (a level or
// a sub-level), until a name that is empty or "none", a name that no row has, or a wave without monsters. The
// table holds a few waves a level; a loop of names stops after kMostLevelWaves.
constexpr int kMostLevelWaves = 16;
std::vector<LevelWave> LevelWaves(ConfigLib::ConfigLibInterface& tables, const ConfigLib::LevelData& level);
