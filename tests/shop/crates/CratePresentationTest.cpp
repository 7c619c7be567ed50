// The crate presentation on the shipped shop layout, stage and portal: the order of the rows, each state's
// timing, the taps and the skip-all, the results overlay, and the replies that have nothing to play.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "city/screens/ScreenFixture.h"
#include "collection/model/CardManager.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/transport/NetworkEngine.h"
#include "shop/crates/DisplayEffectCtrl.h"
#include "shop/crates/DrawResultUICtrl.h"
#include "shop/crates/EntryEffectCtrl.h"
#include "shop/crates/ShopResultListData.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;
using State = ShopData::eShopState;

constexpr int kFrames = 30;  // frames a second

// Only the type and mId matter to the order test. The third argument is 0 for a monster and 2004
// for a card row, and the rest are fixed filler.
ShopResultListData Row(eShopResultType type, int32_t mId) {
  return ShopResultListData(type, 3, type == eShopResultType::Monster ? 0 : 2004, mId, "", 5, 1, nullptr);
}

// The expected order is not simply all monsters first. A card moves behind the monster with its
// own MId, while card 9, which has no such monster in the list, keeps its place ahead of monster
// 7. Rows of one kind keep their relative order, so C7, C3, M7, M3 becomes M7, M3, C7, C3.
TEST(CrateRows, EachNewMonsterComesBeforeTheCardsItsDuplicatesBecame) {
  struct Case {
    const char* name;
    std::vector<ShopResultListData> rows;
    std::vector<std::pair<eShopResultType, int32_t>> expected;
  };
  const auto M = eShopResultType::Monster;
  const auto C = eShopResultType::GeneralCardFromMonster;
  const std::vector<Case> cases = {
      {"cards first", {Row(C, 7), Row(C, 3), Row(M, 7), Row(M, 3)}, {{M, 7}, {M, 3}, {C, 7}, {C, 3}}},
      {"already in order", {Row(M, 7), Row(C, 7), Row(C, 7)}, {{M, 7}, {C, 7}, {C, 7}}},
      {"cards without their monster stay", {Row(C, 9), Row(M, 7)}, {{C, 9}, {M, 7}}},
      {"two cards of one monster", {Row(C, 7), Row(C, 7), Row(M, 7)}, {{M, 7}, {C, 7}, {C, 7}}},
  };
  for (const Case& c : cases) {
    // PutNewMonstersFirst reorders in place, so it works on a copy of the constant case.
    std::vector<ShopResultListData> rows = c.rows;
    PutNewMonstersFirst(rows);
    std::vector<std::pair<eShopResultType, int32_t>> got;
    for (const ShopResultListData& row : rows)
      got.emplace_back(row.ResultType, row.MId);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// The shop open on its crate tab over the test town, the daily crate with one free opening, and an opening
// in flight: the screen waits behind the waiting icon as a purchase leaves it.
class CratePresentation : public buildingtest::ScreenFixture {
 protected:
  // The crate data goes in before the shop is created, so the crate tab has crate 1 to show.
  // Entering WaitDataReady comes last, as that puts up the waiting hint and leaves the screen
  // ready for Reply. A missing shop throws because a fatal gtest assertion cannot be used in a
  // constructor.
  CratePresentation() {
    UseEnglishTexts();
    NetworkEngine::instance().ResetForTests();
    ShopManager::Instance()->ParseMonsterDataFromServer(std::vector<CrateData>{{1, 1, kNow}}, std::nullopt,
                                                        std::nullopt);
    m_Shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);
    if (!m_Shop) throw std::runtime_error("the shop did not open");
    m_Shop->ShowScreen();
    m_Shop->ClickTab(ShopData::eShopTab::eMonster);
    Run(2);
    m_Shop->SelItemId = 1;
    m_Shop->SetState(State::WaitDataReady);
  }
  // The managers are singletons that outlive the case, so menus, queued requests and crate data
  // are all cleared here. The texts go last, after the menus that show them.
  ~CratePresentation() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    ShopManager::Instance()->Reset();
    m_WithTexts.reset();
  }

  // Takes frames, not seconds as the airship tests' helper does; integer division makes each step
  // 33.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      Advance(1000 / kFrames);
  }
  // Frames until the state changes, at most limit; the state it changed to.
  int FramesUntilChange(int limit) {
    // Compares with the starting state only, and counts the frame on which the change is seen as 1
    // or more. Without a change it returns -1, and the whole limit has then been played.
    const State from = m_Shop->State();
    for (int frame = 1; frame <= limit; ++frame) {
      Run(1);
      if (m_Shop->State() != from) return frame;
    }
    return -1;
  }

  // Hands the shop a crate result directly, without a network request; the trainer cards are
  // always empty. A result with something to play is looked for one frame later, while a refused
  // or empty one is expected to be back at Idle as soon as this returns.
  void Reply(int32_t status, std::vector<MonsterData> monsters, std::vector<MonsterToCardData> cards = {},
             std::vector<GeneralCardData> items = {}, int32_t crate = 1) {
    m_Shop->ParseCrateResult(status, items, cards, std::vector<TrainerCardData>{}, monsters,
                             CrateData{crate, 0, kNow});
  }

  // Stage and Overlay read the shop's references afresh on each call and may give null, so the
  // tests check them before the first use.
  DisplayEffectCtrl* Stage() const { return m_Shop->m_DrawDisplayEfcCtrl.Get(); }
  DrawResultUICtrl* Overlay() const { return m_Shop->m_DrawResultUICtrl.Get(); }
  // An empty reference counts as not shown, so a false result does not prove that the object
  // exists. A hidden parent also makes its child count as hidden.
  static bool Shown(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveInHierarchy();
  }
  template <class T>
  static bool Shown(const engine::Ref<T>& component) {
    return component && component->Object().ActiveInHierarchy();
  }
  ScreenHandler_MsgBoxUI* Box() const {
    return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
  }

  ShopData* m_Shop = nullptr;
};

