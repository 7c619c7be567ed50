/*
 * Runs the monster collection as a group of menus that close together, with a stack of modes
 * deciding whether the detail panel or the preview selector is in front. OnScreenShow creates the
 * detail menu and hands its panel to the selector; the entry points then set m_Mode, push it and
 * show panels, and OnClickBack returns to the mode below. Closing has two stages: CloseScreen
 * hides the panels and clears the stack, then DestroyPanel, run from a panel's OnClose, closes the
 * menus. m_Mode must be set before PushModeToStack or UpdateForMode, because both read the member.
 */
#include "collection/management/ScreenHandler_MonsterManagementUI.h"

#include <algorithm>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/detail/DetailCommon.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailSkillUI.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/grid/MonsterPanelTester.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/preview/MonsterPreviewSelector.h"
#include "collection/trainers/TrainerWidgets.h"
#include "collection/ui/MonsterSortUI.h"
#include "collection/ui/requirements/ConsumableReqDetailUI.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/MonsterEvolveController.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "collection/ui/upgrade/SuccessScreens.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/UI_Event.h"

TORV_COMPONENT(ScreenHandler_MonsterManagementUI);
TORV_SCREEN(ScreenHandler_MonsterManagementUI, "MonsterManagement/MonsterManagementUI");

namespace {

using monsterdetail::Menus;

// While the tutorial's current step is one of these, CloseScreen returns before doing anything, so
// the back key and the buy buttons cannot close the screen either.
constexpr int32_t kTutorialHeldSteps[] = {310, 315};
constexpr int32_t kCloseArrowSubStep = 854;
constexpr int32_t kClosedByMonsterScreens = 2;
// Depth given to the city's overlay UI camera when this screen closes after a jump from a PvE or
// event battle.
constexpr float kOverlayDepthAfterPveJump = -0.5f;

bool TutorialHoldsTheScreen() {
  const int32_t step = TutorialManager::Instance()->CurStep();
  return std::find(std::begin(kTutorialHeldSteps), std::end(kTutorialHeldSteps), step) !=
         std::end(kTutorialHeldSteps);
}

// Looks the menu up first, so DestroyPanel can list every menu that might be open without checking
// which ones are.
template <class Screen>
void CloseIfOpen() {
  if (Menus().FindMenu<Screen>()) Menus().CloseMenu<Screen>(0);
}

}  // namespace

// Names are registered as plain strings, so renaming a member or handler in code leaves its
// registered name unchanged.
void ScreenHandler_MonsterManagementUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MonsterBGPanel", m_MonsterBGPanel)
      .Add("m_MonstersPreviewSelectorPanel", m_MonstersPreviewSelectorPanel);
  fields.Add("m_BackRevealer", m_BackRevealer).Add("m_BackButton", m_BackButton);
  fields.Add("TutorArrowClose", TutorArrowClose).Add("m_MonsterBGFGPanel", m_MonsterBGFGPanel);
  fields.Add("m_CloseBtn", m_CloseBtn).Add("BtnBuyFaith", BtnBuyFaith).Add("BtnBuyDiamond", BtnBuyDiamond);
  fields.Add("DontAutoClose", DontAutoClose).Add("m_Mode", m_Mode);
  fields.Action("OnClickMonstersIcon", this, &ScreenHandler_MonsterManagementUI::OnClickMonstersIcon);
  fields.Action("OnShowBattlePrep", this, &ScreenHandler_MonsterManagementUI::OnShowBattlePrep);
  fields.Action("ShowBattlePrepMenuManagement", this,
                &ScreenHandler_MonsterManagementUI::ShowBattlePrepMenuManagement);
  fields.Action("OnClickBack", this, &ScreenHandler_MonsterManagementUI::OnClickBack);
  fields.Action("CloseScreen", this, &ScreenHandler_MonsterManagementUI::CloseScreen);
}

// Returns null when the menu cannot be created. Showing comes before OnClickMonstersIcon because
// OnScreenShow creates the detail menu, while OnClickMonstersIcon merely looks it up and would
// find no panel to open.
ScreenHandler_MonsterManagementUI* ScreenHandler_MonsterManagementUI::Open() {
  auto* screen = Menus().CreateMenu<ScreenHandler_MonsterManagementUI>(true);
  if (!screen) return nullptr;
  screen->ShowScreen();
  screen->OnClickMonstersIcon();
  return screen;
}

// --- set-up and showing ---

