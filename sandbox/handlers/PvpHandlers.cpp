#include <algorithm>
#include <string>
#include <vector>

#include "base/Parse.h"
#include "city/economy/EntryPoints.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/PvpCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/BattleJudge.h"
#include "sandbox/handlers/Campaign.h"
#include "sandbox/handlers/ChatPosts.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/DefenceNotices.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/Shields.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Raids. The player's state keeps under "Pvp" the opponents of the last search ("Offered", with what a raid
// on each may loot), the next free search ("NextFreeSec"), the raid announced and not yet reported ("Raid")
// and its progress report, and the count of battles that names the next battle id; "BattleLogs" holds the
// player's defences and attacks in the client's record shape, newest first; "Replays" the attacker's reports
// by battle id. A battle id is "<attacker uid>-<count>", so a replay is found on its attacker's account.

constexpr int32_t kSearchFirst = 0;
constexpr int32_t kSearchPaid = 1;
constexpr int32_t kSearchFree = 2;
constexpr int64_t kFreeSearchCooldown = 30 * 60;
constexpr size_t kOpponentsShown = 5;
constexpr size_t kStandInOpponents = 3;
constexpr size_t kDefenceTeam = 3;
constexpr size_t kLogsKept = 20;
// The share of each store in the defender's city that a won raid carries off.
constexpr int32_t kLootPercent = 20;
constexpr int32_t kWinRepBase = 10;
constexpr int32_t kLossRep = 5;
constexpr int64_t kReplayLifetime = 1'728'000;  // a replay older than 20 days is out of date

constexpr int32_t kDefenderSkill2Level = 1;

constexpr int32_t kPvpResultAccepted = 1;
constexpr int32_t kResultRejected = 2;

enum eRevenge : int32_t {
  kRevengeUnknown = 0,
  kRevengeOk = 1,
  kOnline = 2,
  kShielded = 3,
  kRevenged = 4,
  kNoMonster = 5
};
enum eShare : int32_t { kShareUnknown = 0, kShared = 1, kShareOutOfDate = 2, kShareNoAlliance = 3 };

Json& ObjectAt(Json& parent, const char* key) {
  Json& value = parent[key];
  if (!value.is_object()) value = Json::object();
  return value;
}

Json& ArrayAt(Json& parent, const char* key) {
  Json& value = parent[key];
  if (!value.is_array()) value = Json::array();
  return value;
}

Json& PvpOf(Account& account) {
  return ObjectAt(account.State, "Pvp");
}

int32_t CityHallLevel(const Account& account) {
  for (const Text& text : TextListOf(account, "Buildings")) {
    const std::string& building = text.value_or("");
    std::vector<int32_t> parts;
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
      const size_t bar = building.find('|', start);
      parts.push_back(base::ParseNumberOr<int32_t>(building.substr(start, bar - start), 0));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (parts.size() == 3 && parts[1] == kCityHall) return parts[2];
  }
  return 1;
}

const Json& MonsterList(const Account& account) {
  static const Json none = Json::array();
  const Json& owned = Section(account, "Monsters");
  auto list = owned.find("Monsters");
  return list != owned.end() && list->is_array() ? *list : none;
}

const Json* OwnedMonster(const Account& account, int32_t id) {
  for (const Json& monster : MonsterList(account))
    if (monster.is_object() && IntOf(monster, "Id") == id) return &monster;
  return nullptr;
}

// The owned monsters of the account's defence team, in slot order.
std::vector<const Json*> DefenceTeam(const Account& account) {
  std::vector<const Json*> team;
  const Json& defence = Section(account, "MonsterDefense");
  auto list = defence.find("Defenes");
  if (list == defence.end() || !list->is_array()) return team;
  for (const Json& slot : *list)
    if (const Json* monster = slot.is_object() ? OwnedMonster(account, IntOf(slot, "Id")) : nullptr)
      team.push_back(monster);
  return team;
}

int32_t Reputation(const Account& account) {
  return IntOf(Section(account, "Profile"), "Reputation");
}

