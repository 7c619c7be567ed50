#include "ClientRun.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "app/GameApp.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "net/transport/NetworkEngine.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"
#include "ui/ScreenHandlerUIBase.h"

#include <nlohmann/json.hpp>

namespace drive {

namespace {

// The game's screens a player reaches from the town, each by the scenes and screens that show it: the
// monkey's summary says how often it came onto each, so that a screen it never reaches stands out.
struct GameScreen {
  const char* name;
  std::vector<const char*> shownAs;
};
const std::vector<GameScreen>& GameScreens() {
  static const std::vector<GameScreen> screens = {
      {"the collection", {"ScreenHandler_MonsterManagementUI", "MonsterDetailUI"}},
      {"the shop", {"ShopData"}},
      {"the calendar", {"MonthRewardsUI"}},
      {"mail", {"ScreenHandler_LeftMenuMessageUI", "ScreenHandler_LeftMenuGiftUI"}},
      {"the newspaper", {"ScreenHandler_NewsFeedUI"}},
      {"the airship", {"ScreenHandler_FreeDiamond"}},
      {"missions", {"MissionsUI"}},
      {"the ranking", {"ScreenHandler_LeaderboardUI"}},
      {"friends", {"FriendsUI"}},
      {"a visit", {"torv_city (Visit)"}},
      {"alliances", {"ScreenHandler_AllianceUI"}},
      {"chat", {"ScreenHandler_LeftMenuChatUI"}},
      {"raids", {"PvpUI"}},
      {"the battle logs", {"BattleLogUI"}},
      {"a replay", {"torv_city (Replay)"}},
      {"the defence editor", {"ScreenHandler_DefendingGuardians"}},
      {"options", {"ScreenHandler_LeftMenuOptionsUI"}},
      {"the account page", {"AccountUI"}},
  };
  return screens;
}

// The names in a list of what is shown ("scene > screen > screen").
std::vector<std::string> ShownNames(const std::string& shown) {
  std::vector<std::string> names;
  for (size_t at = 0, next = 0; next != std::string::npos; at = next + 3) {
    next = shown.find(" > ", at);
    std::string name = shown.substr(at, next == std::string::npos ? next : next - at);
    if (!name.empty()) names.push_back(std::move(name));  // no scene yet, as a launch starts
  }
  return names;
}

}  // namespace

// The monkey's part of a launch: random play, the screens it saw, its way back to the town, and the check
// that the client and the sandbox still agree on the player's resources.

std::string ClientRun::ScreensShown() const {
  // The scene and its usable screens, highest priority first: what the back key would be offered to.
  engine::Scene& scene = m_Game->GetScene();
  std::vector<ScreenHandlerUI5*> usable;
  for (ScreenHandlerUI5* screen : scene.FindComponents<ScreenHandlerUI5>())
    if (screen->UIEnabled()) usable.push_back(screen);
  std::stable_sort(usable.begin(), usable.end(),
                   [](const auto* a, const auto* b) { return a->m_UIPriority > b->m_UIPriority; });
  // A city scene that is not the player's own town says what it is: a visit, a battle or a replay.
  std::string shown = scene.ActiveSceneName();
  if (Bootstrap::sCurrentMode != eGameMode::Building)
    shown += " (" + std::string(base::EnumName(Bootstrap::sCurrentMode)) + ")";
  for (const ScreenHandlerUI5* screen : usable)
    shown += " > " + MenuManagerBase::TypeName(typeid(*screen));
  return shown;
}

std::string ClientRun::BattleProgress() const {
  ATBattleManager* battle = ATBattleManager::instance();
  if (!battle || battle->IsBattleOver()) return {};
  std::string hitPoints;
  for (const engine::Ref<ATBMonsterInfo>& monster : battle->AllMonInfos())
    if (monster) hitPoints += base::Format("{0} ", monster->CurrentHP());
  return hitPoints;
}

bool ClientRun::Monkey(int64_t frames) {
  // Random taps, drags and keys over the whole screen, drawn from the run's seed and the launch's number.
  std::mt19937& random = m_MonkeyRandom;
  static constexpr engine::Key kKeys[] = {engine::Key::eEscape,    engine::Key::eReturn, engine::Key::eSpace,
                                          engine::Key::eBackspace, engine::Key::eLeft,   engine::Key::eRight};
  auto point = [&random] {
    float x = std::uniform_real_distribution<float>(0, static_cast<float>(engine::Screen::Width()))(random);
    float y = std::uniform_real_distribution<float>(0, static_cast<float>(engine::Screen::Height()))(random);
    return engine::Vec2{x, y};
  };
  const int64_t end = m_Frames + frames;
  std::string shown = ScreensShown();
  for (const std::string& name : ShownNames(shown))
    ++m_State.monkeySaw[name];
  int64_t shownSince = m_Frames;
  std::string progress = BattleProgress();
  m_InMonkey = true;
  struct MonkeyEnds {
    bool& playing;
    ~MonkeyEnds() { playing = false; }
  } ends{m_InMonkey};
  try {
    // Past its frames it plays on, up to a minute, until the player is in the town, and then makes its way
    // there: the resources are compared at the end.
    while (m_Frames < end || (m_Frames < end + kMonkeyStuckFrames && !InTown())) {
      int choice = std::uniform_int_distribution<int>(0, 9)(random);
      if (choice != 1 && choice <= 3 && FollowTutorial(random)) {
        // While the tutorial runs only what it shows takes a tap, and a menu that random play opens is
        // mostly closed again before its next step: so most taps and drags follow the tutorial while it
        // shows something to follow, as a new player does. The taps on what takes taps stay.
      } else if (choice <= 1) {
        // Most screens are mostly not buttons: half the taps go to something that takes them.
        std::vector<engine::Vec2> targets = m_Player->TappablePoints();
        if (targets.empty()) {
          m_Player->TapAt(point());
        } else {
          m_Player->TapAt(targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random)]);
        }
      } else if (choice == 2) {
        // Half the blind taps go to a building of the town: a tap anywhere seldom finds a given one, and
        // its popup's buttons lead to screens of their own (the guard post's defence editor).
        const bool building = std::uniform_int_distribution<int>(0, 1)(random) == 1;
        std::optional<engine::Vec2> at = building ? BuildingPoint(random) : std::nullopt;
        m_Player->TapAt(at ? *at : point());
      } else if (choice == 3) {
        engine::Vec2 from = point();
        engine::Vec2 to = point();
        m_Player->DragBetween(from, to);
      } else if (choice == 4) {
        size_t key = std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(random);
        m_Player->PressKey(kKeys[key]);
      } else {
        Frame();
      }
      if (std::string now = ScreensShown(); now != shown) {
        // What came on screen since the last frame counts once more.
        const std::vector<std::string> before = ShownNames(shown);
        for (const std::string& name : ShownNames(now))
          if (std::find(before.begin(), before.end(), name) == before.end()) ++m_State.monkeySaw[name];
        shown = std::move(now);
        shownSince = m_Frames;
        progress = BattleProgress();
      } else if (m_Frames - shownSince >= kMonkeyStuckFrames) {
        // A battle that has no way out (the tutorial's) but whose hit points still move is played on to
        // its end: only one that stood still all the while strands the player.
        if (BattleProgress() == progress) CheckLeavable(shown);
        shown = ScreensShown();
        shownSince = m_Frames;
        progress = BattleProgress();
      }
    }
    MonkeyGoesHome();
  } catch (const ScriptError&) {
    // The monkey found the way out of the game: the player starts it again and plays on.
    if (!m_Quit) throw;
    m_State.monkeyFrames = std::max<int64_t>(end - m_Frames, 1);
    std::cout << "  the game quit; the monkey plays on in the next launch" << std::endl;
    return false;
  }
  m_State.monkeyFrames = 0;
  PrintScreensSeen();
  CheckResourcesAgree();
  return true;
}

