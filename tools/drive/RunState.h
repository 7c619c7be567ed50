#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

// An error text the script announced, and whether the log has shown it yet.
struct AnnouncedError {
  std::string text;
  bool seen = false;
};

// What one launch of the client hands to the next: where the script goes on, the virtual clock, the errors
// announced so far. A launch that failed says why.
struct RunState {
  // The virtual calendar starts on a fixed morning, so that a script sees the same dates on every run.
  static constexpr int64_t kStartMilliseconds = int64_t{1803891600} * 1000;  // 2027-03-01 09:00 UTC

  size_t nextStep = 0;
  std::string player;  // whose phone the launch is: a `player` line's name, or empty for the run's own
  int64_t nowMilliseconds = kStartMilliseconds;
  int launches = 0;
  int64_t monkeyFrames = 0;  // the frames a monkey step had left when it quit the game
  // The scenes and screens the monkey has been on, each with the times it came onto it.
  std::map<std::string, int> monkeySaw;
  std::string digest;  // of every exchange so far: the same script and seed give the same one
  std::vector<AnnouncedError> announced;
  // The games service's player as the script set it, which the device keeps from launch to launch; a
  // scripted device has none (an empty id) until the script gives it one.
  std::string gamesPlayerId;
  std::string gamesPlayerName;
  bool gamesSignInWorks = true;
  std::optional<std::string> failure;

  std::string Serialise() const;
  // Absent when the text was not written by Serialise.
  static std::optional<RunState> Parse(std::string_view text);
};

// The monkey's moves in a launch: drawn from the run's seed and the launch's number together, so that no
// launch of one seed replays a launch of another, as seed 7's second launch would replay seed 8's first if
// the two were added.
std::mt19937 MonkeyRandom(uint32_t runSeed, int launch);

}  // namespace drive
