#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/CardRecords.h"

namespace TorvProtocol {

// The summary of an alliance. AType and AWarFre count from 1.
struct AllianceData {
  int32_t AId = 0;
  Text AName;
  int32_t ASymbol = 0;
  int32_t ALevel = 0;
  int32_t AType = 0;
  Text ALanguage;
  int32_t ARep = 0;
  int32_t AReputation = 0;
  int32_t AWarFre = 0;
  Text ADesc;
  int32_t Members = 0;
  int32_t TotalMembers = 0;

  void Fields(auto& field) {
    field("AId", AId);
    field("AName", AName);
    field("ASymbol", ASymbol);
    field("ALevel", ALevel);
    field("AType", AType);
    field("ALanguage", ALanguage);
    field("ARep", ARep);
    field("AReputation", AReputation);
    field("AWarFre", AWarFre);
    field("ADesc", ADesc);
    field("Members", Members);
    field("TotalMembers", TotalMembers);
  }
  bool operator==(const AllianceData&) const = default;
};

// One member of an alliance. Permission: 1 leader, 2 officer, 3 member.
struct AllianceMembersData {
  int32_t Uid = 0;
  Text NickName;
  Text Avatar;
  int32_t Level = 0;
  int32_t Reputation = 0;
  int32_t RFOffered = 0;
  int32_t RFReceived = 0;
  int32_t Permission = 0;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("Level", Level);
    field("Reputation", Reputation);
    field("RFOffered", RFOffered);
    field("RFReceived", RFReceived);
    field("Permission", Permission);
  }
  bool operator==(const AllianceMembersData&) const = default;
};

// One request to join an alliance. Unlike every other player record, its Avatar is a number.
struct AllianceRequestData {
  int32_t Uid = 0;
  Text NickName;
  int32_t Avatar = 0;
  int32_t Level = 0;
  int32_t Reputation = 0;
  int32_t Time = 0;

  void Fields(auto& field) {
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("Level", Level);
    field("Reputation", Reputation);
    field("Time", Time);
  }
  bool operator==(const AllianceRequestData&) const = default;
};

// One entry of the alliance chat: a message, an application or a reinforcement request. TargetId is text
// here and a number in the global chat.
struct AllianceChatData {
  int32_t Chat_id = 0;
  int32_t Aid = 0;
  int32_t Type = 0;
  int32_t Color = 0;
  int32_t Uid = 0;
  Text NickName;
  Text Avatar;
  int32_t Level = 0;
  Text Msg;
  Text TargetId;
  int32_t Time = 0;
  int32_t Status = 0;
  int32_t SenderUid = 0;
  Text SenderName;
  int32_t MId = 0;
  int32_t MExpired = 0;
  int32_t MonsterBoothLv = 0;

  void Fields(auto& field) {
    field("Chat_id", Chat_id);
    field("Aid", Aid);
    field("Type", Type);
    field("Color", Color);
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("Level", Level);
    field("Msg", Msg);
    field("TargetId", TargetId);
    field("Time", Time);
    field("Status", Status);
    field("SenderUid", SenderUid);
    field("SenderName", SenderName);
    field("MId", MId);
    field("MExpired", MExpired);
    field("MonsterBoothLv", MonsterBoothLv);
  }
  bool operator==(const AllianceChatData&) const = default;
};

// One entry of the global chat.
struct GlobalChatData {
  int32_t Chat_id = 0;
  int32_t Type = 0;
  int32_t Color = 0;
  int32_t Uid = 0;
  Text NickName;
  Text Avatar;
  int32_t Level = 0;
  Text Msg;
  int32_t TargetId = 0;
  int32_t Time = 0;

  void Fields(auto& field) {
    field("Chat_id", Chat_id);
    field("Type", Type);
    field("Color", Color);
    field("Uid", Uid);
    field("NickName", NickName);
    field("Avatar", Avatar);
    field("Level", Level);
    field("Msg", Msg);
    field("TargetId", TargetId);
    field("Time", Time);
  }
  bool operator==(const GlobalChatData&) const = default;
};

// The monster an alliance member has lent to the player; Id 0 means none.
struct ReinforcementData {
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t Star = 0;
  int32_t SkillLevel = 0;
  int32_t Skil2Level = 0;
  std::optional<std::vector<TrainerCardInfo>> Trainers;
  std::optional<TrainerCardInfo> TCS4;
  int32_t Expired = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
    field("Star", Star);
    field("SkillLevel", SkillLevel);
    field("Skil2Level", Skil2Level);
    field("Trainers", Trainers);
    field("TCS4", TCS4);
    field("Expired", Expired);
  }
  bool operator==(const ReinforcementData&) const = default;
};

}  // namespace TorvProtocol
