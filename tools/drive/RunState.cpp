/*
 * Turns the state passed between launches into lines of text and back, and seeds the monkey's
 * random moves. Serialise writes a key and a value on each line and leaves out several values that
 * are at their defaults; Parse starts from a default RunState, so those read back the same. A new
 * field needs its key in both, because Parse refuses a key it does not know.
 */
#include "RunState.h"

#include "base/Parse.h"

namespace drive {

namespace {

// One value a line: a backslash before "n" is a line break, a doubled one a backslash.
std::string Escape(std::string_view text) {
  // Backslashes are doubled so that a backslash followed by an "n" in the text itself is not read
  // back as a line break.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Both characters of the pair are used up here, so the second half of a doubled backslash
      // cannot begin another pair.
      out.push_back(text[i + 1] == 'n' ? '\n' : text[i + 1]);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string RunState::Serialise() const {
  std::string out;
  out += "next " + std::to_string(nextStep) + "\n";
  if (!player.empty()) out += "player " + Escape(player) + "\n";
  out += "now " + std::to_string(nowMilliseconds) + "\n";
  out += "launches " + std::to_string(launches) + "\n";
  if (monkeyFrames > 0) out += "monkey " + std::to_string(monkeyFrames) + "\n";
  // The count comes before the name because a name may contain spaces and a number cannot.
  for (const auto& [name, times] : monkeySaw)
    out += "saw " + std::to_string(times) + " " + Escape(name) + "\n";
  if (!digest.empty()) out += "digest " + digest + "\n";
  // Seen or not is told by the key alone, and the lines keep the order of the announcements.
  for (const AnnouncedError& error : announced)
    out += std::string(error.seen ? "seen " : "announced ") + Escape(error.text) + "\n";
  if (!gamesPlayerId.empty()) out += "games-player " + Escape(gamesPlayerId) + "\n";
  // The name is written only beside an id, even when it is empty.
  if (!gamesPlayerId.empty()) out += "games-name " + Escape(gamesPlayerName) + "\n";
  if (!gamesSignInWorks) out += "games-signin-fails\n";
  if (failure) out += "failure " + Escape(*failure) + "\n";
  out += "end\n";
  return out;
}

std::optional<RunState> RunState::Parse(std::string_view text) {
  RunState state;
  state.announced.clear();
  bool ended = false;
  size_t start = 0;
  while (start < text.size() && !ended) {
    size_t end = text.find('\n', start);
    // Every line must end in a line break, so a text cut off inside a line is refused.
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    size_t space = line.find(' ');
    std::string_view key = line.substr(0, space);
    // Only the first space splits the line, so a value keeps its own spaces. A line without one,
    // such as "end", is all key and has an empty value.
    std::string_view value = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (key == "next") {
      auto number = base::ParseNumber<size_t>(value);
      if (!number) return std::nullopt;
      state.nextStep = *number;
    } else if (key == "player") {
      state.player = Unescape(value);
    } else if (key == "now") {
      auto number = base::ParseNumber<int64_t>(value);
      if (!number) return std::nullopt;
      state.nowMilliseconds = *number;
    } else if (key == "launches") {
      auto number = base::ParseNumber<int>(value);
      if (!number) return std::nullopt;
      state.launches = *number;
    } else if (key == "monkey") {
      auto number = base::ParseNumber<int64_t>(value);
      if (!number) return std::nullopt;
      state.monkeyFrames = *number;
    } else if (key == "saw") {
      const size_t gap = value.find(' ');
      auto times = base::ParseNumber<int>(value.substr(0, gap));
      // From "saw 3 Main Menu" the value is "3 Main Menu": 3 times, then the name "Main Menu".
      // Without a second space there is no name, and the text is refused.
      if (!times || gap == std::string_view::npos) return std::nullopt;
      state.monkeySaw[Unescape(value.substr(gap + 1))] = *times;
    } else if (key == "digest") {
      state.digest = std::string(value);
    } else if (key == "announced" || key == "seen") {
      state.announced.push_back(AnnouncedError{Unescape(value), key == "seen"});
    } else if (key == "games-player") {
      state.gamesPlayerId = Unescape(value);
    } else if (key == "games-name") {
      state.gamesPlayerName = Unescape(value);
    } else if (key == "games-signin-fails") {
      state.gamesSignInWorks = false;
    } else if (key == "failure") {
      state.failure = Unescape(value);
    } else if (key == "end") {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  // The closing line shows that the text is whole: one cut off between two lines would otherwise
  // pass with values missing.
  if (!ended) return std::nullopt;
  return state;
}

std::mt19937 MonkeyRandom(uint32_t runSeed, int launch) {
  // The sequence mixes both numbers into the generator's whole starting state, so the same seed
  // and launch give the same moves again.
  std::seed_seq sequence{runSeed, static_cast<uint32_t>(launch)};
  return std::mt19937(sequence);
}

}  // namespace drive
