#pragma once

#include <cstdint>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

namespace ConfigLib {
class ConfigLibInterface;
}

// A trainer card as the stat calculation consumes it: its stat entries and at most one passive skill, in
// fixed-point numbers. The lists run in parallel: stat entries pair a type with a value, skill entries hold
// one passive each.
struct TrainerCardForAILib {
  // Throws when the card's enabled passive is not in the passive table (KeyError) or its tier is beyond the
  // row's tier list (std::out_of_range).
  TrainerCardForAILib(const AILib::TCSpawningInfo::TCInfo& info, ConfigLib::ConfigLibInterface& tables);

  int32_t Id = 0;
  std::vector<int32_t> StatTypes;
  std::vector<AILib::SovoFloat> StatValues;
  std::vector<int32_t> SkillTypes;
  std::vector<AILib::SovoFloat> SkillValues;
  std::vector<AILib::SovoFloat> SkillParams1;
  std::vector<AILib::SovoFloat> SkillParams2;
  std::vector<AILib::SovoFloat> SkillParams3;
  std::vector<AILib::SovoFloat> SkillParams4;
  std::vector<bool> SkillStackables;
};
