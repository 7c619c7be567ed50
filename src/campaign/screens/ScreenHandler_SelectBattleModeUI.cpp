/*
 * Moves between battle modes with a stack of panels whose bottom entry is the main panel. A tap on
 * raids or campaign records the battle mode, creates that mode's menu and hands its panel to
 * PushPanel, which hides the one below; going back pops it again. Closing has two routes:
 * CloseScreen hides the top panel and lets its OnClose lead to DestroyPanel, while OnClickCloseBtn
 * also brings the main screen back and closes the related menus directly. Stack entries can turn
 * null when their own menu goes, so DropGonePanels runs before the top one is used.
 */
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/PVPManager.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/MapDetailUI.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "campaign/screens/PveListController.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/ui/MonsterSortUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "shop/currency/CurrencyManager.h"
#include "textidx/CampaignMap.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_SelectBattleModeUI);
TORV_SCREEN(ScreenHandler_SelectBattleModeUI, "SelectBattleModeUI");

namespace {

constexpr engine::Color kGreyed{0.55f, 0.55f, 0.55f, 1};
constexpr engine::Color kPlain{1, 1, 1, 1};

ScreenHandler_MainUI* MainScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

// Null both for an unbound button and for an object without a Button component; that button's tap
// is then left unhooked.
UI_Event* HubOf(const engine::Ref<engine::SceneObject>& button) {
  auto* selectable = button ? button->GetComponent<engine::Button>() : nullptr;
  return selectable ? UI_Event::Get(selectable) : nullptr;
}

}  // namespace

void ScreenHandler_SelectBattleModeUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel).Add("m_BGPanel", m_BGPanel).Add("m_BackPanel", m_BackPanel);
  fields.Add("BtnPvp", BtnPvp).Add("BtnPve", BtnPve).Add("BtnClose", BtnClose).Add("PvpCost", PvpCost);
  fields.Add("TxtPvpCost", TxtPvpCost).Add("TitleText", TitleText).Add("PvpLock", PvpLock);
  fields.Add("TutorArrowPve", TutorArrowPve).Add("PvpImage", PvpImage);
  fields.Action("OnClickEventsBtn", this, &ScreenHandler_SelectBattleModeUI::OnClickEventsBtn);
  fields.Action("OnClickBack", this, &ScreenHandler_SelectBattleModeUI::OnClickBack);
  fields.Action("OnClickBackArrow", this, &ScreenHandler_SelectBattleModeUI::OnClickBackArrow);
  fields.Action("OnClickCloseBtn", this, &ScreenHandler_SelectBattleModeUI::OnClickCloseBtn);
}

void ScreenHandler_SelectBattleModeUI::OnScreenInit() {
  if (!m_BGPanel) DebugUtils::Error("bg is missing. Please fix in editor.");
  if (!m_MainPanel) DebugUtils::Error("main panel missing. Please set in editor.");
  if (m_MainPanel) m_MainPanel->Init();
  if (m_BGPanel) m_BGPanel->Init();
  if (m_BackPanel) m_BackPanel->Init();
  // The main panel becomes the bottom of the stack and the back methods don't pop it, so a size
  // above 1 means that a mode panel lies on top.
  if (m_MainPanel) {
    m_PanelStack.push_back(m_MainPanel.Get());
    SetPrimaryRevealer(m_MainPanel.Get());
  }
  if (UI_Event* hub = HubOf(BtnPvp))
    hub->onClick.Add(
        this, [this](engine::PointerEventData& data, UI_Event& event) { OnClickPvPBtn(&data, &event); });
  UI_Event* pve = HubOf(BtnPve);
  if (pve)
    pve->onClick.Add(
        this, [this](engine::PointerEventData& data, UI_Event& event) { OnClickPveBtn(&data, &event); });

  TutorialManager& tutorial = *TutorialManager::Instance();
  // This flag is static, so it reaches beyond this screen's own buttons. During the sub-step of
  // the first campaign battle the campaign button is exempted from it, as the tutorial arrow shown
  // below belongs to that tap.
  UI_Event::sDisableEvent = !tutorial.AllFinished();
  const bool firstBattle = tutorial.CurSubStep() == PVEManager::kFirstPveSubStep;
  if (pve && firstBattle) pve->IgnoreDisable = true;

  PVEManager& pve_ = *PVEManager::getInst();
  // The same section rule as in OnClickPvPBtn, written the other way round: above 3 - 1 = 2. A
  // highest passed section of 2 leaves the lock on; 3 takes it off unless the raids are on a
  // break.
  if (BattleStatsManager::instance().IsPvpOpen() && pve_.GetPassHighestSid() > kPvpOpenSection - 1) {
    SetShown(PvpLock, false);
    SetShown(PvpCost, false);
    ShowText(TxtPvpCost.Get(), base::Format("{0}", PVPManager::getInst()->CurrentSearchCost));
  } else {
    SetShown(PvpLock, true);
    SetShown(PvpCost, false);
  }
  SetShown(TutorArrowPve, firstBattle);
  MenuManagerTorv::Instance()->CreateMenu<PveUI>(false);
  if (pve_.JustEndBattleMode == 1 || pve_.JustEndBattleMode == 2) pve_.CheckNeedTipToEvolve();
}

