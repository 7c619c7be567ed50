// The shop's purchases with the shipped tables and texts at 1280 x 720: the recruit and medal confirmation
// box, the recruit's result box, refills spent and granted at once, the older resource rows and the starter
// pack's row.

#include <gtest/gtest.h>

#include <string>

#include "content/PictureStage.h"
#include "content/ScreenPicture.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "platform/TestTown.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/screens/ShopMSG.h"
#include "shop/screens/ShopPurchaseTcConfirm.h"
#include "shop/screens/ShopPurchaseTcResult.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

using namespace engine;
using TorvProtocol::TrainerCardInfo;
using TorvProtocol::TrainerCardInfoStat;

class ShopPurchasesPicture : public ::testing::Test, protected townshot::ScreenPicture {
 protected:
  void SetUp() override {
    townshot::UseShippedTables();
    // A fatal failure in SetUp skips the test body, so the tests can rely on the texts being
    // loaded and on shop not being null.
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    CurrencyManager::ResetForTests();
    CurrencyManager& currencies = *CurrencyManager::Instance();
    // The limits lie above every balance that the tests reach by buying, for example 7000 gold
    // under 16000, so the sums come out exact.
    currencies.GoldLimit = 16000;
    currencies.FaithLimit = 2500;
    currencies.SuppliesLimit = 1000;
    ShopManager& data = *ShopManager::Instance();
    // The manager outlives a test and TearDown leaves its tables alone; without the clear, the
    // four slots would be added again behind the last test's.
    data.TCRecruitDatas.clear();
    for (int32_t i = 0; i < 4; ++i) {
      TCRecruitData slot;
      // Slot index i gets id 6000001 + i and type i + 1, so index 2 is trainer 6000003 of type 3,
      // the card that the reply in the recruit test carries.
      slot.Id = 6000001 + i;
      slot.Title = "TC_" + std::to_string(i + 1) + "_Name";
      slot.Icon = "tc_" + std::to_string(i + 1);
      slot.Star = 1;
      slot.Type = i + 1;
      slot.Description = "A trainer.";
      slot.ResType = 62;
      slot.Price = 500;
      data.TCRecruitDatas.push_back(slot);
    }
    // Plain assignment replaces the last test's rows. The prices are 40 and 25 medals, and the ids
    // 1 and 2 sit at indexes 0 and 1, which lets a test tell an index from an id.
    data.MedalDatas = {
        MedalData{1, "Shop_Medal_Keys_Title", "Shop_Medal_Keys_Desc", "medal_keys", 40, 3, 0, 1, 0},
        MedalData{2, "Shop_Medal_Stamina_Title", "Shop_Medal_Stamina_Desc", "medal_stamina", 25, 5, 0, 0, 0}};
    shop = MenuManagerTorv::Instance()->CreateMenu<ShopData>(true);
    ASSERT_NE(shop, nullptr);
    player.RunFrames(5);
  }
  void TearDown() override {
    // The menus go first, while the managers, tables and services that they were built on are
    // still in place.
    MenuManagerTorv::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    CurrencyManager::ResetForTests();
    townshot::UseNoTables();
  }

  // Reads the box through shop, so it may be called only after SetUp has created the menu.
  ShopPurchaseTcConfirm& Confirm() { return *shop->BuyTCConfirmBox; }
  // Gives the newest queued request, still owned by the queue, so the pointer must not be used
  // after the queue is reset. On an empty queue it gives null, which a dynamic_cast passes on as
  // null, and the caller's ASSERT_NE then reports it.
  TorvRequest* LastRequest() {
    auto& sent = NetworkEngine::instance().TorvRequests();
    return sent.empty() ? nullptr : sent.back().get();
  }

  platform::Town& town = stage.Town();
  ShopData* shop = nullptr;
};

