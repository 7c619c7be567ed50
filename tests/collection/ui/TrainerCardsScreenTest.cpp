// The trainer cards screen and its widgets, made from the shipped templates over the shipped tables: the stat
// rows' numbers, the pages, picking and dropping materials, the refusals, and what a feeding's confirm sends
// and its answer applies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "collection/model/CardManager.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "collection/trainers/TrainerPromote.h"
#include "collection/trainers/TrainerWidgets.h"
#include "collection/ui/SlotFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

namespace {

using collectiontest::SlotFixture;
using Category = ScreenHandler_TrainerCardsUI::TrainerCategory;

// A card of the first trainer (100 experience when fed) at level 1, an attack card unless told.
TorvProtocol::TrainerCardInfo Card(int32_t uid, int32_t lock = 0, int32_t status = 0, int32_t exp = 0,
                                   int32_t type = 1) {
  TorvProtocol::TrainerCardInfo card;
  card.CardId = uid;
  card.TrainerId = 6000001;
  card.Level = 1;
  card.MLevel = 10;
  card.Star = 1;
  card.Type = type;
  // A value of 1 in either field, locked or worn, makes the screen refuse the card as material.
  card.Lock = lock;
  card.Status = status;
  card.Exp = exp;
  // The stat is of type 1, starts at 10 and grows by 2 a level; the feeding test works out its
  // expected value from these numbers.
  card.MStat = TorvProtocol::TrainerCardInfoStat{1, 10.0f, 2.0f};
  card.Passive = TorvProtocol::TrainerCardInfoPassive{2, 1};
  return card;
}

// Opens the trainer cards screen over chosen cards, with an empty request queue and faith to pay
// with. No server answers here: a test takes the sent request from the queue and passes it to the
// NetworkGame response itself, which lets it choose what happens between sending and answer.
class TrainerCardsScreen : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    NetworkEngine::instance().ResetForTests();
    // Whether a feeding is under way is kept outside the screen. A mark left by an earlier test
    // would hold back the first confirm of this one.
    NetworkGame::ForgetUpgradeTrainer();
    // The limit is raised first so that the amount fits under it.
    CurrencyManager::Instance()->FaithLimit = 5000;
    CurrencyManager::Instance()->SetFaith(5000);
  }
  void TearDown() override {
    // The screen closes before its cards are emptied, so it does not go on showing cards the
    // manager has dropped.
    MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_TrainerCardsUI>(0);
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    NetworkGame::ForgetUpgradeTrainer();
    SlotFixture::TearDown();
  }
  // The screen over these cards, with every category, its first page drawn.
  ScreenHandler_TrainerCardsUI& Open(const std::vector<TorvProtocol::TrainerCardInfo>& cards) {
    // The cards have to be loaded before the screen opens, because its first page is drawn from
    // them.
    CardManager::Instance().LoadDataFromServer({}, cards);
    ScreenHandler_TrainerCardsUI* screen = ScreenHandler_TrainerCardsUI::OpenAll();
    // A fatal assertion can only stand in a function returning void, so this one records the
    // failure and goes on.
    EXPECT_TRUE(screen);
    m_Player.RunFrames(5);
    return *screen;
  }
  // Looks only at the current page and skips slots with no card bound. A missing card is recorded
  // as a failure and the first slot is returned, since a reference must refer to something; the
  // page therefore needs at least one slot.
  static TrainerUICardSlot& SlotOf(ScreenHandler_TrainerCardsUI& screen, int32_t uid) {
    for (TrainerUICardSlot* slot : screen.CurSlotList())
      if (slot->BoundTCInfo() && slot->BoundTCInfo()->UId == uid) return *slot;
    ADD_FAILURE() << "card " << uid << " is not on the page";
    return *screen.CurSlotList().front();
  }
  // Picks the feedings out of the queue by their dynamic type, in the order they were sent. The
  // pointers are not owned and last only as long as the queue keeps the requests, so they are
  // fetched anew at each use.
  static std::vector<TorvProtocol::R_UpgradeTrainerCard*> Feedings() {
    std::vector<TorvProtocol::R_UpgradeTrainerCard*> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* feeding = dynamic_cast<TorvProtocol::R_UpgradeTrainerCard*>(request.get()))
        sent.push_back(feeding);
    return sent;
  }
  static std::vector<int32_t> Uids(const std::vector<std::shared_ptr<TrainerCard>>& cards) {
    std::vector<int32_t> uids;
    for (const auto& card : cards)
      uids.push_back(card->UId);
    return uids;
  }
};

