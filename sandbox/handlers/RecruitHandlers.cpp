#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/ShopCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr size_t kRecruitSlots = 4;
// A drawn list stands this long before the next free one; "NextRefreshTime" is always ahead of now, since a
// recruit page whose refresh time has passed asks again.
constexpr int64_t kRecruitPeriod = 6 * 3600;
constexpr int32_t kPercentStat = 5;

// The level the recruit list is priced at, which is stored with the list each time it is served.
constexpr const char* kPricedAt = "HallLevel";

// The city hall's level as the client's records hold it now: a hall whose construction time is over counts
// at its next level before it is unveiled.
int32_t HallLevel(HandlerContext& context, const Account& account) {
  int32_t highest = 1;
  for (const auto& [uid, object] : CityAt(account, context.Time.NowMs()))
    if (object->BId == kCityHall) highest = std::max(highest, object->Level);
  return highest;
}

// What a recruit slot of this card costs at a city hall level; null for a card without a price row.
const ConfigLib::TCPriceData* PriceOf(int32_t hallLevel, int32_t trainerId) {
  const ConfigLib::TableServerTrainerCardData* row = Tables().GetTableServerTrainerCard(trainerId);
  return row ? Tables().GetTCPriceData(hallLevel, row->Star) : nullptr;
}

// The recruit draws' own random source, made from the player and the time of the draw: the same run draws the
// same cards, and the draws take nothing from the sandbox's shared source, whose later draws (a raid's
// opponents, a battle's seeds) stay as they were.
std::mt19937_64 RecruitRandom(HandlerContext& context, const Account& account, int64_t salt) {
  std::seed_seq seed{uint32_t(account.Uid), uint32_t(context.Time.NowSeconds()),
                     uint32_t(uint64_t(context.Time.NowSeconds()) >> 32), uint32_t(salt)};
  return std::mt19937_64(seed);
}

// Four cards drawn from those that have a card row and a price at the city hall's level, each at most once
// while there are enough to choose from.
Json DrawRecruitList(HandlerContext& context, const Account& account) {
  std::mt19937_64 random = RecruitRandom(context, account, 0);
  const int32_t hallLevel = HallLevel(context, account);
  std::vector<int32_t> offered;
  for (int id : Tables().GetAllServerTrainerCardIds())
    if (Tables().GetTrainerCardData(id) && PriceOf(hallLevel, id)) offered.push_back(id);
  Json lists = Json::array();
  if (offered.empty()) return lists;
  std::vector<int32_t> pool = offered;
  for (size_t slot = 0; slot < kRecruitSlots; ++slot) {
    if (pool.empty()) pool = offered;
    const size_t pick = size_t(random() % pool.size());
    const int32_t id = pool[pick];
    pool.erase(pool.begin() + std::ptrdiff_t(pick));
    lists.push_back(Json{{"TCId", id}, {"Type", Tables().GetTrainerCardData(id)->Stat_Type1}, {"Status", 0}});
  }
  return lists;
}

Json& RecruitOf(Account& account) {
  Json& recruit = account.State["Recruit"];
  if (!recruit.is_object()) recruit = Json::object();
  if (!recruit["Lists"].is_array()) recruit["Lists"] = Json::array();
  return recruit;
}

// With 0 diamonds the list as it stands, drawn afresh once its time is up; with the refresh price a new list
// at once, paid in diamonds. Any other price is refused.
void AnswerRefreshRecruitTC(HandlerContext& context, R_RefreshRecruitTC& command) {
  Account& player = context.Player();
  const int64_t now = context.Time.NowSeconds();
  Json& recruit = RecruitOf(player);
  Json& resources = player.State["Resources"];
  if (command.cDiamond < 0) throw Refusal("a negative price");
  if (command.cDiamond > 0) {
    const int32_t price = Tables().GetPropertyData().TrainerCardRefreshPrice;
    if (command.cDiamond != price) throw Refusal("the refresh costs " + std::to_string(price));
    if (!resources.is_object() || IntOf(resources, "Diamond") < price) throw Refusal("not enough diamonds");
    resources["Diamond"] = IntOf(resources, "Diamond") - price;
    recruit["Lists"] = DrawRecruitList(context, player);
  }
  int64_t next = recruit.contains("NextRefreshTime") && recruit["NextRefreshTime"].is_number_integer()
                     ? recruit["NextRefreshTime"].get<int64_t>()
                     : 0;
  if (next <= now) {
    if (command.cDiamond == 0) recruit["Lists"] = DrawRecruitList(context, player);
    next = now + kRecruitPeriod;
    recruit["NextRefreshTime"] = next;
  }
  // The client prices the offers by its city hall's level as it reads this reply, and takes that price off
  // its totals when it buys: a purchase is charged at the level the list was last served at, also after
  // the hall has grown since.
  recruit[kPricedAt] = HallLevel(context, player);
  ReplyFromState(player, "Recruit", command);
  command.sRes = TotalsOf(player);
}

