// The replies of the raid commands on the client: a refused raid report ends in the reboot box and every
// other status goes on; the report and replay prefix; replays of another version stay unplayed; the revenge
// check's answers; the search, its price and sharing.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/modes/Bootstrap.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVPManager.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Label.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "support/PostCounter.h"
#include "support/battle/PackedTexts.h"
#include "textidx/Raids.h"
#include "ui/ContentFixture.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace TorvProtocol;

// Each test builds a command, fills it through Answer and passes it to the matching
// NetworkGame::Response function itself, so nothing has to be sent. The managers are singletons
// that outlive a test, which is why TearDown puts several of them back.
class RaidReplies : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // A copy of the installed services with only the web client swapped, so posts are counted by
    // the fixture and everything else keeps working. It is read after the base SetUp, whose
    // services it builds on.
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    UseEnglishTexts(texts, set);
    Bootstrap::sCurrentMode = eGameMode::Building;
  }
  void TearDown() override {
    Bootstrap::sCurrentMode = eGameMode::Building;
    // A search reply turns the battle mode to raids and keeps its towns; a campaign test after it expects
    // neither.
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
    BattleStatsManager::instance().AllPvpOppDatas.clear();
    NetworkEngine::instance().ResetForTests();  // no bug report left on the way through the test's web client
    m_WithTexts.reset();
    ContentFixture::TearDown();
  }
  // Wraps the payload in the server's envelope, with the reply under "d", and completes the
  // command. This only fills in the command's results; the game reacts when the test calls the
  // Response function afterwards.
  template <class C>
  static void Answer(C& command, const std::string& reply) {
    command.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(reply)}});
    EXPECT_TRUE(command.IsDone) << reply;
  }
  bool ErrorBoxShown() { return Registry().FindMenu<ScreenHandler_MsgErrorUI>() != nullptr; }
  // Moves the scene on by 0.1 s before reading, so a toast opened by the call just made can show.
  std::string Toast() {
    Run(0.1f);
    return ShownToast();
  }
  static std::string Localised(int32_t id) { return TextManager::GetInstance().GetText(id); }

  // Declared before texts, which is built from it and so must also be destroyed first.
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  battletest::PackedTexts texts{content};
  testsupport::PostCounter web;
  engine::LogCapture log;
};

// One test runs all cases in sequence: the log count adds up across them, and the rejected report
// comes last because its error box would spoil the earlier checks that none is shown.
TEST_F(RaidReplies, OnlyARejectedReportEndsInTheRebootBoxTheOthersAdoptTheTotals) {
  CurrencyManager::Instance()->GoldLimit = 1000000;
  for (const char* status : {"0", "1", "3"}) {
    CurrencyManager::Instance()->SetGold(100);
    R_GetPvpResult result;
    result.cOUid = 5;
    result.cReport = NetworkGame::PvpReportText("1#replay");
    // The totals held when the report went out. The reply names 450 gold and no loot, so 350 of it
    // is unexplained and each of the three statuses logs one difference.
    result.cRes = ResData{100, 0, 0, 0};
    Answer(result, std::string(R"({"Status":")") + status +
                       R"(","Res":{"Gold":"450","Faith":"0","Diamond":"0","Medals":"0"}})");
    NetworkGame::ResponsePvpResult(result);
    Run(0.1f);
    EXPECT_FALSE(ErrorBoxShown()) << status;
    EXPECT_EQ(CurrencyManager::Instance()->Gold(), 450) << status;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 3) << "the totals moved without loot";

  // A won raid's loot and bonus come with the server's totals: no difference.
  CurrencyManager::Instance()->SetGold(100);
  R_GetPvpResult won;
  won.cOUid = 5;
  won.cReport = NetworkGame::PvpReportText("1#replay");
  won.cRes = ResData{100, 0, 0, CurrencyManager::Instance()->Medals()};
  // Kept apart because the reply must name exactly three medals more than the player had. With 100
  // + 300 gold and medals + 3, the totals match the loot and bonus, and the difference count stays
  // at 3.
  const int32_t medals = won.cRes->Medals;
  Answer(won, R"({"Status":"1","AddRes":{"Gold":"300","Faith":"0","Diamond":"0","Medals":"0"},)"
              R"("AddBonues":{"Gold":"0","Faith":"0","Diamond":"0","Medals":"3"},)"
              R"("Res":{"Gold":"400","Faith":"0","Diamond":"0","Medals":")" +
                  std::to_string(medals + 3) + R"("}})");
  NetworkGame::ResponsePvpResult(won);
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 400);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 3) << "the loot is no difference";
  // Fixes the starting point: the one post counted further down can then only come from the
  // rejected report.
  EXPECT_EQ(web.posts, 0);
  // Switched on here so that finding it off afterwards shows that the rejection stopped it.
  NetworkEngine::instance().EnableHeartBeat();
  R_GetPvpResult rejected;
  rejected.cReport = NetworkGame::PvpReportText("1#replay");
  // The 999 gold is there to be noticed: had the totals been adopted, the balance would no longer
  // be the 400 left by the won raid.
  Answer(rejected, R"({"Status":"2","Res":{"Gold":"999","Faith":"0","Diamond":"0","Medals":"0"}})");
  NetworkGame::ResponsePvpResult(rejected);
  Run(0.5f);
  EXPECT_TRUE(ErrorBoxShown());
  EXPECT_EQ(web.posts, 1) << "the bug report with the report";
  EXPECT_FALSE(NetworkEngine::instance().IsHeartBeatEnabled());
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 400) << "nothing of a rejected raid is applied";
}