TEST_F(TrainerCardsScreen, StatRowsShowTheirNumbersByType) {
  auto& row = *m_Library.Instantiate(m_Scene, "TrainerValueSlot", m_Canvas).GetComponent<TrainerValueSlot>();
  struct Case {
    TorvProtocol::TrainerCardInfoStat stat;
    bool atMax;
    const char* shown;
  } cases[] = {{{5, 12.5f, 0.25f}, false, "12.50 (+0.25%)"},
               {{5, 12.5f, 0.25f}, true, "12.50"},
               {{1, 12.34f, 1.0f}, false, "12.3 (+1.0)"},
               {{1, 1234.5f, 1.0f}, true, "1,234.5"}};
  for (const Case& each : cases) {
    // Type 5 is shown with two decimals and its growth as a percentage. Type 1 has one decimal and
    // a thousands separator, so 12.34 becomes 12.3 and 1234.5 becomes 1,234.5. At the maximum
    // level the growth in brackets is dropped.
    row.RefreshSlot(each.stat, each.atMax);
    EXPECT_EQ(row.m_previousValue->Text(), each.shown) << each.stat.T << " " << each.stat.V;
  }
  row.RefreshSlot({1, 100.0f, 2.5f}, false);
  // Works on the stat given to the RefreshSlot before it: two levels up at 2.5 each make 100 + 2 *
  // 2.5 = 105.
  row.RefreshByLv(3, 5);
  EXPECT_EQ(row.m_previousValue->Text(), "100.0");
  EXPECT_EQ(row.m_afterVAlue->Text(), "105.0");
  TrainerCard card(std::make_shared<TorvProtocol::TrainerCardInfo>(Card(1)));
  // The detail form cuts the fraction off and does not round, so 7.9 is shown as 7. The last
  // argument adds the plus sign.
  row.SetDetailValueData({1, 7.9f, 0}, card, false);
  EXPECT_EQ(row.m_previousValue->Text(), "7");
  row.SetDetailValueData({1, 7.9f, 0}, card, true);
  EXPECT_EQ(row.m_previousValue->Text(), "+7");
}

TEST_F(TrainerCardsScreen, SeventeenCardsMakeTwoPagesThatWrapRound) {
  std::vector<TorvProtocol::TrainerCardInfo> cards;
  // A page holds 16 cards, so 17 is the smallest number that needs a second page.
  for (int32_t uid = 1; uid <= 17; ++uid)
    cards.push_back(Card(uid));
  ScreenHandler_TrainerCardsUI& screen = Open(cards);
  EXPECT_EQ(screen.PageCount(), 2);
  EXPECT_TRUE(screen.m_PageRow->ActiveSelf());
  EXPECT_EQ(screen.CurSlotList().size(), 16u);
  EXPECT_TRUE(screen.m_TextPage->Text().ends_with("1/2")) << screen.m_TextPage->Text();
  screen.onClickPageRight();
  EXPECT_EQ(screen.CurPageIdx(), 1);
  // The list has just the slots in use, one for the seventeenth card, and not a full page with
  // empty ones.
  EXPECT_EQ(screen.CurSlotList().size(), 1u);
  EXPECT_TRUE(screen.m_TextPage->Text().ends_with("2/2")) << screen.m_TextPage->Text();
  // Right from the last page leads to the first, and left from the first leads back to the last.
  screen.onClickPageRight();
  EXPECT_EQ(screen.CurPageIdx(), 0);
  screen.onClickPageLeft();
  EXPECT_EQ(screen.CurPageIdx(), 1);
}

TEST_F(TrainerCardsScreen, TheLockAnswerShowsTheCardAsTheCardModuleFlippedIt) {
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1), Card(2)});
  ASSERT_TRUE(screen.FocusTrainer());
  // Which card has the focus is the screen's choice, so its id is read and not assumed.
  const int32_t uid = screen.FocusTrainer()->UId;
  screen.onClickLock();
  auto& requests = NetworkEngine::instance().TorvRequests();
  ASSERT_EQ(requests.size(), 1u);
  auto& lock = dynamic_cast<TorvProtocol::R_LockTrainerCard&>(*requests.front());
  // The sent request serves as its own answer: the status is filled in and the same object is
  // handed to the response.
  lock.sStatus = 1;
  NetworkGame::ResponseLockTrainer(lock);
  m_Player.RunFrames(5);
  // The lock began at 0, so a second flip by the screen would have brought it back there.
  EXPECT_EQ(CardManager::Instance().GetTrainerCard(uid)->ServerData()->Lock, 1) << "flipped once, not twice";
  EXPECT_TRUE(screen.m_TextUnFav->ActiveSelf());
  EXPECT_FALSE(screen.m_TextFav->ActiveSelf());
  EXPECT_TRUE(SlotOf(screen, uid).m_ImgLock->ActiveSelf());
}

