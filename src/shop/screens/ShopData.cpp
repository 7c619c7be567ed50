/*
 * Runs the shop screen: its tabs, the lists under them, the jumps into them and the work of each
 * frame. A tap goes through OnClickTab, which checks whether the tab may open; then ShowStripTab
 * marks it and ClickTab changes TabType, loads the tab's data once and rebuilds its list. TabType
 * outlives hiding, so a shop shown again refreshes the tab it was left on. The UI camera's planes,
 * changed on showing, are put back on hiding or closing. Fresh card and medal lists arrive later
 * through the Finished methods, which rebuild the list and close the waiting hint.
 */
#include "shop/screens/ShopData.h"

#include <algorithm>
#include <cmath>

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/screens/BattlePrepBtn.h"
#include "city/scene/CityObjManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopCells.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopMSG.h"
#include "shop/screens/ShopPurchaseTcConfirm.h"
#include "shop/screens/ShopPurchaseTcResult.h"
#include "shop/store/IAPManager.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Tabs.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(ShopData);
TORV_SCREEN(ShopData, "ShopUI");

namespace {

using eShopTab = ShopData::eShopTab;

constexpr int32_t kRuneLabWarningText = 657;
constexpr int32_t kFirstTutorialStep = 40;
constexpr int32_t kLaterTutorialStep = 90;
constexpr int32_t kCloseSubStep = 405;
constexpr int32_t kCloseLaterSubStep = 904;
constexpr float kArrowEdge = 0.05f;
// The least room between two cards of a department's strip.
constexpr float kLeastCardGap = 16;

// Spaces a strip's cards so that its view holds a whole number of them: as many as fit with the least gap
// between them, evenly spread, half a gap at each end. Scrolled by whole cards, the view shows whole cards
// again, the last ones too. A strip that holds all its cards with room to spare keeps its own spacing.
void FitWholeCards(ScrollList& list, size_t cards) {
  if (!list.sampleItem || !list.scrollContentGroup || list.isVerticalAlignment) return;
  auto* view = list.Object().GetComponent<engine::RectTransform>();
  auto* sample = list.sampleItem->Object().GetComponent<engine::RectTransform>();
  if (!view || !sample) return;
  // The view's width on this screen, whether or not a frame has drawn the shop yet.
  if (auto* canvas = list.Object().GetComponentInParent<engine::Canvas>()) canvas->RootCanvas().Refresh();
  const float width = view->Size().x, card = sample->AuthoredSize().x;
  if (width <= 0 || card <= 0) return;
  // With a view 1000 wide and cards of 230, 1000 / 246 gives 4 whole cards; the gap becomes (1000
  // - 920) / 4 = 20, so four steps of 250 fill the view and the first card starts at 10. The max
  // keeps fit at 1 or more, so the division below is never by zero.
  const auto fit = static_cast<size_t>(std::max(1.0f, std::floor(width / (card + kLeastCardGap))));
  if (cards <= fit) return;
  const float gap = (width - static_cast<float>(fit) * card) / static_cast<float>(fit);
  list.distanceBetweenItems = gap;
  list.contentOriginalSize.x = card + gap;
  sample->SetAnchoredPosition({gap / 2, sample->AnchoredPosition().y});
}
// The UI camera's clip planes while the shop shows: the rows' flips turn in front of and behind the canvas.
// Hiding gives the camera back the planes it had.
constexpr float kShopNear = -300;
constexpr float kShopFar = 300;
// Where the treasure list's refill rows start after the store packs, by the resource they refill.
constexpr int32_t kGoldRowOffset = 0;
// Taken together the offsets give gold three rows, stamina one and faith three before the keys
// begin. They hold only while the resource table yields its rows in that order, since
// LoadTreasureData appends them as they come.
constexpr int32_t kStaminaRowOffset = 3;
constexpr int32_t kFaithRowOffset = 4;
constexpr int32_t kKeyRowOffset = 7;
// How far a crate jump scrolls: the draw row is the fifth.
constexpr float kDrawMonsterRows = 4;
constexpr float kTutorialCrateRows = 1;

bool IsTutorialStep(int step) {
  return step == kFirstTutorialStep || step == kLaterTutorialStep;
}

const std::string& Text(int32_t id) {
  return TextManager::GetInstance().GetText(id);
}

}  // namespace