TEST_F(RaidReplies, TheReportCarriesVersionAndFingerprintAndAReplayOfOtherDataIsNotPlayed) {
  // The prefix is version, dot, fingerprint and a dollar sign; with a fingerprint of "abc" the
  // text would be "0.9.8.abc$1#2". A missing fingerprint counts as empty.
  EXPECT_EQ(NetworkGame::PvpReportText("1#2"),
            "0.9.8." + SovoDataBundleHash::Instance().HashValue().value_or("") + "$1#2");
  // Same fingerprint, different version, so the version alone must be enough to turn the replay
  // down.
  const std::string other = "0.9.7." + SovoDataBundleHash::Instance().HashValue().value_or("") + "$1#2";
  for (const std::string& data : {std::string(), std::string("no dollar"), other}) {
    // Opened by the test so that the check below proves the failing reply closes it.
    MsgBox::Instance().OpenWaitingHint();
    R_GetReplayData replay;
    Answer(replay, Json{{"ReplayData", data}}.dump());
    NetworkGame::ResponseGetReplayData(replay);
    EXPECT_EQ(Toast(), Localised(TextIdx::Replay_Toast_CannotPlay)) << data;
    EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown()) << data;
    EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Building);
    Run(3.5f);  // the toast closes by itself
  }
  // Already watching a replay: a failing one shows nothing.
  Bootstrap::sCurrentMode = eGameMode::Replay;
  R_GetReplayData replay;
  Answer(replay, Json{{"ReplayData", other}}.dump());
  NetworkGame::ResponseGetReplayData(replay);
  EXPECT_EQ(Toast(), "");
}

TEST_F(RaidReplies, TheRevengeCheckExplainsARefusalAndHoldsAGrantedOpponent) {
  const struct {
    int status;
    int32_t text;
  } refusals[] = {{2, TextIdx::Warning_Revenge_OpponentOnline},
                  {3, TextIdx::Warning_Revenge_OpponentShield},
                  {4, TextIdx::Warning_Revenge_OpponentRevenged},
                  {5, TextIdx::Warning_Revenge_OpponentNoMonster},
                  {9, TextIdx::Warning_Revenge_Unavailable}};
  for (const auto& refusal : refusals) {
    R_CanRevenge can;
    Answer(can, Json{{"Status", std::to_string(refusal.status)}}.dump());
    NetworkGame::ResponseCanRevenge(can);
    EXPECT_EQ(Toast(), Localised(refusal.text)) << refusal.status;
    // Without this, a missing text would pass the comparison above, with an empty toast equal to
    // an empty string.
    EXPECT_FALSE(Localised(refusal.text).empty());
    Run(3.5f);  // the toast closes by itself
  }
  PVPManager& pvp = *PVPManager::getInst();
  pvp.m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
  R_CanRevenge unknown;
  Answer(unknown, R"({"Status":"0"})");
  NetworkGame::ResponseCanRevenge(unknown);
  EXPECT_EQ(pvp.m_PVPOpenType, PVPManager::PVP_OPEN_TYPE::NORMAL) << "a refusal opens no raid";

  // Set to the other mode first, so the change to raids must come from the granted reply.
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  R_CanRevenge granted;
  Answer(granted, R"({"Status":"1","Info":{"Uid":"41","NickName":"Rival"}})");
  NetworkGame::ResponseCanRevenge(granted);
  EXPECT_EQ(BattleStatsManager::instance().BattleMode(), eBattleMode::Pvp);
  ASSERT_EQ(pvp.oppdata.size(), 1u);
  EXPECT_EQ(pvp.oppdata.front().Uid, 41);
  EXPECT_EQ(pvp.m_PVPOpenType, PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER);
  // Put back because the manager is shared with later tests, which would otherwise find a revenge
  // still open.
  pvp.m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
}

