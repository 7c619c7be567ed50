#include "protocol/social/FriendCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Friend records name the avatar's picture, not its number.
std::string AvatarPictureOf(const Account& player) {
  return "avatar_" + std::to_string(IntOf(Section(player, "Profile"), "AvatarId"));
}

FriendData FriendRecordOf(const Account& player) {
  FriendData record;
  record.Uid = player.Uid;
  record.Avatar = AvatarPictureOf(player);
  record.NickName = player.NickName;
  record.Level = PlayerLevelOf(player);
  return record;
}

void AnswerGetFriendsList(HandlerContext& context, R_GetFriendsList& command) {
  std::vector<FriendData>& friends = command.sFriends.emplace();
  for (int32_t uid : context.Db.FriendsOf(context.Player().Uid)) {
    if (std::optional<Account> other = context.Db.LoadAccount(uid)) friends.push_back(FriendRecordOf(*other));
  }
}

// A request to a stored player who is neither the sender, a friend, nor asked already. A player who has
// already asked the sender is asked back all the same: either may accept.
void AnswerRequestFriend(HandlerContext& context, R_RequestFriend& command) {
  command.sStatus = kStatusRefused;
  const int32_t sender = context.Player().Uid;
  if (command.cFuid == sender || !context.Db.LoadAccount(command.cFuid) ||
      context.Db.AreFriends(sender, command.cFuid))
    return;
  if (context.Db.AddFriendRequest(sender, command.cFuid, context.Time.NowSeconds()))
    command.sStatus = kStatusDone;
}

// Only a request waiting for the sender is answered. Accepting befriends both and ends any request the
// sender had sent the other way.
void AnswerAcceptRequest(HandlerContext& context, R_AcceptRequest& command) {
  command.sStatus = kStatusRefused;
  const int32_t receiver = context.Player().Uid;
  if (!context.Db.RemoveFriendRequest(command.cFuid, receiver)) return;
  std::optional<Account> other = context.Db.LoadAccount(command.cFuid);
  if (!other) return;
  context.Db.RemoveFriendRequest(receiver, command.cFuid);
  context.Db.AddFriendship(receiver, command.cFuid, context.Time.NowSeconds());
  command.sStatus = kStatusDone;
  command.sInfo = FriendRecordOf(*other);
}

void AnswerRefuseRequest(HandlerContext& context, R_RefuseRequest& command) {
  command.sStatus =
      context.Db.RemoveFriendRequest(command.cFuid, context.Player().Uid) ? kStatusDone : kStatusRefused;
}

void AnswerGetRequestList(HandlerContext& context, R_GetRequestList& command) {
  std::vector<RequestData>& requests = command.sRequests.emplace();
  for (const auto& [uid, at] : context.Db.FriendRequestsTo(context.Player().Uid)) {
    std::optional<Account> other = context.Db.LoadAccount(uid);
    if (!other) continue;
    requests.push_back(
        {.Fuid = uid, .Time = at, .Avatar = AvatarPictureOf(*other), .NickName = other->NickName});
  }
}

// One player of exactly the name, compared as stored; an empty or unknown name finds nobody and the reply
// then carries no record.
void AnswerSearchPlayer(HandlerContext& context, R_SearchPlayer& command) {
  std::optional<Account> found = context.Db.FindByNickName(command.cNickName.value_or(""));
  if (!found) return;
  command.sResults =
      SearchPlayerData{.Uid = found->Uid, .Avatar = AvatarPictureOf(*found), .Level = PlayerLevelOf(*found)};
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetFriendsList, AnswerGetFriendsList, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_RequestFriend, AnswerRequestFriend);
TORV_SANDBOX_HANDLER(R_AcceptRequest, AnswerAcceptRequest);
TORV_SANDBOX_HANDLER(R_RefuseRequest, AnswerRefuseRequest);
TORV_SANDBOX_HANDLER(R_GetRequestList, AnswerGetRequestList, {.Repeatable = true});
TORV_SANDBOX_HANDLER(R_SearchPlayer, AnswerSearchPlayer, {.Repeatable = true});

}  // namespace sandbox
