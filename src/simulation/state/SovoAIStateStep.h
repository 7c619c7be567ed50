#pragma once

#include <map>
#include <memory>
#include <string>

#include "simulation/state/SovoAIStateStepData.h"

namespace AILib {

class SovoAIState;

// What the library does with one step command once the step is due, and the command's parameter defaults.
// There is one object per command for the whole process.
class SovoAIStateStep {
 public:
  virtual ~SovoAIStateStep() = default;

  // Runs the step on the state; false holds the script where the step put it for this tick.
  virtual bool Process(const SovoAIStep& step, SovoAIState& state) const;
  virtual SovoAIStateStepDataTable GetDefaultParamList() const = 0;
  virtual eSovoCmd GetSovoCmd() const = 0;

  static const SovoAIStateStep& GetStepInstance(eSovoCmd cmd);
  // The entry of the step, else the command's default; a name that neither has fails an assertion.
  static const SovoAIStateStepDataValue& GetValue(eSovoCmd cmd, const std::string& dataName,
                                                  const SovoAIStateStepDataTable& dataTable);
  const SovoAIStateStepDataValue& GetValue(const std::string& dataName,
                                           const SovoAIStateStepDataTable& dataTable) const {
    return GetValue(GetSovoCmd(), dataName, dataTable);
  }

 private:
  struct Table {
    std::map<eSovoCmd, std::unique_ptr<SovoAIStateStep>> s_SovoStepTable;
    std::map<eSovoCmd, SovoAIStateStepDataTable> s_SovoStepDefaultParamTable;
  };
  static const Table& Steps();
};

}  // namespace AILib