TEST_F(TrainerCardsScreen, PicksRefuseLockedAndWornCardsAndADropLeavesThePickOrder) {
  ScreenHandler_TrainerCardsUI& screen =
      Open({Card(1), Card(2), Card(3), Card(4), Card(5, 1), Card(6, 0, 1)});
  // The upgrade feeds the card in focus, so card 1 is put there explicitly and does not depend on
  // the sorting.
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  ASSERT_EQ(screen.UpgradingMonster()->UId, 1);
  // Locked and worn cards are shown, refused and not picked.
  screen.onClickTCSlot(SlotOf(screen, 5));
  screen.onClickTCSlot(SlotOf(screen, 6));
  EXPECT_TRUE(screen.SelUpgradesSlaves().empty());
  // A refused tap still moves the tooltip, here to the card tapped last.
  EXPECT_EQ(screen.m_Tooltip->Shown()->UId, 6);
  for (int32_t uid : {2, 3, 4})
    screen.onClickTCSlot(SlotOf(screen, uid));
  EXPECT_EQ(Uids(screen.PickOrder()), (std::vector<int32_t>{2, 3, 4}));
  // Three materials of 100 experience each; dropping one below brings the total down to 200.
  EXPECT_EQ(screen.TargetExp().TotalExp, 300.0f);
  // Dropping the middle pick takes it out of the order; the tooltip keeps the last pick still held.
  screen.onClickTCSlot(SlotOf(screen, 3));
  EXPECT_EQ(Uids(screen.PickOrder()), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(screen.m_Tooltip->Shown()->UId, 4);
  EXPECT_EQ(screen.TargetExp().TotalExp, 200.0f);
  // The remaining picks are dropped in the reverse of the order they were made, and the last drop
  // also hides the tooltip.
  screen.onClickTCSlot(SlotOf(screen, 4));
  screen.onClickTCSlot(SlotOf(screen, 2));
  EXPECT_TRUE(screen.PickOrder().empty());
  EXPECT_FALSE(screen.m_Tooltip->Object().ActiveSelf());
}

// In the feeding lesson only the first card can be picked: the cards that can be fed come first, so that a
// card in use or locked never stands there and holds the lesson.
TEST_F(TrainerCardsScreen, TheFeedingLessonListsTheCardsThatCanBeFedFirst) {
  TutorialManager& tutorial = *TutorialManager::Instance();
  tutorial.ResetForTests();
  tutorial.ParseDataFromServer(310);  // the card equipped: the feeding lesson's words, then the feeding
  tutorial.Update();
  tutorial.Update();
  tutorial.TriggerFinish(eTutorialFinishCond::DialogueEnd, 31511);
  // The steps above walk the tutorial to the feeding itself. The test stops here if they no longer
  // lead there, since the rest would then check ordinary feeding.
  ASSERT_EQ(tutorial.CurSubStep(), 3152);
  // The card in use and the locked one stand higher and sort before the free one.
  TorvProtocol::TrainerCardInfo worn = Card(2, 0, 1), locked = Card(3, 1);
  worn.Level = locked.Level = 3;
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1), worn, locked, Card(4)});
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  ASSERT_FALSE(screen.CurSlotList().empty());
  // Card 1 is being fed, 2 is worn and 3 is locked, so card 4 is the only possible material and
  // has to be in the front slot.
  screen.onClickTCSlot(*screen.CurSlotList().front());
  EXPECT_EQ(Uids(screen.PickOrder()), (std::vector<int32_t>{4}));
  screen.onClickTCSlot(SlotOf(screen, 2));
  EXPECT_EQ(Uids(screen.PickOrder()), (std::vector<int32_t>{4})) << "only the first card takes a tap";
  // Left in the lesson, the singleton would limit the picks of the tests that follow, so it is set
  // to finished.
  tutorial.ResetForTests();
  tutorial.ParseDataFromServer(TutorialManager::kAllFinishedStep);
}

