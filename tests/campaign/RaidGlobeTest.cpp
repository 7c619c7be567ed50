// The raid globe over the game's own layouts: the opponents' points, the opening with kept or no opponents,
// the search button's free, paid and refused searches, the question that closes once a free search is due,
// the back key, the attack check on the selected opponent, the opponent's details and the shield countdown.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/PVPManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/pvp/PlayerInfoUIForGlobe.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/pvp/PvpPlayerDetailPanel.h"
#include "campaign/pvp/PvpPlayerGrid.h"
#include "campaign/screens/GlobeController.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/MonsterSlotsController.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/ItemSlotBase.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "support/PostCounter.h"
#include "support/battle/ContentBattle.h"
#include "support/battle/PackedTexts.h"
#include "ui/ContentFixture.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace {

using TorvProtocol::OpponentData;
using Json = nlohmann::ordered_json;

OpponentData Opponent(int32_t uid, std::vector<TorvProtocol::MonsterDataSimple> defence = {{14, 30, 3}}) {
  OpponentData opponent;
  opponent.Uid = uid;
  opponent.NickName = "Town " + std::to_string(uid);
  opponent.Avatar = "0";
  opponent.Level = 3;
  opponent.AName = "";
  opponent.ASymbol = "";
  opponent.WinRep = 10;
  opponent.LossRep = 5;
  opponent.Cards.emplace();
  opponent.Defense = std::move(defence);
  return opponent;
}

TEST(RaidGlobePoints, SpreadEvenlyFromTheStartAndNeverTwoOnAPoint) {
  const struct {
    int32_t points, count, start;
    std::vector<int32_t> placed;
  } cases[] = {
      {8, 3, 0, {0, 2, 4}},
      {8, 3, 1, {1, 3, 5}},
      {8, 8, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {8, 5, 0, {0, 1, 2, 3, 4}},
      {8, 1, 7, {7}},
      {8, 0, 0, {}},                         // no opponents: nothing placed, nothing divided by zero
      {8, 10, 0, {0, 1, 2, 3, 4, 5, 6, 7}},  // more than the points: the first eight, one a point
  };
  for (const auto& c : cases)
    EXPECT_EQ(PvpListController::GlobePoints(c.points, c.count, c.start), c.placed)
        << c.count << " on " << c.points << " from " << c.start;
  EXPECT_EQ(PvpListController::Spacing(8, 3), 2);
  EXPECT_EQ(PvpListController::Spacing(8, 0), 0);
  EXPECT_EQ(PvpListController::Spacing(8, 10), 1);
}

class RaidGlobe : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::ServiceSet set = engine::Services::Installed();
    set.web = &web;
    UseEnglishTexts(texts, set);
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    TutorialManager::Instance()->FinishPvpIntro = true;
    PVPManager::getInst()->m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
    PVPManager::getInst()->CurrentSearchCost = 100;
    ForgetMonsters();
    battle.BindAccount(0);
    battle.AllPvpOppDatas.clear();
    battle.PvpFreeSearchTimes = 0;
    battle.PvpNextFreeSearchKnown = true;
    battle.SetBattleMode(eBattleMode::Pvp);
    battle.SetPvpBreakTime(0, 0);
    CurrencyManager& currency = *CurrencyManager::Instance();
    currency.GoldLimit = 100000;
    currency.SetGold(1000);
    currency.SetDiamonds(7);
  }
  void TearDown() override {
    ForgetMonsters();
    battle.SetBattleMode(eBattleMode::Pve);
    battle.AllPvpOppDatas.clear();
    PVPManager::getInst()->m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
    NetworkEngine::instance().ResetForTests();
    m_WithTexts.reset();
    ContentFixture::TearDown();
  }
  // Monsters and the saved team of another test (whose tables are gone) must not reach battle preparation.
  static void ForgetMonsters() {
    MonsterInfoLibrary::instance().LoadMyDataFromServer({});
    SavedTeamInfo::instance().SetMonsterIds(0, {});
  }

  // The raid screen as the battle-mode screen opens it, once its panel has opened.
  PvpListController& Open() {
    auto* screen = Registry().CreateMenu<PvpUI>(true);
    EXPECT_NE(screen, nullptr);
    screen->m_PvpListController->InitByOpenType(PVPManager::PVP_OPEN_TYPE::NORMAL);
    screen->m_PvpPanel->Init();
    screen->m_PvpPanel->ShowPanel();
    Run(1.0f);
    return *PvpListController::Instance();
  }
  // The search types sent and not yet answered, oldest first.
  static std::vector<int32_t> Searches() {
    std::vector<int32_t> types;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* search = dynamic_cast<TorvProtocol::R_PvpSearch*>(request.get()))
        types.push_back(search->cSearchType);
    return types;
  }
  std::vector<int32_t> Points(const PvpListController& list) {
    std::vector<int32_t> taken;
    for (const auto& marker : list.Markers())
      for (int32_t i = 0; i < list.m_GlobeController->m_MaxRandomPos; ++i)
        if (marker->Target() == list.m_GlobeController->m_Globe->Find("globePt (" + std::to_string(i) + ")"))
          taken.push_back(i);
    return taken;
  }
  ScreenHandler_RespawnDialogue* Question() {
    return Registry().IsMenuEnabled<ScreenHandler_RespawnDialogue>()
               ? Registry().FindMenu<ScreenHandler_RespawnDialogue>()
               : nullptr;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  battletest::PackedTexts texts{content};
  testsupport::PostCounter web;
  BattleStatsManager& battle = BattleStatsManager::instance();
};

