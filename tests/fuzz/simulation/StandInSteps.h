// The host callbacks a fuzzed battle needs before anything spawns: default constants, and step configs and
// brain parameters for buildings and walls, so that inputs reach the simulation rather than its loaders.
#pragma once

#include <optional>
#include <string>

#include "simulation/facade/SovoAILibInterface.h"

namespace fuzz {

inline void InstallStandInSteps(AILib::SovoAILibInterface& facade) {
  using namespace AILib;
  facade.SetAILibConstantsHandler([] { return SovoConstants::ConstantsFromTable{}; });
  facade.SetAILibStateStepLoadHandler([](const std::string& name) -> std::optional<std::string> {
    if (name == "Building") return std::string("9;c:2:17,t:1:0,r:2:0,brain:2:1");
    if (name == "Wall") return std::string("9;c:2:17,t:1:0,r:2:0,brain:2:10");
    return std::nullopt;
  });
  facade.SetAILibBrainParamReadHandler([](const SpawningInfo& info, const std::string&) {
    InputParam param;
    param.m_AIType = info.m_TypeAI;
    param.m_SizeX = 2;
    param.m_SizeZ = 2;
    param.m_MaxHP = SovoFloat(100.0f);
    if (info.m_TypeAI == eSovoAIType::Building) param.m_StepConfigFileName = "Building";
    if (info.m_TypeAI == eSovoAIType::Wall) param.m_StepConfigFileName = "Wall";
    return param;
  });
}

}  // namespace fuzz
