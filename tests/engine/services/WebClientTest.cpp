// What a web client that goes away leaves its requests: ended, never a way back into it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/services/WebRequest.h"

namespace {

// Answers nothing until told, and counts the cancellations it is asked for.
class QuietClient final : public engine::WebClient {
 public:
  explicit QuietClient(int* cancels) : m_Cancels(cancels) {}
  void Update() override {}
  int InFlight() const override { return static_cast<int>(m_Open.size()); }
  void Wait(int) override {}
  void Answer(engine::WebRequest& request) {
    SetStatus(request, 200);
    Finish(request, "");
  }

 protected:
  void Start(const std::shared_ptr<engine::WebRequest>& request) override { m_Open.push_back(request.get()); }
  void Cancel(engine::WebRequest&) override { ++*m_Cancels; }

 private:
  int* m_Cancels;
  std::vector<engine::WebRequest*> m_Open;
};

TEST(WebClient, OneThatGoesAwayEndsWhatItLeftInFlightAndIsNeverCalledAfter) {
  int cancels = 0;
  std::optional<QuietClient> client(std::in_place, &cancels);
  std::shared_ptr<engine::WebRequest> open = client->Get("http://127.0.0.1/open");
  std::shared_ptr<engine::WebRequest> answered = client->Get("http://127.0.0.1/answered");
  std::shared_ptr<engine::WebRequest> dropped = client->Get("http://127.0.0.1/dropped");
  client->Answer(*answered);
  dropped.reset();
  EXPECT_EQ(cancels, 1) << "dropping a request in flight cancels it";

  client.reset();
  ASSERT_EQ(open->Error(), "The web client shut down");
  EXPECT_TRUE(open->IsDone());
  EXPECT_FALSE(answered->HasError()) << "an answered request keeps its answer";
  EXPECT_EQ(answered->Status(), 200);
  open.reset();  // after the client: no cancel reaches it
  answered.reset();
  EXPECT_EQ(cancels, 1);
}

}  // namespace
