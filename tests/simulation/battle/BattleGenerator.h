#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "simulation/battle/BattleHost.h"

namespace AILib::testing {

// Whole battles made from a seed: the host's tables (constants, monster kinds and their scripts, actions of
// every kind the battle monsters support, skills, buffs, decision rows, stars, drops) and one or two levels
// of level records (defenders spawned at once, by time, by death or by an area, sleepers with their wake-up
// areas, walls that fall with the monsters named, buildings, an end-game area), played by a driver that
// answers every question the battle asks the player: a choice for a manual attacker, a respawn, the next
// level, and now and then a surrender.
struct BattlePlan {
  struct Attacker {
    int32_t kind = 0;
    SovoVector2 position;
    bool aiDriven = false;
    int32_t skillLevel = 1;
    int32_t awakenLevel = 2;
  };

  uint32_t seed = 0;
  uint32_t battleSeed = 0;
  bool tutorial = false;
  std::string firstLevel;
  std::vector<Attacker> attackers;
  bool strikeUnit = false;        // the defenders have a strike unit
  int32_t surrenderPerMille = 0;  // the chance, each tick, that the player gives up
  int32_t respawnPercent = 0;     // the chance that the player takes a respawn
  int32_t inputDelayTicks = 0;    // how long the player thinks before choosing, at most
  int32_t tickLimit = 0;          // a battle still running after this many ticks hangs
};

// What one battle did, for the checks and for the figures of a long run.
struct BattleOutcome {
  bool ended = false;
  bool win = false;
  eReasonDefeated reason = eReasonDefeated::None;
  int64_t key = 0;
  int32_t ticks = 0;
  int32_t levels = 1;
  int32_t respawns = 0;
  int32_t playerInputs = 0;
  std::set<eATBInterludeType> interludes;
  std::string replay;
  std::string failure;  // the assertion that ended it, or why it did not end
};

// Without `inheritingAmmo` no unit shoots the inheriting ammo type, and a seed draws the battle it drew
// before that type was drawn at all.
BattlePlan GenerateBattle(uint32_t seed, BattleHost& host, bool inheritingAmmo = true);
// Plays the plan on the host's context while recording it.
BattleOutcome PlayBattle(BattleHost& host, const BattlePlan& plan);
// Plays a recorded battle on a fresh context; `failure` gets the assertion it fails, if any.
GameResult ReplayBattle(const std::string& replay, std::string& failure);

}  // namespace AILib::testing