// The league of a reputation, whose bonuses a raid pays; none when the league table is empty.
const ConfigLib::LeagueData* LeagueOf(int32_t reputation) {
  return ConfigLib::ConfigLibInterface::Instance().GetLeagueDataByRep(reputation);
}

// The medals a won raid on a city of that reputation brings.
int32_t AttackWinMedals(int32_t opponentReputation) {
  const ConfigLib::LeagueData* league = LeagueOf(opponentReputation);
  return league ? league->AttackWinBonusesMedal : 0;
}

// The medals a defence held against an attacker of that reputation earns.
int32_t DefendWinMedals(int32_t attackerReputation) {
  const ConfigLib::LeagueData* league = LeagueOf(attackerReputation);
  return league ? league->DefendWinBonusesMedal : 0;
}

// What a raid carries off the stores of the account's city now (supplies, gold, faith), as the economy
// library takes it; the city's records after the raid go back into the account. On a copy of the account
// this is what a raid would take.
CityLib::CityLibUtility::IntVector3 TakeLoot(Account& account, const Clock& clock) {
  const int64_t nowMs = clock.NowMs();
  if (!HasEconomyRecords(account)) RecomputeCity(account, clock);
  SettleCity(account, nowMs);
  CityObjDic city = CityAt(account, nowMs);
  const CityLib::CityLibUtility::IntVector3 loot =
      CityLib::CityLibUtility::ProcessLoot(city, static_cast<int32_t>(nowMs / 1000), kLootPercent);
  StoreCityRecords(account, city);
  return loot;
}

// Whether the sandbox made the account to have cities to raid, rather than a player.
bool IsStandIn(const Account& account) {
  auto found = account.State.find("StandIn");
  return found != account.State.end() && found->is_boolean() && found->get<bool>();
}

// The alliance a player belongs to as searches and battle logs show it: its name and emblem number, both
// empty when the player belongs to none.
struct AllianceBadge {
  std::string Name, Symbol;
};

AllianceBadge AllianceBadgeOf(HandlerContext& context, int32_t uid) {
  const std::optional<StoredMember> member = context.Db.MembershipOf(uid);
  if (!member) return {};
  const std::optional<StoredAlliance> alliance = context.Db.LoadAlliance(member->AllianceId);
  if (!alliance) return {};
  return {alliance->Name, std::to_string(alliance->Symbol)};
}

// What a search shows of an opponent, and what a raid on it may loot and win.
OpponentData OpponentOf(HandlerContext& context, const Account& opponent, const Account& player) {
  const Clock& clock = context.Time;
  OpponentData data;
  const Json& profile = Section(opponent, "Profile");
  data.Uid = opponent.Uid;
  data.NickName = opponent.NickName.empty() ? "Player " + std::to_string(opponent.Uid) : opponent.NickName;
  data.Avatar = std::to_string(IntOf(profile, "AvatarId"));
  data.Level = IntOf(profile, "Level", 1);
  AllianceBadge alliance = AllianceBadgeOf(context, opponent.Uid);
  data.AName = std::move(alliance.Name);
  data.ASymbol = std::move(alliance.Symbol);
  Account stores = opponent;
  const CityLib::CityLibUtility::IntVector3 loot = TakeLoot(stores, clock);
  data.LootSupplies = loot.m_X;
  data.LootGold = loot.m_Y;
  data.LootFaith = loot.m_Z;
  data.WinRep = std::max(1, kWinRepBase + data.Level - IntOf(Section(player, "Profile"), "Level", 1));
  data.LossRep = kLossRep;
  data.Reputation = Reputation(opponent);
  data.RewardMedals = AttackWinMedals(data.Reputation);
  data.Cards.emplace();
  data.Defense.emplace();
  for (const Json* monster : DefenceTeam(opponent))
    data.Defense->push_back({IntOf(*monster, "Id"), IntOf(*monster, "Level"), IntOf(*monster, "Star")});
  return data;
}

