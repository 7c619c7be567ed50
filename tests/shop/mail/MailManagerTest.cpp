/*
 * Drives the two mailboxes, system mails and gifts, through real requests whose replies are
 * written out as JSON. A fetch sends the highest id known and merges the reply into both boxes;
 * reading a mail adds its id to one list of marks, saved to a file under the player's id.
 * Collecting a gift grants its stacks through CurrencyManager and CardManager and removes it from
 * its box. The boxes are singletons, so Relaunch clears their memory while the marks file stays on
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "collection/model/CardManager.h"
#include "foundation/GameResetManager.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/SysMailManager.h"

using ConfigLib::testing::Cells;
using TorvProtocol::MailData;

namespace {

// Lays out each number as four bytes, lowest first, the form of the marks file. The cast to
// unsigned makes the shifts work on the bit pattern, so -4 becomes FC FF FF FF.
std::string Bytes(std::initializer_list<int32_t> fields) {
  std::string out;
  for (int32_t field : fields)
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>((static_cast<uint32_t>(field) >> (8 * i)) & 0xFF));
  return out;
}

// Starts as user 17 with 1000 gold and 10 diamonds, the base for the totals in the collect tests.
// The limits are set before the gold because SetGold clamps to them.
class Mail : public shoptest::ShopFixture {
 protected:
  Mail() {
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    tables.Put("tConsumables", {Cells({{0, "64"}, {1, "Item_A"}}), Cells({{0, "120"}, {1, "Item_B"}}),
                                Cells({{0, "130"}, {1, "Item_C"}})});
    tables.Put("tRuneResearchLab", {});
    LogIn(17);
    CurrencyManager* c = CurrencyManager::Instance();
    c->GoldLimit = 4000;
    c->FaithLimit = 4000;
    c->SetGold(1000);
    c->SetDiamonds(10);
  }

  static void LogIn(int32_t uid) { AccountManager::instance().AccountInfo().SetUId(uid); }

  // A launch's fetch: every data manager reset, then the reply "Chats" and "Gifts" answered.
  void Fetch(const std::string& chats, const std::string& gifts) {
    // Nothing is reset here, so a second Fetch merges into the mails already listed; a test that
    // wants empty boxes calls Relaunch first.
    NetworkGame::RequestGetSystemMails("EN", MailManager::MaxId());
    auto queued = TakeQueued();
    // A fatal assertion leaves only this helper, not the test that called it, but it does stop
    // queued[0] from being read when nothing was sent.
    ASSERT_EQ(queued.size(), 1u);
    Answer(*queued[0], R"({"Chats":)" + chats + R"(,"Gifts":)" + gifts + "}");
  }
  void Relaunch() { GameResetManager::ClearData(); }

  // Keeps the order of the box, so a comparison checks the sorting as well as the content.
  static std::vector<int32_t> Ids(const MailManager& box) {
    std::vector<int32_t> ids;
    for (const auto& mail : box.AllMails())
      ids.push_back(mail->Id);
    return ids;
  }

  SysMailManager& sys = *SysMailManager::Instance();
  GiftMailManager& gifts = *GiftMailManager::Instance();
  std::filesystem::path file = MailManager::ReadMailsPath();
};

constexpr const char* kChats = R"([{"Id":1,"Title":"a","Time":100},{"Id":3,"Title":"b","Time":300}])";
// Each kind of reward is in this one gift: diamonds 61, gold 62, stamina 65 and a key 67 go to the
// currencies, while 64 and 120 are cards. The trainer card makes the seventh reward.
constexpr const char* kGift = R"([{"Id":5,"Title":"Gift","Time":200,
    "Consumables":[{"Id":61,"Num":5},{"Id":62,"Num":100},{"Id":65,"Num":2},{"Id":67,"Num":1},
                   {"Id":64,"Num":3},{"Id":120,"Num":2}],
    "TrainerCards":[{"TrainerId":6000001,"Type":2,"Star":1}]}])";

TEST_F(Mail, FetchesMergeByIdKeepTheListedStateAndAskOnlyForNewerMail) {
  Fetch(kChats, kGift);
  EXPECT_EQ(Ids(sys), (std::vector<int32_t>{3, 1})) << "newest first";
  EXPECT_EQ(sys.UnreadMailNum(), 2);
  // The highest id is taken over both boxes: the system mails end at 3 and the gift has 5.
  EXPECT_EQ(MailManager::MaxId(), 5);
  ASSERT_EQ(gifts.AllMails().size(), 1u);
  EXPECT_EQ(gifts.AllMails()[0]->Rewards.size(), 7u) << "six stacks and a trainer card";
  EXPECT_EQ(gifts.AllMails()[0]->Rewards.back(), (TorvProtocol::MailRwdData{1, 6000001, 1, 2, 1}));

  sys.ReadMail(3);
  NetworkGame::RequestGetSystemMails("EN", MailManager::MaxId());
  auto queued = TakeQueued();
  EXPECT_EQ(Sent(*queued.at(0)), R"(390007 {"Ln":"EN","MaxId":5})");
  // Mail 3 comes back with a new title and time, and mail 9 is new but older than the rest. Had
  // the repeat replaced the listed mail, its title would change and its read mark could be lost.
  Answer(*queued[0], R"({"Chats":[{"Id":3,"Title":"again","Time":900},{"Id":9,"Time":50}],"Gifts":[]})");
  EXPECT_EQ(Ids(sys), (std::vector<int32_t>{3, 1, 9})) << "a read, uncollected mail sorts by time";
  EXPECT_EQ(sys.AllMails()[0]->Title, "b") << "the listed mail stays as it was";
  EXPECT_FALSE(sys.AllMails()[0]->UnRead);
  EXPECT_EQ(MailManager::MaxId(), 9);
  // Mails 1 and 9 are unread; the repeat of 3 does not count again.
  EXPECT_EQ(sys.UnreadMailNum(), 2);
}

// A result of -1 puts a first. The read flag alone moves nothing: a read mail sinks below an
// unread one only once it is collected too. Among read mails an uncollected one leads whatever its
// time, and otherwise the newer leads.
TEST_F(Mail, MailOrderSinksReadAndCollectedMailsAndIsNewestFirstOtherwise) {
  auto mail = [](int64_t time, bool unread, int rewarded) {
    MailData m;
    m.Time = time;
    m.UnRead = unread;
    m.IsRewarded = rewarded;
    return m;
  };
  struct Case {
    MailData a, b;
    int expected;
  } cases[] = {
      {mail(100, true, 0), mail(200, false, 1), -1},   // an unread gift before a newer collected one
      {mail(100, false, 0), mail(200, false, 0), 1},   // two read mails newest first
      {mail(300, false, 0), mail(200, true, 0), -1},   // read but uncollected sorts by time
      {mail(300, false, 1), mail(200, true, 0), 1},    // read and collected sinks below unread
      {mail(100, false, 0), mail(900, false, 1), -1},  // uncollected before collected among read ones
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.Time << " vs " << c.b.Time;
}

TEST_F(Mail, ReadMarksSurviveARelaunchAndDoNotPassToAnotherAccount) {
  Fetch(kChats, kGift);
  sys.ReadMail(1);
  gifts.ReadMail(5);
  sys.ReadMail(1);  // already read: nothing, no rewrite
  EXPECT_EQ(sys.UnreadMailNum(), 1);
  EXPECT_EQ(gifts.UnreadMailNum(), 0);
  // The file holds the user id, the number of marks, then the ids in the order they were read.
  // Both boxes write to the same list, so system mail 1 and gift 5 stand side by side.
  EXPECT_EQ(base::ReadFile(file), Bytes({17, 2, 1, 5}));

  Relaunch();
  EXPECT_EQ(MailManager::MaxId(), 0);
  EXPECT_TRUE(sys.AllMails().empty());
  // The reply describes the mails just as before, so the lower unread counts can come only from
  // the marks on disk.
  Fetch(kChats, kGift);
  EXPECT_EQ(sys.UnreadMailNum(), 1);
  EXPECT_EQ(gifts.UnreadMailNum(), 0);

  // The new id is set before the relaunch, so the mails that follow are matched as user 18 against
  // a file that still names 17.
  LogIn(18);
  Relaunch();
  Fetch(kChats, kGift);
  EXPECT_EQ(sys.UnreadMailNum(), 2) << "user 17's marks are not user 18's";
  EXPECT_EQ(gifts.UnreadMailNum(), 1);
  sys.ReadMail(3);
  // The file holds one player at a time: this save replaces user 17's marks.
  EXPECT_EQ(base::ReadFile(file), Bytes({18, 1, 3}));
}

// Each round first makes mark 42 in memory, then overwrites the file behind the manager's back and
// loads it. A surviving 42 means the load left the list alone, which only the empty file does. A
// failed load can still change the list: the oversized count yields 1 and 3 and returns false.
TEST_F(Mail, TheMarksFileIsReadAsFarAsItReallyHoldsIds) {
  struct Case {
    std::string bytes;
    bool loaded;
    std::vector<int32_t> marks;
  } cases[] = {
      {"", false, {42}},                            // empty: the marks in memory stay
      {Bytes({17, 0}), true, {}},                   // no ids: the marks are emptied
      {Bytes({17, 1000000, 1, 3}), false, {1, 3}},  // a count past the end: a failed read, the ids held stay
      {Bytes({17, -4, 1}), true, {}},               // a negative count
      {Bytes({17}), false, {}},                     // cut short
      {Bytes({99, 1, 1}), false, {}},               // another player's
  };
  for (const Case& c : cases) {
    Relaunch();
    LogIn(17);
    Fetch(R"([{"Id":42,"Time":1}])", "[]");
    sys.ReadMail(42);
    base::WriteFileAtomic(file, c.bytes);
    EXPECT_EQ(MailManager::LoadReadInfo(), c.loaded) << c.bytes.size() << " bytes";
    EXPECT_EQ(MailManager::ReadMailList(), c.marks) << c.bytes.size() << " bytes";
  }
}

TEST_F(Mail, AGiftIsCollectedOnceWithItsOwnStacksAndTheServerTotalsWin) {
  Fetch("[]", kGift);
  NetworkGame::RequestCollectSysRwd(5);
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Sent(*queued[0]), R"(390008 {"Chat_id":5})");
  // The totals equal the client's own after the grant: 1000 + 100 gold and 10 + 5 diamonds. A
  // comparison with amounts taken before the grant would log a difference.
  Answer(*queued[0], R"({"Status":1,"Res":{"Gold":1100,"Faith":0,"Diamond":15,"Medals":0},
      "TrainerCards":[{"TrainerId":6000001,"Star":1,"Type":2,"CardId":77}]})");

  CurrencyManager* c = CurrencyManager::Instance();
  EXPECT_EQ(c->Gold(), 1100);
  EXPECT_EQ(c->Diamonds(), 15);
  EXPECT_EQ(c->CurStaminaInfo().Points(), 2);
  EXPECT_EQ(c->Keys(), 1);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(120), 2);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(64), 3) << "64 is an item when collected alone";
  EXPECT_TRUE(gifts.AllMails().empty());
  EXPECT_EQ(gifts.UnreadMailNum(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0)
      << "the server's totals are held against the client's after the grant, not the earlier snapshot";
  std::string event;
  for (const std::string& line : Events())
    if (line.starts_with("Collect_Gift_One Mail_ID")) event = line;
  EXPECT_EQ(
      event,
      "Collect_Gift_One Mail_ID=5 Mial_Title= ResInfo=Diamond: 5 , Gold: 100 , Stamina: 2 , Key: 1 "
      "CardInfo=CardID: 64 , Num: 3 | CardID: 120 , Num: 2 TrainerCardInfo=Id:6000001 , Type:2 , Star:1");

  // The same id again (a second reply, or a stale screen) finds no gift and grants nothing.
  gifts.RewardCollected(5, std::nullopt);
  EXPECT_EQ(c->Diamonds(), 15);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(120), 2);
}

TEST_F(Mail, ARefusedCollectGrantsNothingAndKeepsTheGift) {
  Fetch("[]", kGift);
  NetworkGame::RequestCollectSysRwd(5);
  auto queued = TakeQueued();
  // The reply carries totals although it refuses. They must not be adopted, so gold stays at 1000
  // and not 5000.
  Answer(*queued.at(0), R"({"Status":2,"Res":{"Gold":5000,"Faith":0,"Diamond":99,"Medals":0}})");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 10);
  EXPECT_EQ(gifts.AllMails().size(), 1u);
}

TEST_F(Mail, CollectAllGrantsTheReplyStacksAndRemovesOnlyListedGifts) {
  Fetch("[]", R"([{"Id":9,"Time":5},{"Id":11,"Time":6}])");
  // Reading 11 leaves 9 as the one unread gift, so the badge must reach 0 when 9 is collected.
  gifts.ReadMail(11);
  NetworkGame::RequestCollectAllSysRwd();
  auto queued = TakeQueued();
  // Id 5 is not in the box and is passed over, while 11 is listed but not collected and stays. The
  // rewards come from the reply's stacks, since the listed gifts carry none.
  Answer(*queued.at(0), R"({"Status":1,"CollectedChatIds":[5,9],"FullAwardChatsCount":1,
      "Consumables":[{"Id":63,"Num":50},{"Id":64,"Num":4},{"Id":60,"Num":1},{"Id":130,"Num":2}],
      "TrainerCards":[]})");
  EXPECT_EQ(Ids(gifts), std::vector<int32_t>{11});
  EXPECT_EQ(gifts.UnreadMailNum(), 0);
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 50);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(64), 0) << "only listed on collecting all";
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(60), 0);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(130), 2);
  // All four stacks are kept for display, including 64 and 60, which are not granted.
  EXPECT_EQ(gifts.AllRewards().size(), 4u);
  bool reported = false;
  for (const std::string& line : Events())
    reported |=
        line.starts_with("Collect_Gift_All Mail_Num=2 ResInfo=Faith: 50 CardInfo=CardID: 130 , Num: 2");
  EXPECT_TRUE(reported);
}

TEST_F(Mail, ARemovedGiftLeavesTheBadgeAtOnce) {
  Fetch("[]", R"([{"Id":9,"Time":5,"Expired":10},{"Id":11,"Time":6}])");
  ASSERT_EQ(gifts.UnreadMailNum(), 2);
  // Newest first puts gift 9, with time 5, at the back. It was never read, so its removal must
  // also lower the unread count.
  gifts.RemoveMail(gifts.AllMails().back());
  EXPECT_EQ(gifts.UnreadMailNum(), 1);
  gifts.RemoveMail(nullptr);
  EXPECT_EQ(gifts.UnreadMailNum(), 1);
}

}  // namespace
