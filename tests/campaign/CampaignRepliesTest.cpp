// The replies of the campaign commands on the client: a refused battle report ends in the reboot box
// instead of leaving the battle paused, and a result that leaves the stamina out keeps the player's.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "campaign/PVEManager.h"
#include "engine/services/WebRequest.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "support/PostCounter.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the reply handlers against a web client that counts posts, so no test reaches a network.
// Replies are handed to the commands directly.
class CampaignReplies : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // A copy of the installed services with just the web client replaced, so everything else the
    // base fixture set up keeps working.
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    m_WithWeb.emplace(set);
  }
  void TearDown() override {
    NetworkEngine::instance().ResetForTests();  // no bug report left on the way through the test's web client
    // The replacement ends before the base fixture takes its own services down, the reverse of
    // SetUp. The optional makes that moment selectable.
    m_WithWeb.reset();
    ContentFixture::TearDown();
  }
  template <class C>
  std::unique_ptr<C> Answer(const std::string& reply) {
    // Builds a command as if it had been sent, with its level and replay filled in, and feeds it
    // the reply. The handlers under test then receive a finished command.
    auto command = std::make_unique<C>();
    command->cLId = "1_1_4";
    command->cReport = "1#replay";
    command->Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(reply)}});
    EXPECT_TRUE(command->IsDone) << reply;
    return command;
  }
  bool ErrorBoxShown() { return Registry().FindMenu<ScreenHandler_MsgErrorUI>() != nullptr; }
  StaminaInfo& Stamina() { return CurrencyManager::Instance()->CurStaminaInfo(); }

  // Declared before m_WithWeb and so destroyed after it: the installed services point at this
  // object.
  testsupport::PostCounter web;
  std::optional<engine::ScopedServices> m_WithWeb;
};

TEST_F(CampaignReplies, AResultTravelsWithTheProgressAfterItAndTheTotalsItWasSentWith) {
  NetworkEngine::instance().ResetForTests();
  // Raised first so that the 1234 set next lies well below the limit.
  CurrencyManager::Instance()->GoldLimit = 100000;
  CurrencyManager::Instance()->SetGold(1234);
  NetworkGame::RequestPveResult("1_1_4", "1#replay", "");
  NetworkGame::RequestEventResult(7, "100_101_1", "2#replay", "");
  // Copying the queue into a vector allows access by index, and the shared pointers keep the
  // requests alive for the checks.
  std::vector<std::shared_ptr<TorvRequest>> queued(NetworkEngine::instance().TorvRequests().begin(),
                                                   NetworkEngine::instance().TorvRequests().end());
  // Two requests come from the campaign result, itself and the progress, and one from the event
  // result.
  ASSERT_EQ(queued.size(), 3u) << "the event result asks for no progress";
  auto* result = dynamic_cast<TorvProtocol::R_PveResult*>(queued[0].get());
  ASSERT_NE(result, nullptr);
  EXPECT_NE(dynamic_cast<TorvProtocol::R_GetPvePassInfo*>(queued[1].get()), nullptr)
      << "the progress goes after the result, so its reply is applied after the result's";
  EXPECT_EQ(result->cReport, "1#replay") << "the bare replay, no version prefix";
  ASSERT_TRUE(result->cRes);
  EXPECT_EQ(result->cRes->Gold, 1234);
  auto* event = dynamic_cast<TorvProtocol::R_EventPveResult*>(queued[2].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->cEventId, 7);
  EXPECT_EQ(event->cLId, "100_101_1");
  ASSERT_TRUE(event->cRes);
  EXPECT_EQ(event->cRes->Gold, 1234);
}

TEST_F(CampaignReplies, ARefusedReportOpensTheRebootBoxAndChangesNoStamina) {
  Stamina().UpTime = 500;
  Stamina().SetPoints(12);
  // Switched on first, so that finding it off at the end shows the refusal stopped it.
  NetworkEngine::instance().EnableHeartBeat();
  // The refused reply carries stamina 3 and time 9, unlike the 12 and 500 set above. Had any of it
  // been applied, the last two checks would show it.
  auto pve = Answer<TorvProtocol::R_PveResult>(R"({"Status":"2","Stamina":"3","SupTime":"9"})");
  NetworkGame::ResponsePveResult(*pve);
  Run(0.5f);
  EXPECT_TRUE(ErrorBoxShown()) << "the paused battle has a way on";
  EXPECT_EQ(web.posts, 1) << "the bug report with the replay";
  EXPECT_FALSE(NetworkEngine::instance().IsHeartBeatEnabled());
  EXPECT_EQ(Stamina().Points(), 12);
  EXPECT_EQ(Stamina().UpTime, 500);
}

// Status 2 is the case to watch: it refuses a campaign report but is accepted for an event, so the
// two handlers cannot share one check.
TEST_F(CampaignReplies, AnEventReportIsRefusedOnlyOutsideStatusOneAndTwo) {
  for (const char* status : {"1", "2"}) {
    auto event = Answer<TorvProtocol::R_EventPveResult>(std::string(R"({"Status":")") + status +
                                                        R"(","Stamina":"7","SupTime":"40"})");
    NetworkGame::ResponseEventResult(*event);
    Run(0.1f);
    EXPECT_FALSE(ErrorBoxShown()) << status;
    EXPECT_EQ(Stamina().Points(), 7) << status;
  }
  auto refused = Answer<TorvProtocol::R_EventPveResult>(R"({"Status":"0"})");
  NetworkGame::ResponseEventResult(*refused);
  Run(0.5f);
  EXPECT_TRUE(ErrorBoxShown());
}

TEST_F(CampaignReplies, AResultWithoutStaminaKeepsThePlayersStamina) {
  Stamina().UpTime = 500;
  Stamina().SetPoints(12);
  // Each field is applied by itself: the stamina present goes from 12 to 8 while the missing time
  // leaves 500 alone.
  auto partial = Answer<TorvProtocol::R_PveResult>(R"({"Status":"1","Stamina":"8"})");
  NetworkGame::ResponsePveResult(*partial);
  EXPECT_EQ(Stamina().Points(), 8);
  EXPECT_EQ(Stamina().UpTime, 500) << "no \"SupTime\": the refill time stays";
  // With both fields missing the 8 from the reply before must stay; reading an absent value as 0
  // would empty the player's stamina.
  auto none = Answer<TorvProtocol::R_PveResult>(R"({"Status":"1"})");
  NetworkGame::ResponsePveResult(*none);
  EXPECT_EQ(Stamina().Points(), 8);
}

}  // namespace
