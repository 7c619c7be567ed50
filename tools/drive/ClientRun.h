#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "FrameMeter.h"
#include "RunState.h"
#include "Script.h"
#include "engine/scene/Log.h"
#include "engine/scene/Math.h"

class GameApp;

namespace engine {
class Player;
}

namespace platform {
class Desktop;
class Window;
}  // namespace platform

namespace drive {

// Two maps of counts by id, as " WHAT ID shown:stored" for each id they hold apart (0 where one lacks it),
// in the order of the ids.
std::string CountDifferences(const char* what, const std::map<int32_t, int64_t>& shown,
                             const std::map<int32_t, int64_t>& stored);

class ArchiveShelf;
class GatedWebClient;

// What a launch knows of the run around it.
struct LaunchSetup {
  std::filesystem::path profileDir;  // the player's device: settings, credentials, cached archives
  std::string deviceId;              // the phone's own id, which its account is found by
  std::string accountKind;           // what the device's first login makes its account own; empty: the run's
  std::filesystem::path archiveDir;  // the sandbox's published archives, which faults damage
  std::filesystem::path keptDir;     // what a fault took away, to put back
  std::optional<std::filesystem::path> shotsDir;
  int screenWidth = 1280;  // the phone's screen, in pixels
  int screenHeight = 720;
  std::string sandboxUrl;
  uint32_t seed = 1;
  // Asks the process that owns the sandbox to stop or start it ("stop", "start"); returns the answer.
  std::function<std::string(const std::string&)> askConductor;
};

// One launch of the client, played from a step of the script until the script ends, asks for a relaunch
// or fails. Each launch is its own process, started fresh as the phone would start the app.
//
// Frames are exactly 1/30 s on a virtual clock that the game's calendar follows and that the sandbox is set
// to before every exchange. Before each frame the driver waits for every reply the game is expecting, so
// replies arrive in the frame after their request whatever the machine's speed; with the seeds this makes a
// run repeat exactly.
// The client's log lines since the last look: each is read once and then dropped, so that a long run keeps
// no copy of its log that grows for as long as it plays. Lines may come from a library's own thread.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<engine::LogCapture::Line> Take();

 private:
  int m_Id = 0;
  std::mutex m_Mutex;
  std::vector<engine::LogCapture::Line> m_Lines;
};

class ClientRun {
 public:
  ClientRun(const Script& script, RunState& state, LaunchSetup setup);
  ~ClientRun();
  ClientRun(const ClientRun&) = delete;
  ClientRun& operator=(const ClientRun&) = delete;

  // Plays steps until the script ends, a relaunch or a `player` line, which it leaves for the conductor;
  // throws ScriptError naming the line that failed.
  void Play();

  // Longest real time to wait for a reply of the loopback sandbox before calling the run hung.
  static constexpr int kReplyLimitMilliseconds = 60000;
  // Default limit of wait, gone and expect: 20 s of game time.
  static constexpr int64_t kDefaultWaitMilliseconds = 20000;
  // The monkey is stuck when the same screens stay up this many frames of its play and then this many
  // presses of the back key, a second apart, change nothing.
  static constexpr int64_t kMonkeyStuckFrames = 1800;
  static constexpr int kMonkeyBackPresses = 5;
  // After its play the monkey makes its way back to the town, a step a second, for at most this many steps.
  static constexpr int kMonkeyHomeSteps = 60;

 private:
  void Start();
  // Gives the games service's stand-in the player and sign-in the script set.
  void ApplyGamesPlayer();
  void Frame();
  void RunFor(int64_t milliseconds);
  int64_t NowMilliseconds() const;
  void CheckLog();
  void Do(const Step& step);
  void DoDrag(const Step& step);
  // The screen point of the middle of a city cell named by two words from xWord on.
  engine::Vec2 CityCellPoint(const Step& step, size_t xWord);
  void DoFault(const Step& step);
  void DoServer(const Step& step);
  void DoMeasure(const Step& step);
  // Plays one step; a failure names the step and shows what was on screen.
  void PlayStep(const Step& step, const std::function<void()>& play);
  // False when the monkey quit the game: the frames it had left are in the run state for the next launch.
  bool Monkey(int64_t frames);
  std::string ScreensShown() const;
  // The hit points of every monster of a running battle, empty outside one: a battle whose figures still
  // move goes on by itself, however long its screens stay the same.
  std::string BattleProgress() const;
  void PrintScreensSeen() const;
  // Where a finger reaches a building drawn at random from the town's, if it does.
  std::optional<engine::Vec2> BuildingPoint(std::mt19937& random) const;
  // While a new player's tutorial runs: a move that does what the step shows (a tap on what its arrow
  // points at, a name typed, a building dragged onto its spot, the road drawn after the finger); false when
  // the step shows nothing to follow.
  bool FollowTutorial(std::mt19937& random);
  void CheckLeavable(const std::string& shown);
  // Back to the town as a player gets there: close and back buttons, the title's Start, the back key.
  void MonkeyGoesHome();
  void CheckResourcesAgree();
  // Runs frames (up to the default wait) until every command has had its reply and every collected amount
  // has landed in its counter; WHO names the step in the failure when that never comes.
  void SettleExchanges(const std::string& who);
  // The account the sandbox stored for the player logged in: its "State".
  nlohmann::json StoredState();
  // The sandbox's record of the player: "State", and "Now" (its stamina and keys at its clock).
  nlohmann::json StoredAccount();
  // The client's stamina and keys against the sandbox's at the same instant, as " NAME shown:stored".
  std::string CounterDifferences(const nlohmann::json& now);
  // The resources the client shows against the stored ones, as " Name shown:stored" for each that differs.
  std::string ResourceDifferences(const nlohmann::json& state) const;
  // The same for the items, trainer cards and monsters the client holds.
  std::string HoldingDifferences(const nlohmann::json& state) const;
  // The `agree` verb: settled, in the town, the client holds what the sandbox stored.
  void CheckAgree();
  bool InTown() const;
  void Away(int64_t milliseconds);
  void Skip(int64_t milliseconds);
  int64_t LimitFrames(const Step& step, size_t wordIndex) const;
  std::string Control(const std::string& action, const std::string& form);
  void SyncServerClock();

  const Script& m_Script;
  RunState& m_State;
  LaunchSetup m_Setup;

  // The launch's own clock: where it started, the frames run since and the jumps made.
  int64_t m_StartMilliseconds = 0;
  int64_t m_Frames = 0;
  int64_t m_SkippedMilliseconds = 0;
  int64_t m_ServerClockSetTo = -1;
  bool m_ServerStopped = false;
  bool m_Quit = false;       // the game asked to close
  bool m_InMonkey = false;   // the monkey plays: the lines its random play brings about are not the script's
  bool m_KillArmed = false;  // a kill fault may end the sandbox on one of the next posts

  std::mt19937 m_Random;        // the simulation's seeds
  std::mt19937 m_MonkeyRandom;  // the monkey's moves
  LogLines m_Log;

  std::unique_ptr<platform::Desktop> m_Desktop;
  std::unique_ptr<GatedWebClient> m_Web;
  std::unique_ptr<platform::Window> m_Window;
  std::optional<FrameMeter> m_Meter;  // frames measured between measure start and stop
  std::unique_ptr<GameApp> m_Game;
  std::unique_ptr<engine::Player> m_Player;
  std::unique_ptr<ArchiveShelf> m_Archives;
};

}  // namespace drive