void ScreenHandler_MonsterManagementUI::OnScreenInit() {
  // A missing panel is logged and set-up goes on; later uses test the reference again, so the
  // screen runs without that part.
  if (!m_MonsterBGPanel) DebugUtils::Error("m_MonsterBGPanel is missing. Please fix in editor.");
  if (!m_MonstersPreviewSelectorPanel) DebugUtils::Error("Monsters panel missing. Please set in editor.");
  m_MonsterPanelTester = GetComponent<MonsterPanelTester>();
  FindPart(BtnBuyFaith, Object(), "FaithGauge/Add");
  FindPart(BtnBuyDiamond, Object(), "DiamondGauge/Add");
  if (m_MonstersPreviewSelectorPanel) {
    m_MonstersPreviewSelectorPanel->Init();
    m_MonstersPreviewSelectorPanel->OnOpen.Add(this,
                                               &ScreenHandler_MonsterManagementUI::PopulateMonstersPanel);
    // The lambda turns the event's reference into the pointer UpdateForMode takes. Running it on
    // each opening hides the detail panel again unless the mode is Details.
    m_MonstersPreviewSelectorPanel->OnOpen.Add(this,
                                               [this](CanvasGroupRevealer& panel) { UpdateForMode(&panel); });
    m_MonstersPreviewSelectorPanel->OnClose.Add(this, &ScreenHandler_MonsterManagementUI::ClearMonstersPanel);
  }
  if (m_MonsterBGPanel) {
    m_MonsterBGPanel->Init();
    SetPrimaryRevealer(m_MonsterBGPanel.Get());
  }
  if (m_BackButton) m_BackButton->OnClick.Add(this, &ScreenHandler_MonsterManagementUI::OnClickBack);
  if (TutorArrowClose) TutorArrowClose->SetActive(false);
  if (BtnBuyFaith)
    UI_Event::Get(BtnBuyFaith->Object())
        .onClick.Add(this, &ScreenHandler_MonsterManagementUI::OnClickBuyFaith);
  if (BtnBuyDiamond)
    UI_Event::Get(BtnBuyDiamond->Object())
        .onClick.Add(this, &ScreenHandler_MonsterManagementUI::OnClickBuyDiamond);
  // Starts with closing enabled, so OnScreenClose leads into CloseScreen until DestroyPanel raises
  // the flag for its own close.
  DontAutoClose = false;
}

void ScreenHandler_MonsterManagementUI::OnScreenShow() {
  if (auto* main = Menus().FindMenu<ScreenHandler_MainUI>()) main->HideScreen(true);
  auto* detail = Menus().CreateMenu<MonsterDetailUI>(true);
  if (!detail || !detail->m_MonsterDetailPanel) return;
  CanvasGroupRevealer& panel = *detail->m_MonsterDetailPanel;
  panel.Init();
  // The detail panel starts hidden, which OnClickMonstersIcon relies on: it takes a visible detail
  // panel as a request to close.
  panel.HidePanel(true);
  if (m_MonstersPreviewSelectorPanel) {
    if (auto* selector = m_MonstersPreviewSelectorPanel->GetComponent<MonsterPreviewSelector>())
      selector->SetMonsterDetailUI(&panel, detail->m_MonsterDetailController.Get());
  }
  // Once a panel: every opening of the detail panel, whoever starts it, records the detail mode.
  if (m_SubscribedDetailPanel.Get() != &panel) {
    panel.OnOpenStart.Add(this, &ScreenHandler_MonsterManagementUI::PushDetailModeToStack);
    m_SubscribedDetailPanel = &panel;
  }
}

void ScreenHandler_MonsterManagementUI::OnScreenClose(bool) {
  if (!DontAutoClose) CloseScreen();
}

// Reports the key as handled even when a held tutorial step made CloseScreen do nothing, so the
// press is not offered as unhandled.
bool ScreenHandler_MonsterManagementUI::HandleDeviceBack() {
  CloseScreen();
  return true;
}

void ScreenHandler_MonsterManagementUI::OnDestroy() {
  if (m_MonstersPreviewSelectorPanel) {
    m_MonstersPreviewSelectorPanel->OnOpen.RemoveAll(this);
    m_MonstersPreviewSelectorPanel->OnClose.RemoveAll(this);
  }
  // The detail menu was created by this screen in OnScreenShow, so it is removed along with it.
  Menus().RemoveMenu<MonsterDetailUI>();
  if (m_BackButton) m_BackButton->OnClick.Remove(this, &ScreenHandler_MonsterManagementUI::OnClickBack);
}

