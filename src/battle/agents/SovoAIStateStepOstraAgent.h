#pragma once

#include <map>
#include <string>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "simulation/state/SovoAIStateStepData.h"

// A presentation command of the state scripts, run on the scene side: when a step of a unit's script comes
// due, the agent looks up the command of the step's "c" and hands it the step. Each command class has one
// shared instance, kept in a table by command; commands that show nothing have none.
class SovoAILibOstraAgent::SovoAIStateStepOstraAgent {
 public:
  virtual ~SovoAIStateStepOstraAgent() = default;

  // The command this class answers.
  virtual AILib::eSovoCmd GetSovoCmd() const = 0;
  // Runs the command for `agent`, whose script ran in `stateName`; `targetAgent` is the agent of the unit's
  // current target, or null.
  virtual void Process(AILib::eSovoAIState stateName, const AILib::SovoAIStateStepDataTable& data,
                       SovoAILibOstraAgent& agent, SovoAILibOstraAgent* targetAgent) = 0;

  // The command of that number, or null.
  static SovoAIStateStepOstraAgent* GetStepInstance(AILib::eSovoCmd cmd);
  // Adds a command under its own GetSovoCmd(); the table keeps it for the whole run.
  static void AddIntoTable(SovoAIStateStepOstraAgent* step);
  static AILib::SovoContextObject* ContextObj() { return SovoAILibOstraAgent::ContextObj(); }

 protected:
  // The named value of the step, or the command's default when the step has none.
  const AILib::SovoAIStateStepDataValue& GetValue(const std::string& dataName,
                                                  const AILib::SovoAIStateStepDataTable& data) const;

 private:
  static std::map<AILib::eSovoCmd, SovoAIStateStepOstraAgent*>& s_SovoStepTable();
};
