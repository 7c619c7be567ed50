#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

// How the battle driver enters a monster of a team it fields (the player's, a raid's defenders) into the
// simulation, as opposed to one that a level's own records bring. The server's judge holds the spawns of a
// battle report to the same record.

// A fielded monster starts with an action readiness drawn from 0 up to this.
inline constexpr float kMaxInitialReadiness = 30.0f;

// The monster's own figures, as the team's lists hold them.
struct TeamMemberFigures {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Stars = 0;
  int32_t Skill1Level = 0;
  int32_t Skill2Level = 0;
  int32_t PassiveLevel = 0;
  int32_t AwakenLevel = 0;
  std::shared_ptr<AILib::TCSpawningInfo> Trainers;  // none: no trainer cards
  std::vector<AILib::SovoFloat> Lab;                // (bonus type, value) pairs
  // Attack, defence, HP, critical rate, movement duration, action-time speed, agility; missing ones are 1.
  std::vector<AILib::SovoFloat> Coefficients;
};

// The spawn record of a member of a team of `teamSize` on the attacking or the defending side: placed by
// the side's spawn points, awake, without drops.
AILib::SpawningInfo TeamSpawningInfo(const TeamMemberFigures& member, bool defense, int32_t teamSize,
                                     AILib::SovoFloat readiness);
