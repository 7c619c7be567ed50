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
