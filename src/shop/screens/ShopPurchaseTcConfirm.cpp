/*
 * Fills a confirmation box for one offer and carries out its purchase. Init picks the recruit or
 * medal path by tab and copies the offer into the box, and OnClickBuy later works from that copy.
 * Buying lowers the local balance, records the spending for analytics and sends the request.
 * m_Purchasing blocks further presses from then until PurchaseAnswered or another Init. The same
 * widgets serve both kinds of offer, so each path must set or hide what the other one left behind.
 */
#include "shop/screens/ShopPurchaseTcConfirm.h"

#include <string>

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "base/Enum.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/PassiveSkill.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

// Verdicts of AllowedToBuy, where 0 means buyable; OnClickBuy chooses its message by them.
constexpr int32_t kNotEnoughMedals = 1;
constexpr int32_t kNoneLeft = 2;
constexpr int32_t kMedalShortText = 1053;
constexpr int32_t kSoldOutText = 1054;
constexpr int32_t kSetTwoText = 1134;
constexpr int32_t kSetFourText = 1135;
const engine::Color kShortColour{0.9f, 0.33f, 0.24f, 1};  // the theme's warning red
const engine::Color kPriceColour{1, 1, 1, 1};

const std::string& ConfirmText(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

}  // namespace

std::string SetBonusDescription(const std::string& setPassive) {
  const auto [id, tier] = SovoOstraLibInterface::ParseSuitPassiveSkill(setPassive);
  try {
    return PassiveSkill(id, tier).GetDes();
  } catch (const std::exception& error) {
    // A passive that cannot be built gives an empty text, so the card's description keeps its set
    // line without a bonus.
    DebugUtils::Error("no set bonus " + setPassive + ": " + error.what());
    return {};
  }
}

void ShopPurchaseTcConfirm::Describe(engine::Fields& fields) {
  fields.Add("TxtTitle", TxtTitle).Add("ImgBg", ImgBg).Add("ImgIcon", ImgIcon).Add("ImgType", ImgType);
  fields.Add("TxtDesc", TxtDesc).Add("ImgRes", ImgRes).Add("ImgStars", ImgStars).Add("TxtPrice", TxtPrice);
  fields.Add("BtnBuy", BtnBuy).Add("BtnClose", BtnClose);
  fields.Action("OnClickBuy", this, &ShopPurchaseTcConfirm::OnClickBuy);
  fields.Action("OnClickClose", this, &ShopPurchaseTcConfirm::OnClickClose);
}

TORV_COMPONENT(ShopPurchaseTcConfirm);

void ShopPurchaseTcConfirm::Init(ShopData::eShopTab tab, int32_t index) {
  m_Tab = tab;
  m_Index = index;
  // A newly filled box may send again, even if the previous purchase was never answered. Tabs
  // other than eCard and eMedal get no further than this.
  m_Purchasing = false;
  if (tab == ShopData::eShopTab::eCard) {
    InitRecruit(index);
  } else if (tab == ShopData::eShopTab::eMedal) {
    InitMedal(index);
  }
}

