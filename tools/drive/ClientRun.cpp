#include "ClientRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ArchiveShelf.h"
#include "GatedWebClient.h"
#include "Keys.h"
#include "app/GameApp.h"
#include "app/dialogue/DialogueManager.h"
#include "base/Format.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "battle/host/data/HostServices.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/services/WallClock.h"
#include "foundation/RandomMath.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "platform/Desktop.h"
#include "platform/ImageCodec.h"
#include "platform/TextRaster.h"
#include "platform/Window.h"
#include "platform/standins/StandInGames.h"
#include "platform/standins/StandInNotifications.h"
#include "platform/standins/StandInStore.h"
#include "render/RenderSettingConstants.h"

namespace drive {

namespace {

constexpr float kFrameSeconds = engine::Player::kFrameSeconds;
// The free search, which a new player has at once: it costs nothing but its cool-down.
constexpr int32_t kFreeSearchType = 2;

// Error lines that normal play writes, each with the reason it is not a fault of the run.
struct NormalLine {
  const char* text;
  const char* reason;
};
constexpr NormalLine kNormalLines[] = {
    // The logo scene counts taps at error level, for the device logs of the field; a script that taps
    // through the logo sees them.
    {"tapCount(", "the logo scene's tap counter is logged at error level by design"},
    // An event level's result and a refresh of the event list are traced at error level as they are sent.
    {"EventID =", "an event battle's result is traced at error level by design as it is sent"},
    {"RequestUpdateEventList", "a refresh of the event levels is traced at error level by design"},
    // Six taps on the logo lift the settings' resolution override, which the logo scene logs when it fires.
    {"resolutionBypassTriggered",
     "the logo scene logs its six-tap resolution bypass at error level by design"},
    // A hit that flashes less than the pain flash already running is logged and left out.
    {"Not overriding pain ", "the pain flash logs a weaker hit it ignores at error level by design"},
    // A trainer card among a star's rewards is traced at error level as it is given.
    {"Star Add Tid = ", "a star award's trainer card is traced at error level by design as it is given"},
    // A passive skill's unlock or upgrade reply is traced with its status at error level, whatever it is.
    {"req Status =", "a passive skill's reply is traced at error level by design"},
    // A story's skip button ends the dialogue through a call that logs its name at error level.
    {"EndDialogue", "a dialogue skipped with its button is logged at error level by design"},
};

// A change of a monster's trainer slots is traced at error level by design as it is sent: the four card
// ids, one space apart, and nothing else.
bool TrainerSlotsLine(std::string_view text) {
  int numbers = 0;
  for (size_t at = 0; at <= text.size(); ++numbers) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (!base::ParseNumber<int64_t>(text.substr(at, end - at))) return false;
    at = end + 1;
  }
  return numbers == 4;
}

// A house's first economy computation after its unveiling finds no happiness record yet and says so, by
// design, once a house: the note and the gold record's that follows it. A script announces them where it
// unveils a house; the monkey cannot know when its play will.
bool NewHouseLine(std::string_view text) {
  return text.ends_with("Something wrong in BuffUtility errorCode = 260") ||
         text.ends_with("Something wrong in BuffUtility errorCode = 220");
}

// "[Res diff]": the client's totals and the server's parted.
constexpr std::string_view kResourceDifference = "[Res diff]";

// An analytics value as a script writes it: numbers in plain decimal.
std::string AnalyticsText(const engine::AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return base::Format("{0}", std::get<double>(value));
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// A whole number of a checked script line, as a float.
float Number(const Word& word) {
  return static_cast<float>(*base::ParseNumber<int64_t>(word.text));
}

// A screen length of a checked script line in pixels: whole pixels as given, or "N%", that share of `whole`.
float ScreenLength(const Word& word, float whole) {
  std::string_view text = word.text;
  if (text.empty() || text.back() != '%') return Number(word);
  text.remove_suffix(1);
  return static_cast<float>(*base::ParseNumber<double>(text)) * whole / 100;
}

// A point as a script gives it, from the top left (a share of the width and of the height with "%"), as the
// input layer counts it: in pixels from the bottom left.
engine::Vec2 ScreenPoint(const Word& x, const Word& y) {
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  return {ScreenLength(x, width), height - ScreenLength(y, height)};
}

// A gap between fingers: a share of the screen's shorter side with "%", which is what its dots an inch
// follow, so that one pinch zooms as far on every screen.
float FingerGap(const Word& gap) {
  return ScreenLength(gap, static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())));
}

}  // namespace

LogLines::LogLines() {
  m_Id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back({level, std::string(text)});
  });
}

LogLines::~LogLines() {
  engine::Log::RemoveListener(m_Id);
}

std::vector<engine::LogCapture::Line> LogLines::Take() {
  std::vector<engine::LogCapture::Line> lines;
  std::lock_guard lock(m_Mutex);
  lines.swap(m_Lines);
  return lines;
}