Json ToJson(const OpponentData& data) {
  return Json{{"Uid", data.Uid},       {"LootGold", data.LootGold}, {"LootFaith", data.LootFaith},
              {"WinRep", data.WinRep}, {"LossRep", data.LossRep},   {"RewardMedals", data.RewardMedals},
              {"Level", data.Level}};
}

// A new account that defends its city with its first monsters, so that a sandbox with one player still has
// cities to raid.
void MakeStandInOpponent(HandlerContext& context, size_t number) {
  Account account = context.CreateAccount();
  account.NickName = "Raider " + std::to_string(number);
  account.State["StandIn"] = true;
  Json defence = Json::array();
  for (const Json& monster : MonsterList(account)) {
    if (defence.size() == kDefenceTeam) break;
    defence.push_back(Json{{"Id", IntOf(monster, "Id")}, {"Fr", 0}, {"Flag", 1}});
  }
  account.State["MonsterDefense"] = Json{{"Defenes", defence}};
  // Its stores fill from now on, as a new player's do once the city has loaded.
  RecomputeCity(account, context.Time);
  context.Db.SaveAccount(account);
}

// Accounts other than the player's that defend their city and are not under a shield: the players' cities
// in random order, then the stand-ins' in random order.
std::vector<Account> Defenders(HandlerContext& context) {
  std::vector<Account> found;
  for (int32_t uid : context.Db.AccountUids()) {
    if (uid == context.Uid) continue;
    std::optional<Account> account = context.Db.LoadAccount(uid);
    if (account && !DefenceTeam(*account).empty() && !Shielded(*account, context.Time.NowSeconds()))
      found.push_back(std::move(*account));
  }
  std::shuffle(found.begin(), found.end(), context.Random);
  std::stable_partition(found.begin(), found.end(),
                        [](const Account& account) { return !IsStandIn(account); });
  return found;
}

const Json* Offered(Account& player, int32_t uid) {
  for (const Json& offer : ArrayAt(PvpOf(player), "Offered"))
    if (IntOf(offer, "Uid") == uid) return &offer;
  return nullptr;
}

Json LogMonsters(const std::vector<const Json*>& monsters) {
  Json list = Json::array();
  for (const Json* monster : monsters)
    list.push_back(Json{{"Id", IntOf(*monster, "Id")},
                        {"Level", IntOf(*monster, "Level")},
                        {"Star", IntOf(*monster, "Star")},
                        {"AwakenLevel", IntOf(*monster, "AwakenLevel")},
                        {"Fr", 0}});
  return list;
}

void AddLog(Account& account, const char* side, Json entry) {
  Json& list = ArrayAt(ObjectAt(account.State, "BattleLogs"), side);
  list.insert(list.begin(), std::move(entry));
  while (list.size() > kLogsKept)
    list.erase(list.end() - 1);
}

Json* FindLog(Account& account, const std::string& id, const char* side) {
  for (Json& entry : ArrayAt(ObjectAt(account.State, "BattleLogs"), side))
    if (TextOf(entry, "Id") == id) return &entry;
  return nullptr;
}

Json* FindAnyLog(Account& account, const std::string& id) {
  Json* entry = FindLog(account, id, "Defense");
  return entry ? entry : FindLog(account, id, "Attack");
}

int32_t AttackerOf(const std::string& battleId) {
  const size_t dash = battleId.find('-');
  return dash == std::string::npos ? 0 : base::ParseNumberOr<int32_t>(battleId.substr(0, dash), 0);
}

void AddToResource(Account& account, const char* key, int32_t change) {
  Json& resources = ObjectAt(account.State, "Resources");
  resources[key] = std::max(0, IntOf(resources, key) + change);
}

void AddReputation(Account& account, int32_t change) {
  Json& profile = ObjectAt(account.State, "Profile");
  profile["Reputation"] = std::max(0, IntOf(profile, "Reputation") + change);
}