TEST_F(ShopPurchasesPicture, ARecruitIsBoughtOnlyWhenItsPriceIsHeld) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.SetGold(499);
  shop->TabType = ShopData::eShopTab::eCard;
  // A town without a rune lab holds no trainer cards: the box stays shut.
  shop->OnPurchaseTrainerCard(2);
  player.RunFrames(2);
  EXPECT_FALSE(Confirm().Object().ActiveSelf());

  // The shop did not open the box, so the test opens it directly and calls Init with the same tab
  // and slot index.
  Confirm().Object().SetActive(true);
  Confirm().Init(ShopData::eShopTab::eCard, 2);
  player.RunFrames(5);
  EXPECT_FALSE(Confirm().BtnBuy->Interactable()) << "499 gold for a 500-gold card";
  EXPECT_EQ(Confirm().TxtPrice->Text(), "500");
  // Compares the red and green channels instead of an exact colour, so a change of shade does not
  // break the test.
  EXPECT_GT(Confirm().TxtPrice->GetColor().r, Confirm().TxtPrice->GetColor().g) << "a red price";

  currencies.SetGold(500);
  // The box is filled again after the balance changes: at 500 gold for a price of 500 the button
  // has to become usable, so an exact match is enough.
  Confirm().Init(ShopData::eShopTab::eCard, 2);
  player.RunFrames(5);
  townshot::Take("shop-recruit-confirm.png");
  ASSERT_TRUE(Confirm().BtnBuy->Interactable());
  // The button's screen point is kept while the button can still be reached. Later presses go to
  // that point, because a tap by name needs a reachable button and the waiting icon will cover it.
  const Player::Reach before = player.Reachable("BtnBuy");
  ASSERT_TRUE(before.point) << before.problem;
  const Vec2 buyAt = *before.point;
  player.Tap("BtnBuy");
  // Nothing has answered yet, so the 500 gold can have been taken only by the press itself.
  EXPECT_EQ(currencies.Gold(), 0) << "spent before the reply";
  auto* buy = dynamic_cast<TorvProtocol::R_BuyTC*>(LastRequest());
  ASSERT_NE(buy, nullptr);
  // The box was opened with the zero-based index 2, while the command counts slots from 1.
  EXPECT_EQ(buy->cIndex, 3) << "the third slot is sent as 3";
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());
  // The box stays up until the reply and the waiting icon takes no taps: a second press (affordable again
  // here) neither pays nor asks for the card again.
  currencies.SetGold(500);
  // Counted after the first purchase, so the blocked press must leave this number as it is and the
  // retry must raise it by exactly one.
  const size_t sent = NetworkEngine::instance().TorvRequests().size();
  player.TapAt(buyAt);
  player.RunFrames(2);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), sent) << "a second purchase was sent";
  EXPECT_EQ(currencies.Gold(), 500) << "the card was paid twice";
  // A reply without a card (the server turned it down) leaves the box open, and its button sends again.
  shop->ParseBuyTCResult(nullptr);
  player.RunFrames(2);
  ASSERT_TRUE(Confirm().Object().ActiveSelf());
  player.TapAt(buyAt);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), sent + 1);
  EXPECT_EQ(currencies.Gold(), 0);

  // The reply's card: the confirm box gives way to the result box.
  TrainerCardInfo card;
  card.TrainerId = 6000003;
  card.Star = 1;
  card.Type = 3;
  // Only the main stat is set; the bonus stats stay at their defaults, which the result box has to
  // take as absent.
  card.MStat = TrainerCardInfoStat{1, 120.5f, 3.0f};
  shop->ParseBuyTCResult(&card);
  player.RunFrames(5);
  EXPECT_FALSE(Confirm().Object().ActiveSelf());
  ShopPurchaseTcResult& result = *shop->BuyTCResultBox;
  ASSERT_TRUE(result.Object().ActiveSelf());
  // The box puts a plus sign before the text that getStatValueString makes, which by itself reads
  // 120.5(+3.0).
  EXPECT_EQ(result.TxtMainStatV->Text(), "+120.5(+3.0)");
  EXPECT_FALSE(result.TxtSubStatV1->Object().ActiveSelf())
      << "a card without bonus stats shows only its main stat";
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  townshot::Take("shop-recruit-result.png");
}

TEST_F(ShopPurchasesPicture, StatValuesReadAsTheirKind) {
  // Kind 1 is a plain number with one decimal. Kind 5 is a percentage with two, and its value is
  // already in percent: 12.5 reads 12.50%, with no multiplying by 100.
  EXPECT_EQ(ShopPurchaseTcResult::getStatValueString(TrainerCardInfoStat{1, 120.5f, 3.0f}), "120.5(+3.0)");
  EXPECT_EQ(ShopPurchaseTcResult::getStatValueString(TrainerCardInfoStat{5, 12.5f, 0.75f}), "12.50%(+0.75%)");
}

TEST_F(ShopPurchasesPicture, AMedalGoodSaysWhyItCannotBeBought) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  // 100 medals cover either price, so a refusal of the first good cannot come from the balance.
  currencies.SetMedals(100);
  shop->TabType = ShopData::eShopTab::eMedal;
  // Good 1 renews daily and has none left; good 2 has no period and sells whatever its count.
  shop->OnPurchaseByMedal(0);
  player.RunFrames(5);
  EXPECT_TRUE(Confirm().BtnBuy->Interactable()) << "usable, to say why not";
  townshot::Take("shop-medal-confirm.png");
  player.Tap("BtnBuy");
  EXPECT_EQ(currencies.Medals(), 100);
  EXPECT_TRUE(Confirm().Object().ActiveSelf()) << "the box stays open";
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  // The refusal is a code, not a bool: 2 is the answer for a good whose count for the period is
  // used up.
  EXPECT_EQ(ShopPurchaseTcConfirm::AllowedToBuy(ShopManager::Instance()->MedalDatas.at(0)), 2);

  // The box is still open from the refused good, and this call has to fill it with the second one.
  // 100 - 25 leaves 75 medals, and the request carries the good's id 2, not its index 1.
  shop->OnPurchaseByMedal(1);
  player.RunFrames(2);
  player.Tap("BtnBuy");
  EXPECT_EQ(currencies.Medals(), 75);
  auto* buy = dynamic_cast<TorvProtocol::R_MedalShopBuy*>(LastRequest());
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->cId, 2);
}

