#include "base/CommandLine.h"

#include <cstdio>

#include "base/Parse.h"
#include "base/Strings.h"

namespace base {

namespace {

// How far the help's texts stand from the start of a line.
constexpr size_t kHelpColumn = 24;
constexpr int kUsageError = 2;

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  // ParseNumber allows white space around the number; a command line word does not.
  if (text.empty() || text != Trim(text)) return false;
  std::optional<T> value = ParseNumber<T>(text);
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace

CommandLine::Option& CommandLine::Option::Required() {
  m_Required = true;
  return *this;
}

CommandLine::Option& CommandLine::Option::Checked(Check check) {
  m_Checks.push_back(std::move(check));
  return *this;
}

CommandLine::CommandLine(std::string description) : m_Description(std::move(description)) {}

CommandLine::~CommandLine() = default;

CommandLine::Option& CommandLine::AddOption(std::string_view names, std::string help,
                                            std::function<bool(std::string_view)> assign) {
  auto option = std::make_unique<Option>();
  option->m_Names = Split(names, ',');
  option->m_Help = std::move(help);
  option->m_Assign = std::move(assign);
  m_Options.push_back(std::move(option));
  return *m_Options.back();
}

CommandLine::Option& CommandLine::Add(std::string_view names, std::vector<std::string>& target,
                                      std::string help) {
  Option& option = AddOption(names, std::move(help), [&target](std::string_view text) {
    target.emplace_back(text);
    return true;
  });
  option.m_Repeatable = true;
  return option;
}

CommandLine::Option& CommandLine::AddFlag(std::string_view names, bool& target, std::string help) {
  Option& option = AddOption(names, std::move(help), [&target](std::string_view) {
    target = true;
    return true;
  });
  // A flag said twice says the same.
  option.m_TakesValue = false;
  option.m_Repeatable = true;
  return option;
}

CommandLine::Option* CommandLine::Find(std::string_view name) {
  for (auto& option : m_Options) {
    if (option->m_Positional) continue;
    for (const std::string& each : option->m_Names)
      if (each == name) return option.get();
  }
  return nullptr;
}

std::optional<std::string> CommandLine::Give(Option& option, std::string_view name, std::string_view value) {
  if (option.m_Seen > 0 && !option.m_Repeatable) return std::string(name) + " is given twice";
  ++option.m_Seen;
  if (!option.m_Assign(value)) return std::string(name) + ": cannot read \"" + std::string(value) + "\"";
  for (const Check& check : option.m_Checks) {
    std::string wrong = check(std::string(value));
    if (!wrong.empty()) return std::string(name) + ": " + wrong;
  }
  return std::nullopt;
}

std::optional<std::string> CommandLine::TryParse(const std::vector<std::string>& words) {
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && (word == "--help" || word == "-h")) {
      m_HelpAsked = true;
      return Help();
    }
    if (!optionsEnded && word.size() > 1 && word[0] == '-') {
      const size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      Option* option = Find(name);
      if (!option) return "there is no option " + name;
      if (!option->m_TakesValue) {
        if (equals != std::string::npos) return name + " takes no value";
        if (auto wrong = Give(*option, name, "")) return wrong;
        continue;
      }
      std::string value;
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        value = words[++i];
      } else {
        return name + " needs a value";
      }
      if (auto wrong = Give(*option, name, value)) return wrong;
      continue;
    }
    Option* next = nullptr;
    for (auto& option : m_Options)
      if (option->m_Positional && option->m_Seen == 0) {
        next = option.get();
        break;
      }
    if (!next) return "\"" + word + "\" is more than the line takes";
    if (auto wrong = Give(*next, next->m_Names.front(), word)) return wrong;
  }
  for (const auto& option : m_Options)
    if (option->m_Required && option->m_Seen == 0) return option->m_Names.back() + " is required";
  return std::nullopt;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
  if (argc > 0 && argv[0]) m_Program = std::filesystem::path(argv[0]).filename().string();
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::optional<std::string> said = TryParse(words);
  if (!said) return std::nullopt;
  if (m_HelpAsked) {
    std::fputs(said->c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "%s\nRun with --help for the options.\n", said->c_str());
  return kUsageError;
}

std::string CommandLine::Help() const {
  std::string usage = "Usage: " + (m_Program.empty() ? std::string() : m_Program + " ") + "[options]";
  std::string arguments, options;
  const auto line = [](std::string& out, std::string left, const std::string& help) {
    left = "  " + left;
    left += left.size() + 1 < kHelpColumn ? std::string(kHelpColumn - left.size(), ' ') : "  ";
    out += left + help + "\n";
  };
  for (const auto& option : m_Options) {
    if (option->m_Positional) {
      usage += " " + option->m_Names.front();
      line(arguments, option->m_Names.front(), option->m_Help + (option->m_Required ? " (required)" : ""));
      continue;
    }
    std::string names;
    for (const std::string& name : option->m_Names)
      names += (names.empty() ? "" : ", ") + name;
    if (option->m_TakesValue) names += " VALUE";
    line(options, names,
         option->m_Help + (option->m_Required ? " (required)" : "") +
             (option->m_Repeatable && option->m_TakesValue ? " (repeatable)" : ""));
  }
  std::string out = m_Description + "\n" + usage + "\n";
  if (!arguments.empty()) out += "\nArguments:\n" + arguments;
  out += "\nOptions:\n";
  line(out, "-h, --help", "Print this and end");
  return out + options;
}

CommandLine::Check CommandLine::InRange(int64_t min, int64_t max) {
  return [min, max](const std::string& text) -> std::string {
    int64_t value = 0;
    if (ReadNumber(text, value) && value >= min && value <= max) return "";
    return "not within " + std::to_string(min) + " to " + std::to_string(max);
  };
}

CommandLine::Check CommandLine::OneOf(std::vector<std::string> values) {
  return [values = std::move(values)](const std::string& text) -> std::string {
    std::string all;
    for (const std::string& value : values) {
      if (value == text) return "";
      all += (all.empty() ? "" : ", ") + value;
    }
    return "one of " + all;
  };
}

bool CommandLine::Read(std::string_view text, std::string& out) {
  out = text;
  return true;
}

bool CommandLine::Read(std::string_view text, std::filesystem::path& out) {
  out = std::filesystem::path(text);
  return true;
}

bool CommandLine::Read(std::string_view text, int32_t& out) {
  return ReadNumber(text, out);
}

bool CommandLine::Read(std::string_view text, int64_t& out) {
  return ReadNumber(text, out);
}

bool CommandLine::Read(std::string_view text, uint32_t& out) {
  return ReadNumber(text, out);
}

}  // namespace base
