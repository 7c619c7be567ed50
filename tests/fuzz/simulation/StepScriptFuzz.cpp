// A step script comes from the data archive: whatever its text, parsing gives scripts whose every value
// reads back as its own kind, or fails with std::invalid_argument (a malformed number, a state or entry
// given twice) or the library's assertion (a value kind it has no parser for).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "fuzz/FuzzCheck.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/state/SovoAIStateStepData.h"

namespace {

using namespace AILib;
using Value = SovoAIStateStepDataValue;

// Reads the value as the kind it was written as; the text of a whole number, a flag or a word parses back
// to the same value.
void ReadBack(const Value& value) {
  switch (value.ValueType()) {
    case Value::eValueType::Float:
      value.AsFloat();
      break;
    case Value::eValueType::Int:
      Check(Value(Value::eValueType::Int, value.ToString()).AsInt() == value.AsInt());
      break;
    case Value::eValueType::Bool:
      Check(Value(Value::eValueType::Bool, value.ToString()).AsBool() == value.AsBool());
      break;
    case Value::eValueType::String:
      Check(Value(Value::eValueType::String, value.ToString()).AsString() == value.AsString());
      break;
    case Value::eValueType::Float3:
      value.AsFloat3();
      break;
    default:
      std::abort();  // no other kind parses
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const SovoAIStateStepFile file = SovoAIStateStepData::ParseData(text);
    Check(!file.empty() || text.empty());
    for (const auto& [state, steps] : file) {
      for (const SovoAIStep& step : steps) {
        for (const auto& [name, value] : step.data) {
          ReadBack(value);
        }
        // The decoded entries agree with the table they came from.
        if (auto c = step.data.find("c");
            c != step.data.end() && c->second.ValueType() == Value::eValueType::Int)
          Check(static_cast<int32_t>(step.c) == c->second.AsInt());
      }
    }
  } catch (const std::invalid_argument&) {
  } catch (const SovoAssertException&) {
  }
  return 0;
}