ShopData::ShopData() : FIXED_POS(-3000, 300, -300) {}
ShopData::~ShopData() = default;

void ShopData::RuneChestsData::Describe(engine::Fields& fields) {
  fields.Add("id", id);
}

void ShopData::ShieldsData::Describe(engine::Fields& fields) {
  fields.Add("itemId", itemId).Add("itemTitle", itemTitle).Add("itemLogo", itemLogo);
  fields.Add("itemDaysCount", itemDaysCount)
      .Add("itemDescription", itemDescription)
      .Add("itemPrice", itemPrice);
  fields.Add("itemCooldownDays", itemCooldownDays);
}

void ShopData::ResourceData::Describe(engine::Fields& fields) {
  fields.Add("itemTitle", itemTitle).Add("itemLogo", itemLogo).Add("itemDescription", itemDescription);
  fields.Add("itemPrice", itemPrice).Add("itemType", itemType).Add("itemTargetPer", itemTargetPer);
  fields.Add("itemAmount", itemAmount);
}

void ShopData::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_BtnClose", m_BtnClose).Add("m_TabStrip", m_TabStrip).Add("m_Tabs", m_Tabs);
  fields.Add("m_TabPanels", m_TabPanels);
  fields.Add("m_Lists", m_Lists).Add("m_NavArrows", m_NavArrows).Add("m_BtnRefreshTc", m_BtnRefreshTc);
  fields.Add("m_TxtRefreshTcPrice", m_TxtRefreshTcPrice).Add("m_TxtRefreshTcTime", m_TxtRefreshTcTime);
  fields.Add("m_SuppliesGauge", m_SuppliesGauge)
      .Add("m_FaithGauge", m_FaithGauge)
      .Add("m_ClickBg", m_ClickBg);
  fields.Add("m_CloseTutorialArrow", m_CloseTutorialArrow).Add("m_TabTutorialArrow", m_TabTutorialArrow);
  fields.Add("m_ShowcasePanel", m_ShowcasePanel).Add("ShopUICanvas", ShopUICanvas);
  fields.Add("RImgMonsterModel", RImgMonsterModel).Add("RImgCardModel", RImgCardModel);
  fields.Add("MonsterDisplayDots", MonsterDisplayDots).Add("MonsterDisplayTiers", MonsterDisplayTiers);
  fields.Add("TxtMonName", TxtMonName).Add("ImgMonType", ImgMonType).Add("ImgSkill1Icon", ImgSkill1Icon);
  fields.Add("TxtSkill1Name", TxtSkill1Name).Add("ImgSkill2Icon", ImgSkill2Icon);
  fields.Add("TxtSkill2Name", TxtSkill2Name);
  fields.Add("avliableRuneChests", avliableRuneChests).Add("avliableResource", avliableResource);
  fields.Add("avliableShields", avliableShields);
  fields.Add("BuyTCConfirmBox", BuyTCConfirmBox).Add("BuyTCResultBox", BuyTCResultBox);
  fields.Action("OnClickCloseButton", this, &ShopData::OnClickCloseButton);
  fields.Action("OnClickSkip", this, &ShopData::OnClickSkip);
  fields.Action("OnClickRefreshTc", this, &ShopData::OnClickRefreshTc);
  fields.Action("OnOpenCrateOpeningRules", this, &ShopData::OnOpenCrateOpeningRules);
  fields.Action("OnOpenCardPacksRules", this, &ShopData::OnOpenCardPacksRules);
  fields.Action("OnClickBuyGold", this, &ShopData::OnClickBuyGold);
  fields.Action("OnClickBuyFaith", this, &ShopData::OnClickBuyFaith);
  fields.Action("OnClickBuyDiamond", this, &ShopData::OnClickBuyDiamond);
}

