// The battle result screen over the game's own layout and tables: the reward row and its timing, the show
// and show-all, the experience bar across levels, the stars, the mission reports, and the ways out with the
// star rewards credited exactly once.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/launch/AppLauncher.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialStep.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/results/DropIconItem.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "campaign/results/StarAwardUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/PlayerLevelUpUI.h"
#include "support/battle/PackedTexts.h"
#include "ui/ContentFixture.h"
#include "ui/GlissaTweens.h"
#include "ui/boxes/Dialogs.h"

namespace {

using TorvProtocol::GeneralCardData;
using TorvProtocol::TrainerCardInfo;
using Screen = ScreenHandler_BattleResultUI;

constexpr int32_t kCommonItem = 50100;  // one star
constexpr int32_t kRareItem = 50102;    // three stars
// Kept apart from the two above, so that star rewards and the second card list can be counted
// without mixing with them.
constexpr int32_t kOtherItem = 50110;

// The card id is what marks a repeat: trainers 6000001 and 6000002, both with card 900, end up as
// one card in the collection.
TrainerCardInfo Trainer(int32_t trainerId, int32_t cardId) {
  TrainerCardInfo card;
  card.TrainerId = trainerId;
  card.CardId = cardId;
  card.Star = 1;
  return card;
}

// `met` is independent of `win`, so by default even a victory meets no condition. The second
// number of each pair selects the condition's text: 1 gives "Defeat every monster" and 3 gives
// "Lose no more than 1 monster".
AILib::GameResult Result(bool win, std::array<bool, 3> met = {false, false, false}) {
  AILib::GameResult result;
  result.m_Win = win;
  result.m_StarConditions.m_ConditionParam1 = {met[0], 1};
  result.m_StarConditions.m_ConditionParam2 = {met[1], 3};
  result.m_StarConditions.m_ConditionParam3 = {met[2], 5};
  return result;
}

// SetUp() brings the shared managers to a known state: level 1_1_2, 40 experience, no gold, no
// cards and no stars earned. A case then hands a reply and a GameResult to SetPveResult() and
// moves the clock with Run(). The runs add up, so many checks depend on the seconds already passed
// in that case.
class BattleResultScreen : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    UseEnglishTexts(texts);
    Level("1_1_2");
    CardManager::Instance().LoadDataFromServer({}, {});
    // Far above the amounts used in the cases, so the limit does not cut the gold they credit.
    CurrencyManager::Instance()->GoldLimit = 1000000;
    CurrencyManager::Instance()->SetGold(0);
    stats.InitStats(40, 0, 0);
    // 40 lies in level 1, 10 short of level 2, so a case decides by its sExp whether a level is
    // gained.
    stats.SetPlayerExp(40);
    pve.Forget();
    // With an empty pass table no star counts as earned before. The case about earlier stars puts
    // its own table in place of this one.
    pve.UpdateProgressInfo("1_1_2", 0, {});
    SavedTeamInfo::instance().ClearTeamPrefs();  // no team an earlier test picked
  }
  void TearDown() override {
    // Requests recorded in one case would otherwise turn up when the next one searches
    // TorvRequests().
    NetworkEngine::instance().ResetForTests();
    BattleStatsManager::instance().m_CurLevelData = nullptr;
    TutorialManager::Instance()->Reset();
    // A case that stops at a failed ASSERT can leave the mode on Battle, so it is put back here
    // and not just at the end of the cases.
    Bootstrap::sCurrentMode = eGameMode::Building;
    m_WithTexts.reset();
    ContentFixture::TearDown();
  }
  // The table row and the level id are held separately. Both are set from the same id so that they
  // cannot disagree.
  void Level(const std::string& id) {
    BattleStatsManager::instance().m_CurLevelData =
        ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(id, false);
    BattleStatsManager::instance().SetPveLevelId(id);
  }
  Screen& Open() {
    Screen* screen = Registry().CreateMenu<Screen>(true);
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // "(none)" keeps a missing label apart from an empty one, so a check for "" cannot pass on a
  // label that is not there.
  static std::string Text(const engine::Ref<engine::Label>& label) {
    return label ? label->Text() : "(none)";
  }
  // Each report becomes "type:value" in the order of sending, so a comparison covers number, order
  // and content. Requests pile up until ResetForTests(), which a case calls between two battles.
  std::vector<std::string> MissionReports() {
    std::vector<std::string> reports;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* report = dynamic_cast<TorvProtocol::R_MissionSetConds*>(request.get()))
        reports.push_back(std::to_string(report->cType) + ":" + report->cValue.value_or(""));
    return reports;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  // Members are built in the order of their declaration and this one takes `content`, so it must
  // stay below it.
  battletest::PackedTexts texts{content};
  CityStatsManager& stats = *CityStatsManager::getInst();
  PVEManager& pve = *PVEManager::getInst();
};