TEST_F(RaidGlobe, KeptOpponentsArePlacedAgainWithoutARequestAndTheFirstIsSelected) {
  battle.AllPvpOppDatas = {Opponent(7), Opponent(8), Opponent(9)};
  PvpListController& list = Open();
  EXPECT_TRUE(Searches().empty()) << "the kept opponents need no search";
  ASSERT_EQ(list.Markers().size(), 3u);
  const std::vector<int32_t> points = Points(list);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points == (std::vector<int32_t>{0, 2, 4}) || points == (std::vector<int32_t>{1, 3, 5}));
  ASSERT_NE(list.PlayerInfoUISelected(), nullptr);
  EXPECT_EQ(list.PlayerInfoUISelected(), list.Markers().front().Get());
  EXPECT_EQ(battle.PvpOppData().Uid, 7);
  EXPECT_EQ(list.Markers().at(1)->m_PlayerName->Text(), "Town 8");
  EXPECT_EQ(PVEManager::getInst()->CheckStartBattle({}, false), CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER)
      << "no attacker of the player's";
  // Battle preparation greys this screen's attack button after its start check.
  auto* selector = Registry().FindMenu<MonsterSelectorUI>();
  ASSERT_NE(selector, nullptr);
  ASSERT_NE(list.BtnAttack.Get(), nullptr);
  EXPECT_EQ(selector->m_MonsterSlotsController->m_AttackButton.Get(), list.BtnAttack.Get());
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000) << "no search, nothing paid";

  // A tap on the sea lets the opponent go and hides its panels.
  engine::PointerEventData tap;
  list.OnGlobeDragBegan(tap);
  EXPECT_EQ(list.PlayerInfoUISelected(), nullptr);
  EXPECT_TRUE(list.m_PlayerDetailPanel->IsHidden());
  list.OnPlayerUiClicked(*list.Markers().at(2));
  EXPECT_EQ(battle.PvpOppData().Uid, 9);
  EXPECT_TRUE(list.m_PlayerDetailPanel->IsShown());
}

TEST_F(RaidGlobe, WithNoKeptOpponentsTheOpeningSearchIsSentAndPaidAndItsReplyPlacesThem) {
  PvpListController& list = Open();
  ASSERT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchOpening});
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 900) << "the opening search's gold, as the server takes it";
  auto& search = dynamic_cast<TorvProtocol::R_PvpSearch&>(*NetworkEngine::instance().TorvRequests().front());
  ASSERT_TRUE(search.cRes);
  EXPECT_EQ(search.cRes->Gold, 900) << "the totals kept are those after the price";
  // A reply with no opponents places none.
  search.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json{{"Opponents", Json::array()}, {"NextFreeSec", "0"}}}});
  Run(0.1f);
  EXPECT_TRUE(list.Markers().empty());
  EXPECT_EQ(list.PlayerInfoUISelected(), nullptr);
}

TEST_F(RaidGlobe, TheSearchIsFreeOnceThenAsksForDiamondsAndTakesNoneThatAreMissing) {
  battle.AllPvpOppDatas = {Opponent(7)};
  battle.PvpFreeSearchTimes = 1;
  battle.PvpNextFreeSearchTimeStamp = GameTime::GetSecTime() + 600;
  PvpListController& list = Open();

  list.OnClickSearch();
  EXPECT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchFree});
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0);
  EXPECT_EQ(Question(), nullptr) << "a free search asks nothing";
  NetworkEngine::instance().ResetForTests();  // its answer came

  list.OnClickSearch();
  Run(0.1f);
  ScreenHandler_RespawnDialogue* question = Question();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->m_TextTitle->Text(), TextManager::GetInstance().GetText(868));
  const int32_t price = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().PvpSearchCost;
  ASSERT_EQ(price, 5);
  question->OnClickYes();
  EXPECT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchPaid});
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 2);
  EXPECT_EQ(PVPManager::getInst()->CurrentSearchCost, 100) << "a paid refresh keeps the gold price";
  NetworkEngine::instance().ResetForTests();

  list.OnClickSearch();
  Run(0.1f);
  ASSERT_NE(Question(), nullptr);
  Question()->OnClickYes();
  Run(0.1f);
  EXPECT_TRUE(Searches().empty()) << "two diamonds buy no refresh";
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 2);
  EXPECT_EQ(ShownToast(), TextManager::GetInstance().GetText(1063));
}

