#include "battle/agents/SovoAIStateStepOstraAgent.h"

std::map<AILib::eSovoCmd, SovoAILibOstraAgent::SovoAIStateStepOstraAgent*>&
SovoAILibOstraAgent::SovoAIStateStepOstraAgent::s_SovoStepTable() {
  static std::map<AILib::eSovoCmd, SovoAIStateStepOstraAgent*> table;
  return table;
}

SovoAILibOstraAgent::SovoAIStateStepOstraAgent*
SovoAILibOstraAgent::SovoAIStateStepOstraAgent::GetStepInstance(AILib::eSovoCmd cmd) {
  auto found = s_SovoStepTable().find(cmd);
  return found == s_SovoStepTable().end() ? nullptr : found->second;
}

void SovoAILibOstraAgent::SovoAIStateStepOstraAgent::AddIntoTable(SovoAIStateStepOstraAgent* step) {
  if (step) s_SovoStepTable()[step->GetSovoCmd()] = step;
}

const AILib::SovoAIStateStepDataValue& SovoAILibOstraAgent::SovoAIStateStepOstraAgent::GetValue(
    const std::string& dataName, const AILib::SovoAIStateStepDataTable& data) const {
  return AILib::SovoAILibInterface::GetAIStateStepDataValue(GetSovoCmd(), dataName, data);
}
