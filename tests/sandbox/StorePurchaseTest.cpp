/*
 * Reports store purchases to the sandbox and checks what is credited, refused or repeated, then
 * tries the medal shop. The fixture logs in and builds reports whose fields agree with each other;
 * a test alters one field or reuses a transaction, sends the report, and reads status and balance
 * from that same object. Status 1 means credited, -2 already credited, -1 refused and -3 a product
 * that isn't known.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "protocol/economy/ShopCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account forwarding purchases of the stand-in store.
class SandboxStore : public ::testing::Test {
 protected:
  // GoogleTest's fatal assertions can't be used in a constructor, so a failed login is recorded
  // but the test body still runs.
  SandboxStore() : sandbox({"--control"}), client(sandbox) { EXPECT_EQ(client.LogIn("device-store"), 200); }

  // The report of a stand-in purchase of the product, bought by payer.
  std::unique_ptr<R_IAPGoogle> Report(const std::string& transaction, const std::string& product,
                                      const std::string& payer) {
    auto report = std::make_unique<R_IAPGoogle>();
    // The ids stand both in this JSON and in the report's own fields, and have to agree:
    // transaction "T1" gives order "O-T1" and token "tok-T1" in both.
    nlohmann::json data{{"orderId", "O-" + transaction},
                        {"packageName", "stand-in"},
                        {"productId", product},
                        {"purchaseToken", "tok-" + transaction},
                        {"developerPayload", payer}};
    report->cUid = payer;
    report->cGoogleId = "O-" + transaction;
    report->cProductId = product;
    report->cPackageName = "stand-in";
    report->cPurchaseToken = "tok-" + transaction;
    report->cTransactionId = transaction;
    report->cSignature = "stand-in";
    // The JSON is turned into text here, so changing a field of the report later leaves the
    // purchase data as it was.
    report->cPurchaseData = data.dump();
    return report;
  }
  int32_t Send(R_IAPGoogle& report) {
    EXPECT_EQ(client.Send({&report}).Status, 200);
    EXPECT_TRUE(report.IsDone) << "result " << report.ResultFlag;
    return report.sStatus;
  }

  // Must be declared before client, which is constructed from it.
  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(SandboxStore, APurchaseIsCreditedOncePerTransaction) {
  const std::string me = std::to_string(client.Uid);
  auto first = Report("T1", "torv.diamonds.pouch", me);
  ASSERT_EQ(Send(*first), 1);
  auto again = Report("T1", "torv.diamonds.pouch", me);
  EXPECT_EQ(Send(*again), -2);
  EXPECT_EQ(again->sRes->Diamond, first->sRes->Diamond);
  auto second = Report("T2", "torv.diamonds.pouch", me);
  ASSERT_EQ(Send(*second), 1);
  // Measured against the balance after the first purchase, so the account's starting diamonds
  // don't matter.
  EXPECT_EQ(second->sRes->Diamond, first->sRes->Diamond + 100);
}

TEST_F(SandboxStore, ForgedOrForeignPurchasesAreRefused) {
  const std::string me = std::to_string(client.Uid);
  auto other = Report("T3", "torv.diamonds.pouch", std::to_string(client.Uid + 1));
  EXPECT_EQ(Send(*other), -1) << "another player's purchase";
  auto forged = Report("T4", "torv.diamonds.pouch", me);
  forged->cSignature = "made-up";
  EXPECT_EQ(Send(*forged), -1);
  auto swapped = Report("T5", "torv.diamonds.pouch", me);
  // Only the outer field changes; the purchase data still names the pouch.
  swapped->cProductId = "torv.diamonds.vault";
  EXPECT_EQ(Send(*swapped), -1) << "the product differs from the signed one";
  auto unknown = Report("T6", "torv.nothing", me);
  EXPECT_EQ(Send(*unknown), -3);
  // The first balance was reported with T3 and the last with T6, so a credit for any report after
  // T3 would show here.
  EXPECT_EQ(unknown->sRes->Diamond, other->sRes->Diamond) << "nothing was credited";
}

TEST_F(SandboxStore, TheStarterPackBringsItsItemsAndLowersTheOfferOnce) {
  const std::string me = std::to_string(client.Uid);
  auto bought = Report("S1", "torv.starter.pack", me);
  // Reads the cards from the sandbox's stored state, not from a reply, so it has to be called once
  // before the purchase and again after.
  auto cards = [&] { return sandbox.Control("account", "uid=" + me)["State"]["Cards"]["Cards"]; };
  const Json before = cards();
  ASSERT_EQ(Send(*bought), 1);
  ASSERT_TRUE(bought->sCards);
  ASSERT_EQ(bought->sCards->size(), 3u);
  const Json after = cards();
  for (const GeneralCardData& card : *bought->sCards) {
    int held = 0;
    // Stays 0 when the account had no stack of this card, in which case the new stack must equal
    // the number the pack brought.
    int had = 0;
    for (const Json& stack : after)
      if (stack["Id"] == card.Id) held = stack["Num"].get<int>();
    for (const Json& stack : before)
      if (stack["Id"] == card.Id) had = stack["Num"].get<int>();
    EXPECT_EQ(held, had + card.Num) << card.Id;
  }
  auto again = Report("S1", "torv.starter.pack", me);
  EXPECT_EQ(Send(*again), -2);
  EXPECT_TRUE(again->sCards && again->sCards->empty()) << "a repeated report brings nothing";
  // Compares the whole card list, so a change to a card outside the pack would fail too.
  EXPECT_EQ(cards(), after);
  R_GetMonsterShopStatus status;
  ASSERT_EQ(client.Send({&status}).Status, 200);
  ASSERT_TRUE(status.sPurchaseBonus);
  EXPECT_EQ(status.sPurchaseBonus->LeftTimes, 0);
}

TEST_F(SandboxStore, AMedalGoodNeedsTheMedals) {
  R_MedalShopBuy buy;
  buy.cId = 1;
  R_MedalShopBuy unknown;
  unknown.cId = 99;
  // Both refusals come back inside a request that itself succeeds with 200; only sStatus tells
  // them apart from a purchase.
  ASSERT_EQ(client.Send({&buy, &unknown}).Status, 200);
  EXPECT_EQ(buy.sStatus, 0) << "a starter holds no medals";
  EXPECT_TRUE(buy.sCards && buy.sCards->empty());
  EXPECT_EQ(unknown.sStatus, 0);
}

}  // namespace
}  // namespace sandbox_test
