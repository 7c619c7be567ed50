#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/AllianceRecords.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MailRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The chat and mail module: the global and alliance chats, and the system and gift mails.

// Posts to the global chat channel "Ln". "Status" 2: the player is banned from it.
struct R_SendGlobalChat : Command<R_SendGlobalChat, 390001> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cLn;
  Text cMsg;
  int32_t sStatus = 0;
  int32_t sChat_id = 0;

  void Request(auto& field) {
    field("Ln", cLn);
    field("Msg", cMsg);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Chat_id", sChat_id);
  }
};

// The global chat entries after "MaxId" (0: from the start).
struct R_GetGlobalChat : Command<R_GetGlobalChat, 390002> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cLn;
  int32_t cMaxId = 0;
  std::optional<std::vector<GlobalChatData>> sChats;

  void Request(auto& field) {
    field("Ln", cLn);
    field("MaxId", cMaxId);
  }
  void Reply(auto& field) { field("Chats", sChats); }
};

// Posts to the player's own alliance chat, which the server knows without an id. "Status" 2: no
// alliance; 3: banned.
struct R_SendAllianceChat : Command<R_SendAllianceChat, 390003> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cMsg;
  int32_t sStatus = 0;
  int32_t sChat_id = 0;

  void Request(auto& field) { field("Msg", cMsg); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Chat_id", sChat_id);
  }
};

struct R_GetAllianceChat : Command<R_GetAllianceChat, 390004> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cAId = 0;
  int32_t cMaxId = 0;
  std::optional<std::vector<AllianceChatData>> sChats;

  void Request(auto& field) {
    field("AId", cAId);
    field("MaxId", cMaxId);
  }
  void Reply(auto& field) { field("Chats", sChats); }
};

// The system mails ("Chats") and gift mails ("Gifts") newer than "MaxId".
struct R_GetSystemMails : Command<R_GetSystemMails, 390007> {
  using Command::Command;
  Text cLn;
  int32_t cMaxId = 0;
  std::optional<std::vector<MailData>> sChats;
  std::optional<std::vector<MailData>> sGifts;

  void Request(auto& field) {
    field("Ln", cLn);
    field("MaxId", cMaxId);
  }
  void Reply(auto& field) {
    field("Chats", sChats);
    field("Gifts", sGifts);
  }
};

// Collects the rewards of one gift mail.
struct R_CollectSystemRwd : Command<R_CollectSystemRwd, 390008> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cChat_id = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<TrainerCardInfo>> sTrainerCards;

  void Request(auto& field) { field("Chat_id", cChat_id); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
    field("TrainerCards", sTrainerCards);
  }
};

// Deletes one alliance chat entry; "IsDelete" 1 means it was deleted.
struct R_CheckAllianceChatDelete : Command<R_CheckAllianceChatDelete, 390009> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cAId = 0;
  int32_t cChatId = 0;
  int32_t sIsDelete = 0;

  void Request(auto& field) {
    field("AId", cAId);
    field("ChatId", cChatId);
  }
  void Reply(auto& field) { field("IsDelete", sIsDelete); }
};

// Collects every gift mail at once: which mails were granted, how many are left over the limit, and the
// stacks and trainer cards granted.
struct R_CollectAllSystemRwd : Command<R_CollectAllSystemRwd, 390010> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<int32_t>> sCollectedChatIds;
  int32_t sFullAwardChatsCount = 0;
  std::optional<std::vector<GeneralCardData>> sConsumables;
  std::optional<std::vector<TrainerCardInfo>> sTrainerCards;

  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
    field("CollectedChatIds", sCollectedChatIds);
    field("FullAwardChatsCount", sFullAwardChatsCount);
    field("Consumables", sConsumables);
    field("TrainerCards", sTrainerCards);
  }
};

}  // namespace TorvProtocol
