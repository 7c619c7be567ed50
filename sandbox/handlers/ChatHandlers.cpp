/*
 * Lists the player's system and gift mails and pays out the gifts, all kept as JSON in the
 * account's state. Listing works on parsed copies, while collecting walks the stored JSON itself,
 * because the IsRewarded mark has to be written there. The single and the collect-all request
 * share Collectable and Collect; collect-all also asks FitsLimits before each gift. Both answer
 * with the player's totals after the grants.
 */
#include <algorithm>

#include "datatables/ConfigLibInterface.h"
#include "protocol/social/ChatCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Status of a collect that finds nothing to grant: no such gift, taken before, or expired.
constexpr int32_t kNotCollectable = 2;

// The result is a parsed copy, so callers may move from it without touching the account.
std::vector<MailData> MailsOf(const Account& account, const char* key) {
  auto found = account.State.find(key);
  return StateReader::List<MailData>(found == account.State.end() ? Json() : *found);
}

// The system mails ("Mails") and gift mails ("Gifts") newer than the newest the client holds.
void AnswerGetSystemMails(HandlerContext& context, R_GetSystemMails& command) {
  // One cMaxId filters both lists, so ids have to rise across mails and gifts together: with
  // cMaxId 12, a gift numbered 9 is not sent.
  command.sChats.emplace();
  command.sGifts.emplace();
  for (MailData& mail : MailsOf(context.Player(), "Mails"))
    if (mail.Id > command.cMaxId) command.sChats->push_back(std::move(mail));
  for (MailData& mail : MailsOf(context.Player(), "Gifts"))
    if (mail.Id > command.cMaxId) command.sGifts->push_back(std::move(mail));
}

// An expiry that is missing, 0 or no integer means the gift does not expire. Otherwise it must lie
// after now: a gift with Expired 1000 can be collected at 999 but not at 1000.
bool Collectable(const Json& gift, int64_t now) {
  if (!gift.is_object() || IntOf(gift, "IsRewarded") != 0) return false;
  auto expired = gift.find("Expired");
  return expired == gift.end() || !expired->is_number_integer() || expired->get<int64_t>() == 0 ||
         expired->get<int64_t>() > now;
}

// A new trainer card of the gift's kind, under the next free card uid.
TrainerCardInfo GrantTrainerCard(Account& account, const TrainerCardData& card) {
  Json& cards = account.State["Cards"];
  if (!cards.is_object()) cards = Json::object();
  Json& list = cards["TrainerCards"];
  if (!list.is_array()) list = Json::array();
  // The new uid is one above the highest held: 3 and 7 give 8, an empty list gives 1. Each card is
  // appended at once, so a second card of the same gift gets 9.
  int32_t uid = 0;
  for (const Json& held : list)
    uid = std::max(uid, IntOf(held, "CardId"));
  TrainerCardInfo info;
  info.TrainerId = card.TrainerId;
  info.Level = 1;
  info.Star = card.Star;
  info.Type = card.Type;
  info.CardId = uid + 1;
  list.push_back(Json{{"TrainerId", info.TrainerId},
                      {"Level", info.Level},
                      {"Star", info.Star},
                      {"Type", info.Type},
                      {"CardId", info.CardId}});
  return info;
}

// Grants one gift and marks it collected; its trainer cards go to out.
void Collect(Account& account, Json& gift, std::vector<GeneralCardData>* stacks,
             std::vector<TrainerCardInfo>& out) {
  // The list parser takes an array, so the gift is wrapped in one; mail refers into parsed, which
  // must outlive it.
  std::vector<MailData> parsed = StateReader::List<MailData>(Json::array({gift}));
  const MailData& mail = parsed.at(0);
  for (const GeneralCardData& entry : mail.Consumables.value_or(std::vector<GeneralCardData>{})) {
    Grant(account, entry.Id, entry.Num);
    // A single collect passes no stacks. Collect-all merges by id, so gifts of 5 and 3 of one item
    // are reported as one stack of 8.
    if (!stacks) continue;
    auto same = std::find_if(stacks->begin(), stacks->end(), [&](auto& s) { return s.Id == entry.Id; });
    if (same == stacks->end())
      stacks->push_back(entry);
    else
      same->Num += entry.Num;
  }
  for (const TrainerCardData& card : mail.TrainerCards.value_or(std::vector<TrainerCardData>{}))
    out.push_back(GrantTrainerCard(account, card));
  // Set on the stored JSON, not on the parsed copy; this is what makes Collectable turn down a
  // second collect.
  gift["IsRewarded"] = 1;
}

