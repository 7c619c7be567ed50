/*
 * Exercises the chat's data layer without a screen: age texts, message cutting, the conversion of
 * server records into entries, and the feed that merges batches of them. The current time and the
 * player's own id are passed in as arguments, so the conversions are checked against fixed moments
 * and not the running clock. The feed tests build their batches with the same conversions and then
 * look at the rows in the shared list, the last id held for a channel and whether a rebuild was
 * asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/records/AllianceRecords.h"
#include "social/chat/ChatEntries.h"

namespace {

using TorvProtocol::AllianceChatData;
using TorvProtocol::GlobalChatData;

// 2026-12-30 12:00:00 UTC.
constexpr int64_t kNoon = 1798632000;

// Within one date the span picks the form: seconds up to 59, then minutes, then hours. Across
// dates the calendar days count: 47 hours before noon on the 30th is 13:00 on the 28th, hence 2
// days although fewer than 48 hours passed. A post 5 seconds ahead of the clock counts as just
// made.
TEST(ChatTimeAgo, EachFormByTheSpanAndTheDates) {
  // Start of the same UTC day. The last case straddles it, 20 minutes before and 10 after, so a
  // span of 30 minutes still reads as a day.
  constexpr int64_t kMidnight = kNoon - 12 * 3600;
  struct Case {
    int64_t posted, now;
    const char* text;
  } cases[] = {
      {kNoon, kNoon, "Just Now"},
      {kNoon + 5, kNoon, "Just Now"},
      {kNoon - 1, kNoon, "1 Seconds ago"},
      {kNoon - 59, kNoon, "59 Seconds ago"},
      {kNoon - 60, kNoon, "1m 0s"},
      {kNoon - (2 * 3600 + 5 * 60 + 3), kNoon, "2h 5m 3s"},
      {kNoon - 25 * 3600, kNoon, "1 d"},
      {kNoon - 47 * 3600, kNoon, "2 d"},
      // Under an hour, but on the day before: the calendar days.
      {kMidnight - 20 * 60, kMidnight + 10 * 60, "1 d"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chat::TimeAgoText(c.posted, c.now), c.text) << c.posted << " at " << c.now;
}

// In UTF-8 these letters take two bytes, so 140 of them are 280 bytes. A limit counted in bytes
// would keep 70 letters, or split one at an odd length.
TEST(ChatMessages, CutAfter140CharactersBetweenCharacters) {
  std::string exact, longer;
  for (int i = 0; i < 140; ++i)
    exact += "é";
  longer = exact + "ü";
  EXPECT_EQ(chat::CutMessage(exact), exact);
  EXPECT_EQ(chat::CutMessage(longer), exact);
}

// The expiry is narrowed to the record's 32 bits, which the times used here fit. The ids of avatar
// and target are text in the record.
AllianceChatData Request(int32_t id, int32_t status, int32_t uid, int64_t expires) {
  AllianceChatData data;
  data.Chat_id = id;
  data.Type = chat::kReinforcement;
  data.Status = status;
  data.Uid = uid;
  data.Avatar = "7";
  data.TargetId = "55";
  data.MExpired = int32_t(expires);
  data.SenderUid = 3;
  data.SenderName = "Odo";
  data.MonsterBoothLv = 8;
  return data;
}

// The lend button: not on one's own request, not on a fulfilled one, and not a day past the expiry.
TEST(ChatEntriesFromAlliance, LendingIsOfferedOnOthersOpenRequests) {
  constexpr int32_t me = 9;
  // Entry 2 is the player's own and entry 3 has status 2. Entry 4 expired one second less than a
  // day ago and can still be lent to; entry 5, one second more than a day, cannot.
  struct Case {
    AllianceChatData data;
    bool lend;
  } cases[] = {
      {Request(1, 1, 4, kNoon + 3600), true},       {Request(2, 1, me, kNoon + 3600), false},
      {Request(3, 2, 4, kNoon + 3600), false},      {Request(4, 1, 4, kNoon - 86400 + 1), true},
      {Request(5, 1, 4, kNoon - 86400 - 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chat::FromAlliance(c.data, kNoon, me).isActiveLendButton, c.lend) << c.data.Chat_id;

  const ChatEntry entry = chat::FromAlliance(Request(1, 1, 4, kNoon), kNoon, me);
  EXPECT_TRUE(entry.isAllianceChat);
  EXPECT_EQ(entry.targetID, 55);
  EXPECT_EQ(entry.userAvatar, "avatar_7");
  EXPECT_EQ(entry.senderName, "Odo");
  EXPECT_EQ(entry.monsterBoothLv, 8);
  EXPECT_EQ(entry.expiredTime, "2026-12-30 12:00");

  // This target is no plain number, so it is kept as text and the numeric target stays 0. The name
  // and booth level set by the helper must not come through for a replay.
  AllianceChatData replay = Request(6, 0, 4, 0);
  replay.Type = chat::kReplay;
  replay.TargetId = "4-1798631000";
  const ChatEntry shared = chat::FromAlliance(replay, kNoon, me);
  EXPECT_EQ(shared.replayTargetID, "4-1798631000");
  EXPECT_EQ(shared.targetID, 0);
  EXPECT_EQ(shared.senderName, "NULL!") << "only a request names who fulfilled it";
  EXPECT_EQ(shared.monsterBoothLv, 0);
}

// Takes the ids in the order of a server reply, newest first.
std::vector<ChatEntry> GlobalBatch(std::vector<int32_t> ids) {
  std::vector<ChatEntry> batch;
  for (int32_t id : ids) {
    GlobalChatData data;
    data.Chat_id = id;
    data.Time = int32_t(kNoon);
    batch.push_back(chat::FromGlobal(data, kNoon));
  }
  return batch;
}

std::vector<ChatEntry> AllianceBatch(std::vector<int32_t> ids) {
  std::vector<ChatEntry> batch;
  for (int32_t id : ids)
    batch.push_back(chat::FromAlliance(Request(id, 1, 4, kNoon), kNoon, 9));
  return batch;
}

// Uses at(), which throws when the feed holds fewer rows than asked for, so a short list fails the
// test instead of being read past its end.
std::vector<int32_t> Front(const ChatFeed& feed, int count) {
  std::vector<int32_t> ids;
  for (int i = 0; i < count; ++i)
    ids.push_back(feed.existChats.at(size_t(i)).chatID);
  return ids;
}

// A batch arrives newest first; its new entries stand at the front oldest first, one row each.
TEST(ChatFeedTest, BatchesAppendTheirNewEntriesInOrder) {
  ChatFeed feed;
  // An empty reply must not use up the first-time flag, or the first real batch would no longer
  // ask for a rebuild.
  EXPECT_EQ(feed.Append(false, {}).added, 0);
  EXPECT_TRUE(feed.isFirstTimeGlobalChat) << "an empty reply changes nothing";

  ChatFeed::Appended first = feed.Append(false, GlobalBatch({5, 3, 1}));
  EXPECT_TRUE(first.rebuild);
  EXPECT_EQ(first.added, 3);
  EXPECT_EQ(feed.lastGlobalChatID, 5);
  EXPECT_EQ(Front(feed, 3), (std::vector<int32_t>{1, 3, 5}));

  // The new pair goes in front of the earlier rows, turned round within itself: 8, 7 arrives and
  // 7, 8 stands at the front.
  ChatFeed::Appended next = feed.Append(false, GlobalBatch({8, 7}));
  EXPECT_FALSE(next.rebuild);
  EXPECT_EQ(next.added, 2);
  EXPECT_EQ(Front(feed, 2), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(feed.lastGlobalChatID, 8);
}

// Two polls that overlapped bring the same entries twice: the second adds no row and keeps the last id.
TEST(ChatFeedTest, AnOverlappingReplyAddsNoDoubledRow) {
  ChatFeed feed;
  feed.Append(true, AllianceBatch({2, 1}));
  EXPECT_EQ(feed.Append(true, AllianceBatch({4, 3})).added, 2);
  ChatFeed::Appended again = feed.Append(true, AllianceBatch({4, 3}));
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(feed.lastAllianceChatID, 4);
  // Entry 4 is already held and 5 is not, so a half-known batch adds one row.
  ChatFeed::Appended partly = feed.Append(true, AllianceBatch({5, 4}));
  EXPECT_EQ(partly.added, 1);
  EXPECT_EQ(feed.existChats.front().chatID, 5);
  EXPECT_EQ(feed.lastAllianceChatID, 5);
  // A reply older than the last id held never takes it back.
  feed.Append(true, AllianceBatch({3}));
  EXPECT_EQ(feed.lastAllianceChatID, 5);
}

// A channel's first batch empties the shared list; duplicates count within a channel only.
TEST(ChatFeedTest, AFirstBatchStartsTheListAfresh) {
  ChatFeed feed;
  feed.Append(true, AllianceBatch({2, 1}));
  // The two alliance rows are dropped by this rebuild, which leaves the single global one.
  ChatFeed::Appended global = feed.Append(false, GlobalBatch({2}));
  EXPECT_TRUE(global.rebuild);
  EXPECT_EQ(global.added, 1) << "an alliance entry of the same id is another entry";
  EXPECT_EQ(feed.existChats.size(), 1u);

  // Restarting sets the last id back to 0 and makes the next batch a first one again, so entry 9
  // replaces entry 2 instead of joining it.
  feed.RestartGlobal();
  EXPECT_EQ(feed.lastGlobalChatID, 0);
  ChatFeed::Appended fresh = feed.Append(false, GlobalBatch({9}));
  EXPECT_TRUE(fresh.rebuild);
  EXPECT_EQ(feed.existChats.size(), 1u);
  EXPECT_EQ(feed.lastGlobalChatID, 9);
}

}  // namespace