// A session of the account that a post has touched within the session lifetime.
bool Online(HandlerContext& context, int32_t uid) {
  const std::vector<Session> sessions = context.Db.SessionsOf(uid, 1);
  return !sessions.empty() && !sessions.front().Replaced &&
         context.Time.NowSeconds() - sessions.front().LastSeen < context.Config.SessionLifetimeSeconds;
}

// --- handlers ---

// The medals that won defences have earned and that wait to be collected.
void AnswerGetDefWinMedals(HandlerContext& context, R_GetDefWinMedals& command) {
  ReplyFromState(context.Player(), "DefWinMedals", command);
}

// The waiting medals join the player's medals, once: a claim with none waiting is refused.
void AnswerCollectDefWinMedals(HandlerContext& context, R_CollectDefWinMedals& command) {
  Account& player = context.Player();
  Json& waiting = ObjectAt(player.State, "DefWinMedals");
  if (IntOf(waiting, "Medals") <= 0) throw Refusal("no medals won by defence wait to be collected");
  AddToResource(player, "Medals", IntOf(waiting, "Medals"));
  waiting["Medals"] = 0;
  command.sRes = TotalsOf(player);
}

// The gold a search costs at the player's city-hall level. The client takes the price it was last told off
// its totals when it sends the opening search, so that search is charged at the quoted price, also when the
// hall has grown since.
void AnswerGetSearchPrice(HandlerContext& context, R_GetSearchPrice& command) {
  Account& player = context.Player();
  command.sCostGold = ConfigLib::ConfigLibInterface::Instance().GetPvpCost(CityHallLevel(player));
  PvpOf(player)["QuotedPrice"] = command.sCostGold;
}

// Offers up to five cities to raid. The first search costs the gold price, a refresh the diamonds of the
// property table, a free search nothing but its cool-down.
void AnswerPvpSearch(HandlerContext& context, R_PvpSearch& command) {
  Account& player = context.Player();
  // The first search has been made: the raid introduction is not given again (a refused search is undone).
  // Set before anything of the state is held, as a new key moves what such a reference points into.
  player.State["Profile"]["IsFirstPvpSearch"] = 1;
  Json& pvp = PvpOf(player);
  const int64_t now = context.Time.NowSeconds();
  const int64_t nextFree = pvp.value("NextFreeSec", int64_t(0));
  const Json& resources = Section(player, "Resources");
  switch (command.cSearchType) {
    case kSearchFirst: {
      const int32_t price = pvp.contains("QuotedPrice")
                                ? IntOf(pvp, "QuotedPrice")
                                : ConfigLib::ConfigLibInterface::Instance().GetPvpCost(CityHallLevel(player));
      if (IntOf(resources, "Gold") < price) throw Refusal("not enough gold for a search");
      AddToResource(player, "Gold", -price);
      break;
    }
    case kSearchPaid: {
      const int32_t price = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().PvpSearchCost;
      if (IntOf(resources, "Diamond") < price) throw Refusal("not enough diamonds for a search");
      AddToResource(player, "Diamond", -price);
      break;
    }
    case kSearchFree:
      if (now < nextFree) throw Refusal("no free search yet");
      pvp["NextFreeSec"] = now + kFreeSearchCooldown;
      break;
    default:
      throw Refusal("unknown search type");
  }
  std::vector<Account> candidates = Defenders(context);
  for (size_t made = candidates.size(); made < kStandInOpponents; ++made)
    MakeStandInOpponent(context, made + 1);
  if (candidates.size() < kStandInOpponents) candidates = Defenders(context);
  if (command.cOuid != 0) {
    auto wanted = std::find_if(candidates.begin(), candidates.end(),
                               [&](const Account& account) { return account.Uid == command.cOuid; });
    if (wanted != candidates.end()) std::iter_swap(candidates.begin(), wanted);
  }
  if (candidates.size() > kOpponentsShown) candidates.resize(kOpponentsShown);

  command.sOpponents.emplace();
  Json offered = Json::array();
  for (const Account& opponent : candidates) {
    command.sOpponents->push_back(OpponentOf(context, opponent, player));
    offered.push_back(ToJson(command.sOpponents->back()));
  }
  pvp["Offered"] = offered;
  command.sNextFreeSec = pvp.value("NextFreeSec", int64_t(0));
  command.sRes = TotalsOf(player);
}