// Clearing the raid state after a granted revenge and a price reply leaves what a new manager holds.
TEST_F(RaidReplies, AClearedRaidStateIsAsNew) {
  PVPManager& pvp = *PVPManager::getInst();
  PVPManager before = pvp;  // put back at the end: the manager lives for the whole program
  R_CanRevenge granted;
  Answer(granted, R"({"Status":"1","Info":{"Uid":"41","NickName":"Rival"}})");
  NetworkGame::ResponseCanRevenge(granted);
  R_GetSearchPrice price;
  Answer(price, R"({"CostGold":"250"})");
  NetworkGame::ResponseGetPvpSearchPrice(price);
  // Makes sure there is something to clear; otherwise the checks after Clear could pass on an
  // untouched manager.
  ASSERT_EQ(pvp.oppdata.size(), 1u);
  ASSERT_EQ(pvp.m_PVPOpenType, PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER);

  pvp.Clear();
  const PVPManager fresh;
  EXPECT_TRUE(pvp.oppdata.empty());
  EXPECT_EQ(pvp.m_PVPOpenType, fresh.m_PVPOpenType);
  EXPECT_EQ(pvp.CurrentSearchCost, fresh.CurrentSearchCost);
  EXPECT_EQ(pvp.CurrentSearchCost, 0);
  // With no gold at all, the earlier price of 250 could not be met, so passing the check depends
  // on the price being back at 0.
  CurrencyManager::Instance()->SetGold(0);
  EXPECT_TRUE(pvp.CheckPVPCost()) << "no price is known until the next reply";
  pvp = std::move(before);
}

TEST_F(RaidReplies, TheSearchItsPriceAndSharingLandWhereTheyBelong) {
  R_GetSearchPrice price;
  Answer(price, R"({"CostGold":"250"})");
  NetworkGame::ResponseGetPvpSearchPrice(price);
  EXPECT_EQ(PVPManager::getInst()->CurrentSearchCost, 250);

  R_PvpSearch search;
  Answer(search, R"({"Opponents":[{"Uid":"7"},{"Uid":"8"}],"NextFreeSec":"0"})");
  NetworkGame::ResponseSearchPvpOpponents(search);
  ASSERT_EQ(BattleStatsManager::instance().AllPvpOppDatas.size(), 2u);
  // NextFreeSec was "0", so no wait remains and the reply itself counts one free search.
  EXPECT_EQ(BattleStatsManager::instance().PvpFreeSearchTimes, 1) << "the free search is due";

  const struct {
    const char* status;
    std::string text;
  } shares[] = {{"1", Localised(TextIdx::General_ConfirmationMSG_SharedReplay)},
                {"2", "The replay is out of date!"},
                {"3", "No Alliance!"}};
  for (const auto& share : shares) {
    R_ShareReplay shared;
    Answer(shared, std::string(R"({"Status":")") + share.status + "\"}");
    NetworkGame::ResponseShareReplay(shared);
    Run(0.1f);
    auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
    ASSERT_NE(box, nullptr) << share.status;
    EXPECT_EQ(box->TxtContent->Text(), share.text);
    EXPECT_EQ(box->TxtTitle->Text(), Localised(TextIdx::BattleLog_Button_Share));
    // Closed and given half a second on each pass, so the next status is checked against its own
    // box.
    MsgBox::Instance().CloseMsgBox();
    Run(0.5f);
  }
}

}  // namespace