// --- creation, showing, hiding
// --------------------------------------------------------------------------------------------------

void ShopData::OnScreenInit() {
  if (!ShopUICanvas) ShopUICanvas = GetComponent<engine::Canvas>();
  FindPart(m_BtnClose, Object(), "Page/Close");
  if (m_BtnRefreshTc) FindPart(m_TxtRefreshTcPrice, m_BtnRefreshTc->Object(), "Cost/Amount");
  if (!m_Messages) m_Messages = Object().GetComponentInChildren<ShopMSG>(true);
  if (m_TabStrip) m_TabStrip->TabContents = m_TabPanels;
  ParseDisplayIds();
  // ParseDisplayIds has to run first, as the dots shown match the number of ids it read.
  for (size_t i = 0; i < MonsterDisplayDots.size(); ++i)
    SetShown(MonsterDisplayDots[i], i < m_AllMonsterDisplayList.size());
  for (size_t i = 0; i < m_Tabs.size(); ++i) {
    if (!m_Tabs[i]) continue;
    engine::SceneObject* button = m_Tabs[i]->Object().Find("Button");
    UI_Event& hub = UI_Event::Get(button ? *button : m_Tabs[i]->Object());
    // The tab's index travels with the click, so one handler serves all tabs. OnClickTab casts it
    // to eShopTab, which makes the order of m_Tabs the order of the enum.
    hub.SetData("TabIdx", static_cast<int32_t>(i));
    hub.onClick.Add(this, &ShopData::OnTabEvent);
  }
  // With no tab chosen yet, the first OnScreenShow opens the monster tab.
  TabType = eShopTab::eNone;
}

// All or nothing: empty text or a read error leaves the list empty, so no half-read ids reach the
// display.
void ShopData::ParseDisplayIds() {
  m_AllMonsterDisplayList.clear();
  const std::string text = ConfigLib::ConfigLibInterface::Instance().GetDisplayIds(1);
  if (text.empty()) return;
  shopcells::DisplayIds read = shopcells::ReadDisplayIds(text);
  if (!read.error.empty()) {
    DebugUtils::Error("Shop display ids: " + read.error);
    return;
  }
  m_AllMonsterDisplayList = std::move(read.ids);
}

void ShopData::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  WidenUiCamera();
  InitModelCamera();
  SetShown(m_CloseTutorialArrow, false);
  SetShown(m_TabTutorialArrow, false);
  CurrencyManager& currencies = *CurrencyManager::Instance();
  SetShown(m_SuppliesGauge, currencies.SuppliesLimit > 0);
  SetShown(m_FaithGauge, currencies.FaithLimit > 0);
  m_State = eShopState::Idle;
  SetShown(m_ClickBg, false);
  // Read before the tab is refreshed below, because RefreshTcButton compares the player's diamonds
  // with it.
  m_RefreshTcPrice = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().TrainerCardRefreshPrice;
  // The refresh button's own price label, unless the layout names another.
  if (!m_TxtRefreshTcPrice && m_BtnRefreshTc) {
    if (engine::SceneObject* amount = m_BtnRefreshTc->Object().Find("Cost/Amount"))
      m_TxtRefreshTcPrice = engine::Ref<engine::Label>(amount->GetComponent<engine::Label>());
  }
  if (m_TxtRefreshTcPrice) ShowText(m_TxtRefreshTcPrice.Get(), base::Format("{0}", m_RefreshTcPrice));
  TutorialManager::Instance()->TriggerStart(eTutorialStartCond::ShopOpen);
  DisableSceneCam();
  SetMonseterDisplayTier(0);
  InitMonsterModel();
  SetDisplayState(eShopDisplayState::Appear);
  // ClickTab returns at once for the tab already in TabType, so a shop shown again has to refresh
  // its card or treasure list here directly.
  switch (TabType) {
    case eShopTab::eCard:
      RefreshTcPage(true);
      break;
    case eShopTab::eTreasure:
      RefreshTreasureList(true);
      break;
    case eShopTab::eNone:
      ClickTab(eShopTab::eMonster);
      break;
    default:
      break;
  }
  m_DisplayIdx = 0;
  // During tutorial steps 40 and 90 the monster list moves on by one card, the distance SetJumpPos
  // uses for kJumpGold on this tab.
  if (IsTutorialStep(TutorialManager::Instance()->CurStep())) SetJumpPos(eShopTab::eMonster, kJumpGold);
  PreloadUniverse();
}