void ClientRun::PrintScreensSeen() const {
  // A line a scene or screen with the times the monkey came onto it, then a line for each of the game's
  // screens, also those it never reached.
  std::cout << "  the monkey saw " << m_State.monkeySaw.size() << " scenes and screens:" << std::endl;
  for (const auto& [name, times] : m_State.monkeySaw)
    std::cout << "    " << name << " " << times << std::endl;
  for (const GameScreen& screen : GameScreens()) {
    int times = 0;
    for (const char* name : screen.shownAs)
      if (auto seen = m_State.monkeySaw.find(name); seen != m_State.monkeySaw.end()) times += seen->second;
    std::cout << "  game screen " << screen.name << ": " << times << std::endl;
  }
  // How far a new player's tutorial came.
  if (const TutorialManager* tutorial = TutorialManager::Instance()) {
    if (tutorial->AllFinished()) {
      std::cout << "  the tutorial is finished" << std::endl;
    } else {
      std::cout << "  the tutorial stands at step " << tutorial->CurStep() << ", sub-step "
                << tutorial->CurSubStep() << std::endl;
    }
  }
}

std::optional<engine::Vec2> ClientRun::BuildingPoint(std::mt19937& random) const {
  // A building drawn from those of the town shown, where a finger reaches it; none when it is off screen
  // or covered.
  const auto& buildings = BuildingHandlerManager::instance().HandlerDic;
  if (buildings.empty()) return std::nullopt;
  auto pick = buildings.begin();
  std::advance(pick, std::uniform_int_distribution<size_t>(0, buildings.size() - 1)(random));
  BuildingHandler* building = pick->second.Get();
  if (!building) return std::nullopt;
  return m_Player->ReachObject(building->Object()).point;
}

