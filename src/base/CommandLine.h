#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A program's command line: options ("--name value" or "--name=value"), flags ("--name") and arguments in
// order, each bound to a variable that keeps its value when the line does not name it. "--help" prints what
// each does; "--" ends the options. An option with one value given twice, a value that does not read or pass
// its check, an unknown option and a missing required one are errors.
class CommandLine {
 public:
  // What a check says of a value: empty when it passes, else why not.
  using Check = std::function<std::string(const std::string&)>;

  class Option {
   public:
    Option& Required();
    Option& Checked(Check check);

   private:
    friend class CommandLine;
    std::vector<std::string> m_Names;  // "--name", "-n"; an argument's is its bare name
    std::string m_Help;
    std::function<bool(std::string_view)> m_Assign;  // false when the text does not read
    bool m_TakesValue = true;
    bool m_Repeatable = false;
    bool m_Required = false;
    bool m_Positional = false;
    int m_Seen = 0;
    std::vector<Check> m_Checks;
  };

  explicit CommandLine(std::string description);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // names: "--name" or "-n,--name".
  template <class T>
  Option& Add(std::string_view names, T& target, std::string help) {
    return AddOption(names, std::move(help), [&target](std::string_view text) { return Read(text, target); });
  }
  template <class T>
  Option& Add(std::string_view names, std::optional<T>& target, std::string help) {
    return AddOption(names, std::move(help), [&target](std::string_view text) {
      T value{};
      if (!Read(text, value)) return false;
      target = std::move(value);
      return true;
    });
  }
  // Given once for each value.
  Option& Add(std::string_view names, std::vector<std::string>& target, std::string help);
  Option& AddFlag(std::string_view names, bool& target, std::string help);
  // The next word of the line that is no option.
  template <class T>
  Option& AddArgument(std::string_view name, T& target, std::string help) {
    Option& option = Add(name, target, std::move(help));
    option.m_Positional = true;
    return option;
  }

  // Reads the line. Absent when the program goes on; otherwise it ends with the exit code given, having
  // printed the help (0) or what was wrong (2).
  std::optional<int> Parse(int argc, const char* const* argv);
  // As Parse, but returns what was wrong rather than printing it; "--help" gives the help text.
  std::optional<std::string> TryParse(const std::vector<std::string>& words);
  std::string Help() const;

  // Checks for Checked: the number within [min, max], the text one of a few.
  static Check InRange(int64_t min, int64_t max);
  static Check OneOf(std::vector<std::string> values);

 private:
  Option& AddOption(std::string_view names, std::string help, std::function<bool(std::string_view)> assign);
  Option* Find(std::string_view name);
  std::optional<std::string> Give(Option& option, std::string_view name, std::string_view value);

  static bool Read(std::string_view text, std::string& out);
  static bool Read(std::string_view text, std::filesystem::path& out);
  static bool Read(std::string_view text, int32_t& out);
  static bool Read(std::string_view text, int64_t& out);
  static bool Read(std::string_view text, uint32_t& out);

  std::string m_Description;
  std::string m_Program;  // the name the line was run by, for the help's usage line
  std::vector<std::unique_ptr<Option>> m_Options;
  bool m_HelpAsked = false;
};

}  // namespace base