ClientRun::ClientRun(const Script& script, RunState& state, LaunchSetup setup)
    : m_Script(script), m_State(state), m_Setup(std::move(setup)), m_Random(m_Setup.seed) {}

ClientRun::~ClientRun() {
  m_Player.reset();
  m_Game.reset();
  m_Window.reset();
  engine::WallClock::SetSource({});
  m_Web.reset();
  m_Desktop.reset();
}

int64_t ClientRun::NowMilliseconds() const {
  return m_StartMilliseconds + m_SkippedMilliseconds + m_Frames * 1000 / 30;
}

std::string ClientRun::Control(const std::string& action, const std::string& form) {
  engine::WebClient& web = *m_Desktop->Installed().web;
  engine::WebRequestSpec spec;
  spec.url = m_Setup.sandboxUrl + "/control/" + action;
  spec.method = engine::WebMethod::ePost;
  spec.body = form;
  spec.contentType = "application/x-www-form-urlencoded";
  std::shared_ptr<engine::WebRequest> request = web.Send(spec);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->IsDone()) {
    if (std::chrono::steady_clock::now() > deadline)
      throw ScriptError("the sandbox did not answer " + action);
    web.Wait(20);
  }
  if (request->HasError())
    throw ScriptError("the sandbox refused " + action + ": " + request->Error() + " " + request->Bytes());
  return request->Bytes();
}

void ClientRun::SyncServerClock() {
  int64_t now = NowMilliseconds();
  if (m_ServerStopped || now == m_ServerClockSetTo) return;
  try {
    Control("clock", "now=" + std::to_string(now));
  } catch (const ScriptError&) {
    // A sandbox that a kill fault ended is down until the script starts it again.
    if (!m_KillArmed) throw;
    m_ServerStopped = true;
    m_KillArmed = false;
    return;
  }
  m_ServerClockSetTo = now;
}

void ClientRun::Start() {
  m_StartMilliseconds = m_State.nowMilliseconds;
  engine::WallClock::SetSource([this] { return NowMilliseconds(); });

  platform::DesktopOptions options;
  options.profile = m_Setup.profileDir;
  options.settings = {"gateway=" + m_Setup.sandboxUrl, "device_id=" + m_Setup.deviceId, "open_pages=false",
                      "credentials=file"};
  m_Desktop = std::make_unique<platform::Desktop>(options);
  ApplyGamesPlayer();
  m_Web = std::make_unique<GatedWebClient>(
      *m_Desktop->Installed().web, [this] { return NowMilliseconds(); },
      [this](const engine::WebRequestSpec&) { SyncServerClock(); });
  m_Web->SetDigest(m_State.digest);
  engine::ServiceSet services = m_Desktop->Installed();
  services.web = m_Web.get();
  engine::Services::Install(services);

  platform::InstallImageCodec();
  platform::InstallTextRaster();
  if (m_Setup.shotsDir) {
    // Pictures need a device to draw with: a hidden window, drawn only when a picture is taken.
    platform::WindowOptions window;
    window.width = m_Setup.screenWidth;
    window.height = m_Setup.screenHeight;
    window.hidden = true;
    m_Window = platform::Window::Open(window);
  } else {
    engine::Screen::SetWindowPixels(m_Setup.screenWidth, m_Setup.screenHeight);
  }

  // Seeds: the simulation's contexts, the scene's and the presentation's sources and the sandbox's session
  // ids.
  std::mt19937 seeds(m_Setup.seed + static_cast<uint32_t>(m_State.launches));
  m_Random.seed(seeds());
  HostServices::Current().drawSeed = [this] {
    return std::uniform_int_distribution<uint32_t>(0, 16777214)(m_Random);
  };
  if (m_State.launches == 0) Control("seed", "value=" + std::to_string(m_Setup.seed));
  if (!m_Setup.accountKind.empty())
    Control("device", "device=" + m_Setup.deviceId + "&account=" + m_Setup.accountKind);
  SyncServerClock();

  GameAppOptions appOptions;
  appOptions.drawEveryFrame = false;
  m_Game = std::make_unique<GameApp>(appOptions);
  m_Game->GetScene().SeedRandom(seeds());
  // The presentation generator would seed itself from the clock at its first draw, so one more frame of
  // loading (a request added to the launch) would change every bubble and course it draws.
  SovoRandom::instance().seed(seeds());
  m_MonkeyRandom = MonkeyRandom(m_Setup.seed, m_State.launches);
  m_Player = std::make_unique<engine::Player>(m_Game->GetScene(), [this] { Frame(); });
  m_Archives = std::make_unique<ArchiveShelf>(m_Setup.archiveDir, m_Setup.keptDir);
  ++m_State.launches;
  CheckLog();
}