void ShopData::WidenUiCamera() {
  engine::Camera* ui = TorvCanvas::UICam();
  // m_UiClip holds the former planes and also marks that they are changed. Without the test a
  // second call would save -300 and 300 as the planes to give back.
  if (!ui || m_UiClip) return;
  m_UiClip = engine::Vec2{ui->NearClip(), ui->FarClip()};
  ui->SetOrthographic(true);
  ui->SetClipPlanes(kShopNear, kShopFar);
}

// Closing calls this and hiding does too; a second call finds m_UiClip empty and changes nothing.
void ShopData::RestoreUiCamera() {
  engine::Camera* ui = TorvCanvas::UICam();
  if (ui && m_UiClip) ui->SetClipPlanes(m_UiClip->x, m_UiClip->y);
  m_UiClip.reset();
}

void ShopData::OnScreenHide() {
  RestoreUiCamera();
  DestroyPresentation();
  DestroyDisplayModel();
  DestroyDisplayCard();
  DestroyRenderTex();
  // Hiding only switches the display camera off; OnClickCloseButton destroys it.
  if (m_DisplayCam) m_DisplayCam->Object().SetActive(false);
  EnableSceneCam();
  DropPendingLoads();
}

bool ShopData::HandleDeviceBack() {
  // Outside Idle the press is used up without closing the shop, so back cannot break into whatever
  // the shop is busy with.
  if (m_State != eShopState::Idle) return true;
  OnClickCloseButton();
  return true;
}

void ShopData::OnClickCloseButton() {
  RestoreUiCamera();
  HideScreen(true);
  MenuManagerTorv::Instance()->CloseMenu<ShopData>(0);
  if (m_DisplayCam) engine::Destroy(m_DisplayCam->Object());
  m_DisplayCam = nullptr;
  DestroyDisplayEffect();
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UIClose,
                                             static_cast<int>(eTutorialUIId::Shop));
  // A jump from the battle preparation brings its screens back and ends the jump.
  const ShopManager& shop = *ShopManager::Instance();
  const eBattleMode mode = BattleStatsManager::instance().BattleMode();
  // Each jump flag counts only in its own battle mode: stamina in Pve or Event, keys in Pvp. A
  // flag that is set in another mode does not bring the battle screens back.
  const bool pveJump = (mode == eBattleMode::Pve || mode == eBattleMode::Event) && shop.InPveJumpToBuyStamina;
  const bool pvpJump = mode == eBattleMode::Pvp && shop.InPvpJumpToBuyKey;
  if (pveJump || pvpJump) BattlePrepBtn::BackFromShop();
}

void ShopData::SetSortingOrder(int32_t order) {
  // Above the screen that opened it, but never above the message boxes and the waiting icon, which every
  // purchase opens over the shop.
  if (ShopUICanvas) ShopUICanvas->SetSortOrder(std::min(order, kHighestSortingOrder));
}

// --- tabs
// -------------------------------------------------------------------------------------------------------

void ShopData::OnTabEvent(engine::PointerEventData& data, UI_Event& hub) {
  (void)data;
  OnClickTab(hub.GetData<int32_t>("TabIdx"));
}

