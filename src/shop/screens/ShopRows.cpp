/*
 * Draws the rows of the shop's lists and passes their taps to the shop screen. OnUpdateInfo stores
 * a row's index, finds its record in a list held by ShopManager or by the ShopData screen, and
 * paints the widgets; rows whose content moves with time or with the player's totals go on
 * updating in OnFrame. A row keeps the index rather than the record and looks it up again on each
 * call, so every lookup is preceded by a range check, made there or by the caller. Treasure and
 * resource rows share one price calculation, PriceRefill, and write its result back into the
 * screen's record.
 */
#include "shop/screens/ShopRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScrollListItemTrainerCard);
TORV_COMPONENT(ScrollListItemTreasure);
TORV_COMPONENT(ScrollListItemMedal);
TORV_COMPONENT(ScrollListItemShield);
TORV_COMPONENT(ScrollListItemResource);

using namespace shoprows;

namespace {

// The same ids pick a row of the consumables table and, for the refillable ones, a case in
// PriceRefill.
constexpr int32_t kDiamondResource = 61;
constexpr int32_t kGoldId = 62;
constexpr int32_t kFaithId = 63;
constexpr int32_t kStaminaId = 65;
constexpr int32_t kKeyId = 67;
constexpr int32_t kStarterPackType = 2;
constexpr int32_t kChancesLeftText = 1021;
constexpr int32_t kMedalLeftText = 1001;
constexpr int32_t kMedalLeftPeriodText = 1002;
// Target percentages with a price band of their own in PriceRefill: 50 gives band 1 and 100 gives
// band 2.
constexpr int32_t kHalfStore = 50;
constexpr int32_t kFullStore = 100;
constexpr int32_t kKeyPriceFactor = 10;
const engine::Color kShort{0.9f, 0.33f, 0.24f, 1};

// The purchases of the shop wait for the screen; a row outside one does nothing.
ShopData* Shop(const engine::Component& row) {
  return ShopOf(row);
}

// The title of a refill: "--" when there is nothing to buy, else the format text with the amount.
std::string RefillTitle(const std::string& key, int32_t amount) {
  // Zero is what PriceRefill reports for a store already at its target, so a full store is titled
  // "--" and the format text is not looked up.
  if (amount < 1) return "--";
  return base::Format(Words(key), amount);
}

}  // namespace

namespace shoprows {

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void ShowPart(engine::Component* part, bool shown) {
  if (part) part->Object().SetActive(shown);
}

void SetUsable(engine::SceneObject* button, bool usable) {
  if (!button) return;
  // An object without a Button component is still greyed; it merely has no taps to switch.
  if (auto* selectable = button->GetComponent<engine::Button>()) selectable->SetInteractable(usable);
  for (engine::UIImage* image : button->GetComponentsInChildren<engine::UIImage>(true))
    image->SetGray(!usable);
}

void SetUsable(engine::Component* button, bool usable) {
  // The null test comes before Object() is called; the other overload then ignores the null it is
  // given.
  SetUsable(button ? &button->Object() : nullptr, usable);
}

std::shared_ptr<engine::Sprite> ShopSprite(const std::string& name) {
  return UIUtility::Sprite(name, static_cast<int>(SovoAssetBundleType::SpriteShop));
}

std::shared_ptr<engine::Sprite> ConsumableSprite(int32_t id) {
  const ConfigLib::TableConsumablesData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  return row ? UIUtility::Sprite(row->m_IconSubpath, static_cast<int>(SovoAssetBundleType::SpriteConsumable))
             : nullptr;
}

const std::string& Words(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

}  // namespace shoprows

// --- recruits
// ------------------------------------------------------------------------------------------------------------

void ScrollListItemTrainerCard::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("BtnCard", BtnCard).Add("TxtName", TxtName).Add("ImgBg", ImgBg).Add("ImgTrainer", ImgTrainer);
  fields.Add("ImgType", ImgType)
      .Add("m_Stars", m_Stars)
      .Add("ImgPriceIcon", ImgPriceIcon)
      .Add("TxtPrice", TxtPrice);
  fields.Add("TxtDesc", TxtDesc).Add("m_SoldOut", m_SoldOut);
  fields.Action("OnClickCard", this, &ScrollListItemTrainerCard::OnClickCard);
}

