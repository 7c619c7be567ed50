#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "foundation/GameTime.h"

namespace TorvProtocol {
struct AllianceChatData;
struct GlobalChatData;
}  // namespace TorvProtocol

// One entry of the chat as both row lists show it: an alliance entry or a global one.
struct ChatEntry {
  bool isAllianceChat = false;
  int32_t status = 0;
  int32_t chatID = 0;
  int32_t userID = 0;
  std::string userName;
  std::string userAvatar;  // the avatar's sprite name, "avatar_" and its number
  int32_t level = 0;
  std::string message;
  int32_t targetID = 0;
  std::string replayTargetID;
  std::string expiredTime;
  std::optional<DateTime> expiredTimeAndDate;
  int32_t expired = 0;
  bool isActiveLendButton = false;
  bool isExpired = false;
  int32_t timeStamp = 0;
  int32_t chatEnteryType = 0;
  int32_t monsterID = 0;
  bool isTimed = false;
  std::string senderName;
  int32_t senderUId = 0;
  engine::Color messageColor{1, 1, 1, 1};  // the chat's colour of the entry's kind (ChatUI::MessageColorOf)
  int32_t monsterBoothLv = 0;
};

namespace chat {

inline constexpr size_t kMessageLimit = 140;
inline constexpr int32_t kPlainMessage = 1;
inline constexpr int32_t kRecruitment = 2;
inline constexpr int32_t kReinforcement = 3;
inline constexpr int32_t kReplay = 4;
inline constexpr int32_t kJoinRequest = 5;

// A player's text as the chat keeps it: its first 140 characters, never half of one.
std::string CutMessage(const std::string& text);
// How long ago a global entry was posted, at `now` (both Unix seconds): "Just Now", "12 Seconds ago",
// "4m 10s", "2h 5m 3s" or the calendar days "1 d".
std::string TimeAgoText(int64_t posted, int64_t now);
// The expiry instant of an alliance entry as the chat writes it, "2026-12-30 17:40" (UTC).
std::string ExpiryText(int64_t seconds);

ChatEntry FromAlliance(const TorvProtocol::AllianceChatData& data, int64_t now, int32_t myUid);
ChatEntry FromGlobal(const TorvProtocol::GlobalChatData& data, int64_t now);

}  // namespace chat

// The entries both channels have fetched, with each channel's last id. A batch arrives newest first; what
// is added stands at the front of the list afterwards, oldest first, for the new rows to read.
class ChatFeed {
 public:
  struct Appended {
    int added = 0;         // entries new to their channel: one row each
    bool rebuild = false;  // the channel's first batch: its row list is built afresh
  };

  Appended Append(bool alliance, std::vector<ChatEntry> batch);
  // A channel starts over from id 0 and its next batch rebuilds its list.
  void RestartGlobal();
  void RestartAlliance();

  std::vector<ChatEntry> existChats;
  int32_t lastAllianceChatID = 0;
  int32_t lastGlobalChatID = 0;
  bool isFirstTimeAllianceChat = true;
  bool isFirstTimeGlobalChat = true;
};