void ClientRun::ApplyGamesPlayer() {
  platform::StandInGamesService& games = m_Desktop->GamesStandIn();
  games.SetUser(m_State.gamesPlayerId.empty()
                    ? std::nullopt
                    : std::optional(platform::StandInUser{m_State.gamesPlayerId, m_State.gamesPlayerName}));
  games.SetAuthenticationWorks(m_State.gamesSignInWorks);
}

void ClientRun::Frame() {
  if (!m_Web->Settle(kReplyLimitMilliseconds))
    throw ScriptError("no reply from " + m_Web->Waiting() + " within a minute of real time");
  if (m_Meter) m_Meter->BeginFrame();
  m_Web->Deliver();
  bool going = m_Game->Frame(kFrameSeconds);
  if (m_Meter) {
    // A measured frame is drawn as the game draws every frame, its list timed apart from the device.
    engine::RenderPipeline::BuildFrame();
    m_Meter->EndWork();
    engine::RenderPipeline::DrawLast();
    if (m_Window) m_Window->Present();
    engine::GraphicsDevice* device = engine::GraphicsDevice::Current();
    m_Meter->EndFrame(device ? std::optional(device->LastDrawCounts()) : std::nullopt);
  }
  ++m_Frames;
  CheckLog();
  if (!going) {
    m_Quit = true;
    throw ScriptError("the game quit");
  }
}

void ClientRun::DoMeasure(const Step& step) {
  const auto& w = step.words;
  if (w[0].text == "start") {
    // The game draws every frame and the driver only when asked, so the frame before the first measured one
    // is drawn here, unmeasured: the first measured frame then starts from where the game would stand,
    // rather than paying for every label that came up since the last picture.
    engine::RenderPipeline::BuildFrame();
    engine::RenderPipeline::DrawLast();
    m_Meter.emplace(w[1].text);
  } else if (w[0].text == "stop") {
    if (!m_Meter) throw ScriptError("measure stop without a measure start");
    std::cout << m_Meter->Report() << std::endl;
    m_Meter.reset();
  } else {
    std::cout << "measure " << w[1].text << ": processor "
              << base::Format("{0:F0}", FrameMeter::ProcessCpuMs()) << " ms over " << m_Frames
              << " frames, resident " << base::Format("{0:F1}", FrameMeter::ResidentMiB()) << " MiB (peak "
              << base::Format("{0:F1}", FrameMeter::PeakResidentMiB()) << "), heap in use "
              << base::Format("{0:F2}", FrameMeter::HeapInUseMiB()) << " MiB" << std::endl;
  }
}

void ClientRun::RunFor(int64_t milliseconds) {
  int64_t frames = DurationFrames(milliseconds);
  for (int64_t i = 0; i < frames; ++i)
    Frame();
}

void ClientRun::CheckLog() {
  for (const engine::LogCapture::Line& line : m_Log.Take()) {
    if (line.text.find(kResourceDifference) != std::string::npos)
      throw ScriptError("the client's and the server's resources differ: " + line.text);
    if (line.level != engine::LogLevel::eError) continue;
    bool announced = false;
    for (AnnouncedError& error : m_State.announced) {
      if (line.text.find(error.text) != std::string::npos) {
        error.seen = true;
        announced = true;
      }
    }
    if (announced) continue;
    bool normal = false;
    for (const NormalLine& known : kNormalLines)
      normal = normal || line.text.find(known.text) != std::string::npos;
    normal = normal || TrainerSlotsLine(line.text) || (m_InMonkey && NewHouseLine(line.text));
    if (!normal) throw ScriptError("an error was logged that the script did not announce: " + line.text);
  }
}

int64_t ClientRun::LimitFrames(const Step& step, size_t wordIndex) const {
  int64_t limit = kDefaultWaitMilliseconds;
  if (step.words.size() > wordIndex) limit = *ParseDuration(step.words[wordIndex].text);
  return DurationFrames(limit);
}

void ClientRun::Skip(int64_t milliseconds) {
  m_SkippedMilliseconds += milliseconds;
  SyncServerClock();
}

void ClientRun::Away(int64_t milliseconds) {
  // As a phone does when the player leaves the app: focus goes, nothing runs while away, focus comes back.
  engine::Scene& scene = m_Game->GetScene();
  scene.SetFocus(false);
  Frame();
  Skip(milliseconds);
  scene.SetFocus(true);
  Frame();
}

