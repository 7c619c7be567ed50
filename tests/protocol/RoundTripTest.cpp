/*
 * Generates a request and a reply from each command's schema and checks that what one side writes,
 * the other reads back unchanged. Further tests take the same generated replies, damage them at
 * JSON pointers, at random or at nested records, and check whether Respond completes the command
 * or throws ProtocolError. The replies are wrapped as {"o", "r", "d"} and given to a freshly
 * created command, so no result carries over between cases. The last test covers ids that several
 * classes share, where the request's content picks the class.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "protocol/base/Catalogue.h"
#include "protocol/base/FieldWalks.h"

namespace TorvProtocol {
namespace {

// Builds a value for every key of a schema, each scalar different, every list two elements long, so that a
// walk that drops, reorders or mixes up a key shows in the comparison.
class Sample {
 public:
  // Requests carry bare numbers, so values go in as JSON integers here, unlike in Reply. Nested
  // records recurse on the same Sample and continue its count, so their numbers differ from the
  // outer ones.
  Json Request(const Schema& schema) {
    Json out = Json::object();
    for (const SchemaField& field : schema) {
      switch (field.Kind) {
        case eFieldKind::Int:
          out[field.Key] = Next();
          break;
        case eFieldKind::Text:
          // Null stands for an absent text and has to survive the trip too. It is chosen while the
          // count is a multiple of 3, 0 included, and does not advance the count.
          out[field.Key] = m_Count % 3 == 0 ? Json(nullptr) : Json("t" + std::to_string(Next()));
          break;
        case eFieldKind::Record:
          out[field.Key] = Request(field.Fields);
          break;
        case eFieldKind::BuiltIntList:
          // One value of each sign: in a fresh sample this gives [7,-14].
          out[field.Key] = Json::array({Next(), -Next()});
          break;
        case eFieldKind::BuiltTextList:
          out[field.Key] = Json::array({"a|" + std::to_string(Next()), ""});
          break;
        default:
          // Records a failure and goes on with the next field, so one run names each unexpected
          // kind.
          ADD_FAILURE() << field.Key << " has a kind that no request carries";
      }
    }
    return out;
  }

  // Replies carry their numbers as quoted text, so the scalar kinds go through Scalar. The result
  // has one key per schema field and is empty exactly when the schema is.
  Json Reply(const Schema& schema) {
    Json out = Json::object();
    for (const SchemaField& field : schema) {
      switch (field.Kind) {
        case eFieldKind::Int:
        case eFieldKind::Long:
        case eFieldKind::Float:
        case eFieldKind::Text:
          out[field.Key] = Scalar(field.Kind);
          break;
        case eFieldKind::Record:
          out[field.Key] = Reply(field.Fields);
          break;
        case eFieldKind::RecordList:
          // Two separate calls, so the elements hold different numbers and a swap or a doubled
          // element shows.
          out[field.Key] = Json::array({Reply(field.Fields), Reply(field.Fields)});
          break;
        case eFieldKind::IntList:
          out[field.Key] = Json::array({Scalar(eFieldKind::Int), Scalar(eFieldKind::Int)});
          break;
        case eFieldKind::LongList:
          out[field.Key] = Json::array({Scalar(eFieldKind::Long), Scalar(eFieldKind::Long)});
          break;
        case eFieldKind::FloatList:
          out[field.Key] = Json::array({Scalar(eFieldKind::Float), Scalar(eFieldKind::Float)});
          break;
        case eFieldKind::TextList:
          // The null element must come back as null, not as an empty text.
          out[field.Key] = Json::array({Scalar(eFieldKind::Text), nullptr});
          break;
        default:
          ADD_FAILURE() << field.Key << " has a kind that no reply carries";
      }
    }
    return out;
  }

 private:
  // Gives 7, 14, 21 and so on, but not 0, so a field that was skipped and kept a zero default
  // cannot pass for one that was read.
  int Next() { return ++m_Count * 7; }

  Json Scalar(eFieldKind kind) {
    int n = Next();
    switch (kind) {
      case eFieldKind::Long:
        // The first value, 7, gives "7000000049", which is past 32 bits, so a long squeezed
        // through an int shows.
        return std::to_string(int64_t(n) * 1000000007LL);
      case eFieldKind::Float:
        // A quarter is exact in binary, so "7.25" can be read as a float and written again with
        // the same digits.
        return std::to_string(n) + ".25";
      case eFieldKind::Text:
        return "text " + std::to_string(n);
      default:
        // Ints are negative, so the sign is tested as well.
        return std::to_string(-n);
    }
  }

  int m_Count = 0;
};

TEST(RoundTrip, EveryCommandThereAndBack) {
  const std::vector<CommandInfo>& all = Catalogue::All();
  // Every command class of the protocol, some ids shared: a module file left out of the build shows here.
  ASSERT_EQ(all.size(), 166u);
  std::set<int32_t> ids;
  for (const CommandInfo& info : all)
    ids.insert(info.CmdId);
  // Four fewer ids than classes: 140010 and 220019 have one extra class each, and 310001 has two.
  EXPECT_EQ(ids.size(), 162u);
  // Names are collected instead of counted so that a mismatch prints which classes are involved.
  std::vector<std::string> anyReply;
  for (const CommandInfo& info : all)
    if (info.AcceptsAnyReply) anyReply.push_back(info.Name);
  EXPECT_EQ(anyReply.size(), 7u) << ::testing::PrintToString(anyReply);
  std::set<std::string> names;
  for (const CommandInfo& info : all) {
    SCOPED_TRACE(info.Name);
    EXPECT_TRUE(names.insert(info.Name).second) << "registered twice";
    std::shared_ptr<TorvRequest> fresh = info.Create();
    EXPECT_EQ(fresh->CmdId, info.CmdId);
    EXPECT_TRUE(fresh->CanCombined);

    // Request: the sandbox reads what the client writes, and writes back the same.
    Sample sample;
    Json params = sample.Request(info.RequestSchema());
    std::shared_ptr<TorvRequest> request = info.Create();
    info.ReadRequest(*request, params);
    EXPECT_EQ(request->MakeRequestParam(), params);
    // Generated numbers do not suit a choice by content: a leaderboard request would carry
    // RankType 7, while its classes go by 1 to 3.
    if (Catalogue::WithId(info.CmdId).size() == 1) {  // shared ids: SharedIdsPickTheirClass
      ReceivedCommand received = Catalogue::ReadRequest(info.CmdId, params);
      EXPECT_EQ(received.Info->Name, info.Name);
      // typeid on a reference to a polymorphic object gives its real class, so this checks the
      // object that was created and not just the name in Info.
      const auto& read = *received.Command;
      const auto& sent = *request;
      EXPECT_EQ(typeid(read), typeid(sent));
    }

    // Reply: the client reads what the sandbox writes; nothing is lost or changed on the way.
    Json data = sample.Reply(info.ReplySchema());
    // Ties the flag to the schema: a command accepts any reply exactly when its reply schema has
    // no fields.
    EXPECT_EQ(info.AcceptsAnyReply, data.empty());
    int calls = 0;
    // A new command, so the fields compared below can come only from this reply.
    std::shared_ptr<TorvRequest> command = info.Create();
    command->m_pFunc = [&](TorvRequest&) { ++calls; };
    Json element = {{"o", 1}, {"r", 0}, {"d", data}};
    command->Respond(element);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(command->IsDone);
    // WriteReply rebuilds the data from the command's typed fields, so a key that was not stored,
    // or a "-7" that changed on the way, makes the two sides differ.
    EXPECT_EQ(info.WriteReply(*command), data);
  }
}

// Collects the paths of every value inside a JSON value, the value itself first.
void Paths(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // Parents come before children: {"A":["1","2"]} gives "", "/A", "/A/0" and "/A/1". The root is
  // added even for an empty object, so the list has at least one entry.
  out.push_back(at);
  if (value.is_object()) {
    // Iterators are needed because a range-based loop over an object yields the values without
    // their keys.
    for (auto it = value.begin(); it != value.end(); ++it)
      Paths(it.value(), at / it.key(), out);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i)
      Paths(value[i], at / i, out);
  }
}

// Whatever a reply holds, a command either reads it or refuses it with a ProtocolError: no other exception,
// no crash, and no callback for a refused reply.
TEST(RoundTrip, MutatedRepliesFailCleanly) {
  // Wrong types, plus texts at the edges of number parsing: a lone sign, a plus, hex digits, more
  // than 64 bits hold, and an exponent beyond a double.
  const Json replacements[] = {nullptr,
                               true,
                               7,
                               -1.5,
                               "",
                               "-",
                               "+1",
                               "0x10",
                               "99999999999999999999",
                               "1e400",
                               "\u00e9t\u00e9",
                               Json::array(),
                               Json::array({nullptr, "1"}),
                               Json::object(),
                               Json::object({{"Id", 5}})};
  // A fixed seed makes a failure repeatable. The picks use % because mt19937's raw output is set
  // by the standard, while that of the distributions is not.
  std::mt19937 random(20261228);
  int refused = 0;
  for (const CommandInfo& info : Catalogue::All()) {
    SCOPED_TRACE(info.Name);
    Sample sample;
    const Json data = sample.Reply(info.ReplySchema());
    std::vector<Json::json_pointer> paths;
    Paths(data, Json::json_pointer(), paths);
    for (int round = 0; round < 60; ++round) {
      Json mutated = data;
      // Index 0 is the root, so the whole data can be replaced as well. For a command without
      // reply fields it is the only choice.
      const Json::json_pointer& at = paths[random() % paths.size()];
      const Json& replacement = replacements[random() % std::size(replacements)];
      mutated[at] = replacement;
      std::shared_ptr<TorvRequest> command = info.Create();
      int calls = 0;
      command->m_pFunc = [&](TorvRequest&) { ++calls; };
      Json element = {{"o", 1}, {"r", 0}, {"d", mutated}};
      try {
        command->Respond(element);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(command->IsDone);
      } catch (const ProtocolError&) {
        // A refusal must come before completion: the callback has not run and the command still
        // counts as not done.
        ++refused;
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(command->IsDone);
      }
    }
  }
  // Without this, a reader that accepted everything would pass the loop above.
  EXPECT_GT(refused, 0);
}

// The pointers of every record that sits in another record or in a list element, found through the schema.
void NestedRecords(const Schema& schema, const Json::json_pointer& at, bool inRecord,
                   std::vector<Json::json_pointer>& out) {
  for (const SchemaField& field : schema) {
    if (field.Kind == eFieldKind::Record) {
      // A record directly in the reply is not listed but still searched. For a reply with Res and
      // a TrainerCards list this gives "/TrainerCards/0/MStat" but not "/Res".
      if (inRecord) out.push_back(at / field.Key);
      NestedRecords(field.Fields, at / field.Key, true, out);
    } else if (field.Kind == eFieldKind::RecordList) {
      // The first element is enough, and it exists because Sample fills lists with two.
      NestedRecords(field.Fields, at / field.Key / 0, true, out);
    }
  }
}

// A record inside a record that is no object gives defaults in the session, city and social modules and
// fails the reply in the battle and economy modules; a command's own record gives defaults in both.
TEST(RoundTrip, NestedRecordsFollowTheirModule) {
  // Modules are the command id divided by 10000: 220019 gives 22, which is not in the set, so its
  // nested records must be lenient.
  const std::set<int32_t> strictModules = {17, 21, 54, 24, 41, 42, 44, 50, 51, 52, 53, 55, 57, 58};
  int strictSeen = 0;
  int lenientSeen = 0;
  for (const CommandInfo& info : Catalogue::All()) {
    SCOPED_TRACE(info.Name);
    const bool strict = strictModules.count(info.CmdId / 10000) > 0;
    Sample sample;
    const Schema schema = info.ReplySchema();
    const Json data = sample.Reply(schema);
    std::vector<Json::json_pointer> nested;
    NestedRecords(schema, Json::json_pointer(), false, nested);
    for (const Json::json_pointer& at : nested) {
      SCOPED_TRACE(at.to_string());
      Json mutated = data;
      mutated[at] = nullptr;
      std::shared_ptr<TorvRequest> command = info.Create();
      Json element = {{"o", 1}, {"r", 0}, {"d", mutated}};
      if (strict) {
        EXPECT_THROW(command->Respond(element), ProtocolError);
        ++strictSeen;
      } else {
        EXPECT_NO_THROW(command->Respond(element));
        ++lenientSeen;
      }
    }
    // The command's own records, with a text in place of the object: strict and lenient modules
    // alike must finish the reply.
    for (const SchemaField& field : schema) {
      if (field.Kind != eFieldKind::Record) continue;
      Json mutated = data;
      mutated[field.Key] = "no object";
      std::shared_ptr<TorvRequest> command = info.Create();
      Json element = {{"o", 1}, {"r", 0}, {"d", mutated}};
      EXPECT_NO_THROW(command->Respond(element)) << field.Key;
      EXPECT_TRUE(command->IsDone);
    }
  }
  // Both counters must move, or one of the two branches was never tested.
  EXPECT_GT(strictSeen, 0);
  EXPECT_GT(lenientSeen, 0);
}

TEST(RoundTrip, SharedIdsPickTheirClass) {
  EXPECT_EQ(Catalogue::WithId(220019).size(), 2u);
  EXPECT_EQ(Catalogue::WithId(310001).size(), 3u);
  EXPECT_EQ(Catalogue::WithId(140010).size(), 2u);

  // The Time key alone decides between the two harvest classes.
  EXPECT_STREQ(Catalogue::ReadRequest(140010, {{"BUId", 1}, {"Time", 1800000000}}).Info->Name,
               "R_HarvestRes");
  EXPECT_STREQ(Catalogue::ReadRequest(140010, {{"BUId", 1}}).Info->Name, "R_HarvestResUntimed");

  EXPECT_STREQ(Catalogue::ReadRequest(220019, Json::object()).Info->Name, "R_AllianceGetInfo");
  ReceivedCommand byId = Catalogue::ReadRequest(220019, {{"AId", 4}});
  EXPECT_STREQ(byId.Info->Name, "R_AllianceGetInfoByID");
  const auto& byIdCommand = *byId.Command;
  // Compares with an object made through the catalogue by name, so Info and Command are known to
  // agree.
  const auto made = Catalogue::Find("R_AllianceGetInfoByID")->Create();
  const auto& madeCommand = *made;
  EXPECT_EQ(typeid(byIdCommand), typeid(madeCommand));

  const char* byRank[] = {"R_GetLeaderboardAlliance", "R_GetLeaderboardPlayer", "R_GetLeaderboardFriend"};
  for (int rank = 1; rank <= 3; ++rank) {
    ReceivedCommand page = Catalogue::ReadRequest(310001, {{"RankType", rank}, {"Page", 2}});
    EXPECT_STREQ(page.Info->Name, byRank[rank - 1]);
    const auto& pageCommand = *page.Command;
    const auto madePage = Catalogue::Find(byRank[rank - 1])->Create();
    const auto& madePageCommand = *madePage;
    EXPECT_EQ(typeid(pageCommand), typeid(madePageCommand));
  }
  // A rank outside 1 to 3, a quoted number that fits neither alliance class, and an unknown id are
  // all refused with an exception, not with an empty result.
  EXPECT_THROW(Catalogue::ReadRequest(310001, {{"RankType", 4}, {"Page", 1}}), ProtocolError);
  EXPECT_THROW(Catalogue::ReadRequest(220019, {{"AId", "4"}}), ProtocolError);
  EXPECT_THROW(Catalogue::ReadRequest(999999, Json::object()), ProtocolError);
}

}  // namespace
}  // namespace TorvProtocol