void ScreenHandler_MonsterManagementUI::OnUpdate() {
  if (!TutorArrowClose || TutorialManager::Instance()->AllFinished()) return;
  const bool upgradeOpen = Menus().IsMenuEnabled<MonsterUpgradeUI>();
  // The arrow shows during its one tutorial sub-step, and not while the upgrade menu is enabled.
  TutorArrowClose->SetActive(TutorialManager::Instance()->CurSubStep() == kCloseArrowSubStep && !upgradeOpen);
}

// Looks the panel up afresh on each call and returns null once the detail menu is gone, so callers
// must test the result.
CanvasGroupRevealer* ScreenHandler_MonsterManagementUI::DetailPanel() const {
  auto* detail = Menus().FindMenu<MonsterDetailUI>();
  return detail ? detail->m_MonsterDetailPanel.Get() : nullptr;
}

// --- modes ---

bool ScreenHandler_MonsterManagementUI::Stacked(eMode mode) const {
  return std::find(m_ModeStack.begin(), m_ModeStack.end(), mode) != m_ModeStack.end();
}

void ScreenHandler_MonsterManagementUI::ShowBackPanel(bool shown) {
  if (!m_BackRevealer) return;
  if (shown) {
    m_BackRevealer->ShowPanel();
  } else {
    m_BackRevealer->HidePanel();
  }
}

// Pushes m_Mode, not the argument. A mode already in the stack is neither added again nor moved to
// the top: with [BattlePrep, Details] stacked, pushing BattlePrep changes nothing.
void ScreenHandler_MonsterManagementUI::PushModeToStack(eMode) {
  if (!Stacked(m_Mode)) m_ModeStack.push_back(m_Mode);
  // Back needs a mode beneath the current one, so its panel appears from the second entry on.
  if (m_ModeStack.size() >= 2) ShowBackPanel(true);
}

// Bound to the detail panel's OnOpenStart. When OnClickMonstersIcon opens the panel, Details is
// already stacked, so this second push adds nothing.
void ScreenHandler_MonsterManagementUI::PushDetailModeToStack(CanvasGroupRevealer&) {
  m_Mode = eMode::Details;
  PushModeToStack(m_Mode);
}

// Details leaves both panels as they are, since that mode's panel is opened by its own callers.
// Every other mode hides the detail panel and shows the selector.
void ScreenHandler_MonsterManagementUI::UpdateForMode(CanvasGroupRevealer*) {
  if (m_Mode == eMode::Details) return;
  if (CanvasGroupRevealer* detail = DetailPanel()) detail->HidePanel();
  if (m_MonstersPreviewSelectorPanel) m_MonstersPreviewSelectorPanel->ShowPanel();
}

void ScreenHandler_MonsterManagementUI::ShowMainContent() {
  ShowScreen();
  if (m_MonsterBGPanel) m_MonsterBGPanel->ShowPanel();
  if (m_MonstersPreviewSelectorPanel) m_MonstersPreviewSelectorPanel->ShowPanel();
}

// Works as a toggle: with the detail panel already visible it closes the screen, otherwise it
// fills the panel with the player's monsters and shows it.
void ScreenHandler_MonsterManagementUI::OnClickMonstersIcon() {
  m_Mode = eMode::Details;
  PushModeToStack(m_Mode);
  ShowScreen();
  if (m_MonsterBGPanel) m_MonsterBGPanel->ShowPanel();
  auto* detail = Menus().FindMenu<MonsterDetailUI>();
  if (detail && detail->m_MonsterDetailPanel && !detail->m_MonsterDetailPanel->IsHidden()) {
    // CloseScreen also clears the stack, so the Details entry pushed above does not linger unless
    // a tutorial step holds the screen.
    CloseScreen();
    return;
  }
  std::vector<std::shared_ptr<MonsterInfo>> monsters;
  // With no collection loaded the list stays empty and is still handed over, replacing whatever
  // the controller held.
  if (const auto& own = MonsterInfoLibrary::instance().GetMyMonsters()) {
    for (const auto& [id, monster] : *own)
      monsters.push_back(monster);
  }
  if (detail) {
    if (detail->m_MonsterDetailController)
      detail->m_MonsterDetailController->SetMonsterList(std::move(monsters));
    if (detail->m_MonsterDetailPanel) detail->m_MonsterDetailPanel->ShowPanel();
  }
  TutorialManager::Instance()->TriggerStart(eTutorialStartCond::MonsterUIOpen);
}

