/*
 * Finds the shared command object for a command number and reads a step's values under that
 * command.
 */
#include "battle/agents/SovoAIStateStepOstraAgent.h"

// The table and its commands are in SovoAIStateStepOstraAgentCommands.cpp.

SovoAILibOstraAgent::SovoAIStateStepOstraAgent*
SovoAILibOstraAgent::SovoAIStateStepOstraAgent::GetStepInstance(AILib::eSovoCmd cmd) {
  auto found = s_SovoStepTable().find(cmd);
  return found == s_SovoStepTable().end() ? nullptr : found->second;
}

void SovoAILibOstraAgent::SovoAIStateStepOstraAgent::AddIntoTable(SovoAIStateStepOstraAgent* step) {
  // A second step with the same command replaces the first. The table keeps the bare pointer, so
  // the step must outlive every lookup.
  if (step) s_SovoStepTable()[step->GetSovoCmd()] = step;
}

const AILib::SovoAIStateStepDataValue& SovoAILibOstraAgent::SovoAIStateStepOstraAgent::GetValue(
    const std::string& dataName, const AILib::SovoAIStateStepDataTable& data) const {
  return AILib::SovoAILibInterface::GetAIStateStepDataValue(GetSovoCmd(), dataName, data);
}
