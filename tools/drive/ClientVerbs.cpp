// The script verbs a client run plays: taps, drags, waits, checks, faults and the sandbox's clock.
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

// The free search, which a new player has at once: it costs nothing but its cool-down.
constexpr int32_t kFreeSearchType = 2;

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

}  // namespace drive