TEST_F(BattleResultScreen, TheRewardRowCreditsResourcesMergesCardsAndTimesItsSlots) {
  TorvProtocol::R_PveResult reply;
  // 62 is gold and 61 diamonds. The common item stands at both ends of the list, so merging has to
  // reach across other entries: 2 + 1 = 3.
  reply.sAdditionCards = std::vector<GeneralCardData>{{kCommonItem, 2}, {62, 300}, {61, 5}, {kCommonItem, 1}};
  reply.sAdditionMCards = std::vector<GeneralCardData>{{kOtherItem, 4}};
  reply.sAdditionTrainerCards = std::vector<TrainerCardInfo>{Trainer(6000001, 900), Trainer(6000002, 900)};
  reply.sMonsterDropCards = std::vector<GeneralCardData>{{kRareItem, 1}, {kCommonItem, 1}};
  reply.sMonsterDropTrainerCards = std::vector<TrainerCardInfo>{Trainer(6000003, 901)};
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(true));

  // One slot for the merged card, one for the other card, one trainer card (its repeat is refused), two
  // drops and the drop trainer card; gold and diamonds make none.
  ASSERT_EQ(screen.m_CardSlotList.size(), 6u);
  EXPECT_EQ(screen.m_CardSlotList[0]->m_Count->Text(), "x3");
  EXPECT_EQ(screen.m_CardSlotList[1]->m_Count->Text(), "x4");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 300);
  EXPECT_EQ(screen.m_FinalGold, 300);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 0) << "diamonds are not this screen's to credit";
  // 2 + 1 from the merged card and 1 from the drop. The drop has a slot of its own but counts
  // towards the same item.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kCommonItem), 4) << "the drop too";
  // Cards 900 and 901 remain; the second 900 adds nothing.
  EXPECT_EQ(CardManager::Instance().GetTrainerCards().size(), 2u);

  // Cards at 0, 0.3 and 0.6 s; the drops' flashes from 0.9 s a second apart, each slot a second after.
  std::vector<float> fades;
  for (const auto& slot : screen.m_CardSlotList)
    fades.push_back(slot->Object().GetComponent<GlissaAlpha>()->m_DelayTime);
  // Three cards 0.3 s apart take up 0.9 s. The drops flash at 0.9, 1.9 and 2.9 s, and their slots
  // appear a second later, at 1.9, 2.9 and 3.9 s. The total is the last slot plus one second, 4.9
  // s.
  const std::vector<float> expected{0.0f, 0.3f, 0.6f, 1.9f, 2.9f, 3.9f};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(fades[i], expected[i], 1e-4) << "slot " << i;
  EXPECT_NEAR(screen.m_fTrainerTotalTime, 4.9f, 1e-4);
  auto* rare = screen.m_CardSlotList[3]->Object().GetComponent<DropIconItem>();
  auto* common = screen.m_CardSlotList[4]->Object().GetComponent<DropIconItem>();
  // The effect follows the item's stars: the drop with three stars takes the rare template, the
  // one with a single star the common one.
  EXPECT_EQ(rare->LootEffectTemplate(), screen.m_MonsDropEft_Rare.Get());
  EXPECT_EQ(common->LootEffectTemplate(), screen.m_MonsDropEft_Common.Get());
  EXPECT_NEAR(rare->LootEffectDelay(), 0.9f, 1e-4);

  // Laid out again, the row is replaced and numbered from the start.
  screen.m_MonDropCards.clear();
  screen.m_MonDropTrainerCards.clear();
  screen.m_TrainerCards.clear();
  screen.SetRewardCards();
  EXPECT_EQ(screen.m_CardSlotList.size(), 2u);
  // The group's children are counted as well as the list, since old slots could stay in the layout
  // after the list has dropped them.
  EXPECT_EQ(screen.m_CardsGroup->ChildCount(), 2);
  // Two cards take 2 x 0.3 s. With no drops left, the closing second follows directly.
  EXPECT_NEAR(screen.m_fTrainerTotalTime, 0.6f + 1.0f, 1e-4);
}

