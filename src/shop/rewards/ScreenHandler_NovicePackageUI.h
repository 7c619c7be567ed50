#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

// The starter pack's offer, opened from the main screen's offer button: the store's price beside ten times
// it struck out, and a buy button that starts the store purchase. Once the purchase is credited the screen
// turns to its thank-you page, whose button leads to the shop's crates.
class ScreenHandler_NovicePackageUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  // Shows the offer page for the store product and its localised price.
  void Init(const std::string& productId, const std::string& priceText);
  void BuyPackage();
  void GotoShop();
  // The window's close button, as the back key.
  void OnClickClose();
  // The store purchase was credited: the thank-you page.
  void FinishBuying();

  // Ten times the price, written as the store writes it ("€4.99" gives "€49.90"): the text before the first
  // digit, then the amount with two decimals. None for a price without digits or whose amount does not read
  // as a number.
  static std::optional<std::string> ListPrice(std::string_view priceText);

  engine::Ref<engine::SceneObject> PageAd;
  engine::Ref<engine::SceneObject> PageCfm;
  engine::Ref<engine::Button> BtnBuy;
  engine::Ref<engine::Label> TxtOriPrice;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Button> BtnGoShop;
  std::string m_ProductId;
};
