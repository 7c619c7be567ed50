/*
 * Turns the server's alliance and global records into the one ChatEntry form the rows read, and
 * keeps the fetched entries. FromAlliance and FromGlobal cut the message, replace absent strings
 * and work out the time texts. ChatFeed::Append then merges a batch, leaving out entries already
 * held for that channel. Both channels share existChats, but each has its own last id and
 * first-batch flag.
 */
#include "social/chat/ChatEntries.h"

#include <algorithm>
#include <chrono>

#include "base/Format.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "protocol/records/AllianceRecords.h"

namespace chat {

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int32_t kFulfilled = 2;

std::string AvatarSprite(const std::string& number) {
  return "avatar_" + number;
}

// Rounds down for negative times too: -1 gives (-1 - 86400 + 1) / 86400 = -1, where plain division
// would give day 0.
int64_t DayOf(int64_t seconds) {
  return seconds >= 0 ? seconds / kDaySeconds : (seconds - kDaySeconds + 1) / kDaySeconds;
}

std::string TwoDigits(int64_t value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string CutMessage(const std::string& text) {
  return std::string(base::Utf8Prefix(text, kMessageLimit));
}

// Days are counted by UTC midnights passed, not by full 24 hours: posted at 80000 and read at
// 180000 is about 27 hours, yet the days are 2 - 0, so "2 d". A post from the future reads "Just
// Now".
std::string TimeAgoText(int64_t posted, int64_t now) {
  const int64_t s = now - posted;
  if (s <= 0) return "Just Now";
  if (s <= 59) return std::to_string(s) + " Seconds ago";
  const int64_t h = s / 3600, m = s / 60 % 60, sec = s % 60;
  const int64_t days = DayOf(now) - DayOf(posted);
  if (s >= kDaySeconds || (h == 0 && days != 0)) return std::to_string(days) + " d";
  if (h == 0) return std::to_string(m) + "m " + std::to_string(sec) + "s";
  return std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(sec) + "s";
}

// Flooring to the day first leaves a time of day that is never negative. 90000 becomes "1970-01-02
// 01:00"; seconds are dropped.
std::string ExpiryText(int64_t seconds) {
  const std::chrono::sys_seconds at{std::chrono::seconds(seconds)};
  const auto day = std::chrono::floor<std::chrono::days>(at);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{at - day};
  return std::to_string(int(date.year())) + "-" + TwoDigits(unsigned(date.month())) + "-" +
         TwoDigits(unsigned(date.day())) + " " + TwoDigits(time.hours().count()) + ":" +
         TwoDigits(time.minutes().count());
}

ChatEntry FromAlliance(const TorvProtocol::AllianceChatData& data, int64_t now, int32_t myUid) {
  ChatEntry entry;
  entry.isAllianceChat = true;
  entry.status = data.Status;
  entry.chatID = data.Chat_id;
  entry.userID = data.Uid;
  entry.userName = data.NickName.value_or("");
  entry.userAvatar = AvatarSprite(data.Avatar.value_or(""));
  entry.level = data.Level;
  entry.message = CutMessage(data.Msg.value_or(""));
  const std::string target = data.TargetId.value_or("");
  // The record holds the target as text. A replay keeps it that way, while other kinds need a
  // number and get 0 when it does not parse.
  if (data.Type == kReplay) {
    entry.replayTargetID = target;
  } else {
    entry.targetID = base::ParseNumber<int32_t>(target).value_or(0);
  }
  entry.expiredTimeAndDate = DateTime{std::chrono::seconds(data.MExpired)};
  entry.expiredTime = ExpiryText(data.MExpired);
  entry.expired = data.MExpired;
  // Lending stays open until a day past the expiry, and never on the player's own entry. With an
  // expiry of 1000 the button is offered up to 87400. An expiry of 0 lies far more than a day
  // back, so it gives no button.
  entry.isActiveLendButton =
      data.Status != kFulfilled && now - int64_t(data.MExpired) <= kDaySeconds && data.Uid != myUid;
  entry.timeStamp = data.Time;
  entry.chatEnteryType = data.Type;
  entry.monsterID = data.MId;
  entry.isTimed = false;
  // Only a reinforcement entry carries sender data; the other kinds get fixed fillers that rows
  // must not show.
  entry.senderName = data.Type == kReinforcement ? data.SenderName.value_or("") : "NULL!";
  entry.senderUId = data.Type == kReinforcement ? data.SenderUid : 0;
  entry.monsterBoothLv = data.Type == kReinforcement ? data.MonsterBoothLv : 0;
  return entry;
}

ChatEntry FromGlobal(const TorvProtocol::GlobalChatData& data, int64_t now) {
  ChatEntry entry;
  entry.chatID = data.Chat_id;
  entry.userID = data.Uid;
  entry.userName = data.NickName.value_or("");
  entry.userAvatar = AvatarSprite(data.Avatar.value_or(""));
  entry.level = data.Level;
  entry.message = CutMessage(data.Msg.value_or(""));
  entry.targetID = data.TargetId;
  // For a global entry this field holds its age, not an expiry. isTimed tells the row so, and
  // expired stays 0.
  entry.expiredTime = TimeAgoText(data.Time, now);
  entry.timeStamp = data.Time;
  entry.chatEnteryType = data.Type;
  entry.isTimed = true;
  return entry;
}

}  // namespace chat

ChatFeed::Appended ChatFeed::Append(bool alliance, std::vector<ChatEntry> batch) {
  Appended result;
  if (batch.empty()) return result;
  bool& firstTime = alliance ? isFirstTimeAllianceChat : isFirstTimeGlobalChat;
  int32_t& lastId = alliance ? lastAllianceChatID : lastGlobalChatID;
  // The first batch empties the shared list, entries of the other channel included.
  if (firstTime) existChats.clear();
  // The newest comes first; a reply that overlapped an earlier one never takes the last id back.
  lastId = std::max(lastId, batch.front().chatID);
  std::vector<ChatEntry> added;
  // Ids are compared within one channel only, as both channels share the list. The second test
  // catches an id repeated inside the batch.
  for (ChatEntry& entry : batch) {
    const bool held = std::any_of(existChats.begin(), existChats.end(), [&](const ChatEntry& e) {
      return e.isAllianceChat == alliance && e.chatID == entry.chatID;
    });
    const bool twice =
        std::any_of(added.begin(), added.end(), [&](const ChatEntry& e) { return e.chatID == entry.chatID; });
    if (!held && !twice) added.push_back(std::move(entry));
  }
  result.added = int(added.size());
  result.rebuild = firstTime;
  firstTime = false;
  // A batch 5, 4, 3 with 3 already held adds 5 and 4, turned to 4, 5 and put in front. Indexes of
  // older entries therefore move up by two.
  std::reverse(added.begin(), added.end());
  existChats.insert(existChats.begin(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
  return result;
}

// The old entries stay until the next batch that is not empty; an empty one returns from Append
// before the flag is read.
void ChatFeed::RestartGlobal() {
  lastGlobalChatID = 0;
  isFirstTimeGlobalChat = true;
}

void ChatFeed::RestartAlliance() {
  lastAllianceChatID = 0;
  isFirstTimeAllianceChat = true;
}