// The city and defenders of an opponent the player was offered.
void AnswerGetPvpOppInfo(HandlerContext& context, R_GetPvpOppInfo& command) {
  if (!Offered(context.Player(), command.cOUid)) throw Refusal("not an offered opponent");
  std::optional<Account> opponent = context.Db.LoadAccount(command.cOUid);
  if (!opponent) throw Refusal("no such player");
  command.sBuildings = TextListOf(*opponent, "Buildings");
  command.sDefense.emplace();
  for (const Json* monster : DefenceTeam(*opponent)) {
    MonsterForPvp record;
    record.Id = IntOf(*monster, "Id");
    record.Level = IntOf(*monster, "Level");
    record.Star = IntOf(*monster, "Star");
    record.Skill1Level = IntOf(*monster, "Skill1Level", 1);
    record.Skill2Level = IntOf(*monster, "Skill2Level", 1);
    std::vector<Json> cards = SlottedCards(*opponent, *monster);
    if (!cards.empty()) {
      record.Trainers.emplace();
      for (const Json& card : cards) {
        StateReader reader(card);
        record.Trainers->emplace_back().Fields(reader);
      }
    }
    command.sDefense->push_back(record);
  }
}

// A raid begins on an offered opponent; its report is accepted once.
void AnswerPvpStart(HandlerContext& context, R_PvpStart& command) {
  Account& player = context.Player();
  if (!Offered(player, command.cOUid)) throw Refusal("not an offered opponent");
  PvpOf(player)["Raid"] = Json{{"OUid", command.cOUid}, {"At", context.Time.NowSeconds()}};
  // Attacking ends the player's own shield; its cool-down runs on.
  if (Shielded(player, context.Time.NowSeconds())) player.State["Shield"]["Until"] = 0;
}

// The replay recorded so far of the running raid.
void AnswerPvpSaveCurrentReport(HandlerContext& context, R_PvpSaveCurrentReport& command) {
  Json& raid = ObjectAt(PvpOf(context.Player()), "Raid");
  if (IntOf(raid, "OUid") != command.cOUid) return;
  raid["Progress"] = command.cReport.value_or("");
}

// Whether the played-back raid is the one announced: no campaign level, the player's own team without lab
// bonuses (the player's own buffs are cleared before a raid), no revive (revives are bought for campaign
// levels only), and the opponent's defenders as they stand: each at its level, stars and first skill level,
// with the trainer cards of its slots and the opponent's lab bonus of its class, entered as the battle driver
// enters a fielded team's monster. A defender fights with its second skill at level 1, without passive or
// awakening.
bool RaidHoldsUp(const Account& player, const Account& opponent, const JudgedBattle& battle) {
  if (!battle.LevelId.empty() || battle.Revives != 0 || !TeamIsTheirs(player, battle, false)) return false;
  const std::vector<const Json*> team = DefenceTeam(opponent);
  if (team.size() != battle.Defenders.size()) return false;
  for (size_t i = 0; i < team.size(); ++i) {
    const JudgedAttacker& defender = battle.Defenders[i];
    const Json& owned = *team[i];
    if (IntOf(owned, "Id") != defender.Id || IntOf(owned, "Level") != defender.Level ||
        IntOf(owned, "Star") != defender.Stars || IntOf(owned, "Skill1Level", 1) != defender.Skill1Level ||
        defender.Skill2Level != kDefenderSkill2Level || defender.PassiveLevel != 0 ||
        defender.AwakenLevel != 0)
      return false;
    if (CardsAsFought(opponent, owned) != defender.Cards) return false;
    if (LabAsFought(opponent, defender.Id) != defender.Lab) return false;
    if (!FieldedAsTeamMember(defender, true, team.size())) return false;
  }
  return true;
}

