#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

// One team member to hand to the simulation when a battle starts. The screens that prepare a battle fill
// the battle driver's lists with these; after spawning each carries the brain id of its unit, by which the
// monster mirror finds it again.
class MonsterToSpawn {
 public:
  MonsterToSpawn() = default;
  MonsterToSpawn(int32_t id, int32_t level, std::string name, int32_t star, int32_t awakenLevel,
                 int32_t skill1Level, int32_t skill2Level, int32_t passiveLevel,
                 std::shared_ptr<AILib::TCSpawningInfo> trainers,
                 std::optional<std::vector<AILib::SovoFloat>> labInfo)
      : Id(id),
        Level(level),
        Name(std::move(name)),
        Star(star),
        AwakenLevel(awakenLevel),
        Skill1Level(skill1Level),
        Skill2Level(skill2Level),
        PassiveLevel(passiveLevel),
        Trainers(std::move(trainers)),
        LabInfo(std::move(labInfo)) {}

  int32_t Id = 0;  // 0 or less: no monster
  int32_t Level = 0;
  std::string Name;
  int32_t Star = 0;
  int32_t AwakenLevel = 0;
  int32_t Skill1Level = 0;
  int32_t Skill2Level = 0;
  int32_t PassiveLevel = 0;
  std::shared_ptr<AILib::TCSpawningInfo> Trainers;
  std::optional<std::vector<AILib::SovoFloat>> LabInfo;  // (bonus type, value) pairs
  // Attack, defence, HP, critical rate, movement duration, action-time speed, agility; missing ones are 1.
  std::optional<std::vector<AILib::SovoFloat>> PveMonsterCoef;
  int32_t m_BrainId = 0;
};
