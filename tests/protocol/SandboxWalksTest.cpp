/*
 * Calls ReadRequest and WriteReply directly, the two walks the sandbox uses, without Respond or a
 * callback. Requests are parsed from literal text and must match the command's keys and types
 * exactly. For replies, the s fields are set by hand and the dumped text is compared, so quoting,
 * key order and left-out keys all count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "protocol/base/FieldWalks.h"
#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/social/ChatCommands.h"

namespace TorvProtocol {
namespace {

// The sandbox reads a request only in the shape the client writes it.
TEST(SandboxWalks, RequestReaderWantsTheClientsShape) {
  struct Case {
    const char* params;
    bool reads;
  };
  // Each refused object differs from the first line in one respect. The two range cases lie one
  // step outside what 32 bits hold, 2147483647 and -2147483648.
  const Case cases[] = {
      {R"({"BId":12,"PosX":20,"PosY":31,"Rot":3,"Var":0})", true},
      {R"({"BId":"12","PosX":20,"PosY":31,"Rot":3,"Var":0})", false},         // quoted number
      {R"({"BId":12.5,"PosX":20,"PosY":31,"Rot":3,"Var":0})", false},         // not whole
      {R"({"BId":2147483648,"PosX":20,"PosY":31,"Rot":3,"Var":0})", false},   // out of range
      {R"({"BId":-2147483649,"PosX":20,"PosY":31,"Rot":3,"Var":0})", false},  //
      {R"({"BId":null,"PosX":20,"PosY":31,"Rot":3,"Var":0})", false},         // null number
      {R"({"BId":12,"PosX":20,"PosY":31,"Rot":3})", false},                   // missing key
      {R"({"BId":12,"PosX":20,"PosY":31,"Rot":3,"Var":0,"Gold":5})", false},  // extra key
      {R"([12,20,31,3,0])", false},                                           // not an object
  };
  for (const Case& c : cases) {
    // A new command for each case, so a value read earlier cannot satisfy the check.
    R_StartEstablish establish;
    if (c.reads) {
      EXPECT_NO_THROW(ReadRequest(establish, base::ParseJson(c.params))) << c.params;
      EXPECT_EQ(establish.cPosY, 31);
    } else {
      EXPECT_THROW(ReadRequest(establish, base::ParseJson(c.params)), ProtocolError) << c.params;
    }
  }

  R_SendGlobalChat chat;
  // Null is accepted for a text and reads as absent, whereas a null number was refused above. The
  // key itself must still be there.
  ReadRequest(chat, base::ParseJson(R"({"Ln":null,"Msg":"hello"})"));
  EXPECT_FALSE(chat.cLn);
  EXPECT_EQ(chat.cMsg, "hello");
  EXPECT_THROW(ReadRequest(chat, base::ParseJson(R"({"Ln":"EN","Msg":7})")), ProtocolError);

  R_CreateGem gem;
  // List elements follow the same rule as single numbers and must be bare. A null is not taken for
  // an empty list.
  EXPECT_THROW(ReadRequest(gem, base::ParseJson(R"({"BUId":1,"Slots":["0"]})")), ProtocolError);
  EXPECT_THROW(ReadRequest(gem, base::ParseJson(R"({"BUId":1,"Slots":null})")), ProtocolError);
}

// The sandbox's reply is what the client expects: scalars quoted, absent fields left out, null kept apart.
TEST(SandboxWalks, ReplyWriterQuotesAndLeavesOutAbsent) {
  R_SetTutorialStep step;
  // sRes stays unset, so no "Res" key may appear in the text.
  step.sStatus = 1;
  step.sCard = std::vector<GeneralCardData>{{62, 500}};
  EXPECT_EQ(WriteReply(step).dump(), R"({"Status":"1","Card":[{"Id":"62","Num":"500"}]})");

  R_GetUpgradeRewards rewards;
  // A record that is set but holds defaults is written out in full with zeros. Only an unset one
  // is left out.
  rewards.sRes = ResData{};
  EXPECT_EQ(WriteReply(rewards).dump(), R"({"Res":{"Gold":"0","Faith":"0","Diamond":"0","Medals":"0"}})");

  R_CollectSystemRwd collect;
  collect.sTrainerCards = std::vector<TrainerCardInfo>(1);
  // 0.1f must be written as "0.1", not with the extra digits it shows when widened to a double.
  collect.sTrainerCards->front().MStat = TrainerCardInfoStat{1, 0.1f, -2.5f};
  EXPECT_EQ(WriteReply(collect)["TrainerCards"][0]["MStat"].dump(), R"({"T":"1","V":"0.1","G":"-2.5"})");

  R_GetSystemMails mails;
  mails.sGifts = std::vector<MailData>(1);
  mails.sGifts->front().MsgParams = std::vector<Text>{"a", std::nullopt};
  mails.sGifts->front().Rewards.push_back(MailRwdData{0, 62, 10, 0, 0});  // the client's own: never written
  // Unset optional fields such as the title vanish, while plain numbers are written even at 0.
  EXPECT_EQ(WriteReply(mails).dump(),
            R"({"Gifts":[{"Id":"0","IsTemplate":"0","MsgParams":["a",null],"Time":"0","IsRewarded":"0",)"
            R"("Expired":"0"}]})");

  R_MoveBuilding move;
  EXPECT_EQ(WriteReply(move).dump(), "{}");
}

}  // namespace
}  // namespace TorvProtocol