// One search at a time: while one is on its way (the opening one of a launch, or a free one just spent) the
// free search counted on the client may be none on the server, whose answer brings the next free time. A
// tap on the search meanwhile sends nothing and asks nothing, and a spent free search is not given back.
TEST_F(RaidGlobe, NoSearchIsSentWhileAnotherIsOnItsWay) {
  // A launch: nothing kept, no next free time known yet; the globe sends its opening search.
  battle.PvpNextFreeSearchTimeStamp = 0;
  battle.PvpNextFreeSearchKnown = false;
  PvpListController& list = Open();
  ASSERT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchOpening});
  list.OnClickSearch();
  Run(0.1f);
  EXPECT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchOpening});
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0) << "a free search counted before any answer";
  NetworkEngine::instance().ResetForTests();

  // A free search that came due on the globe, spent by the first tap.
  battle.PvpNextFreeSearchKnown = true;
  battle.PvpFreeSearchTimes = 0;
  battle.PvpNextFreeSearchTimeStamp = GameTime::GetSecTime() - 1;
  Run(0.1f);
  ASSERT_EQ(battle.PvpFreeSearchTimes, 1);
  list.OnClickSearch();
  ASSERT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchFree});
  Run(0.1f);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 0) << "given back before the answer";
  list.OnClickSearch();
  list.DoRefreshOpps();
  Run(0.1f);
  EXPECT_EQ(Searches(), std::vector<int32_t>{PvpListController::kSearchFree});
  EXPECT_EQ(Question(), nullptr);
}

TEST_F(RaidGlobe, TheQuestionClosesItselfOnceAFreeSearchIsDue) {
  battle.AllPvpOppDatas = {Opponent(7)};
  battle.PvpFreeSearchTimes = 0;
  // Half an hour from a change of the hours shown, so that the device's clock moving on changes no word.
  constexpr int32_t kWait = 2 * 86400 + 5 * 3600 + 1800;
  battle.PvpNextFreeSearchTimeStamp = GameTime::GetSecTime() + kWait;
  PvpListController& list = Open();
  list.OnClickSearch();
  Run(0.1f);
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(Question()->m_TextMainQuestion->Text(),
            base::Format(TextManager::GetInstance().GetText(869), GameTime::SecondToString(kWait)))
      << "the time to the next free search";
  battle.PvpNextFreeSearchTimeStamp = GameTime::GetSecTime() - 1;
  Run(0.1f);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(battle.PvpFreeSearchTimes, 1);
  EXPECT_TRUE(Searches().empty());
}

TEST_F(RaidGlobe, TheAttackCheckAndTheBackKeyFollowTheScreen) {
  TorvProtocol::MonsterData owned;
  owned.Id = 14;
  owned.Level = owned.Star = 1;
  MonsterInfoLibrary::instance().AddOneMonster(owned);
  const std::vector<int32_t> team{14};
  CurrencyManager::Instance()->SetKeys(1);
  battle.AllPvpOppDatas = {Opponent(7, {}), Opponent(8)};
  battle.AllPvpOppDatas.back().Status = 1;
  PvpListController& list = Open();
  EXPECT_EQ(PVEManager::getInst()->CheckStartBattle(team, false), CHECK_BATTLE_RESULT::HAVE_NOT_MONSTER)
      << "an opponent without defenders";
  list.OnPlayerUiClicked(*list.Markers().at(1));
  EXPECT_EQ(PVEManager::getInst()->CheckStartBattle(team, false), CHECK_BATTLE_RESULT::PVP_OPP_HAS_DEFEATED);

  auto* screen = Registry().FindMenu<PvpUI>();
  list.GetComponent<engine::CanvasGroup>()->SetAlpha(0);
  EXPECT_FALSE(screen->HandleDeviceBack()) << "a faded-out globe leaves the back key alone";
  list.GetComponent<engine::CanvasGroup>()->SetAlpha(1);
  EXPECT_TRUE(screen->HandleDeviceBack());
  EXPECT_FALSE(list.m_GlobeController->Object().ActiveSelf());
}

