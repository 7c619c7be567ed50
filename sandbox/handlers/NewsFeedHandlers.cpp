#include <optional>
#include <string>
#include <vector>

#include "city/economy/EconomyQueries.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/CityGrid.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// News kinds the newspaper tells.
constexpr int32_t kBuildingNews = 1;
constexpr int32_t kPopulationNews = 2;
constexpr int32_t kMonsterNews = 20;
constexpr int32_t kDefenceLostNews = 24;
constexpr size_t kMostNews = 3;

// The city's finished buildings (roads aside) as {"uid": level}: what the next paper compares with.
Json FinishedBuildings(const Account& player, const Clock& clock) {
  Json finished = Json::object();
  for (const auto& [uid, object] : CityAt(player, clock.NowMs()))
    if (object && object->BId != kRoadBid && object->CurState == eBuildingState::Normal)
      finished[std::to_string(uid)] = object->Level;
  return finished;
}

// The newest building finished since the last paper (one it did not know, or knew at a lower level), or 0.
int32_t NewlyFinished(const Account& player, const Clock& clock, const Json& known) {
  int32_t newest = 0;
  int32_t bid = 0;
  for (const auto& [uid, object] : CityAt(player, clock.NowMs())) {
    if (!object || object->BId == kRoadBid || object->CurState != eBuildingState::Normal || uid < newest)
      continue;
    const std::string key = std::to_string(uid);
    if (known.is_object() && known.contains(key) && known[key].is_number_integer() &&
        known[key].get<int32_t>() >= object->Level)
      continue;
    newest = uid;
    bid = object->BId;
  }
  return bid;
}

// A raid on the city that its defenders lost since `since` (server seconds).
bool LostDefenceSince(const Account& player, int64_t since) {
  const Json& logs = Section(player, "BattleLogs");
  if (!logs.is_object() || !logs.contains("Defense") || !logs["Defense"].is_array()) return false;
  for (const Json& entry : logs["Defense"]) {
    if (!entry.is_object() || IntOf(entry, "Win") != 0) continue;
    const Json* time = entry.contains("Time") ? &entry["Time"] : nullptr;
    if (time && time->is_number_integer() && time->get<int64_t>() >= since) return true;
  }
  return false;
}

// The player's monster of the highest level (the first of them), or none.
std::optional<int32_t> StarMonster(const Account& player) {
  const Json& monsters = Section(player, "Monsters");
  if (!monsters.is_object() || !monsters.contains("Monsters") || !monsters["Monsters"].is_array())
    return std::nullopt;
  std::optional<int32_t> star;
  int32_t best = 0;
  for (const Json& monster : monsters["Monsters"]) {
    if (!monster.is_object() || IntOf(monster, "Level") <= best) continue;
    best = IntOf(monster, "Level");
    star = IntOf(monster, "Id");
  }
  return star;
}

// At most three things of the city: its population, a building finished and a defence lost since the last
// paper, and its strongest monster, in that order of choice.
std::vector<NewsFeedDataNet> CityNews(const Account& player, const Clock& clock, const Json& known,
                                      int64_t since) {
  std::vector<NewsFeedDataNet> news;
  auto add = [&news](int32_t kind, int32_t value) {
    if (news.size() >= kMostNews) return;
    NewsFeedDataNet item;
    item.Id = kind;
    item.Value = value;
    news.push_back(item);
  };
  if (const int32_t population = CityPopulation(player, clock); population > 0)
    add(kPopulationNews, population);
  if (const int32_t building = NewlyFinished(player, clock, known)) add(kBuildingNews, building);
  if (LostDefenceSince(player, since)) add(kDefenceLostNews, 0);
  if (std::optional<int32_t> monster = StarMonster(player)) add(kMonsterNews, *monster);
  return news;
}

// The newspaper comes with the first fetch of each server day after the account's first: what happened in
// the city, with "FirstShow" 1. A new account's first day, and every later fetch of a day, bring none. An
// account file's own "NewsFeed" answers that first day as it stands. "Day" is the server day of the last
// fetch, "Buildings" the finished buildings the last paper knew and
// "At" its time.
void AnswerGetNewsFeed(HandlerContext& context, R_GetNewsFeed& command) {
  Account& player = context.Player();
  const int64_t today = context.Time.NowSeconds() / kDaySeconds;
  Json& news = player.State["NewsFeed"];
  if (!news.is_object()) news = Json::object();
  if (!news.contains("Day") || !news["Day"].is_number_integer()) {
    ReplyFromState(player, "NewsFeed", command);
    news["Day"] = today;
    news["Buildings"] = FinishedBuildings(player, context.Time);
    news["At"] = context.Time.NowSeconds();
    return;
  }
  const int64_t last = news["Day"].get<int64_t>();
  if (today <= last) return;
  command.sFirstShow = 1;
  const int64_t since = news.contains("At") && news["At"].is_number_integer() ? news["At"].get<int64_t>() : 0;
  command.sFeeds = CityNews(player, context.Time, news["Buildings"], since);
  news["Day"] = today;
  news["Buildings"] = FinishedBuildings(player, context.Time);
  news["At"] = context.Time.NowSeconds();
}

