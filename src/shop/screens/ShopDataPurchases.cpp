// The shop's purchases: crates, recruits and their refresh, treasure packs and refills, medal goods, shields
// and the older resource rows. Each checks what it can here, asks, spends (and for a refill grants) on the
// local totals at once and sends its command; the reply's totals correct the local ones and the finishing
// operation below shows the outcome. What a reply grants is added by its handler (net/facade), so the
// finishing operations only show it.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AnalyticsManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "app/modes/Bootstrap.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "protocol/records/CardRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/screens/ShopPurchaseTcConfirm.h"
#include "shop/screens/ShopPurchaseTcResult.h"
#include "shop/screens/ShopRows.h"
#include "shop/store/IAPManager.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

namespace {

// AtTutorialCrateStep compares the tutorial's current sub-step with these, and a match opens a
// monster crate without asking for a price.
constexpr int32_t kTutorialCrateSubSteps[] = {403, 902};
constexpr int32_t kCrateTitle = 1060;
constexpr int32_t kCrateText = 503;
constexpr int32_t kCardCrateTitle = 515;
constexpr int32_t kCardCrateText = 504;
constexpr int32_t kPackTitle = 1063;
constexpr int32_t kPackText = 491;
constexpr int32_t kRefillText = 497;
constexpr int32_t kRefillDoneTitle = 508;
constexpr int32_t kRefillDoneText = 521;
constexpr int32_t kConfirmTitle = 528;
constexpr int32_t kShieldText = 516;
constexpr int32_t kShieldDoneTitle = 1062;
constexpr int32_t kTrainersFullText = 1051;
constexpr int32_t kMedalDoneText = 1055;
constexpr int64_t kDaySeconds = 86400;

const std::string& PurchaseText(int32_t id) {
  return TextManager::GetInstance().GetText(id);
}
const std::string& PurchaseText(const std::string& key) {
  return TextManager::GetInstance().GetText(key);
}

// The instance is dereferenced unchecked, so the currency manager must exist before any purchase
// here runs.
CurrencyManager& Currencies() {
  return *CurrencyManager::Instance();
}

bool AtTutorialCrateStep() {
  const int32_t subStep = TutorialManager::Instance()->CurSubStep();
  return std::find(std::begin(kTutorialCrateSubSteps), std::end(kTutorialCrateSubSteps), subStep) !=
         std::end(kTutorialCrateSubSteps);
}

// The consumable table's name of a resource or item.
std::string ItemName(int32_t id) {
  const ConfigLib::TableConsumablesData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  // An id with no row gives an empty name, so a box built with it still opens, with nothing in
  // that place.
  return row ? PurchaseText(row->m_Name) : std::string();
}

}  // namespace

// --- crates
// -----------------------------------------------------------------------------------------------------

void ShopData::OnPurchaseMonsterCrate(int32_t id) {
  // The id is kept before anything else because OnDoItAgain, which the price box calls on yes,
  // finds its crate through SelItemId and takes no argument.
  SelItemId = id;
  GachaData* crate = ShopManager::Instance()->GetMonsterGachaData(id);
  if (!crate) {
    DebugUtils::Error("no monster crate " + std::to_string(id));
    return;
  }
  // The tutorial's opening comes before the free-chance test, so it neither asks for a price nor
  // lowers the crate's free chances. The crate is requested first and the tutorial step is sent
  // after it.
  if (AtTutorialCrateStep()) {
    SetState(eShopState::Idle);
    SetState(eShopState::WaitDataReady);
    NetworkGame::RequestOpenMonsterCrate(id);
    NetworkGame::RequestSetTutorialStep(TutorialManager::Instance()->CurStep());
    return;
  }
  // With no free chance left nothing is spent yet: the box only names the price, and OnDoItAgain
  // checks and takes it on yes.
  if (crate->CurFreeChances < 1) {
    // The box can outlive the screen, so the callback holds a Ref and tests it when answered
    // instead of using a plain this pointer.
    engine::Ref<ShopData> self(this);
    MsgBox::Instance().OpenMsgBoxWithIcon(
        eMsgStyle::YesNoWithPrice, crate->Icon, PurchaseText(kCrateTitle), PurchaseText(kCrateText),
        [self] {
          if (self) self->OnDoItAgain();
        },
        {}, crate->CostId, crate->Price);
    return;
  }
  SetState(eShopState::Idle);
  SetState(eShopState::WaitDataReady);
  // The chance is taken before the reply, so the next tap already sees the new count: going from 1
  // to 0 makes that tap ask for the price. The analytics event below reads the lowered count, so 3
  // chances are reported as 2 left.
  crate->CurFreeChances -= 1;
  m_OpeningSpend = OpeningSpend{true, 0, 0};
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Shop_Summon_Start, "Summon_ID", id, "IsFree",
                                        "True", "LeftFreeTimes", crate->CurFreeChances, "UseCard", "none");
  NetworkGame::RequestOpenMonsterCrate(id);
}

