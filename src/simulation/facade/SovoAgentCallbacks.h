#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoDelegate.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/state/SovoAIStateStepData.h"

// The callbacks through which a unit tells the host what happens to it. Each is installed per unit and called
// through its guard, so a handler that throws is logged and the simulation goes on.
namespace AILib {

#define TORV_SOVO_AGENT_CALLBACK(Name, ...)        \
  class Name : public SovoDelegate<__VA_ARGS__> {  \
   public:                                         \
    using SovoDelegate<__VA_ARGS__>::SovoDelegate; \
  }

// A step of the current state's script is due: stateName, stepData (the step's entries), targetAgent (the
// target's view object).
TORV_SOVO_AGENT_CALLBACK(SovoAIStateStepHandler, eSovoAIState, SovoAIStateStepDataTable, SovoAgentHandle);
// brainId, newTask, oldTask (None when there was none).
TORV_SOVO_AGENT_CALLBACK(SovoAITaskChangeHandler, int32_t, eSovoAITask, eSovoAITask);
// brain id, new state, old state (None when there was none).
TORV_SOVO_AGENT_CALLBACK(SovoAIStateChangeHandler, int32_t, eSovoAIState, eSovoAIState);
// buffParam, add.
TORV_SOVO_AGENT_CALLBACK(SovoAIBuffChangeHandler, BuffParam, bool);
// HP before, HP after, maximum HP, the hit, whether it interrupts.
TORV_SOVO_AGENT_CALLBACK(SovoAIHpChangeHandler, SovoFloat, SovoFloat, SovoFloat, AmmoParam, bool);
TORV_SOVO_AGENT_CALLBACK(SovoAIComboShieldPointChangeHandler, SovoFloat, SovoFloat, SovoFloat);
// attackerAgentObj (the killer's view object, or none) and dropItems (what the unit dropped).
TORV_SOVO_AGENT_CALLBACK(SovoAIDeathHandler, SovoAgentHandle, std::vector<DropItemInfo>);
TORV_SOVO_AGENT_CALLBACK(SovoAITargetedHandler, bool);
TORV_SOVO_AGENT_CALLBACK(SovoAIATBEventHandler, eATBEvent);
TORV_SOVO_AGENT_CALLBACK(SovoAIPauseHandler, bool);
TORV_SOVO_AGENT_CALLBACK(SovoAIVisibleHandler, bool);
// startPos, endPos, angle, duration of a flight path.
TORV_SOVO_AGENT_CALLBACK(SovoAITrajectoryHandler, SovoVector2, SovoVector2, SovoFloat, SovoFloat);

// Installed on the facade: a unit was created (its record carries the new brain id), a road was laid, and
// the battle asks whether the player respawns.
TORV_SOVO_AGENT_CALLBACK(SovoAICreateOstraAgentHandler, SpawningInfo);
TORV_SOVO_AGENT_CALLBACK(SovoAICreateRoadHandler, RoadSpawningInfo);
// respawnCount, firstLevelId.
TORV_SOVO_AGENT_CALLBACK(SovoAIAskRespawnHandler, int32_t, std::string);
// The battle debug dump's receiver: nothing in the game installs one, only tests do.
TORV_SOVO_AGENT_CALLBACK(SovoFileDebugInfoHandler, std::string, std::string);

#undef TORV_SOVO_AGENT_CALLBACK

}  // namespace AILib
