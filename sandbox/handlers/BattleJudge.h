#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"

namespace sandbox {

// A trainer card as the battle takes it: only the figures that change a fight. A stat of type 0 is no stat,
// and its value is kept as 0.
struct JudgedCard {
  int32_t TrainerId = 0;
  int32_t PassiveId = 0;
  int32_t PassiveLevel = 0;
  bool PassiveEnabled = false;
  std::array<std::pair<int32_t, AILib::SovoFloat>, 3> Stats{};  // main stat, bonus 1, bonus 2: (type, value)

  static JudgedCard Of(const AILib::TCSpawningInfo::TCInfo& card);
  bool operator==(const JudgedCard&) const = default;
};

// The lab bonuses a unit fights with, (type, value), in the record's order; entries without a type are none.
using JudgedLab = std::vector<std::pair<int32_t, AILib::SovoFloat>>;
JudgedLab LabOf(const AILib::LabSpawningInfo& lab);

// How a spawn record enters a monster into the battle, beside the monster's own figures: the record's kind,
// its side's team size, its footprint, facing, sleep and outside uid, and its strength coefficients (attack,
// defence, HP, critical rate, movement, action-time speed, agility).
struct SpawnFrame {
  bool FromLevel = false;  // brought by the level's own records, not by the report
  bool Mine = false;
  int32_t TeamSize = 0;
  int32_t Facing = 0;
  int32_t SizeX = 0;
  int32_t SizeZ = 0;
  int32_t OutsideUid = 0;
  int32_t Sleep = 0;
  std::array<AILib::SovoFloat, 7> Coefficients{};

  static SpawnFrame Of(const AILib::SpawningInfo& info);
  bool operator==(const SpawnFrame&) const = default;
};

// One monster either side spawned in a played-back battle.
struct JudgedAttacker {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Stars = 0;
  // What else the report claims of the monster's strength, which the owned record must match.
  int32_t Skill1Level = 1;
  int32_t Skill2Level = 1;
  int32_t PassiveLevel = 0;
  int32_t AwakenLevel = 0;
  std::vector<JudgedCard> Cards;
  JudgedLab Lab;
  SpawnFrame Frame;
  AILib::SovoFloat Readiness;  // the action readiness it starts with
};

// Whether the spawn is one the battle driver makes for a member of a team of `teamSize` it fields on that
// side: every figure of its frame as the driver sets it, and a starting readiness the driver can draw.
bool FieldedAsTeamMember(const JudgedAttacker& spawn, bool defense, size_t teamSize);

// What the server makes of a battle report: the report is played back through the same simulation host
// as the client's, and only the playback counts.
struct JudgedBattle {
  std::string LevelId;  // the first level the battle loaded; empty for a raid on a city
  bool Win = false;
  std::array<bool, 3> Stars{};  // the three star conditions met
  std::vector<JudgedAttacker> Attackers;
  std::vector<JudgedAttacker> Defenders;   // the monsters of the defending side
  std::vector<AILib::DropItemInfo> Drops;  // what the defeated monsters dropped
  int32_t Revives = 0;                     // how often the fallen team came back
};

// Plays the replay text to its end; absent when it fails to play, does not end, or ends without a result.
// A replay whose records do not match its own result keys fails here.
std::optional<JudgedBattle> JudgeReplay(const std::string& replay);

}  // namespace sandbox