// TabType chooses between card and monster crates, and SelItemId chooses the crate, so both must
// still belong to the crate being opened. On a tab other than these two the call does nothing.
void ShopData::OnDoItAgain() {
  if (TabType == eShopTab::eCard) {
    SetState(eShopState::Idle);
    GachaData* crate = ShopManager::Instance()->GetCardGachaData(SelItemId);
    if (!crate) return;
    if (crate->CurFreeChances < 1) {
      Currencies().SetDiamonds(Currencies().Diamonds() - crate->Price);
      m_OpeningSpend = OpeningSpend{false, crate->CostId, crate->Price};
    }
    NetworkGame::RequestOpenCardCrate(SelItemId);
    MsgBox::Instance().OpenWaitingHint();
    return;
  }
  if (TabType != eShopTab::eMonster) return;
  SetState(eShopState::Idle);
  GachaData* crate = ShopManager::Instance()->GetMonsterGachaData(SelItemId);
  if (!crate) return;
  const int32_t id = SelItemId;
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  if (crate->CurFreeChances > 0) {
    SetState(eShopState::WaitDataReady);
    NetworkGame::RequestOpenMonsterCrate(id);
    return;
  }
  if (crate->CostId == int32_t(eResourceType::Diamond)) {
    // Holding exactly the price is enough. With less, the shop stays in the Idle state set above,
    // with nothing spent and nothing sent; WaitDataReady is entered only once a request is certain
    // to follow.
    if (Currencies().Diamonds() < crate->Price) return;
    SetState(eShopState::WaitDataReady);
    Currencies().SetDiamonds(Currencies().Diamonds() - crate->Price);
    m_OpeningSpend = OpeningSpend{false, crate->CostId, crate->Price};
    analytics.SetEvent(AnalyticsManager::Shop_Summon_Start, "Summon_ID", id, "IsFree", "False",
                       "LeftFreeTimes", 0, "UseCard", "none");
    analytics.Diamond_Cost(crate->Price, AnalyticsManager::Economy_ShopSummon,
                           "Summon_ID: " + std::to_string(id));
    NetworkGame::RequestOpenMonsterCrate(id);
    return;
  }
  // A cost other than diamonds is paid in consumable cards of that id. The count is read before
  // the cards are removed because the event below works out the rest from it: 12 held at a price
  // of 10 is reported as 2 left.
  const int32_t held = CardManager::Instance().GetConsumableCardNum(crate->CostId);
  if (held < crate->Price) return;
  SetState(eShopState::WaitDataReady);
  CardManager::Instance().RemoveCards(crate->CostId, crate->Price);
  // The resource and price actually taken are recorded with the first field false, where a free
  // opening records true and zeros.
  m_OpeningSpend = OpeningSpend{false, crate->CostId, crate->Price};
  analytics.SetEvent(AnalyticsManager::Shop_Summon_Start, "Summon_ID", id, "IsFree", "False", "LeftFreeTimes",
                     0, "UseCard",
                     "ID:" + std::to_string(crate->CostId) + " Cost:" + std::to_string(crate->Price) +
                         " Left:" + std::to_string(held - crate->Price));
  NetworkGame::RequestOpenMonsterCrate(id);
}

