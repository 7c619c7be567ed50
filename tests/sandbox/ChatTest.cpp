#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Players.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

constexpr int32_t kApplyToJoin = 2;

// Four players of one sandbox: a (large town) founds an alliance, b and c may join it, d stays out.
class Chats : public SandboxPlayers {
 protected:
  void SetUp() override { LogIn(4, {{'a', "large"}}); }

  int32_t Found(WireClient& leader, int32_t type) { return CreateAlliance(leader, "Riverwatch", type)->sAId; }
  std::unique_ptr<R_SendGlobalChat> SayGlobal(WireClient& client, const std::string& language,
                                              const std::string& text) {
    return Ask<R_SendGlobalChat>(client, [&](R_SendGlobalChat& command) {
      command.cLn = language;
      command.cMsg = text;
    });
  }
  std::unique_ptr<R_SendAllianceChat> SayAlliance(WireClient& client, const std::string& text) {
    return Ask<R_SendAllianceChat>(client, [&](R_SendAllianceChat& command) { command.cMsg = text; });
  }
  std::vector<GlobalChatData> Global(WireClient& client, const std::string& language, int32_t maxId = 0) {
    auto reply = Ask<R_GetGlobalChat>(client, [&](R_GetGlobalChat& command) {
      command.cLn = language;
      command.cMaxId = maxId;
    });
    EXPECT_TRUE(reply->sChats) << "an empty list is still a list";
    return reply->sChats.value_or(std::vector<GlobalChatData>{});
  }
  std::vector<AllianceChatData> OfAlliance(WireClient& client, int32_t aid, int32_t maxId = 0) {
    auto reply = Ask<R_GetAllianceChat>(client, [&](R_GetAllianceChat& command) {
      command.cAId = aid;
      command.cMaxId = maxId;
    });
    EXPECT_TRUE(reply->sChats);
    return reply->sChats.value_or(std::vector<AllianceChatData>{});
  }
  int32_t Delete(WireClient& client, int32_t aid, int32_t chatId) {
    return Ask<R_CheckAllianceChatDelete>(client,
                                          [&](R_CheckAllianceChatDelete& command) {
                                            command.cAId = aid;
                                            command.cChatId = chatId;
                                          })
        ->sIsDelete;
  }
  static std::string NameOf(const WireClient& client) { return "Guest_" + std::to_string(client.Uid); }
};

// Each language channel holds its own entries; ids run in one sequence over the channels and the alliances;
// a fetch gives the newest 50 above the id asked for, newest first.
TEST_F(Chats, GlobalChannelsFetchTheNewestAboveTheLastId) {
  const int32_t first = SayGlobal(a, "EN", "hello")->sChat_id;
  const int32_t french = SayGlobal(b, "FR", "bonjour")->sChat_id;
  const int32_t aid = Found(a, 1);
  const int32_t inAlliance = SayAlliance(a, "inside")->sChat_id;
  EXPECT_GT(aid, 0);
  EXPECT_GT(french, first);
  EXPECT_GT(inAlliance, french);

  const std::vector<GlobalChatData> english = Global(c, "EN");
  ASSERT_EQ(english.size(), 1u);
  EXPECT_EQ(english[0].Chat_id, first);
  EXPECT_EQ(english[0].Uid, a.Uid);
  EXPECT_EQ(english[0].NickName, NameOf(a));
  EXPECT_EQ(english[0].Msg, "hello");
  EXPECT_EQ(english[0].Type, 1);
  EXPECT_EQ(english[0].Color, 1);
  EXPECT_GT(english[0].Time, 0);
  EXPECT_TRUE(Global(c, "EN", first).empty());

  for (int i = 0; i < 54; ++i)
    SayGlobal(b, "EN", "line " + std::to_string(i));
  const std::vector<GlobalChatData> batch = Global(c, "EN");
  ASSERT_EQ(batch.size(), 50u);
  EXPECT_EQ(batch.front().Msg, "line 53");
  EXPECT_EQ(batch.back().Msg, "line 4");
  EXPECT_EQ(Global(c, "EN", batch[1].Chat_id).size(), 1u);
}

// A message is kept to its first 140 characters, cut between characters; an empty message, an unknown
// channel and a message in no UTF-8 are refused and keep nothing.
TEST_F(Chats, MessagesAreCutAndCheckedAsTheyArrive) {
  std::string long_text;
  for (int i = 0; i < 141; ++i)
    long_text += "é";
  SayGlobal(a, "EN", long_text);
  std::string kept;
  for (int i = 0; i < 140; ++i)
    kept += "é";
  ASSERT_EQ(Global(b, "EN").size(), 1u);
  EXPECT_EQ(Global(b, "EN")[0].Msg, kept);

  EXPECT_NE(SayGlobal(a, "EN", "")->ResultFlag, 0);
  EXPECT_NE(SayGlobal(a, "XX", "hi")->ResultFlag, 0);
  EXPECT_EQ(Global(b, "EN").size(), 1u);
}

