#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "base/Utf.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/CityGrid.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

void AnswerGetMyBuildings(HandlerContext& context, R_GetMyBuildings& command) {
  command.sBuildings = TextListOf(context.Player(), "Buildings");
}

// The defenders a visitor sees walk the city: (id, level, stars) of each owned monster of the defence team,
// in slot order.
std::vector<int32_t> VisitDefenders(const Account& host) {
  const Json& owned = Section(host, "Monsters");
  const auto monsters = owned.find("Monsters");
  const Json& defence = Section(host, "MonsterDefense");
  const auto team = defence.find("Defenes");
  std::vector<int32_t> defenders;
  if (team == defence.end() || !team->is_array() || monsters == owned.end() || !monsters->is_array())
    return defenders;
  for (const Json& slot : *team) {
    if (!slot.is_object()) continue;
    const int32_t id = IntOf(slot, "Id");
    for (const Json& monster : *monsters) {
      if (!monster.is_object() || IntOf(monster, "Id") != id) continue;
      defenders.insert(defenders.end(), {id, IntOf(monster, "Level"), IntOf(monster, "Star")});
      break;
    }
  }
  return defenders;
}

// Another player's city for a visit, as its owner stored it: the owner, the open regions, the defenders and
// the buildings. An unknown player answers an empty record, which the client shows as an empty map.
void AnswerGetVisitData(HandlerContext& context, R_GetVisitData& command) {
  std::optional<Account> host = context.Db.LoadAccount(command.cOUid);
  if (!host) return;
  const Json& profile = Section(*host, "Profile");
  UserInfoData owner;
  owner.UId = host->Uid;
  owner.NickName = host->NickName;
  owner.CHName = TextOf(profile, "CHName");
  owner.Avatar = "avatar_" + std::to_string(IntOf(profile, "AvatarId"));
  owner.Happiness = CityHappiness(*host, context.Time);
  owner.Population = CityPopulation(*host, context.Time);
  owner.Level = PlayerLevelOf(*host);
  owner.Reputation = IntOf(profile, "Reputation");
  command.sUserInfo = std::move(owner);
  command.sRegions = IntListOf(*host, "Regions");
  command.sMonsterDefense = VisitDefenders(*host);
  command.sBuildings = TextListOf(*host, "Buildings");
}

void AnswerGetUpgradeTime(HandlerContext& context, R_GetUpgradeTime& command) {
  command.sTime = TextListOf(context.Player(), "UpgradeTime");
}

// The stored economy records of the city's objects, settled to now; a new city gets them from its first
// computation.
void AnswerGetListData(HandlerContext& context, R_GetListData& command) {
  Account& player = context.Player();
  if (!HasEconomyRecords(player)) RecomputeCity(player, context.Time);
  SettleCity(player, context.Time.NowMs());
  command.sIntList = IntListOf(player, "ListData");
}

// --- the building commands ------------------------------------------------------------------------------
//
// A building is a text "uid|bid|level|x|y|facing|variant" under "Buildings"; one under construction also has
// "uid|start seconds" under "UpgradeTime". Its level rises when the finished construction is reported, as
// the client raises it when the time is up; a speed-up only moves the start back by the whole time. A price
// in diamonds is the sandbox's own, from the tables and its clock, and the request must name it.

constexpr int32_t kBank = 5;
constexpr int32_t kSupplyDepot = 6;
constexpr int32_t kMonument = 7;
constexpr int32_t kConstructionCompany = 51;
constexpr int32_t kRoad = kRoadBid;

struct Building {
  int32_t uid = 0, bid = 0, level = 0, x = 0, y = 0, facing = 0;
  std::string variant = "0";

  std::string Text() const {
    return std::to_string(uid) + "|" + std::to_string(bid) + "|" + std::to_string(level) + "|" +
           std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(facing) + "|" + variant;
  }
};

Json& ListOf(Account& account, const char* key) {
  Json& list = account.State[key];
  if (!list.is_array()) list = Json::array();
  return list;
}

int32_t NumberAt(const std::vector<std::string>& fields, size_t at) {
  std::optional<int32_t> value = at < fields.size() ? base::ParseNumber<int32_t>(fields[at]) : std::nullopt;
  if (!value) throw std::runtime_error("a stored building text is malformed");
  return *value;
}