engine::Vec2 ClientRun::CityCellPoint(const Step& step, size_t xWord) {
  // The middle of the cell, through the city scene's camera, once the city has loaded.
  const int64_t limit = DurationFrames(kDefaultWaitMilliseconds);
  for (int64_t i = 0; i < limit && !(CityManager::Instance() && CityManager::Instance()->SceneCam); ++i)
    Frame();
  CityManager* city = CityManager::Instance();
  if (!city || !city->SceneCam) throw ScriptError("cannot find a city cell: the city scene did not load");
  float x = static_cast<float>(*base::ParseNumber<int64_t>(step.words[xWord].text));
  float y = static_cast<float>(*base::ParseNumber<int64_t>(step.words[xWord + 1].text));
  engine::Vec3 at = city->SceneCam->WorldToScreenPoint({x + 0.5f, 0, y + 0.5f});
  return {at.x, at.y};
}

void ClientRun::DoDrag(const Step& step) {
  if (!step.words[0].quoted && step.words[0].text == "cell") {
    // A finger on the city's ground, moved by screen pixels, right and down.
    engine::Vec2 from = CityCellPoint(step, 1);
    if (step.words[3].text == "to") {
      m_Player->DragBetween(from, CityCellPoint(step, 5));
      return;
    }
    float dx = static_cast<float>(*base::ParseNumber<int64_t>(step.words[4].text));
    float dy = static_cast<float>(*base::ParseNumber<int64_t>(step.words[5].text));
    m_Player->DragBetween(from, {from.x + dx, from.y - dy});
    return;
  }
  const std::string from = step.words[0].Target();
  const std::string& how = step.words[1].text;
  if (how == "by") {
    // Pixels of the screen, right and down as a person reads it.
    float dx = static_cast<float>(*base::ParseNumber<int64_t>(step.words[2].text));
    float dy = static_cast<float>(*base::ParseNumber<int64_t>(step.words[3].text));
    m_Player->DragBy(from, {dx, -dy});
  } else if (how == "to") {
    const std::string to = step.words[2].Target();
    engine::Player::Reach reach = m_Player->Reachable(to);
    if (!reach.point) throw ScriptError("cannot drag onto " + to + ": it " + reach.problem);
    m_Player->Drag(from, *reach.point);
  } else {
    m_Player->Drag(from, CityCellPoint(step, 2));
  }
}

void ClientRun::DoFault(const Step& step) {
  const std::vector<Word>& w = step.words;
  const std::string& kind = w[0].text;
  auto number = [&](size_t i, int64_t fallback) {
    return i < w.size() ? *base::ParseNumber<int64_t>(w[i].text) : fallback;
  };
  if (kind == "refuse" || kind == "lose" || kind == "garble" || kind == "kill") {
    Control("fault", "kind=" + kind + "&count=" + std::to_string(number(1, 1)) +
                         "&cmd=" + std::to_string(number(2, 0)));
    if (kind == "kill") m_KillArmed = true;
  } else if (kind == "tamper") {
    Control("fault", "kind=" + kind + "&count=" + std::to_string(number(1, 1)));
  } else if (kind == "result") {
    Control("fault", "kind=result&code=" + std::to_string(number(1, 0)) +
                         "&cmd=" + std::to_string(number(2, 0)) + "&count=" + std::to_string(number(3, 1)));
  } else if (kind == "status") {
    Control("fault",
            "kind=status&cmd=" + std::to_string(number(1, 0)) + "&count=" + std::to_string(number(2, 1)));
  } else if (kind == "late") {
    GatedWebClient::HoldFilter which;
    if (const int64_t cmd = number(3, 0); cmd != 0) {
      // Only the gateway's batch that holds the command: its post is being opened as the exchange leaves.
      which = [cmd](const engine::WebRequestSpec&) {
        const NetworkEngine& network = NetworkEngine::instance();
        return !network.IsBatchPosted() && std::ranges::count(network.BatchCommandIds(), cmd) > 0;
      };
    }
    m_Web->HoldNext(static_cast<int>(number(2, 1)), *ParseDuration(w[1].text), std::move(which));
  } else if (kind == "archive") {
    if (w[1].text == "missing") {
      m_Archives->TakeAway(w[2].text);
    } else {
      m_Archives->Cut(w[2].text);
    }
  } else {
    if (!m_ServerStopped) Control("fault", "kind=none");
    m_Web->ClearHolds();
    m_Archives->Restore();
  }
}

void ClientRun::DoServer(const Step& step) {
  const std::string& what = step.words[0].text;
  if (what == "stop" || what == "start") {
    std::string answer = m_Setup.askConductor(what);
    if (answer != "ok") throw ScriptError("server " + what + ": " + answer);
    m_ServerStopped = what == "stop";
    m_KillArmed = false;
    m_ServerClockSetTo = -1;
    if (!m_ServerStopped) {
      // A fresh process draws its own randomness. It is seeded from the run's seed and the script line that
      // starts it, so its session ids and drops stay those of the same script and seed, and do not move
      // when an earlier step ends a frame sooner or later.
      const uint64_t seed = m_Setup.seed + (static_cast<uint64_t>(m_State.nextStep) << 32);
      Control("seed", "value=" + std::to_string(seed));
      SyncServerClock();
    }
  } else if (what == "version") {
    std::string form = "game=" + step.words[1].text;
    if (step.words.size() == 3) form += "&check=" + step.words[2].text;
    Control("version", form);
  } else {
    std::string hash = m_Archives->Republish(step.words[1].text);
    std::cout << "  " << step.words[1].text << " is published as " << hash << std::endl;
  }
}

