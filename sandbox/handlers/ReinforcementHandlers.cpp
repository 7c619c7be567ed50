#include <optional>
#include <string>

#include "base/Utf.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/ChatPosts.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/Loans.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kFulfilled = 2;  // a request entry's status once answered

// Statuses of a request: 2 the player holds a borrowed monster, 3 he is in no alliance, 4 his last request is
// still open. The request becomes an alliance chat entry, its message cut to 140 characters.
void AnswerRequestReinforcement(HandlerContext& context, R_AllianceRequestReinforcement& command) {
  Account& player = context.Player();
  const int64_t now = context.Time.NowSeconds();
  ReturnEndedLoans(player, now);
  const std::string message = base::SanitizeUtf8(command.cDesc.value_or(""));
  if (message.empty()) throw Refusal("a reinforcement request without a message");
  std::optional<StoredMember> own = context.Db.MembershipOf(player.Uid);
  if (BorrowedOf(player)) {
    command.sStatus = 2;
  } else if (!own) {
    command.sStatus = 3;
  } else if (OpenRequestOf(player, own->AllianceId, now)) {
    command.sStatus = 4;
  } else {
    LoanRequest request{.AllianceId = own->AllianceId,
                        .Message = ChatTextOf(message),
                        .Until = now + kLoanSeconds,
                        .BoothLevel = HighestBuildingLevel(player, kMonsterBooth),
                        .ChatId = 0};
    // The entry's target is the requester, whom a loan names.
    request.ChatId = PostReinforcementRequest(context, own->AllianceId, player, request.Message, player.Uid,
                                              request.Until, request.BoothLevel);
    OpenRequest(player, request);
    command.sChat_id = request.ChatId;
    command.sStatus = kStatusDone;
  }
}

// A loan to the open request of another member of the player's alliance ("RUid" names the requester): 2 his
// request is not open (none, ended, answered, or he holds a monster), 3 he is the player himself or not of
// the player's alliance, 4 the monster is lent, defends the town or is above the request's booth cap.
// A refused loan changes nothing.
void AnswerSendReinforcement(HandlerContext& context, R_AllianceSendReinforcement& command) {
  Account& lender = context.Player();
  const int64_t now = context.Time.NowSeconds();
  ReturnEndedLoans(lender, now);
  Json& monster = MonsterOf(lender, command.cMId);
  std::optional<StoredMember> own = context.Db.MembershipOf(lender.Uid);
  std::optional<StoredMember> requester = context.Db.MembershipOf(command.cRUid);
  if (!own || !requester || requester->AllianceId != own->AllianceId || command.cRUid == lender.Uid) {
    command.sStatus = 3;
    return;
  }
  std::optional<Account> borrower = context.Db.LoadAccount(command.cRUid);
  if (!borrower) {
    command.sStatus = 3;
    return;
  }
  ReturnEndedLoans(*borrower, now);
  std::optional<LoanRequest> request = OpenRequestOf(*borrower, own->AllianceId, now);
  if (!request || BorrowedOf(*borrower)) {
    command.sStatus = 2;
  } else if (!IsIdle(lender, monster) || IntOf(monster, "Level") > BoothLevelCap(request->BoothLevel)) {
    command.sStatus = 4;
  } else {
    Lend(lender, monster, *borrower, now);
    context.Db.SaveAccount(*borrower);
    context.Db.CountLoan(lender.Uid, borrower->Uid);
    if (std::optional<StoredChat> entry = context.Db.LoadChat(request->ChatId)) {
      entry->Status = kFulfilled;
      entry->SenderUid = lender.Uid;
      entry->SenderName = lender.NickName;
      entry->MonsterId = command.cMId;
      context.Db.SaveChat(*entry);
    }
    command.sStatus = kStatusDone;
  }
}

// The monster the player holds on loan, always with a record ("Id" 0 for none), and whether he may ask: he
// may not while a request of his is open. A borrowed monster does not count here: asking again is refused
// for it (status 2), and the client says so itself.
void AnswerGetReinforcementInfo(HandlerContext& context, R_AllianceGetReinforecementInfo& command) {
  Account& player = context.Player();
  const int64_t now = context.Time.NowSeconds();
  ReturnEndedLoans(player, now);
  ReinforcementData& record = command.sReinforcement.emplace();
  std::optional<StoredMember> own = context.Db.MembershipOf(player.Uid);
  if (std::optional<Borrowed> borrowed = BorrowedOf(player)) {
    command.sSenderId = borrowed->Lender;
    command.sSenderName = borrowed->LenderName;
    record = borrowed->Monster;
  }
  command.sCanRequest = own && !OpenRequestOf(player, own->AllianceId, now) ? 1 : 0;
}

// Another player's monster, for the alliance chat's settled requests: only a monster of a fellow member of
// the player's alliance, or the one lent to the player; anything else is answered without a monster.
void AnswerGetOneMonster(HandlerContext& context, R_GetOneMonster& command) {
  Account& player = context.Player();
  std::optional<Account> owner;
  if (command.cUid == player.Uid) {
    owner = player;
  } else {
    std::optional<StoredMember> own = context.Db.MembershipOf(player.Uid);
    std::optional<StoredMember> other = context.Db.MembershipOf(command.cUid);
    const bool fellow = own && other && own->AllianceId == other->AllianceId;
    std::optional<Borrowed> borrowed = BorrowedOf(player);
    const bool lentToPlayer =
        borrowed && borrowed->Lender == command.cUid && borrowed->Monster.Id == command.cId;
    if (fellow || lentToPlayer) owner = context.Db.LoadAccount(command.cUid);
  }
  if (!owner) return;
  for (const Json& monster : Section(*owner, "Monsters").value("Monsters", Json::array())) {
    if (!monster.is_object() || IntOf(monster, "Id") != command.cId) continue;
    StateReader reader(monster);
    command.sMonster.emplace().Fields(reader);
  }
}

}  // namespace

TORV_SANDBOX_HANDLER(R_AllianceRequestReinforcement, AnswerRequestReinforcement);
TORV_SANDBOX_HANDLER(R_AllianceSendReinforcement, AnswerSendReinforcement);
TORV_SANDBOX_HANDLER(R_AllianceGetReinforecementInfo, AnswerGetReinforcementInfo);
TORV_SANDBOX_HANDLER(R_GetOneMonster, AnswerGetOneMonster, {.Repeatable = true});

}  // namespace sandbox