TEST_F(ShopPurchasesPicture, RefillsSpendAndGrantAtOnce) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.SetDiamonds(200);
  currencies.SetGold(6000);
  currencies.SetKeys(2);
  ShopData::TreasureData gold;
  gold.itemSubType = 62;
  gold.itemAmount = 1000;
  // A fractional price shows the rounding: 25.9 is charged as 25, so 200 diamonds become 175.
  // Rounding to the nearest would leave 174.
  gold.itemPrice = 25.9f;
  gold.itemLogo = "gold_pile_m";
  ShopData::TreasureData keys;
  keys.itemSubType = 67;
  keys.itemAmount = 3;
  keys.itemPrice = 30;
  shop->avliableTreasure = {gold, keys};

  // SelItemId is an index into avliableTreasure, so it has to be set together with the rows that
  // it points into.
  shop->SelItemId = 0;
  shop->DoResExchange();
  EXPECT_EQ(currencies.Gold(), 7000);
  EXPECT_EQ(currencies.Diamonds(), 175) << "the price cut to whole diamonds";
  auto* exchange = dynamic_cast<TorvProtocol::R_ResExchange*>(LastRequest());
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->cBuyId, 62);
  EXPECT_EQ(exchange->cBuyNum, 1000);
  shop->FinishResExchange();
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_EQ(shop->avliableTreasure.size(), 8u) << "the rows are made again from the refill table";

  // Finishing the exchange replaced the two hand-made rows, so they are put back; otherwise index
  // 1 would name a row of the refill table.
  shop->avliableTreasure = {gold, keys};
  shop->SelItemId = 1;
  shop->DoResExchange();
  // Keys are compared with the holder's maximum. The 30 diamonds come off the 175 left by the gold
  // exchange, which gives 145.
  EXPECT_EQ(currencies.Keys(), currencies.GetKeyMaxCount());
  EXPECT_EQ(currencies.KeyBoughtTimes, 1);
  EXPECT_EQ(currencies.Diamonds(), 145);
  EXPECT_NE(dynamic_cast<TorvProtocol::R_BuyKeys*>(LastRequest()), nullptr);
}

TEST_F(ShopPurchasesPicture, AnOlderResourceRowExchangesWhatItsOwnBoxNamed) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.SetDiamonds(200);
  currencies.SetFaith(100);
  ShopData::ResourceData faith;
  faith.itemType = 63;
  faith.itemAmount = 400;
  faith.itemPrice = 12;
  shop->avliableResource = {faith};
  // Both lists have a row at index 0 with different numbers. Taking the wrong one would leave 110
  // diamonds and send 62 and 5000, where the right one gives 100 + 400 faith, 200 - 12 diamonds,
  // and sends 63 and 400.
  ShopData::TreasureData other;  // the treasure row of the same index, which the box does not name
  other.itemSubType = 62;
  other.itemAmount = 5000;
  other.itemPrice = 90;
  shop->avliableTreasure = {other};
  shop->OnPurchaseResource(0);
  player.RunFrames(5);
  player.Tap("Yes");
  EXPECT_EQ(currencies.Faith(), 500);
  EXPECT_EQ(currencies.Diamonds(), 188);
  auto* exchange = dynamic_cast<TorvProtocol::R_ResExchange*>(LastRequest());
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->cBuyId, 63);
  EXPECT_EQ(exchange->cBuyNum, 400);
}

TEST_F(ShopPurchasesPicture, TheTwoButtonBoxSendsTheActionsItWasGiven) {
  ShopMSG* messages = ShopMSG::Instance();
  ASSERT_NE(messages, nullptr);
  // The yes sends the shop's own gold plus; the no, given no receiver, keeps closing the box.
  messages->OnDisplayMessageBoxTwoButtonsAndImage("Refill gold?", nullptr, "Show me", "Not now",
                                                  "OnClickBuyGold", "OnClickBuyFaith",
                                                  engine::Ref<engine::Component>(shop), {});
  player.RunFrames(5);
  EXPECT_EQ(messages->messageType, ShopMSG::MessageTypes::DoubleButtonsAndImageBox);
  // ActiveBox is tested before it is used, so a box that was not made fails here instead of
  // crashing in the lines below.
  ASSERT_TRUE(messages->ActiveBox && messages->ActiveBox->ActiveSelf());
  townshot::Take("shop-message.png");
  // The inner quotes are part of the string given to Tap; what they enclose is the caption passed
  // to the box above, not an object's name as in the other tests.
  player.Tap("\"Show me\"");
  EXPECT_EQ(shop->TabType, ShopData::eShopTab::eTreasure);
  player.Tap("\"Not now\"");
  EXPECT_FALSE(messages->ActiveBox->ActiveSelf());
}

}  // namespace