void ClientRun::Do(const Step& step) {
  const std::string& verb = step.verb;
  const std::vector<Word>& w = step.words;
  if (verb == "tap") {
    if (w.size() == 3) {
      // A finger pressed and lifted on the city's ground, still: the world's input sees a tap.
      m_Player->TapAt(CityCellPoint(step, 1));
    } else {
      m_Player->Tap(w[0].Target());
    }
  } else if (verb == "pointer") {
    m_Player->UseMouse(w[0].text == "mouse");
  } else if (verb == "hold") {
    m_Player->Hold(w[0].Target(), static_cast<int>(DurationFrames(*ParseDuration(w[1].text))));
    m_Player->LetGo();
  } else if (verb == "wait") {
    if (w.size() == 1 && !w[0].quoted && ParseDuration(w[0].text)) {
      RunFor(*ParseDuration(w[0].text));
    } else {
      m_Player->WaitUntilVisible(w[0].Target(), static_cast<int>(LimitFrames(step, 1)));
    }
  } else if (verb == "gone") {
    std::string target = w[0].Target();
    if (!m_Player->WaitUntil([&] { return !m_Player->IsVisible(target); },
                             static_cast<int>(LimitFrames(step, 1))))
      throw ScriptError(target + " is still on screen");
  } else if (verb == "disabled") {
    std::string target = w[0].Target();
    if (!m_Player->WaitUntil([&] { return m_Player->IsDisabled(target); },
                             static_cast<int>(LimitFrames(step, 1)))) {
      throw ScriptError(m_Player->IsVisible(target) ? target + " can be used" : target + " is not on screen");
    }
  } else if (verb == "expect") {
    std::string target = w[0].Target();
    std::string seen;
    bool shown = m_Player->WaitUntil(
        [&] {
          if (!m_Player->IsVisible(target)) {
            seen.clear();
            return false;
          }
          seen = m_Player->TextOf(target);
          return seen == w[1].text;
        },
        static_cast<int>(LimitFrames(step, 2)));
    if (!shown) {
      throw ScriptError(m_Player->IsVisible(target)
                            ? target + " shows " + Quoted(seen) + ", not " + Quoted(w[1].text)
                            : target + " is not on screen");
    }
  } else if (verb == "picture") {
    std::string target = w[0].Target();
    std::string seen;
    bool shown = m_Player->WaitUntil(
        [&] {
          if (!m_Player->IsVisible(target)) return false;
          seen = m_Player->PictureOf(target);
          return seen == w[1].text;
        },
        static_cast<int>(LimitFrames(step, 2)));
    if (!shown) {
      throw ScriptError(m_Player->IsVisible(target)
                            ? target + " shows the picture " + Quoted(seen) + ", not " + Quoted(w[1].text)
                            : target + " is not on screen");
    }
  } else if (verb == "grey") {
    std::string target = w[0].Target();
    if (!m_Player->WaitUntil([&] { return m_Player->IsVisible(target) && m_Player->IsGreyed(target); },
                             static_cast<int>(LimitFrames(step, 1))))
      throw ScriptError(m_Player->IsVisible(target) ? target + " is not grey" : target + " is not on screen");
  } else if (verb == "rows") {
    std::string target = w[0].Target();
    const int wanted = static_cast<int>(Number(w[1]));
    int seen = 0;
    bool shown = m_Player->WaitUntil(
        [&] {
          if (!m_Player->IsVisible(target)) return false;
          seen = m_Player->RowsOf(target);
          return seen == wanted;
        },
        static_cast<int>(LimitFrames(step, 2)));
    if (!shown) {
      throw ScriptError(m_Player->IsVisible(target)
                            ? target + " holds " + std::to_string(seen) + " rows, not " + w[1].text
                            : target + " is not on screen");
    }
  } else if (verb == "slider") {
    std::string target = w[0].Target();
    const bool below = w[1].text == "below";
    const float share = *base::ParseNumber<float>(w[2].text);
    float seen = 0;
    bool shown = m_Player->WaitUntil(
        [&] {
          if (!m_Player->IsVisible(target)) return false;
          seen = m_Player->SliderShareOf(target);
          return below ? seen < share : seen > share;
        },
        static_cast<int>(LimitFrames(step, 3)));
    if (!shown) {
      throw ScriptError(m_Player->IsVisible(target) ? target + " stands at " + base::Format("{0:N2}", seen) +
                                                          ", not " + w[1].text + " " + w[2].text
                                                    : target + " is not on screen");
    }
  } else if (verb == "drag") {
    DoDrag(step);
  } else if (verb == "type") {
    m_Player->Type(w[0].text);
  } else if (verb == "key") {
    const int64_t times = w.size() == 2 ? *base::ParseNumber<int64_t>(w[1].text) : 1;
    for (int64_t i = 0; i < times; ++i)
      m_Player->PressKey(*KeyByName(w[0].text));
  } else if (verb == "wheel") {
    if (w.size() == 4) {
      m_Player->WheelAt(ScreenPoint(w[1], w[2]), {0, Number(w[3])});
    } else {
      m_Player->Wheel(w[0].Target(), {0, Number(w[1])});
    }
  } else if (verb == "swipe") {
    engine::Vec2 from = ScreenPoint(w[0], w[1]);
    engine::Vec2 to = from + engine::Vec2{Number(w[3]), -Number(w[4])};
    std::string how = w.size() == 6 ? w[5].text : "";
    if (how == "right") {
      m_Player->RightDrag(from, to);
    } else if (how == "flick") {
      m_Player->Flick(from, to);
    } else {
      m_Player->DragBetween(from, to);
    }
  } else if (verb == "pinch") {
    m_Player->Pinch(ScreenPoint(w[0], w[1]), FingerGap(w[2]), FingerGap(w[3]));
  } else if (verb == "skip") {
    Skip(*ParseDuration(w[0].text));
  } else if (verb == "away") {
    Away(*ParseDuration(w[0].text));
  } else if (verb == "shot") {
    if (!m_Setup.shotsDir) {
      std::cout << "  no picture: pictures are taken with --shots DIR" << std::endl;
      return;
    }
    std::filesystem::path file = *m_Setup.shotsDir / (w[0].text + ".png");
    if (!m_Player->Picture(file)) throw ScriptError("the picture " + file.string() + " could not be taken");
    std::cout << "  " << file.string() << std::endl;
  } else if (verb == "tree") {
    std::cout << m_Player->Tree() << std::flush;
  } else if (verb == "fault") {
    DoFault(step);
  } else if (verb == "server") {
    DoServer(step);
  } else if (verb == "store") {
    // The store declines the next purchase, as when the player's payment does not go through.
    m_Desktop->StoreStandIn().FailNextPurchase(engine::StorePurchaseFailure::ePaymentDeclined);
  } else if (verb == "advert") {
    // How the next advert ends (watched to the end, skipped, failing to play; the one after is watched
    // again), or that none is ready until the next such line; none: the sandbox grants no views, so a login
    // from now on brings no airship over the town; views: the day's views are the table's again.
    platform::StandInAdverts& adverts = m_Desktop->AdvertsStandIn();
    const std::string& end = w[0].text;
    if (end == "none") {
      Control("views", "left=0");
    } else if (end == "views") {
      Control("views", "left=-1");
    } else {
      adverts.SetReady(end != "unready");
      adverts.SetNextResult(end == "skipped"  ? engine::AdvertResult::eSkipped
                            : end == "failed" ? engine::AdvertResult::eFailed
                                              : engine::AdvertResult::eFinished);
    }
  } else if (verb == "measure") {
    DoMeasure(step);
  } else if (verb == "monkey") {
    Monkey(*base::ParseNumber<int64_t>(w[0].text));
    // A monkey that quit the game goes on in the next launch.
    if (m_Quit) return;
  } else if (verb == "dialogue") {
    // A section of a dialogue script, started as the tutorial, a story of the level map or a hint starts one.
    auto number = [&](size_t i) { return static_cast<int>(*base::ParseNumber<int64_t>(w[i].text)); };
    DialogueManager::Instance()->BeginSection(number(0), number(1), number(2), 0);
  } else if (verb == "raid") {
    // A raid on the first city a search offers, started as the opponent list's attack button starts one
    // once its check has passed: the list and its screen are still to come.
    BattleStatsManager& battle = BattleStatsManager::instance();
    battle.AllPvpOppDatas.clear();
    NetworkGame::RequestSearchPvpOpponents(0, kFreeSearchType);
    if (!m_Player->WaitUntil([&] { return !battle.AllPvpOppDatas.empty(); },
                             static_cast<int>(DurationFrames(kDefaultWaitMilliseconds))))
      throw ScriptError("the search offered no city to raid");
    battle.SetBattleMode(eBattleMode::Pvp);
    battle.SetPvpOppData(battle.AllPvpOppDatas.front());
    BattlePrepBtn::StartBattle();
  } else if (verb == "tutorial") {
    // Where the player's account stands in the tutorial and the campaign, for a script that starts at a
    // branch's door; the client reads it at its next login (a relaunch).
    const int32_t uid = NetworkEngine::instance().CurrentSession().Uid;
    if (uid <= 0) throw ScriptError("the tutorial's step needs a player who has logged in");
    // Everything the game has sent is answered first: a step the game reported just before (a branch that
    // opened) would otherwise reach the sandbox after this one, or not, as the machine's speed has it.
    if (!m_Web->Settle(kReplyLimitMilliseconds))
      throw ScriptError("no reply from " + m_Web->Waiting() + " within a minute of real time");
    std::string form = "uid=" + std::to_string(uid) + "&step=" + w[0].text;
    if (w.size() > 1) form += "&level=" + w[1].text;
    if (w.size() > 2) form += "&story=" + w[2].text;
    Control("tutorial", form);
  } else if (verb == "ran") {
    // What the sandbox ran of this phone's player: a command that no screen shows the effect of yet.
    const int32_t uid = NetworkEngine::instance().CurrentSession().Uid;
    if (uid <= 0) throw ScriptError("the commands run need a player who has logged in");
    // Everything the game has sent is answered first, so the count does not depend on the machine's speed.
    if (!m_Web->Settle(kReplyLimitMilliseconds))
      throw ScriptError("no reply from " + m_Web->Waiting() + " within a minute of real time");
    const base::Json answer =
        base::ParseJson(Control("ran", "uid=" + std::to_string(uid) + "&cmd=" + w[1].text));
    const int64_t count = answer.at("count").get<int64_t>();
    if (count != *base::ParseNumber<int64_t>(w[0].text))
      throw ScriptError("the sandbox ran " + std::to_string(count) + " commands " + w[1].text +
                        " of this player");
  } else if (verb == "pending") {
    // The command has left and the sandbox has answered it, but the answer has not reached the game (a late
    // fault holds it): a relaunch on the next line closes the client with its reply on the way.
    const NetworkEngine& network = NetworkEngine::instance();
    const int64_t cmd = *base::ParseNumber<int64_t>(w[0].text);
    auto onItsWay = [&] {
      return network.IsBatchPosted() && std::ranges::count(network.BatchCommandIds(), cmd) > 0;
    };
    // Frames until the batch holding it has left (a tap queues it; the engine posts it in a later frame).
    const int64_t limit = DurationFrames(kDefaultWaitMilliseconds);
    for (int64_t i = 0; i < limit && !onItsWay(); ++i)
      Frame();
    if (!m_Web->Settle(kReplyLimitMilliseconds))
      throw ScriptError("no reply from " + m_Web->Waiting() + " within a minute of real time");
    if (!onItsWay()) throw ScriptError("no command " + w[0].text + " is on its way to the game");
  } else if (verb == "agree") {
    CheckAgree();
  } else if (verb == "fetched") {
    // What this launch asked of the servers: archives and lists by name, commands by "gateway".
    int64_t wanted = *base::ParseNumber<int64_t>(w[0].text);
    int64_t count = 0;
    for (const auto& [url, times] : m_Web->Started())
      if (url.find(w[1].text) != std::string::npos) count += times;
    if (count != wanted)
      throw ScriptError("this launch fetched " + std::to_string(count) + " addresses with " +
                        Quoted(w[1].text));
  } else if (verb == "cached") {
    // Files on the device whose names hold the text: the archive cache and its markers.
    int64_t wanted = *base::ParseNumber<int64_t>(w[0].text);
    int64_t count = 0;
    std::string names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_Desktop->GetFolders().data, error)) {
      std::string name = entry.path().filename().string();
      if (name.find(w[1].text) == std::string::npos) continue;
      ++count;
      names += " " + name;
    }
    if (count != wanted)
      throw ScriptError("the device holds " + std::to_string(count) + " files with " + Quoted(w[1].text) +
                        ":" + names);
  } else if (verb == "reported") {
    // What the game told the analytics service: the last event of the name this launch, by one field.
    const std::string& name = w[0].text;
    const std::string& key = w[1].text;
    std::optional<std::string> seen;
    bool sent = false;
    for (const auto& event : m_Desktop->AnalyticsStandIn().Events()) {
      if (event.name != name) continue;
      sent = true;
      seen.reset();
      for (const auto& [field, value] : event.fields)
        if (field == key) seen = AnalyticsText(value);
    }
    if (!sent) throw ScriptError("this launch reported no " + Quoted(name));
    if (!seen) throw ScriptError("the last " + Quoted(name) + " has no " + Quoted(key));
    if (*seen != w[2].text)
      throw ScriptError("the last " + Quoted(name) + " has " + Quoted(key) + " = " + Quoted(*seen) +
                        ", not " + Quoted(w[2].text));
  } else if (verb == "global") {
    // A value every draw shares, as the scene last set it: the city's window lights at night.
    const std::string& name = w[0].text;
    const float wanted = *base::ParseNumber<float>(w[1].text);
    auto value = [&]() -> std::optional<float> {
      const engine::ShaderValue* global = engine::Shader::Global(name);
      if (!global || !std::holds_alternative<float>(*global)) return std::nullopt;
      return std::get<float>(*global);
    };
    if (!m_Player->WaitUntil([&] { return value() == wanted; }, static_cast<int>(LimitFrames(step, 2)))) {
      const std::optional<float> seen = value();
      throw ScriptError(
          "the global " + name +
          (seen ? " is " + base::Format("{0}", *seen) : std::string(" is not set, or not a number")) +
          ", not " + w[1].text);
    }
  } else if (verb == "light") {
    // The light a camera draws with, as its next pass would have it: the look's fixed day (its ambient
    // colour, and every light in its colour from its angle) or the scene's own, which the town's hour moves.
    const std::string& name = w[0].text;
    const bool day = w[1].text == "day";
    using C = RenderSettingConstants;
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    const glm::vec3 dayDirection = (engine::Quat::Euler(C::DIR_LIGHT_EULAR) * engine::Vec3::Forward()).Glm();
    auto near = [](const engine::Color& a, const engine::Color& b) {
      return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    std::string seen = "not a camera in the scene";
    auto drawsAsWanted = [&] {
      engine::SceneObject* object = engine::Scene::Current().Find(name);
      engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
      if (!camera) return false;
      const engine::DrawPass pass = engine::RenderPipeline::BuildPass(*camera);
      bool isDay = near(pass.ambient, C::AMBIENT_LIGHT_COLOR * settings.ambientIntensity);
      for (const engine::DirectionalLight& light : pass.lights)
        isDay = isDay && near(light.color, C::DIR_LIGHT_COLOR) &&
                glm::distance(light.direction, dayDirection) < 1e-3f;
      const bool isScene = near(pass.ambient, settings.ambientLight * settings.ambientIntensity);
      seen = base::Format("ambient ({0}, {1}, {2})", pass.ambient.r, pass.ambient.g, pass.ambient.b);
      if (!pass.lights.empty())
        seen += base::Format(", its first light ({0}, {1}, {2})", pass.lights[0].color.r,
                             pass.lights[0].color.g, pass.lights[0].color.b);
      return day ? isDay : isScene;
    };
    if (!m_Player->WaitUntil(drawsAsWanted, static_cast<int>(LimitFrames(step, 2))))
      throw ScriptError(name + " does not draw in the " + (day ? "day light" : "scene's light") + ": " +
                        seen);
  } else if (verb == "games") {
    // The device's games-service player, or none, and whether signing in works: the device keeps both.
    if (w[0].text == "player") {
      m_State.gamesPlayerId = w.size() == 2 ? std::string() : w[1].text;
      m_State.gamesPlayerName = w.size() == 2 ? std::string() : w[2].text;
      ApplyGamesPlayer();
    } else {
      m_State.gamesSignInWorks = w[1].text == "works";
      m_Desktop->GamesStandIn().SetAuthenticationWorks(m_State.gamesSignInWorks);
    }
  } else if (verb == "expect-error") {
    m_State.announced.push_back(AnnouncedError{w[0].text, false});
  } else {
    throw ScriptError("the verb " + verb + " cannot be played");
  }
}