void ShopPurchaseTcConfirm::InitRecruit(int32_t index) {
  // at() throws for an index outside the list; a negative one becomes a huge size_t and throws as
  // well.
  m_TcData = ShopManager::Instance()->TCRecruitDatas.at(size_t(index));
  if (TxtTitle) TxtTitle->SetText(ConfirmText(m_TcData.Title));
  if (ImgBg) {
    ImgBg->Object().SetActive(true);
    ImgBg->SetSprite(UIUtility::GetTrainerCardBg(m_TcData.Star));
  }
  if (ImgIcon) ImgIcon->SetSprite(UIUtility::Sprite(m_TcData.Icon, int(SovoAssetBundleType::SpriteTrainer)));
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  if (ImgRes) {
    // A currency without a table row clears the icon rather than leaving the previous offer's.
    const ConfigLib::TableConsumablesData* currency = tables.GetTableConsumablesData(m_TcData.ResType);
    ImgRes->SetSprite(
        currency ? UIUtility::Sprite(currency->m_IconSubpath, int(SovoAssetBundleType::SpriteConsumable))
                 : nullptr);
  }
  if (ImgType) {
    ImgType->Object().SetActive(true);
    ImgType->SetSprite(UIUtility::GetTrainerTypeSp(m_TcData.Type));
  }
  SetStars(m_TcData.Star);
  CurrencyManager* currencies = CurrencyManager::Instance();
  // Stays false for a currency other than diamonds or gold, which leaves the price red and the
  // button disabled. Holding exactly the price is enough: 100 diamonds buy a card for 100.
  bool affordable = false;
  if (m_TcData.ResType == int(eResourceType::Diamond)) {
    affordable = currencies->Diamonds() >= m_TcData.Price;
  } else if (m_TcData.ResType == int(eResourceType::Gold)) {
    affordable = currencies->Gold() >= m_TcData.Price;
  } else {
    DebugUtils::Error("Unsupported res type: " + base::EnumToString(eResourceType(m_TcData.ResType)));
  }
  SetPriceColour(affordable);
  if (TxtPrice) TxtPrice->SetText(std::to_string(m_TcData.Price));
  std::string description = m_TcData.Description;
  // Adds one line each for the two-piece and four-piece set bonus. A card without a server row
  // shows only its own description.
  if (const ConfigLib::TableServerTrainerCardData* row = tables.GetTableServerTrainerCard(m_TcData.Id)) {
    description +=
        "\n" + TextManager::GetInstance().GetText(kSetTwoText) + " " + SetBonusDescription(row->SetPassive1) +
        "\n" + TextManager::GetInstance().GetText(kSetFourText) + " " + SetBonusDescription(row->SetPassive2);
  }
  if (TxtDesc) TxtDesc->SetText(description);
  // This is what stops a purchase the player cannot pay for: the card branch of OnClickBuy does
  // not compare the balance again.
  if (BtnBuy) BtnBuy->SetInteractable(affordable);
  if (affordable) {
    UIUtility::RestoreColor(BuyButtonImages());
  } else {
    UIUtility::ChangeToGrey(BuyButtonImages());
  }
}

void ShopPurchaseTcConfirm::InitMedal(int32_t index) {
  m_MedalData = ShopManager::Instance()->MedalDatas.at(size_t(index));
  if (TxtTitle) TxtTitle->SetText(ConfirmText(m_MedalData.Title));
  // Background and type belong to trainer cards; InitRecruit switches them back on.
  if (ImgBg) ImgBg->Object().SetActive(false);
  if (ImgType) ImgType->Object().SetActive(false);
  if (ImgIcon)
    ImgIcon->SetSprite(UIUtility::Sprite(m_MedalData.Icon, int(SovoAssetBundleType::SpriteConsumable)));
  if (ImgRes) ImgRes->SetSprite(UIUtility::Sprite("res_medal", int(SovoAssetBundleType::SpriteConsumable)));
  // No star index is below 0, so this hides every star.
  SetStars(0);
  if (TxtDesc) TxtDesc->SetText(ConfirmText(m_MedalData.Desc));
  if (TxtPrice) TxtPrice->SetText(std::to_string(m_MedalData.Price));
  // The button stays usable, so that a tap can say why the good cannot be bought.
  if (BtnBuy) BtnBuy->SetInteractable(true);
  const bool allowed = AllowedToBuy(m_MedalData) == 0;
  SetPriceColour(allowed);
  if (allowed) {
    UIUtility::RestoreColor(BuyButtonImages());
  } else {
    UIUtility::ChangeToGrey(BuyButtonImages());
  }
}

int32_t ShopPurchaseTcConfirm::AllowedToBuy(const MedalData& good) {
  // Medals are checked first, so a player who is short of medals for a good that is also sold out
  // gets the medal verdict.
  if (CurrencyManager::Instance()->Medals() < good.Price) return kNotEnoughMedals;
  // A period of 0 means the count does not limit the good. With enough medals, Period 7 and
  // CurCount 0 give kNoneLeft, while Period 0 and CurCount 0 give 0.
  if (good.Period > 0 && good.CurCount < 1) return kNoneLeft;
  return 0;
}