TEST_F(CratePresentation, ANewMonsterPlaysPortalMonsterTierAndItsResult) {
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());
  Reply(1, {MonsterData{7, 1, 1}});
  Run(1);
  ASSERT_EQ(m_Shop->State(), State::ShowEntry);
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_TRUE(Shown(m_Shop->m_ClickBg));
  EXPECT_TRUE(m_Shop->m_EntryUniverse->ActiveSelf());
  m_Shop->HandleDeviceBack();
  EXPECT_EQ(m_Shop->State(), State::ShowEntry) << "the back key waits for the opening";
  EXPECT_TRUE(m_Shop->IsVisible());

  // Portal 10 s, the switch 1 s, the monster 2.3 s, its tier 2.1 s: in frames of 1/30 s, give or take one.
  const int portal = FramesUntilChange(400);
  // The limit of 400 frames leaves room beyond the expected 300, so a late change reports its real
  // frame count instead of -1.
  EXPECT_NEAR(portal, 10 * kFrames, 1);
  ASSERT_EQ(m_Shop->State(), State::SwitchToDisplay);
  ASSERT_NE(Stage(), nullptr);
  EXPECT_FALSE(m_Shop->m_EntryUniverse->ActiveSelf());
  EXPECT_NEAR(FramesUntilChange(60), kFrames, 1);
  ASSERT_EQ(m_Shop->State(), State::ShowMonster);
  EXPECT_FALSE(Overlay() && Overlay()->Object().ActiveSelf()) << "no skip-all for a single result";
  // 2.3 s at 30 frames a second is 69 frames.
  EXPECT_NEAR(FramesUntilChange(100), 69, 1);
  ASSERT_EQ(m_Shop->State(), State::ShowEffect);
  // Rarities start at 1 and the Tiers list at 0, hence the subtraction.
  EXPECT_TRUE(Shown(Stage()->Tiers.at(size_t(MonsterRarityOf(7) - 1))));
  // These 20 frames are part of the tier's 63 (2.1 s), so 43 remain for the wait after the tap.
  // The -1 says the state held throughout.
  EXPECT_EQ(FramesUntilChange(20), -1) << "a tap during the tier effect does nothing";
  m_Shop->OnClickSkip();
  EXPECT_EQ(m_Shop->State(), State::ShowEffect);
  EXPECT_NEAR(FramesUntilChange(100), 63 - 20, 1);
  ASSERT_EQ(m_Shop->State(), State::Result);

  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Shown(Overlay()->OneResult));
  EXPECT_FALSE(Shown(Overlay()->TenResultsListPage));
  EXPECT_FALSE(Shown(Overlay()->Skip));
  EXPECT_TRUE(Shown(Overlay()->BtnDoAgain)) << "diamonds cover the next opening";
  EXPECT_TRUE(Shown(Overlay()->DiamondFrame));
  // Confirming must clear everything the presentation put up: the click background, the overlay
  // and the stage.
  Overlay()->OnClickConfirm();
  EXPECT_EQ(m_Shop->State(), State::Idle);
  EXPECT_FALSE(Shown(m_Shop->m_ClickBg));
  EXPECT_FALSE(Overlay()->Object().ActiveSelf());
  EXPECT_FALSE(Stage()->Object().ActiveSelf());
}