TEST_F(BattleResultScreen, ShowAllRunsEachRemainingStepOnce) {
  TorvProtocol::R_PveResult reply;
  reply.sExp = 100;
  reply.sAdditionCards = std::vector<GeneralCardData>{{62, 50}};
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(true));
  ASSERT_EQ(screen.m_StepFunList.size(), 5u);
  for (const auto& group : screen.m_StepList)
    EXPECT_EQ(group->Alpha(), 0) << "a victory starts hidden";
  EXPECT_EQ(stats.PlayerExp(), 40) << "the experience is written by its step";

  Run(0.5f);  // the title and the player information have run
  // A step that has run is set to null but keeps its place, so the indexes of the steps after it
  // do not shift.
  EXPECT_EQ(screen.m_StepFunList[0], nullptr);
  EXPECT_EQ(screen.m_StepFunList[1], nullptr);
  EXPECT_NE(screen.m_StepFunList[2], nullptr);
  // 40 + 100 is written in full by the step itself, while the bar still needs time to fill.
  EXPECT_EQ(stats.PlayerExp(), 140);

  // The two steps already run are null and are passed over, the other three run now, and the list
  // ends up empty. The 3 s that follow then have no step left to repeat.
  screen.OnClickShowAll();
  EXPECT_TRUE(screen.m_StepFunList.empty());
  Run(3.0f);
  for (const auto& group : screen.m_StepList)
    EXPECT_EQ(group->Alpha(), 1);
  EXPECT_EQ(Text(screen.TxtLootGold), "+50");
  EXPECT_EQ(stats.PlayerExp(), 140) << "the player information did not run a second time";
}