void ShopPurchaseTcConfirm::OnClickBuy() {
  if (m_Purchasing) return;
  MsgBox::Instance().OpenWaitingHint();
  CurrencyManager* currencies = CurrencyManager::Instance();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  if (m_Tab == ShopData::eShopTab::eMedal) {
    // Checked again on the press, since the button stays usable for goods that cannot be bought
    // and the balance may have changed since Init.
    const int32_t verdict = AllowedToBuy(m_MedalData);
    if (verdict != 0) {
      // The waiting hint was opened before the check, so a refusal has to take it down before the
      // popup.
      MsgBox::Instance().CloseWaitingHint();
      MsgBox::Instance().OpenPopupMsg(
          TextManager::GetInstance().GetText(verdict == kNoneLeft ? kSoldOutText : kMedalShortText));
      return;
    }
    std::vector<MedalData>& goods = ShopManager::Instance()->MedalDatas;
    // Points into the shop's own list, so that the lowered count is seen when the good is opened
    // again. If the list has become shorter than the index, the box's copy is used instead.
    MedalData* good = size_t(m_Index) < goods.size() ? &goods.at(size_t(m_Index)) : &m_MedalData;
    // Counts down only for goods with a period, from 3 to 2 for example, and never below 0.
    if (good->Period > 0) good->CurCount = std::max(0, good->CurCount - 1);
    m_MedalData.CurCount = good->CurCount;
    const std::string id = std::to_string(m_MedalData.Id);
    analytics.SetEvent(AnalyticsManager::Shop_Buy_Medal, "Medal_Item_ID", m_MedalData.Id, "CostMedal",
                       m_MedalData.Price);
    analytics.Medal_Cost(m_MedalData.Price, AnalyticsManager::Economy_BuyMedal, "MedalItem_ID : " + id);
    currencies->SetMedals(currencies->Medals() - m_MedalData.Price);
    // Set before the request goes out, so that a reply handled within that call can still clear
    // it.
    m_Purchasing = true;
    NetworkGame::RequestMedalShopBuy(m_MedalData.Id);
  } else if (m_Tab == ShopData::eShopTab::eCard) {
    const std::string note = "TC_ID : " + std::to_string(m_TcData.Id);
    if (m_TcData.ResType == int(eResourceType::Diamond)) {
      currencies->SetDiamonds(currencies->Diamonds() - m_TcData.Price);
      analytics.Diamond_Cost(m_TcData.Price, AnalyticsManager::Economy_BuyTrainerCard, note);
    } else if (m_TcData.ResType == int(eResourceType::Gold)) {
      currencies->SetGold(currencies->Gold() - m_TcData.Price);
      analytics.Gold_Cost(m_TcData.Price, AnalyticsManager::Economy_BuyTrainerCard, note);
    }
    analytics.SetEvent(AnalyticsManager::Shop_Buy_TrainerCard, "TC_ID", m_TcData.Id, "Index", m_Index + 1);
    m_Purchasing = true;
    // The request counts recruit slots from 1, so index 0 is sent as 1, and the analytics event
    // uses the same number.
    NetworkGame::RequestBuyTC(m_Index + 1);
  }
}

void ShopPurchaseTcConfirm::OnClickClose() {
  // Only hides the box; a purchase under way still counts as such until its reply or the next
  // Init.
  Object().SetActive(false);
}

// With five star images and a value of 3, indices 0 to 2 are shown and the last two hidden.
void ShopPurchaseTcConfirm::SetStars(int32_t stars) {
  for (size_t i = 0; i < ImgStars.size(); ++i)
    if (ImgStars[i]) ImgStars[i]->Object().SetActive(int32_t(i) < stars);
}

void ShopPurchaseTcConfirm::SetPriceColour(bool affordable) {
  if (TxtPrice) TxtPrice->SetColor(affordable ? kPriceColour : kShortColour);
}

// Gathers every image under the button so that the whole of it turns grey or back together.
// Without a button the list is empty.
std::vector<engine::UIImage*> ShopPurchaseTcConfirm::BuyButtonImages() const {
  std::vector<engine::UIImage*> images;
  if (BtnBuy)
    for (engine::UIImage* image : BtnBuy->Object().GetComponentsInChildren<engine::UIImage>(true))
      images.push_back(image);
  return images;
}