void ScrollListItemTrainerCard::OnUpdateInfo(int index) {
  // The index is stored even when it is out of range. The row then keeps its old picture, and
  // OnClickCard refuses the tap by the same range test.
  m_Index = index;
  const std::vector<TCRecruitData>& slots = ShopManager::Instance()->TCRecruitDatas;
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) return;
  const TCRecruitData& slot = slots.at(static_cast<size_t>(index));
  ShowText(TxtName.Get(), Words(slot.Title));
  if (ImgBg) ImgBg->SetSprite(UIUtility::GetTrainerCardBg(slot.Star));
  if (ImgTrainer)
    ImgTrainer->SetSprite(UIUtility::Sprite(slot.Icon, static_cast<int>(SovoAssetBundleType::SpriteTrainer)));
  if (ImgType) ImgType->SetSprite(UIUtility::GetTrainerTypeSp(slot.Type));
  for (size_t i = 0; i < m_Stars.size(); ++i)
    Show(m_Stars[i].Get(), static_cast<int32_t>(i) < slot.Star);
  if (ImgPriceIcon) ImgPriceIcon->SetSprite(ConsumableSprite(slot.ResType));
  ShowText(TxtPrice.Get(), base::Format("{0}", slot.Price));
  // The price turns red when the player holds less than it costs; holding exactly the price stays
  // white. A currency other than diamonds or gold leaves the colour as it was and logs the
  // currency's name, or its number if the table has no row. The colour is set only in this fill,
  // so a later change of the totals shows at the next one.
  if (TxtPrice) {
    const CurrencyManager& currencies = *CurrencyManager::Instance();
    if (slot.ResType == kDiamondResource) {
      TxtPrice->SetColor(currencies.Diamonds() < slot.Price ? kShort : engine::Color::White());
    } else if (slot.ResType == kGoldId) {
      TxtPrice->SetColor(currencies.Gold() < slot.Price ? kShort : engine::Color::White());
    } else {
      const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(slot.ResType);
      DebugUtils::Error("Unsupported res type: " + (row ? Words(row->m_Name) : std::to_string(slot.ResType)));
    }
  }
  // The slot holds the words already, not a key.
  ShowText(TxtDesc.Get(), slot.Description);
  Show(m_SoldOut.Get(), slot.SoldOut);
}

void ScrollListItemTrainerCard::OnClickCard() {
  const std::vector<TCRecruitData>& slots = ShopManager::Instance()->TCRecruitDatas;
  if (m_Index < 0 || static_cast<size_t>(m_Index) >= slots.size()) return;
  // The sold-out mark does not disable the card's button, so the tap itself has to be refused
  // here.
  if (slots.at(static_cast<size_t>(m_Index)).SoldOut) return;
  if (ShopData* shop = Shop(*this)) shop->OnPurchaseTrainerCard(m_Index);
}

// --- treasure
// ------------------------------------------------------------------------------------------------------------