TEST_F(BattleResultScreen, TheExperienceBarFillsLevelAfterLevel) {
  TorvProtocol::R_PveResult reply;
  reply.sExp = 300;  // from 40 (level 1) past 50 and 190 to 340, in level 3 of size 270
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(false));  // a defeat shows it at once
  EXPECT_EQ(Text(screen.TxtLevel), "1");
  EXPECT_EQ(stats.PlayerExp(), 340);
  // A whole level takes 2 s and a part of one its share. Level 1 lacks 10 of 50, so 0.4 s; level 2
  // lasts until 2.4 s; 150 of 270 in level 3 take about 1.1 s more, until about 3.5 s. The runs
  // stop at 0.3, 0.5, 2.5 and 3.8 s, on either side of these moments.
  Run(0.3f);
  EXPECT_EQ(Text(screen.TxtLevel), "1") << "the rest of level 1 takes 0.4 s";
  Run(0.2f);
  EXPECT_EQ(Text(screen.TxtLevel), "2");
  Run(2.0f);
  EXPECT_EQ(Text(screen.TxtLevel), "3") << "a whole level takes 2 s";
  Run(1.3f);
  EXPECT_EQ(screen.SldPlayerExp->MaxValue(), 270);
  EXPECT_EQ(screen.SldPlayerExp->Value(), 150);
  // 340 - 190 = 150 points into level 3, which leaves 120 of its 270.
  EXPECT_EQ(Text(screen.TxtNextLevelExp), "120");

  // The highest level's total fills the bar.
  stats.SetPlayerExp(184000);
  Screen& again = *Registry().CreateMenu<Screen>(true);
  again.m_InitExp = 184000;
  // 184000 + 1000 would be 185000. The total stops at 184150, so 150 of the 1000 points count.
  reply.sExp = 1000;
  again.SetPveResult(&reply, Result(false));
  EXPECT_EQ(again.m_FinalExp, 184000) << "written already";
  EXPECT_EQ(stats.PlayerExp(), 184150) << "held at the highest level's total";
  // There is no next level to measure against, so the bar is set to 1 of 1, which shows it full,
  // and the remaining experience is left blank.
  EXPECT_EQ(again.SldPlayerExp->Value(), 1);
  EXPECT_EQ(again.SldPlayerExp->MaxValue(), 1);
  EXPECT_EQ(Text(again.TxtNextLevelExp), "");
}

TEST_F(BattleResultScreen, StarsEarnedBeforeStayAndNewOnesFlyIn) {
  PVEManager::PassTable table;
  // The first of the three flags is 1: that star was earned in an earlier battle. The battle below
  // meets just the second condition, so the three stars cover three cases: earned before, new, and
  // not earned.
  table["1_1_2"] = TorvProtocol::PassLevelInfo{"1_1_2", 1, "1#0#0"};
  pve.UpdateProgressInfo("1_1_2", 0, table);
  Screen& screen = Open();
  // The null pointer stands for a result without a server reply. The stars then rest on the game
  // result and the record above.
  screen.SetPveResult(nullptr, Result(true, {false, true, false}));
  EXPECT_EQ(screen.TextStarText1->Text(), "Defeat every monster");
  EXPECT_EQ(screen.TextStarText2->Text(), "Lose no more than 1 monster") << "the row's number put in";
  EXPECT_EQ(UIUtility::GetStarConditionText(2), "Lose no monsters") << "no losses, not \"no more than 0\"";
  // The clock stops at 3.9 s and then at 4.1 s, one check on each side of the reveal.
  Run(3.9f);
  for (const auto& star : screen.m_StarsImg)
    EXPECT_FALSE(star->Object().ActiveSelf()) << "revealed after 4 s";
  Run(0.2f);
  EXPECT_TRUE(screen.m_StarsImg[0]->Object().ActiveSelf()) << "earned before, failed now";
  EXPECT_TRUE(screen.m_StarsImg[1]->Object().ActiveSelf()) << "new";
  EXPECT_FALSE(screen.m_StarsImg[2]->Object().ActiveSelf());
  EXPECT_NEAR(screen.StarTweenPos()[1]->m_DelayTime, 0.4f, 1e-4) << "the first new star flies 0.4 s later";
  EXPECT_TRUE(screen.m_StepFunList.size() == 5u) << "a result without a reply still runs its show";
}

TEST_F(BattleResultScreen, MissionsAreReportedExceptForTheFirstBattle) {
  TorvProtocol::R_PveResult reply;
  Open().SetPveResult(&reply, Result(true));
  // 101 carries the level and goes out for a victory. 102 goes out for a battle won or lost, as
  // the defeat below shows.
  EXPECT_EQ(MissionReports(), (std::vector<std::string>{"101:1_1_2", "102:1"}));
  // Emptied so that the next comparison sees the second battle's reports alone.
  NetworkEngine::instance().ResetForTests();

  // The old screen is removed first, so that the next result goes to a new one.
  Registry().RemoveMenu<Screen>();
  Open().SetPveResult(&reply, Result(false));
  EXPECT_EQ(MissionReports(), std::vector<std::string>{"102:1"});
  NetworkEngine::instance().ResetForTests();

  // The result is a victory, which sent both reports on 1_1_2, so it is the level that keeps the
  // list empty here.
  Level("1_1_0");
  Registry().RemoveMenu<Screen>();
  Open().SetPveResult(&reply, Result(true));
  EXPECT_TRUE(MissionReports().empty());
}

