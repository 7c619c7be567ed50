#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine

// The shop's confirmation box for a single purchase: a trainer card of the recruit list, priced in diamonds
// or gold, or a medal good, priced in medals. It shows the item with its price, red when the player is short
// of it, and its buy button spends the price locally and sends the purchase; the reply closes it.
class ShopPurchaseTcConfirm : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // Fills the box for the recruit slot (eCard) or the medal good (eMedal) at index (from 0).
  void Init(ShopData::eShopTab tab, int32_t index);
  // 0 buyable, 1 not enough medals, 2 none left in the current period.
  static int32_t AllowedToBuy(const MedalData& good);
  void OnClickBuy();
  void OnClickClose();
  // The purchase the buy button sent has its reply: the button may send again.
  void PurchaseAnswered() { m_Purchasing = false; }

  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::UIImage> ImgBg;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::UIImage> ImgType;
  engine::Ref<engine::Label> TxtDesc;
  engine::Ref<engine::UIImage> ImgRes;
  std::vector<engine::Ref<engine::UIImage>> ImgStars;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Button> BtnBuy;
  engine::Ref<engine::Button> BtnClose;

  TCRecruitData m_TcData;
  MedalData m_MedalData;
  ShopData::eShopTab m_Tab = ShopData::eShopTab::eNone;
  int32_t m_Index = 0;

 private:
  // A purchase is on its way: the waiting icon does not take taps, so a second press would pay and ask again.
  bool m_Purchasing = false;

  void InitRecruit(int32_t index);
  void InitMedal(int32_t index);
  void SetStars(int32_t stars);
  // The price in red when the player is short of it, else white.
  void SetPriceColour(bool affordable);
  std::vector<engine::UIImage*> BuyButtonImages() const;
};

// The description of a trainer card's set bonus: "passive id:tier" as the server's card row holds it.
std::string SetBonusDescription(const std::string& setPassive);
