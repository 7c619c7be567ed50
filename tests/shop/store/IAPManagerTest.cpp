#include "shop/store/IAPManager.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "foundation/ClientUtils.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/ShopCommands.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

using ConfigLib::testing::Cells;

namespace {

// Title and prices are filler. The transaction id and receipt are left unset, so a test that hands
// a product straight to the manager has to fill them itself.
engine::StoreProduct Offered(const std::string& id) {
  engine::StoreProduct product;
  product.id = id;
  product.availableToPurchase = true;
  product.title = id;
  product.currencyCode = "EUR";
  product.price = 0.99;
  product.priceText = "€0.99";
  return product;
}

// Two diamond packs and the starter pack; the store offers the first pack and the starter pack only.
class Purchases : public shoptest::ShopFixture {
 protected:
  Purchases() {
    auto row = [](const char* id, const char* type, const char* amount, const char* product) {
      return Cells({{0, id}, {1, type}, {2, "T"}, {5, amount}, {6, product}, {7, "0.99"}, {13, "1"}});
    };
    // pack.chest has a table row but is missing from the catalogue below, which makes it the
    // product that must be neither listed nor bought.
    tables.Put("tPaymentGooglePlay", {row("1", "1", "100", "pack.pouch"), row("2", "2", "0", "pack.novice"),
                                      row("3", "1", "550", "pack.chest")});
    // The main screen reads these when it starts; empty is enough here.
    tables.Put("tKey", {});
    tables.Put("tPlayerLevel", {});
    store.SetCatalogue({Offered("pack.pouch"), Offered("pack.novice")});
    // The reports and the developer payload are checked against this id, 17.
    AccountManager::instance().AccountInfo().SetUId(17);
    // The starting balance of 5 shows which totals were adopted: a credited pack brings 105, while
    // a refused one must leave 5.
    CurrencyManager::Instance()->SetDiamonds(5);
    // The waiting icon, bare: enough to see when a purchase opens and closes it.
    m_Library.AddSource("LoadingIcon", R"(<Object with="RectTransform"/>)");
    // The own city is the city driver with its main screen; a bare screen is enough to be there.
    m_Library.AddSource("MainUI", R"(<Object with="RectTransform Canvas ScreenHandler_MainUI"/>)");
    m_Scene.SetTemplates(&m_Library);
  }

  // The menus hang on a shared instance rather than on the fixture, so they have to be torn down
  // here or the next test would find this one's main screen.
  ~Purchases() override { MenuManagerTorv::Instance()->Destroy(); }

  // InitIap alone is not the end of the start: the store is updated once before the manager is
  // handed out, and the tests count on it being initialized by then.
  IAPManager& Start() {
    IAPManager& iap = IAPManager::Create();
    iap.InitIap();
    store.Update();
    return iap;
  }
  // Throwing ends the whole test, where a fatal gtest assertion would only leave this helper and
  // let the test run on without a main screen.
  void EnterCity() {
    m_City = &m_Scene.Create("City").AddComponent<CityManager>();
    if (!MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true))
      throw std::runtime_error("no main screen");
    TakeQueued();  // the main screen's own start-up requests (the player's details)
  }

  // Buys a product at the stand-in store and hands back the report the manager queued, if any.
  std::shared_ptr<TorvProtocol::R_IAPGoogle> Buy(IAPManager& iap, const std::string& productId) {
    // Only the first queued request is looked at, so the queue must be empty beforehand. The
    // result is null both when nothing was queued and when that request is of another type.
    iap.PurchaseProduct(productId, "");
    store.Update();
    auto queued = TakeQueued();
    if (queued.empty()) return nullptr;
    return std::dynamic_pointer_cast<TorvProtocol::R_IAPGoogle>(queued.at(0));
  }
  // The diamonds are the player's new total, not the amount added. Each verdict carries two of
  // card 130, whatever was bought, so a test can tell whether the manager took the cards or
  // ignored them.
  static void Verdict(TorvProtocol::R_IAPGoogle& report, int status, int diamonds) {
    Answer(report, R"({"Status":)" + std::to_string(status) + R"(,"Res":{"Gold":0,"Faith":0,"Diamond":)" +
                       std::to_string(diamonds) + R"(,"Medals":0},"Cards":[{"Id":130,"Num":2}]})");
  }
  // "none" means the file could not be read, which differs from "[]", a file that holds an empty
  // list.
  std::string Awaiting() const {
    return base::ReadFile(Utils::SAVE_PATH() + "/" + IAPManager::kAwaitingFile).value_or("none");
  }