TEST_F(CratePresentation, ATapEndsThePortalAFewFramesLater) {
  Reply(1, {MonsterData{7, 1, 1}});
  // One frame enters the portal and 90 more bring it to 3 s.
  Run(1 + 3 * kFrames);
  ASSERT_EQ(m_Shop->State(), State::ShowEntry);
  m_Shop->OnClickSkip();
  // The tap does not end the portal directly but shortens its duration to the time already played
  // plus 0.05 s, about one and a half frames.
  EXPECT_NEAR(m_Shop->m_EntryDuration, 3.05f, 1.0f / kFrames);
  EXPECT_LE(FramesUntilChange(5), 2);
  // This check also rules out a wait that ran out, since its -1 would pass the comparison above.
  EXPECT_EQ(m_Shop->State(), State::SwitchToDisplay);
}

TEST_F(CratePresentation, ADuplicateTurnsIntoItsCardForTheRestOfItsTime) {
  Reply(1, {}, {MonsterToCardData{2001, 5, 7}});
  // With neither a free opening nor diamonds left, the result has no way to pay for another one.
  // Both are set before the result is built, and the last two checks of this case rest on them.
  CurrencyManager::Instance()->SetDiamonds(0);
  ShopManager::Instance()->GetMonsterGachaData(1)->CurFreeChances = 0;
  Run(1);
  m_Shop->OnClickSkip();  // the portal
  // Three frames cover the 0.05 s that the portal still runs after a tap.
  Run(3);
  ASSERT_EQ(m_Shop->State(), State::SwitchToDisplay);
  m_Shop->OnClickSkip();
  ASSERT_EQ(m_Shop->State(), State::ShowMonster) << "the monster shows at once";
  EXPECT_TRUE(Shown(Stage()->MonsterRoot));
  EXPECT_NEAR(FramesUntilChange(100), 69, 1);
  ASSERT_EQ(m_Shop->State(), State::ShowCard);
  EXPECT_TRUE(Shown(Stage()->TxtCardNum));
  EXPECT_TRUE(Shown(Stage()->RuneComplete));
  EXPECT_FALSE(Shown(Stage()->MonsterRoot));
  // The card does not start a clock of its own: 3.5 s is 105 frames from the monster's start, and
  // 69 of them are gone, which leaves 36.
  EXPECT_NEAR(FramesUntilChange(100), 36, 1) << "the card counts on to 3.5 s";
  ASSERT_EQ(m_Shop->State(), State::Result);
  EXPECT_TRUE(Shown(Stage()->RuneComplete)) << "the card stays on the stage behind the result";
  // Beside it, the result's own card names what the duplicate came as, and how many.
  ASSERT_TRUE(Shown(Overlay()->OneResult));
  // A missing, unlabelled or inactive part reads as "(hidden)", so a failed comparison shows that
  // instead of dereferencing null.
  auto text = [this](const char* child) {
    engine::SceneObject* part = Overlay()->OneResult->Find(child);
    auto* label = part ? part->GetComponentInChildren<engine::Label>(true) : nullptr;
    return label && part->ActiveInHierarchy() ? label->Text() : std::string("(hidden)");
  };
  EXPECT_EQ(text("TitleText"), TextManager::GetInstance().GetText("Item_GeneAttacker_Name"));
  EXPECT_EQ(text("NumText"), "X5");
  // The free opening spent and no diamonds for the next: no Again, and no diamond of its own beside OK.
  EXPECT_FALSE(Shown(Overlay()->BtnDoAgain));
  EXPECT_FALSE(Shown(Overlay()->DiamondFrame));
}

// The three taps end the portal, the switch and the monster in turn. No frame runs between the
// last two, so both must act within the call. The card state is passed over, yet its finished card
// must still be on the stage.
TEST_F(CratePresentation, ATapOnTheLastDuplicateGoesToItsResultAtOnce) {
  Reply(1, {}, {MonsterToCardData{2001, 5, 7}});
  Run(1);
  m_Shop->OnClickSkip();
  Run(3);
  m_Shop->OnClickSkip();
  m_Shop->OnClickSkip();
  EXPECT_EQ(m_Shop->State(), State::Result);
  EXPECT_TRUE(Shown(Stage()->RuneComplete));
}

