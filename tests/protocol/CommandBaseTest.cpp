#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "protocol/base/FieldWalks.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "protocol/session/BugReportCommands.h"
#include "protocol/session/HeartbeatCommands.h"

namespace TorvProtocol {

// A fixture that uses every kind of field once, in both nesting modes.
template <eNesting N>
struct T_Everything : Command<T_Everything<N>, 990001, N> {
  using Command<T_Everything<N>, 990001, N>::Command;
  std::optional<ResData> cRes;
  int32_t cCount = 0;
  Text cName;
  std::optional<DefenseMonsterData> cSlot;
  std::vector<int32_t> cIds;
  int32_t sStatus = 0;
  int64_t sTime = 0;
  Text sName;
  std::optional<ResData> sRes;
  std::optional<std::vector<TrainerCardInfo>> sCards;
  std::optional<std::vector<float>> sValues;
  std::optional<std::vector<Text>> sTexts;

  void Request(auto& field) {
    field("Count", cCount);
    field("Name", cName);
    field("Slot", cSlot);
    field("Ids", cIds);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Time", sTime);
    field("Name", sName);
    field("Res", sRes);
    field("Cards", sCards);
    field("Values", sValues);
    field("Texts", sTexts);
  }
};
using T_Lenient = T_Everything<eNesting::Lenient>;
using T_Strict = T_Everything<eNesting::Strict>;
template class Command<T_Lenient, 990001, eNesting::Lenient>;
template class Command<T_Strict, 990001, eNesting::Strict>;

namespace {

Json Reply(std::string_view data, int64_t result = 0) {
  Json element = Json::object();
  element["o"] = 7;
  element["r"] = result;
  element["d"] = base::ParseJson(data);
  return element;
}

TEST(CommandBase, DictionaryFormKeepsOrderAndKinds) {
  R_HeartBeat beat;
  beat.SerialId = 12;
  beat.cSessionId = "s-1";
  beat.cIsFirst = 3;
  beat.cOsType = 2;
  int hash = 5;
  EXPECT_EQ(beat.ToDictionary(hash).dump(),
            R"({"o":12,"c":"430001","p":{"SessionId":"s-1","IsFirst":3,"OsType":2}})");
  EXPECT_EQ(hash, 0);
  EXPECT_TRUE(beat.CanCombined);

  // Unset fields still travel: a null text as null, an unset integer as 0, an empty slot as null.
  T_Lenient empty;
  EXPECT_EQ(empty.MakeRequestParam().dump(), R"({"Count":0,"Name":null,"Slot":null,"Ids":[]})");
  empty.cSlot = DefenseMonsterData{4, 1};
  empty.cIds = {3, 1};
  empty.cRes = ResData{1, 2, 3, 4};  // never sent
  EXPECT_EQ(empty.MakeRequestParam().dump(), R"({"Count":0,"Name":null,"Slot":{"Id":4,"Fr":1},"Ids":[3,1]})");
}

TEST(CommandBase, SuccessParsesThenCallsBackOnce) {
  int calls = 0;
  bool doneDuringCallback = true;
  R_HeartBeat beat([&](TorvRequest& done) {
    ++calls;
    doneDuringCallback = done.IsDone;
  });
  beat.Respond(Reply(R"({"Status":"1","Notices":[{"NId":"6"},{"NId":"1","Nc":"2"}]})"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(doneDuringCallback);
  EXPECT_TRUE(beat.IsDone);
  EXPECT_EQ(beat.sStatus, 1);
  ASSERT_TRUE(beat.sNotices);
  EXPECT_EQ(*beat.sNotices, (std::vector<NoticeData>{{6, 0}, {1, 2}}));

  // An empty "d" leaves every reply field at its default and still completes.
  R_HeartBeat quiet([&](TorvRequest&) { ++calls; });
  quiet.Respond(Reply("{}"));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(quiet.IsDone);
  EXPECT_EQ(quiet.sStatus, 0);
  EXPECT_FALSE(quiet.sNotices);
}

TEST(CommandBase, FailedResultsRunNoCallback) {
  int calls = 0;
  R_HeartBeat refused([&](TorvRequest&) { ++calls; });
  refused.Respond(Reply(R"({"Status":"1"})", 77771));
  EXPECT_EQ(refused.ResultFlag, 77771);
  EXPECT_FALSE(refused.IsDone);

  R_HeartBeat unnamed([&](TorvRequest&) { ++calls; });
  unnamed.Respond(base::ParseJson(R"({"o":7,"d":{}})"));
  EXPECT_EQ(unnamed.ResultFlag, 1);
  EXPECT_FALSE(unnamed.IsDone);

  R_HeartBeat broken([&](TorvRequest&) { ++calls; });
  EXPECT_THROW(broken.Respond(base::ParseJson(R"({"o":7,"r":"0","d":{}})")), ProtocolError);
  EXPECT_EQ(calls, 0);
}

TEST(CommandBase, CommandWithoutReplyFieldsAcceptsAnyData) {
  for (const char* data : {"null", "[1,2]", R"("text")", "{}", "7"}) {
    int calls = 0;
    R_ReportBug report([&](TorvRequest&) { ++calls; });
    report.Respond(Reply(data));
    EXPECT_EQ(calls, 1) << data;
  }
  R_ReportBug report;
  report.Respond(base::ParseJson(R"({"o":1,"r":0})"));  // no "d" at all
  EXPECT_TRUE(report.IsDone);
}

// Replies against the kind rules, in both nesting modes.
TEST(CommandBase, MalformedRepliesFailWithoutCallback) {
  struct Case {
    const char* data;
    bool lenientFails;
    bool strictFails;
  };
  const Case cases[] = {
      {R"([])", true, true},                                               // payload not an object
      {R"(null)", true, true},                                             //
      {R"({"Status":1})", true, true},                                     // bare number
      {R"({"Status":null})", true, true},                                  // null number
      {R"({"Status":"1.5"})", true, true},                                 // not a whole number
      {R"({"Status":" 1"})", true, true},                                  // white space
      {R"({"Status":"2147483648"})", true, true},                          // out of the 32-bit range
      {R"({"Time":"9223372036854775808"})", true, true},                   // out of the 64-bit range
      {R"({"Name":5})", true, true},                                       // number for a text
      {R"({"Name":{}})", true, true},                                      // object for a text
      {R"({"Cards":["x"]})", true, true},                                  // list element not an object
      {R"({"Cards":[null]})", true, true},                                 //
      {R"({"Values":[null]})", true, true},                                // null float element
      {R"({"Values":["nan"]})", true, true},                               // not a decimal number
      {R"({"Values":["1e40"]})", true, true},                              // beyond a float
      {R"({"Texts":[3]})", true, true},                                    // number in a text list
      {R"({"Cards":[{"MStat":null}]})", false, true},                      // nested record that is no object
      {R"({"Cards":[{"Passive":[1]}]})", false, true},                     //
      {R"({"Res":null,"Cards":{},"Values":{},"Texts":7})", false, false},  // never fail
      {R"({"Time":"-9223372036854775808","Status":"-2147483648"})", false, false},
  };
  for (const Case& c : cases) {
    int calls = 0;
    T_Lenient lenient([&](TorvRequest&) { ++calls; });
    T_Strict strict([&](TorvRequest&) { ++calls; });
    if (c.lenientFails) {
      EXPECT_THROW(lenient.Respond(Reply(c.data)), ProtocolError) << c.data;
    } else {
      EXPECT_NO_THROW(lenient.Respond(Reply(c.data))) << c.data;
    }
    if (c.strictFails) {
      EXPECT_THROW(strict.Respond(Reply(c.data)), ProtocolError) << c.data;
    } else {
      EXPECT_NO_THROW(strict.Respond(Reply(c.data))) << c.data;
    }
    EXPECT_EQ(calls, int(!c.lenientFails) + int(!c.strictFails)) << c.data;
    EXPECT_EQ(lenient.IsDone, !c.lenientFails) << c.data;
  }
}

TEST(CommandBase, AbsentNullAndEmptyStayApart) {
  T_Lenient command;
  command.Respond(Reply(R"({"Res":null,"Cards":null,"Values":null,"Texts":[],"Name":null})"));
  EXPECT_FALSE(command.sRes);                                 // totals that are null are no totals
  EXPECT_EQ(command.sCards, std::vector<TrainerCardInfo>{});  // present: an empty list
  EXPECT_FALSE(command.sValues);                              // a scalar list needs an array
  EXPECT_EQ(command.sTexts, std::vector<Text>{});
  EXPECT_FALSE(command.sName);

  T_Lenient absent;
  absent.Respond(Reply("{}"));
  EXPECT_FALSE(absent.sRes);
  EXPECT_FALSE(absent.sCards);
  EXPECT_FALSE(absent.sTexts);

  // Inside a session or city reply, a nested record that is no object gives defaults.
  T_Lenient nested;
  nested.Respond(Reply(R"({"Cards":[{"MStat":null,"Passive":{"Id":"3"},"BStat1":{"V":"1.5","G":"0.25"}}],
                           "Values":["1.5","-2"],"Texts":["a",null]})"));
  ASSERT_EQ(nested.sCards->size(), 1u);
  const TrainerCardInfo& card = nested.sCards->front();
  EXPECT_EQ(card.MStat, TrainerCardInfoStat{});
  EXPECT_EQ(card.Passive, (TrainerCardInfoPassive{3, 0}));
  EXPECT_EQ(card.BStat1, (TrainerCardInfoStat{0, 1.5f, 0.25f}));
  EXPECT_FALSE(card.BStat2);
  EXPECT_EQ(nested.sValues, (std::vector<float>{1.5f, -2.0f}));
  EXPECT_EQ(nested.sTexts, (std::vector<Text>{"a", std::nullopt}));
}

TEST(CommandBase, FailureKeepsWhatWasReadBefore) {
  T_Strict command;
  EXPECT_THROW(command.Respond(Reply(R"({"Status":"4","Cards":[{"Id":"1"},{"MStat":7}],"Texts":["a"]})")),
               ProtocolError);
  EXPECT_EQ(command.sStatus, 4);
  ASSERT_TRUE(command.sCards);
  EXPECT_EQ(command.sCards->size(), 1u);  // the element being read is not appended
  EXPECT_FALSE(command.sTexts);
  EXPECT_FALSE(command.IsDone);
}

TEST(CommandBase, ErrorsNameTheKeyPath) {
  T_Strict command;
  try {
    command.Respond(Reply(R"({"Cards":[{},{"BStat2":{"V":2}}]})"));
    FAIL();
  } catch (const ProtocolError& error) {
    EXPECT_EQ(std::string(error.what()), "Cards[1].BStat2.V: expected a decimal number as text");
  }
}

TEST(CommandBase, DeepReplyIsRefusedBeforeAnyCommandSeesIt) {
  std::string deep =
      R"({"o":1,"r":0,"d":{"Notices":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
  EXPECT_THROW(base::ParseJson(deep), base::JsonError);
  // A reply just inside the limit parses; the walk refuses the nested arrays as records.
  std::string inside = R"({"o":1,"r":0,"d":{"Notices":)" + std::string(60, '[') + std::string(60, ']') + "}}";
  R_HeartBeat beat;
  EXPECT_THROW(beat.Respond(base::ParseJson(inside)), ProtocolError);
  EXPECT_FALSE(beat.IsDone);
}

}  // namespace
}  // namespace TorvProtocol
