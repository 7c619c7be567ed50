#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"

namespace ConfigLib {
struct LevelData;
struct SubLevelData;
}  // namespace ConfigLib

// What the simulation host needs of the client around the simulation: the log, the server's bug reports,
// sound, the scene's agents, roads and cinematics, and the battle screens. The client fills these in when it
// starts; the sandbox and the tools fill only what they use. An empty one does nothing (the log then writes
// warnings and errors to standard error).
struct HostServices {
  enum class eLogLevel { Info, Warning, Error };

  std::function<void(eLogLevel level, const std::string& text)> log;
  // One report to the server, the text as it stands.
  std::function<void(const std::string& text)> sendBugReport;
  // A new seed for a simulation context, uniform in [0, 16777215); a random device when empty.
  std::function<uint32_t()> drawSeed;

  // The scene: the agent of every unit the simulation creates, the roads it lays, and the question whether
  // the player's team comes back. Each Reset wraps them in fresh guarded callbacks.
  std::function<void(AILib::SpawningInfo)> createAgent;
  std::function<void(AILib::RoadSpawningInfo)> createRoad;
  std::function<void(int32_t respawnCount, std::string firstLevelId)> askRespawn;

  std::function<void()> clearSoundEffects;
  std::function<void()> releaseCinematics;  // the next access builds a fresh interlude stack
  std::function<void()> updateCinematics;   // levels the client's interludes with the simulation's
  std::function<void()> rebuildRoads;       // every changed road tile, without minimap icons
  std::function<void()> playBattleMusic;
  std::function<void(const std::vector<int32_t>& regions)> setRegionUnlocks;
  // The battle screens' part of a level load: a level releases the HP lock; a sub-level records the allies'
  // HP before recovery, locks it, turns the camera to the row's angle and clears dropped items.
  std::function<void(const ConfigLib::LevelData& row)> levelLoaded;
  std::function<void(const ConfigLib::SubLevelData& row)> subLevelLoaded;

  static HostServices& Current();
  void Log(eLogLevel level, const std::string& text) const;
};