// The way in for taps and jumps, with the conditions for the card tab. ClickTab has none of them,
// so code that calls it directly skips the checks.
void ShopData::OnClickTab(int32_t tab) {
  if (tab < 0 || tab >= kTabCount) return;
  const auto chosen = static_cast<eShopTab>(tab);
  if (chosen == eShopTab::eCard) {
    if (CityObjManager::Instance().GetMaxResearchLabLv() < 1) {
      MsgBox::Instance().OpenPopupMsg(Text(kRuneLabWarningText));
      return;
    }
    // A list that runs out at this very second counts as out of date. The return leaves TabType
    // alone; RefreshTCFinished opens the tab later through ClickTab, past this test.
    if (ShopManager::Instance()->NextRefreshRecruitTime <= GameTime::GetSecTime()) {
      // The tab follows when the fresh list arrives.
      RequestTcList(0);
      return;
    }
  }
  ShowStripTab(chosen);
  ClickTab(chosen);
}

// Tells the strip which tab is active; TabType and the list change only in ClickTab, so callers
// pair the two.
void ShopData::ShowStripTab(eShopTab tab) {
  const auto index = static_cast<size_t>(tab);
  if (!m_TabStrip || index >= m_Tabs.size() || !m_Tabs[index]) return;
  m_TabStrip->OnSetActiveTab(m_Tabs[index].Get());
}

void ShopData::ClickTab(eShopTab tab) {
  if (tab == TabType) return;
  SetDisplayState(eShopDisplayState::None);
  // Leaving a tab drops the model or card it displayed. The display state was set to None
  // beforehand and returns to Appear below for the two tabs that have a display.
  if (tab != eShopTab::eMonster) DestroyDisplayModel();
  if (tab != eShopTab::eCard) DestroyDisplayCard();
  TabType = tab;
  // The data must be loaded before RefreshList, which counts its entries.
  LoadTabData(tab);
  RefreshList(tab);
  if (tab == eShopTab::eCard) {
    SetDisplayState(eShopDisplayState::Appear);
    RefreshTcButton();
    TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::ClickCardTab, -1);
  } else if (tab == eShopTab::eMonster) {
    InitMonsterModel();
    SetDisplayState(eShopDisplayState::Appear);
  }
}

// Loads a tab's data the first time it opens. Card and medal rows are counted from ShopManager and
// shields from the screen's fields, so for them just the flag is set.
void ShopData::LoadTabData(eShopTab tab) {
  const auto index = static_cast<size_t>(tab);
  if (index >= m_DataInitialized.size() || m_DataInitialized[index]) return;
  if (tab == eShopTab::eTreasure) LoadTreasureData();
  if (tab == eShopTab::eMonster) LoadMonsterData();
  m_DataInitialized[index] = true;
}

ScrollList* ShopData::ListOf(eShopTab tab) const {
  const auto index = static_cast<size_t>(tab);
  if (index >= static_cast<size_t>(kTabCount) || index >= m_Lists.size()) return nullptr;
  return m_Lists[index].Get();
}

void ShopData::RefreshList(eShopTab tab) {
  ScrollList* list = ListOf(tab);
  if (!list || !list->sampleItem) return;
  ShopManager& shop = *ShopManager::Instance();
  size_t count = 0;
  switch (tab) {
    case eShopTab::eMonster:
      count = avliableMonsterCrates.size();
      break;
    case eShopTab::eCard:
      count = shop.TCRecruitDatas.size();
      break;
    case eShopTab::eTreasure:
      count = avliableTreasure.size();
      break;
    case eShopTab::eMedal:
      count = shop.MedalDatas.size();
      break;
    case eShopTab::eShield:
      // The offers the screen is configured with.
      count = avliableShields.size();
      break;
    default:
      return;
  }
  // The order matters: capacity and spacing are set before InitTheList, so that the new rows are
  // set out with them.
  list->sampleItem->parentListCapacity = static_cast<int32_t>(count);
  list->ClearTheList();
  FitWholeCards(*list, count);
  list->InitTheList();
}

void ShopData::LoadMonsterData() {
  avliableMonsterCrates.clear();
  // Just the id is kept; a row looks up the live record by it, so a change in free chances needs
  // no reload here.
  for (const auto& [id, row] : ConfigLib::ConfigLibInterface::Instance().GetShopMonsterCrateDatas())
    avliableMonsterCrates.push_back(MonsterCrateData{id});
}

