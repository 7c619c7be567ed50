/*
 * Pins the JSON shapes of the economy commands: sign-in awards, monsters, stamina and keys, cards,
 * missions, shops, news feed, video, invitations and achievements. Each test fills request fields
 * and compares the dumped parameters, then passes reply data to Answer and reads the reply fields.
 * Much of the data is incomplete or of the wrong kind on purpose, to fix which shapes give an
 * unset field, which give an empty or default value, and which throw ProtocolError. Commands are
 * local to their test, and a fresh one is mostly used where leftovers from an earlier reply could
 * hide a result.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/economy/AchievementCommands.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/InvitationCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"

namespace TorvProtocol {
namespace {

using testing::Answer;
using testing::Params;

TEST(SignInCommands, AwardConfigNestsThreeLevels) {
  R_GetAwardConfig config;
  EXPECT_EQ(Params(config), R"({"Ver":0})");
  config.cVer = 3;
  EXPECT_EQ(Params(config), R"({"Ver":3})");
  // Three levels are read here: a list of days, the DayList within each day, and the Id and Num
  // pairs within that. The entries differ in which keys they have, so one reply covers full,
  // partial and misnamed records.
  ASSERT_TRUE(Answer(config, R"({
    "CarnivalAwards": [
      {"m_Day": "1", "DayList": [{"Id": "61", "Num": "50"}, {"Id": "1201", "Num": "2"}]},
      {"m_Day": "2", "DayList": [{"Id": "62"}]}],
    "DailyAwards": [
      {"m_Day": "1", "DayList": [{"Id": "62", "Num": "500"}], "style": "default"},
      {"Day": "2", "Style": "gold", "DayList": {"Id": "63"}},
      {"m_Day": "3", "style": "gold"}],
    "AccumulativeAwards": [{"m_Day": "7", "DayList": [{"Id": "65", "Num": "20"}], "style": null}],
    "ServerVer": "4"
  })"));
  ASSERT_EQ(config.sCarnivalAwards->size(), 2u);
  EXPECT_EQ(config.sCarnivalAwards->at(0).m_Day, 1);
  EXPECT_EQ(config.sCarnivalAwards->at(0).DayList, (std::vector<GeneralCardData>{{61, 50}, {1201, 2}}));
  EXPECT_EQ(config.sCarnivalAwards->at(1).DayList, (std::vector<GeneralCardData>{{62, 0}}));  // no "Num"
  EXPECT_FALSE(config.sCarnivalAwards->at(1).style);

  ASSERT_EQ(config.sDailyAwards->size(), 3u);
  EXPECT_EQ(config.sDailyAwards->at(0).style, "default");
  const CarnivalAwardsDataList& misnamed = config.sDailyAwards->at(1);  // "Day" and "Style" are not the keys
  EXPECT_EQ(misnamed.m_Day, 0);
  EXPECT_FALSE(misnamed.style);
  // DayList came as a single object instead of an array. That gives a present but empty list, and
  // card 63 is not picked up; the next entry has no DayList at all and stays unset.
  EXPECT_EQ(misnamed.DayList, std::vector<GeneralCardData>{});
  EXPECT_FALSE(config.sDailyAwards->at(2).DayList);
  EXPECT_EQ(config.sDailyAwards->at(2).style, "gold");

  EXPECT_EQ(config.sAccumulativeAwards->at(0).m_Day, 7);
  EXPECT_EQ(config.sAccumulativeAwards->at(0).DayList->at(0).Num, 20);
  EXPECT_EQ(config.sServerVer, 4);

  R_GetAwardConfig broken;
  // The outer value is a proper array, but its element is a text where a record is needed. Wrong
  // elements throw, even though a wrong container does not.
  EXPECT_THROW(Answer(broken, R"({"DailyAwards":[{"DayList":["62"]}]})"), ProtocolError);
}

TEST(SignInCommands, DayStatesAreTextLists) {
  R_SignawardGetDays days;
  EXPECT_EQ(Params(days), "{}");
  // The number under "DailyAwards" does not make the reply fail, and the other keys are still
  // read.
  ASSERT_TRUE(Answer(days, R"({"Month":"2026-12","MonthAwards":["1","0","-1"],"TotalDay":"12",
                              "TotalAwards":["7_1","12_0"],"DailyAwards":7})"));
  EXPECT_EQ(days.sMonth, "2026-12");
  // These states stay text, so "-1" must be compared as text and not as a number.
  EXPECT_EQ(days.sMonthAwards, (std::vector<Text>{"1", "0", "-1"}));
  EXPECT_EQ(days.sTotalDay, 12);
  EXPECT_EQ(days.sTotalAwards, (std::vector<Text>{"7_1", "12_0"}));

  R_SignawardGetDays number;
  ASSERT_TRUE(Answer(number, R"({"MonthAwards":3})"));
  EXPECT_FALSE(number.sMonthAwards);  // a list of texts needs an array, unlike a list of records
  R_GetAwardConfig config;
  ASSERT_TRUE(Answer(config, R"({"DailyAwards":3})"));
  EXPECT_EQ(config.sDailyAwards, std::vector<CarnivalAwardsDataList>{});

  R_GetCarnivalRecords records;
  ASSERT_TRUE(Answer(records, R"({"Finish":"0","ReardLogs":["1",null,"0"]})"));
  // A null element is kept as an unset entry, so "0" stays at index 2. Dropping it would shift the
  // later days.
  EXPECT_EQ(records.sReardLogs, (std::vector<Text>{"1", std::nullopt, "0"}));
  // The bare 0 throws, although null in the same place was accepted.
  EXPECT_THROW(Answer(records, R"({"ReardLogs":["1",0]})"), ProtocolError);

  R_SignawardGetReward claim;
  claim.cType = 2;
  claim.cDay = 12;
  EXPECT_EQ(Params(claim), R"({"Type":2,"Day":12})");
  ASSERT_TRUE(Answer(claim, R"({"Status":"1","NewSource":{"Gold":"700","Diamond":"9"}})"));
  // Faith and Medals are missing from the reply and become 0, giving {700, 0, 9, 0}.
  EXPECT_EQ(claim.sNewSource, (ResData{700, 0, 9, 0}));
  R_GetCarnivalReward seventh;
  seventh.cDay = 7;
  EXPECT_EQ(Params(seventh), R"({"Day":7})");
}

TEST(MonsterCommands, RequestsInOrder) {
  R_GetOneMonster lent;
  lent.cUid = 88;
  lent.cId = 14;
  EXPECT_EQ(Params(lent), R"({"Uid":88,"Id":14})");
  R_ChangeTrainerCard cards;
  cards.cId = 14;
  // All four slots are sent on each request. One that the caller leaves alone goes out as 0 and
  // looks the same as one set to 0.
  EXPECT_EQ(Params(cards), R"({"Id":14,"TCS1":0,"TCS2":0,"TCS3":0,"TCS4":0})");
  R_MonsterCostForBattle cost;
  cost.cIds = {14, 3, 9};
  // The ids keep the caller's order; they are not sorted.
  EXPECT_EQ(Params(cost), R"({"Ids":[14,3,9]})");
  R_EvolveMonster evolve;
  evolve.cId = 14;
  evolve.cItem = "Star3_A";
  EXPECT_EQ(Params(evolve), R"({"Id":14,"Item":"Star3_A"})");
  R_MonsterDiamondUpgrade upgrade;
  upgrade.cId = 14;
  upgrade.cMaxLevel = 30;
  // The parameters alone would not reveal a wrong command number, so the id is checked as well.
  EXPECT_EQ(upgrade.CmdId, 410007);
  EXPECT_EQ(Params(upgrade), R"({"Id":14,"MaxLevel":30})");
  R_Revive revive;
  revive.cLId = "1_2_3";
  EXPECT_EQ(Params(revive), R"({"LId":"1_2_3"})");
}

TEST(MonsterCommands, CollectionAndLabBuffs) {
  R_GetMyMonsters mine;
  ASSERT_TRUE(
      Answer(mine, R"({"Monsters":[{"Id":"14","Level":"20","Star":"3","AwakenLevel":"1","Skill1Level":"2",
      "Skill2Level":"4","TCS1":"90017","TCS2":"0","TCS3":"0","TCS4":"5","Status":"2"}]})"));
  // The values are matched by position: Id, Level, Star, AwakenLevel, the two skill levels, TCS1
  // to TCS4, then Status. Swapping two integer members of MonsterData would still compile but
  // break this comparison.
  EXPECT_EQ(mine.sMonsters->at(0), (MonsterData{14, 20, 3, 1, 2, 4, 90017, 0, 0, 5, 2}));
  R_GetMyMonsters notList;
  ASSERT_TRUE(Answer(notList, R"({"Monsters":"14"})"));
  // A text instead of the list gives an empty list, so the caller cannot tell this reply from one
  // that lists no monsters.
  EXPECT_EQ(notList.sMonsters, std::vector<MonsterData>{});

  R_GetLabBuff buffs;
  buffs.cOUid = 88;
  EXPECT_EQ(Params(buffs), R"({"OUid":88})");
  // The four entries hold a filled, an empty, a missing and a null Property. Only the first two
  // give a list; missing and null both leave it unset.
  ASSERT_TRUE(Answer(buffs, R"({"LabBuff":[{"Type":"1","Property":["1","15","2","12.5","3"]},
                                           {"Type":"2","Property":[]},{"Type":"3"},{"Type":"4","Property":null}]})"));
  ASSERT_EQ(buffs.sLabBuff->size(), 4u);
  EXPECT_EQ(buffs.sLabBuff->at(0).Property, (std::vector<float>{1, 15, 2, 12.5f, 3}));
  EXPECT_EQ(buffs.sLabBuff->at(1).Property, std::vector<float>{});
  EXPECT_FALSE(buffs.sLabBuff->at(2).Property);
  EXPECT_FALSE(buffs.sLabBuff->at(3).Property);
  // Each case breaks one rule: "3.5" is not a whole number for Type, null is not a float, and 1.5
  // is a bare number where decimal text is required.
  for (const char* data : {R"({"LabBuff":[{"Type":"3.5"}]})", R"({"LabBuff":[{"Property":[null]}]})",
                           R"({"LabBuff":[{"Property":[1.5]}]})"}) {
    R_GetLabBuff broken;
    EXPECT_THROW(Answer(broken, data), ProtocolError) << data;
  }

  R_ChangeTrainerCard change;
  ASSERT_TRUE(Answer(change, "{}"));
  EXPECT_EQ(change.sStatus, 0);  // no "Status": refused
}

TEST(PointCommands, StaminaAndKeysShareTheirShapes) {
  R_GetStamina stamina;
  R_GetKeys keys;
  EXPECT_EQ(Params(stamina), "{}");
  EXPECT_EQ(Params(keys), "{}");
  ASSERT_TRUE(Answer(stamina, R"({"UpTime":"1798400000","Points":"27"})"));
  EXPECT_EQ(stamina.sUpTime, 1798400000);
  // Points is read although DailyTimes is missing; the missing count then reads as 0.
  EXPECT_EQ(stamina.sPoints, 27);
  EXPECT_EQ(stamina.sDailyTimes, 0);
  R_GetKeys late;
  // 2147483648 is one more than a signed 32-bit integer can hold, so the reply is refused instead
  // of wrapping to a negative time.
  EXPECT_THROW(Answer(late, R"({"UpTime":"2147483648"})"), ProtocolError);  // a 32-bit time

  R_CostKeys cost;
  cost.cPoint = 1;
  EXPECT_EQ(cost.CmdId, 550002);
  EXPECT_EQ(Params(cost), R"({"Point":1})");
  ASSERT_TRUE(Answer(cost, R"({"UpTime":"1798400000","Points":"4","Status":"1"})"));
  EXPECT_EQ(cost.sPoints, 4);
  EXPECT_EQ(cost.sStatus, 1);

  R_BuyStamina buy;
  // cRes is kept locally and does not reach the parameters. It is set to the same fives as the
  // reply so that both records can be compared whole at the end.
  buy.cRes = ResData{5, 5, 5, 5};
  EXPECT_EQ(Params(buy), "{}");
  ASSERT_TRUE(Answer(buy, R"({"Res":{"Gold":"5","Faith":"5","Diamond":"5","Medals":"5"},"Points":"9"})"));
  EXPECT_EQ(buy.sRes, buy.cRes);
}

TEST(CardCommands, CollectionAndTrainerCardRequests) {
  R_GetMyCards cards;
  ASSERT_TRUE(Answer(cards, R"({"Cards":[],"TrainerCards":[]})"));
  // Comparing with an empty vector also proves that the list is present; an unset list would not
  // be equal to it.
  EXPECT_EQ(cards.sCards, std::vector<GeneralCardData>{});
  EXPECT_EQ(cards.sTrainerCards, std::vector<TrainerCardInfo>{});
  R_GetMyCards full;
  ASSERT_TRUE(Answer(full, R"({"Cards":[{"Id":"1201","Num":"3"}],"TrainerCards":[
      {"TrainerId":"31","Level":"4","MStat":{"T":"1","V":"1.5","G":"0.1"},"Lock":"1","CardId":"90017"}]})"));
  const TrainerCardInfo& card = full.sTrainerCards->at(0);
  EXPECT_EQ(card.MStat, (TrainerCardInfoStat{1, 1.5f, 0.1f}));
  // Passive may be missing and is then unset. That differs from a null nested record, which is
  // refused below.
  EXPECT_FALSE(card.Passive);
  EXPECT_EQ(card.Lock, 1);
  R_GetMyCards nullStat;
  // Here a nested record must be an object if its key is present, so null for MStat fails the
  // reply instead of giving a default stat.
  EXPECT_THROW(Answer(nullStat, R"({"TrainerCards":[{"MStat":null}]})"), ProtocolError);

  R_UpgradeTrainerCard upgrade;
  upgrade.cCardId = 90017;
  // With no cards chosen the key still travels, holding an empty list.
  EXPECT_EQ(Params(upgrade), R"({"CardId":90017,"UseTcCards":[]})");
  upgrade.cUseTcCards = {90020, 90021};
  EXPECT_EQ(Params(upgrade), R"({"CardId":90017,"UseTcCards":[90020,90021]})");
  ASSERT_TRUE(Answer(upgrade, R"({"Exp":"40","Level":"5","Res":{"Faith":"100"}})"));
  EXPECT_EQ(upgrade.sLevel, 5);

  R_SellCards sell;
  sell.cId = 90017;
  sell.cType = 2;
  sell.cNum = 1;
  EXPECT_EQ(Params(sell), R"({"Id":90017,"Type":2,"Num":1})");
  R_RedeemRCCards redeem;
  redeem.cId = 1201;
  redeem.cNum = 3;
  EXPECT_EQ(Params(redeem), R"({"Id":1201,"Num":3})");
  R_PromoteTrainerCard promote;
  ASSERT_TRUE(Answer(promote, "{}"));
  EXPECT_EQ(promote.sStatus, 0);
}

TEST(MissionCommands, ListsRewardsAndEvents) {
  R_GetMissionList list;
  list.cCategory = 2;
  EXPECT_EQ(Params(list), R"({"Category":2})");
  ASSERT_TRUE(
      Answer(list, R"({"Missions":[{"Id":"7","Level":"2","CurrentValue":"3","Status":"1","Readed":"0"}],
                               "History":[]})"));
  // The braces follow the order Id, Level, CurrentValue, Status, Readed.
  EXPECT_EQ(list.sMissions, (std::vector<MissionsServerData>{{7, 2, 3, 1, 0}}));
  EXPECT_EQ(list.sHistory, std::vector<MissionsHistroyData>{});

  R_MissionSetConds event;
  event.cType = 5;
  event.cCond = 12;
  // cValue is a text, so 3 is sent in quotes while Type and Cond go out as bare numbers.
  event.cValue = "3";
  EXPECT_EQ(Params(event), R"({"Type":5,"Cond":12,"Value":"3"})");
  ASSERT_TRUE(
      Answer(event, R"({"Success":"1","Normal":[{"Id":"7","Level":"2","CurrentValue":"3","Status":"2"}]})"));
  EXPECT_EQ(event.sNormal->at(0).Status, 2);
  // The reply did not mention Daily, so the list is unset and not empty. Code that merges mission
  // lists has to check for this first.
  EXPECT_FALSE(event.sDaily);

  R_GetMissionReward reward;
  reward.cCategory = 1;
  reward.cId = 7;
  reward.cLevel = 2;
  EXPECT_EQ(Params(reward), R"({"Category":1,"Id":7,"Level":2})");
  ASSERT_TRUE(
      Answer(reward, R"({"Success":"1","Res":{"Gold":"100"},"NewMission":[{"Id":"7","Level":"3"}]})"));
  // The new mission came with Id and Level alone; CurrentValue, Status and Readed start at 0.
  EXPECT_EQ(reward.sNewMission, (std::vector<MissionsServerData>{{7, 3, 0, 0, 0}}));
  R_SetMissionRead read;
  read.cCategory = 1;
  read.cId = 7;
  read.cLevel = 3;
  EXPECT_EQ(Params(read), R"({"Category":1,"Id":7,"Level":3})");
}

TEST(ShopCommands, CrateStatusAndOpening) {
  R_GetMonsterShopStatus status;
  ASSERT_TRUE(Answer(status, R"({"MonsterCrate":[{"Id":"1","FreeChances":"1","LastUpdateTime":"4102444800"}],
                                 "PurchaseBonus":"soon"})"));
  // 4102444800 does not fit in 32 signed bits, so LastUpdateTime has to stay 64 bits wide.
  EXPECT_EQ(status.sMonsterCrate, (std::vector<CrateData>{{1, 1, 4102444800LL}}));
  EXPECT_FALSE(status.sActivity);
  // The text "soon" gives a present record with default values. Presence alone therefore does not
  // prove that a bonus was sent.
  EXPECT_EQ(status.sPurchaseBonus, NovicePackageData{});

  // Both crate commands get this same reply, so a field read by one and forgotten by the other
  // shows up in the comparisons below.
  constexpr const char* kOpened =
      R"({"Status":"1","Cards":[],"MCards":[{"Id":"1201","Num":"10","MonsterId":"14"}],
      "Monsters":[{"Id":"14","Level":"1","Star":"2"}],"Res":{"Diamond":"40"},
      "ShopStatus":{"Id":"2","FreeChances":"0","LastUpdateTime":"1798400000"}})";
  R_OpenMonsterCrate monster;
  R_OpenCardCrate card;
  monster.cId = 2;
  EXPECT_EQ(Params(monster), R"({"Id":2})");
  ASSERT_TRUE(Answer(monster, kOpened));
  ASSERT_TRUE(Answer(card, kOpened));
  EXPECT_EQ(monster.sCards, std::vector<GeneralCardData>{});
  EXPECT_EQ(monster.sMCards, (std::vector<MonsterToCardData>{{1201, 10, 14}}));
  // TrainerCards is missing and stays unset, whereas Cards came as [] and is an empty list.
  EXPECT_FALSE(monster.sTrainerCards);
  EXPECT_EQ(monster.sShopStatus, (CrateData{2, 0, 1798400000}));
  EXPECT_EQ(card.sMCards, monster.sMCards);
  EXPECT_EQ(card.sMonsters, monster.sMonsters);
  EXPECT_EQ(card.sShopStatus, monster.sShopStatus);
  // The replies have the same shape, so the command id is what keeps the two kinds of crate apart.
  EXPECT_NE(card.CmdId, monster.CmdId);
}

TEST(ShopCommands, RecruitingAndTrainerCardPurchase) {
  R_RefreshRecruitTC recruit;
  // The Diamond key is sent even when the caller sets nothing, as 0.
  EXPECT_EQ(Params(recruit), R"({"Diamond":0})");
  ASSERT_TRUE(
      Answer(recruit, R"({"NextRefreshTime":"1798400000","Lists":[{"TCId":"31","Type":"3","Status":"1"}]})"));
  EXPECT_EQ(recruit.sLists, (std::vector<RecruitData>{{31, 3, 1}}));
  R_RefreshRecruitTC wide;
  EXPECT_THROW(Answer(wide, R"({"NextRefreshTime":"4102444800"})"), ProtocolError);  // 32 bits here

  R_BuyTC buy;
  buy.cIndex = 3;
  EXPECT_EQ(Params(buy), R"({"Index":3})");
  ASSERT_TRUE(Answer(buy, R"({"Res":{"Gold":"1"}})"));
  EXPECT_FALSE(buy.sTrainerCard);  // nothing bought
  R_BuyTC bought;
  ASSERT_TRUE(Answer(bought, R"({"TrainerCard":{"TrainerId":"31","BStat2":{"T":"3","V":"1.5","G":"0"}}})"));
  EXPECT_EQ(bought.sTrainerCard->BStat2, (TrainerCardInfoStat{3, 1.5f, 0}));
  // Stats are independent of each other: BStat2 was read, and the missing MStat stays unset
  // instead of becoming a zero stat.
  EXPECT_FALSE(bought.sTrainerCard->MStat);
  R_BuyTC broken;
  // A missing TrainerCard is accepted, but one that is present must have objects as its nested
  // stats.
  EXPECT_THROW(Answer(broken, R"({"TrainerCard":{"MStat":null}})"), ProtocolError);
}

TEST(ShopCommands, ExchangeShieldMedalsAndPurchases) {
  R_ResExchange exchange;
  exchange.cBuyId = 62;
  exchange.cBuyNum = 5000;
  EXPECT_EQ(Params(exchange), R"({"BuyId":62,"BuyNum":5000})");

  R_BuyShield shield;
  shield.cSid = 2;
  EXPECT_EQ(Params(shield), R"({"Sid":2})");
  // The leading zero shows whether the value is converted on the way: a numeric field would lose
  // it.
  ASSERT_TRUE(Answer(shield, R"({"Status":"1","ShiledCooldownUntil":"01798400000"})"));
  EXPECT_EQ(shield.sShiledCooldownUntil, "01798400000");  // kept as it came

  R_MedalShopStatus medals;
  ASSERT_TRUE(Answer(medals, R"({"Medal":[{"Id":"3","NextTime":"4102444800","Count":"2"}]})"));
  // NextTime is beyond the 32-bit range as well, unlike the recruit refresh time, which is refused
  // at this same value.
  EXPECT_EQ(medals.sMedal, (std::vector<MedalShopData>{{3, 4102444800LL, 2}}));
  R_MedalShopStatus emptied;
  ASSERT_TRUE(Answer(emptied, R"({"Medal":[]})"));
  EXPECT_EQ(emptied.sMedal, std::vector<MedalShopData>{});

  R_IAPGoogle google;
  google.cUid = "5120";
  google.cGoogleId = "GPA.1";
  google.cProductId = "gems_100";
  google.cPackageName = "town.torv";
  google.cPurchaseToken = "tok";
  google.cTransactionId = "tx";
  google.cSignature = "sig";
  google.cPurchaseData = R"({"orderId":"GPA.1"})";
  // PurchaseData is itself JSON but travels as one text. Its inner quotes are escaped, so
  // unescaping gives back exactly the text that was set; nesting it as an object could change that
  // text.
  EXPECT_EQ(Params(google),
            R"({"Uid":"5120","GoogleId":"GPA.1","ProductId":"gems_100","PackageName":"town.torv",)"
            R"("PurchaseToken":"tok","TransactionId":"tx","Signature":"sig",)"
            R"("PurchaseData":"{\"orderId\":\"GPA.1\"}"})");
  // A negative Status is an ordinary value. The reply is read normally, so the caller has to look
  // at sStatus to learn the outcome.
  ASSERT_TRUE(Answer(google, R"({"Status":"-2"})"));
  EXPECT_EQ(google.sStatus, -2);
  EXPECT_FALSE(google.sCards);

  R_IAPiOS ios;
  ios.cUid = "5120";
  ios.cReceipt = "r";
  // The transaction id was not set. Its key is still sent, with null as the value.
  EXPECT_EQ(Params(ios), R"({"Uid":"5120","Receipt":"r","TransactionId":null})");
  R_SteamTxnFinish finish;
  finish.cUid = "5120";
  finish.cOrderId = "o-1";
  EXPECT_EQ(Params(finish), R"({"Uid":"5120","OrderId":"o-1"})");
  ASSERT_TRUE(Answer(
      finish, R"({"Status":"1","ProductId":"gems_100","ErrorCode":"0","Cards":[{"Id":"61","Num":"100"}]})"));
  EXPECT_EQ(finish.sCards, (std::vector<GeneralCardData>{{61, 100}}));
}

TEST(NewsFeedCommands, FeedBubblesAndFeedbackReward) {
  R_GetNewsFeed news;
  ASSERT_TRUE(Answer(news, R"({"FirstShow":"0","Feeds":{"Id":"1"}})"));
  // Feeds held a single object where an array belongs, so the list is present but empty and the
  // entry with Id 1 is not read.
  EXPECT_EQ(news.sFeeds, std::vector<NewsFeedDataNet>{});

  R_GetPvpFeedbacks bubbles;
  bubbles.cType = 2;
  EXPECT_EQ(Params(bubbles), R"({"Type":2})");
  ASSERT_TRUE(
      Answer(bubbles, R"({"Bubbles":[{"BUId":"5120","FeedbackId":"29","RwdId":"62","RwdNum":"40"}]})"));
  // The reply gives four of the five values; the last member of BubbleData falls back to 0.
  EXPECT_EQ(bubbles.sBubbles, (std::vector<BubbleData>{{5120, 29, 62, 40, 0}}));

  R_GetFeedbackReward reward;
  reward.cBUId = 5120;
  reward.cType = 2;
  EXPECT_EQ(Params(reward), R"({"BUId":5120,"Type":2})");
  ASSERT_TRUE(Answer(reward, R"({"Success":"1","RwdId":"62","RwdNum":"40","TrainerCard":7})"));
  EXPECT_EQ(reward.sTrainerCard, TrainerCardInfo{});  // the command's own record: empty
  R_GetFeedbackReward broken;
  // A TrainerCard that is a bare 7 gives an empty card, but once it is an object its own nested
  // records are checked, and the 7 under MStat throws.
  EXPECT_THROW(Answer(broken, R"({"TrainerCard":{"MStat":7}})"), ProtocolError);
}

TEST(SmallModules, VideoInvitationAndAchievements) {
  R_GetWatchVideoReward video;
  EXPECT_EQ(Params(video), "{}");
  ASSERT_TRUE(Answer(video, R"({"LeftTimes":"2","Res":{"Diamond":"55"}})"));
  EXPECT_EQ(video.sLeftTimes, 2);
  // Diamond is the third member, so 55 lands there and the missing totals are 0.
  EXPECT_EQ(video.sRes, (ResData{0, 0, 55, 0}));

  R_GetMyInvitationInfo info;
  ASSERT_TRUE(Answer(info, R"({"AwardTimes":"3","IsGetInvitedAward":"2"})"));
  // The missing code is unset, so it has to be checked before it is shown or sent on.
  EXPECT_FALSE(info.sCode);
  EXPECT_EQ(info.sIsGetInvitedAward, 2);
  R_GetMyInvitationRwd invite;
  invite.cCode = "";
  EXPECT_EQ(Params(invite), R"({"Code":""})");
  ASSERT_TRUE(Answer(invite, R"({"Status":"1","Awards":{"Id":"61"}})"));
  EXPECT_EQ(invite.sAwards, std::vector<GeneralCardData>{});

  R_GetAchievements achievements;
  ASSERT_TRUE(Answer(achievements, R"({"Achievements":"none"})"));
  // The text "none" is accepted as an empty list, while the missing History stays unset.
  EXPECT_EQ(achievements.sAchievements, std::vector<AchDataNet>{});
  EXPECT_FALSE(achievements.sHistory);
  // An array is walked element by element, and each element must be a record; the text "2002" is
  // not taken as an id.
  EXPECT_THROW(Answer(achievements, R"({"Achievements":["2002"]})"), ProtocolError);
  R_UpdateAchievement update;
  update.cId = 2002;
  update.cValue = 4;
  EXPECT_EQ(Params(update), R"({"Id":2002,"Value":4})");
  R_GetAchievementReward claim;
  claim.cId = 2002;
  claim.cLevel = 1;
  EXPECT_EQ(Params(claim), R"({"Id":2002,"Level":1})");
  ASSERT_TRUE(Answer(claim, R"({"Success":"1","Res":{"Gold":"10"}})"));
  EXPECT_EQ(claim.sSuccess, 1);
}

}  // namespace
}  // namespace TorvProtocol
