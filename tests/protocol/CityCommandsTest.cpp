/*
 * Checks city, road and gem factory commands against exact JSON. Requests are compared as dumped
 * text, so key names and key order both count; replies go through Answer and are then read back
 * from the fields that start with s. Integers leave as bare numbers but are expected back as
 * decimal text. A key missing from a reply leaves its number at 0 and its list, text or record
 * unset, and several tests rely on that difference.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/city/RegionCommands.h"

namespace TorvProtocol {
namespace {

using testing::Answer;
using testing::Params;

TEST(CityCommands, EstablishIsWrittenInOrder) {
  R_StartEstablish establish;
  establish.SerialId = 41;
  establish.cBId = 12;
  establish.cPosX = 20;
  establish.cPosY = 31;
  establish.cRot = 3;
  // cRes is filled in but stays on the client: the expected "p" object has no "Res" key. Var was
  // never set and still travels, as 0.
  establish.cRes = ResData{100, 5, 7, 0};
  int hash = 0;
  EXPECT_EQ(establish.ToDictionary(hash).dump(),
            R"({"o":41,"c":"140005","p":{"BId":12,"PosX":20,"PosY":31,"Rot":3,"Var":0}})");

  ASSERT_TRUE(
      Answer(establish, R"({"Res":{"Gold":"90","Faith":"5","Diamond":"7","Medals":"0"},"BUId":"5120"})"));
  EXPECT_EQ(establish.sRes, (ResData{90, 5, 7, 0}));
  EXPECT_EQ(establish.sBUId, 5120);
}

TEST(CityCommands, LoadingCommandsSendEmptyParameters) {
  R_GetMyBuildings buildings;
  R_GetUpgradeTime times;
  R_GetListData lists;
  // The commands are unrelated types, so the loop reaches them through base pointers. Having no
  // parameters must still give an object, not null or a missing "p".
  for (TorvRequest* command : std::initializer_list<TorvRequest*>{&buildings, &times, &lists}) {
    int hash = 0;
    EXPECT_EQ(command->ToDictionary(hash)["p"].dump(), "{}");
  }
  // Rows stay unsplit text. The first has seven parts and the second eight, so code that splits
  // them cannot assume a fixed count.
  ASSERT_TRUE(Answer(buildings, R"({"Buildings":["7|12|2|20|31|3|0","8|100|1|5|5|1|x|2"]})"));
  EXPECT_EQ(buildings.sBuildings, (std::vector<Text>{"7|12|2|20|31|3|0", "8|100|1|5|5|1|x|2"}));
  ASSERT_TRUE(Answer(lists, R"({"IntList":["1","-2","2147483647"]})"));
  EXPECT_EQ(lists.sIntList, (std::vector<int32_t>{1, -2, 2147483647}));
  // One bare number among the texts fails the whole reply, not just that element.
  EXPECT_THROW(Answer(lists, R"({"IntList":["1",2]})"), ProtocolError);
}

TEST(CityCommands, VisitReadsItsPartsApart) {
  R_GetVisitData visit;
  visit.cOUid = 77;
  EXPECT_EQ(Params(visit), R"({"OUid":77})");
  ASSERT_TRUE(Answer(visit, R"({"UserInfo":{"UId":"77","CHName":"Tidewater","Level":"9"},
                               "Regions":["0","1","6"],"MonsterDefense":["3","10","2","8","4","1"]})"));
  ASSERT_TRUE(visit.sUserInfo);
  EXPECT_EQ(visit.sUserInfo->UId, 77);
  EXPECT_EQ(visit.sUserInfo->CHName, "Tidewater");
  EXPECT_EQ(visit.sUserInfo->Level, 9);
  // A missing text is unset, while the missing number below reads as 0 and cannot be told from a
  // real 0.
  EXPECT_FALSE(visit.sUserInfo->NickName);
  EXPECT_EQ(visit.sUserInfo->Happiness, 0);
  EXPECT_EQ(visit.sRegions, (std::vector<int32_t>{0, 1, 6}));
  EXPECT_EQ(visit.sMonsterDefense, (std::vector<int32_t>{3, 10, 2, 8, 4, 1}));
  EXPECT_FALSE(visit.sBuildings);
}

TEST(CityCommands, StatusAbsentMeansFailure) {
  R_FinishBuilding finish;
  finish.cBUId = 4;
  finish.cVar = 2;
  EXPECT_EQ(Params(finish), R"({"BUId":4,"Var":2})");
  ASSERT_TRUE(Answer(finish, "{}"));
  EXPECT_EQ(finish.sStatus, 0);

  R_UnlockRegion unlock;
  unlock.cIndex = 6;
  ASSERT_TRUE(Answer(unlock, R"({"Res":{"Gold":"10"}})"));
  EXPECT_EQ(unlock.sStatus, 0);
  // Totals given in part are filled up with zeros: Gold "10" alone gives {10, 0, 0, 0}, not the
  // earlier amounts.
  EXPECT_EQ(unlock.sRes, (ResData{10, 0, 0, 0}));

  R_MoveBuilding move;
  EXPECT_TRUE(Answer(move, "[]"));  // reads nothing
}

TEST(CityCommands, AHarvestSendsTheSecondItsAmountWasComputedAt) {
  R_HarvestRes harvest;
  harvest.cBUId = 13;
  harvest.cTime = 1803892823;
  EXPECT_EQ(Params(harvest), R"({"BUId":13,"Time":1803892823})");
}

TEST(RoadCommands, ListsTravelAsBuilt) {
  R_CreateRoad create;
  create.cModify = {"5120|1010"};
  // Create was never touched but goes out as an empty list; the key is not dropped.
  EXPECT_EQ(Params(create), R"({"Create":[],"Modify":["5120|1010"]})");
  ASSERT_TRUE(Answer(create, R"({"BUId":["4|9|6001","5|9|6002"]})"));
  EXPECT_EQ(create.sBUId, (std::vector<Text>{"4|9|6001", "5|9|6002"}));
  EXPECT_FALSE(create.sRes);
  EXPECT_THROW(Answer(create, R"({"BUId":[6001]})"), ProtocolError);

  {
    R_GetRegionsInfo regions;
    regions.cOuid = 3;
    EXPECT_EQ(Params(regions), R"({"Ouid":3})");
  }
}

TEST(GemFactoryCommands, SlotsAndFactories) {
  R_CreateGem create;
  create.cBUId = 300;
  create.cSlots = {0, 0, 14, 0, 0};
  EXPECT_EQ(Params(create), R"({"BUId":300,"Slots":[0,0,14,0,0]})");
  ASSERT_TRUE(Answer(create, R"({"StartTime":["0","0","1767000000","0","-1"]})"));
  // The list keeps its positions, so index 2 holds the only large time, and "-1" comes through as
  // a plain negative value.
  EXPECT_EQ(create.sStartTime, (std::vector<int64_t>{0, 0, 1767000000, 0, -1}));

  R_CollectGem collect;
  collect.cBUId = 300;
  collect.cSlot = 1;
  EXPECT_EQ(Params(collect), R"({"BUId":300,"Slot":1})");

  R_GetGemFactoryDatas factories;
  ASSERT_TRUE(Answer(factories, R"({"Data":[{"BUId":"300","Slots":["0","0","14","0","0"],
                                            "StartTime":["0","0","4294967296","0","0"]},{"BUId":"301"}]})"));
  ASSERT_EQ(factories.sData->size(), 2u);
  const GemFactoryData& first = factories.sData->at(0);
  EXPECT_EQ(first.BUId, 300);
  EXPECT_EQ(first.Slots, (std::vector<int32_t>{0, 0, 14, 0, 0}));
  // 4294967296 is 2 to the power of 32, so this fails if start times are narrowed to 32 bits.
  EXPECT_EQ(first.StartTime->at(2), 4294967296LL);
  EXPECT_TRUE(first.SlotState.empty());
  // The second entry had nothing but a BUId. Its lists are unset, not five zeros, so they must be
  // checked before indexing.
  EXPECT_FALSE(factories.sData->at(1).Slots);
  EXPECT_FALSE(factories.sData->at(1).StartTime);
}

}  // namespace
}  // namespace TorvProtocol
