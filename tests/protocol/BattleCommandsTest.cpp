/*
 * Checks how the campaign, event and raid commands write their parameters and decode their
 * replies. Params gives a command's request as JSON text, built from fields that start with "c";
 * Answer feeds it a reply, which fills the fields that start with "s". The tests share a few
 * decoding rules: an absent key leaves an optional field null, a value of the wrong shape becomes
 * an empty record or list at the top of a reply but throws ProtocolError deeper down, and numbers
 * arrive as quoted text. The last test covers the text form of battle reports, which ties a replay
 * to a client version and its data.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/base/FieldWalks.h"
#include "protocol/battle/BattleReport.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/battle/PvpCommands.h"

namespace TorvProtocol {
namespace {

using testing::Answer;
using testing::Params;

// A campaign result as the server writes it: a first star with a trainer card and resources, a second
// star that is no object, no third star, and additions of each kind.
constexpr const char* kCampaignResult = R"({
  "Status": "1",
  "LeftTimes": "4",
  "FirstStarRewards": {
    "StarCards": [{"Id": "1201", "Num": "2"}],
    "StarTrainerCards": [{
      "TrainerId": "31", "Level": "1", "MLevel": "20", "Star": "3",
      "MStat": {"T": "5", "V": "12.5", "G": "0.75"},
      "Passive": {"Id": "804", "Level": "2"},
      "Status": "0", "Lock": "0",
      "BStat1": {"T": "2", "V": "40", "G": "-1.5"},
      "CardId": "90017", "Exp": "0", "Type": "3"}],
    "StarMonsters": [{"Id": "14", "Level": "1", "Star": "2", "TCS4": "0", "Status": "0"}],
    "StarAddSource": {"Gold": "500", "Faith": "0", "Diamond": "5", "Medals": "1"}
  },
  "SecondStarRewards": "none",
  "AdditionCards": [{"Id": "62", "Num": "300"}, {"Id": "1105", "Num": "1"}],
  "AdditionMCards": {"Id": "1"},
  "AdditionAddSource": {"Gold": "120", "Faith": "40"},
  "Exp": "85",
  "Res": {"Gold": "10620", "Faith": "2040", "Diamond": "75", "Medals": "11"},
  "MonsterDropCards": [],
  "AddKeys": "1",
  "ReturnStamina": "0",
  "Stamina": "27",
  "SupTime": "1798400000"
})";

TEST(PveCommands, CampaignResultDecodesStarBlocksAndTrainerCard) {
  R_PveResult result;
  result.cLId = "2_3_4";
  result.cReport = "1#0#7#3#17";
  result.cReportParse = "";
  // The resources are set here but do not appear in the parameters below: they stay on the client.
  result.cRes = ResData{10000, 2000, 70, 10};
  // The comparison is on text, so the order of the keys counts as well as their values.
  EXPECT_EQ(Params(result), R"({"LId":"2_3_4","Report":"1#0#7#3#17","ReportParse":""})");

  ASSERT_TRUE(Answer(result, kCampaignResult));
  EXPECT_EQ(result.sStatus, 1);
  ASSERT_TRUE(result.sFirstStarRewards);
  const PveStarData& first = *result.sFirstStarRewards;
  EXPECT_EQ(first.StarCards, (std::vector<GeneralCardData>{{1201, 2}}));
  // The block has no "StarMCards" key, and an absent list is null rather than empty.
  EXPECT_FALSE(first.StarMCards);
  EXPECT_EQ(first.StarAddSource, (ResData{500, 0, 5, 1}));
  ASSERT_TRUE(first.StarMonsters);
  EXPECT_EQ(first.StarMonsters->at(0).Star, 2);
  ASSERT_TRUE(first.StarTrainerCards);
  ASSERT_EQ(first.StarTrainerCards->size(), 1u);
  const TrainerCardInfo& card = first.StarTrainerCards->front();
  EXPECT_EQ(card.TrainerId, 31);
  EXPECT_EQ(card.MLevel, 20);
  // 12.5 and 0.75 have exact float values, so comparing them for equality is sound.
  EXPECT_EQ(card.MStat, (TrainerCardInfoStat{5, 12.5f, 0.75f}));
  EXPECT_EQ(card.Passive, (TrainerCardInfoPassive{804, 2}));
  EXPECT_EQ(card.BStat1, (TrainerCardInfoStat{2, 40.0f, -1.5f}));
  // The card carries "BStat1" only; a missing sub-record stays null instead of becoming zeros.
  EXPECT_FALSE(card.BStat2);
  EXPECT_EQ(card.CardId, 90017);
  EXPECT_EQ(card.Type, 3);

  EXPECT_EQ(result.sSecondStarRewards, PveStarData{});  // present but no object: an empty block
  // The key is absent here, while the second star has a value of the wrong shape: null and empty
  // tell the two apart.
  EXPECT_FALSE(result.sThirdStarRewards);
  EXPECT_EQ(result.sAdditionCards, (std::vector<GeneralCardData>{{62, 300}, {1105, 1}}));
  EXPECT_EQ(result.sAdditionMCards, std::vector<GeneralCardData>{});  // an object, not a list: empty
  EXPECT_FALSE(result.sAdditionTrainerCards);
  // "Diamond" and "Medals" are missing from this record and read as 0.
  EXPECT_EQ(result.sAdditionAddSource, (ResData{120, 40, 0, 0}));
  EXPECT_EQ(result.sExp, 85);
  EXPECT_EQ(result.sRes, (ResData{10620, 2040, 75, 11}));
  // An empty list in the reply gives a list without elements, which is not the same as null.
  EXPECT_EQ(result.sMonsterDropCards, std::vector<GeneralCardData>{});
  EXPECT_FALSE(result.sMonsterDropTrainerCards);
  EXPECT_EQ(result.sAddKeys, 1);
  EXPECT_EQ(result.sStamina, 27);
  EXPECT_EQ(result.sSupTime, 1798400000);
  EXPECT_EQ(result.cRes, (ResData{10000, 2000, 70, 10}));  // the snapshot is the caller's, untouched
}

TEST(EventCommands, EventResultReadsTheSameLayoutWithItsOwnKey) {
  R_PveResult campaign;
  R_EventPveResult event;
  ASSERT_TRUE(Answer(campaign, kCampaignResult));
  ASSERT_TRUE(Answer(event, kCampaignResult));
  EXPECT_EQ(event.sLeftTimes, 4);  // "AddKeys" has no field here, "LeftTimes" none in the campaign
  // Both commands decoded the same text, so comparing their fields shows that the shared part of
  // the layout is read alike.
  EXPECT_EQ(event.sFirstStarRewards, campaign.sFirstStarRewards);
  EXPECT_EQ(event.sAdditionCards, campaign.sAdditionCards);
  EXPECT_EQ(event.sRes, campaign.sRes);
  EXPECT_EQ(event.sSupTime, campaign.sSupTime);

  event.cEventId = 7;
  event.cLId = "9_1_2";
  event.cReport = "r";
  event.cReportParse = "";
  // Numbers go out bare in a request, as with "EventId":7, although replies carry them in quotes.
  EXPECT_EQ(Params(event), R"({"EventId":7,"LId":"9_1_2","Report":"r","ReportParse":""})");
}

// Inside a star block or a trainer card a record must be an object; a command's own record need not be.
TEST(PveCommands, NestedRecordsOfTheRewardMustBeObjects) {
  struct Case {
    const char* data;
    // True when decoding has to throw ProtocolError and leave the command not done.
    bool fails;
  };
  // The depth decides. "FirstStarRewards":7 is the command's own record and passes as an empty
  // block, but a null "StarAddSource" inside such a block throws. List elements must be objects
  // too, so "62" among the cards fails. The last case fails because 85 is a bare number where
  // quoted text is expected.
  const Case cases[] = {
      {R"({"Status":"1"})", false},
      {R"({"FirstStarRewards":7,"Res":null})", false},
      {R"({"FirstStarRewards":{"StarAddSource":null}})", true},
      {R"({"FirstStarRewards":{"StarAddSource":[]}})", true},
      {R"({"AdditionTrainerCards":[{"MStat":3}]})", true},
      {R"({"MonsterDropTrainerCards":[{"Passive":null}]})", true},
      {R"({"AdditionTrainerCards":[{"MStat":{"T":"1.5"}}]})", true},  // T is whole
      {R"({"AdditionTrainerCards":[{"TrainerId":"4"}]})", false},     // sub-records absent: null
      {R"({"AdditionCards":["62"]})", true},
      {R"({"Exp":85})", true},
  };
  for (const Case& c : cases) {
    // A fresh command for every case, so IsDone cannot be left over from an earlier success.
    R_PveResult result;
    if (c.fails) {
      EXPECT_THROW(Answer(result, c.data), ProtocolError) << c.data;
      EXPECT_FALSE(result.IsDone) << c.data;
    } else {
      EXPECT_TRUE(Answer(result, c.data)) << c.data;
    }
  }
  R_PveResult status;
  ASSERT_TRUE(Answer(status, R"({"Status":"1"})"));
  // With only "Status" in the reply, records stay null, while a plain number such as sExp keeps 0.
  EXPECT_FALSE(status.sFirstStarRewards);
  EXPECT_FALSE(status.sRes);
  EXPECT_EQ(status.sExp, 0);
}

TEST(PveCommands, ProgressAndTheRepliesNobodyReads) {
  R_GetPvePassInfo progress;
  EXPECT_EQ(Params(progress), "{}");
  ASSERT_TRUE(Answer(progress, R"({"LId":"3_2_1","StoryId":"12",
      "Pass":[{"LId":"1_1_1","Win":"1","Star":"600#600#600"},{"LId":"1_1_2","Win":"0","Star":""}]})"));
  EXPECT_EQ(progress.sLId, "3_2_1");
  EXPECT_EQ(progress.sStoryId, 12);
  ASSERT_EQ(progress.sPass->size(), 2u);
  // "Star" is kept as one text with its separators; it is not split while decoding.
  EXPECT_EQ(progress.sPass->at(0), (PassLevelInfo{"1_1_1", 1, "600#600#600"}));
  EXPECT_EQ(progress.sPass->at(1).Star, "");
  EXPECT_FALSE(progress.sPassHard);
  R_GetPvePassInfo broken;
  // The list itself is well formed, but its element is a text instead of an object, which throws.
  EXPECT_THROW(Answer(broken, R"({"Pass":["1_1_1"]})"), ProtocolError);

  R_PveStartBattle start;
  start.cLId = "1_2_3";
  EXPECT_EQ(Params(start), R"({"LId":"1_2_3"})");
  R_PveReadStory story;
  story.cID = 14;
  EXPECT_EQ(Params(story), R"({"ID":14})");
  // These two commands decode nothing, so any of these replies completes them, even null or a bare
  // number for "Status". The same objects are answered repeatedly, which is accepted too.
  for (const char* data : {"null", "[]", R"("x")", R"({"Status":1})"}) {
    EXPECT_TRUE(Answer(start, data)) << data;
    EXPECT_TRUE(Answer(story, data)) << data;
  }
}

TEST(EventCommands, OpenEventsKeepTheirTexts) {
  R_GetEventPveInfo events;
  EXPECT_EQ(Params(events), "{}");
  ASSERT_TRUE(Answer(events, R"({"OpenEvent":[
      {"EventId":"3","EventName":"Ember Week","ButtonImage":"event_ember","OpenTime":"-1","LeftTimes":"2",
       "AllTimes":"3","LeftTimeSpan":"-3600","SId":"40","Pass":{"LId":"40_1_1"}},
      {"EventId":"4","OpenTime":"10:00-12:00","LeftTimeSpan":"5400",
       "Pass":[{"LId":"41_1_1","Win":"1","Star":"1#0#1"}]}]})"));
  ASSERT_EQ(events.sOpenEvent->size(), 2u);
  const OpenEventData& ember = events.sOpenEvent->at(0);
  EXPECT_EQ(ember.EventName, "Ember Week");
  // The opening time is a text because it can be either "-1" or a span such as "10:00-12:00".
  EXPECT_EQ(ember.OpenTime, "-1");
  // Negative values are kept, not clamped to 0.
  EXPECT_EQ(ember.LeftTimeSpan, -3600);
  EXPECT_EQ(ember.SId, 40);
  EXPECT_EQ(ember.Pass, std::vector<PassLevelInfo>{});  // an object, not a list
  EXPECT_EQ(events.sOpenEvent->at(1).OpenTime, "10:00-12:00");
  // Here "Pass" is a proper list, so its element is decoded, unlike the object given for the first
  // event.
  EXPECT_EQ(events.sOpenEvent->at(1).Pass->at(0).Star, "1#0#1");
}

TEST(PvpCommands, RaidRequestsInOrder) {
  R_PvpSearch search;
  search.cSearchType = 2;
  search.cRes = ResData{1, 2, 3, 4};
  // An unset id goes out as 0, and the resources are not sent. The key is "Ouid" here but "OUid"
  // in the other raid requests, so the spelling must not be unified.
  EXPECT_EQ(Params(search), R"({"Ouid":0,"SearchType":2})");

  R_GetPvpResult result;
  result.cOUid = 5120;
  // The report becomes version, dot, data mark, "$" and then the replay: "0.9.8.ab12$1#0#7".
  result.cReport = WriteBattleReport("0.9.8", "ab12", "1#0#7");
  result.crevenge_id = "0";
  result.cReportParse = "";
  EXPECT_EQ(Params(result), R"({"OUid":5120,"Report":"0.9.8.ab12$1#0#7","revenge_id":"0","ReportParse":""})");

  R_PvpSaveCurrentReport save;
  save.cOUid = 5120;
  save.cReport = "0.9.8.ab12$1#0";
  // No revenge id was set, so the key is still written, with null; an empty text would go out as
  // "" instead.
  EXPECT_EQ(Params(save), R"({"OUid":5120,"Report":"0.9.8.ab12$1#0","revenge_id":null})");

  R_CanRevenge revenge;
  revenge.cOUid = 88;
  revenge.cId = "b-4411";
  EXPECT_EQ(Params(revenge), R"({"OUid":88,"Id":"b-4411"})");
  R_PvpStart start;
  EXPECT_TRUE(Answer(start, "null"));
}

TEST(PvpCommands, RaidReplies) {
  R_PvpSearch search;
  ASSERT_TRUE(
      Answer(search, R"({"Opponents":[{"Uid":"88","NickName":"Brine","ASymbol":"gull","LootGold":"900",
      "Cards":[{"Id":"1201","Num":"1"}],"Defense":[{"Id":"14","Level":"20","Star":"3"}],"Status":"1"}],
      "NextFreeSec":"4102444800"})"));
  ASSERT_EQ(search.sOpponents->size(), 1u);
  const OpponentData& brine = search.sOpponents->front();
  EXPECT_EQ(brine.ASymbol, "gull");
  EXPECT_EQ(brine.LootGold, 900);
  EXPECT_EQ(brine.Defense, (std::vector<MonsterDataSimple>{{14, 20, 3}}));
  EXPECT_EQ(brine.Status, 1);
  // The time is beyond the largest signed 32-bit value, 2147483647, so the field has to be wider.
  EXPECT_EQ(search.sNextFreeSec, 4102444800LL);
  EXPECT_FALSE(search.sRes);

  R_GetPvpOppInfo opponent;
  ASSERT_TRUE(Answer(opponent, R"({"Buildings":null,"Defense":[{"Id":"14","Trainers":[{"CardId":"3",
      "MStat":{"T":"1","V":"2.5","G":"0"}}]}]})"));
  // An explicit null leaves the list null, just as an absent key does.
  EXPECT_FALSE(opponent.sBuildings);
  EXPECT_EQ(opponent.sDefense->at(0).Trainers->at(0).MStat, (TrainerCardInfoStat{1, 2.5f, 0.0f}));
  R_GetPvpOppInfo city;
  ASSERT_TRUE(Answer(city, R"({"Buildings":["7|12|2|20|31|3|","9|100|1|5|5|1|x|Harbour"]})"));
  // Each building stays one text with its bars; decoding neither splits it nor checks its parts,
  // so the shorter first entry passes as well.
  EXPECT_EQ(city.sBuildings, (std::vector<Text>{"7|12|2|20|31|3|", "9|100|1|5|5|1|x|Harbour"}));

  R_GetPvpResult result;
  ASSERT_TRUE(Answer(result, R"({"Status":"1","AddRes":{"Gold":"900"},"AddBonues":{"Gold":"90","Medals":"2"},
      "MyRep":"-12","OppRep":"12","Id":"b-4412","AddStamina":"3"})"));
  // The reply gives only "Gold" and "Medals"; the two amounts between them are filled with 0.
  EXPECT_EQ(result.sAddBonues, (ResData{90, 0, 0, 2}));
  EXPECT_EQ(result.sMyRep, -12);
  EXPECT_EQ(result.sId, "b-4412");
  EXPECT_FALSE(result.sCards);

  R_CanRevenge revenge;
  ASSERT_TRUE(Answer(revenge, R"({"Status":"1","Info":"none"})"));
  EXPECT_EQ(revenge.sInfo, OpponentData{});  // the command's own record: empty, not a failure

  R_GetPvpBreakPeriod pause;
  ASSERT_TRUE(Answer(pause, R"({"StartTime":"4102444800","EndTime":"4102448400"})"));
  EXPECT_EQ(pause.sEndTime - pause.sStartTime, 3600);
}

TEST(PvpCommands, DefenceTeamAlwaysSendsThreeSlots) {
  R_PvpSetMonsterDefense team;
  // A slot without a monster is written as null and keeps its key, so the request has three keys
  // even for an empty team.
  EXPECT_EQ(Params(team), R"({"P1":null,"P2":null,"P3":null})");
  team.cP1 = DefenseMonsterData{14, 1};
  EXPECT_EQ(Params(team), R"({"P1":{"Id":14,"Fr":1},"P2":null,"P3":null})");
  ASSERT_TRUE(Answer(team, R"({"Status":"1"})"));
  EXPECT_EQ(team.sStatus, 1);

  // The sandbox reads the slots back, null or not.
  R_PvpSetMonsterDefense read;
  // ReadRequest goes the opposite way to Params: it fills the "c" fields from the parameters, with
  // bare numbers as a request writes them.
  ReadRequest(read, base::ParseJson(R"({"P1":{"Id":14,"Fr":1},"P2":null,"P3":{"Id":3,"Fr":1}})"));
  EXPECT_EQ(read.cP1, (DefenseMonsterData{14, 1}));
  EXPECT_FALSE(read.cP2);
  EXPECT_EQ(read.cP3, (DefenseMonsterData{3, 1}));
  // A filled slot must be complete: without "Fr" it throws, whereas a missing number in a reply
  // simply reads as 0.
  EXPECT_THROW(ReadRequest(read, base::ParseJson(R"({"P1":{"Id":14},"P2":null,"P3":null})")), ProtocolError);

  R_PvpGetMonsterDefense fetched;
  ASSERT_TRUE(Answer(fetched, R"({"Defenes":[{"Id":"14","Fr":"1","Flag":"home"}]})"));
  EXPECT_EQ(fetched.sDefenes, (std::vector<DefenseMonsterWithFlagData>{{14, 1, "home"}}));
}

TEST(PvpCommands, BattleLogsDecodeBothLists) {
  R_GetBattleLogs logs;
  EXPECT_EQ(Params(logs), "{}");
  ASSERT_TRUE(Answer(logs, R"({"Defense":[
      {"OUid":"88","Win":"0","Id":"b-4400","Version":"0.9.8.ab12","Star":"2","Time":"1798300000",
       "AddRep":"-14","Gold":"600","Supplies":"80","Faith":"20","Medal":"9","Name":"Brine","Level":"31",
       "TotalRep":"1400","AName":"","AIcon":"gull","revenged":"1",
       "AMon":[{"Id":"14","Level":"20","Star":"3","AwakenLevel":"1","Fr":"1"}],
       "DMon":{"Id":"2"},
       "Drops":[{"Id":"1201","Num":"1"}]},
      {"OUid":"90","Id":"b-4401"}]})"));
  EXPECT_FALSE(logs.sAttack);
  ASSERT_EQ(logs.sDefense->size(), 2u);
  const BattleLogData& entry = logs.sDefense->at(0);
  EXPECT_EQ(entry.OUid, 88);
  EXPECT_EQ(entry.Id, "b-4400");
  // The log's version has the form that begins a battle report, here "0.9.8.ab12", so it can be
  // compared with this client's own origin.
  EXPECT_EQ(entry.Version, BattleReportOrigin("0.9.8", "ab12"));
  EXPECT_EQ(entry.AddRep, -14);
  EXPECT_EQ(entry.Medal, 0);  // no key fills it
  EXPECT_EQ(entry.AName, "");
  EXPECT_EQ(entry.revenged, 1);
  // The initializer follows the field order of the struct: id, level, star, awaken level and "Fr".
  EXPECT_EQ(entry.AMon, (std::vector<MonsterForLog>{{14, 20, 3, 1, 1}}));
  EXPECT_EQ(entry.DMon, std::vector<MonsterForLog>{});  // not a list: empty
  EXPECT_EQ(entry.Drops, (std::vector<GeneralCardData>{{1201, 1}}));
  EXPECT_FALSE(logs.sDefense->at(1).AMon);  // absent: null

  R_GetBattleLogs empty;
  ASSERT_TRUE(Answer(empty, R"({"Defense":[]})"));
  // An empty log is a list without entries, while the "Attack" key that was not sent stays null.
  EXPECT_EQ(empty.sDefense, std::vector<BattleLogData>{});
  EXPECT_FALSE(empty.sAttack);

  // Three depths of failure: a number as a log entry, null as a monster inside an entry, and a
  // bare number where the time should be quoted.
  for (const char* data :
       {R"({"Attack":[7]})", R"({"Attack":[{"AMon":[null]}]})", R"({"Defense":[{"Time":1}]})"}) {
    R_GetBattleLogs broken;
    EXPECT_THROW(Answer(broken, data), ProtocolError) << data;
  }
}

TEST(PvpCommands, DefenceNoticeReplayAndMedals) {
  R_PvpGetDefenseNotice notice;
  ASSERT_TRUE(Answer(notice, R"({"Defenes":[{"UId":"88","NickName":"Brine","Level":"31","GChange":"-600",
      "SChange":"-80","FChange":"0","MChange":"-1","RepChange":"-14","Time":"1798300000"}]})"));
  // Compared by position, so the changes must stay in the order G, S, F, M and then reputation;
  // the distinct values reveal a swap.
  EXPECT_EQ(notice.sDefenes->at(0), (PVPDefenseInfo{88, "Brine", 31, -600, -80, 0, -1, -14, 1798300000}));

  R_GetReplayData replay;
  replay.cId = "b-4400";
  EXPECT_EQ(Params(replay), R"({"Id":"b-4400"})");
  ASSERT_TRUE(Answer(replay, R"({"ReplayData":"0.9.8.ab12$1#0#7#3#17"})"));
  // Version and data mark agree with the arguments, so the part before "$" is stripped and the
  // replay remains.
  EXPECT_EQ(ReplayOfBattleReport(*replay.sReplayData, "0.9.8", "ab12"), "1#0#7#3#17");

  R_ShareReplay share;
  share.cId = "b-4400";
  share.cMsg = "Look at this!";
  EXPECT_EQ(Params(share), R"({"Id":"b-4400","Msg":"Look at this!"})");

  R_GetDefWinMedals medals;
  ASSERT_TRUE(Answer(medals, R"({"Medals":"6"})"));
  EXPECT_EQ(medals.sMedals, 6);
  R_CollectDefWinMedals collect;
  // Set by the caller and absent from the parameters; the totals in the reply are then compared
  // with it.
  collect.cRes = ResData{1, 2, 3, 16};
  EXPECT_EQ(Params(collect), "{}");
  ASSERT_TRUE(Answer(collect, R"({"Res":{"Gold":"1","Faith":"2","Diamond":"3","Medals":"16"}})"));
  EXPECT_EQ(collect.sRes, collect.cRes);
}

TEST(BattleReport, OnlyThisClientsReportsGiveAReplay) {
  EXPECT_EQ(WriteBattleReport("0.9.8", "ab12", "1#0#7"), "0.9.8.ab12$1#0#7");
  struct Case {
    const char* report;
    // Null means the report is refused, which differs from an empty replay.
    std::optional<std::string> replay;
  };
  // The whole part before the first "$" has to equal version, dot and data mark. That is why a
  // leading "x" or a trailing ".extra" is refused although the expected text is contained in it.
  // "0.9.8.ab12$" matches and gives an empty replay, while "1#0#7" has no origin at all and gives
  // null.
  const Case cases[] = {
      {"0.9.8.ab12$1#0#7", "1#0#7"},
      {"0.9.8.ab12$", ""},
      {"0.9.8.ab12$1#0$tail", "1#0"},  // the piece after the first "$"
      {"", std::nullopt},
      {"1#0#7", std::nullopt},                 // no "$"
      {"0.9.7.ab12$1#0#7", std::nullopt},      // another version
      {"0.9.8.ff00$1#0#7", std::nullopt},      // other data
      {"x0.9.8.ab12$1#0#7", std::nullopt},     //
      {"0.9.8.ab12.extra$1#0", std::nullopt},  //
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplayOfBattleReport(c.report, "0.9.8", "ab12"), c.replay) << c.report;
}

}  // namespace
}  // namespace TorvProtocol
