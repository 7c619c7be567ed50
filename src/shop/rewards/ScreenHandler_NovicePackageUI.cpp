/*
 * Switches one window between two pages: Init shows the offer and hides the confirmation, and
 * FinishBuying does the reverse. Init also keeps the product id that BuyPackage later hands to the
 * store, so it has to run before the buy button is of use. Starting a purchase leaves the page as
 * it is; it turns only when FinishBuying is called.
 */
#include "shop/rewards/ScreenHandler_NovicePackageUI.h"

#include "base/Format.h"
#include "base/Parse.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "shop/store/IAPManager.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"

// The main screen is the shop's way in.
#include "city/screens/ScreenHandler_MainUI.h"

TORV_COMPONENT(ScreenHandler_NovicePackageUI);
TORV_SCREEN(ScreenHandler_NovicePackageUI, "NovicePackageUI");

namespace {

// The text with this id is a format pattern that takes the list price as its argument.
constexpr int kListPriceText = 1078;
constexpr double kListPriceFactor = 10;

}  // namespace

void ScreenHandler_NovicePackageUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("PageAd", PageAd)
      .Add("PageCfm", PageCfm)
      .Add("BtnBuy", BtnBuy)
      .Add("TxtOriPrice", TxtOriPrice)
      .Add("TxtPrice", TxtPrice)
      .Add("BtnGoShop", BtnGoShop);
  fields.Action("OnClickClose", this, &ScreenHandler_NovicePackageUI::OnClickClose);
}

void ScreenHandler_NovicePackageUI::OnScreenInit() {
  // Init adds no handlers, so calling it again changes the product and the texts but not what a
  // tap does.
  if (BtnBuy) BtnBuy->OnClick.Add(this, &ScreenHandler_NovicePackageUI::BuyPackage);
  if (BtnGoShop) BtnGoShop->OnClick.Add(this, &ScreenHandler_NovicePackageUI::GotoShop);
}

void ScreenHandler_NovicePackageUI::Init(const std::string& productId, const std::string& priceText) {
  SetShown(PageAd, true);
  SetShown(PageCfm, false);
  m_ProductId = productId;
  const std::optional<std::string> listPrice = ListPrice(priceText);
  ShowText(TxtOriPrice.Get(),
           listPrice ? base::Format(TextManager::GetInstance().GetText(kListPriceText), *listPrice) : "");
  // The strike line belongs to the list price: no amount, no line.
  if (TxtOriPrice) TxtOriPrice->Object().SetActive(listPrice.has_value());
  ShowText(TxtPrice.Get(), priceText);
}

std::optional<std::string> ScreenHandler_NovicePackageUI::ListPrice(std::string_view priceText) {
  // For "$0.99" the first digit is at index 1: "$" is kept, "0.99" is parsed, and 9.9 written with
  // two decimals gives "$9.90". A currency sign of several UTF-8 bytes stays whole, as none of its
  // bytes can match a digit.
  const size_t digit = priceText.find_first_of("0123456789");
  if (digit == std::string_view::npos) return std::nullopt;
  const std::optional<double> amount = base::ParseNumber<double>(priceText.substr(digit));
  if (!amount) return std::nullopt;
  return std::string(priceText.substr(0, digit)) + base::Format("{0:F2}", *amount * kListPriceFactor);
}

void ScreenHandler_NovicePackageUI::BuyPackage() {
  // The store purchase itself says when it fails or is cancelled.
  IAPManager::Create().PurchaseProduct(m_ProductId, "");
}

void ScreenHandler_NovicePackageUI::GotoShop() {
  // Nothing after the close touches a member of this screen.
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_NovicePackageUI>();
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->GotoShopDrawMonster();
}

void ScreenHandler_NovicePackageUI::OnClickClose() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_NovicePackageUI>();
}

void ScreenHandler_NovicePackageUI::FinishBuying() {
  SetShown(PageAd, false);
  SetShown(PageCfm, true);
}
