/*
 * Checks a played-back battle against the player's account, and books what a level costs and pays.
 * The checks rebuild from the account's JSON the levels, cards and lab bonuses a monster should
 * have fought with, in the same types the playback yields, and compare them with ==. The paying
 * functions run none of these checks themselves, so the caller must make them first. FillTotals
 * reads the account as it stands, so it belongs after the charges and grants.
 */
#include "sandbox/handlers/Campaign.h"

#include <algorithm>

#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Points.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using TorvProtocol::GeneralCardData;

constexpr size_t kTeamSize = 3;
// The floor for the second skill in TeamIsTheirs.
constexpr int32_t kLeastSkillLevel = 1;
// The tutorial steps whose scripted battles revive the team for free.
constexpr int32_t kFreeReviveSteps[] = {60, 75};
// Player experience a won level gives for each stamina point it cost.
constexpr int32_t kExpPerStamina = 10;
// The drop tables' chances are out of this.
constexpr int kChanceRange = 10000;

// Reads up to three numbers parted by '#'. Missing or unreadable parts count as 0: "1#1" gives 1,
// 1, 0 and an empty text three zeros.
std::array<int, 3> StarsOf(const std::string& text) {
  std::array<int, 3> stars{};
  size_t start = 0;
  for (int& star : stars) {
    const size_t bar = text.find('#', start);
    star = base::ParseNumberOr<int>(
        text.substr(start, bar == std::string::npos ? std::string::npos : bar - start), 0);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return stars;
}

// One roll of a reward row: each entry of its drop groups comes with its chance, a count in its range as the
// battle draws a monster's drops. Stacks of one id are joined. A chance is out of kChanceRange, as the battle
// rolls its drops: a draw from 0 to kChanceRange - 1 at most the chance wins.
std::vector<GeneralCardData> Roll(int rewardId, std::mt19937_64& random) {
  std::vector<GeneralCardData> out;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::TableRewardsData* reward = tables.GetTableRewardsData(rewardId);
  // An unknown reward id gives an empty roll, not an error; an unknown group below is passed over
  // likewise.
  if (!reward) return out;
  for (int groupId : reward->m_DropIds) {
    const ConfigLib::TableDropGroupData* group = tables.GetTableDropGroupData(groupId);
    if (!group) continue;
    for (const ConfigLib::TableDropsData& drop : group->m_Drops) {
      // With a chance of 2500 the draws 0 to 2500 win, 2501 of the 10000.
      if (std::uniform_int_distribution<int>(0, kChanceRange - 1)(random) > drop.m_DropProbability) continue;
      const auto [least, most] = drop.CountRange();
      // The distribution requires least to be no greater than most.
      const int count = std::uniform_int_distribution<int>(least, most)(random);
      if (count < 1) continue;
      // The search spans the whole roll, so an id that comes up in two groups still ends as one
      // stack.
      auto same = std::find_if(out.begin(), out.end(),
                               [&](const auto& card) { return card.Id == drop.m_ConsumableId; });
      if (same != out.end()) {
        same->Num += count;
      } else {
        out.push_back({drop.m_ConsumableId, count});
      }
    }
  }
  return out;
}

void GrantAll(Account& account, const std::vector<GeneralCardData>& cards) {
  for (const GeneralCardData& card : cards)
    Grant(account, card.Id, card.Num);
}

// The result points into the account's own JSON, so it must not be kept across a change to the
// cards. A uid of 0 finds nothing.
const Json* HeldTrainerCard(const Account& account, int32_t uid) {
  auto list = Section(account, "Cards").find("TrainerCards");
  // The iterator is compared with the end from a second Section call, which works only while both
  // calls give the same object.
  if (uid == 0 || list == Section(account, "Cards").end() || !list->is_array()) return nullptr;
  for (const Json& card : *list)
    if (card.is_object() && IntOf(card, "CardId") == uid) return &card;
  return nullptr;
}

// A stat of a trainer card record, {"T", "V", "G"}, as the battle takes it.
std::pair<int32_t, AILib::SovoFloat> StatOf(const Json& card, const char* key) {
  // An absent stat or one of type 0 gives the default pair, as JudgedCard::Of does, so that the
  // two sides compare equal.
  auto stat = card.find(key);
  if (stat == card.end() || !stat->is_object() || IntOf(*stat, "T") == 0) return {};
  auto value = stat->find("V");
  const float v = value != stat->end() && value->is_number() ? value->get<float>() : 0.0f;
  return {IntOf(*stat, "T"), AILib::SovoFloat(v)};
}

}  // namespace

