/*
 * Builds the simulation's spawn record for one fielded team member, filling the record's other
 * fields with fixed values.
 */
#include "battle/host/data/TeamSpawn.h"

#include "simulation/brain/SovoAIEnums.h"

AILib::SpawningInfo TeamSpawningInfo(const TeamMemberFigures& member, bool defense, int32_t teamSize,
                                     AILib::SovoFloat readiness) {
  constexpr int32_t kAssignedBrain = -1;
  constexpr int32_t kNoDrop = -1;
  // A member without trainer cards gets an empty card record instead of a null pointer; its lab
  // and coefficient lists go in unchanged.
  return AILib::SpawningInfo(
      {}, {}, AILib::eSovoAIType::ATBMonster, member.Id, member.Level, kAssignedBrain, true, defense,
      readiness, 0, 0, 0, teamSize, member.Stars, member.Skill1Level, member.Skill2Level, member.PassiveLevel,
      member.Trainers ? member.Trainers : std::make_shared<AILib::TCSpawningInfo>(), member.Lab,
      member.Coefficients, 0, member.AwakenLevel, AILib::eSleepState::Awake, kNoDrop);
}