// A free chance opens the crate at once, while a priced one asks first and goes on through
// OnDoItAgain. That method takes its card branch only while TabType is eCard.
void ShopData::OnPurchaseRuneChest(int32_t id) {
  SelItemId = id;
  GachaData* crate = ShopManager::Instance()->GetCardGachaData(id);
  if (!crate) {
    DebugUtils::Error("no card crate " + std::to_string(id));
    return;
  }
  if (crate->CurFreeChances > 0) {
    SetState(eShopState::Idle);
    crate->CurFreeChances -= 1;
    m_OpeningSpend = OpeningSpend{true, 0, 0};
    NetworkGame::RequestOpenCardCrate(id);
    MsgBox::Instance().OpenWaitingHint();
    return;
  }
  engine::Ref<ShopData> self(this);
  // The box shows a variant of the crate's picture, named by adding a suffix: an icon "chest" is
  // asked for as "chest_s". The price is written into the text, so the box's own cost and price
  // arguments stay zero.
  MsgBox::Instance().OpenMsgBoxWithIcon(
      eMsgStyle::YesNo, crate->Icon + "_s", PurchaseText(kCardCrateTitle),
      base::Format(PurchaseText(kCardCrateText), crate->Price),
      [self] {
        if (self) self->OnDoItAgain();
      },
      {}, 0, 0);
}

// This follows the split OnDoItAgain uses for monster crates: diamonds come from the currency
// totals, and another cost is counted in consumable cards. A total equal to the price passes.
bool ShopData::IsAffordable(const GachaData& crate) {
  if (crate.CostId == int32_t(eResourceType::Diamond)) return Currencies().Diamonds() >= crate.Price;
  return CardManager::Instance().GetConsumableCardNum(crate.CostId) >= crate.Price;
}

// --- trainer recruits
// --------------------------------------------------------------------------------------------

void ShopData::OnPurchaseTrainerCard(int32_t index) {
  // The limit on trainer cards is tested before the box opens, so a full collection gets a message
  // and never reaches the confirmation. Nothing is spent or sent by this method itself.
  if (CardManager::Instance().IsTrainerCardFull()) {
    MsgBox::Instance().OpenPopupMsg(PurchaseText(kTrainersFullText));
    return;
  }
  if (!BuyTCConfirmBox) return;
  BuyTCConfirmBox->Object().SetActive(true);
  // The medal goods use this same box, and the tab passed here is what tells the two kinds of
  // index apart.
  BuyTCConfirmBox->Init(TabType, index);
}

// A null card means that nothing was bought. The confirm box is told of the answer in both cases,
// but it is hidden only on success, so after a failure this method leaves it as it was. The
// waiting hint is closed on both paths, or it would stay over the screen.
void ShopData::ParseBuyTCResult(const TorvProtocol::TrainerCardInfo* card) {
  if (BuyTCConfirmBox) BuyTCConfirmBox->PurchaseAnswered();
  if (card) {
    if (BuyTCConfirmBox) BuyTCConfirmBox->Object().SetActive(false);
    if (BuyTCResultBox) {
      BuyTCResultBox->Object().SetActive(true);
      BuyTCResultBox->Init(*card);
    }
    SovoSound& sound = SovoSound::Instance();
    sound.PlaySound(SoundDefine::general_button_success_002, sound.LoadCityAudioSource(),
                    SovoSound::SoundType::City, 0);
    RefreshTcPage(false);
  }
  MsgBox::Instance().CloseWaitingHint();
}

void ShopData::OnClickRefreshTc() {
  // Short of the price, the tap does nothing and no box opens. Holding exactly the price is
  // enough: with a price of 50, a total of 50 opens the box and 49 does not.
  if (Currencies().Diamonds() < m_RefreshTcPrice) return;
  engine::Ref<ShopData> self(this);
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, "Refresh",
                                base::Format("Do you want to refresh with {0} diamond?", m_RefreshTcPrice),
                                [self] {
                                  if (self) self->DoRefreshTc();
                                },
                                {});
}

void ShopData::DoRefreshTc() {
  RequestTcList(m_RefreshTcPrice);
}

// One figure goes into the local total, the analytics and the request, so the three agree. A call
// with 0 leaves the total as it is but still sends the request and marks the refresh as running.
void ShopData::RequestTcList(int32_t diamonds) {
  MsgBox::Instance().OpenWaitingHint();
  Currencies().SetDiamonds(Currencies().Diamonds() - diamonds);
  AnalyticsManager::Instance().Diamond_Cost(diamonds, AnalyticsManager::Economy_RecruitRefresh, "");
  NetworkGame::RequestRefreshTCRecruit(diamonds);
  m_InRefreshTc = true;
}

// --- treasure: store packs and refills
// ---------------------------------------------------------------------------------------

