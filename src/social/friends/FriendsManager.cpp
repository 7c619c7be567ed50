/*
 * Sends the friend commands to the server and turns the replies into held lists and events. A
 * request method fills in a command and passes it to Send, which routes the reply back to the
 * matching response method on the singleton. The two list replies update the shared record before
 * they raise their success event, because listeners take no list from the event and read the
 * record instead. Accept, refuse and add replies only raise events and leave the held lists as
 * they are, and search results travel in the event itself without being stored.
 */
#include "social/friends/FriendsManager.h"

#include <unordered_map>

#include "engine/scene/Log.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/FriendCommands.h"

namespace {

constexpr int32_t kSuccess = 1;

// Queues a command whose reply goes to the manager's handler.
template <class C>
void Send(std::shared_ptr<C> command, void (FriendsManager::*handler)(C&)) {
  // The callback captures only the handler and looks the manager up when the reply arrives. The
  // cast is to a reference, so a reply of another type throws std::bad_cast instead of reaching
  // the handler.
  command->m_pFunc = [handler](TorvRequest& reply) {
    (FriendsManager::instance().*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

}  // namespace

bool FriendData::Equals(const FriendData& other) const {
  return mUId == other.mUId && mName == other.mName && mAvatar == other.mAvatar && mLevel == other.mLevel &&
         mRank == other.mRank && mReputation == other.mReputation && mAllianceName == other.mAllianceName &&
         mAllianceTitle == other.mAllianceTitle;
}

FriendsManager& FriendsManager::instance() {
  static FriendsManager manager;
  return manager;
}

// A second call returns early, so lists already received survive it. The user id is read only
// here, so the account must be known before the first call.
void FriendsManager::Init() {
  if (mInitialized) return;
  mInitialized = true;
  mFriendsInfo = std::make_unique<::FriendsInfo>();
  mFriendsInfo->mUId = AccountManager::instance().AccountInfo().mUId();
}

// Assigning a fresh manager also clears the initialized flag, so the next Init reads the account
// again.
void FriendsManager::ResetForTests() {
  *this = FriendsManager();
}

void FriendsManager::Request_GetFriendsList() {
  engine::LogInfo("GetFriendsList for : {}", mFriendsInfo->mUId);
  Send(std::make_shared<TorvProtocol::R_GetFriendsList>(), &FriendsManager::Response_GetFriendsList);
}

void FriendsManager::Request_GeRequestList() {
  engine::LogInfo("Request_GeRequestList for : {}", mFriendsInfo->mUId);
  Send(std::make_shared<TorvProtocol::R_GetRequestList>(), &FriendsManager::Response_GetRequestList);
}

void FriendsManager::Request_AcceptFriendRequest(int32_t friendUID) {
  engine::LogInfo("Request_AcceptFriendRequest");
  auto command = std::make_shared<TorvProtocol::R_AcceptRequest>();
  command->cFuid = friendUID;
  Send(command, &FriendsManager::ResponseAcceptFriendRequest);
}

void FriendsManager::Request_RefuseFriendRequest(int32_t friendUID) {
  engine::LogInfo("Request_RefuseFriendRequest");
  auto command = std::make_shared<TorvProtocol::R_RefuseRequest>();
  command->cFuid = friendUID;
  Send(command, &FriendsManager::ResponseRefuseFriendRequest);
}

void FriendsManager::Request_RequestFriend(int32_t uid) {
  auto command = std::make_shared<TorvProtocol::R_RequestFriend>();
  command->cFuid = uid;
  Send(command, &FriendsManager::Response_RequestFriend);
}

void FriendsManager::Request_SearchPlayer(const std::string& name) {
  engine::LogInfo("Request_SearchPlayer = {}", name);
  auto command = std::make_shared<TorvProtocol::R_SearchPlayer>();
  command->cNickName = name;
  Send(command, &FriendsManager::Response_SearchPlayer);
}

void FriendsManager::Response_GetFriendsList(TorvProtocol::R_GetFriendsList& reply) {
  engine::LogInfo("Response_GetFriendsList");
  // A reply without a list is a failure and leaves the held friends alone; a list with no entries
  // is a success and empties them.
  if (!reply.sFriends) {
    OnGetFriendsListFail.Raise(kFriendsListFailed);
    return;
  }
  std::vector<FriendData> friends;
  for (const TorvProtocol::FriendData& record : *reply.sFriends) {
    FriendData& entry = friends.emplace_back();
    entry.mUId = record.Uid;
    entry.mName = record.NickName.value_or("");
    entry.mAvatar = record.Avatar.value_or("");
    entry.mLevel = record.Level;
    // The friends reply names no alliance.
    entry.mAllianceName = "Alliance Name";
    // Rank and reputation stay 0 and the alliance words are the same for each friend, so two
    // replies can differ only in uid, name, avatar and level.
    entry.mAllianceTitle = "member";
    engine::LogInfo("\t{} {} {}", entry.mUId, entry.mName, entry.mAvatar);
  }
  // Success is raised even when the list turns out unchanged; only OnFriendsListChanged depends on
  // a difference.
  CheckSetNewFriendsInfo(std::move(friends));
  OnGetFriendsListSuccess.Raise();
}

void FriendsManager::CheckSetNewFriendsInfo(std::vector<FriendData> neoFriends) {
  std::vector<FriendData>& held = mFriendsInfo->mFriends;
  // The count is compared first because the loop below looks up only the new entries: with 1, 2, 3
  // held and 1, 2 arriving, both would be found and the loss of 3 missed. The map expects each uid
  // once per list, and its pointers into the held list are gone before that list is replaced.
  if (neoFriends.size() == held.size()) {
    std::unordered_map<int32_t, const FriendData*> byUid;
    for (const FriendData& entry : held)
      byUid[entry.mUId] = &entry;
    bool same = true;
    for (const FriendData& entry : neoFriends) {
      auto found = byUid.find(entry.mUId);
      if (found == byUid.end() || !found->second->Equals(entry)) {
        same = false;
        break;
      }
    }
    if (same) return;
  }
  held = std::move(neoFriends);
  OnFriendsListChanged.Raise();
}

void FriendsManager::Response_GetRequestList(TorvProtocol::R_GetRequestList& reply) {
  engine::LogInfo("Response_GetRequestList");
  if (!reply.sRequests) {
    OnGetRequestListFail.Raise(kRequestListFailed);
    return;
  }
  std::vector<FriendRequest> requests;
  for (const TorvProtocol::RequestData& record : *reply.sRequests) {
    FriendRequest& entry = requests.emplace_back();
    entry.mFuid = record.Fuid;
    entry.mTime = record.Time;
    entry.mAvatar = record.Avatar.value_or("");
    entry.mName = record.NickName.value_or("");
    engine::LogInfo("\t{} {} {}", entry.mFuid, entry.mName, entry.mAvatar);
  }
  // Replaced without a comparison, unlike the friends, so each successful reply makes the panel
  // rebuild its request rows.
  mFriendsInfo->mFriendReqs = std::move(requests);
  OnGetRequestListSuccess.Raise();
}

void FriendsManager::ResponseAcceptFriendRequest(TorvProtocol::R_AcceptRequest& reply) {
  engine::LogInfo("ResponseAcceptFriendRequest: friendID={}", reply.cFuid);
  if (reply.sStatus == kSuccess)
    OnAcceptFriendRequestSuccess.Raise(reply.cFuid);
  else
    OnAcceptFriendRequestFail.Raise(reply.cFuid, kAcceptFailed);
}

void FriendsManager::ResponseRefuseFriendRequest(TorvProtocol::R_RefuseRequest& reply) {
  engine::LogInfo("ResponseRefuseFriendRequest: friendID={}", reply.cFuid);
  if (reply.sStatus == kSuccess)
    OnRefuseFriendRequestSuccess.Raise(reply.cFuid);
  else
    OnRefuseFriendRequestFail.Raise(reply.cFuid, kRefuseFailed);
}

void FriendsManager::Response_RequestFriend(TorvProtocol::R_RequestFriend& reply) {
  if (reply.sStatus == kSuccess) OnRequestFriendSent.Raise();
}

// Having no match is not a failure: a missing result and one with uid 0 both raise the success
// event with an empty list, and a match gives a list of one.
void FriendsManager::Response_SearchPlayer(TorvProtocol::R_SearchPlayer& reply) {
  engine::LogInfo("Response_SearchPlayer. Found? {}", reply.sResults ? "True" : "False");
  std::vector<FriendData> results;
  if (reply.sResults) {
    if (reply.sResults->Uid == 0) {
      engine::LogError("Invalid FriendData response UID = 0");
    } else {
      FriendData& found = results.emplace_back();
      found.mUId = reply.sResults->Uid;
      found.mAvatar = reply.sResults->Avatar.value_or("");
      found.mLevel = reply.sResults->Level;
      // The name searched for, as typed.
      found.mName = reply.cNickName.value_or("");
    }
  }
  OnSearchFriendSuccess.Raise(results);
}