TEST_F(CratePresentation, TenResultsShowSkipAllFromTheFirstMonsterAndEndInTheList) {
  // Seven new monsters and three duplicates make the ten rows. Monsters 1 to 3 appear in both
  // lists, as when one opening draws the same monster twice.
  std::vector<MonsterData> monsters;
  std::vector<MonsterToCardData> cards;
  for (int32_t id : {1, 2, 3, 4, 5, 6, 7})
    monsters.push_back(MonsterData{id, 1, 1});
  for (int32_t id : {1, 2, 3})
    cards.push_back(MonsterToCardData{2001, 5, id});
  Reply(1, monsters, cards);
  Run(1);
  m_Shop->OnClickSkip();
  // Three frames finish the portal, 30 play the switch and one more is spare.
  Run(3 + kFrames + 1);
  ASSERT_EQ(m_Shop->State(), State::ShowMonster);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Shown(Overlay()->Skip));
  EXPECT_FALSE(Shown(Overlay()->BackgrondUI));
  Overlay()->OnClickSkip();
  ASSERT_EQ(m_Shop->State(), State::Result);
  // The index starts at 0, so 9 is the last of ten rows: skip-all moves to the end of the results.
  EXPECT_EQ(m_Shop->m_ResultIndex, 9);
  EXPECT_TRUE(Shown(Overlay()->TenResultsListPage));
  int listed = 0;
  for (const auto& cell : Overlay()->TenResults)
    listed += Shown(cell) ? 1 : 0;
  EXPECT_EQ(listed, 10);
  // Unlike a single result, whose card stays visible, the list needs an empty stage behind it.
  EXPECT_EQ(Stage()->State(), DisplayEffectCtrl::eDisEfcState::Idle)
      << "the stage is emptied behind the list";
  for (const auto& tier : Stage()->Tiers)
    EXPECT_FALSE(Shown(tier));
}

TEST_F(CratePresentation, ARowOfCardsGoesStraightToItsCard) {
  Reply(1, {}, {}, {GeneralCardData{2001, 3}});
  Run(1);
  m_Shop->OnClickSkip();
  Run(3 + kFrames + 2);
  EXPECT_EQ(m_Shop->State(), State::ShowCard);
  // 120 frames are a generous bound; this case checks where the card leads, not how long it takes.
  Run(4 * kFrames);
  EXPECT_EQ(m_Shop->State(), State::Result);
}

TEST_F(CratePresentation, AReplyWithNothingToPlayEndsTheWaitWithAnErrorBox) {
  struct Case {
    const char* name;
    int32_t status;
    std::vector<MonsterData> monsters;
    int32_t crate;
  };
  // Each case breaks one condition and keeps the others good: a status of 0, a crate number the
  // fixture never loaded, or a reply without any rows.
  const std::vector<Case> cases = {
      {"refused", 0, {MonsterData{7, 1, 1}}, 1},
      {"no record of the crate", 1, {MonsterData{7, 1, 1}}, 99},
      {"nothing in it", 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended at Idle, so the wait is entered anew each time.
    m_Shop->SetState(State::WaitDataReady);
    ASSERT_TRUE(MsgBox::Instance().IsWaitingHintShown());
    Reply(c.status, c.monsters, {}, {}, c.crate);
    EXPECT_EQ(m_Shop->State(), State::Idle);
    EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
    Run(2);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsVisible());
    // Closing the box keeps it from being mistaken for the next case's.
    Box()->onClickConfirm();
    Run(2);
  }
}

// The spend is written straight into the shop, as no purchase runs here. Its fields are whether
// the opening was free, the id of what was paid, and how many. A free opening returns one chance,
// while a paid one returns its amount to whatever the id names.
TEST_F(CratePresentation, ARefusedOpeningGivesBackWhatThePurchaseSpentHere) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  GachaData& crate = *ShopManager::Instance()->GetMonsterGachaData(1);
  currencies.SetDiamonds(80);
  crate.CurFreeChances = 0;
  // The fixture does not reset the card manager, so the count is taken as a baseline rather than
  // assumed to be zero.
  const int32_t items = CardManager::Instance().GetConsumableCardNum(2001);
  m_Shop->m_OpeningSpend = ShopData::OpeningSpend{true, 0, 0};
  Reply(0, {});
  EXPECT_EQ(crate.CurFreeChances, 1);
  EXPECT_EQ(currencies.Diamonds(), 80);

  m_Shop->SetState(State::WaitDataReady);
  m_Shop->m_OpeningSpend = ShopData::OpeningSpend{false, 61, 120};
  Reply(0, {});
  // Id 61 is paid in diamonds: 80 plus the 120 returned is 200, and the free chance stays at 1.
  EXPECT_EQ(currencies.Diamonds(), 200);
  EXPECT_EQ(crate.CurFreeChances, 1);

  m_Shop->SetState(State::WaitDataReady);
  m_Shop->m_OpeningSpend = ShopData::OpeningSpend{false, 2001, 3};
  Reply(0, {});
  // Id 2001 is a consumable card, so the three go back to the card manager and the diamonds do not
  // move.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(2001), items + 3);
  EXPECT_EQ(currencies.Diamonds(), 200);

  m_Shop->SetState(State::WaitDataReady);
  m_Shop->m_OpeningSpend = ShopData::OpeningSpend{false, 61, 120};
  Reply(1, {MonsterData{7, 1, 1}});
  EXPECT_EQ(currencies.Diamonds(), 200) << "a granted opening keeps its price";
  // False means there is no spend left to return after a granted opening, so its price cannot come
  // back later.
  EXPECT_FALSE(m_Shop->GiveBackOpening());
}

}  // namespace
