#pragma once

#include <cstdint>

#include "protocol/base/Text.h"

namespace TorvProtocol {

// The account that a login reply names, with the session id for every later command.
struct LoginData {
  int32_t Uid = 0;
  Text NickName;
  Text Avatar;
  Text SId;
  Text Email;
  Text SessionId;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("SId", SId);
    field("Email", Email);
    field("SessionId", SessionId);
  }
  bool operator==(const LoginData&) const = default;
};

// One notice of a heartbeat reply: 1 system message, 3 to 5 alliance requests, 6 mail, 7 mission,
// 8 user information.
struct NoticeData {
  int32_t NId = 0;
  int32_t Nc = 0;

  void Fields(auto& field) {
    field("NId", NId);
    field("Nc", Nc);
  }
  bool operator==(const NoticeData&) const = default;
};

// The summary of another player's city, for a visit.
struct UserInfoData {
  int32_t UId = 0;
  Text NickName;
  Text CHName;
  Text Avatar;
  int32_t Happiness = 0;
  int32_t Population = 0;
  int32_t Level = 0;
  int32_t Reputation = 0;

  void Fields(auto& field) {
    field("UId", UId);
    field("NickName", NickName);
    field("CHName", CHName);
    field("Avatar", Avatar);
    field("Happiness", Happiness);
    field("Population", Population);
    field("Level", Level);
    field("Reputation", Reputation);
  }
  bool operator==(const UserInfoData&) const = default;
};

// One friend.
struct FriendData {
  int32_t Uid = 0;
  Text Avatar;
  Text NickName;
  int32_t Level = 0;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("Avatar", Avatar);
    field("NickName", NickName);
    field("Level", Level);
  }
  bool operator==(const FriendData&) const = default;
};

// One friend request received.
struct RequestData {
  int32_t Fuid = 0;
  int64_t Time = 0;
  Text Avatar;
  Text NickName;

  void Fields(auto& field) {
    field("Fuid", Fuid);
    field("Time", Time);
    field("Avatar", Avatar);
    field("NickName", NickName);
  }
  bool operator==(const RequestData&) const = default;
};

// The player a search by nickname found; the nickname is the one searched for.
struct SearchPlayerData {
  int32_t Uid = 0;
  Text Avatar;
  int32_t Level = 0;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("Avatar", Avatar);
    field("Level", Level);
  }
  bool operator==(const SearchPlayerData&) const = default;
};

}  // namespace TorvProtocol