void ScreenHandler_MonsterManagementUI::OnShowBattlePrep() {
  // Set before any panel is shown, because the selector's OnOpen handler calls UpdateForMode,
  // which reads it.
  m_Mode = eMode::BattlePrep;
  PushModeToStack(m_Mode);
  ShowMainContent();
  UpdateForMode();
  if (auto* modes = Menus().FindMenu<ScreenHandler_SelectBattleModeUI>()) modes->HideScreen();
}

void ScreenHandler_MonsterManagementUI::ShowBattlePrepMenuManagement() {
  m_Mode = eMode::BattlePrepMonsterManagement;
  UpdateForMode();
  PushModeToStack(m_Mode);
}

// Drops the top mode and applies the one below. With [BattlePrep, Details], Details is popped,
// BattlePrep becomes current, the selector replaces the detail panel, and the back panel hides
// because one entry remains.
void ScreenHandler_MonsterManagementUI::OnClickBack() {
  // The log lists modes from the top of the stack down, so the current one normally comes first.
  std::string line = "stack=";
  for (auto mode = m_ModeStack.rbegin(); mode != m_ModeStack.rend(); ++mode)
    line += "[" + std::string(base::EnumName(*mode)) + "]";
  DebugUtils::Log(line);
  // A back with one mode stacked (battle preparation calls it directly) has nothing to go back to.
  if (m_ModeStack.size() < 2) return;
  m_ModeStack.pop_back();
  m_Mode = m_ModeStack.back();
  UpdateForMode();
  if (m_ModeStack.size() <= 1) ShowBackPanel(false);
}

// --- title ---

void ScreenHandler_MonsterManagementUI::SetMonsterBGFGPanelVisible(bool visible) {
  if (m_MonsterBGFGPanel) {
    // Stops a fade still running, which would otherwise compete with the new one over the same
    // panel's opacity.
    engine::KillTweens(*m_MonsterBGFGPanel);
    engine::FadeTo(*m_MonsterBGFGPanel, visible ? 1.0f : 0.0f, kTitleFade);
  }
  // The button switches at once rather than after the fade, so it cannot be pressed while the
  // title is fading out.
  if (m_CloseBtn) m_CloseBtn->SetInteractable(visible);
}

// Switches the title object on or off without a fade and leaves the close button's state alone,
// unlike SetMonsterBGFGPanelVisible.
void ScreenHandler_MonsterManagementUI::ShowHideTitlePanel(bool visible) {
  if (m_MonsterBGFGPanel) m_MonsterBGFGPanel->Object().SetActive(visible);
}

// Closes this screen first, then passes the purchase to the main screen's own handler.
void ScreenHandler_MonsterManagementUI::OnClickBuyFaith(engine::PointerEventData&, UI_Event&) {
  CloseScreen();
  if (auto* main = Menus().FindMenu<ScreenHandler_MainUI>()) main->OnClickBuyFaith();
}

void ScreenHandler_MonsterManagementUI::OnClickBuyDiamond(engine::PointerEventData&, UI_Event&) {
  CloseScreen();
  if (auto* main = Menus().FindMenu<ScreenHandler_MainUI>()) main->OnClickBuyDiamond();
}

// Clears the panel just when the tester's testing switch is on; otherwise closing the selector
// leaves its contents alone.
void ScreenHandler_MonsterManagementUI::ClearMonstersPanel(CanvasGroupRevealer&) {
  if (m_MonsterPanelTester && m_MonsterPanelTester->m_EnableForTesting)
    m_MonsterPanelTester->ClearMonstersPanel();
}

// --- closing ---

