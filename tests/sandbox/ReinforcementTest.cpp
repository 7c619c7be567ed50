#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Players.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/session/HeartbeatCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

constexpr int64_t kStart = 1'900'000'000;
constexpr int64_t kDay = 24 * 60 * 60;

// One alliance of a (rival: a level-1 monster booth, so loans up to level 15), b (veteran: monsters 14 to 16
// at level 30, 4 and 6 at level 3) and c (starter, no booth); d (large) stays out.
class Reinforcements : public SandboxPlayers {
 protected:
  void SetUp() override {
    sandbox.Control("clock", "now=" + std::to_string(kStart * 1000));
    LogIn(4, {{'a', "rival"}, {'b', "veteran"}, {'d', "large"}});
    auto created = CreateAlliance(a, "Riverwatch", 1, 0, "By the river");
    ASSERT_EQ(created->sStatus, 1);
    aid = created->sAId;
    for (WireClient* member : {&b, &c})
      ASSERT_EQ(JoinAlliance(*member, aid), 1);
  }

  int32_t Request(WireClient& client, std::string message = "A monster for the raid, please") {
    return Ask<R_AllianceRequestReinforcement>(client, [&](auto& command) { command.cDesc = message; })
        ->sStatus;
  }
  int32_t Lend(WireClient& lender, const WireClient& requester, int32_t monster) {
    return Ask<R_AllianceSendReinforcement>(lender,
                                            [&](auto& command) {
                                              command.cRUid = requester.Uid;
                                              command.cMId = monster;
                                            })
        ->sStatus;
  }
  std::unique_ptr<R_AllianceGetReinforecementInfo> Info(WireClient& client) {
    return Ask<R_AllianceGetReinforecementInfo>(client, [](auto&) {});
  }
  int32_t StatusOf(WireClient& owner, int32_t monster) {
    auto list = Ask<R_GetMyMonsters>(owner, [](auto&) {});
    for (const MonsterData& record : list->sMonsters.value_or(std::vector<MonsterData>{}))
      if (record.Id == monster) return record.Status;
    ADD_FAILURE() << "no monster " << monster;
    return -1;
  }
  // Moves the clock; a day on, the sessions have ended and the phones log in again.
  void At(int64_t seconds) {
    sandbox.Control("clock", "now=" + std::to_string((kStart + seconds) * 1000));
    if (seconds < kDay) return;
    for (auto [client, device] :
         {std::pair{&a, "phone-a"}, {&b, "phone-b"}, {&c, "phone-c"}, {&d, "phone-d"}})
      ASSERT_EQ(client->LogIn(device), 200);
  }

  int32_t aid = 0;
};

// A request, a loan within the requester's booth cap, and the borrowed monster in the requester's info: one
// loan at a time, one request at a time, and a lent monster lends no more.
TEST_F(Reinforcements, AMemberLendsAnIdleMonsterWithinTheCapToAnOpenRequest) {
  auto before = Info(a);
  ASSERT_TRUE(before->sReinforcement);
  EXPECT_EQ(before->sReinforcement->Id, 0);
  EXPECT_EQ(before->sCanRequest, 1);

  auto asked = Ask<R_AllianceRequestReinforcement>(a, [](auto& command) { command.cDesc = "For the raid"; });
  ASSERT_EQ(asked->sStatus, 1);
  EXPECT_EQ(Request(a), 4) << "the first request is still open";
  auto entry = [&] {
    auto chat = Ask<R_GetAllianceChat>(c, [&](auto& command) { command.cAId = aid; });
    for (const AllianceChatData& row : chat->sChats.value_or(std::vector<AllianceChatData>{}))
      if (row.Chat_id == asked->sChat_id) return row;
    ADD_FAILURE() << "no entry " << asked->sChat_id;
    return AllianceChatData{};
  };
  auto open = entry();
  EXPECT_EQ(open.Type, 3);
  EXPECT_EQ(open.Status, 1);
  EXPECT_EQ(open.TargetId, std::to_string(a.Uid)) << "a loan names the requester";
  EXPECT_EQ(open.MonsterBoothLv, 1);
  EXPECT_EQ(Info(a)->sCanRequest, 0);

  EXPECT_EQ(Lend(b, a, 14), 4) << "level 30 is above a level-1 booth's cap";
  EXPECT_EQ(StatusOf(b, 14), 0) << "a refused loan changes nothing";
  At(60);
  EXPECT_EQ(Lend(b, a, 4), 1);
  EXPECT_EQ(StatusOf(b, 4), 1);
  auto fulfilled = entry();
  EXPECT_EQ(fulfilled.Status, 2);
  EXPECT_EQ(fulfilled.SenderUid, b.Uid);
  EXPECT_EQ(fulfilled.MId, 4);

  auto after = Info(a);
  ASSERT_TRUE(after->sReinforcement);
  EXPECT_EQ(after->sReinforcement->Id, 4);
  EXPECT_EQ(after->sReinforcement->Level, 3);
  EXPECT_EQ(after->sReinforcement->Expired, kStart + 60 + kDay);
  EXPECT_EQ(after->sSenderId, b.Uid);
  EXPECT_EQ(after->sCanRequest, 1) << "no request of his is open; asking again is refused for the loan";

  EXPECT_EQ(Request(a), 2) << "he holds a borrowed monster";
  EXPECT_EQ(Lend(c, a, 4), 2) << "the request is answered";
  EXPECT_EQ(Request(c), 1);
  EXPECT_EQ(Lend(b, c, 4), 4) << "monster 4 is lent already";
  EXPECT_EQ(Lend(b, c, 6), 4) << "c has no monster booth, so no monster fits";
}

