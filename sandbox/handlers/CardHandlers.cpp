#include <algorithm>
#include <set>

#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/CardCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kResourceCard = 1;
constexpr int32_t kSellGeneral = 1;
constexpr int32_t kSellTrainer = 2;

bool Equipped(const Json& card) {
  return IntOf(card, "Status") != 0;
}

void EraseTrainerCard(Account& account, int32_t uid) {
  Json& cards = TrainerCards(account);
  for (auto card = cards.begin(); card != cards.end(); ++card) {
    if (card->is_object() && IntOf(*card, "CardId") == uid) {
      cards.erase(card);
      return;
    }
  }
}

// The cards and trainer cards the player holds.
void AnswerGetMyCards(HandlerContext& context, R_GetMyCards& command) {
  ReplyFromState(context.Player(), "Cards", command);
}

// A resource card yields its value of gold, supplies or faith per card.
void AnswerRedeemRCCards(HandlerContext& context, R_RedeemRCCards& command) {
  Account& player = context.Player();
  const ConfigLib::TableConsumablesData* row = Tables().GetTableConsumablesData(command.cId);
  if (!row || row->m_Type != kResourceCard)
    throw Refusal("card " + std::to_string(command.cId) + " is no resource card");
  if (command.cNum < 1) throw Refusal("nothing to redeem");
  static constexpr int32_t kResourceOfSubType[] = {0, kGold, kSupplies, kFaith};
  if (row->m_SubType < 1 || row->m_SubType > 3) throw Refusal("a resource card of an unknown kind");
  Pay(player, {{command.cId, command.cNum}});
  Grant(player, kResourceOfSubType[row->m_SubType], row->m_Value * command.cNum);
  command.sRes = TotalsOf(player);
}

// General cards sell at their row's price each; a trainer card at its trainer's, unless a monster wears it.
void AnswerSellCards(HandlerContext& context, R_SellCards& command) {
  Account& player = context.Player();
  Items price;
  if (command.cType == kSellGeneral) {
    const ConfigLib::TableConsumablesData* row = Tables().GetTableConsumablesData(command.cId);
    if (!row || command.cNum < 1) throw Refusal("nothing to sell");
    Pay(player, {{command.cId, command.cNum}});
    price = ItemsOf(row->m_SoldPrice);
    for (auto& [id, num] : price)
      num *= command.cNum;
  } else if (command.cType == kSellTrainer) {
    const Json* card = TrainerCardOf(player, command.cId);
    if (!card || command.cNum != 1) throw Refusal("no such trainer card to sell");
    if (Equipped(*card)) throw Refusal("a monster wears that trainer card");
    const ConfigLib::TrainerCardData* row = Tables().GetTrainerCardData(IntOf(*card, "TrainerId"));
    if (row) price = ItemsOf(row->Sold_Price);
    EraseTrainerCard(player, command.cId);
  } else {
    throw Refusal("cards are sold as type 1 or 2");
  }
  if (!price.empty()) Grant(player, price.front().first, price.front().second);
  command.sRes = TotalsOf(player);
}

// Where a trainer card of a star stands at a total experience: its level, walking the star's experience rows
// up from level 1 to the star's maximum.
int32_t LevelAt(float total, int32_t star) {
  const int32_t maxLevel = Tables().GetTrainerMaxLvByStar(star);
  int32_t level = 1;
  while (level < maxLevel) {
    const ConfigLib::TableServerTrainerCardsExpData* row =
        Tables().GetTableServerTrainerCardExpByLevel(level);
    int32_t need = 0;
    if (row) {
      const int32_t byStar[] = {row->Star1, row->Star2, row->Star3, row->Star4, row->Star5};
      need = star >= 1 && star <= 5 ? byStar[star - 1] : 0;
    }
    if (total < float(need)) break;
    total -= float(need);
    ++level;
  }
  return level;
}