void ScreenHandler_MonsterManagementUI::CloseScreen() {
  if (TutorialHoldsTheScreen()) return;
  bool closing = false;
  if (m_MonstersPreviewSelectorPanel) {
    // Read before HidePanel, which may change the answer.
    closing = !m_MonstersPreviewSelectorPanel->IsHidden();
    // Removing before adding keeps a repeated CloseScreen from stacking up a second DestroyPanel
    // subscription.
    m_MonstersPreviewSelectorPanel->OnClose.Remove(this, &ScreenHandler_MonsterManagementUI::DestroyPanel);
    m_MonstersPreviewSelectorPanel->OnClose.Add(this, &ScreenHandler_MonsterManagementUI::DestroyPanel);
    m_MonstersPreviewSelectorPanel->HidePanel();
  }
  if (m_MonsterBGPanel) m_MonsterBGPanel->HidePanel();
  if (auto* detail = Menus().FindMenu<MonsterDetailUI>()) {
    if (detail->m_MonsterDetailPanel) {
      closing = closing || !detail->m_MonsterDetailPanel->IsHidden();
      detail->m_MonsterDetailPanel->OnClose.Remove(this, &ScreenHandler_MonsterManagementUI::DestroyPanel);
      detail->m_MonsterDetailPanel->OnClose.Add(this, &ScreenHandler_MonsterManagementUI::DestroyPanel);
      detail->m_MonsterDetailPanel->HidePanel();
    }
    if (detail->m_MonsterDetailController) {
      detail->m_MonsterDetailController->SetClassContentPanelVisible(false);
      detail->m_MonsterDetailController->SetStatsContentPanellVisible(false);
    }
  }
  m_ModeStack.clear();
  ShowBackPanel(false);
  PVEManager* pve = PVEManager::getInst();
  // After a jump from a PvE battle the main screen stays hidden. This test must come before the
  // switch below, which resets the flag.
  if (!pve || !pve->JumpToMonsterUpgrade_Pve) {
    if (auto* main = Menus().FindMenu<ScreenHandler_MainUI>()) main->ShowScreen();
  }
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UIClose, kClosedByMonsterScreens);
  if (pve) {
    switch (BattleStatsManager::instance().BattleMode()) {
      case eBattleMode::Pve:
      case eBattleMode::Event:
        if (pve->JumpToMonsterUpgrade_Pve) {
          if (CityManager* city = CityManager::Instance(); city && city->OverlayUICam)
            city->OverlayUICam->SetDepth(kOverlayDepthAfterPveJump);
          pve->JumpToMonsterUpgrade_Pve = false;
        }
        break;
      case eBattleMode::Pvp:
        // The PvP flag is just cleared; unlike the PvE jump, it changes neither the camera nor
        // whether the main screen is shown.
        pve->JumpToMonsterUpgrade_Pvp = false;
        break;
    }
  }
  // With neither panel up there is no closing to wait for: the family closes now.
  if (!closing && m_MonstersPreviewSelectorPanel) DestroyPanel(*m_MonstersPreviewSelectorPanel);
}

// Second stage, reached from whichever panel finishes closing first, or straight from CloseScreen.
// The panel argument is not used.
void ScreenHandler_MonsterManagementUI::DestroyPanel(CanvasGroupRevealer&) {
  if (m_MonstersPreviewSelectorPanel) {
    // Remove is repeated until it finds nothing. Both panels are unsubscribed before any menu
    // closes, so the other panel's OnClose cannot run this a second time.
    while (m_MonstersPreviewSelectorPanel->OnClose.Remove(this,
                                                          &ScreenHandler_MonsterManagementUI::DestroyPanel)) {
    }
  }
  if (CanvasGroupRevealer* detail = DetailPanel()) {
    while (detail->OnClose.Remove(this, &ScreenHandler_MonsterManagementUI::DestroyPanel)) {
    }
  }
  // The registry's close of this screen runs OnScreenClose, which must not start a second close.
  const bool keep = DontAutoClose;
  DontAutoClose = true;
  Menus().CloseMenu<ScreenHandler_MonsterManagementUI>(0);
  // Puts back the earlier value rather than false, so a flag that was already raised stays raised.
  DontAutoClose = keep;
  // These menus can be open on top of the screen, and each is closed just if found.
  CloseIfOpen<MonsterSortUI>();
  CloseIfOpen<MonsterDetailUI>();
  CloseIfOpen<MonsterUpgradeUI>();
  CloseIfOpen<EvolutionEffectUI>();
  CloseIfOpen<EvolutionsuccessfulUI>();
  CloseIfOpen<ScreenHandler_ConsumableReqDetailUI>();
  CloseIfOpen<MonsterEvolveUI>();
  CloseIfOpen<MonsterDetailSkillDesUI>();
  CloseIfOpen<TrainerSortUI>();
  // The page's live model stands in a screen of its own that passes the back key on to this one: left
  // open, it would stay over the city with nothing to take its back key.
  CloseIfOpen<MonsterDetail3DPreviewUI>();
}