void ScreenHandler_SelectBattleModeUI::OnScreenShow() {
  ScreenHandlerUI5::OnScreenShow();
  // Checked at every show, since the gold may have changed since init. The tint doesn't block the
  // tap; OnClickPvPBtn tests the cost itself and shows a warning.
  if (PvpImage) PvpImage->SetColor(PVPManager::getInst()->CheckPVPCost() ? kPlain : kGreyed);
}

void ScreenHandler_SelectBattleModeUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  CloseScreen();
}

// The device's back key leaves the whole screen, even with a mode panel on top; popping a single
// panel is left to the back arrow.
bool ScreenHandler_SelectBattleModeUI::HandleDeviceBack() {
  OnClickCloseBtn();
  return true;
}

void ScreenHandler_SelectBattleModeUI::OnClickAttackIcon() {
  if (m_MainPanel && !m_MainPanel->IsHidden()) {
    OnClickCloseBtn();
    return;
  }
  SetVisible(true);
  if (m_BGPanel) m_BGPanel->ShowPanel();
  if (m_MainPanel) m_MainPanel->ShowPanel();
  if (ScreenHandler_MainUI* main = MainScreen()) main->HideScreen(true);
}

// Raids are refused at the first condition that fails, in the order tutorial, section, break,
// gold, key, so one message shows at a time; an unfinished tutorial gives none. The key is checked
// here but not spent.
void ScreenHandler_SelectBattleModeUI::OnClickPvPBtn(engine::PointerEventData* eventData, UI_Event* event) {
  (void)eventData, (void)event;
  if (!TutorialManager::Instance()->AllFinished()) return;
  const TextManager& texts = TextManager::GetInstance();
  BattleStatsManager& stats = BattleStatsManager::instance();
  if (PVEManager::getInst()->GetPassHighestSid() < kPvpOpenSection) {
    MsgBox::Instance().OpenPopupMsg(texts.GetText(TextIdx::SelectBattleMode_PvpLocked));
    return;
  }
  if (!stats.IsPvpOpen()) {
    // The clamp covers a break whose end has passed while the raids aren't marked open yet: an end
    // of 1000 at time 1010 gives -10, shown as 0.
    const int64_t left = std::max<int64_t>(0, stats.PvpBreakEndTime() - GameTime::GetSecTime());
    MsgBox::Instance().OpenPopupMsg(base::Format(texts.GetText(TextIdx::SelectBattleMode_PvpBreak),
                                                 GameTime::SecondToString(static_cast<int32_t>(left))));
    return;
  }
  if (!PVPManager::getInst()->CheckPVPCost()) {
    if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      pop->Show(texts.GetText("Warning_GoldDeficit"));
    return;
  }
  if (CurrencyManager::Instance()->Keys() > 0) {
    // Set once the checks have passed, so a refused tap leaves the former battle mode in place.
    stats.SetBattleMode(eBattleMode::Pvp);
    PVPManager::getInst()->m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::NORMAL;
    if (auto* raids = MenuManagerTorv::Instance()->CreateMenu<PvpUI>(true)) {
      if (raids->m_PvpListController)
        raids->m_PvpListController->InitByOpenType(PVPManager::PVP_OPEN_TYPE::NORMAL);
      PushPanel(raids->m_PvpPanel.Get());
    }
    return;
  }
  MsgBox::Instance().OpenMsgBox(eMsgStyle::YesNo, texts.GetText(TextIdx::SelectBattleMode_NoKeyTitle),
                                texts.GetText(TextIdx::SelectBattleMode_NoKeyText),
                                [this] { GotoShopBuyKeys(); }, {});
}

void ScreenHandler_SelectBattleModeUI::OnClickPveBtn(engine::PointerEventData* eventData, UI_Event* event) {
  (void)eventData, (void)event;
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  if (auto* map = MenuManagerTorv::Instance()->CreateMenu<PveUI>(true)) PushPanel(map->m_PvePanel.Get());
}

void ScreenHandler_SelectBattleModeUI::OnClickEventsBtn() {
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Event);
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}

// The remaining panels keep their order. Callers use back() without a null test, so this has to
// run first.
void ScreenHandler_SelectBattleModeUI::DropGonePanels() {
  std::erase_if(m_PanelStack, [](const engine::Ref<CanvasGroupRevealer>& panel) { return !panel; });
}