ScrollListItemTreasure::RefillOffer ScrollListItemTreasure::PriceRefill(int32_t type, int32_t targetPer) {
  // Works out a refill without touching any row, so it can be called both to draw and to check for
  // changes. A store at its target, or a type with no case below, gets the default offer: amount
  // 0, price 0, not usable. An offer that costs exactly the diamonds held is usable.
  CurrencyManager& currencies = *CurrencyManager::Instance();
  RefillOffer offer;
  switch (type) {
    case kGoldId:
    case kFaithId: {
      // With a limit of 1000, 300 shown and 100 in flight, current is 400; a 50 percent target is
      // 500, so the amount is 100. If the shown total is already above the limit, say 1200, the
      // inner max keeps current at 1200 instead of cutting it to 1000. The sum is made in 64 bits
      // so that it cannot overflow before it is capped.
      const int32_t limit = type == kGoldId ? currencies.GoldLimit : currencies.FaithLimit;
      const int32_t shown = type == kGoldId ? currencies.Gold() : currencies.Faith();
      // What is still flying to the counter is the player's already, on the server too: the store holds
      // it once it has landed, at most the limit, and the refill fills up from there.
      const auto current = static_cast<int32_t>(
          std::min<int64_t>(int64_t{shown} + ResFlyIcon::InFlight(type), std::max<int64_t>(shown, limit)));
      // The product is made in double because it can pass the 32-bit range: 30000000 times 100 is
      // 3000000000. The floor rounds an odd limit down, so half of 1001 is 500.
      const auto target = static_cast<int32_t>(
          std::floor(static_cast<double>(limit) * static_cast<double>(targetPer) / 100.0));
      if (current >= target) return offer;
      // The band goes to FillToDiamond together with the limit and the current holding. A
      // percentage other than 50 or 100 is passed as band 0.
      const int band = targetPer == kHalfStore ? 1 : targetPer == kFullStore ? 2 : 0;
      offer.amount = target - current;
      // Priced from the same holding as the amount: the request names only the amount, and the server
      // charges the fill's price from what it holds, flying gold included.
      offer.price = static_cast<float>(
          ConfigLib::FillToDiamond(ConfigLib::ConfigLibInterface::Instance(), type, band, limit, current, 0));
      offer.usable = offer.price <= static_cast<float>(currencies.Diamonds());
      return offer;
    }
    case kStaminaId: {
      // This comes before the limit and the points are read, so the amount and the price both rest
      // on the figures after the catch-up. Stamina is refilled to its maximum, whatever targetPer
      // says.
      currencies.CatchUpRefills();
      const int32_t max = currencies.StaminaLimit();
      const int32_t points = currencies.CurStaminaInfo().Points();
      if (points >= max) return offer;
      offer.amount = max - points;
      // Each earlier purchase raises the price of a point by one diamond: 30 missing points after
      // 2 purchases cost 30 * 3 = 90.
      offer.price = static_cast<float>(offer.amount * (currencies.StaminaBoughtTimes + 1));
      offer.usable = offer.price <= static_cast<float>(currencies.Diamonds());
      return offer;
    }
    case kKeyId: {
      currencies.CatchUpRefills();
      const int32_t max = currencies.GetKeyMaxCount();
      if (currencies.Keys() >= max) return offer;
      offer.amount = max - currencies.Keys();
      // Keys follow the stamina rule times ten: 3 missing keys after 1 purchase cost 3 * 2 * 10 =
      // 60. Here too targetPer plays no part.
      offer.price = static_cast<float>(offer.amount * (currencies.KeyBoughtTimes + 1) * kKeyPriceFactor);
      offer.usable = offer.price <= static_cast<float>(currencies.Diamonds());
      return offer;
    }
    default:
      return offer;
  }
}

void ScrollListItemTreasure::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("TxtTitle", TxtTitle)
      .Add("ImgIcon", ImgIcon)
      .Add("TxtDesc", TxtDesc)
      .Add("m_PackButton", m_PackButton);
  fields.Add("TxtStorePrice", TxtStorePrice).Add("m_RefillButton", m_RefillButton).Add("TxtPrice", TxtPrice);
  fields.Add("TxtTimeLeft", TxtTimeLeft).Add("TxtChancesLeft", TxtChancesLeft);
  fields.Action("OnClickBuy", this, &ScrollListItemTreasure::OnClickBuy);
}

void ScrollListItemTreasure::OnCreate() {
  // Each price label is sought inside its own button, which keeps the diamond price of a refill
  // apart from the store price of a pack.
  if (m_RefillButton) FindPart(TxtPrice, *m_RefillButton, "Cost/Amount");
  if (m_PackButton) FindPart(TxtStorePrice, *m_PackButton, "Label");
}