// A new trainer card of the slot's kind, under the next free card uid: its main stat, its bonus stat and
// its passive skill from the card row, the stat values drawn around what a card of its stars holds.
TrainerCardInfo NewTrainerCard(HandlerContext& context, Account& account, int32_t trainerId) {
  const ConfigLib::TrainerCardData* row = Tables().GetTrainerCardData(trainerId);
  const ConfigLib::TableServerTrainerCardData* server = Tables().GetTableServerTrainerCard(trainerId);
  if (!row || !server) throw Refusal("no trainer card " + std::to_string(trainerId));
  const int32_t star = std::max(1, server->Star);
  std::mt19937_64 random = RecruitRandom(context, account, trainerId);
  auto stat = [&](int32_t type, float base, float growth) {
    const float step = type == kPercentStat ? 0.25f : 1.0f;
    const float scale = type == kPercentStat ? 0.25f : 1.0f;
    const auto draw = float(random() % 5);
    return TrainerCardInfoStat{type, (base * scale + draw * step) * float(star),
                               growth * scale * float(star)};
  };
  Json& list = TrainerCards(account);
  int32_t uid = 0;
  for (const Json& held : list)
    uid = std::max(uid, IntOf(held, "CardId"));
  TrainerCardInfo card;
  card.TrainerId = trainerId;
  card.Level = 1;
  card.MLevel = std::max(1, Tables().GetTrainerMaxLvByStar(star));
  card.Star = star;
  card.Type = row->Stat_Type1;
  card.CardId = uid + 1;
  card.MStat = stat(row->Stat_Type1, 8.0f, 2.0f);
  if (row->Stat_Type2 > 0) card.BStat1 = stat(row->Stat_Type2, 4.0f, 1.0f);
  if (row->Skill_Type1 > 0)
    card.Passive = TrainerCardInfoPassive{row->Skill_Type1, std::max(1, row->Skill_Tier1)};
  auto statJson = [](const TrainerCardInfoStat& s) { return Json{{"T", s.T}, {"V", s.V}, {"G", s.G}}; };
  Json stored{{"TrainerId", card.TrainerId},
              {"Level", card.Level},
              {"MLevel", card.MLevel},
              {"Star", card.Star},
              {"MStat", statJson(*card.MStat)}};
  if (card.Passive) stored["Passive"] = Json{{"Id", card.Passive->Id}, {"Level", card.Passive->Level}};
  stored["Status"] = 0;
  stored["Lock"] = 0;
  if (card.BStat1) stored["BStat1"] = statJson(*card.BStat1);
  stored["CardId"] = card.CardId;
  stored["Exp"] = 0;
  stored["Type"] = card.Type;
  list.push_back(std::move(stored));
  return card;
}

// Buys the recruit slot "Index" (from 1) at its price in diamonds or gold, at the city hall level the list
// was served at (the hall's level now for a list stored without it): the card joins the player's trainer
// cards and the slot is sold out. A sold-out slot, or a player short of the price, buys nothing and
// gets no "TrainerCard".
void AnswerBuyTC(HandlerContext& context, R_BuyTC& command) {
  Account& player = context.Player();
  Json& recruit = RecruitOf(player);
  Json& lists = recruit["Lists"];
  if (command.cIndex < 1 || size_t(command.cIndex) > lists.size()) throw Refusal("no such recruit slot");
  Json& slot = lists.at(size_t(command.cIndex - 1));
  Json& resources = player.State["Resources"];
  const int32_t hallLevel =
      recruit.contains(kPricedAt) ? IntOf(recruit, kPricedAt) : HallLevel(context, player);
  const ConfigLib::TCPriceData* price = PriceOf(hallLevel, IntOf(slot, "TCId"));
  command.sRes = TotalsOf(player);
  if (!price || IntOf(slot, "Status") != 0 || !resources.is_object()) return;
  const char* currency = price->ResId == kDiamond ? "Diamond" : price->ResId == kGold ? "Gold" : nullptr;
  if (!currency || IntOf(resources, currency) < price->Price) return;
  resources[currency] = IntOf(resources, currency) - price->Price;
  command.sTrainerCard = NewTrainerCard(context, player, IntOf(slot, "TCId"));
  slot["Status"] = 1;
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_RefreshRecruitTC, AnswerRefreshRecruitTC);
TORV_SANDBOX_HANDLER(R_BuyTC, AnswerBuyTC);

}  // namespace sandbox
