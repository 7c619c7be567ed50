#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drive {

// A script that cannot be read, or a step that went wrong, named by file and line as "launch.txt:12: ...".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One word of a line: a bare word, or a text that was written in double quotes (kept apart, since a quoted
// target is a visible text and a bare one a path).
struct Word {
  std::string text;
  bool quoted = false;

  // A target as the player reads it: a quoted word goes back into quotes.
  std::string Target() const { return quoted ? "\"" + text + "\"" : text; }
};

// One line of a script: its verb and the words after it.
struct Step {
  int line = 0;
  std::string verb;
  std::vector<Word> words;

  // The line as it was meant, for messages: verb and words, texts in quotes.
  std::string Describe() const;
};

// What a script asks of the run before its first step: the account a new player owns and the seed.
struct ScriptHeader {
  std::optional<std::string> account;
  std::optional<uint32_t> seed;
};

struct Script {
  std::string name;  // the file name, for messages
  ScriptHeader header;
  std::vector<Step> steps;
  // Each player a `player` line names, with what a new account of it owns: the kind its first line gives,
  // or empty for the run's own account.
  std::map<std::string, std::string, std::less<>> players;
};

// What a new account can own: the sandbox's account files.
inline constexpr std::array<std::string_view, 8> kAccountKinds = {"starter", "large", "veteran", "collector",
                                                                  "rival",   "fresh", "builder", "menagerie"};
bool IsAccountKind(std::string_view kind);

// Splits a line into words: spaces separate, "..." is one word (with \" and \\ inside), '#' outside quotes
// starts a comment. An unclosed quote is an error.
std::vector<Word> SplitLine(std::string_view line);

// Reads a script and checks every line against the verbs, so that a misspelt verb or a missing word fails
// before the game starts. `account` and `seed` lines belong before the first step.
Script ParseScript(std::string_view text, std::string name);
Script LoadScript(const std::filesystem::path& file);

// "100s", "2.5s", "500ms", "3m", "1h" or "45f" (frames of 1/30 s), as milliseconds; absent when the word is
// not a duration.
std::optional<int64_t> ParseDuration(std::string_view word);
// A duration in whole frames of 1/30 s, rounded up.
int64_t DurationFrames(int64_t milliseconds);

// "960x720": a screen's width and height in pixels, each from 320 to 4096; absent when the word is not one.
std::optional<std::pair<int, int>> ParseScreenSize(std::string_view word);

}  // namespace drive
