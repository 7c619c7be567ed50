/*
 * Runs the items screen with known cards and currencies and calls its handlers directly, as a
 * click would. A test opens a tab, chooses a card's slot, steps the count and then sells or
 * redeems; it checks the currency totals, the cards still held and the requests recorded by the
 * network engine. The stock, currencies, requests and current selection live in singletons, so the
 * fixture sets a known state before each test and resets it after. The last test needs no screen
 * and checks the storage limits alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "collection/items/ItemUIManager.h"
#include "collection/items/ItemsData.h"
#include "collection/model/CardManager.h"
#include "collection/model/ShippedIds.h"
#include "collection/model/TrainerCard.h"
#include "collection/ui/SlotFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/CardCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"
#include "ui/widgets/Sliders.h"

namespace {

using collectiontest::SlotFixture;
using TorvProtocol::R_SellCards;

// A gene card sells for 200 faith, the chipped ruby for 500 gold, a master card for 500 faith.
using collectiontest::kGene;
constexpr int kGenePrice = 200;
constexpr int kChippedRuby = 50100;
constexpr int kChippedRubyPrice = 500;
constexpr int kMasterCard = 3001;

// Puts a small stock and small currency limits under the slot fixture. The base is set up first
// and torn down last, so the singletons are reset while it still stands.
class ItemsScreen : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    CurrencyManager::ResetForTests();
    NetworkEngine::instance().ResetForTests();
    CurrencyManager& currencies = *CurrencyManager::Instance();
    // Faith starts at 100 of 1000, so selling two gene cards for 400 fits; tests that want a
    // refusal raise the faith or lower the limit themselves.
    currencies.GoldLimit = 10000;
    currencies.FaithLimit = 1000;
    currencies.SetGold(1000);
    currencies.SetFaith(100);
    // The ruby is loaded first although it sorts last, so a list left in arrival order would be
    // noticed.
    CardManager::Instance().LoadDataFromServer({{kChippedRuby, 1}, {kGene, 3}, {kMasterCard, 2}}, {});
  }
  void TearDown() override {
    // A load replaces the whole stock, so an empty one leaves no cards for the next test.
    CardManager::Instance().LoadDataFromServer({}, {});
    NetworkEngine::instance().ResetForTests();
    CurrencyManager::ResetForTests();
    SlotFixture::TearDown();
  }
  // Creates and shows the screen, runs one frame and clicks the tab. It throws because gtest's
  // ASSERT macros only work in functions that return void.
  ItemsData& Open(int tab) {
    auto* screen = Registry().CreateMenu<ItemsData>(true);
    if (!screen) throw std::runtime_error("no items screen");
    screen->ShowScreen(true);
    m_Player.RunFrames(1);
    screen->ClickTab(tab);
    return *screen;
  }
  // Finds the slot that shows a card id, or null when no slot does, which is how tests check that
  // a sold-out card has left the list. The pointer is borrowed from the screen's slot list, so
  // look it up again after a sale or a tab click.
  static CardSlotBase* SlotOf(ItemsData& screen, int id) {
    for (const auto& slot : screen.m_CardSlotList) {
      // The cast yields null for a slot without a card, or with one that is no CardBase, and such
      // slots are passed over.
      if (auto* card = dynamic_cast<CardBase*>(slot->CardBaseData().get()); card && card->Id() == id)
        return slot.Get();
    }
    return nullptr;
  }
  // Picks the sale requests, in the order they are held, out of all those the engine recorded.
  static std::vector<std::shared_ptr<R_SellCards>> Sales() {
    std::vector<std::shared_ptr<R_SellCards>> sales;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto sale = std::dynamic_pointer_cast<R_SellCards>(request)) sales.push_back(sale);
    return sales;
  }
  // A missing toast and a missing label both give an empty text, so a comparison with the expected
  // warning fails in either case instead of crashing.
  std::string Toast() {
    auto* toast = Registry().FindMenu<PopUI>();
    if (!toast) return "";
    auto* label = ClientUtils::FindInChild<engine::Label>(&toast->Object(), PopUI::kTextPath);
    return label ? label->Text() : "";
  }
  static int Held(int id) { return CardManager::Instance().GetConsumableCardNum(id); }
};

TEST_F(ItemsScreen, TheSpecialTabKeepsTheTablesOrderWithTheMedalsAmongThem) {
  // Without medals the list holds only the three loaded cards.
  CurrencyManager::Instance()->SetMedals(0);
  ItemsData& screen = Open(ItemUIManager::kTabSpecial);
  // Sort weights: gene 101, master card 120, ruby 200; the arrival order was ruby, gene, master.
  ASSERT_EQ(screen.AvailableItems.size(), 3u);
  EXPECT_EQ(dynamic_cast<CardBase&>(*screen.AvailableItems[0]).Id(), kGene);
  EXPECT_EQ(dynamic_cast<CardBase&>(*screen.AvailableItems[1]).Id(), kMasterCard);
  EXPECT_EQ(dynamic_cast<CardBase&>(*screen.AvailableItems[2]).Id(), kChippedRuby);
  EXPECT_EQ(ItemUIManager::getInst()->m_SelectedCard->Id(), kGene) << "the first card is chosen";

  CurrencyManager::Instance()->SetMedals(40);
  // Clicking the tab again builds the list anew, now with the 40 medals as a fourth entry whose
  // count is the currency total.
  screen.ClickTab(ItemUIManager::kTabSpecial);
  ASSERT_EQ(screen.AvailableItems.size(), 4u);
  // The medals' row weighs 6: they come first.
  EXPECT_EQ(dynamic_cast<CardBase&>(*screen.AvailableItems.front()).Id(), 66);
  EXPECT_EQ(screen.AvailableItems.front()->Num(), 40);
  // The medals have no price: nothing offers to sell them.
  screen.OnSetSelectedValues(SlotOf(screen, 66));
  EXPECT_FALSE(screen.buttonSell->Object().ActiveSelf());
  // The handler is called although its button is hidden: it must refuse an unpriced card by
  // itself.
  screen.ClickSellButton();
  EXPECT_TRUE(Sales().empty());
}

TEST_F(ItemsScreen, EqualWeightsOrderById) {
  // Cards without a row weigh 0 alike; equal weights would otherwise come in any order.
  auto a = std::make_shared<GeneralCard>(999001, 1);
  auto b = std::make_shared<GeneralCard>(999002, 1);
  EXPECT_TRUE(ItemsData::sortItems(a, b));
  EXPECT_FALSE(ItemsData::sortItems(b, a));
  // A card is not before itself: std::sort needs a strict order, and a comparison that said
  // otherwise would be undefined behaviour. Null entries come before cards.
  EXPECT_FALSE(ItemsData::sortItems(a, a));
  EXPECT_TRUE(ItemsData::sortItems(nullptr, a));
  EXPECT_FALSE(ItemsData::sortItems(a, nullptr));
}

TEST_F(ItemsScreen, ASaleCreditsItsOwnResourceBeforeItIsSent) {
  ItemsData& screen = Open(ItemUIManager::kTabSpecial);
  screen.OnSetSelectedValues(SlotOf(screen, kGene));
  // The argument is a step from the present choice, not a count: the choice starts at "1" and
  // moves to "2". The label then shows the proceeds, 2 * 200 = 400, not the number of cards.
  screen.SelItemNum->OnChangeValue(1);  // two of three
  EXPECT_EQ(screen.SelItemNum->m_Count->Text(), std::to_string(2 * kGenePrice));
  // Called directly, in place of confirming the question box.
  screen.DoSellCards();

  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 100 + 2 * kGenePrice) << "a gene card sells for faith";
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000);
  EXPECT_EQ(Held(kGene), 1);
  ASSERT_EQ(Sales().size(), 1u);
  // The list returned by Sales is gone after this line; the request lives on because the engine
  // keeps its own pointer to it.
  const R_SellCards& sale = *Sales().front();
  EXPECT_EQ(sale.cId, kGene);
  EXPECT_EQ(sale.cType, 1);
  EXPECT_EQ(sale.cNum, 2);
  ASSERT_TRUE(sale.cRes);
  // Faith goes from 100 to 500 before the request is filled in. If the credit came later, the
  // totals kept with the sale would still say 100.
  EXPECT_EQ(sale.cRes->Faith, 100 + 2 * kGenePrice) << "the totals kept with it hold the proceeds";
  // Part of the stack: the card stays chosen with what is left.
  EXPECT_EQ(ItemUIManager::getInst()->m_SelectedCard->Id(), kGene);
  // Three less two leaves one card, so the selector offers a single choice.
  EXPECT_EQ(screen.SelItemNum->optionsStack, (std::vector<std::string>{"1"}));

  // The whole stack: the first card is chosen.
  screen.OnSetSelectedValues(SlotOf(screen, kChippedRuby));
  // One ruby was held, so its entry and slot both go, and the choice falls to the gene card, the
  // lowest weight on the tab.
  screen.DoSellCards();
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000 + kChippedRubyPrice);
  EXPECT_EQ(Held(kChippedRuby), 0);
  EXPECT_EQ(SlotOf(screen, kChippedRuby), nullptr);
  EXPECT_EQ(ItemUIManager::getInst()->m_SelectedCard->Id(), kGene);
  EXPECT_EQ(Sales().size(), 2u);
}

TEST_F(ItemsScreen, ProceedsThatOverflowTheStoreAreRefusedAndNothingIsSent) {
  // One card would fit by count (901 <= 1000), but its 200 faith do not.
  CurrencyManager::Instance()->SetFaith(900);
  ItemsData& screen = Open(ItemUIManager::kTabSpecial);
  screen.OnSetSelectedValues(SlotOf(screen, kGene));
  // 900 + 200 = 1100 is over the limit of 1000, so the click ends in a toast before the question
  // is asked.
  screen.ClickSellButton();
  EXPECT_EQ(Toast(), TextManager::GetInstance().GetText("Warning_StorageFull"));
  EXPECT_EQ(Registry().FindMenu<ScreenHandler_MsgBoxUI>(), nullptr) << "no box opens";
  screen.DoSellCards();  // a box opened before the store filled
  EXPECT_EQ(Toast(), "Your storage is full");
  // The sale checks the room for itself as well, so a confirmation that comes late still sends
  // nothing and changes neither faith nor stock.
  EXPECT_TRUE(Sales().empty());
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 900);
  EXPECT_EQ(Held(kGene), 3);

  // Exactly to the limit is allowed.
  CurrencyManager::Instance()->SetFaith(1000 - kGenePrice);
  screen.OnSetSelectedValues(SlotOf(screen, kGene));
  screen.DoSellCards();
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 1000);
  EXPECT_EQ(Sales().size(), 1u);
}

TEST_F(ItemsScreen, ARedemptionYieldsTheResourceOfItsKind) {
  using TorvProtocol::R_RedeemRCCards;
  constexpr int kGoldCard = 1001, kFaithCard = 1003;  // 1,000 gold and 300 faith a card
  CardManager::Instance().LoadDataFromServer({{kGoldCard, 1}, {kFaithCard, 3}}, {});
  // With 950, two faith cards fit (100 + 600 = 700) and the third does not (700 + 300 = 1000). The
  // fixture's limit of 1000 would let the third in.
  CurrencyManager::Instance()->FaithLimit = 950;
  ItemsData& screen = Open(ItemUIManager::kTabNormal);
  // Does for redemptions what Sales does for sales; it reads the engine afresh at each call.
  auto redemptions = [] {
    std::vector<std::shared_ptr<R_RedeemRCCards>> sent;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto redeem = std::dynamic_pointer_cast<R_RedeemRCCards>(request)) sent.push_back(redeem);
    return sent;
  };
  screen.OnSetSelectedValues(SlotOf(screen, kFaithCard));
  // A redeemable card offers use in place of sale.
  EXPECT_TRUE(screen.buttonUse->Object().ActiveSelf());
  EXPECT_FALSE(screen.buttonSell->Object().ActiveSelf());
  screen.SelItemNum->OnChangeValue(1);
  screen.ClickUseBotton();
  auto* box = Registry().FindMenu<ScreenHandler_MsgBoxUI>();
  ASSERT_NE(box, nullptr) << "the redemption is asked first";
  EXPECT_EQ(box->TxtTitle->Text(), "Redeem");
  // The box is closed unanswered and DoUseCards called in its place, so the test does not depend
  // on the box's buttons.
  MsgBox::Instance().CloseMsgBox();
  screen.DoUseCards();
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 100 + 600) << "a faith card yields faith";
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000);
  EXPECT_EQ(Held(kFaithCard), 1);
  ASSERT_EQ(redemptions().size(), 1u);
  EXPECT_EQ(redemptions().front()->cNum, 2);
  ASSERT_TRUE(redemptions().front()->cRes);
  EXPECT_EQ(redemptions().front()->cRes->Faith, 700);

  // The last faith card's 300 would pass the limit of 950: refused, nothing sent.
  screen.OnSetSelectedValues(SlotOf(screen, kFaithCard));
  screen.ClickUseBotton();
  EXPECT_EQ(Toast(), TextManager::GetInstance().GetText("Warning_StorageFull"));
  // As with a sale, the redemption is refused both at the click and in the step behind the box.
  screen.DoUseCards();
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 700);
  EXPECT_EQ(redemptions().size(), 1u);

  screen.OnSetSelectedValues(SlotOf(screen, kGoldCard));
  // Gold has its own limit of 10000, so 1000 + 1000 passes although faith has no room for another
  // card.
  screen.DoUseCards();
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 2000);
  EXPECT_EQ(SlotOf(screen, kGoldCard), nullptr);
  EXPECT_EQ(redemptions().size(), 2u);
}

TEST_F(ItemsScreen, TheCountPriceFollowsTheChosenTrainerCardOnTheTrainerTab) {
  ItemsData& screen = Open(ItemUIManager::kTabSpecial);
  screen.OnSetSelectedValues(SlotOf(screen, kGene));
  ValueSelector& count = *screen.SelItemNum;
  // Sets the choices by hand and starts at index 0, so the steps below can be followed without the
  // stock.
  count.UpdateValuesList({"1", "2", "3"}, 0);

  // A trainer card of trainer 6000001 sells for 100 faith; on the trainer tab its price counts, not the
  // card chosen on another tab.
  ItemUIManager& selection = *ItemUIManager::getInst();
  // The tab is set in the shared selection without a click, so the screen and the chosen gene card
  // stay as they are and only the source of the price changes.
  selection.m_SelTab = ItemUIManager::kTabTrainer;
  selection.m_SelectedTranerCard = std::make_shared<TrainerCard>(1, 6000001, 1, false);
  // The price comes from this sale data; without it the figures below would mean nothing.
  ASSERT_TRUE(selection.m_SelectedTranerCard->cardSellData);
  // Two steps up from "1" is "3": 3 * 100 = 300.
  count.OnChangeValue(2);
  EXPECT_EQ(count.m_Count->Text(), "300");

  // Without a chosen trainer card the price stays as it was.
  selection.m_SelectedTranerCard.reset();
  // The choice does move down to "2", but with no price to multiply the text is left alone.
  count.OnChangeValue(-1);
  EXPECT_EQ(count.m_Count->Text(), "300");
  selection.m_SelTab = ItemUIManager::kTabSpecial;
  // A step of 0 only works the price out again. It gives 2 * 200 = 400, which shows that the
  // earlier step to "2" was kept.
  count.OnChangeValue(0);
  EXPECT_EQ(count.m_Count->Text(), std::to_string(2 * kGenePrice));
}

TEST_F(ItemsScreen, AListTileReadsTheOpenScreensCardAndPulsesWhileChosen) {
  ItemsData& screen = Open(ItemUIManager::kTabSpecial);
  // This tile stands outside the screen's own slots; OnUpdateInfo gives it just an index, and it
  // takes the card from the open screen's AvailableItems.
  engine::SceneObject& made = m_Library.Instantiate(m_Scene, "ItemCardTile", m_Canvas);
  auto& tile = *made.GetComponent<ScrollListItemCardManagement>();
  tile.OnUpdateInfo(0);
  EXPECT_EQ(tile.Index, 0);
  EXPECT_EQ(tile.itemValue->Text(), "X" + std::to_string(screen.AvailableItems[0]->Num()));
  EXPECT_EQ(tile.UsageOption, UsageOptions::Sell);
  EXPECT_TRUE(tile.m_SelectedBorder->IsHidden());
  tile.Selected();
  std::vector<float> alphas;
  // Samples the border's alpha over twelve frames. The test asks only that it varies, not how fast
  // or how far.
  for (int frame = 0; frame < 12; ++frame) {
    m_Player.RunFrames(1);
    alphas.push_back(tile.m_SelectedBorderImage->GetColor().a);
  }
  EXPECT_NE(*std::min_element(alphas.begin(), alphas.end()), *std::max_element(alphas.begin(), alphas.end()))
      << "the border pulses";
  tile.Deselect();
  EXPECT_TRUE(tile.m_SelectedBorder->IsHidden());
}

// Uses no fixture, so it resets the currencies itself before and after.
TEST(ItemsStorage, OnlyGoldFaithAndSuppliesHaveALimit) {
  CurrencyManager::ResetForTests();
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.GoldLimit = 100;
  currencies.FaithLimit = 100;
  currencies.SuppliesLimit = 100;
  currencies.SetGold(95);
  currencies.SetFaith(95);
  currencies.SetSupplies(95);
  // Gold is 62, faith 63 and supplies 64. Each holds 95 of 100: 5 more reaches the limit and fits,
  // 6 more gives 101 and is full.
  for (int id : {62, 63, 64}) {
    EXPECT_FALSE(ItemUIManager::CheckStorageIsFull(id, 5)) << id;
    EXPECT_TRUE(ItemUIManager::CheckStorageIsFull(id, 6)) << id;
  }
  // Another resource id and a card id are never full, even for a million.
  EXPECT_FALSE(ItemUIManager::CheckStorageIsFull(61, 1000000));
  EXPECT_FALSE(ItemUIManager::CheckStorageIsFull(2001, 1000000));
  CurrencyManager::ResetForTests();
}

}  // namespace