void ScreenHandler_SelectBattleModeUI::PushPanel(CanvasGroupRevealer* panel) {
  // A null panel is refused before anything changes; otherwise the current panel would be hidden
  // with nothing to replace it.
  if (!panel) return;
  DropGonePanels();
  SetCloseBtnVisible(false);
  SetShown(TitleText, false);
  if (!m_PanelStack.empty()) m_PanelStack.back()->HidePanel();
  panel->Init();
  panel->ShowPanel();
  m_PanelStack.push_back(panel);
  if (m_BackPanel) m_BackPanel->ShowPanel();
}

void ScreenHandler_SelectBattleModeUI::OnClickBack() {
  DropGonePanels();
  SetCloseBtnVisible(true);
  SetShown(TitleText, true);
  // With the main panel and the map on the stack, the map is hidden and removed, the size falls to
  // 1 and the main panel returns without the back panel. With a third panel on top, that one goes
  // and the second is shown again.
  if (m_PanelStack.size() > 1) {
    m_PanelStack.back()->HidePanel();
    m_PanelStack.pop_back();
  }
  if (m_PanelStack.size() > 1) {
    m_PanelStack.back()->ShowPanel();
  } else {
    if (m_MainPanel) m_MainPanel->ShowPanel();
    if (m_BackPanel) m_BackPanel->HidePanel();
  }
}

// The returns matter: a controller's own handler already pops the panel, and going on to
// OnClickBack would pop a second one. A top panel with neither controller is popped directly.
void ScreenHandler_SelectBattleModeUI::OnClickBackArrow() {
  DropGonePanels();
  if (m_PanelStack.size() > 1)
    if (auto* map = m_PanelStack.back()->Object().GetComponent<PveListController>()) {
      map->OnClickBack();  // which pops the map's panel from here
      return;
    }
  if (m_PanelStack.size() > 1)
    if (auto* raids = m_PanelStack.back()->Object().GetComponent<PvpListController>()) {
      raids->OnClickBack();  // which pops the raid panel from here
      return;
    }
  OnClickBack();
}

void ScreenHandler_SelectBattleModeUI::CloseScreen() {
  DropGonePanels();
  if (m_PanelStack.empty()) return;
  CanvasGroupRevealer* top = m_PanelStack.back().Get();
  // A second call can come while a panel is still closing. Dropping the earlier subscription keeps
  // DestroyPanel from being bound twice.
  if (m_Closing) m_Closing->OnClose.RemoveAll(this);
  m_Closing = top;
  // Subscribed before HidePanel, so an OnClose raised during that call isn't missed.
  top->OnClose.Add(this, &ScreenHandler_SelectBattleModeUI::DestroyPanel);
  top->HidePanel();
  if (m_BGPanel) m_BGPanel->HidePanel();
}

// Runs from the top panel's OnClose. It unsubscribes first, so that hiding the same panel again in
// the loop can't call back into it, then cuts the stack down to its bottom entry and closes this
// menu.
void ScreenHandler_SelectBattleModeUI::DestroyPanel(CanvasGroupRevealer& panel) {
  panel.OnClose.RemoveAll(this);
  m_Closing = nullptr;
  DropGonePanels();
  while (m_PanelStack.size() > 1) {
    m_PanelStack.back()->HidePanel();
    m_PanelStack.pop_back();
  }
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_SelectBattleModeUI>(0);
}

void ScreenHandler_SelectBattleModeUI::SetCloseBtnVisible(bool visible) {
  SetShown(BtnClose, visible);
}

void ScreenHandler_SelectBattleModeUI::UpdatePvpSearchCost(int32_t cost) {
  ShowText(TxtPvpCost.Get(), base::Format("{0}", cost));
}

// The main screen returns before the menus go, and this screen's own menu is the last one closed.
// The lines after that use no members of this object, nor does GotoShopBuyKeys once this returns,
// so they don't depend on it still existing.
void ScreenHandler_SelectBattleModeUI::OnClickCloseBtn() {
  CloseScreen();
  if (ScreenHandler_MainUI* main = MainScreen()) main->ShowScreen();
  auto* menus = MenuManagerTorv::Instance();
  menus->CloseMenu<MapDetailUI>(0);
  menus->CloseMenu<LevelSelectUI>(0);
  menus->CloseMenu<PveUI>(0);
  menus->CloseMenu<MonsterSelectorUI>(0);
  menus->CloseMenu<MonsterSortUI>(0);
  menus->CloseMenu<PvpUI>(0);
  menus->CloseMenu<ScreenHandler_SelectBattleModeUI>(0);
  if (CityManager* city = CityManager::Instance(); city && city->OverlayUICam)
    city->OverlayUICam->SetDepth(0);
}

void ScreenHandler_SelectBattleModeUI::GotoShopBuyKeys() {
  OnClickCloseBtn();
  if (ScreenHandler_MainUI* main = MainScreen())
    main->OpenShopAt(ShopData::eShopTab::eTreasure, ShopData::kJumpKeys);
}
