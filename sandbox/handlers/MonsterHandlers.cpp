/*
 * Answers the commands that change or list a player's monsters, and computes the buffs that class
 * laboratories give. The upgrade handlers share one path: find the monster in the player's state,
 * test the conditions, work out the price from the tables, pay, then write the new value back.
 * Refusal takes two forms here: some handlers throw Refusal, others set a status and return
 * normally. Since payment and the state change are not undone by these handlers, tests have to
 * come before both.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/Json.h"
#include "city/economy/EntryPoints.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/MonsterCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/Loans.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kMonsterDorm = 28;
constexpr int32_t kMaxStar = 5;
// Also the number of price rows in AnswerAwakenMonster, which is indexed by the current level 0 to
// 3. Raising it needs another row there.
constexpr int32_t kMaxAwaken = 4;
// Bounds the index into the four price columns of AnswerPassiveSkill in the same way.
constexpr int32_t kMaxPassive = 4;
constexpr int32_t kTrainerSlots = 4;
constexpr int32_t kReviveAccepted = 1;
constexpr int32_t kReviveRefused = 0;

// The most a monster may reach in the player's city: its dorm's level cap.
int32_t DormLevelCap(const Account& account) {
  const int32_t dorm = HighestBuildingLevel(account, kMonsterDorm);
  const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
      Tables().GetTableBuildingLevelData(kMonsterDorm, dorm));
  return row ? row->LevelCap : 0;
}

// A level-up of one monster to target: within its kind's maximum and the dorm's cap.
void CheckUpgrade(const Account& account, const Json& monster, int32_t target) {
  const int32_t id = IntOf(monster, "Id");
  // The target must be above the current level, so a request for the level already held is refused
  // rather than accepted at no cost.
  if (target <= IntOf(monster, "Level") || target > Tables().GetMonsterListData(id).m_MaxLevel)
    throw Refusal("monster " + std::to_string(id) + " cannot go to level " + std::to_string(target));
  if (target > DormLevelCap(account)) throw Refusal("the monster dorm does not allow that level");
}

// The items and faith of every level passed, as the client sums them.
Items UpgradeItems(const Json& monster, int32_t target) {
  Items items;
  // The row of a level holds the price of leaving it: going from 3 to 6 adds up rows 3, 4 and 5,
  // and row 6 is not charged. Steps are appended without merging, so the same item can appear
  // several times in the list.
  for (int32_t level = IntOf(monster, "Level"); level < target; ++level) {
    Items step = ItemsOf(Tables().GetMonsterData(IntOf(monster, "Id"), level).m_UpgradeItems);
    items.insert(items.end(), step.begin(), step.end());
  }
  return items;
}

void AnswerUpgradeMonster(HandlerContext& context, R_UpgradeMonster& command) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  CheckUpgrade(player, monster, command.cMaxLevel);
  // The price is counted from the stored "Level", so it has to be worked out before the next line
  // overwrites it.
  Pay(player, UpgradeItems(monster, command.cMaxLevel));
  monster["Level"] = command.cMaxLevel;
  command.sRes = TotalsOf(player);
}

void AnswerDiamondUpgrade(HandlerContext& context, R_MonsterDiamondUpgrade& command) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  CheckUpgrade(player, monster, command.cMaxLevel);
  int32_t diamonds = 0;
  // Same span as UpgradeItems, but summing the diamond price of each level passed.
  for (int32_t level = IntOf(monster, "Level"); level < command.cMaxLevel; ++level)
    diamonds += Tables().GetMonsterData(command.cId, level).m_Diamonds_cost;
  Pay(player, {{61, diamonds}});
  monster["Level"] = command.cMaxLevel;
  command.sRes = TotalsOf(player);
}

// The evolution options of a monster's next star, by name.
Json EvolveOptions(int32_t id, int32_t stars) {
  const ConfigLib::TableMonsterListData& row = Tables().GetMonsterListData(id);
  const std::string* columns[] = {&row.m_Star2_Item, &row.m_Star3_Item, &row.m_Star4_Item, &row.m_Star5_Item};
  // Maps the current stars to the column of the next one: 1 star reads m_Star2_Item, 4 stars read
  // m_Star5_Item. The clamp keeps other values inside the array, so 0 stars also read the first
  // column. Text that does not parse to an object gives no options, and the caller then refuses
  // whatever was named.
  std::optional<Json> options = base::TryParseJson(*columns[std::clamp(stars, 1, kMaxStar - 1) - 1]);
  return options && options->is_object() ? *options : Json::object();
}

void AnswerEvolveMonster(HandlerContext& context, R_EvolveMonster& command) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  const int32_t stars = IntOf(monster, "Star");
  if (stars >= kMaxStar) throw Refusal("the monster has all its stars");
  // The row is that of the star being reached, and a monster whose kind has no such row is refused
  // with the same message as one whose level is too low.
  const ConfigLib::MonEvoData* next = Tables().GetMonEvoData(command.cId, stars + 1);
  if (!next || IntOf(monster, "Level") < next->NeedLv)
    throw Refusal("the monster's level is too low to evolve");
  Json options = EvolveOptions(command.cId, stars);
  auto option = options.find(command.cItem.value_or(""));
  if (option == options.end()) throw Refusal("no evolve option \"" + command.cItem.value_or("") + "\"");
  Pay(player, ItemsOf(*option));
  monster["Star"] = stars + 1;
  command.sRes = TotalsOf(player);
}

void AnswerAwakenMonster(HandlerContext& context, R_AwakenMonster& command) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  const int32_t awaken = IntOf(monster, "AwakenLevel");
  // Keeps the index into the columns below within 0 to 3, so it must stay ahead of that lookup.
  if (awaken < 0 || awaken >= kMaxAwaken) throw Refusal("the monster is fully awakened");
  if (command.cType != 1 && command.cType != 2) throw Refusal("an awakening is paid with items or shards");
  const ConfigLib::TableMonsterListData& row = Tables().GetMonsterListData(command.cId);
  // One row for each awakening step: price for cType 1, price for cType 2, then a JSON object of
  // conditions. AwakenLevel 0 uses the m_Awaken2 columns and 3 the m_Awaken5 ones.
  const std::array<const std::string*, 3> columns[] = {
      {&row.m_Awaken2_Item, &row.m_Awaken2_ItemA, &row.m_Awaken2_OtherReqs},
      {&row.m_Awaken3_Item, &row.m_Awaken3_ItemA, &row.m_Awaken3_OtherReqs},
      {&row.m_Awaken4_Item, &row.m_Awaken4_ItemA, &row.m_Awaken4_OtherReqs},
      {&row.m_Awaken5_Item, &row.m_Awaken5_ItemA, &row.m_Awaken5_OtherReqs}};
  const auto& column = columns[size_t(awaken)];
  const Json other = base::ParseJson(*column[2]);
  // Broken table data is raised as a runtime_error, unlike the Refusal used for a request the
  // player may not make.
  if (!other.is_object() || !other.contains("level"))
    throw std::runtime_error("the awakening conditions of monster " + std::to_string(command.cId) +
                             " name no level");
  if (IntOf(monster, "Level") < NumberOf(other["level"]))
    throw Refusal("the monster's level is too low to awaken");
  Pay(player, ItemsOf(*column[command.cType == 1 ? 0 : 1]));
  monster["AwakenLevel"] = awaken + 1;
  command.sStatus = kAccepted;
  command.sRes = TotalsOf(player);
}

// Sets the four slots. A card must be the player's and fit its slot by type; a card taken from another
// monster leaves that monster's slot empty. Equipped cards are marked in their "Status".
void AnswerChangeTrainerCard(HandlerContext& context, R_ChangeTrainerCard& command) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  const std::array<int32_t, kTrainerSlots> uids{command.cTCS1, command.cTCS2, command.cTCS3, command.cTCS4};
  const char* keys[] = {"TCS1", "TCS2", "TCS3", "TCS4"};
  // Set first so that the early returns below answer with a refusal. All of them come before the
  // first change to the state, so a refused request leaves every slot as it was.
  command.sStatus = kRefused;
  if (HighestBuildingLevel(player, kResearchLab) == 0) return;
  for (int32_t slot = 0; slot < kTrainerSlots; ++slot) {
    const int32_t uid = uids[size_t(slot)];
    if (uid == 0) continue;
    const Json* card = TrainerCardOf(player, uid);
    // A card has one type and each slot wants a different one, so this also keeps the same card
    // from being put in two slots.
    if (!card || IntOf(*card, "Type") != slot + 1) return;
  }
  for (Json& other : player.State["Monsters"]["Monsters"]) {
    for (const char* key : keys) {
      const int32_t held = IntOf(other, key);
      if (held == 0) continue;
      // Empties this monster's slots whatever they hold, and on other monsters just the slots
      // holding a requested card. The address comparison relies on MonsterOf returning the entry
      // inside this same list, not a copy.
      if (&other == &monster || std::find(uids.begin(), uids.end(), held) != uids.end()) {
        other[key] = 0;
        if (Json* card = TrainerCardOf(player, held)) (*card)["Status"] = 0;
      }
    }
  }
  // Must follow the clearing. If slots 1 and 2 hold cards 7 and 8 and the request is 7, 0, 0, 0,
  // both cards are first marked 0, then 7 is marked 1 again and 8 stays free.
  for (int32_t slot = 0; slot < kTrainerSlots; ++slot) {
    const int32_t uid = uids[size_t(slot)];
    monster[keys[slot]] = uid;
    if (Json* card = TrainerCardOf(player, uid)) (*card)["Status"] = 1;
  }
  command.sStatus = kAccepted;
}

// Unlocks (from level 0) or raises (levels 1 to 3) the passive skill, paid with the row of the current
// level. A monster in the wrong state, or a player short of the price, is answered with status 0.
template <class Command>
void AnswerPassiveSkill(HandlerContext& context, Command& command, bool unlock) {
  Account& player = context.Player();
  Json& monster = MonsterOf(player, command.cId);
  const int32_t level = IntOf(monster, "Skill2Level");
  command.sStatus = kRefused;
  // Unlocking passes just level 0 and raising passes 1 to 3, so the level that gets through is
  // always a valid index into the four columns.
  if (unlock ? level != 0 : level < 1 || level >= kMaxPassive) return;
  const ConfigLib::TableMonsterListData& row = Tables().GetMonsterListData(command.cId);
  const std::string* columns[] = {&row.PassiveLv1Items, &row.PassiveLv2Items, &row.PassiveLv3Items,
                                  &row.PassiveLv4Items};
  Items cost = ItemsOf(*columns[level]);
  // Tested ahead of Pay so that a short player gets a status in the reply.
  if (!CanPay(player, cost)) return;
  Pay(player, cost);
  monster["Skill2Level"] = level + 1;
  command.sStatus = kAccepted;
}

// The player's collection.
void AnswerGetMyMonsters(HandlerContext& context, R_GetMyMonsters& command) {
  // Has to run before the reply is built, because the reply is read straight from the state and
  // would otherwise still show ended loans.
  ReturnEndedLoans(context.Player(), context.Time.NowSeconds());
  ReplyFromState(context.Player(), "Monsters", command);
}

void AnswerUnLockSkill(HandlerContext& context, R_UnLockSkill& command) {
  AnswerPassiveSkill(context, command, true);
}

void AnswerUpgradeSkill(HandlerContext& context, R_UpgradeSkill& command) {
  AnswerPassiveSkill(context, command, false);
}

// The class laboratories, in monster class order (attack, tank, support, mage, ranger, raider).
constexpr int32_t kLabOfClass[] = {32, 36, 35, 34, 33, 37};

void AnswerGetLabBuff(HandlerContext& context, R_GetLabBuff& command) {
  // The player's own account is taken from the context, and just another player's is loaded from
  // the database.
  if (command.cOUid == context.Uid) {
    command.sLabBuff = LabBuffsOf(context.Player());
    return;
  }
  std::optional<Account> other = context.Db.LoadAccount(command.cOUid);
  if (!other) throw Refusal("there is no player " + std::to_string(command.cOUid));
  command.sLabBuff = LabBuffsOf(*other);
}

// A paid revive in a campaign battle. Its price is the property table's for the battle's next revive,
// counted from the announcement of the level's battle; it is refused for another level than the one
// announced, past the last price and when the diamonds are short. The totals go back either way.
void AnswerRevive(HandlerContext& context, R_Revive& command) {
  Account& player = context.Player();
  command.sStatus = kReviveRefused;
  // Creates an empty entry when no battle was announced; it is not an object, so the test below
  // refuses the revive.
  Json& battle = player.State["Revive"];
  const std::vector<int>& prices = Tables().GetPropertyData().ReviveDiamond;
  const std::string lid = command.cLId.value_or("");
  // An empty cLId is turned away before the comparison, so it cannot match an entry whose "LId" is
  // empty too.
  if (battle.is_object() && !lid.empty() && TextOf(battle, "LId") == lid) {
    const int32_t used = IntOf(battle, "Count");
    // "Count" is the number of revives already paid and the index of the next price. With three
    // prices, counts 0, 1 and 2 can be paid for and 3 is refused.
    if (used >= 0 && used < static_cast<int32_t>(prices.size())) {
      const Items price{{kDiamond, prices.at(used)}};
      if (CanPay(player, price)) {
        Pay(player, price);
        battle["Count"] = used + 1;
        command.sStatus = kReviveAccepted;
      }
    }
  }
  command.sRes = TotalsOf(player);
}

}  // namespace

// Builds one entry for each class that has exactly one working laboratory. It stands outside the
// unnamed namespace, so code in other files can link to it.
std::vector<LabBuffData> LabBuffsOf(const Account& account) {
  CityObjDic city = CityOf(account);
  std::vector<LabBuffData> buffs;
  for (int32_t index = 0; index < static_cast<int32_t>(std::size(kLabOfClass)); ++index) {
    std::shared_ptr<CityObjData> lab;
    int32_t count = 0;
    for (const auto& [uid, object] : city) {
      // A laboratory below level 1 neither gives a buff nor counts as a duplicate.
      if (object->BId != kLabOfClass[index] || object->Level < 1) continue;
      lab = object;
      ++count;
    }
    // Two or more laboratories of a class give that class no buff at all. With exactly one, lab is
    // certain to be set and to be the one counted.
    if (count != 1) continue;
    const auto* row = dynamic_cast<const ConfigLib::ClassLevelData*>(
        Tables().GetTableBuildingLevelData(lab->BId, lab->Level));
    if (!row) continue;
    const int32_t population = CityLib::CityLibUtility::ProcessLabNearbyPopulation(city, lab->UId);
    // The share of the required population living near the laboratory, held to 0 to 1 so that a
    // surplus adds nothing. A requirement of 0 or less gives the full buff and avoids the
    // division.
    const float ratio =
        row->PopReq > 0
            ? std::clamp(static_cast<float>(population) / static_cast<float>(row->PopReq), 0.0f, 1.0f)
            : 1.0f;
    std::vector<float> property;
    // The list is flat, a kind followed by its value. The value runs from the low to the high end
    // of the range with the ratio: for a range of 10 to 20 and 30 of 60 people, the ratio is 0.5
    // and the value 15.
    for (const auto& [kind, range] : row->ClassBuff) {
      property.push_back(static_cast<float>(kind));
      property.push_back(range[0] + (range[1] - range[0]) * ratio);
    }
    // Classes are numbered from 1 in the order of kLabOfClass, so reordering that array would
    // change the numbers sent.
    buffs.push_back({index + 1, std::move(property)});
  }
  return buffs;
}

TORV_SANDBOX_HANDLER(R_GetMyMonsters, AnswerGetMyMonsters);
TORV_SANDBOX_HANDLER(R_UpgradeMonster, AnswerUpgradeMonster);
TORV_SANDBOX_HANDLER(R_MonsterDiamondUpgrade, AnswerDiamondUpgrade);
TORV_SANDBOX_HANDLER(R_EvolveMonster, AnswerEvolveMonster);
TORV_SANDBOX_HANDLER(R_AwakenMonster, AnswerAwakenMonster);
TORV_SANDBOX_HANDLER(R_ChangeTrainerCard, AnswerChangeTrainerCard);
TORV_SANDBOX_HANDLER(R_UnLockSkill, AnswerUnLockSkill);
TORV_SANDBOX_HANDLER(R_UpgradeSkill, AnswerUpgradeSkill);
// This handler only reads accounts, whereas the others registered here can change the player's
// state.
TORV_SANDBOX_HANDLER(R_GetLabBuff, AnswerGetLabBuff, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_Revive, AnswerRevive);

}  // namespace sandbox
