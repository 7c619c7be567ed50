#include "protocol/base/BatchReply.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Json.h"
#include "protocol/session/SystemCommands.h"

namespace {

using TorvProtocol::ApplyBatchReply;
using TorvProtocol::BatchOutcome;

// A batch of the server time (serial 1) and the start-up parameters (serial 2), counting callbacks.
struct Batch {
  std::map<int32_t, std::shared_ptr<TorvRequest>> bySerial;
  std::map<int32_t, int> callbacks;
  std::map<int32_t, int> done;

  Batch() {
    auto time = std::make_shared<TorvProtocol::R_GetServerTime>();
    auto params = std::make_shared<TorvProtocol::R_GetParams>();
    time->SerialId = 1;
    params->SerialId = 2;
    bySerial = {{1, time}, {2, params}};
    for (auto& [serial, command] : bySerial)
      command->m_pFunc = [this, serial = serial](TorvRequest&) { ++callbacks[serial]; };
  }
  BatchOutcome Apply(const char* reply, bool dropOnDone = false) {
    return ApplyBatchReply(base::ParseJson(reply), bySerial, [&](TorvRequest& request) {
      ++done[request.SerialId];
      if (dropOnDone) bySerial.clear();
    });
  }
};

const std::string kTime = R"({"o":1,"r":0,"d":{"SvrTime":"1798563465","BeginTime":"1798502400"}})";

// The reply array of these elements.
std::string Reply(std::initializer_list<std::string> elements) {
  std::string reply;
  for (const std::string& element : elements)
    reply += (reply.empty() ? "[" : ",") + element;
  return reply + "]";
}

// Each command takes the first element naming it, runs its callback once exactly when that made it done,
// and the outcome names what failed.
TEST(BatchReply, EachCommandTakesTheFirstElementThatNamesIt) {
  const struct {
    std::string reply;
    bool succeeded;
    int timeCallbacks;
    std::optional<int64_t> errorCode;
    bool timeBroken;
  } cases[] = {
      {Reply({kTime, R"({"o":2,"r":0,"d":{}})"}), true, 1, std::nullopt, false},
      {Reply({kTime, R"({"o":9,"r":12})"}), false, 1, 12, false},  // a serial of no command
      {Reply({R"({"o":1,"r":400})"}), false, 0, 400, false},
      {Reply({R"({"o":1,"r":400})", kTime}), false, 0, 400, false},
      {Reply({R"({"o":1,"r":0,"d":"no record"})", kTime}), false, 0, std::nullopt, true},
      {Reply({kTime, R"({"o":1,"r":400})"}), true, 1, std::nullopt, false},
      {Reply({kTime, kTime}), true, 1, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    Batch batch;
    const BatchOutcome outcome = batch.Apply(c.reply.c_str());
    EXPECT_TRUE(outcome.readable);
    EXPECT_EQ(outcome.allSucceeded, c.succeeded);
    EXPECT_EQ(batch.callbacks[1], c.timeCallbacks);
    EXPECT_EQ(batch.done[1], c.timeCallbacks);
    EXPECT_EQ(batch.bySerial.at(1)->IsDone, c.timeCallbacks == 1);
    EXPECT_EQ(outcome.errorCode, c.errorCode);
    EXPECT_EQ(outcome.broken == batch.bySerial.at(1), c.timeBroken);
    if (c.timeBroken) {
      EXPECT_NE(outcome.brokenText.find("110001"), std::string::npos) << outcome.brokenText;
    }
  }
}

TEST(BatchReply, AReplyThatIsNoArrayOrWhoseBatchIsDroppedAnswersNothingMore) {
  Batch batch;
  const BatchOutcome notArray = batch.Apply(kTime.c_str());
  EXPECT_FALSE(notArray.readable);
  EXPECT_FALSE(notArray.allSucceeded);
  EXPECT_EQ(batch.callbacks[1], 0);

  // A callback that restarts the network drops the batch: the next element finds no command.
  Batch dropped;
  const auto params = dropped.bySerial.at(2);
  const BatchOutcome outcome = dropped.Apply(Reply({kTime, R"({"o":2,"r":0,"d":{}})"}).c_str(), true);
  EXPECT_EQ(dropped.callbacks[1], 1);
  EXPECT_FALSE(params->IsDone);
  EXPECT_FALSE(outcome.allSucceeded);
}

}  // namespace