// The account's counterpart of JudgedCard::Of: any figure added to one must be added to the other,
// or honest teams stop matching.
JudgedCard CardAsFought(const Json& card) {
  JudgedCard judged;
  judged.TrainerId = IntOf(card, "TrainerId");
  // The value call returns a temporary, which the const reference keeps alive to the end of the
  // function.
  const Json& passive = card.value("Passive", Json::object());
  judged.PassiveId = IntOf(passive, "Id");
  judged.PassiveLevel = IntOf(passive, "Level");
  // The passive works once the level reaches MLevel: with MLevel 10 it is off at 9 and on at 10.
  judged.PassiveEnabled = IntOf(card, "Level") >= IntOf(card, "MLevel");
  judged.Stats = {StatOf(card, "MStat"), StatOf(card, "BStat1"), StatOf(card, "BStat2")};
  return judged;
}

// Copies the cards in slot order. Empty slots and cards the account does not hold leave no gap, so
// cards in slots 1 and 3 come out as entries 0 and 1. TeamIsTheirs compares the lists in order.
std::vector<Json> SlottedCards(const Account& account, const Json& monster) {
  std::vector<Json> cards;
  for (const char* slot : {"TCS1", "TCS2", "TCS3", "TCS4"})
    if (const Json* card = HeldTrainerCard(account, IntOf(monster, slot)))
      if (IntOf(*card, "TrainerId") != 0) cards.push_back(*card);
  return cards;
}

std::vector<JudgedCard> CardsAsFought(const Account& account, const Json& monster) {
  std::vector<JudgedCard> cards;
  for (const Json& card : SlottedCards(account, monster))
    cards.push_back(CardAsFought(card));
  return cards;
}

// Only the first buff of the monster's class counts; with none, the lab is empty.
JudgedLab LabAsFought(const Account& account, int32_t monsterId) {
  const int32_t monsterClass = Tables().GetMonsterListData(monsterId).m_MonsterClass;
  for (const TorvProtocol::LabBuffData& buff : LabBuffsOf(account)) {
    if (buff.Type != monsterClass) continue;
    std::vector<AILib::SovoFloat> list;
    for (float value : buff.Property.value_or(std::vector<float>{}))
      list.emplace_back(value);
    // Going through LabOf drops entries without a type just as for the replay's spawns, so the
    // comparison is like with like.
    return LabOf(AILib::LabSpawningInfo(list));
  }
  return {};
}

// Every attacker must pass every check; one mismatch rejects the whole team. An empty team is
// rejected too.
bool TeamIsTheirs(const Account& account, const JudgedBattle& battle, bool labApplies) {
  if (battle.Attackers.empty() || battle.Attackers.size() > kTeamSize) return false;
  const Json& owned = Section(account, "Monsters");
  auto list = owned.find("Monsters");
  if (list == owned.end() || !list->is_array()) return false;
  std::vector<int32_t> seen;
  for (const JudgedAttacker& attacker : battle.Attackers) {
    // Without this, one owned monster could vouch for two spawns.
    if (std::find(seen.begin(), seen.end(), attacker.Id) != seen.end()) return false;
    seen.push_back(attacker.Id);
    auto monster = std::find_if(list->begin(), list->end(), [&](const Json& record) {
      return record.is_object() && IntOf(record, "Id") == attacker.Id;
    });
    if (monster == list->end()) return false;
    // The replay carries every figure of the monster's strength; any the record does not hold is a forgery,
    // however well the rest of the replay agrees with itself. The second skill fights at level 1 at least;
    // its own level is the passive's.
    const int32_t skill2 = IntOf(*monster, "Skill2Level");
    // A stored Skill2Level of 0 must appear as second skill 1 and passive 0; a stored 4 as 4 and
    // 4. A missing Skill1Level is read as 1.
    if (IntOf(*monster, "Level") != attacker.Level || IntOf(*monster, "Star") != attacker.Stars ||
        IntOf(*monster, "Skill1Level", 1) != attacker.Skill1Level ||
        std::max(skill2, kLeastSkillLevel) != attacker.Skill2Level || skill2 != attacker.PassiveLevel ||
        IntOf(*monster, "AwakenLevel") != attacker.AwakenLevel) {
      return false;
    }
    if (CardsAsFought(account, *monster) != attacker.Cards) return false;
    // Where the lab does not apply, the attacker must carry no bonuses at all; they are not merely
    // ignored.
    if ((labApplies ? LabAsFought(account, attacker.Id) : JudgedLab{}) != attacker.Lab) return false;
    if (!FieldedAsTeamMember(attacker, false, battle.Attackers.size())) return false;
  }
  return true;
}