void ScrollListItemTreasure::OnUpdateInfo(int index) {
  m_Index = index;
  ShopData* shop = Shop(*this);
  if (!shop || index < 0 || static_cast<size_t>(index) >= shop->avliableTreasure.size()) return;
  const ShopData::TreasureData& row = shop->avliableTreasure.at(static_cast<size_t>(index));
  ShowText(TxtDesc.Get(), Words(row.itemDescription));
  if (ImgIcon) ImgIcon->SetSprite(ShopSprite(row.itemLogo));
  // Exactly one of the two buttons is shown. Both are set on every fill, because the row may be
  // filled again for a record of the other kind.
  Show(m_PackButton.Get(), row.isIAP);
  Show(m_RefillButton.Get(), !row.isIAP);
  if (row.isIAP) {
    DrawPack();
  } else {
    DrawRefill();
  }
}

// Relies on OnUpdateInfo having checked that there is a shop and that m_Index is in range; neither
// is tested again here.
void ScrollListItemTreasure::DrawPack() {
  ShopData* shop = Shop(*this);
  const ShopData::TreasureData& row = shop->avliableTreasure.at(static_cast<size_t>(m_Index));
  ShowText(TxtTitle.Get(), Words(row.itemTitle));
  ShowText(TxtStorePrice.Get(), row.itemPriceString);
  // The time and the chances left are switched off as well as on, so a row that showed a starter
  // pack before does not keep them.
  const bool starter = row.itemSubType == kStarterPackType;
  ShowPart(TxtTimeLeft.Get(), starter);
  ShowPart(TxtChancesLeft.Get(), starter);
  if (!starter) return;
  ShowText(TxtChancesLeft.Get(),
           base::Format(TextManager::GetInstance().GetText(kChancesLeftText), row.itemBuyChancesLeft));
  // An offer that has just ended shows zero rather than a negative time until OnFrame has the list
  // rebuilt.
  const int64_t left = row.itemEndTime - GameTime::GetSecTime();
  ShowText(TxtTimeLeft.Get(), GameTime::SecondToString(static_cast<int32_t>(std::max<int64_t>(left, 0))));
}

// Prices the refill and stores the result twice: in the screen's record, and in m_Shown, which
// OnFrame compares with a fresh offer. Both callers have checked the shop and the index
// beforehand.
void ScrollListItemTreasure::DrawRefill() {
  ShopData* shop = Shop(*this);
  ShopData::TreasureData& row = shop->avliableTreasure.at(static_cast<size_t>(m_Index));
  const RefillOffer offer = PriceRefill(row.itemSubType, row.itemTargetPer);
  row.itemAmount = offer.amount;
  row.itemPrice = offer.price;
  m_Shown = offer;
  ShowText(TxtTitle.Get(), RefillTitle(row.itemTitle, row.itemAmount));
  ShowText(TxtPrice.Get(), base::Format("{0}", static_cast<int32_t>(row.itemPrice)));
  SetUsable(m_RefillButton.Get(), offer.usable);
}

void ScrollListItemTreasure::OnFrame() {
  ShopData* shop = Shop(*this);
  if (!shop || !shop->UIEnabled() || m_Index < 0 ||
      static_cast<size_t>(m_Index) >= shop->avliableTreasure.size())
    return;
  const ShopData::TreasureData& row = shop->avliableTreasure.at(static_cast<size_t>(m_Index));
  // The comparison covers amount, price and usability, so a change in diamonds alone redraws the
  // row if it makes the refill affordable or puts it out of reach. An unchanged offer costs a
  // calculation per frame but no drawing.
  if (!row.isIAP) {
    // The totals move while the shop is open (a harvest, a reward): the row keeps offering what is missing
    // now.
    if (PriceRefill(row.itemSubType, row.itemTargetPer) != m_Shown) DrawRefill();
    return;
  }
  // Other packs have no countdown and stay as OnUpdateInfo drew them.
  if (row.itemSubType != kStarterPackType) return;
  const int64_t left = row.itemEndTime - GameTime::GetSecTime();
  // A time of exactly zero counts as ended. The method returns straight after the rebuild because
  // row refers into the list that is being rebuilt.
  if (left <= 0) {
    // The offer has ended: the list is built again without it.
    shop->RefreshTreasureList(true);
    return;
  }
  ShowText(TxtTimeLeft.Get(), GameTime::SecondToString(static_cast<int32_t>(left)));
}