// A finished raid. The report is "version.fingerprint$replay"; the sandbox plays the replay to learn the
// outcome and the stars, and refuses (status 2) a report of no announced raid or one that does not hold up.
void AnswerGetPvpResult(HandlerContext& context, R_GetPvpResult& command) {
  Account& player = context.Player();
  Json& pvp = PvpOf(player);
  command.sStatus = kResultRejected;
  command.sRes = TotalsOf(player);
  const Json raid = pvp.value("Raid", Json::object());
  const Json* offer = Offered(player, command.cOUid);
  if (!offer || IntOf(raid, "OUid") != command.cOUid) return;
  const std::string report = command.cReport.value_or("");
  const size_t dollar = report.find('$');
  if (dollar == std::string::npos) return;
  std::optional<Account> opponent = context.Db.LoadAccount(command.cOUid);
  if (!opponent) return;
  const std::string revenge = command.crevenge_id.value_or("0");
  Json* revenged = revenge == "0" ? nullptr : FindLog(player, revenge, "Defense");
  if (revenge != "0" &&
      (!revenged || IntOf(*revenged, "OUid") != command.cOUid || IntOf(*revenged, "revenged")))
    return;
  const std::optional<JudgedBattle> battle = JudgeReplay(report.substr(dollar + 1));
  if (!battle || !RaidHoldsUp(player, *opponent, *battle)) return;

  pvp.erase("Raid");
  command.sStatus = kPvpResultAccepted;
  const int32_t count = IntOf(pvp, "Battles") + 1;
  pvp["Battles"] = count;
  command.sId = std::to_string(player.Uid) + "-" + std::to_string(count);
  const int32_t stars = int32_t(std::count(battle->Stars.begin(), battle->Stars.end(), true));
  ResData loot;
  int32_t suppliesLooted = 0;
  int32_t defenceMedals = 0;
  if (battle->Win) {
    // The stores as they stand now, which may have filled or been collected since the search.
    const CityLib::CityLibUtility::IntVector3 taken = TakeLoot(*opponent, context.Time);
    suppliesLooted = taken.m_X;
    loot.Gold = taken.m_Y;
    loot.Faith = taken.m_Z;
    command.sMyRep = IntOf(*offer, "WinRep");
    command.sOppRep = -command.sMyRep;
    const int32_t medals = AttackWinMedals(Reputation(*opponent));
    Grant(player, 62, loot.Gold);
    Grant(player, 63, loot.Faith);
    Grant(player, 66, medals);
    command.sAddBonues = ResData{0, 0, 0, medals};
    // The supplies carried off come to the raider as stamina, the points the screens call supplies.
    Grant(player, 65, suppliesLooted);
    command.sAddStamina = suppliesLooted;
  } else {
    command.sMyRep = -std::min(IntOf(*offer, "LossRep"), Reputation(player));
    command.sOppRep = -command.sMyRep;
    defenceMedals = DefendWinMedals(Reputation(player));
    Json& medals = ObjectAt(opponent->State, "DefWinMedals");
    medals["Medals"] = IntOf(medals, "Medals") + defenceMedals;
  }
  command.sAddRes = loot;
  command.sCards.emplace();
  AddReputation(player, command.sMyRep);
  AddReputation(*opponent, command.sOppRep);
  if (revenged) (*revenged)["revenged"] = 1;

  const int64_t now = context.Time.NowSeconds();
  const std::vector<const Json*> attackers = [&] {
    std::vector<const Json*> team;
    for (const JudgedAttacker& attacker : battle->Attackers)
      team.push_back(OwnedMonster(player, attacker.Id));
    return team;
  }();
  auto entry = [&](const Account& other, bool win, int32_t rep) {
    const Json& profile = Section(other, "Profile");
    const AllianceBadge alliance = AllianceBadgeOf(context, other.Uid);
    return Json{{"OUid", other.Uid},
                {"Win", win ? 1 : 0},
                {"Id", command.sId.value_or("")},
                {"Version", report.substr(0, dollar)},
                {"Star", stars},
                {"Time", now},
                {"AddRep", rep},
                {"Gold", loot.Gold},
                {"Supplies", suppliesLooted},
                {"Faith", loot.Faith},
                {"Medal", 0},
                {"Name", other.NickName},
                {"Level", IntOf(profile, "Level", 1)},
                {"TotalRep", IntOf(profile, "Reputation")},
                {"AName", alliance.Name},
                {"AIcon", alliance.Symbol},
                {"revenged", 0},
                {"AMon", LogMonsters(attackers)},
                {"DMon", LogMonsters(DefenceTeam(*opponent))},
                {"Drops", Json::array()}};
  };
  AddLog(player, "Attack", entry(*opponent, battle->Win, command.sMyRep));
  AddLog(*opponent, "Defense", entry(player, !battle->Win, command.sOppRep));
  NoteRaid(*opponent, player,
           {-loot.Gold, -suppliesLooted, -loot.Faith, defenceMedals, command.sOppRep, now});
  Json& replays = ObjectAt(player.State, "Replays");
  replays[command.sId.value_or("")] = Json{{"Report", report}, {"Time", now}};
  while (replays.size() > kLogsKept)
    replays.erase(replays.begin());
  context.Db.SaveAccount(*opponent);
  command.sRes = TotalsOf(player);
}