// Lists the store packs first and the resource refills after them, an order SetJumpPos relies on
// when it counts packs to find a refill row. It starts by emptying the list, so a repeated call
// does not double the rows.
void ShopData::LoadTreasureData() {
  avliableTreasure.clear();
  IAPManager* iap = IAPManager::Instance();
  for (const auto& [id, row] : IAPManager::GetAllPaymentTableDatas()) {
    const engine::StoreProduct* product = iap ? iap->FindProductByPId(row) : nullptr;
    // The price and its text come from the store's product, so a pack the store does not know
    // cannot be listed.
    if (!product || !row.InShop) continue;
    TreasureData pack;
    pack.itemTitle = row.Title;
    pack.itemDescription = row.Description;
    pack.itemLogo = row.Icon;
    pack.isIAP = true;
    pack.itemSubType = row.Type;
    pack.itemProductId = row.ProductId;
    pack.itemAmount = row.Amount;
    pack.itemPriceString = product->priceText;
    pack.itemPrice = static_cast<float>(product->price);
    if (row.Type == IAPManager::kNovicePackageType) {
      // The starter pack is offered only while it stands: before its end, with purchases left.
      const TorvProtocol::NovicePackageData& offer = ShopManager::Instance()->NoviceData;
      // An offer ending at the current second is already over: with EndTime 1000 the pack shows at
      // 999 and not at 1000.
      if (offer.EndTime <= GameTime::GetSecTime() || offer.LeftTimes < 1) continue;
      pack.itemEndTime = offer.EndTime;
      pack.itemBuyChancesLeft = offer.LeftTimes;
    }
    avliableTreasure.push_back(std::move(pack));
  }
  for (const auto& [id, row] : ConfigLib::ConfigLibInterface::Instance().GetShopResourceDatas()) {
    TreasureData refill;
    refill.itemTitle = row.Name;
    refill.itemDescription = row.Description;
    refill.itemLogo = row.Icon;
    refill.isIAP = false;
    refill.itemSubType = row.Type;
    refill.itemTargetPer = row.Amount;
    avliableTreasure.push_back(std::move(refill));
  }
}

// Reads the packs again whatever the loaded flag says, since the starter offer can end or be used
// up. With clearAll the list is rebuilt; without it only the rows already there are redrawn.
void ShopData::RefreshTreasureList(bool clearAll) {
  LoadTreasureData();
  m_DataInitialized[static_cast<size_t>(eShopTab::eTreasure)] = true;
  if (clearAll) {
    RefreshList(eShopTab::eTreasure);
    return;
  }
  RedrawRows(eShopTab::eTreasure);
}

void ShopData::RefreshTcPage(bool clearAll) {
  if (clearAll) {
    RefreshList(eShopTab::eCard);
  } else {
    RedrawRows(eShopTab::eCard);
  }
  RefreshTcButton();
}

// A row's place in itemsList is the data index it draws, so both must keep the same order. No rows
// are added or removed here; a change in count needs RefreshList.
void ShopData::RedrawRows(eShopTab tab) {
  ScrollList* list = ListOf(tab);
  if (!list) return;
  for (size_t i = 0; i < list->itemsList.size(); ++i) {
    if (ScrollListItem* row = list->itemsList[i].Get()) row->OnUpdateInfo(static_cast<int>(i));
  }
}

void ShopData::RefreshTcButton() {
  if (!m_BtnRefreshTc) return;
  // Grey is a sign only: the button's images change here, not whether it takes a press.
  const bool affordable = CurrencyManager::Instance()->Diamonds() >= m_RefreshTcPrice;
  for (engine::UIImage* image : m_BtnRefreshTc->Object().GetComponentsInChildren<engine::UIImage>(true))
    image->SetGray(!affordable);
}

// Clearing m_InRefreshTc lets the countdown run again. ClickTab does nothing when the card tab is
// already open, so RefreshTcPage is called as well to rebuild the list in either case.
void ShopData::RefreshTCFinished() {
  m_InRefreshTc = false;
  ShowStripTab(eShopTab::eCard);
  ClickTab(eShopTab::eCard);
  RefreshTcPage(true);
  MsgBox::Instance().CloseWaitingHint();
}

