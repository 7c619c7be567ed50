/*
 * Runs alliance, friend, leaderboard, chat and mail commands against literal replies and checks
 * the fields they fill. Much of it is about the difference between an absent list, an empty one
 * and a value of the wrong shape, which callers see as an unset optional, an empty vector or, for
 * a bad element, a ProtocolError. It also fixes the type of keys such as Avatar and TargetId,
 * which changes from record to record. Some commands are answered twice in a row to compare two
 * replies.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "protocol/social/FriendCommands.h"
#include "protocol/social/LeaderboardCommands.h"

namespace TorvProtocol {
namespace {

using testing::Answer;
using testing::Params;

// The client tells these classes apart by type alone. On the wire only the AId key separates the
// two info requests.
TEST(AllianceCommands, InfoClassesShareOneId) {
  R_AllianceGetInfo own;
  R_AllianceGetInfoByID byId;
  R_AllianceLeave leave;
  byId.cAId = 12;
  EXPECT_EQ(own.CmdId, 220019);
  EXPECT_EQ(byId.CmdId, 220019);
  EXPECT_EQ(Params(own), "{}");
  EXPECT_EQ(Params(leave), "{}");
  EXPECT_EQ(Params(byId), R"({"AId":12})");

  // An id of 0 with nothing else is a complete reply: the name and the member list stay unset
  // instead of becoming empty.
  ASSERT_TRUE(Answer(own, R"({"AId":"0"})"));
  EXPECT_EQ(own.sAId, 0);
  EXPECT_FALSE(own.sAName);
  EXPECT_FALSE(own.sMem);

  ASSERT_TRUE(Answer(byId, R"({"AId":"12","AName":"Gulls","ASymbol":"4","Mem":{"Uid":"1"}})"));
  EXPECT_EQ(byId.sASymbol, 4);
  EXPECT_EQ(byId.sMem, std::vector<AllianceMembersData>{});  // present but not a list: empty
}

// The same "12" becomes a number in a join request and stays text in a member record, so code that
// copies one into the other has to convert.
TEST(AllianceCommands, AvatarKindDependsOnTheRecord) {
  R_AllianceGetRequests requests;
  ASSERT_TRUE(Answer(requests, R"({"Requests":[{"Uid":"5","Avatar":"12","Time":"100"}]})"));
  EXPECT_EQ(requests.sRequests->at(0).Avatar, 12);

  R_AllianceGetInfo info;
  ASSERT_TRUE(Answer(info, R"({"Mem":[{"Uid":"5","Avatar":"12","Permission":"2"}]})"));
  EXPECT_EQ(info.sMem->at(0).Avatar, "12");
  EXPECT_EQ(info.sMem->at(0).Permission, 2);
}

TEST(AllianceCommands, EditSendsNoName) {
  R_AllianceEdit edit;
  edit.cAId = 3;
  edit.cASymbol = 9;
  edit.cAType = 2;
  edit.cALanguage = "EN";
  edit.cARep = 500;
  edit.cAWarFre = 1;
  edit.cADesc = "Friendly harbour folk";
  // The whole text is compared, so any key added to the edit request fails here, as does a change
  // of order.
  EXPECT_EQ(Params(edit), R"({"AId":3,"ASymbol":9,"AType":2,"ALanguage":"EN","ARep":500,"AWarFre":1,)"
                          R"("ADesc":"Friendly harbour folk"})");
}

TEST(AllianceCommands, ReinforcementWithTrainerCards) {
  R_AllianceGetReinforecementInfo none;
  ASSERT_TRUE(Answer(none, R"({"CanRequest":"1","Reinforcement":{"Id":"0"}})"));
  // An id of 0 with no other keys equals a default record: the optional is set, but it holds
  // nothing beyond defaults.
  EXPECT_EQ(none.sReinforcement, ReinforcementData{});
  EXPECT_EQ(none.sCanRequest, 1);

  R_AllianceGetReinforecementInfo lent;
  ASSERT_TRUE(Answer(lent, R"({"SenderId":"44","SenderName":"Ola","Reinforcement":{
      "Id":"16","Level":"20","Star":"3","SkillLevel":"2","Skil2Level":"1","Expired":"1767000000",
      "Trainers":{"TrainerId":"1"},
      "TCS4":{"TrainerId":"8","MStat":{"T":"5","V":"12.5","G":"0.5"},"Passive":{"Id":"3","Level":"2"},
              "Status":"1"}}})"));
  const ReinforcementData& monster = *lent.sReinforcement;
  EXPECT_EQ(monster.Skil2Level, 1);
  EXPECT_EQ(monster.Expired, 1767000000);
  // Trainers came as an object, not a list, and reads as a present but empty list.
  EXPECT_EQ(monster.Trainers, std::vector<TrainerCardInfo>{});
  ASSERT_TRUE(monster.TCS4);
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  // The comparison is exact, which works as 12.5 and 0.5 have exact binary forms.
  EXPECT_EQ(monster.TCS4->MStat, (TrainerCardInfoStat{5, 12.5f, 0.5f}));
  EXPECT_EQ(monster.TCS4->Passive, (TrainerCardInfoPassive{3, 2}));
  EXPECT_EQ(monster.TCS4->Status, 1);
  // The key was not sent, so the stat is unset. A null would have given a record of defaults
  // instead, as the gift test below shows.
  EXPECT_FALSE(monster.TCS4->BStat1);

  R_AllianceRequestReinforcement request;
  ASSERT_TRUE(Answer(request, R"({"Chat_id":"900"})"));
  // The reply has no Status, so 0 here does not mean that the request failed: the chat id was
  // delivered.
  EXPECT_EQ(request.sStatus, 0);
  EXPECT_EQ(request.sChat_id, 900);
}

TEST(FriendCommands, PresenceOfListsAndRecords) {
  R_GetFriendsList friends;
  // An empty list means no friends, while a reply without the key leaves the optional unset. Code
  // that shows the list has to check which one it got.
  ASSERT_TRUE(Answer(friends, R"({"Friends":[]})"));
  EXPECT_EQ(friends.sFriends, std::vector<FriendData>{});
  R_GetFriendsList failed;
  ASSERT_TRUE(Answer(failed, "{}"));
  EXPECT_FALSE(failed.sFriends);

  // Neither a text nor a list is a record, so both give defaults. The list is not searched, and
  // the player with Uid 4 inside it is not read.
  for (const char* results : {R"({"Results":"none"})", R"({"Results":[{"Uid":"4"}]})"}) {
    R_SearchPlayer search;
    ASSERT_TRUE(Answer(search, results));
    EXPECT_EQ(search.sResults, SearchPlayerData{}) << results;
  }

  R_GetRequestList requests;
  ASSERT_TRUE(Answer(requests, R"({"Requests":[{"Fuid":"3","Time":"1767225600123","Avatar":"7"}]})"));
  // This time needs 64 bits; 1767225600123 is far above 2147483647.
  EXPECT_EQ(requests.sRequests->at(0).Time, 1767225600123LL);
  EXPECT_EQ(requests.sRequests->at(0).Avatar, "7");

  R_AcceptRequest accept;
  accept.cFuid = 3;
  EXPECT_EQ(Params(accept), R"({"Fuid":3})");
  ASSERT_TRUE(Answer(accept, R"({"Info":{"Uid":"3","Level":"8"}})"));
  // A missing status is 0 even though the info arrived, so the two must be checked separately.
  EXPECT_EQ(accept.sStatus, 0);
  EXPECT_EQ(accept.sInfo->Level, 8);
}

TEST(LeaderboardCommands, PagesAndAwards) {
  R_GetLeaderboardPlayer players;
  // Rank 2 is also the value by which the catalogue picks this class when it reads a request with
  // id 310001.
  players.cRankType = 2;
  players.cPage = 2;
  int hash = 0;
  // A command that was given no serial sends 0.
  EXPECT_EQ(players.ToDictionary(hash).dump(), R"({"o":0,"c":"310001","p":{"RankType":2,"Page":2}})");
  ASSERT_TRUE(Answer(players, R"({"RewardTime":"86400"})"));
  EXPECT_EQ(players.sRewardTime, 86400);
  EXPECT_FALSE(players.sTopPlayers);
  ASSERT_TRUE(Answer(players, R"({"TopPlayers":[]})"));
  EXPECT_EQ(players.sTopPlayers, std::vector<LeaderboardTopPlayer>{});

  // The player class does not read the alliance list.
  R_GetLeaderboardPlayer other;
  // Unknown keys in a reply are skipped without an error, whereas the sandbox refuses a request
  // that has one.
  ASSERT_TRUE(Answer(other, R"({"TopAlliance":[{"Rank":"1"}]})"));
  EXPECT_FALSE(other.sTopPlayers);

  R_GetLeaderboardAwardsConfig awards;
  ASSERT_TRUE(Answer(awards, R"({"TopUserAwards":[{"Rank":"1"},{"Rank":"2","Awards":{}},
                                                  {"Awards":[{"Id":"62","Num":"500"}]}]})"));
  const auto& rows = *awards.sTopUserAwards;
  // Three rows, three outcomes: no Awards key leaves the list unset, an object in its place gives
  // an empty list, and a real list is read.
  EXPECT_FALSE(rows[0].Awards);
  EXPECT_EQ(rows[1].Awards, std::vector<GeneralCardData>{});
  EXPECT_EQ(rows[2].Awards, (std::vector<GeneralCardData>{{62, 500}}));
  EXPECT_FALSE(awards.sTopAllianceAwards);
}

TEST(ChatCommands, EntriesOfBothChats) {
  R_GetGlobalChat global;
  global.cLn = "EN";
  // MaxId was not set and still goes out as 0.
  EXPECT_EQ(Params(global), R"({"Ln":"EN","MaxId":0})");
  ASSERT_TRUE(Answer(global, "{}"));
  EXPECT_FALSE(global.sChats);
  ASSERT_TRUE(Answer(global, R"({"Chats":[]})"));
  EXPECT_EQ(global.sChats, std::vector<GlobalChatData>{});
  ASSERT_TRUE(Answer(global, R"({"Chats":[{"Chat_id":"7","TargetId":"12","Msg":"<b>hi</b>"}]})"));
  EXPECT_EQ(global.sChats->at(0).Chat_id, 7);
  EXPECT_EQ(global.sChats->at(0).TargetId, 12);
  // Markup in a message is handed on as it came, so whoever displays it has to deal with the tags.
  EXPECT_EQ(global.sChats->at(0).Msg, "<b>hi</b>");

  R_GetAllianceChat alliance;
  ASSERT_TRUE(
      Answer(alliance, R"({"Chats":[{"Chat_id":"7","Aid":"3","TargetId":"12","MonsterBoothLv":"2"}]})"));
  // TargetId is text in alliance chat but a number in global chat above.
  EXPECT_EQ(alliance.sChats->at(0).TargetId, "12");
  EXPECT_EQ(alliance.sChats->at(0).Aid, 3);
  // A list element that is no object refuses the reply, while a non-list in place of a whole list,
  // like Mem above, only reads as empty.
  EXPECT_THROW(Answer(alliance, R"({"Chats":[7]})"), ProtocolError);

  R_SendAllianceChat send;
  send.cMsg = "Need a tank";
  EXPECT_EQ(Params(send), R"({"Msg":"Need a tank"})");
  ASSERT_TRUE(Answer(send, R"({"Chat_id":"8"})"));
  EXPECT_EQ(send.sStatus, 0);

  R_CheckAllianceChatDelete remove;
  remove.cAId = 3;
  remove.cChatId = 8;
  EXPECT_EQ(Params(remove), R"({"AId":3,"ChatId":8})");
}

TEST(MailCommands, GiftCollectWithTrainerCards) {
  R_CollectSystemRwd collect;
  collect.cChat_id = 55;
  // Set on the client and absent from the parameters below: only Chat_id is sent.
  collect.cRes = ResData{1, 1, 1, 1};
  EXPECT_EQ(Params(collect), R"({"Chat_id":55})");
  ASSERT_TRUE(Answer(collect, R"({
      "Status": "1",
      "Res": {"Gold": "1200", "Faith": "40", "Diamond": "15", "Medals": "3"},
      "TrainerCards": [
        {"TrainerId": "21", "Level": "1", "MLevel": "10", "Star": "4",
         "MStat": {"T": "2", "V": "18.5", "G": "1.25"},
         "Passive": {"Id": "7", "Level": "1"},
         "Status": "0", "Lock": "0",
         "BStat1": {"T": "5", "V": "3", "G": "0.1"},
         "CardId": "90017", "Exp": "0", "Type": "2"},
        {"TrainerId": "22", "BStat2": null}
      ]})"));
  EXPECT_EQ(collect.sStatus, 1);
  EXPECT_EQ(collect.sRes, (ResData{1200, 40, 15, 3}));
  // Stops before the at() calls below if a card is missing.
  ASSERT_EQ(collect.sTrainerCards->size(), 2u);
  const TrainerCardInfo& card = collect.sTrainerCards->at(0);
  EXPECT_EQ(card.TrainerId, 21);
  EXPECT_EQ(card.MLevel, 10);
  EXPECT_EQ(card.MStat, (TrainerCardInfoStat{2, 18.5f, 1.25f}));
  EXPECT_EQ(card.Passive, (TrainerCardInfoPassive{7, 1}));
  // "3" without a decimal point is a valid float, and "0.1" must give exactly the value of the
  // literal 0.1f.
  EXPECT_EQ(card.BStat1, (TrainerCardInfoStat{5, 3.0f, 0.1f}));
  // Unset because this card has no BStat2 key; the second card sends null for it.
  EXPECT_FALSE(card.BStat2);
  EXPECT_EQ(card.CardId, 90017);
  EXPECT_EQ(card.Type, 2);
  EXPECT_EQ(collect.sTrainerCards->at(1).BStat2, TrainerCardInfoStat{});  // null: defaults here
  EXPECT_EQ(collect.cRes, (ResData{1, 1, 1, 1}));                         // the snapshot stays
}

TEST(MailCommands, MailRecords) {
  R_GetSystemMails mails;
  mails.cLn = "EN";
  mails.cMaxId = 40;
  EXPECT_EQ(Params(mails), R"({"Ln":"EN","MaxId":40})");
  ASSERT_TRUE(Answer(mails, R"({"Chats":[],"Gifts":[
      {"Id":"41","Time":"1767225600","Expired":"4102444800"},
      {"Id":"42","Title":"Mail_Title_Gift","IsTemplate":"1","TitleParams":null,"MsgParams":["3","Gold"],
       "Consumables":null,"TrainerCards":[{"TrainerId":"5","Type":"1","Star":"2"}],"IsRewarded":"0"}]})"));
  EXPECT_EQ(mails.sChats, std::vector<MailData>{});
  ASSERT_EQ(mails.sGifts->size(), 2u);
  const MailData& bare = mails.sGifts->at(0);
  EXPECT_EQ(bare.Id, 41);
  EXPECT_EQ(bare.Time, 1767225600);
  // 4102444800 is above 2147483647, so the expiry needs 64 bits.
  EXPECT_EQ(bare.Expired, 4102444800LL);
  EXPECT_FALSE(bare.Title);
  EXPECT_FALSE(bare.TitleParams);
  EXPECT_FALSE(bare.Consumables);
  EXPECT_FALSE(bare.TrainerCards);
  // UnRead is not in the reply. It starts as true, and Rewards starts empty, for the client to
  // maintain.
  EXPECT_TRUE(bare.UnRead);
  EXPECT_TRUE(bare.Rewards.empty());
  const MailData& gift = mails.sGifts->at(1);
  EXPECT_FALSE(gift.TitleParams);
  EXPECT_EQ(gift.MsgParams, (std::vector<Text>{"3", "Gold"}));
  // Null is treated differently by kind: a list of records becomes empty, while the list of texts
  // in TitleParams stays unset.
  EXPECT_EQ(gift.Consumables, std::vector<GeneralCardData>{});
  // The braces follow the member order TrainerId, Type, Star, which is not the key order of the
  // reply.
  EXPECT_EQ(gift.TrainerCards, (std::vector<TrainerCardData>{{5, 1, 2}}));

  R_CollectAllSystemRwd all;
  EXPECT_EQ(Params(all), "{}");
  ASSERT_TRUE(Answer(all, R"({"Status":"1","Consumables":[],"FullAwardChatsCount":"2"})"));
  // The ids were not sent and stay unset, while the empty Consumables list is present.
  EXPECT_FALSE(all.sCollectedChatIds);
  EXPECT_EQ(all.sConsumables, std::vector<GeneralCardData>{});
  EXPECT_EQ(all.sFullAwardChatsCount, 2);
  EXPECT_FALSE(all.sRes);
}

}  // namespace
}  // namespace TorvProtocol