// The player's recent defences and attacks.
void AnswerGetBattleLogs(HandlerContext& context, R_GetBattleLogs& command) {
  ReplyFromState(context.Player(), "BattleLogs", command);
}

// The stored report of a battle in the player's logs (or shared with the player's alliance); empty when it
// is gone.
void AnswerGetReplayData(HandlerContext& context, R_GetReplayData& command) {
  Account& player = context.Player();
  const std::string id = command.cId.value_or("");
  command.sReplayData = "";
  std::optional<Account> attacker =
      AttackerOf(id) == player.Uid ? std::optional<Account>(player) : context.Db.LoadAccount(AttackerOf(id));
  if (!attacker) return;
  const Json& stored = Section(*attacker, "Replays");
  auto found = stored.find(id);
  if (found == stored.end() || !found->is_object()) return;
  const std::optional<StoredMember> member = context.Db.MembershipOf(player.Uid);
  const int32_t alliance = member ? member->AllianceId : 0;
  const bool shared = alliance != 0 && IntOf(*found, "SharedWith") == alliance;
  if (!FindAnyLog(player, id) && !shared) return;
  command.sReplayData = TextOf(*found, "Report");
}

// Whether the attack of one of the player's defence logs may be answered now.
void AnswerCanRevenge(HandlerContext& context, R_CanRevenge& command) {
  Account& player = context.Player();
  command.sStatus = kRevengeUnknown;
  const Json* log = FindLog(player, command.cId.value_or(""), "Defense");
  if (!log || IntOf(*log, "OUid") != command.cOUid || IntOf(*log, "Win") != 0) return;
  std::optional<Account> opponent = context.Db.LoadAccount(command.cOUid);
  if (!opponent) return;
  if (IntOf(*log, "revenged") != 0) {
    command.sStatus = kRevenged;
  } else if (Online(context, opponent->Uid)) {
    command.sStatus = kOnline;
  } else if (Shielded(*opponent, context.Time.NowSeconds())) {
    command.sStatus = kShielded;
  } else if (DefenceTeam(*opponent).empty()) {
    command.sStatus = kNoMonster;
  } else {
    command.sStatus = kRevengeOk;
    command.sInfo = OpponentOf(context, *opponent, player);
    // The attacker joins the cities offered; the client keeps its list of them, so they stay raidable.
    Json& offered = ArrayAt(PvpOf(player), "Offered");
    Json kept = Json::array();
    for (const Json& offer : offered)
      if (IntOf(offer, "Uid") != opponent->Uid) kept.push_back(offer);
    kept.push_back(ToJson(*command.sInfo));
    offered = std::move(kept);
  }
}