namespace {

// A refill row's offer for the totals now, stored on the row.
ScrollListItemTreasure::RefillOffer RepriceRefill(std::vector<ShopData::TreasureData>& rows, int32_t index) {
  // An index outside the list and a store pack both give a default offer and leave the rows
  // untouched. Store packs keep their own amount and price, which are not worked out from the
  // player's totals.
  if (index < 0 || size_t(index) >= rows.size()) return {};
  ShopData::TreasureData& row = rows.at(size_t(index));
  if (row.isIAP) return {};
  const ScrollListItemTreasure::RefillOffer offer =
      ScrollListItemTreasure::PriceRefill(row.itemSubType, row.itemTargetPer);
  // DoResExchange reads the amount and price from the row and not from an offer, so they have to
  // be written back here before it runs.
  row.itemAmount = offer.amount;
  row.itemPrice = offer.price;
  return offer;
}

}  // namespace

void ShopData::OnPurchaseTreasure(int32_t index) {
  // The index is checked before SelItemId changes, so a bad index leaves the earlier choice in
  // place.
  if (index < 0 || size_t(index) >= avliableTreasure.size()) return;
  SelItemId = index;
  const TreasureData& row = avliableTreasure.at(size_t(index));
  engine::Ref<ShopData> self(this);
  // A store pack is paid through the platform's store and gets its own dialogue, with the price as
  // ready-made text. The other rows are refills paid in diamonds and go on below.
  if (row.isIAP) {
    auto* dialogue = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_RespawnDialogue>(true);
    if (!dialogue) return;
    dialogue->SetToNormalMode(row.itemAmount, PurchaseText(kPackTitle),
                              base::Format(PurchaseText(kPackText), row.itemAmount, row.itemPriceString));
    // Each box's yes buys what it named, whatever row was chosen since.
    dialogue->RegisterButtonCallback(
        [self, index] {
          if (!self) return;
          self->SelItemId = index;
          self->DoBuyDiamond();
        },
        {});
    return;
  }
  // The box names what is missing now, and its yes buys only that: should the totals move while it is open,
  // the request would no longer match the server's reckoning, so nothing is bought and the row shows the new
  // offer.
  const ScrollListItemTreasure::RefillOffer named = RepriceRefill(avliableTreasure, index);
  // An offer that cannot be used ends here, before any box opens; the row still keeps the amount
  // and price just worked out.
  if (!named.usable) return;
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, PurchaseText(kPackTitle),
      base::Format(PurchaseText(kRefillText), named.amount, ItemName(row.itemSubType), int32_t(named.price)),
      [self, index, named] {
        // The screen is tested first because repricing reads its rows. Repricing also stores the
        // current offer on the row, so when it equals the named one, DoResExchange reads exactly
        // what the box showed. If the box named 300 and only 200 are missing now, the offers
        // differ and the yes buys nothing.
        if (!self || RepriceRefill(self->avliableTreasure, index) != named) return;
        self->SelItemId = index;
        self->DoResExchange();
      },
      {});
}

void ShopData::DoBuyDiamond() {
  IAPManager* iap = IAPManager::Instance();
  // Until the store manager exists and is initialized, the call does nothing. These tests come
  // before the flag below, so a purchase that never starts does not switch off the reboot.
  if (SelItemId < 0 || size_t(SelItemId) >= avliableTreasure.size() || !iap || !iap->Initialized()) return;
  const TreasureData& row = avliableTreasure.at(size_t(SelItemId));
  // Leaving the game for the store's purchase screen must not reboot it. The starter pack's purchases left
  // fall only once the server has credited it.
  Bootstrap::sSkipUnFocusReboot = true;
  iap->PurchaseProduct(row.itemProductId, "");
}

// The price comes straight from the row, so the row must have been repriced just before, as the
// refill box's yes does.
void ShopData::DoResExchange() {
  if (SelItemId < 0 || size_t(SelItemId) >= avliableTreasure.size()) return;
  const TreasureData& row = avliableTreasure.at(size_t(SelItemId));
  Exchange(row.itemSubType, row.itemAmount, int32_t(row.itemPrice), row.itemLogo);
}