TEST_F(BattleResultScreen, StarRewardsReachTheCollectionsOnceHowEverThePlayerLeaves) {
  TorvProtocol::R_PveResult reply;
  reply.sFirstStarRewards = TorvProtocol::PveStarData{};
  reply.sFirstStarRewards->StarCards = std::vector<GeneralCardData>{{kOtherItem, 2}};
  CardManager& cards = CardManager::Instance();

  // Back before the award screen came: the back key leaves as the return button does, and credits them.
  Screen& early = Open();
  early.SetPveResult(&reply, Result(true, {true, false, false}));
  // True tells the caller that the key has been used. Leaving credits the rewards still waiting
  // and settles them, so the ClickReturnButton() after it adds nothing.
  EXPECT_TRUE(early.HandleDeviceBack());
  EXPECT_EQ(cards.GetConsumableCardNum(kOtherItem), 2);
  early.ClickReturnButton();
  EXPECT_EQ(cards.GetConsumableCardNum(kOtherItem), 2) << "once";

  // The award screen credits them as it fills its rows; leaving afterwards adds nothing.
  Registry().RemoveMenu<Screen>();
  // The collection is not cleared between the two halves, so the count goes on from 2 and becomes
  // 2 + 2 = 4.
  Screen& late = Open();
  late.SetPveResult(&reply, Result(true, {true, false, false}));
  // Opening the award screen already credits the cards: the count is 4 before the player confirms
  // anything there.
  EXPECT_TRUE(late.CheckShowStarAward());
  EXPECT_TRUE(StarAwardUI::IsLoaded());
  EXPECT_EQ(cards.GetConsumableCardNum(kOtherItem), 4);
  EXPECT_FALSE(late.CheckShowStarAward()) << "opened once";
  late.ClickReturnButton();
  EXPECT_EQ(cards.GetConsumableCardNum(kOtherItem), 4);
  // Whether the award screen is loaded is asked of the class, not of one result screen, so it must
  // be unloaded before a later case checks that it is not there.
  StarAwardUI::UnLoad();
}