// A battle without defenders passes, as all_of is true for an empty list.
bool DefendersAreTheLevels(const JudgedBattle& battle) {
  return std::all_of(battle.Defenders.begin(), battle.Defenders.end(),
                     [](const JudgedAttacker& defender) { return defender.Frame.FromLevel; });
}

// The paid record must name this very level and cover the count: a Count of 2 covers one or two
// revives, not three. Nothing is used up here, so clearing the record is left to the caller.
bool RevivesPaid(const Account& account, const JudgedBattle& battle) {
  if (battle.Revives == 0) return true;
  const int32_t step = IntOf(Section(account, "Profile"), "GuideStep");
  if (std::find(std::begin(kFreeReviveSteps), std::end(kFreeReviveSteps), step) != std::end(kFreeReviveSteps))
    return true;
  const Json& paid = Section(account, "Revive");
  return TextOf(paid, "LId") == battle.LevelId && IntOf(paid, "Count") >= battle.Revives;
}

// A free level succeeds before the stamina record is touched. False means that no stamina row fits
// the player's level or that SpendPoints declined.
bool ChargeStamina(Account& account, const ConfigLib::LevelData& level, int64_t now) {
  if (level.StaminaCost <= 0) return true;
  Json& stamina = PointsOf(account, "Stamina");
  const ConfigLib::TableStaminaData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableStaminaDataByLevel(PlayerLevelOf(account));
  if (!row) return false;
  return SpendPoints(stamina, level.StaminaCost, row->RenewTime, row->Stamina, now);
}

// A star once held is kept: "0#1#0" with only the first star earned now gives "1#1#0".
std::string MergedStars(const std::string& before, const std::array<bool, 3>& earned) {
  const std::array<int, 3> held = StarsOf(before);
  std::string text;
  for (size_t i = 0; i < earned.size(); ++i) {
    if (i > 0) text += "#";
    text += (earned[i] || held[i] > 0) ? "1" : "0";
  }
  return text;
}

// The star text in `before` must be the one from before this win. Handing in the merged text would
// make the new stars look held already and leave them unpaid. Win is not looked at here, so call
// this for won battles only.
void PayVictory(Account& account, const ConfigLib::LevelData& level, const JudgedBattle& battle,
                const std::string& before, std::mt19937_64& random, TorvProtocol::BattleRewardReply& reply) {
  const std::array<int, 3> held = StarsOf(before);
  const std::array<int, 3> rewardIds{level.RewardsOneId, level.RewardsTwoId, level.RewardsThreeId};
  std::array<std::optional<TorvProtocol::PveStarData>*, 3> blocks{
      &reply.sFirstStarRewards, &reply.sSecondStarRewards, &reply.sThirdStarRewards};
  for (size_t i = 0; i < rewardIds.size(); ++i) {
    if (!battle.Stars[i] || held[i] > 0) continue;  // each star pays once
    std::vector<GeneralCardData> cards = Roll(rewardIds[i], random);
    GrantAll(account, cards);
    // The cards are granted first, since the move empties the list. The block is set even when the
    // roll gave nothing, so the reply still shows the star as newly earned.
    blocks[i]->emplace().StarCards = std::move(cards);
  }
  // Unlike the star rewards, this roll is made on each call, whatever stars are held.
  std::vector<GeneralCardData> repeat = Roll(level.RepeatRewardsId, random);
  GrantAll(account, repeat);
  reply.sAdditionCards = std::move(repeat);

  std::vector<GeneralCardData> drops;
  // The drops come from the playback and are not rolled again; entries without a positive id and
  // count are left out.
  for (const AILib::DropItemInfo& drop : battle.Drops)
    if (drop.ItemID > 0 && drop.ItemCount > 0) drops.push_back({drop.ItemID, drop.ItemCount});
  GrantAll(account, drops);
  reply.sMonsterDropCards = std::move(drops);

  // A level costing 6 stamina gives 60 experience; a negative cost counts as 0.
  reply.sExp = std::max(0, level.StaminaCost) * kExpPerStamina;
  Json& profile = account.State["Profile"];
  // Indexing by key throws on a JSON value that is neither an object nor null, so anything else is
  // replaced first.
  if (!profile.is_object()) profile = Json::object();
  // The sum is made in 64 bits, so that adding to a large total cannot overflow an int32_t.
  profile["Exp"] = int64_t(IntOf(profile, "Exp")) + reply.sExp;
}

void FillTotals(const Account& account, TorvProtocol::BattleRewardReply& reply) {
  reply.sRes = TotalsOf(account);
  const Json& stamina = Section(account, "Stamina");
  reply.sStamina = IntOf(stamina, "Points");
  reply.sSupTime = IntOf(stamina, "UpTime");
}

}  // namespace sandbox
