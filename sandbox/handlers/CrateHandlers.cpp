#include <algorithm>
#include <random>

#include "base/Json.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/ShopCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// How many monsters a crate holds; a crate not listed holds one.
struct CrateSize {
  int32_t Id;
  int32_t Draws;
};
constexpr CrateSize kCrateSizes[] = {{3, 10}};
// A monster the player already has comes as this many gene cards of its class.
constexpr int32_t kGeneCardsForOwned = 5;
constexpr int32_t kGeneCardType = 3;

int32_t DrawsOf(int32_t crateId) {
  for (const CrateSize& size : kCrateSizes)
    if (size.Id == crateId) return size.Draws;
  return 1;
}

// The crate's entry in the player's shop state, made with no free openings when the account has none.
Json& CrateStateOf(Account& player, int32_t id) {
  Json& shop = player.State["MonsterShop"];
  if (!shop.is_object()) shop = Json::object();
  Json& crates = shop["MonsterCrate"];
  if (!crates.is_array()) crates = Json::array();
  for (Json& entry : crates)
    if (entry.is_object() && IntOf(entry, "Id") == id) return entry;
  crates.push_back(Json{{"Id", id}, {"FreeChances", 0}, {"LastUpdateTime", 0}});
  return crates.back();
}

// Adds the free openings due at server second now, as the client counts them: one every Time seconds from
// the stamp, up to the row's FreeChances; the stamp moves on by whole periods, also while the crate is full.
void Refill(Json& crate, const ConfigLib::ShopCrateData& row, int64_t now) {
  if (row.Time <= 0) return;
  auto stampOf = crate.find("LastUpdateTime");
  const int64_t stamp = stampOf != crate.end() && stampOf->is_number_integer() ? stampOf->get<int64_t>() : 0;
  if (now < stamp + row.Time) return;
  const int64_t periods = (now - stamp) / row.Time;
  crate["LastUpdateTime"] = stamp + periods * row.Time;
  crate["FreeChances"] =
      std::clamp<int64_t>(int64_t(IntOf(crate, "FreeChances")) + periods, 0, std::max(row.FreeChances, 0));
}

// The gene card of a monster class: the consumable of the gene-card type whose sub-type is the class.
int32_t GeneCardOf(int32_t monsterClass) {
  for (const auto& [id, item] : Tables().GetTableConsumablesDatas())
    if (item.m_Type == kGeneCardType && item.m_SubType == monsterClass) return id;
  return 0;
}

bool Owns(Account& player, int32_t monsterId) {
  for (const Json& monster : player.State["Monsters"]["Monsters"])
    if (monster.is_object() && IntOf(monster, "Id") == monsterId) return true;
  return false;
}

// The tutorial's own crate and the steps of the main line that open it for nothing, each once: the client
// charges nothing there and tells the step only after the draw, so the stored step is the one before it.
constexpr int32_t kTutorialCrate = 2;
constexpr int32_t kTutorialDrawSteps[] = {40, 90};

// The tutorial draw the player stands at (40 or 90), or 0 outside them or once it was given.
int32_t TutorialDrawDue(const Account& player, int32_t crateId) {
  if (crateId != kTutorialCrate) return 0;
  const int32_t stored = IntOf(Section(player, "Profile"), "GuideStep");
  int32_t due = 0;
  for (int32_t step : kTutorialDrawSteps) {
    if (stored < step) {
      due = step;
      break;
    }
  }
  if (due == 0) return 0;
  auto given = player.State.find("TutorialDraws");
  if (given != player.State.end() && given->is_array() &&
      std::find(given->begin(), given->end(), Json(due)) != given->end())
    return 0;
  return due;
}

// A monster crate: a free opening when one is due (the tutorial's two draws, then the crate's own free
// chances), else the row's cost, else refused with nothing charged.
// Each draw is a monster of the monster list picked by the run's seed; one the player does not have yet
// joins the collection, one they have (also earlier in the same crate) comes as gene cards of its class.
void AnswerOpenMonsterCrate(HandlerContext& context, R_OpenMonsterCrate& command) {
  Account& player = context.Player();
  const auto& rows = Tables().GetShopMonsterCrateDatas();
  auto row = rows.find(command.cId);
  if (row == rows.end()) throw Refusal("no crate " + std::to_string(command.cId));
  // Kept before the crate's entry is taken: a new key of the state moves what the entry points into.
  const int32_t tutorialDraw = TutorialDrawDue(player, command.cId);
  if (tutorialDraw) {
    Json& given = player.State["TutorialDraws"];
    if (!given.is_array()) given = Json::array();
    given.push_back(tutorialDraw);
  }
  Json& crate = CrateStateOf(player, command.cId);
  Refill(crate, row->second, context.Time.NowSeconds());

  command.sStatus = kRefused;
  const Items cost = ItemsOf(row->second.Cost);
  if (tutorialDraw) {
    command.sStatus = kAccepted;
  } else if (IntOf(crate, "FreeChances") > 0) {
    crate["FreeChances"] = IntOf(crate, "FreeChances") - 1;
    command.sStatus = kAccepted;
  } else if (!cost.empty() && CanPay(player, Items{cost.front()})) {
    Pay(player, Items{cost.front()});
    command.sStatus = kAccepted;
  }
  command.sShopStatus =
      CrateData{command.cId, IntOf(crate, "FreeChances"), crate.value("LastUpdateTime", int64_t(0))};
  command.sRes = TotalsOf(player);
  if (command.sStatus != kAccepted) return;

  const std::vector<int> pool = Tables().GetAllMonsterIds();
  if (pool.empty()) throw std::runtime_error("the monster list is empty");
  command.sCards.emplace();
  command.sMCards.emplace();
  command.sTrainerCards.emplace();
  command.sMonsters.emplace();
  Json& owned = player.State["Monsters"]["Monsters"];
  if (!owned.is_array()) owned = Json::array();
  for (int32_t draw = 0; draw < DrawsOf(command.cId); ++draw) {
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    const size_t index = pick(context.Random);
    const int32_t monsterId = pool.at(index);
    const ConfigLib::TableMonsterListData& monster = Tables().GetMonsterListData(monsterId);
    if (Owns(player, monsterId)) {
      const int32_t gene = GeneCardOf(monster.m_MonsterClass);
      if (gene == 0)
        throw std::runtime_error("no gene card for class " + std::to_string(monster.m_MonsterClass));
      Grant(player, gene, kGeneCardsForOwned);
      command.sMCards->push_back(MonsterToCardData{gene, kGeneCardsForOwned, monsterId});
      continue;
    }
    MonsterData made;
    made.Id = monsterId;
    made.Level = 1;
    made.Star = std::max(monster.m_InitStar, 1);
    made.Skill1Level = 1;
    made.Skill2Level = 1;
    owned.push_back(Json{{"Id", made.Id},
                         {"Level", made.Level},
                         {"Star", made.Star},
                         {"AwakenLevel", 0},
                         {"Skill1Level", made.Skill1Level},
                         {"Skill2Level", made.Skill2Level},
                         {"TCS1", 0},
                         {"TCS2", 0},
                         {"TCS3", 0},
                         {"TCS4", 0},
                         {"Status", 0}});
    command.sMonsters->push_back(made);
  }
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_OpenMonsterCrate, AnswerOpenMonsterCrate);

}  // namespace sandbox