TEST_F(RaidGlobe, TheDetailsShowTheSelectedOpponent) {
  OpponentData rich = Opponent(7, {{14, 30, 3}});
  rich.Reputation = 100000;  // above every league
  rich.LootGold = 250;
  rich.Cards = std::vector<TorvProtocol::GeneralCardData>{{62, 9}, {1001, 2}, {66, 4}};
  rich.RewardGold = 300;
  rich.RewardFaith = 0;
  rich.RewardDiamond = 2;
  rich.RewardMedals = 3;
  battle.AllPvpOppDatas = {rich};
  Open();
  PvpPlayerDetailPanel& details = *PvpPlayerDetailPanel::Instance;
  EXPECT_EQ(details.TxtName->Text(), "Town 7");
  EXPECT_EQ(details.TxtGoldLoot->Text(), "250");
  EXPECT_FALSE(details.m_AllianceRoot->ActiveSelf()) << "no alliance";
  EXPECT_EQ(details.TxtAName->Text(), "");
  const ConfigLib::LeagueData* top = ConfigLib::ConfigLibInterface::Instance().GetLeagueDataByRep(100000);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(details.TextWinMedal->Text(), "+" + std::to_string(top->AttackWinBonusesMedal));

  // Cards that are resources are left out; the amounts follow in the order gold, faith, diamonds, medals.
  std::vector<int32_t> shown;
  for (engine::SceneObject* child : details.m_ItemsGroup->Children())
    if (child->ActiveSelf()) shown.push_back(child->GetComponent<ItemSlotBase>()->baseData()->m_Id);
  EXPECT_EQ(shown, (std::vector<int32_t>{1001, 62, 61, 66}));
  EXPECT_EQ(details.GetLootList().size(), 3u);

  // One defender: its slot filled, the other two empty.
  ASSERT_EQ(details.m_SlotGroup->ChildCount(), 3);
  auto& first = *details.m_SlotGroup->Child(0).GetComponent<MonsterSlotBase>();
  auto& second = *details.m_SlotGroup->Child(1).GetComponent<MonsterSlotBase>();
  EXPECT_TRUE(first.m_HideList.front()->ActiveSelf());
  EXPECT_FALSE(second.m_HideList.front()->ActiveSelf());
}

// The defender slots are reused from town to town: those a town leaves empty show no monster of the last one.
TEST_F(RaidGlobe, AnEmptyDefenderSlotKeepsNoMonsterOfTheTownBefore) {
  battle.AllPvpOppDatas = {Opponent(7, {{14, 30, 3}, {14, 20, 2}, {14, 10, 1}}), Opponent(8, {{14, 30, 3}})};
  PvpListController& list = Open();
  ASSERT_EQ(list.Markers().size(), 2u);
  PvpPlayerDetailPanel& details = *PvpPlayerDetailPanel::Instance;
  ASSERT_EQ(details.m_SlotGroup->ChildCount(), 3);
  auto& third = *details.m_SlotGroup->Child(2).GetComponent<MonsterSlotBase>();
  ASSERT_TRUE(third.m_Icon);
  EXPECT_TRUE(third.m_Icon->Object().ActiveSelf()) << "three defenders: the third slot holds one";

  list.OnPlayerUiClicked(*list.Markers().at(1));
  EXPECT_EQ(details.TxtName->Text(), "Town 8");
  EXPECT_FALSE(third.m_Icon->Object().ActiveSelf()) << "one defender: the third slot is empty";
  EXPECT_FALSE(third.m_HideList.front()->ActiveSelf());

  list.OnPlayerUiClicked(*list.Markers().at(0));
  EXPECT_TRUE(third.m_Icon->Object().ActiveSelf()) << "filled again, its portrait shows again";
}

TEST_F(RaidGlobe, TheShieldCountdownNamesNoShieldAtZero) {
  engine::SceneObject& object = m_Scene.Create("Shield");
  object.SetActive(false);
  engine::Label& label = m_Scene.Create("Text", &object).AddComponent<engine::Label>();
  CityStatsManager::getInst()->SetShieldTimer(0);
  object.AddComponent<ShieldTimerCountDisplayer>().m_DisplayText = &label;
  object.SetActive(true);
  Run(0.1f);
  EXPECT_EQ(label.Text(), TextManager::GetInstance().GetText(ShieldTimerCountDisplayer::kNoShieldText));
  // A new shield: once the count has run up to it, the time left shows, in hours and minutes.
  CityStatsManager::getInst()->SetShieldTimer(3725);
  Run(1.5f);
  EXPECT_EQ(label.Text(), GameTime::SecondToString(3723));
}

TEST(RaidPlayerGrid, TheSelectionBorderPulsesBetweenNothingAndAHalf) {
  EXPECT_FLOAT_EQ(ScrollviewContentItem_PlayerInfo::PulseAlpha(0), 0.25f);
  EXPECT_NEAR(ScrollviewContentItem_PlayerInfo::PulseAlpha(3.14159265f / 16), 0.5f, 1e-6f);
  EXPECT_NEAR(ScrollviewContentItem_PlayerInfo::PulseAlpha(3 * 3.14159265f / 16), 0.0f, 1e-6f);
}

}  // namespace