// Whether a gift's gold, faith and keys fit under the player's limits; a gift that does not stays in the
// mailbox on a collect-all, which counts it. (A single collect is the client's to judge: it asks only when
// the gift fits.)
bool FitsLimits(const Account& account, const Json& gift) {
  std::vector<MailData> parsed = StateReader::List<MailData>(Json::array({gift}));
  auto resources = account.State.find("Resources");
  auto keys = account.State.find("Keys");
  // Must outlive the two references below, which bind to it when the account lacks a section.
  const Json none = Json::object();
  const Json& held = resources == account.State.end() ? none : *resources;
  const Json& keyState = keys == account.State.end() ? none : *keys;
  const ConfigLib::TableKeyData* keyRow = ConfigLib::ConfigLibInterface::Instance().GetKeyData();
  // Summed in 64 bits, so a large holding plus a large gift does not overflow before the
  // comparison.
  int64_t gold = IntOf(held, "Gold");
  int64_t faith = IntOf(held, "Faith");
  int64_t keyCount = IntOf(keyState, "Points");
  for (const GeneralCardData& entry : parsed.at(0).Consumables.value_or(std::vector<GeneralCardData>{})) {
    if (entry.Id == kGold) gold += entry.Num;
    if (entry.Id == kFaith) faith += entry.Num;
    if (entry.Id == kKey) keyCount += entry.Num;
  }
  // Reaching a limit exactly still fits: 900 gold plus 100 passes a limit of 1000, plus 101 does
  // not. Without a key row, keys are not limited.
  return gold <= IntOf(held, "GoldLimit") && faith <= IntOf(held, "FaithLimit") &&
         (!keyRow || keyCount <= keyRow->MaxNum);
}

void AnswerCollectSystemRwd(HandlerContext& context, R_CollectSystemRwd& command) {
  Account& player = context.Player();
  Json& gifts = player.State["Gifts"];
  command.sStatus = kNotCollectable;
  // The lookup above leaves a null entry when the account has no gifts, which fails this test and
  // keeps the status at 2.
  if (gifts.is_array()) {
    for (Json& gift : gifts) {
      if (!gift.is_object() || IntOf(gift, "Id") != command.cChat_id) continue;
      // The first gift with the id decides; leaving the loop here keeps the status at 2 and
      // sTrainerCards unset.
      if (!Collectable(gift, context.Time.NowSeconds())) break;
      command.sTrainerCards.emplace();
      Collect(player, gift, nullptr, *command.sTrainerCards);
      command.sStatus = 1;
      break;
    }
  }
  command.sRes = TotalsOf(player);
}

void AnswerCollectAllSystemRwd(HandlerContext& context, R_CollectAllSystemRwd& command) {
  Account& player = context.Player();
  Json& gifts = player.State["Gifts"];
  // Stays 1 even when nothing could be collected; the id list and the full count tell the client
  // what happened.
  command.sStatus = 1;
  command.sCollectedChatIds.emplace();
  command.sConsumables.emplace();
  command.sTrainerCards.emplace();
  if (gifts.is_array()) {
    for (Json& gift : gifts) {
      if (!Collectable(gift, context.Time.NowSeconds())) continue;
      // Tested gift by gift against what the player holds by then. One that does not fit is
      // counted and skipped, and a smaller one after it can still be collected.
      if (!FitsLimits(player, gift)) {
        ++command.sFullAwardChatsCount;
        continue;
      }
      Collect(player, gift, &*command.sConsumables, *command.sTrainerCards);
      command.sCollectedChatIds->push_back(IntOf(gift, "Id"));
    }
  }
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetSystemMails, AnswerGetSystemMails);
TORV_SANDBOX_HANDLER(R_CollectSystemRwd, AnswerCollectSystemRwd);
TORV_SANDBOX_HANDLER(R_CollectAllSystemRwd, AnswerCollectAllSystemRwd);

}  // namespace sandbox
