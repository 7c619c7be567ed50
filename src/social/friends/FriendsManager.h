#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"

namespace TorvProtocol {
struct R_AcceptRequest;
struct R_GetFriendsList;
struct R_GetRequestList;
struct R_RefuseRequest;
struct R_RequestFriend;
struct R_SearchPlayer;
}  // namespace TorvProtocol

// One friend, or one player a search found.
class FriendData {
 public:
  bool Equals(const FriendData& other) const;

  int32_t mUId = 0;
  std::string mName;
  std::string mAvatar;  // the avatar's sprite name, as the server sends it
  int32_t mLevel = 0;
  int32_t mRank = 0;
  int32_t mReputation = 0;
  std::string mAllianceName;
  std::string mAllianceTitle;
};

// A friend request waiting for the player.
class FriendRequest {
 public:
  int32_t mFuid = 0;  // the asking player
  std::string mName;
  std::string mAvatar;
  int32_t mLevel = 0;  // the server sends none
  int64_t mTime = 0;
};

class FriendsInfo {
 public:
  int32_t mUId = 0;  // the account's user id, for the log
  std::vector<FriendRequest> mFriendReqs;
  std::vector<FriendData> mFriends;
};

using FriendsManagerEventHandler = base::Event<>;
using FriendsManagerErrorEventHandler = base::Event<const std::string&>;
using FriendsManagerSearchEventHandler = base::Event<const std::vector<FriendData>&>;
// An answer to one friend request: the asking player's uid, so that each request row hears only its own.
using FriendsManagerRequestEventHandler = base::Event<int32_t>;
using FriendsManagerRequestErrorEventHandler = base::Event<int32_t, const std::string&>;

// The friends list, the requests waiting for the player and the player search, as the server last
// answered them. The lists are replaced whole by each reply; the screens listen to the events. Nothing here
// checks a request before it goes: the server refuses what it must.
class FriendsManager {
 public:
  static constexpr const char* kFriendsListFailed = "Failed to retreive friends list!";
  static constexpr const char* kRequestListFailed = "Failed to retreive friend request list!";
  static constexpr const char* kAcceptFailed = "Failed to accept request.";
  static constexpr const char* kRefuseFailed = "Failed to refuse request.";

  static FriendsManager& instance();

  // Once per run: an empty record for the logged-in account.
  void Init();
  ::FriendsInfo& FriendsInfo() { return *mFriendsInfo; }

  void Request_GetFriendsList();
  void Request_GeRequestList();
  void Request_AcceptFriendRequest(int32_t friendUID);
  void Request_RefuseFriendRequest(int32_t friendUID);
  void Request_RequestFriend(int32_t uid);
  // The name goes exactly as typed.
  void Request_SearchPlayer(const std::string& name);

  void Response_GetFriendsList(TorvProtocol::R_GetFriendsList& reply);
  void Response_GetRequestList(TorvProtocol::R_GetRequestList& reply);
  void ResponseAcceptFriendRequest(TorvProtocol::R_AcceptRequest& reply);
  void ResponseRefuseFriendRequest(TorvProtocol::R_RefuseRequest& reply);
  void Response_RequestFriend(TorvProtocol::R_RequestFriend& reply);
  void Response_SearchPlayer(TorvProtocol::R_SearchPlayer& reply);

  // Adopts a friends list that differs from the held one (another count, another player, a field changed)
  // and tells OnFriendsListChanged; the same players in another order keep the held list.
  void CheckSetNewFriendsInfo(std::vector<FriendData> neoFriends);

  FriendsManagerEventHandler OnGetFriendsListSuccess;
  FriendsManagerErrorEventHandler OnGetFriendsListFail;
  FriendsManagerEventHandler OnGetRequestListSuccess;
  FriendsManagerErrorEventHandler OnGetRequestListFail;
  FriendsManagerEventHandler OnFriendsListChanged;
  FriendsManagerEventHandler OnRequestFriendSent;
  FriendsManagerRequestEventHandler OnAcceptFriendRequestSuccess;
  FriendsManagerRequestErrorEventHandler OnAcceptFriendRequestFail;
  FriendsManagerRequestEventHandler OnRefuseFriendRequestSuccess;
  FriendsManagerRequestErrorEventHandler OnRefuseFriendRequestFail;
  FriendsManagerSearchEventHandler OnSearchFriendSuccess;
  FriendsManagerErrorEventHandler OnSearchFriendFail;  // for the search screen; no reply tells it

  // Back to a new manager's state, for tests.
  void ResetForTests();

 private:
  FriendsManager() = default;

  std::unique_ptr<::FriendsInfo> mFriendsInfo = std::make_unique<::FriendsInfo>();
  bool mInitialized = false;
};