TEST_F(TrainerCardsScreen, ATabSwitchForgetsThePicks) {
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1), Card(2), Card(3)});
  // The screen starts on the attack tab so that the switch to defence is a real change; the
  // callback reports it as the numbers 1 and 2.
  screen.RefreshTrainerView(Category::eAtk, nullptr, CardManager::Instance().GetTrainerCard(1));
  std::vector<std::pair<int32_t, int32_t>> switched;
  screen.CallBackOnSwitchTab([&](int32_t from, int32_t to) { switched.push_back({from, to}); });
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  screen.onClickTCSlot(SlotOf(screen, 2));
  ASSERT_EQ(screen.SelUpgradesSlaves().size(), 1u);
  screen.switchTab(Category::eDef);
  EXPECT_FALSE(screen.IsUpgrading());
  EXPECT_EQ(switched, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  // The picked card is locked meanwhile; the next feeding starts with no picks at all.
  CardManager::Instance().GetTrainerCard(2)->ServerData()->Lock = 1;
  screen.RefreshTrainerView(Category::eAtk, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  // The lock is checked when a card is tapped. A pick carried over from before would skip that
  // check and send a locked card as material.
  EXPECT_TRUE(screen.SelUpgradesSlaves().empty());
}

TEST_F(TrainerCardsScreen, AFeedingPaysAsItLeavesIsSentOnceAndItsAnswerAppliesWhatWasSent) {
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1, 0, 0, 400), Card(2), Card(3), Card(4)});
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  screen.onClickTCSlot(SlotOf(screen, 2));
  screen.onClickTCSlot(SlotOf(screen, 3));
  const int32_t faith = CurrencyManager::Instance()->Faith();
  // The expected result is worked out before anything is sent, because the answer changes the
  // master and takes the materials away.
  const TrainerProgression::FeedResult plan = TrainerProgression::Feed(
      *CardManager::Instance().GetTrainerCard(1),
      {CardManager::Instance().GetTrainerCard(2), CardManager::Instance().GetTrainerCard(3)});
  // The plan must cost faith and gain a level. Otherwise the checks on payment, level and stat
  // below would hold even if the feeding had done nothing.
  ASSERT_GT(plan.Faith, 0);
  ASSERT_GT(plan.Target.Level, plan.Base.Level);
  screen.onClickShowConfirmWindow();
  screen.onClickConfirmUpgrade();
  // The first request is still unanswered, so this second round must neither send nor pay again.
  screen.onClickShowConfirmWindow();
  screen.onClickConfirmUpgrade();
  ASSERT_EQ(Feedings().size(), 1u) << "the second confirm waits for the first's answer";
  // The materials travel in the order they were picked.
  EXPECT_EQ(Feedings().front()->cUseTcCards, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), faith - plan.Faith) << "paid once, as sent";
  // The player cancels and picks another card before the answer: the answer applies what was sent.
  screen.onClickCancelUpgrade();
  // Card 4 is now in focus. An answer applied to the focused card, or to the current picks, would
  // change the wrong card.
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(4));
  m_Player.RunFrames(3);
  NetworkGame::ResponseUpgradeTrainer(*Feedings().front());
  m_Player.RunFrames(3);
  const std::shared_ptr<TrainerCard> master = CardManager::Instance().GetTrainerCard(1);
  EXPECT_EQ(master->Level, plan.Target.Level);
  EXPECT_EQ(master->ServerData()->Exp, static_cast<int32_t>(plan.Target.TotalExp));
  // Each level gained adds 2 to the starting 10, so one level would give 12 and two would give 14.
  EXPECT_FLOAT_EQ(master->ServerData()->MStat->V, 10.0f + 2.0f * float(plan.Target.Level - plan.Base.Level));
  EXPECT_FALSE(CardManager::Instance().GetTrainerCard(2));
  EXPECT_FALSE(CardManager::Instance().GetTrainerCard(3));
  EXPECT_TRUE(CardManager::Instance().GetTrainerCard(4));
  // The answer has to clear the mark, or later feedings would go on waiting.
  EXPECT_FALSE(NetworkGame::IsUpgradeTrainerUnderWay());
}

TEST_F(TrainerCardsScreen, AFeedingAnsweredAfterTheScreenClosedIsAppliedAllTheSame) {
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1), Card(2)});
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  screen.onClickTCSlot(SlotOf(screen, 2));
  screen.onClickConfirmUpgrade();
  ASSERT_EQ(Feedings().size(), 1u);
  // From here on the test no longer uses the screen, so the master and the material must be
  // updated without its help.
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_TrainerCardsUI>(0);
  m_Player.RunFrames(3);
  NetworkGame::ResponseUpgradeTrainer(*Feedings().front());
  // Card 1 started without experience and one material brings 100.
  EXPECT_EQ(CardManager::Instance().GetTrainerCard(1)->ServerData()->Exp, 100);
  EXPECT_FALSE(CardManager::Instance().GetTrainerCard(2));
}