// Loans need a fellow member's open request: another alliance, oneself, no request, or one a day old are
// refused, nothing lost; a day after the loan the monster goes home and the borrower may ask again.
TEST_F(Reinforcements, RequestsAndLoansLastADay) {
  EXPECT_EQ(Request(d), 3) << "in no alliance";
  EXPECT_EQ(Lend(b, c, 4), 2) << "c asked for nothing";
  EXPECT_EQ(Request(a), 1);
  EXPECT_EQ(Lend(a, a, 4), 3) << "his own request";
  EXPECT_EQ(Lend(d, a, 8), 3) << "d is not of the alliance";
  EXPECT_EQ(StatusOf(d, 8), 0);

  At(kDay + 1);
  EXPECT_EQ(Lend(b, a, 4), 2) << "a's request ended";
  EXPECT_EQ(Request(a), 1);
  EXPECT_EQ(Lend(b, a, 4), 1);
  EXPECT_EQ(StatusOf(b, 4), 1);

  At(2 * kDay + 2);
  EXPECT_EQ(StatusOf(b, 4), 0) << "the loan ended";
  auto info = Info(a);
  ASSERT_TRUE(info->sReinforcement);
  EXPECT_EQ(info->sReinforcement->Id, 0);
  EXPECT_EQ(info->sCanRequest, 1);
  EXPECT_EQ(Request(a), 1);
}

// Another player's monster is shown only to his fellow members.
TEST_F(Reinforcements, AMonsterIsShownToFellowMembersOnly) {
  auto ask = [&](WireClient& viewer, const WireClient& owner, int32_t monster) {
    return Ask<R_GetOneMonster>(viewer, [&](auto& command) {
      command.cUid = owner.Uid;
      command.cId = monster;
    });
  };
  auto shown = ask(c, b, 14);
  ASSERT_TRUE(shown->sMonster);
  EXPECT_EQ(shown->sMonster->Id, 14);
  EXPECT_EQ(shown->sMonster->Level, 30);
  EXPECT_FALSE(ask(d, b, 14)->sMonster) << "d is not of the alliance";
  EXPECT_FALSE(ask(c, b, 99)->sMonster) << "no such monster";
}

// The heartbeat tells officers of an application (3), the applicant of its answer (4) and a member of a
// change of his place made by another (5); nobody is told of what he did himself.
TEST_F(Reinforcements, AllianceNoticesReachThePlayersConcerned) {
  auto notices = [&](WireClient& client) {
    auto beat = Ask<R_HeartBeat>(client, [&](R_HeartBeat& command) {
      command.cSessionId = client.SessionId;
      command.cIsFirst = 2;
      command.cOsType = 2;
    });
    std::vector<int32_t> kinds;
    for (const NoticeData& notice : beat->sNotices.value_or(std::vector<NoticeData>{}))
      kinds.push_back(notice.NId);
    return kinds;
  };
  for (WireClient* client : {&a, &b, &c, &d})
    notices(*client);  // what the joins left

  ASSERT_EQ(Ask<R_AllianceEdit>(a,
                                [&](R_AllianceEdit& command) {
                                  command.cAId = aid;
                                  command.cASymbol = 7;
                                  command.cAType = 2;
                                  command.cALanguage = "EN";
                                  command.cAWarFre = 1;
                                  command.cADesc = "By the river";
                                })
                ->sStatus,
            1);
  ASSERT_EQ(Ask<R_AlliancePromoteOfficer>(a, [&](auto& command) { command.cAUid = b.Uid; })->sStatus, 1);
  EXPECT_EQ(notices(b), std::vector<int32_t>{5});
  EXPECT_EQ(notices(a), std::vector<int32_t>{});

  ASSERT_EQ(Ask<R_AllianceSendRequest>(d, [&](auto& command) { command.cAId = aid; })->sStatus, 1);
  EXPECT_EQ(notices(a), std::vector<int32_t>{3});
  EXPECT_EQ(notices(b), std::vector<int32_t>{3});
  EXPECT_EQ(notices(c), std::vector<int32_t>{}) << "a plain member cannot answer";

  ASSERT_EQ(Ask<R_AllianceRefuseRequest>(b, [&](auto& command) { command.cAUid = d.Uid; })->sStatus, 1);
  EXPECT_EQ(notices(d), std::vector<int32_t>{4});
  ASSERT_EQ(Ask<R_AllianceKickOut>(b, [&](auto& command) { command.cAUid = c.Uid; })->sStatus, 1);
  EXPECT_EQ(notices(c), std::vector<int32_t>{5});
}

}  // namespace
}  // namespace sandbox_test