void ScrollListItemTreasure::OnClickBuy() {
  if (ShopData* shop = Shop(*this)) shop->OnPurchaseTreasure(m_Index);
}

// --- rows with a buy button
// ------------------------------------------------------------------------------------------------------------

void ShopBuyRow::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("TxtTitle", TxtTitle).Add("ImgIcon", ImgIcon).Add("TxtPrice", TxtPrice).Add("BtnBuy", BtnBuy);
  fields.Action("OnClickBuy", this, &ShopBuyRow::OnClickBuy);
}

void ShopBuyRow::OnCreate() {
  if (BtnBuy) FindPart(TxtPrice, BtnBuy->Object(), "Cost/Amount");
}

void ShopBuyRow::OnClickBuy() {
  // The derived class sets m_Index in its OnUpdateInfo and decides in Buy which purchase is meant.
  // Outside a shop screen the tap does nothing.
  if (ShopData* shop = Shop(*this)) Buy(*shop, m_Index);
}

// --- medal goods
// ------------------------------------------------------------------------------------------------------------

void ScrollListItemMedal::Describe(engine::Fields& fields) {
  ShopBuyRow::Describe(fields);
  fields.Add("TxtStock", TxtStock);
}

// Paints what stays fixed between fills. The stock text is left to OnFrame, since it depends on
// the clock.
void ScrollListItemMedal::OnUpdateInfo(int index) {
  m_Index = index;
  const std::vector<MedalData>& goods = ShopManager::Instance()->MedalDatas;
  if (index < 0 || static_cast<size_t>(index) >= goods.size()) return;
  const MedalData& good = goods.at(static_cast<size_t>(index));
  ShowText(TxtTitle.Get(), Words(good.Title));
  if (ImgIcon)
    ImgIcon->SetSprite(UIUtility::Sprite(good.Icon, static_cast<int>(SovoAssetBundleType::SpriteConsumable)));
  ShowText(TxtPrice.Get(), base::Format("{0}", good.Price));
  if (TxtPrice)
    TxtPrice->SetColor(CurrencyManager::Instance()->Medals() < good.Price ? kShort : engine::Color::White());
}

void ScrollListItemMedal::OnFrame() {
  ShopData* shop = Shop(*this);
  // While a refresh is marked as running the row keeps its text. Without this test every expired
  // good would ask for another refresh on each frame.
  if (!shop || shop->IsRefreshMedalShop) return;
  const std::vector<MedalData>& goods = ShopManager::Instance()->MedalDatas;
  if (m_Index < 0 || static_cast<size_t>(m_Index) >= goods.size()) return;
  const MedalData& good = goods.at(static_cast<size_t>(m_Index));
  // A good without a period has neither a countdown nor a count, so its description takes the
  // place of the stock text.
  if (good.Period <= 0) {
    ShowText(TxtStock.Get(), Words(good.Desc));
    return;
  }
  const int64_t left = good.NextRefreshTime - GameTime::GetSecTime();
  // The expiry is tested before the count, so a good that still has stock also brings on the
  // refresh when its period ends.
  if (left < 1) {
    shop->RefreshMedalShop();
    return;
  }
  // A good with CurCount 0 and 3600 seconds left shows the waiting time. With CurCount 2 it shows
  // the count instead, in text 1001 for a period of 1 and in text 1002 for a longer one.
  if (good.CurCount < 1) {
    ShowText(TxtStock.Get(), "Avaiable in " + GameTime::SecondToString(static_cast<int32_t>(left)));
    return;
  }
  const int32_t text = good.Period > 1 ? kMedalLeftPeriodText : kMedalLeftText;
  ShowText(TxtStock.Get(), base::Format(TextManager::GetInstance().GetText(text), good.CurCount));
}

void ScrollListItemMedal::Buy(ShopData& shop, int32_t index) {
  shop.OnPurchaseByMedal(index);
}

