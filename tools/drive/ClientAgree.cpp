#include "ClientRun.h"

#include <map>
#include <utility>

#include "city/buildings/ResFlyIcon.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "net/transport/NetworkEngine.h"
#include "shop/currency/CurrencyManager.h"

#include <nlohmann/json.hpp>

namespace drive {

// What the client holds against what the sandbox stored for the player: the resources, which the monkey
// compares at its end, and with the `agree` verb the stamina, keys, items, trainer cards and monsters too.

namespace {

std::string Pair(int64_t shown, int64_t stored) {
  return std::to_string(shown) + ":" + std::to_string(stored);
}

const nlohmann::json& ListAt(const nlohmann::json& state, const char* record, const char* list) {
  static const nlohmann::json kNone = nlohmann::json::array();
  if (!state.contains(record) || !state[record].is_object()) return kNone;
  const nlohmann::json& found = state[record].contains(list) ? state[record][list] : kNone;
  return found.is_array() ? found : kNone;
}

}  // namespace

std::string CountDifferences(const char* what, const std::map<int32_t, int64_t>& shown,
                             const std::map<int32_t, int64_t>& stored) {
  std::map<int32_t, std::pair<int64_t, int64_t>> both;
  for (const auto& [id, count] : shown)
    both[id].first = count;
  for (const auto& [id, count] : stored)
    both[id].second = count;
  std::string differences;
  for (const auto& [id, counts] : both)
    if (counts.first != counts.second)
      differences +=
          " " + std::string(what) + " " + std::to_string(id) + " " + Pair(counts.first, counts.second);
  return differences;
}

void ClientRun::SettleExchanges(const std::string& who) {
  NetworkEngine& network = NetworkEngine::instance();
  auto settled = [&network] {
    return network.TorvRequests().empty() && network.GetState() == NetworkEngine::eState::Idle &&
           !ResFlyIcon::AnyInFlight();
  };
  const int64_t limit = DurationFrames(kDefaultWaitMilliseconds);
  for (int64_t i = 0; i < limit && !settled(); ++i)
    Frame();
  if (!network.TorvRequests().empty())
    throw ScriptError("commands still wait for their replies after " + who + ": " +
                      std::to_string(network.TorvRequests().size()));
  if (ResFlyIcon::AnyInFlight())
    throw ScriptError("collected amounts are still on their way to the counters after " + who);
}

nlohmann::json ClientRun::StoredAccount() {
  const int32_t uid = NetworkEngine::instance().CurrentSession().Uid;
  nlohmann::json account =
      nlohmann::json::parse(Control("account", "uid=" + std::to_string(uid)), nullptr, false);
  if (account.is_discarded() || !account.contains("State") || !account["State"].is_object() ||
      !account.contains("Now") || !account["Now"].is_object())
    throw ScriptError("the sandbox's account " + std::to_string(uid) + " is unreadable");
  return account;
}

nlohmann::json ClientRun::StoredState() {
  return StoredAccount()["State"];
}

std::string ClientRun::CounterDifferences(const nlohmann::json& now) {
  // Both sides at one instant: the sandbox's clock is the game's, and the client's counters are brought up
  // to it as the town's counters bring them while their timers show. A stamina above the level's most gains
  // nothing, so it is left as it is.
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (currencies->CurStaminaInfo().UpTime > 0 &&
      currencies->CurStaminaInfo().Points() < currencies->StaminaLimit())
    currencies->GetNextStaminaLeftTime();
  if (currencies->KeysUpTime > 0) currencies->GetNextKeyLeftTime();
  std::string differences;
  auto compare = [&](const char* name, int32_t shown) {
    const int64_t stored = now.value(name, int64_t{0});
    if (stored != shown) differences += " " + std::string(name) + " " + Pair(shown, stored);
  };
  compare("Stamina", currencies->CurStaminaInfo().Points());
  compare("Keys", currencies->Keys());
  return differences;
}

std::string ClientRun::ResourceDifferences(const nlohmann::json& state) const {
  const CurrencyManager* currencies = CurrencyManager::Instance();
  const nlohmann::json resources = state.value("Resources", nlohmann::json::object());
  std::string differences;
  auto compare = [&](const char* name, int32_t shown) {
    int64_t stored = resources.value(name, int64_t{0});
    if (stored != shown) differences += " " + std::string(name) + " " + Pair(shown, stored);
  };
  compare("Gold", currencies->Gold());
  compare("Faith", currencies->Faith());
  compare("Diamond", currencies->Diamonds());
  compare("Medals", currencies->Medals());
  return differences;
}

std::string ClientRun::HoldingDifferences(const nlohmann::json& state) const {
  std::map<int32_t, int64_t> shownItems, storedItems;
  for (const auto& [id, card] : CardManager::Instance().GetConsumableCards())
    if (card->Num() > 0) shownItems[id] = card->Num();
  for (const nlohmann::json& card : ListAt(state, "Cards", "Cards"))
    if (card.value("Num", 0) > 0) storedItems[card.value("Id", 0)] += card.value("Num", 0);

  // A trainer card is one of its kind: its uid held or not.
  std::map<int32_t, int64_t> shownTrainers, storedTrainers;
  for (const auto& [uid, card] : CardManager::Instance().GetTrainerCards())
    shownTrainers[uid] = 1;
  for (const nlohmann::json& card : ListAt(state, "Cards", "TrainerCards"))
    storedTrainers[card.value("CardId", 0)] = 1;

  // A monster by its level and stars, as one figure: level * 10 + stars.
  std::map<int32_t, int64_t> shownMonsters, storedMonsters;
  if (const auto& mine = MonsterInfoLibrary::instance().MyMonsters())
    for (const auto& [id, monster] : *mine)
      shownMonsters[id] = int64_t{monster->Level()} * 10 + monster->Stars();
  for (const nlohmann::json& monster : ListAt(state, "Monsters", "Monsters"))
    storedMonsters[monster.value("Id", 0)] =
        int64_t{monster.value("Level", 0)} * 10 + monster.value("Star", 0);

  return CountDifferences("item", shownItems, storedItems) +
         CountDifferences("trainer card", shownTrainers, storedTrainers) +
         CountDifferences("monster (level*10+stars)", shownMonsters, storedMonsters);
}

void ClientRun::CheckAgree() {
  SettleExchanges("the step");
  if (m_ServerStopped) throw ScriptError("agree needs the sandbox running");
  if (!InTown()) throw ScriptError("agree needs the player in the town, not " + ScreensShown());
  // The sandbox's clock set to this frame's, so that its counters and the client's count the same seconds.
  SyncServerClock();
  const nlohmann::json account = StoredAccount();
  const nlohmann::json& state = account["State"];
  const std::string differences =
      ResourceDifferences(state) + CounterDifferences(account["Now"]) + HoldingDifferences(state);
  if (!differences.empty())
    throw ScriptError("the client holds other things than the sandbox stored (shown:stored):" + differences);
}

}  // namespace drive