// The local totals move at once, ahead of the reply. Gold and Faith grow by the amount given,
// while Stamina and Key are filled to their limit whatever the amount says; for those two, the
// amount serves only the closing box. Their commands carry no amount either.
void ShopData::Exchange(int32_t resource, int32_t amount, int32_t price, const std::string& icon) {
  CurrencyManager& currencies = Currencies();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  currencies.SetDiamonds(currencies.Diamonds() - price);
  switch (eResourceType(resource)) {
    case eResourceType::Gold:
      currencies.SetGold(currencies.Gold() + amount);
      NetworkGame::RequestResExchange(resource, amount);
      analytics.Gold_Gain(amount, AnalyticsManager::Economy_BuyGold);
      break;
    case eResourceType::Faith:
      currencies.SetFaith(currencies.Faith() + amount);
      NetworkGame::RequestResExchange(resource, amount);
      analytics.Faith_Gain(amount, AnalyticsManager::Economy_BuyFaith);
      break;
    case eResourceType::Stamina: {
      // The count is raised before the event is sent, so the event includes this purchase: the
      // first one is reported as 1.
      currencies.StaminaBoughtTimes += 1;
      StaminaInfo& stamina = currencies.CurStaminaInfo();
      // The points must be read before they are overwritten, as the gain is the difference: 30
      // points under a limit of 100 become 100 and are reported as a gain of 70.
      const int32_t before = stamina.Points();
      const int32_t most = currencies.StaminaLimit();
      stamina.SetPoints(most);
      NetworkGame::RequestBuyStamina();
      analytics.Stamina_Gain(most - before, AnalyticsManager::Economy_BuyStamina,
                             "BoughtTimes : " + std::to_string(currencies.StaminaBoughtTimes));
      break;
    }
    case eResourceType::Key: {
      currencies.KeyBoughtTimes += 1;
      // As with stamina, the old count is needed for the reported gain: 2 keys under a limit of 5
      // count as 3 gained.
      const int32_t before = currencies.Keys();
      const int32_t most = currencies.GetKeyMaxCount();
      currencies.SetKeys(most);
      NetworkGame::RequestBuyKeys();
      analytics.Key_Gain(most - before, AnalyticsManager::Economy_BuyKey,
                         "BoughtTimes : " + std::to_string(currencies.KeyBoughtTimes));
      break;
    }
    default:
      DebugUtils::Error("no exchange for resource " + std::to_string(resource));
      return;
  }
  // FinishResExchange shows this record and closes the waiting hint opened here. The icon and
  // amount are kept by value, so redrawing the rows in between does not change what the box says.
  m_LastExchange = {resource, amount, icon};
  MsgBox::Instance().OpenWaitingHint();
}

// No total is changed here, since Exchange has already added the refill and a second grant would
// count it twice. The list is then redrawn so that its offers fit the new totals.
void ShopData::FinishResExchange() {
  // The row's amount is recomputed as it is drawn, so the box reads what the request brought.
  const Refill& refill = m_LastExchange;
  MsgBox::Instance().OpenMsgBoxWithIcon(
      eMsgStyle::OK, refill.icon, PurchaseText(kRefillDoneTitle),
      base::Format(PurchaseText(kRefillDoneText), refill.amount, ItemName(refill.resource)), {}, {}, 0, 0);
  RefreshTreasureList(false);
  MsgBox::Instance().CloseWaitingHint();
}

// --- medal goods
// -------------------------------------------------------------------------------------------------

void ShopData::OnPurchaseByMedal(int32_t index) {
  // The index is stored unchecked, so MedalBuyFinished tests it again before using it to find the
  // title of what was bought.
  SelItemId = index;
  if (!BuyTCConfirmBox) return;
  BuyTCConfirmBox->Object().SetActive(true);
  BuyTCConfirmBox->Init(TabType, index);
}

void ShopData::MedalBuyFinished(int32_t status, const std::vector<TorvProtocol::GeneralCardData>& cards) {
  (void)cards;  // the reply's handler has added them
  // Here the confirm box is hidden whatever the status, unlike in ParseBuyTCResult, which keeps it
  // when nothing was bought.
  if (BuyTCConfirmBox) BuyTCConfirmBox->PurchaseAnswered();
  if (BuyTCConfirmBox) BuyTCConfirmBox->Object().SetActive(false);
  const std::vector<MedalData>& goods = ShopManager::Instance()->MedalDatas;
  if (status == 1) {
    // The goods are read again when the reply comes, so the index may no longer fit the list. The
    // purchase is then still reported as done, only with an empty title.
    const std::string title = SelItemId >= 0 && size_t(SelItemId) < goods.size()
                                  ? PurchaseText(goods.at(size_t(SelItemId)).Title)
                                  : "";
    MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, PurchaseText(kConfirmTitle),
                                  base::Format(PurchaseText(kMedalDoneText), title), {}, {});
  } else {
    MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "Error", "Buy medal error!", {}, {});
  }
  // The rows are redrawn and the waiting hint is closed after a failure too, so the tab can be
  // used again.
  RedrawRows(eShopTab::eMedal);
  MsgBox::Instance().CloseWaitingHint();
}