// Feeds other trainer cards to one: each yields its trainer's base experience plus its own at the rebate
// ratio, paid in faith by the fed card's star. Locked, equipped or repeated materials, and the card itself,
// are refused, as is a card already at its maximum level.
void AnswerUpgradeTrainerCard(HandlerContext& context, R_UpgradeTrainerCard& command) {
  Account& player = context.Player();
  Json* master = TrainerCardOf(player, command.cCardId);
  if (!master) throw Refusal("no such trainer card to feed");
  const ConfigLib::TableServerTrainerCardData* masterRow =
      Tables().GetTableServerTrainerCard(IntOf(*master, "TrainerId"));
  if (!masterRow) throw Refusal("a trainer card without its trainer");
  const int32_t star = masterRow->Star;
  const ConfigLib::PropertyData& properties = Tables().GetPropertyData();
  if (command.cUseTcCards.empty() ||
      int32_t(command.cUseTcCards.size()) > properties.TrainerUpgradeMaxSlaveCard)
    throw Refusal("a feeding takes one card or more, up to the limit");
  if (IntOf(*master, "Level") >= Tables().GetTrainerMaxLvByStar(star))
    throw Refusal("the trainer card is at its maximum level");
  std::set<int32_t> seen;
  float gain = 0;
  for (int32_t uid : command.cUseTcCards) {
    const Json* material = TrainerCardOf(player, uid);
    if (!material || uid == command.cCardId || !seen.insert(uid).second || IntOf(*material, "Lock") == 1 ||
        Equipped(*material))
      throw Refusal("trainer card " + std::to_string(uid) + " cannot be fed");
    const ConfigLib::TableServerTrainerCardData* row =
        Tables().GetTableServerTrainerCard(IntOf(*material, "TrainerId"));
    gain +=
        float(row ? row->m_IntExp : 0) + float(IntOf(*material, "Exp")) * properties.TrainerExpRebateRatio;
  }
  Pay(player, {{kFaith, int32_t(gain) * Tables().GetTrainerUpgradeStarRatio(star)}});
  const float total = float(IntOf(*master, "Exp")) + gain;
  const int32_t before = LevelAt(float(IntOf(*master, "Exp")), star);
  const int32_t after = LevelAt(total, star);
  for (const char* key : {"MStat", "BStat1", "BStat2"}) {
    auto stat = master->find(key);
    if (stat == master->end() || !stat->is_object()) continue;
    (*stat)["V"] = (*stat).value("V", 0.0f) + float(after - before) * (*stat).value("G", 0.0f);
  }
  (*master)["Level"] = after;
  (*master)["Exp"] = int32_t(total);
  for (int32_t uid : command.cUseTcCards)
    EraseTrainerCard(player, uid);
  command.sLevel = after;
  command.sExp = int32_t(total);
  command.sRes = TotalsOf(player);
}

// A trainer card at its maximum level becomes its promotion at level 1, keeping its uid, for the
// promotion's price.
void AnswerPromoteTrainerCard(HandlerContext& context, R_PromoteTrainerCard& command) {
  Account& player = context.Player();
  command.sStatus = kRefused;
  Json* card = TrainerCardOf(player, command.cCardId);
  if (!card) throw Refusal("no such trainer card to promote");
  const int32_t trainer = IntOf(*card, "TrainerId");
  const ConfigLib::TrainerCardData* row = Tables().GetTrainerCardData(trainer);
  const ConfigLib::TableServerTrainerCardData* next =
      row ? Tables().GetTableServerTrainerCard(row->Promotion_Id) : nullptr;
  if (!next || IntOf(*card, "Level") < Tables().GetTrainerCardMaxLevel(trainer)) return;
  Items cost = ItemsOf(row->Promotion_Cost);
  if (!CanPay(player, cost)) return;
  Pay(player, cost);
  (*card)["TrainerId"] = row->Promotion_Id;
  (*card)["Star"] = next->Star;
  (*card)["Level"] = 1;
  (*card)["Exp"] = 0;
  command.sStatus = kAccepted;
  command.sRes = TotalsOf(player);
}

// Flips a trainer card's lock; status 0 for a card the player does not hold.
void AnswerLockTrainerCard(HandlerContext& context, R_LockTrainerCard& command) {
  Json* card = TrainerCardOf(context.Player(), command.cCardId);
  command.sStatus = kRefused;
  if (!card) return;
  (*card)["Lock"] = IntOf(*card, "Lock") == 1 ? 0 : 1;
  command.sStatus = kAccepted;
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyCards, AnswerGetMyCards);
TORV_SANDBOX_HANDLER(R_RedeemRCCards, AnswerRedeemRCCards);
TORV_SANDBOX_HANDLER(R_SellCards, AnswerSellCards);
TORV_SANDBOX_HANDLER(R_PromoteTrainerCard, AnswerPromoteTrainerCard);
TORV_SANDBOX_HANDLER(R_UpgradeTrainerCard, AnswerUpgradeTrainerCard);
TORV_SANDBOX_HANDLER(R_LockTrainerCard, AnswerLockTrainerCard);

}  // namespace sandbox