// The player's building of that uid and where its text stands; refuses a uid the city does not hold, a road
// among them (roads have commands of their own).
std::pair<Building, size_t> BuildingOf(Account& account, int32_t uid) {
  Json& list = ListOf(account, "Buildings");
  for (size_t at = 0; at < list.size(); ++at) {
    if (!list[at].is_string()) continue;
    std::vector<std::string> fields = base::Split(list[at].get<std::string>(), '|');
    if (fields.empty() || base::ParseNumber<int32_t>(fields[0]) != uid) continue;
    Building building{NumberAt(fields, 0), NumberAt(fields, 1), NumberAt(fields, 2),
                      NumberAt(fields, 3), NumberAt(fields, 4), NumberAt(fields, 5)};
    if (building.bid == kRoad) break;
    if (fields.size() > 6) building.variant = fields[6];
    return {building, at};
  }
  throw Refusal("the city holds no building " + std::to_string(uid));
}

void StoreBuilding(Account& account, const Building& building, size_t at) {
  ListOf(account, "Buildings")[at] = building.Text();
}

int32_t HighestUid(Account& account) {
  int32_t highest = 0;
  for (const Json& text : ListOf(account, "Buildings")) {
    if (!text.is_string()) continue;
    std::vector<std::string> fields = base::Split(text.get<std::string>(), '|');
    if (std::optional<int32_t> uid = base::ParseNumber<int32_t>(fields.at(0)))
      highest = std::max(highest, *uid);
  }
  return highest;
}

// The start of the building's construction in seconds, and where its entry stands; none when it is not
// under construction.
std::optional<std::pair<int64_t, size_t>> ConstructionOf(Account& account, int32_t uid) {
  Json& list = ListOf(account, "UpgradeTime");
  for (size_t at = 0; at < list.size(); ++at) {
    if (!list[at].is_string()) continue;
    std::vector<std::string> fields = base::Split(list[at].get<std::string>(), '|');
    if (fields.size() < 2 || base::ParseNumber<int32_t>(fields[0]) != uid) continue;
    if (std::optional<int64_t> start = base::ParseNumber<int64_t>(fields[1]))
      return std::make_pair(*start, at);
  }
  return std::nullopt;
}

void StartConstruction(Account& account, int32_t uid, int64_t start) {
  ListOf(account, "UpgradeTime").push_back(std::to_string(uid) + "|" + std::to_string(start));
}

void EndConstruction(Account& account, size_t at) {
  Json& list = ListOf(account, "UpgradeTime");
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
}

// The row a construction from `level` builds: the next level, clamped to the table as the client clamps it.
const ConfigLib::BuildingLevelData& NextRow(int32_t bid, int32_t level) {
  const int32_t top = Tables().GetBuildingMaxLevel(bid);
  const ConfigLib::BuildingLevelData* row =
      top < 1 ? nullptr : Tables().GetTableBuildingLevelData(bid, std::clamp(level + 1, 1, top));
  if (!row) throw Refusal("building " + std::to_string(bid) + " has no level rows");
  return *row;
}

// The next builder's diamond price: the builders in service plus one, within what the hall level allows.
int32_t ConstructionPrice(Account& account) {
  int32_t builders = 0;
  for (const auto& [uid, object] : CityOf(account)) {
    if (object->BId == kConstructionCompany && object->Level >= 1) ++builders;
  }
  int32_t cap = 1;
  if (const ConfigLib::BuildingCommonData* row = Tables().GetTableBuildingsData(kConstructionCompany)) {
    const size_t slot = static_cast<size_t>(std::max(0, HighestBuildingLevel(account, kCityHall) - 1));
    if (slot < row->UnlockNum.size()) cap = std::max<int32_t>(1, row->UnlockNum[slot]);
  }
  return Tables().GetConstructionCompayPrice(std::clamp(builders + 1, 1, cap));
}

// The player, with the stored records brought up to now before a command changes the city: a construction
// that ended since the last computation is computed at its end second with the city as it stood then, as
// the client computed it, not after the change (an unveiling would end it unseen, a move shift it).
Account& SettledPlayer(HandlerContext& context) {
  Account& player = context.Player();
  SettleCity(player, context.Time.NowMs());
  return player;
}