// Shares a replay of the player's logs with the player's alliance.
void AnswerShareReplay(HandlerContext& context, R_ShareReplay& command) {
  Account& player = context.Player();
  const std::string id = command.cId.value_or("");
  command.sStatus = kShareUnknown;
  const Json* log = FindAnyLog(player, id);
  if (!log) return;
  const std::optional<StoredMember> member = context.Db.MembershipOf(player.Uid);
  const int32_t alliance = member ? member->AllianceId : 0;
  std::optional<Account> attacker =
      AttackerOf(id) == player.Uid ? std::nullopt : context.Db.LoadAccount(AttackerOf(id));
  Account& owner = attacker ? *attacker : player;
  Json& replays = ObjectAt(owner.State, "Replays");
  if (alliance == 0) {
    command.sStatus = kShareNoAlliance;
  } else if (!replays.contains(id) || context.Time.NowSeconds() - IntOf(*log, "Time") >= kReplayLifetime) {
    command.sStatus = kShareOutOfDate;
  } else {
    command.sStatus = kShared;
    replays[id]["SharedWith"] = alliance;
    if (attacker) context.Db.SaveAccount(*attacker);
    PostReplay(context, alliance, player, id, command.cMsg.value_or(""));
  }
}

// The break between two seasons of player battles.
void AnswerGetPvpBreakPeriod(HandlerContext& context, R_GetPvpBreakPeriod& command) {
  ReplyFromState(context.Player(), "PvpBreakPeriod", command);
}

// The defence team: each filled slot must be an owned monster, each monster once.
void AnswerPvpSetMonsterDefense(HandlerContext& context, R_PvpSetMonsterDefense& command) {
  Account& player = context.Player();
  Json team = Json::array();
  for (const std::optional<DefenseMonsterData>* slot : {&command.cP1, &command.cP2, &command.cP3}) {
    if (!*slot) continue;
    const int32_t id = (*slot)->Id;
    if (!OwnedMonster(player, id)) throw Refusal("not an owned monster");
    for (const Json& held : team)
      if (IntOf(held, "Id") == id) throw Refusal("a monster defends once");
    team.push_back(Json{{"Id", id}, {"Fr", (*slot)->Fr}, {"Flag", 1}});
  }
  player.State["MonsterDefense"] = Json{{"Defenes", team}};
  command.sStatus = 1;
}

// The monsters that defend the city.
void AnswerPvpGetMonsterDefense(HandlerContext& context, R_PvpGetMonsterDefense& command) {
  ReplyFromState(context.Player(), "MonsterDefense", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetDefWinMedals, AnswerGetDefWinMedals);
TORV_SANDBOX_HANDLER(R_CollectDefWinMedals, AnswerCollectDefWinMedals);
TORV_SANDBOX_HANDLER(R_GetSearchPrice, AnswerGetSearchPrice);
TORV_SANDBOX_HANDLER(R_PvpSearch, AnswerPvpSearch);
TORV_SANDBOX_HANDLER(R_GetPvpOppInfo, AnswerGetPvpOppInfo);
TORV_SANDBOX_HANDLER(R_PvpStart, AnswerPvpStart);
TORV_SANDBOX_HANDLER(R_PvpSaveCurrentReport, AnswerPvpSaveCurrentReport);
TORV_SANDBOX_HANDLER(R_GetPvpResult, AnswerGetPvpResult);
TORV_SANDBOX_HANDLER(R_GetBattleLogs, AnswerGetBattleLogs);
TORV_SANDBOX_HANDLER(R_GetReplayData, AnswerGetReplayData);
TORV_SANDBOX_HANDLER(R_CanRevenge, AnswerCanRevenge);
TORV_SANDBOX_HANDLER(R_ShareReplay, AnswerShareReplay);
TORV_SANDBOX_HANDLER(R_GetPvpBreakPeriod, AnswerGetPvpBreakPeriod);
TORV_SANDBOX_HANDLER(R_PvpSetMonsterDefense, AnswerPvpSetMonsterDefense);
TORV_SANDBOX_HANDLER(R_PvpGetMonsterDefense, AnswerPvpGetMonsterDefense);

}  // namespace sandbox
