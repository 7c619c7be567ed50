// The starter pack's offer screen, made from the shipped layout: the list price it draws from the store's
// price text, its two pages, and the store purchase its buy button starts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "city/screens/ScreenFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "shop/rewards/ScreenHandler_NovicePackageUI.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"

namespace {

// The text before the first digit is kept as it stands, spaces included, and the number after it
// comes back times ten with two decimals: "€ 12.50" gives "€ " and "125.00". With no digit, or
// with text after the number as in "4,99 €", there is no list price.
TEST(NovicePackageListPrice, TenTimesThePriceAfterTheTextBeforeItsFirstDigit) {
  struct Case {
    const char* price;
    std::optional<std::string> list;
  };
  const Case cases[] = {
      {"€4.99", "€49.90"},      {"€ 12.50", "€ 125.00"},
      {"$0.99", "$9.90"},       {"19.99", "199.90"},
      {"Free", std::nullopt},   {"", std::nullopt},
      {"4,99 €", std::nullopt}, {"€4.99 incl. VAT", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenHandler_NovicePackageUI::ListPrice(c.price), c.list) << c.price;
}

class NovicePackageScreen : public buildingtest::ScreenFixture {
 protected:
  NovicePackageScreen() { UseEnglishTexts(); }
  ~NovicePackageScreen() override {
    // One menu manager serves the whole program, so the screen is destroyed here or it would stay
    // for the next test; m_WithTexts is still held while that happens.
    MenuManagerTorv::Instance()->Destroy();
    m_WithTexts.reset();
  }

  ScreenHandler_NovicePackageUI& Open(const std::string& price) {
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_NovicePackageUI>(true);
    // GoogleTest's ASSERT macros need a function returning void, so a failed creation throws
    // instead, which fails the test.
    if (!screen) throw std::runtime_error("the offer did not open");
    screen->Init("torv.starter.pack", price);
    screen->ShowScreen();
    Advance(100);
    return *screen;
  }
};

TEST_F(NovicePackageScreen, TheOfferShowsBothPricesAndTheThanksPageFollowsThePurchase) {
  ScreenHandler_NovicePackageUI& screen = Open("€4.99");
  EXPECT_EQ(screen.m_ProductId, "torv.starter.pack");
  EXPECT_EQ(screen.TxtPrice->Text(), "€4.99");
  EXPECT_EQ(screen.TxtOriPrice->Text(), "€49.90");
  EXPECT_TRUE(screen.PageAd->ActiveSelf());
  EXPECT_FALSE(screen.PageCfm->ActiveSelf());

  screen.FinishBuying();
  EXPECT_FALSE(screen.PageAd->ActiveSelf());
  EXPECT_TRUE(screen.PageCfm->ActiveSelf());

  // Opened again, it starts on the offer.
  screen.Init("torv.starter.pack", "€4.99");
  // Init alone must turn the pages back: this is the same screen object that FinishBuying left on
  // its thanks page.
  EXPECT_TRUE(screen.PageAd->ActiveSelf());
  EXPECT_FALSE(screen.PageCfm->ActiveSelf());
}

TEST_F(NovicePackageScreen, APriceWithoutDigitsShowsNoListPriceNorItsStrikeLine) {
  ScreenHandler_NovicePackageUI& screen = Open("Free");
  EXPECT_EQ(screen.TxtPrice->Text(), "Free");
  EXPECT_EQ(screen.TxtOriPrice->Text(), "");
  // An empty text would still leave the strike line on view, so the label's whole object must be
  // off.
  EXPECT_FALSE(screen.TxtOriPrice->Object().ActiveSelf());
}

}  // namespace
