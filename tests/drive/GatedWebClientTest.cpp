#include <gtest/gtest.h>

#include <map>

#include "drive/GatedWebClient.h"

namespace drive {
namespace {

// A web client whose exchanges end only when the test says so.
class HandClient final : public engine::WebClient {
 public:
  void Update() override {}
  int InFlight() const override { return static_cast<int>(open.size()); }
  void Wait(int) override {}

  void Answer(size_t index, int status, const std::string& body) {
    engine::WebRequest& request = *open.at(index);
    SetStatus(request, status);
    Append(request, body);
    Finish(request, "");
  }

  std::vector<engine::WebRequest*> open;

 protected:
  void Start(const std::shared_ptr<engine::WebRequest>& request) override { open.push_back(request.get()); }
  void Cancel(engine::WebRequest& request) override { std::erase(open, &request); }
};

struct Gate {
  HandClient real;
  int64_t now = 1000;
  int clockSets = 0;
  GatedWebClient web{real, [this] { return now; }, [this](const engine::WebRequestSpec&) { ++clockSets; }};
};

TEST(DriveGatedWeb, HandsAnAnswerOverOnlyWhenTheDriverDelivers) {
  Gate gate;
  std::shared_ptr<engine::WebRequest> first = gate.web.Get("http://127.0.0.1:1/a");
  std::shared_ptr<engine::WebRequest> second = gate.web.Get("http://127.0.0.1:1/b");
  EXPECT_EQ(gate.clockSets, 2);  // the server's clock is set before each exchange leaves
  EXPECT_EQ(gate.web.InFlight(), 2);
  EXPECT_FALSE(gate.web.Settle(0));
  EXPECT_EQ(gate.web.Waiting(), "http://127.0.0.1:1/a");

  gate.real.Answer(1, 200, "bee");
  gate.real.Answer(0, 404, "");
  // Answered, but the game does not see it until the next frame's delivery.
  EXPECT_FALSE(first->IsDone());
  EXPECT_TRUE(gate.web.Settle(0));
  gate.web.Deliver();
  ASSERT_TRUE(first->IsDone());
  ASSERT_TRUE(second->IsDone());
  EXPECT_TRUE(first->HasError());
  EXPECT_EQ(first->Status(), 404);
  EXPECT_FALSE(second->HasError());
  EXPECT_EQ(second->Bytes(), "bee");
  EXPECT_EQ(gate.web.InFlight(), 0);
  EXPECT_EQ(gate.web.Started(),
            (std::map<std::string, int64_t>{{"http://127.0.0.1:1/a", 1}, {"http://127.0.0.1:1/b", 1}}));
}

TEST(DriveGatedWeb, ALateReplyWaitsForVirtualTimeAndCanBeDropped) {
  Gate gate;
  gate.web.HoldNext(1, 31000);
  std::shared_ptr<engine::WebRequest> late = gate.web.Get("http://127.0.0.1:1/late");
  std::shared_ptr<engine::WebRequest> prompt = gate.web.Get("http://127.0.0.1:1/prompt");
  gate.real.Answer(0, 200, "late");
  gate.real.Answer(1, 200, "prompt");
  gate.web.Deliver();
  EXPECT_TRUE(prompt->IsDone());
  EXPECT_FALSE(late->IsDone());
  gate.now += 30999;
  gate.web.Deliver();
  EXPECT_FALSE(late->IsDone());
  gate.now += 1;
  gate.web.Deliver();
  EXPECT_TRUE(late->IsDone());
  EXPECT_EQ(late->Bytes(), "late");

  // A hold for some exchanges only: the others leave and come back as ever, and the count is of those held.
  gate.web.HoldNext(1, 5000,
                    [](const engine::WebRequestSpec& spec) { return spec.url.ends_with("/gateway"); });
  std::shared_ptr<engine::WebRequest> other = gate.web.Get("http://127.0.0.1:1/archive");
  std::shared_ptr<engine::WebRequest> aimed = gate.web.Get("http://127.0.0.1:1/gateway");
  std::shared_ptr<engine::WebRequest> after = gate.web.Get("http://127.0.0.1:1/gateway");
  gate.real.Answer(2, 200, "other");
  gate.real.Answer(3, 200, "aimed");
  gate.real.Answer(4, 200, "after");
  gate.web.Deliver();
  EXPECT_TRUE(other->IsDone());
  EXPECT_FALSE(aimed->IsDone());
  EXPECT_TRUE(after->IsDone()) << "one exchange held, as the count said";
  gate.now += 5000;
  gate.web.Deliver();
  EXPECT_TRUE(aimed->IsDone());

  // The game gives up on an exchange: it leaves the gate and the real one is cancelled.
  gate.web.HoldNext(1, 60000);
  std::shared_ptr<engine::WebRequest> dropped = gate.web.Get("http://127.0.0.1:1/dropped");
  EXPECT_EQ(gate.web.InFlight(), 1);
  dropped.reset();
  EXPECT_EQ(gate.web.InFlight(), 0);
}

}  // namespace
}  // namespace drive