// --- shields
// ------------------------------------------------------------------------------------------------------------

void ScrollListItemShield::Describe(engine::Fields& fields) {
  ShopBuyRow::Describe(fields);
  fields.Add("TxtDays", TxtDays).Add("TxtDesc", TxtDesc);
}

void ScrollListItemShield::OnUpdateInfo(int index) {
  m_Index = index;
  ShopData* shop = Shop(*this);
  if (!shop || index < 0 || static_cast<size_t>(index) >= shop->avliableShields.size()) return;
  const ShopData::ShieldsData& offer = shop->avliableShields.at(static_cast<size_t>(index));
  ShowText(TxtTitle.Get(), Words(offer.itemTitle));
  // An offer without a logo keeps the picture the row already has.
  if (ImgIcon && !offer.itemLogo.empty()) ImgIcon->SetSprite(ShopSprite(offer.itemLogo));
  // A count of exactly 1 takes the singular text; any other count, zero included, takes the
  // plural.
  ShowText(TxtDays.Get(),
           base::Format(Words(offer.itemDaysCount == 1 ? "Shop_Shield_Day" : "Shop_Shield_Days"),
                        offer.itemDaysCount));
  ShowText(TxtDesc.Get(), Words(offer.itemDescription));
  ShowText(TxtPrice.Get(), base::Format("{0}", offer.itemPrice));
}

void ScrollListItemShield::OnFrame() {
  ShopData* shop = Shop(*this);
  if (!shop || m_Index < 0 || static_cast<size_t>(m_Index) >= shop->avliableShields.size()) return;
  const ShopData::ShieldsData& offer = shop->avliableShields.at(static_cast<size_t>(m_Index));
  // Checked on every frame because both the clock and the diamonds can change while the row is in
  // view. With a cool-down time of 1000 the button is grey at 999 and usable from 1000 on,
  // provided the diamonds cover the price.
  const bool cooled = GameTime::GetSecTime() >= CityStatsManager::getInst()->ShieldCDTime();
  SetUsable(BtnBuy.Get(), cooled && CurrencyManager::Instance()->Diamonds() >= offer.itemPrice);
}

void ScrollListItemShield::Buy(ShopData& shop, int32_t index) {
  shop.OnPurchaseShield(index);
}

// --- the older resource rows
// ------------------------------------------------------------------------------------------------------------

void ScrollListItemResource::Describe(engine::Fields& fields) {
  ShopBuyRow::Describe(fields);
  fields.Add("TxtDesc", TxtDesc);
}

void ScrollListItemResource::OnUpdateInfo(int index) {
  m_Index = index;
  ShopData* shop = Shop(*this);
  if (!shop || index < 0 || static_cast<size_t>(index) >= shop->avliableResource.size()) return;
  // Taken by reference and not const, because the amount and price worked out below are written
  // into the screen's record.
  ShopData::ResourceData& row = shop->avliableResource.at(static_cast<size_t>(index));
  ShowText(TxtDesc.Get(), Words(row.itemDescription));
  if (ImgIcon && !row.itemLogo.empty()) ImgIcon->SetSprite(ShopSprite(row.itemLogo));
  // The offer is worked out only at this fill: unlike the treasure row, this class has no OnFrame
  // that follows the totals. At or above the target the title reads "--", the price is 0 and the
  // button is grey.
  const ScrollListItemTreasure::RefillOffer offer =
      ScrollListItemTreasure::PriceRefill(row.itemType, row.itemTargetPer);
  row.itemAmount = offer.amount;
  // This record holds whole diamonds, so the cast drops any fraction of the price.
  row.itemPrice = static_cast<int32_t>(offer.price);
  ShowText(TxtTitle.Get(), RefillTitle(row.itemTitle, row.itemAmount));
  ShowText(TxtPrice.Get(), base::Format("{0}", row.itemPrice));
  SetUsable(BtnBuy.Get(), offer.usable);
}

void ScrollListItemResource::Buy(ShopData& shop, int32_t index) {
  shop.OnPurchaseResource(index);
}