  // Declared before the scene, which keeps a pointer to it: members are destroyed in reverse
  // order, so the scene goes first.
  engine::TemplateLibrary m_Library;
  engine::Scene m_Scene;
  CityManager* m_City = nullptr;
};

TEST_F(Purchases, OnlyOfferedProductsAreListedAndBought) {
  IAPManager& iap = Start();
  ASSERT_TRUE(iap.Initialized());
  ASSERT_EQ(iap.GetAllProducts().size(), 2u);
  // The rows are keyed by their id, so 1 is pack.pouch and 3 is pack.chest.
  const auto& rows = IAPManager::GetAllPaymentTableDatas();
  EXPECT_NE(iap.FindProductByPId(rows.at(1)), nullptr);
  EXPECT_EQ(iap.FindProductByPId(rows.at(3)), nullptr);
  // Purchases are not reported outside the city, so the null report below proves something only
  // once the player is there.
  EnterCity();
  EXPECT_EQ(Buy(iap, "pack.chest"), nullptr);
  EXPECT_EQ(store.Purchases(), 0);
  EXPECT_FALSE(iap.InPurchasing());
}

TEST_F(Purchases, ACreditedPackIsConfirmedOnceAndAnalyticsGetsNoProof) {
  IAPManager& iap = Start();
  EnterCity();
  auto report = Buy(iap, "pack.pouch");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->cUid, "17");
  EXPECT_EQ(report->cProductId, "pack.pouch");
  EXPECT_EQ(report->cTransactionId, store.PendingPurchases().at(0).transactionId);
  EXPECT_NE(report->cPurchaseData->find(R"("developerPayload":"17")"), std::string::npos);
  EXPECT_NE(Awaiting().find(*report->cTransactionId), std::string::npos) << "kept until the server answers";

  // Status 1 credits the pack: 5 diamonds held plus the row's 100 make the total of 105.
  Verdict(*report, 1, 105);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 105);
  EXPECT_TRUE(store.PendingPurchases().empty()) << "confirmed with the store";
  EXPECT_TRUE(iap.ProductsWaitingForValidation().empty());
  EXPECT_EQ(Awaiting(), "[]");
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(130), 0)
      << "a pack's cards are not the starter pack's";
  EXPECT_FALSE(iap.InValidating());
  std::string event;
  for (const std::string& line : Events())
    if (line.starts_with("IAP_Buy_Diamond UID")) event = line;
  // Comparing the whole line, not a part of it, is what shows that no receipt data follows the
  // transaction id.
  EXPECT_EQ(event, "IAP_Buy_Diamond UID=17 Platform=Google ProductId=pack.pouch TransactionId=" +
                       *report->cTransactionId);
}

TEST_F(Purchases, APurchasePaidBeforeAQuitIsReportedOnTheNextRunAsTheLoggedInPlayer) {
  IAPManager& first = Start();
  // The purchase itself goes through and is written to the file; only its report is held back.
  EXPECT_EQ(Buy(first, "pack.pouch"), nullptr) << "not reported outside the own city";
  const std::string kept = Awaiting();
  ASSERT_NE(kept, "[]");

  // The next run: a new manager and a store that remembers nothing.
  m_Scene.DestroyImmediate(first.Object());
  platform::StandInStore forgetful;
  // The other services are carried over and only the store is swapped. The scoped override is
  // declared after the store it points to, so it is undone before that store is destroyed.
  engine::ServiceSet set = engine::Services::Installed();
  set.store = &forgetful;
  engine::ScopedServices next(set);
  IAPManager& iap = IAPManager::Create();
  iap.InitIap();
  forgetful.Update();
  // The new store knows of no purchase, so this entry can only have come from the file.
  ASSERT_EQ(iap.ProductsWaitingForValidation().size(), 1u);
  EXPECT_TRUE(TakeQueued().empty());
  EnterCity();
  // The first frame in the city sends the report, and the second shows that it is not sent again
  // while unanswered.
  iap.OnFrame();
  iap.OnFrame();
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u) << "reported once on arriving in the city";
  auto& report = dynamic_cast<TorvProtocol::R_IAPGoogle&>(*queued[0]);
  EXPECT_EQ(report.cUid, "17");
  Verdict(report, -2, 105);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 5) << "a refused report adopts no totals";
  EXPECT_TRUE(iap.ProductsWaitingForValidation().empty());
  EXPECT_EQ(Awaiting(), "[]");
}