TEST_F(TrainerCardsScreen, AFeedingOnACardJustSentAsMaterialEndsWhenTheAnswerTakesIt) {
  ScreenHandler_TrainerCardsUI& screen = Open({Card(1), Card(2), Card(3)});
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(1));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  screen.onClickTCSlot(SlotOf(screen, 2));
  screen.onClickConfirmUpgrade();
  ASSERT_EQ(Feedings().size(), 1u);
  // Before the answer the player feeds card 3 to card 2, which the first feeding consumes.
  screen.onClickCancelUpgrade();
  screen.RefreshTrainerView(Category::eAll, nullptr, CardManager::Instance().GetTrainerCard(2));
  m_Player.RunFrames(3);
  screen.onClickUpgrade();
  screen.onClickTCSlot(SlotOf(screen, 3));
  // Card 2 is the material of the answered feeding and, at this moment, the card the screen is
  // feeding. The answer removes it, so the screen has to give up both the feeding and the pick of
  // card 3.
  NetworkGame::ResponseUpgradeTrainer(*Feedings().front());
  m_Player.RunFrames(3);
  EXPECT_FALSE(CardManager::Instance().GetTrainerCard(2));
  EXPECT_FALSE(screen.IsUpgrading()) << "the feeding of a card no longer held ends";
  EXPECT_TRUE(screen.SelUpgradesSlaves().empty());
  ASSERT_TRUE(screen.FocusTrainer());
  EXPECT_EQ(screen.FocusTrainer()->UId, 1) << "the fed master's result is shown";
}

}  // namespace

namespace {

// Puts the promotion controller on a bare object with only its confirm button wired, over one
// trainer card and five manuals.
class TrainerPromotion : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    NetworkEngine::instance().ResetForTests();
    engine::SceneObject& panel = m_Scene.Create("Promotion", m_Canvas);
    panel.AddComponent<engine::RectTransform>();
    m_Promote = &panel.AddComponent<TrainerPromoteController>();
    engine::SceneObject& confirm = m_Scene.Create("Confirm", &panel);
    confirm.AddComponent<engine::RectTransform>();
    confirm.AddComponent<engine::UIImage>();
    m_Promote->m_ConfirmBtn = &confirm.AddComponent<engine::Button>();
    CardManager::Instance().LoadDataFromServer({{kManual, 5}}, {Card(1)});
    // The pointer is shared with the manager, so changes the tests make to the card, and those
    // made by the request, are seen on both sides.
    m_Card = CardManager::Instance().GetTrainerCard(1);
    m_Card->PromotionId = 6000005;
    // The limit leaves room for the gold amounts the tests set.
    CurrencyManager::Instance()->GoldLimit = 10000;
  }
  void TearDown() override {
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    SlotFixture::TearDown();
  }
  static constexpr int32_t kManual = 5004;
  TrainerPromoteController* m_Promote = nullptr;
  std::shared_ptr<TrainerCard> m_Card;
};

TEST_F(TrainerPromotion, ConfirmWaitsForTheGoldAndTheAnswerTakesTheItemsButNotTheGold) {
  m_Card->PromotionItems = {{TrainerPromoteController::kGoldId, 500}};
  // One short of the 500 needed; the second round has exactly 500, so the comparison must include
  // equality.
  CurrencyManager::Instance()->SetGold(499);
  m_Promote->SetTrainerInfo(std::make_shared<TrainerInfo>(m_Card));
  EXPECT_FALSE(m_Promote->m_ConfirmBtn->Interactable());
  CurrencyManager::Instance()->SetGold(500);
  // The info is handed over again after the gold has changed, which brings the button up to date.
  m_Promote->SetTrainerInfo(std::make_shared<TrainerInfo>(m_Card));
  EXPECT_TRUE(m_Promote->m_ConfirmBtn->Interactable());

  m_Card->PromotionItems = {{TrainerPromoteController::kGoldId, 500}, {kManual, 2}};
  m_Promote->SetTrainerInfo(std::make_shared<TrainerInfo>(m_Card));
  m_Promote->Request_PromoteTrainer();
  // The card changes its id with the request, without waiting for the answer, and starts again at
  // level 1.
  EXPECT_EQ(m_Card->Id, 6000005) << "the card is its promotion before the answer";
  EXPECT_EQ(m_Card->Level, 1);
  // The event is raised by hand in place of an answer, with true for success.
  NetworkGame::OnResponsePromoteTrainer.Raise(true, "");
  // Two of the five manuals are used. The 500 gold is in the same list but stays, because taking
  // it here and again through the server's totals would count it twice.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(kManual), 3);
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 500) << "gold is left to the server's totals";
}

}  // namespace