void AnswerStartEstablish(HandlerContext& context, R_StartEstablish& command) {
  Account& player = SettledPlayer(context);
  if (!Tables().GetTableBuildingsData(command.cBId) || command.cBId == kRoad)
    throw Refusal("no building kind " + std::to_string(command.cBId));
  if (command.cRot < 1 || command.cRot > 4) throw Refusal("a facing is 1 to 4");
  if (std::optional<std::string> taken =
          PlaceRefusal(player, 0, command.cBId, command.cPosX, command.cPosY, command.cRot))
    throw Refusal(*taken);
  const ConfigLib::BuildingLevelData& row = NextRow(command.cBId, 0);
  if (command.cBId == kResearchLab) {
    Pay(player, {{kDiamond, row.DiamondCost}});
  } else if (command.cBId == kConstructionCompany) {
    Pay(player, {{kDiamond, ConstructionPrice(player)}});
  } else {
    Pay(player, {{kGold, row.GoldCost}});
  }
  const Building building{HighestUid(player) + 1, command.cBId,  0,
                          command.cPosX,          command.cPosY, command.cRot};
  ListOf(player, "Buildings").push_back(building.Text());
  StartConstruction(player, building.uid, context.Time.NowSeconds());
  RecomputeCity(player, context.Time);
  command.sBUId = building.uid;
  command.sRes = TotalsOf(player);
}

void AnswerStartUpgrade(HandlerContext& context, R_StartUpgrade& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  if (ConstructionOf(player, building.uid)) throw Refusal("the building is already under construction");
  if (building.level >= Tables().GetBuildingMaxLevel(building.bid))
    throw Refusal("the building is at its highest level");
  const ConfigLib::BuildingLevelData& row = NextRow(building.bid, building.level);
  Items price = ItemsOf(row.RequireItems);
  price.emplace_back(kGold, row.GoldCost);
  price.emplace_back(kDiamond, row.DiamondCost);
  Pay(player, price);
  StartConstruction(player, building.uid, context.Time.NowSeconds());
  RecomputeCity(player, context.Time);
  command.sRes = TotalsOf(player);
}

// The diamonds of a construction's time left, as the client prices them (`ConfigLib::TimeToDiamond` of the
// whole time less the whole seconds since the start). The sandbox cannot know the client's own count: the
// client prices at the tap on its own clock, whose offset from the sandbox's it keeps in whole seconds, and
// its post may arrive late (queued behind a batch in flight, or retried after a first attempt that never
// arrived). Its count may thus run up to kClockSlackSeconds ahead of the sandbox's, and behind it by as much
// as a post can be late. A named price is honest when one of those counts gives it: never less than the
// price a little after the sandbox's now, so the time left cannot be bought cheaper, and never more than the
// client can have seen since the start.
constexpr int64_t kClockSlackSeconds = 2;

bool HonestSpeedUpPrice(int32_t named, int64_t total, int64_t elapsed) {
  const int64_t earliest = std::max(elapsed - kRetryReachSeconds, int64_t(0)) - kClockSlackSeconds;
  for (int64_t passed = earliest; passed <= elapsed + kClockSlackSeconds; ++passed) {
    // A count that sees no time left sends no speed-up: the construction is over on the client's clock.
    if (total - passed < 1) break;
    const int64_t left = std::min<int64_t>(total - passed, std::numeric_limits<int32_t>::max());
    if (ConfigLib::TimeToDiamond(Tables(), int32_t(left)) == named) return true;
  }
  return false;
}

// Finishes a running construction for the diamonds of its time left; a request naming another price than
// the client's own is refused and changes nothing.
void AnswerSpeedUpUpgrade(HandlerContext& context, R_SpeedUpUpgrade& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  std::optional<std::pair<int64_t, size_t>> construction = ConstructionOf(player, building.uid);
  if (!construction) throw Refusal("the building is not under construction");
  const int64_t total = NextRow(building.bid, building.level).UpgradeTime;
  const int64_t now = context.Time.NowSeconds();
  if (!HonestSpeedUpPrice(command.cDiamond, total, now - construction->first))
    throw Refusal("the time left does not cost " + std::to_string(command.cDiamond) + " diamonds");
  Pay(player, {{kDiamond, command.cDiamond}});
  Json& list = ListOf(player, "UpgradeTime");
  list[construction->second] = std::to_string(building.uid) + "|" + std::to_string(now - total);
  // The client computes its city again as the speed-up ends the construction.
  RecomputeCity(player, context.Time);
  command.sRes = TotalsOf(player);
}

