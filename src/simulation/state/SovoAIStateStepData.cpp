/*
 * Turns step script text into lists of steps per AI state and keeps the parsed files by name.
 * ParseDataFromFile asks the cache, whose loader GetDataByReadingFile gets the text from the
 * host's handler and passes it to ParseData. The text nests by separator: ||| between states,
 * semicolons between a state's number and its steps, commas between entries, and colons between an
 * entry's name, kind and value. Malformed numbers and duplicates throw, while an entry without
 * exactly three parts is logged and skipped.
 */
#include "simulation/state/SovoAIStateStepData.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "base/Parse.h"
#include "base/Strings.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/state/StepScriptsForTests.h"

namespace AILib {

namespace {

// The text is quoted in the exception so that the bad spot can be found in a long script.
template <class T>
T ParseOrThrow(std::string_view text, const char* what) {
  std::optional<T> value = base::ParseNumber<T>(text);
  if (!value)
    throw std::invalid_argument(std::string("step script: not ") + what + ": \"" + std::string(text) + "\"");
  return *value;
}

// Keeps empty pieces and returns at least one piece, even for empty text. The separator must not
// be empty: the search would then match at start again and again without moving on.
std::vector<std::string> SplitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Seven significant digits, without locale.
std::string FloatText(float f) {
  // Seven digits with sign, point and exponent fit easily in 32 characters, so the result code is
  // not checked. to_chars writes no terminator, which is why the end pointer sets the length.
  // General format drops trailing zeros: 3.0 becomes 3.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

// Changes ASCII letters only, so the outcome does not depend on the locale.
std::string ToLower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

}  // namespace

// Writes the form the constructor reads, so 1.5, 0 and -2 become 1.5*0*-2.
std::string SovoAIStateStepDataValue::Float3::ToString() const {
  return FloatText(f0) + "*" + FloatText(f1) + "*" + FloatText(f2);
}

// Parses the text according to its kind, so afterwards the alternative held in mObj matches
// mValueType. The accessors below depend on that match.
SovoAIStateStepDataValue::SovoAIStateStepDataValue(eValueType valueType, const std::string& valueString)
    : mValueType(valueType) {
  switch (valueType) {
    case eValueType::Float:
      mObj = ParseOrThrow<float>(valueString, "a number");
      break;
    case eValueType::Int:
      mObj = ParseOrThrow<int32_t>(valueString, "a whole number");
      break;
    case eValueType::Bool: {
      // Case is ignored, so the True and False written by ToString can be read back.
      std::string lower = ToLower(valueString);
      if (lower == "true") {
        mObj = true;
      } else if (lower == "false") {
        mObj = false;
      } else {
        throw std::invalid_argument("step script: not true or false: \"" + valueString + "\"");
      }
      break;
    }
    case eValueType::String:
      mObj = valueString;
      break;
    case eValueType::Float3: {
      std::vector<std::string> parts = base::Split(valueString, '*');
      if (parts.size() < 3)
        throw std::invalid_argument("step script: not three numbers: \"" + valueString + "\"");
      mObj = Float3(ParseOrThrow<float>(parts[0], "a number"), ParseOrThrow<float>(parts[1], "a number"),
                    ParseOrThrow<float>(parts[2], "a number"));
      break;
    }
    // Reachable from script text, because the kind is cast from a number there without a range
    // check.
    default:
      SovoDebug::Fail("invalid type for SovoAIStateStepDataValue");
  }
}

// The accessors do not convert: a value stored as Int fails here even if its number would fit a
// Float.
float SovoAIStateStepDataValue::AsFloat() const {
  SovoDebug::Assert(std::holds_alternative<float>(mObj), "step value is not a Float");
  return std::get<float>(mObj);
}
int32_t SovoAIStateStepDataValue::AsInt() const {
  SovoDebug::Assert(std::holds_alternative<int32_t>(mObj), "step value is not an Int");
  return std::get<int32_t>(mObj);
}
bool SovoAIStateStepDataValue::AsBool() const {
  SovoDebug::Assert(std::holds_alternative<bool>(mObj), "step value is not a Bool");
  return std::get<bool>(mObj);
}
const std::string& SovoAIStateStepDataValue::AsString() const {
  SovoDebug::Assert(std::holds_alternative<std::string>(mObj), "step value is not a String");
  return std::get<std::string>(mObj);
}
SovoAIStateStepDataValue::Float3 SovoAIStateStepDataValue::AsFloat3() const {
  SovoDebug::Assert(std::holds_alternative<Float3>(mObj), "step value is not a Float3");
  return std::get<Float3>(mObj);
}

std::string SovoAIStateStepDataValue::ToString() const {
  struct Text {
    // A value that was never given a kind prints as empty text.
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(float f) const { return FloatText(f); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Float3& f) const { return f.ToString(); }
  };
  return std::visit(Text{}, mObj);
}

// Adds one entry of the form name:kind:value to the table. A colon inside the value makes more
// than three parts, so such an entry is logged and left out while the rest of the step is kept.
void SovoAIStateStepData::ConvertStringToHashtable(const std::string& paramString,
                                                   SovoAIStateStepDataTable& hash) {
  std::vector<std::string> parts = base::Split(paramString, ':');
  if (parts.size() != 3) {
    SovoDebug::Log("error when parsing Sovo string: " + paramString);
    return;
  }
  const auto kind =
      static_cast<SovoAIStateStepDataValue::eValueType>(ParseOrThrow<int32_t>(parts[1], "a value kind"));
  // emplace does not overwrite, so a repeated name is caught here instead of one value silently
  // winning.
  if (!hash.emplace(parts[0], SovoAIStateStepDataValue(kind, parts[2])).second)
    throw std::invalid_argument("step script: entry given twice: " + parts[0]);
}

namespace {

// The three entries every step carries, decoded once.
SovoAIStep DecodeStep(SovoAIStateStepDataTable data) {
  // A field whose entry is absent or of another kind keeps the value SovoAIStep starts with. The
  // kind is tested before the accessor is called, because the accessor would fail an assertion.
  SovoAIStep step;
  auto read = [&data](const char* name) { return data.find(name); };
  if (auto c = read("c"); c != data.end() && std::holds_alternative<int32_t>(c->second.Obj()))
    step.c = static_cast<eSovoCmd>(c->second.AsInt());
  if (auto t = read("t"); t != data.end() && std::holds_alternative<float>(t->second.Obj()))
    step.t = SovoFloat(t->second.AsFloat());
  if (auto r = read("r"); r != data.end() && std::holds_alternative<int32_t>(r->second.Obj()))
    step.r = static_cast<eSovoRandomPath>(r->second.AsInt());
  // Must come last, since the lookups above read from data. The three decoded entries also stay in
  // the table.
  step.data = std::move(data);
  return step;
}

}  // namespace

// For example, a block with state number 5 and two semicolons after it gives state 5 a list of two
// steps, in the order written, and step indices refer to that order.
SovoAIStateStepFile SovoAIStateStepData::ParseData(const std::optional<std::string>& data) {
  SovoAIStateStepFile file;
  // No text at all is valid and gives a file without states.
  if (!data || data->empty()) return file;
  for (const std::string& block : SplitOn(*data, "|||")) {
    std::vector<std::string> fields = base::Split(block, ';');
    const auto state = static_cast<eSovoAIState>(ParseOrThrow<int32_t>(fields[0], "a state number"));
    SovoAIStepList steps;
    // Starts at 1 because field 0 is the state number.
    for (size_t i = 1; i < fields.size(); ++i) {
      SovoAIStateStepDataTable record;
      for (const std::string& entry : base::Split(fields[i], ','))
        ConvertStringToHashtable(entry, record);
      steps.push_back(DecodeStep(std::move(record)));
    }
    if (!file.emplace(state, std::move(steps)).second)
      throw std::invalid_argument("step script: state given twice: " + fields[0]);
  }
  return file;
}

namespace {

using StepScripts = SovoCacheDictionary<std::string, SovoAIStateStepFilePtr>;

// A function-local static, so the cache is created at first use and does not depend on the
// initialization order of other files.
StepScripts& KeptStepScripts() {
  static StepScripts s_StepsDataCache(&SovoAIStateStepData::GetDataByReadingFile);
  return s_StepsDataCache;
}

}  // namespace

SovoCacheDictionary<std::string, SovoAIStateStepFilePtr>& SovoAIStateStepData::Cache() {
  return KeptStepScripts();
}

void ForgetStepScriptsForTests() {
  // Assigns into the same object, so references obtained from Cache() stay valid and see the fresh
  // cache.
  KeptStepScripts() = StepScripts(&SovoAIStateStepData::GetDataByReadingFile);
}

SovoAIStateStepFilePtr SovoAIStateStepData::GetDataByReadingFile(const std::string& fileName) {
  const auto& handler = SovoAILibInterface::Instance().AILibStateStepLoadHandler();
  // The host must install its loader before the first script is requested.
  SovoDebug::Assert(static_cast<bool>(handler), "no step script loader installed");
  // The parsed file is shared as const, so its holders can read the same lists but not alter them.
  return std::make_shared<const SovoAIStateStepFile>(ParseData(handler(fileName)));
}

SovoAIStateStepFilePtr SovoAIStateStepData::ParseDataFromFile(const std::string& fileName) {
  return Cache().GetValue(fileName);
}

}  // namespace AILib