void ShopData::RefreshMedalShop() {
  // One request at a time: the flag stays up until RefreshMedalShopFinished lowers it, so repeated
  // calls do not open further waiting hints or send further requests.
  if (IsRefreshMedalShop) return;
  IsRefreshMedalShop = true;
  MsgBox::Instance().OpenWaitingHint();
  NetworkGame::RequestGetMedalShopStatus();
}

void ShopData::RefreshMedalShopFinished() {
  RefreshList(eShopTab::eMedal);
  MsgBox::Instance().CloseWaitingHint();
  IsRefreshMedalShop = false;
}

// Opens the treasure tab without choosing a row, unlike SetJumpPos, which scrolls to the rows of
// one resource.
void ShopData::OnClickBuyGold() {
  ShowStripTab(eShopTab::eTreasure);
  ClickTab(eShopTab::eTreasure);
}

void ShopData::OnClickBuyFaith() {
  ShowStripTab(eShopTab::eTreasure);
  ClickTab(eShopTab::eTreasure);
}

void ShopData::OnClickBuyDiamond() {
  ShowStripTab(eShopTab::eTreasure);
  ClickTab(eShopTab::eTreasure);
}

void ShopData::OnOpenCrateOpeningRules() {
  if (m_Messages) m_Messages->OnDisplayMessageBoxNoButtons("Crate-Opening rules", "");
}

void ShopData::OnOpenCardPacksRules() {
  if (m_Messages) m_Messages->OnDisplayMessageBoxNoButtons("Pack-Opening rules", "");
}

// --- jumps
// ------------------------------------------------------------------------------------------------------

void ShopData::SetJumpPos(eShopTab tab, int32_t type) {
  // Has to come first: opening the tab fills avliableTreasure, whose packs are counted below.
  OnClickTab(static_cast<int32_t>(tab));
  if (tab == eShopTab::eMonster) {
    // On the monster tab the type chooses a distance, not a currency: kJumpDiamonds moves on by
    // four cards, kJumpGold by one. Both start from where the list stands.
    if (type == kJumpDiamonds) ScrollListTo(tab, kDrawMonsterRows, false, true);
    if (type == kJumpGold) ScrollListTo(tab, kTutorialCrateRows, false, false);
    return;
  }
  if (tab != eShopTab::eTreasure) return;
  int32_t packs = 0;
  for (const TreasureData& row : avliableTreasure)
    packs += row.isIAP ? 1 : 0;
  int32_t offset = 0;
  // With 4 packs listed, counting rows from 0, kJumpGold gives row 4, kJumpStamina row 7,
  // kJumpFaith row 8 and kJumpKeys row 11. Another type leaves 0 and goes to the start of the
  // list.
  switch (type) {
    case kJumpGold:
      offset = packs + kGoldRowOffset;
      break;
    case kJumpStamina:
      offset = packs + kStaminaRowOffset;
      break;
    case kJumpFaith:
      offset = packs + kFaithRowOffset;
      break;
    case kJumpKeys:
      offset = packs + kKeyRowOffset;
      break;
    default:
      break;
  }
  ScrollListTo(tab, static_cast<float>(offset), true, true);
}

void ShopData::ScrollListTo(eShopTab tab, float rows, bool fromStart, bool withSpacing) {
  ScrollList* list = ListOf(tab);
  if (!list || !list->sampleItem || !list->scrollContentGroup) return;
  const auto* sample = list->sampleItem->Object().GetComponent<engine::RectTransform>();
  const float width = sample ? sample->AuthoredSize().x : 0;
  // The content moves left by whole steps: with cards of 230, a gap of 20 and 4 rows, x drops by 4
  // * 250 = 1000. With withSpacing false the gap is left out and a row counts 230.
  const float step = width + (withSpacing ? list->distanceBetweenItems : 0);
  engine::RectTransform& content = *list->scrollContentGroup;
  engine::Vec2 position = content.AnchoredPosition();
  if (fromStart) position.x = 0;
  position.x -= rows * step;
  content.SetAnchoredPosition(position);
}