// The alliance chat serves its members only; joining and leaving post their coloured lines.
TEST_F(Chats, TheAllianceChatIsItsMembers) {
  const int32_t aid = Found(a, 1);
  EXPECT_EQ(SayAlliance(d, "let me in")->sStatus, 2) << "in no alliance";
  EXPECT_EQ(Ask<R_AllianceJoinFree>(b, [&](R_AllianceJoinFree& command) { command.cAId = aid; })->sStatus, 1);
  EXPECT_EQ(SayAlliance(b, "hi all")->sStatus, 1);
  EXPECT_TRUE(OfAlliance(d, aid).empty()) << "an outsider reads nothing";

  std::vector<AllianceChatData> chat = OfAlliance(a, aid);
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat[0].Msg, "hi all");
  EXPECT_EQ(chat[0].Aid, aid);
  EXPECT_EQ(chat[1].Color, 2);
  EXPECT_EQ(chat[1].Uid, b.Uid);
  EXPECT_EQ(chat[1].Msg, NameOf(b) + " joined the alliance.");

  EXPECT_EQ(Ask<R_AllianceLeave>(b, [](auto&) {})->sStatus, 1);
  EXPECT_TRUE(OfAlliance(b, aid).empty()) << "gone with him";
  chat = OfAlliance(a, aid, chat[0].Chat_id);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0].Color, 3);
  EXPECT_EQ(chat[0].Uid, b.Uid);
}

// An application is an open kind-5 entry naming the applicant; a member deletes it by its own id once it
// is answered, never before, and nobody outside deletes it.
TEST_F(Chats, AnAnsweredApplicationIsDeletedByItsEntry) {
  const int32_t aid = Found(a, kApplyToJoin);
  Ask<R_AllianceSendRequest>(c, [&](R_AllianceSendRequest& command) {
    command.cAId = aid;
    command.cDesc = "take me";
  });
  std::vector<AllianceChatData> chat = OfAlliance(a, aid);
  ASSERT_EQ(chat.size(), 1u);
  const AllianceChatData application = chat[0];
  EXPECT_EQ(application.Type, 5);
  EXPECT_EQ(application.Status, 1);
  EXPECT_EQ(application.TargetId, std::to_string(c.Uid));
  EXPECT_EQ(application.Msg, "take me");

  EXPECT_EQ(Delete(a, aid, application.Chat_id), 0) << "still waiting";
  EXPECT_EQ(Delete(a, aid, c.Uid), 0) << "the applicant is no entry";
  Ask<R_AllianceAcceptRequest>(a, [&](R_AllianceAcceptRequest& command) { command.cAUid = c.Uid; });
  EXPECT_EQ(Delete(d, aid, application.Chat_id), 0) << "no member";
  EXPECT_EQ(Delete(a, aid + 1, application.Chat_id), 0) << "another alliance";
  EXPECT_EQ(Delete(a, aid, application.Chat_id), 1);
  EXPECT_EQ(Delete(a, aid, application.Chat_id), 0) << "gone";
  chat = OfAlliance(a, aid);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0].Color, 2) << "only the join line is left";
  EXPECT_EQ(Delete(a, aid, chat[0].Chat_id), 0) << "a line is no request";
}

// A recruitment post stands in the global chat of the alliance's language and in its own, naming it.
TEST_F(Chats, ARecruitmentPostGoesToBothChats) {
  const int32_t aid = Found(a, 1);
  EXPECT_EQ(Ask<R_AllianceRecruit>(a, [](R_AllianceRecruit& command) { command.cMsg = "join us"; })->sStatus,
            1);
  const std::vector<GlobalChatData> global = Global(d, "EN");
  ASSERT_EQ(global.size(), 1u);
  EXPECT_EQ(global[0].Type, 2);
  EXPECT_EQ(global[0].TargetId, aid);
  EXPECT_EQ(global[0].Msg, "join us");
  EXPECT_TRUE(Global(d, "FR").empty());
  const std::vector<AllianceChatData> own = OfAlliance(a, aid);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Type, 2);
  EXPECT_EQ(own[0].TargetId, std::to_string(aid));
}

}  // namespace
}  // namespace sandbox_test
