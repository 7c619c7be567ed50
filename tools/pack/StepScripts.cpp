/*
 * Turns a step script's text into its packed form in one pass: a line that is not indented opens a
 * state's block, and each indented line appends a step to the block that is open. The command's
 * own default parameter list decides which parameters a step may carry and of what kind. After the
 * last line the blocks are checked as wholes, joined in source order and run through the
 * simulation's parser, so that bad input stops here as a PackError.
 */
#include "pack/StepScripts.h"

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "base/Enum.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "pack/Pack.h"
#include "simulation/state/SovoAIStateStep.h"
#include "simulation/state/SovoAIStateStepData.h"

namespace pack {

namespace {

using AILib::eSovoAIBrain;
using AILib::eSovoAIState;
using AILib::eSovoCmd;
using AILib::eSovoRandomValueThreshold;
using AILib::SovoAIStateStepDataValue;
using Kind = SovoAIStateStepDataValue::eValueType;

// Runs of blanks count as one separator; the check on start keeps trailing blanks from adding an
// empty word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// An enumerated parameter given by name becomes its number; a number stays as it is.
template <class E>
std::string EnumNumber(const std::string& value) {
  if (auto member = base::EnumFromName<E>(value))
    return std::to_string(static_cast<std::underlying_type_t<E>>(*member));
  return value;
}

// The length test admits exactly one character between "path" and "_t", as in path1_t. A name that
// matches no member comes back unchanged, and the caller's kind check then judges it.
std::string ParameterText(const std::string& name, const std::string& value) {
  if (name == "brain") return EnumNumber<eSovoAIBrain>(value);
  if (name == "state") return EnumNumber<eSovoAIState>(value);
  if (name.size() == 7 && name.starts_with("path") && name.ends_with("_t"))
    return EnumNumber<eSovoRandomValueThreshold>(value);
  return value;
}

// Characters that separate the parts of the packed form, so no name or value may hold them.
bool HoldsSeparator(std::string_view text) {
  return text.find_first_of(",:;|") != std::string_view::npos;
}

struct Script {
  // The line of the state's name, where errors about the whole block point.
  int line = 0;
  std::string packed;
  std::vector<eSovoCmd> commands;
};

// These rules depend on the presence or absence of a step anywhere in the block, so they can run
// only once the whole source is read.
void CheckScript(eSovoAIState state, const Script& script, const std::string& source) {
  auto has = [&](eSovoCmd cmd) {
    for (eSovoCmd c : script.commands)
      if (c == cmd) return true;
    return false;
  };
  // A walking monster's state ends when its walk does, not with its script: the walk cycle repeats.
  if (state == eSovoAIState::ATB_Ready_Movement && !has(eSovoCmd::Loop))
    throw PackError(source, script.line, "the walk (ATB_Ready_Movement) must end in a Loop step");
  // A projectile lands only once its flight script has run to the end.
  if ((state == eSovoAIState::AmmoFlying || state == eSovoAIState::AmmoFlyingBackward ||
       state == eSovoAIState::AmmoFlying_Combo2ndAttack) &&
      has(eSovoCmd::Loop))
    throw PackError(source, script.line,
                    "a flight (" + base::EnumToString(state) + ") must not loop: it would never land");
}

}  // namespace

std::string TranslateStepScript(std::string_view text, const std::string& source) {
  std::map<eSovoAIState, Script> scripts;
  // The map sorts by state number; this list keeps the order of the source for the output.
  std::vector<eSovoAIState> order;
  // Points into the map, whose elements stay in place as later states are added. Null until the
  // first state line.
  Script* current = nullptr;
  int lineNumber = 0;
  for (const std::string& raw : base::Split(text, '\n')) {
    // Counted before anything is skipped, so that blank and comment lines keep error positions
    // right.
    ++lineNumber;
    std::string_view line = raw;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Must come before line.front() and words[0], which need a line with something on it.
    if (base::Trim(line).empty()) continue;
    const bool indented = line.front() == ' ' || line.front() == '\t';
    std::vector<std::string> words = Words(line);

    if (!indented) {
      if (words.size() != 1) throw PackError(source, lineNumber, "a state line holds only the state's name");
      auto state = base::EnumFromName<eSovoAIState>(words[0]);
      if (!state) throw PackError(source, lineNumber, "\"" + words[0] + "\" is no AI state");
      if (scripts.contains(*state))
        throw PackError(source, lineNumber, "state " + words[0] + " has a script already");
      order.push_back(*state);
      current = &scripts[*state];
      current->line = lineNumber;
      // The block starts with the state's number and each step adds itself behind a ";", so a
      // state without steps packs to its number alone.
      current->packed = std::to_string(static_cast<int32_t>(*state));
      continue;
    }

    if (!current) throw PackError(source, lineNumber, "a step before any state");
    if (words.size() < 2) throw PackError(source, lineNumber, "a step is: delay, command, parameters");
    if (!base::ParseNumber<float>(words[0]) || *base::ParseNumber<float>(words[0]) < 0.0f)
      throw PackError(source, lineNumber, "\"" + words[0] + "\" is no delay in seconds");
    auto cmd = base::EnumFromName<eSovoCmd>(words[1]);
    if (!cmd) throw PackError(source, lineNumber, "\"" + words[1] + "\" is no step command");
    if (*cmd == eSovoCmd::LaunchAmmo)
      throw PackError(source, lineNumber, "LaunchAmmo cannot run in the simulation; launch from the skill");
    const AILib::SovoAIStateStepDataTable defaults =
        AILib::SovoAIStateStep::GetStepInstance(*cmd).GetDefaultParamList();

    std::string path = "0";
    std::string parameters;
    std::set<std::string> seen;
    for (size_t w = 2; w < words.size(); ++w) {
      // Only the first '=' splits, so a value may hold another: a=b=c is the name a with the value
      // b=c.
      size_t equals = words[w].find('=');
      if (equals == std::string::npos || equals == 0)
        throw PackError(source, lineNumber, "\"" + words[w] + "\" is not name=value");
      std::string name = words[w].substr(0, equals);
      std::string value = ParameterText(name, words[w].substr(equals + 1));
      if (!seen.insert(name).second)
        throw PackError(source, lineNumber, "parameter " + name + " is given twice");
      if (HoldsSeparator(value))
        throw PackError(source, lineNumber, "the value of " + name + " holds one of , : ; |");
      // Handled before the lookup in the defaults, since every command takes a path. It fills the
      // step's fixed r field instead of joining the parameters.
      if (name == "path") {
        auto branch = base::ParseNumber<int32_t>(value);
        if (!branch || *branch < 0 || *branch > 5)
          throw PackError(source, lineNumber, "path is a branch from 0 (always) to 5");
        path = value;
        continue;
      }
      auto found = defaults.find(name);
      if (found == defaults.end())
        throw PackError(source, lineNumber, words[1] + " has no parameter " + name);
      const Kind kind = found->second.ValueType();
      try {
        // Built only to see whether the constructor accepts the text for this kind; the object
        // itself is dropped.
        SovoAIStateStepDataValue check(kind, value);
      } catch (const std::invalid_argument&) {
        throw PackError(source, lineNumber,
                        "\"" + value + "\" is no " + std::string(base::EnumName(kind)) + " for " + name);
      }
      parameters += "," + name + ":" + std::to_string(static_cast<int32_t>(kind)) + ":" + value;
    }
    // Each field is name:kind:value, and the delay keeps its spelling from the source. "0.6 Loop"
    // becomes ";c:2:N,t:1:0.6,r:2:0", where N is the number of Loop.
    current->packed += ";c:2:" + std::to_string(static_cast<int32_t>(*cmd)) + ",t:1:" + words[0] +
                       ",r:2:" + path + parameters;
    current->commands.push_back(*cmd);
  }

  std::string packed;
  for (eSovoAIState state : order) {
    CheckScript(state, scripts[state], source);
    if (!packed.empty()) packed += "|||";
    packed += scripts[state].packed;
  }
  // What the simulation reads must parse as it would.
  try {
    AILib::SovoAIStateStepData::ParseData(packed);
  } catch (const std::exception& e) {
    throw PackError(source, 0, std::string("the packed script does not parse: ") + e.what());
  }
  return packed;
}

}  // namespace pack