// The diamonds of an upgrade done at once, as the upgrade screen prices it: the research lab's the next
// level's own diamond cost; any other building the next level's time, its required items (each at its
// consumable price for the city hall's level) and its gold (counted from an empty store of the player's
// gold limit), all priced in diamonds.
int32_t InstantUpgradePrice(Account& player, const Building& building) {
  const ConfigLib::BuildingLevelData& row = NextRow(building.bid, building.level);
  if (building.bid == kResearchLab) return row.DiamondCost;
  const int32_t hallLevel = HighestBuildingLevel(player, kCityHall);
  int32_t items = 0;
  for (const auto& [id, num] : ItemsOf(row.RequireItems)) {
    if (const ConfigLib::TableConsumablesData* consumable = Tables().GetTableConsumablesData(id))
      items += num * Tables().GetTableConsumablesPrice(consumable->m_PirceGroupId, hallLevel);
  }
  const int32_t goldLimit = IntOf(player.State["Resources"], "GoldLimit");
  return ConfigLib::TimeToDiamond(Tables(), row.UpgradeTime) + items +
         ConfigLib::ResourceToDiamond(Tables(), kGold, goldLimit, row.GoldCost);
}

// An upgrade paid in diamonds alone: the construction starts already over, so the unveiling that follows
// raises the level as after any other upgrade. Gold, supplies and items are not taken. A request naming
// another price than the screen's is refused and changes nothing.
void AnswerUpgradeInstantly(HandlerContext& context, R_UpgradeInstantly& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  if (ConstructionOf(player, building.uid)) throw Refusal("the building is already under construction");
  if (building.level >= Tables().GetBuildingMaxLevel(building.bid))
    throw Refusal("the building is at its highest level");
  const int32_t price = InstantUpgradePrice(player, building);
  if (command.cDiamond != price)
    throw Refusal("the upgrade costs " + std::to_string(price) + " diamonds, not " +
                  std::to_string(command.cDiamond));
  Pay(player, {{kDiamond, price}});
  const int64_t total = NextRow(building.bid, building.level).UpgradeTime;
  StartConstruction(player, building.uid, context.Time.NowSeconds() - total);
  RecomputeCity(player, context.Time);
  command.sRes = TotalsOf(player);
}

void AnswerCancelBuilding(HandlerContext& context, R_CancelBuilding& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  std::optional<std::pair<int64_t, size_t>> construction = ConstructionOf(player, building.uid);
  if (!construction) throw Refusal("the building is not under construction");
  // Half the gold and every required item come back, as the client refunds them; diamonds do not.
  const ConfigLib::BuildingLevelData& row = NextRow(building.bid, building.level);
  Grant(player, kGold, row.GoldCost / 2);
  for (const auto& [id, num] : ItemsOf(row.RequireItems))
    Grant(player, id, num);
  EndConstruction(player, construction->second);
  if (building.level == 0) RemoveCityObject(player, building.uid);
  RecomputeCity(player, context.Time);
  command.sRes = TotalsOf(player);
}

// What an unveiling gives, as the client counts it: the level's experience, the storage a bank, depot or
// monument adds, and the regions a city hall level opens.
void ApplyUnveiling(Account& player, const Building& building) {
  const ConfigLib::BuildingLevelData* row = Tables().GetTableBuildingLevelData(building.bid, building.level);
  if (!row) return;
  Json& profile = player.State["Profile"];
  // The level-up rewards start above the level the experience reached before this one; the stored level
  // follows the experience from here on, so it cannot tell that later.
  if (!profile.contains("RewardedLevel")) profile["RewardedLevel"] = PlayerLevelOf(player);
  profile["Exp"] = IntOf(profile, "Exp") + row->UpgradeExp;
  profile["Level"] = PlayerLevelOf(player);
  const char* limit = building.bid == kBank          ? "GoldLimit"
                      : building.bid == kSupplyDepot ? "SuppliesLimit"
                      : building.bid == kMonument    ? "FaithLimit"
                                                     : nullptr;
  if (const auto* storage = dynamic_cast<const ConfigLib::StorageLevelData*>(row); storage && limit) {
    const auto* before = dynamic_cast<const ConfigLib::StorageLevelData*>(
        Tables().GetTableBuildingLevelData(building.bid, building.level - 1));
    Json& resources = player.State["Resources"];
    resources[limit] = IntOf(resources, limit) + storage->Storage - (before ? before->Storage : 0);
  }
  if (const auto* hall = dynamic_cast<const ConfigLib::CityHallLevelData*>(row)) {
    Json& regions = ListOf(player, "Regions");
    // A JSON list of region numbers, as numbers or digit texts.
    std::optional<Json> opened = base::TryParseJson(hall->UnlockRegions);
    if (!opened || !opened->is_array()) return;
    for (const Json& item : *opened) {
      std::optional<int32_t> region = item.is_number_integer() ? std::optional<int32_t>(item.get<int32_t>())
                                      : item.is_string() ? base::ParseNumber<int32_t>(item.get<std::string>())
                                                         : std::nullopt;
      if (region && std::find(regions.begin(), regions.end(), Json(*region)) == regions.end())
        regions.push_back(*region);
    }
  }
}