TEST_F(BattleResultScreen, AfterTheRewardRowALevelUpComesBeforeTheStarAward) {
  TorvProtocol::R_PveResult reply;
  reply.sFirstStarRewards = TorvProtocol::PveStarData{};
  reply.sFirstStarRewards->StarCards = std::vector<GeneralCardData>{{kOtherItem, 1}};
  reply.sExp = 100;  // 40 to 140: level 1 to level 2
  // The return type is written out because the two returns, a typed pointer and nullptr, cannot be
  // deduced to one type.
  auto levelUpAsked = []() -> TorvProtocol::R_GetUpgradeRewards* {
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* ask = dynamic_cast<TorvProtocol::R_GetUpgradeRewards*>(request.get())) return ask;
    return nullptr;
  };
  // The mode affects who asks for the level-up reward. On Battle the request waits for the reward
  // row, and the timing below relies on that.
  Bootstrap::sCurrentMode = eGameMode::Battle;
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(true, {true, false, false}));
  Run(0.5f);
  ASSERT_TRUE(stats.IsPlayLevUp);
  EXPECT_EQ(levelUpAsked(), nullptr) << "in a battle the experience does not ask by itself";
  Run(1.2f);  // the item step at 0.9 s, then the empty row's 1 s
  EXPECT_FALSE(levelUpAsked()) << "not yet";
  // The reward row ends at 0.9 + 1 = 1.9 s. The clock stands at 1.7 s before this run and at 2.1 s
  // after it, so the request must fall in between.
  Run(0.4f);
  TorvProtocol::R_GetUpgradeRewards* ask = levelUpAsked();
  ASSERT_NE(ask, nullptr);
  EXPECT_FALSE(StarAwardUI::IsLoaded()) << "the level-up screen's confirmation opens it";
  // The level's reward arrives: its screen shows, and confirming it brings the award.
  ask->Respond(nlohmann::ordered_json::parse(
      R"({"o": 1, "r": 0, "d": {"AddSource": {"Gold": "50", "Faith": "0", "Diamond": "0", "Medals": "0"}}})"));
  auto* levelUp = Registry().FindMenu<PlayerLevelUpUI>();
  ASSERT_NE(levelUp, nullptr);
  EXPECT_FALSE(stats.IsPlayLevUp);
  EXPECT_FALSE(StarAwardUI::IsLoaded());
  // The award hangs on this confirmation: it is not loaded just before and is loaded just after.
  levelUp->OnClickConfirm();
  EXPECT_TRUE(StarAwardUI::IsLoaded());
  EXPECT_FALSE(screen.CheckShowStarAward()) << "once";
  StarAwardUI::UnLoad();
  Bootstrap::sCurrentMode = eGameMode::Building;

  // Without a level-up the award opens at once.
  stats.IsPlayLevUp = false;
  // Without experience no level is gained, so the award has nothing to wait for and opens by
  // itself after the row; 2.1 s is again just past its end.
  reply.sExp = 0;
  Registry().RemoveMenu<Screen>();
  Screen& again = Open();
  again.SetPveResult(&reply, Result(true, {true, false, false}));
  Run(2.1f);
  EXPECT_TRUE(StarAwardUI::IsLoaded());
  StarAwardUI::UnLoad();
}

TEST_F(BattleResultScreen, AnEventResultAlwaysOffersPlayAgainAndCountsNoKeys) {
  TorvProtocol::R_EventPveResult reply;
  reply.sExp = 10;
  Screen& screen = Open();
  // The tutorial must still be running for the next check to mean something: an event offers Play
  // Again even then.
  ASSERT_FALSE(TutorialManager::Instance()->AllFinished());
  screen.SetPveResult(reply, Result(false));
  EXPECT_TRUE(screen.m_BtnAgain->Object().ActiveSelf());
  EXPECT_FALSE(screen.TxtReputation->Object().ActiveSelf());
  EXPECT_EQ(screen.m_FinalKey, 0);
  EXPECT_EQ(stats.PlayerExp(), 50) << "a lost event shows the player information at once";
  // A defeat runs its steps within SetPveResult() and leaves an empty list. During a victory's
  // show the steps already run stay in the list as nulls.
  EXPECT_TRUE(screen.m_StepFunList.empty());
}