void ClientRun::Play() {
  Start();
  if (m_State.monkeyFrames > 0) {
    // The last launch ended when the monkey quit the game: its step goes on.
    const Step& step = m_Script.steps[m_State.nextStep - 1];
    PlayStep(step, [&] { Monkey(m_State.monkeyFrames); });
  }
  while (!m_Quit && m_State.nextStep < m_Script.steps.size()) {
    const Step& step = m_Script.steps[m_State.nextStep];
    // Another phone: the conductor ends this launch and starts that player's.
    if (step.verb == "player") break;
    ++m_State.nextStep;
    std::cout << m_Script.name << ":" << step.line << ": " << step.Describe() << std::endl;
    if (step.verb == "relaunch") break;
    PlayStep(step, [&] { Do(step); });
  }
  m_State.nowMilliseconds = NowMilliseconds();
  m_State.digest = m_Web->Digest();
}

void ClientRun::PlayStep(const Step& step, const std::function<void()>& play) {
  try {
    play();
    if (!m_Quit) CheckLog();
  } catch (const std::exception& error) {
    // What was on screen tells the script's author most about what went wrong.
    std::string screen;
    try {
      screen = m_Player->Tree();
    } catch (const std::exception&) {
    }
    throw ScriptError(m_Script.name + ":" + std::to_string(step.line) + ": " + step.Describe() + ": " +
                      error.what() + (screen.empty() ? "" : "\nOn screen:\n" + screen));
  }
}

}  // namespace drive