// The player unveiled a building whose construction is over: its level rises.
void AnswerFinishBuilding(HandlerContext& context, R_FinishBuilding& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  std::optional<std::pair<int64_t, size_t>> construction = ConstructionOf(player, building.uid);
  const int64_t total = NextRow(building.bid, building.level).UpgradeTime;
  if (!construction || construction->first + total > context.Time.NowSeconds()) {
    command.sStatus = kRefused;
    return;
  }
  EndConstruction(player, construction->second);
  building.level += 1;
  building.variant = std::to_string(command.cVar);
  StoreBuilding(player, building, at);
  ApplyUnveiling(player, building);
  RecomputeCity(player, context.Time);
  command.sStatus = kAccepted;
}

// A move to a place the building cannot stand on (off the grid, over another building or a road) is
// refused and changes nothing, as is a building the city does not hold.
void AnswerMoveBuilding(HandlerContext& context, R_MoveBuilding& command) {
  Account& player = SettledPlayer(context);
  auto [building, at] = BuildingOf(player, command.cBUId);
  if (command.cRot < 1 || command.cRot > 4) throw Refusal("a facing is 1 to 4");
  if (std::optional<std::string> taken =
          PlaceRefusal(player, building.uid, building.bid, command.cPosX, command.cPosY, command.cRot))
    throw Refusal(*taken);
  building.x = command.cPosX;
  building.y = command.cPosY;
  building.facing = command.cRot;
  StoreBuilding(player, building, at);
  RecomputeCity(player, context.Time);
}

// A new city name: any text of 1 to kLongestCityName characters, kept in the profile that "CHName" reads.
constexpr size_t kLongestCityName = 24;
void AnswerSetCityName(HandlerContext& context, R_SetCityName& command) {
  std::string name = command.cCHName.value_or("");
  if (name.empty() || !base::IsValidUtf8(name) || base::Utf8Length(name) > kLongestCityName) return;
  Json& profile = context.Player().State["Profile"];
  if (!profile.is_object()) profile = Json::object();
  profile["CHName"] = name;
  command.sStatus = 1;
}

}  // namespace

int32_t ExperienceOfFinishedConstructions(Account& player, int64_t nowSeconds) {
  int32_t exp = 0;
  for (const Json& text : ListOf(player, "UpgradeTime").get<std::vector<Json>>()) {
    if (!text.is_string()) continue;
    const std::vector<std::string> fields = base::Split(text.get<std::string>(), '|');
    const std::optional<int32_t> uid = base::ParseNumber<int32_t>(fields.at(0));
    const std::optional<int64_t> start =
        fields.size() > 1 ? base::ParseNumber<int64_t>(fields[1]) : std::nullopt;
    if (!uid || !start) continue;
    const Building building = BuildingOf(player, *uid).first;
    const ConfigLib::BuildingLevelData& row = NextRow(building.bid, building.level);
    if (*start + row.UpgradeTime <= nowSeconds) exp += row.UpgradeExp;
  }
  return exp;
}

TORV_SANDBOX_HANDLER(R_GetMyBuildings, AnswerGetMyBuildings);
TORV_SANDBOX_HANDLER(R_GetUpgradeTime, AnswerGetUpgradeTime);
TORV_SANDBOX_HANDLER(R_GetListData, AnswerGetListData);
TORV_SANDBOX_HANDLER(R_StartEstablish, AnswerStartEstablish);
TORV_SANDBOX_HANDLER(R_StartUpgrade, AnswerStartUpgrade);
TORV_SANDBOX_HANDLER(R_SpeedUpUpgrade, AnswerSpeedUpUpgrade);
TORV_SANDBOX_HANDLER(R_UpgradeInstantly, AnswerUpgradeInstantly);
TORV_SANDBOX_HANDLER(R_CancelBuilding, AnswerCancelBuilding);
TORV_SANDBOX_HANDLER(R_FinishBuilding, AnswerFinishBuilding);
TORV_SANDBOX_HANDLER(R_MoveBuilding, AnswerMoveBuilding);
TORV_SANDBOX_HANDLER(R_SetCityName, AnswerSetCityName);
TORV_SANDBOX_HANDLER(R_GetVisitData, AnswerGetVisitData, {.Repeatable = true});

}  // namespace sandbox
