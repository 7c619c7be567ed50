#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/PlayerRecords.h"

namespace TorvProtocol {

// The friends module. "Status" 1 means success. A reply without its list key means the list could not be
// read, which differs from an empty list.

struct R_GetFriendsList : Command<R_GetFriendsList, 380001> {
  using Command::Command;
  std::optional<std::vector<FriendData>> sFriends;

  void Reply(auto& field) { field("Friends", sFriends); }
};

// The commands that name one other player by "Fuid" and answer with a status.
template <class Derived, int32_t Id>
struct FriendStatusCommand : Command<Derived, Id> {
  using Command<Derived, Id>::Command;
  int32_t cFuid = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Fuid", cFuid); }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_RequestFriend : FriendStatusCommand<R_RequestFriend, 380002> {
  using FriendStatusCommand::FriendStatusCommand;
};

// Accepts a received request; "Info" is the new friend, read whatever "Status" says.
struct R_AcceptRequest : Command<R_AcceptRequest, 380003> {
  using Command::Command;
  int32_t cFuid = 0;
  int32_t sStatus = 0;
  std::optional<FriendData> sInfo;

  void Request(auto& field) { field("Fuid", cFuid); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Info", sInfo);
  }
};

struct R_DelOneFriend : FriendStatusCommand<R_DelOneFriend, 380004> {
  using FriendStatusCommand::FriendStatusCommand;
};

struct R_RefuseRequest : FriendStatusCommand<R_RefuseRequest, 380005> {
  using FriendStatusCommand::FriendStatusCommand;
};

struct R_GetRequestList : Command<R_GetRequestList, 380006> {
  using Command::Command;
  std::optional<std::vector<RequestData>> sRequests;

  void Reply(auto& field) { field("Requests", sRequests); }
};

// Looks a player up by nickname, sent as typed. "Results" is one record: a search finds at most one.
struct R_SearchPlayer : Command<R_SearchPlayer, 380007> {
  using Command::Command;
  Text cNickName;
  std::optional<SearchPlayerData> sResults;

  void Request(auto& field) { field("NickName", cNickName); }
  void Reply(auto& field) { field("Results", sResults); }
};

}  // namespace TorvProtocol