// --- shields
// -----------------------------------------------------------------------------------------------------

void ShopData::OnPurchaseShield(int32_t index) {
  if (index < 0 || size_t(index) >= avliableShields.size()) return;
  SelItemId = index;
  const ShieldsData& shield = avliableShields.at(size_t(index));
  engine::Ref<ShopData> self(this);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, PurchaseText(kConfirmTitle),
      base::Format(PurchaseText(kShieldText), shield.itemPrice, PurchaseText(shield.itemTitle)),
      [self, index] {
        if (!self) return;
        // Another row may have been chosen while the box was open. SelItemId is set back to the
        // row this box named because DoBuyShield spends by it and ParseShieldResult later reads
        // the shield's length from it.
        self->SelItemId = index;
        self->DoBuyShield();
      },
      {});
}

// Only the diamonds move here. The shield time is not added until ParseShieldResult gets a status
// of 1, so a refused purchase gives no protection locally.
void ShopData::DoBuyShield() {
  if (SelItemId < 0 || size_t(SelItemId) >= avliableShields.size()) return;
  const ShieldsData& shield = avliableShields.at(size_t(SelItemId));
  Currencies().SetDiamonds(Currencies().Diamonds() - shield.itemPrice);
  NetworkGame::RequestBuyShield(shield.itemId);
  MsgBox::Instance().OpenWaitingHint();
}

void ShopData::ParseShieldResult(int32_t status, int64_t cooldown) {
  (void)cooldown;  // the cool-down is counted from now, as the shield's offer gives it
  MsgBox::Instance().CloseWaitingHint();
  // Status 1 alone is not enough, because the days are read from the selected row and the index
  // has to be valid for that.
  const bool bought = status == 1 && SelItemId >= 0 && size_t(SelItemId) < avliableShields.size();
  if (bought) {
    const ShieldsData& shield = avliableShields.at(size_t(SelItemId));
    CityStatsManager* city = CityStatsManager::getInst();
    // The first value is a length and the second a moment. A shield of 3 days adds 259200 seconds,
    // while a cool-down of 2 days is stored as the current time plus 172800. The products are
    // formed with the 64-bit day length and narrowed afterwards.
    city->AddShieldTime(int32_t(shield.itemDaysCount * kDaySeconds));
    city->SetShieldCDTime(int32_t(GameTime::GetSecTime() + shield.itemCooldownDays * kDaySeconds));
  }
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, PurchaseText(kShieldDoneTitle),
                                PurchaseText(bought ? "General_ConfirmationMSG_ShieldPurchased"
                                                    : "General_ConfirmationMSG_ShileldUnpurchased"),
                                {}, {});
}

// --- the older resource rows
// -------------------------------------------------------------------------------------------

void ShopData::OnPurchaseResource(int32_t index) {
  if (index < 0 || size_t(index) >= avliableResource.size()) return;
  SelItemId = index;
  const ResourceData& row = avliableResource.at(size_t(index));
  // Every type other than Gold is shown as Faith, so this wording fits only rows of those two
  // resources.
  const std::string name = row.itemType == int32_t(eResourceType::Gold) ? "Gold" : "Faith";
  engine::Ref<ShopData> self(this);
  // The values are copied out of the row for the callback, so the yes does not depend on the list
  // still being the same or on SelItemId.
  const int32_t resource = row.itemType;
  const int32_t amount = row.itemAmount;
  const int32_t price = row.itemPrice;
  const std::string icon = row.itemLogo;
  // Its yes exchanges what this box names, not the treasure row of the same index.
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, PurchaseText(kConfirmTitle),
      base::Format("Do you want to exchange {0} diamond to {1} {2}?", price, amount, name),
      [self, resource, amount, price, icon] {
        // An amount of zero or less stops here, before Exchange could take the diamonds. Otherwise
        // the purchase follows the same path as a refill, including the record kept for the
        // closing box.
        if (self && amount > 0) self->Exchange(resource, amount, price, icon);
      },
      {});
}