bool ClientRun::InTown() const {
  // Logged in, with the town loaded: what the client shows of the account has come from the server.
  CityManager* city = CityManager::Instance();
  return NetworkEngine::instance().CurrentSession().Uid > 0 && city && city->SceneCam;
}

void ClientRun::MonkeyGoesHome() {
  // What takes a player back: the close buttons of windows and pages, back arrows, a result screen's way
  // to the city, the title's Start and the network box's Restart. The first one on screen that a finger
  // reaches is tapped.
  static constexpr const char* kWaysBack[] = {"Close",           "BtnClose",  "CloseBtn",
                                              "CloseInfoBarBtn", "BtnBack",   "BtnReturnCity",
                                              "BtnReturn",       "\"Start\"", "\"Restart\""};
  std::string steps;
  for (int step = 0; step < kMonkeyHomeSteps && !InTown(); ++step) {
    std::optional<engine::Vec2> way;
    const char* tapped = nullptr;
    for (const char* target : kWaysBack) {
      if ((way = m_Player->Reachable(target).point)) {
        tapped = target;
        break;
      }
    }
    if (way) {
      m_Player->TapAt(*way);
    } else {
      m_Player->PressKey(engine::Key::eEscape);
    }
    steps += std::string(" ") + (tapped ? tapped : "Escape");
    RunFor(1000);
  }
  if (!steps.empty()) std::cout << "  the monkey made its way back to the town:" << steps << std::endl;
}

void ClientRun::CheckLeavable(const std::string& shown) {
  // The same screens through a long stretch of random play: the back key, pressed as a player would,
  // must take the monkey somewhere else, unless a reply is on its way.
  for (int press = 0; press < kMonkeyBackPresses; ++press) {
    m_Player->PressKey(engine::Key::eEscape);
    RunFor(1000);
    if (ScreensShown() != shown) return;
  }
  if (!NetworkEngine::instance().TorvRequests().empty()) return;
  throw ScriptError("the monkey cannot leave the screen: " + shown + " stayed for " +
                    std::to_string(kMonkeyStuckFrames) + " frames of play and " +
                    std::to_string(kMonkeyBackPresses) + " presses of the back key changed nothing");
}

void ClientRun::CheckResourcesAgree() {
  // Once every command has had its reply and every collected amount has landed in its counter, what the
  // client shows is what the sandbox stored.
  SettleExchanges("the monkey");
  const CurrencyManager* currencies = CurrencyManager::Instance();
  if (m_ServerStopped || !InTown() || !currencies) {
    std::cout << "  resources not compared: "
              << (m_ServerStopped ? "the sandbox is stopped"
                                  : "the monkey could not get back to the town from " + ScreensShown())
              << std::endl;
    return;
  }
  const std::string differences = ResourceDifferences(StoredState());
  if (!differences.empty())
    throw ScriptError("the client shows other resources than the sandbox stored (shown:stored):" +
                      differences);
  std::cout << "  the client and the sandbox agree on the resources: gold " << currencies->Gold()
            << ", faith " << currencies->Faith() << ", diamonds " << currencies->Diamonds() << ", medals "
            << currencies->Medals() << std::endl;
}

}  // namespace drive