// The feedback bubbles over the player's houses, kept in the account's "Bubbles": [{"BUId", "FeedbackId",
// "RwdId", "RwdNum", "LeftTime"}]. The stand-in places none of its own.
Json& BubblesOf(Account& player) {
  Json& bubbles = player.State["Bubbles"];
  if (!bubbles.is_array()) bubbles = Json::array();
  return bubbles;
}

void AnswerGetPvpFeedbacks(HandlerContext& context, R_GetPvpFeedbacks& command) {
  command.sBubbles = StateReader::List<BubbleData>(BubblesOf(context.Player()));
}

// A server bubble's claim: its stored reward, paid once; the bubble goes. False when the house has none.
bool PayServerBubble(Account& player, R_GetFeedbackReward& command) {
  Json& bubbles = BubblesOf(player);
  for (auto bubble = bubbles.begin(); bubble != bubbles.end(); ++bubble) {
    if (!bubble->is_object() || IntOf(*bubble, "BUId") != command.cBUId) continue;
    command.sRwdId = IntOf(*bubble, "RwdId");
    command.sRwdNum = IntOf(*bubble, "RwdNum");
    Grant(player, command.sRwdId, command.sRwdNum);
    bubbles.erase(bubble);
    command.sSuccess = 1;
    return true;
  }
  return false;
}

// The gift bubble that a happy house floats by itself. The game opens one over a house whose happiness is
// at least 90; after a bubble closes it waits 80 s or more before the next, but a city that is loaded again
// (a relaunch, the way back from a battle) or a house that is moved decides at once, so a fresh bubble can
// follow a claim within seconds. A claim is paid only for one of the player's finished houses that is that
// happy now; the short guard only keeps one bubble from being paid twice.
constexpr int32_t kHouse = 2;
constexpr int32_t kGiftHappiness = 90;
constexpr int64_t kGiftInterval = 2;
constexpr int32_t kGiftGold = 100;

bool PayHappyHouseGift(Account& player, R_GetFeedbackReward& command, const Clock& clock) {
  const int64_t now = clock.NowSeconds();
  if (!HasEconomyRecords(player)) RecomputeCity(player, clock);
  SettleCity(player, clock.NowMs());
  const CityObjDic city = CityOf(player);
  auto found = city.find(command.cBUId);
  if (found == city.end() || !found->second || found->second->BId != kHouse ||
      found->second->CurState != eBuildingState::Normal)
    return false;
  if (CityLib::CityLibUtility::GetHouseHappiness(*found->second, static_cast<int32_t>(now)) < kGiftHappiness)
    return false;
  Json& gifts = player.State["HouseGifts"];
  if (!gifts.is_object()) gifts = Json::object();
  const std::string house = std::to_string(command.cBUId);
  if (gifts.contains(house) && gifts[house].is_number_integer() &&
      now - gifts[house].get<int64_t>() < kGiftInterval)
    return false;
  gifts[house] = now;
  command.sRwdId = kGold;
  command.sRwdNum = kGiftGold;
  Grant(player, kGold, kGiftGold);
  command.sSuccess = 1;
  return true;
}

// A tapped bubble: a server bubble pays what it holds, a happy house's own gift pays the stand-in's gift;
// anything else is refused in "Success".
void AnswerGetFeedbackReward(HandlerContext& context, R_GetFeedbackReward& command) {
  Account& player = context.Player();
  if (!PayServerBubble(player, command) && command.cType == 1)
    PayHappyHouseGift(player, command, context.Time);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetNewsFeed, AnswerGetNewsFeed);
TORV_SANDBOX_HANDLER(R_GetPvpFeedbacks, AnswerGetPvpFeedbacks);
TORV_SANDBOX_HANDLER(R_GetFeedbackReward, AnswerGetFeedbackReward);

}  // namespace sandbox