TEST_F(Purchases, EachVerdictKeepsOrDropsThePurchase) {
  // Status -1 drops the waiting entry but leaves the purchase pending with the store, and -2 drops
  // and confirms it. Both -3 and the unknown 7 keep it on both sides.
  struct Case {
    int status;
    bool stillAwaiting;
    bool confirmed;
  } cases[] = {{-1, false, false}, {-2, false, true}, {-3, true, false}, {7, true, false}};
  IAPManager& iap = Start();
  EnterCity();
  for (const Case& c : cases) {
    auto report = Buy(iap, "pack.pouch");
    ASSERT_NE(report, nullptr);
    const std::string id = *report->cTransactionId;
    EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown()) << "the player waits for the server";
    // None of these statuses may adopt the 999, which the balance check after the loop relies on.
    Verdict(*report, c.status, 999);
    EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown()) << c.status;
    // Purchases kept by earlier cases are still in both lists, so each case looks for its own
    // transaction id instead of counting entries.
    const bool awaiting =
        iap.ProductsWaitingForValidation().find(id) != iap.ProductsWaitingForValidation().end();
    bool pending = false;
    for (const auto& product : store.PendingPurchases())
      pending |= product.transactionId == id;
    EXPECT_EQ(awaiting, c.stillAwaiting) << c.status;
    EXPECT_EQ(pending, !c.confirmed) << c.status;
    EXPECT_FALSE(iap.InPurchasing()) << c.status;
  }
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 5);
}

TEST_F(Purchases, TheStarterPackLowersItsOfferAndAddsItsCards) {
  ShopManager::Instance()->NoviceData.LeftTimes = 1;
  IAPManager& iap = Start();
  EnterCity();
  auto report = Buy(iap, "pack.novice");
  ASSERT_NE(report, nullptr);
  // The starter row has an amount of 0, so the total stays at 5 and the effect shows in the offer
  // count and the cards.
  Verdict(*report, 1, 5);
  EXPECT_EQ(ShopManager::Instance()->NoviceData.LeftTimes, 0);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(130), 2);
}

TEST_F(Purchases, AnUnreadableReceiptStaysPendingWithTheStore) {
  IAPManager& iap = Start();
  engine::StoreProduct product = Offered("pack.pouch");
  product.transactionId = "T-1";
  product.receipt = "not json";
  // The product goes straight to the completion handler, past the store, because the receipt has
  // to be malformed. It must not enter the waiting list, and one logged error is its only trace.
  iap.OnPurchaseCompleted(product);
  EXPECT_TRUE(iap.ProductsWaitingForValidation().empty());
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "stays pending"), 1);
}

}  // namespace

TEST_F(Purchases, AReportTheRestartDroppedIsSentAgainInTheCity) {
  IAPManager& iap = Start();
  EnterCity();
  iap.OnFrame();
  auto first = Buy(iap, "pack.pouch");
  ASSERT_NE(first, nullptr);
  // One frame runs outside the city and one after the return, so the manager sees both the leaving
  // and the arrival. EnterCity empties the queue, so what is returned was queued by the last frame
  // alone.
  auto leaveAndComeBack = [&] {
    m_Scene.DestroyImmediate(m_City->Object());
    MenuManagerTorv::Instance()->RemoveMenu<ScreenHandler_MainUI>();
    iap.OnFrame();
    EnterCity();
    iap.OnFrame();
    return TakeQueued();
  };
  // Its answer has not come: back in the city the report is not sent a second time.
  EXPECT_TRUE(leaveAndComeBack().empty());

  // The network box gave up on it and its Restart dropped it: the restarted game reports it again, once.
  iap.DropReportsInFlight();
  auto queued = leaveAndComeBack();
  ASSERT_EQ(queued.size(), 1u);
  auto& again = dynamic_cast<TorvProtocol::R_IAPGoogle&>(*queued[0]);
  // The same transaction id shows that the old purchase is reported again and no new one was made.
  EXPECT_EQ(again.cTransactionId, first->cTransactionId);
  Verdict(again, 1, 105);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 105);
  EXPECT_TRUE(iap.ProductsWaitingForValidation().empty());
}