TEST_F(BattleResultScreen, TheReturnButtonLeavesForTheCityExceptInTheFirstCampaignBattlesLastDialogue) {
  // Leaving switches the mode, so the bootstrap is created before a way out is tried.
  AppLauncher::CreateBootStrap();
  Bootstrap::sCurrentMode = eGameMode::Battle;
  TorvProtocol::R_PveResult reply;
  reply.sFirstStarRewards = TorvProtocol::PveStarData{};
  reply.sFirstStarRewards->StarCards = std::vector<GeneralCardData>{{kOtherItem, 1}};
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(true, {true, false, false}));

  // A tutorial whose step 60 is that dialogue and whose step 61 comes after it.
  const int32_t lastDialogue = TutorialStep::FIRST_PVE::LAST_DIALOGUE;
  // The first column is the step, the second the step after it, the third its sub-step.
  // ParseDataFromServer(59) takes 59 as done and moves to 60, so CurSubStep() is lastDialogue; 60
  // leads to 61 and lastDialogue + 1 in the same way.
  const std::vector<uint8_t> steps =
      ConfigLib::TableWriter::Enciphered({{"59", "60", "1", "0"},
                                          {"60", "61", std::to_string(lastDialogue), "0"},
                                          {"61", "62", std::to_string(lastDialogue + 1), "0"}},
                                         11);
  // Just the tutorial table is replaced, and other names still go to the packed content. The
  // handler has to be set before ParseDataFromServer() needs the steps.
  ConfigLib::RawTable::SetBytesHandler([&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
    if (name == "tTutorial") return steps;
    return content.Bytes(name);
  });
  TutorialManager::Instance()->ParseDataFromServer(59);
  ASSERT_EQ(TutorialManager::Instance()->CurSubStep(), lastDialogue);
  screen.ClickReturnButton();
  EXPECT_TRUE(screen.HandleDeviceBack()) << "the back key is taken, and does the same";
  EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Battle) << "the tutorial's last line is still to be read";
  // An exit that is held back must not pay out either. The reward stays waiting and is credited by
  // the exit that succeeds below.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kOtherItem), 0);

  TutorialManager::Instance()->ParseDataFromServer(60);
  ASSERT_EQ(TutorialManager::Instance()->CurSubStep(), lastDialogue + 1);
  EXPECT_TRUE(screen.HandleDeviceBack());
  EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Building);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kOtherItem), 1);
}

TEST_F(BattleResultScreen, PlayAgainAsksFirstAndAFailedCheckShowsItsMessageAfterTheMask) {
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  ASSERT_TRUE(TutorialManager::Instance()->AllFinished());
  // One point is less than the level costs, which the ASSERT_GT below makes certain, so confirming
  // is bound to be refused for lack of stamina.
  CurrencyManager::Instance()->CurStaminaInfo().SetPoints(1);
  TorvProtocol::R_PveResult reply;
  Screen& screen = Open();
  screen.SetPveResult(&reply, Result(true));
  EXPECT_TRUE(screen.m_BtnAgain->Object().ActiveSelf());

  screen.onClickPlayAgain();  // no team: the check fails
  EXPECT_TRUE(screen.m_PlayAgainRoot->ActiveSelf());
  const int32_t cost = BattleStatsManager::instance().m_CurLevelData->StaminaCost;
  ASSERT_GT(cost, 1);
  EXPECT_EQ(Text(screen.m_TextStamina), ClientUtils::GetStandardDualValueStringWithColor(1, cost))
      << "the stamina held against the level's cost";
  screen.onCancelPlayAgain();
  EXPECT_FALSE(screen.m_PlayAgainRoot->ActiveSelf());
  // Asked a second time on the same screen: cancelling closes the question but does not use up the
  // button.
  screen.onClickPlayAgain();
  screen.onConfirmPlayAgain();
  EXPECT_FALSE(screen.m_PlayAgainRoot->ActiveSelf());
  // The mask is on as soon as the question is confirmed and the message is not there yet; after
  // 0.6 s it is.
  EXPECT_TRUE(screen.m_FullScreenMask->Object().ActiveSelf());
  EXPECT_EQ(Registry().FindMenu<SimpleMsgUI>(), nullptr) << "the message waits for the mask";
  Run(0.6f);
  auto* message = Registry().FindMenu<SimpleMsgUI>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->TextDes->Text(), "Not enough stamina to fight again.");
  AppLauncher::CreateBootStrap();
  Bootstrap::sCurrentMode = eGameMode::Battle;
  message->OnClickConfirm();
  EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Building) << "its button leads to the city";

  // The charge is a quarter of the cost: 12 gives 3. For 10 the quarter is 2.5 and the result 2,
  // so the half is not rounded up, and a cost of 0 stays 0.
  EXPECT_EQ(Screen::RepeatStaminaCharge(12), 3);
  EXPECT_EQ(Screen::RepeatStaminaCharge(10), 2);
  EXPECT_EQ(Screen::RepeatStaminaCharge(0), 0);
}

}  // namespace