// --- each frame
// -------------------------------------------------------------------------------------------------------

void ShopData::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  UpdatePresentation();
  if (m_State == eShopState::Idle) {
    if (m_DisplayAgent) m_DisplayAgent->Object().SetActive(true);
    if (TabType == eShopTab::eMonster || TabType == eShopTab::eCard) ModelUpdate();
    UpdateNavArrows();
  } else if (m_DisplayAgent) {
    m_DisplayAgent->Object().SetActive(false);
  }
  UpdateRecruitCountdown();
  CheckPortalLoaded();
  UpdateTutorialGate();
}

void ShopData::UpdateRecruitCountdown() {
  // While a refresh runs the check is skipped; otherwise an expired list would be asked for again
  // on each frame until the reply came.
  if (TabType != eShopTab::eCard || m_InRefreshTc) return;
  const int64_t left = ShopManager::Instance()->NextRefreshRecruitTime - GameTime::GetSecTime();
  if (left < 1) {
    RequestTcList(0);
    return;
  }
  if (m_TxtRefreshTcTime)
    ShowText(m_TxtRefreshTcTime.Get(), GameTime::SecondToString2(static_cast<int32_t>(left)));
}

void ShopData::UpdateNavArrows() {
  const auto tab = static_cast<size_t>(TabType);
  // Arrows come in pairs by tab: tab 1 owns entries 2 and 3, the even one for back and the odd one
  // for forward. The pairs of other tabs are hidden first.
  for (size_t i = 0; i < m_NavArrows.size(); ++i) {
    if (i / 2 != tab) SetShown(m_NavArrows[i], false);
  }
  if (tab >= static_cast<size_t>(kListTabCount)) return;
  float x = 0;
  bool scrolls = false;
  if (ScrollList* list = ListOf(TabType); list && list->scrollRect && list->scrollContentGroup) {
    x = list->scrollRect->HorizontalNormalizedPosition();
    const auto* view = list->Object().GetComponent<engine::RectTransform>();
    // A list that fits its view has nothing to scroll to either way.
    scrolls = view && list->scrollContentGroup->Size().x > view->Size().x;
  }
  // x runs from 0 at the start to 1 at the end. At 0.03 only the forward arrow shows, at 0.5 both,
  // at 0.97 only the back one.
  if (2 * tab < m_NavArrows.size()) SetShown(m_NavArrows[2 * tab], scrolls && x >= kArrowEdge);
  if (2 * tab + 1 < m_NavArrows.size()) SetShown(m_NavArrows[2 * tab + 1], scrolls && x <= 1 - kArrowEdge);
}

// Works by exemption: UI events are switched off on each frame of the tutorial, and a button gets
// through by its IgnoreDisable.
void ShopData::UpdateTutorialGate() {
  const TutorialManager& tutorial = *TutorialManager::Instance();
  if (tutorial.AllFinished()) return;
  UI_Event::sDisableEvent = true;
  const int subStep = tutorial.CurSubStep();
  const bool closeLetThrough = subStep == kCloseSubStep || subStep == kCloseLaterSubStep;
  // Set both ways, so the close button shuts again once its sub-step has passed.
  if (m_BtnClose) UI_Event::Get(m_BtnClose->Object()).IgnoreDisable = closeLetThrough;
  SetShown(m_CloseTutorialArrow, closeLetThrough);
  if (IsTutorialStep(tutorial.CurStep()) && !m_Tabs.empty() && m_Tabs[0]) {
    // Must be the same object OnScreenInit attached the click to, the "Button" child or else the
    // tab itself; an exemption on another object would not let the tap through.
    engine::SceneObject* button = m_Tabs[0]->Object().Find("Button");
    UI_Event::Get(button ? *button : m_Tabs[0]->Object()).IgnoreDisable = true;
  }
}
