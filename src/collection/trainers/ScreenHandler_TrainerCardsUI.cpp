/*
 * Runs the trainer card screen: it binds the buttons, sets the opening look and turns clicks into
 * server requests, calls to the monster detail screen or a rebuilt view. The screen either browses
 * or feeds cards to upgrade one, and m_bIsUpgrading tells which; the sort panel, the tabs, the
 * back key and the frame update all depend on it. Lock, equip and take-off act on
 * m_curFocusTrainer, which may be null. Tutorial steps close some of the buttons, and the frame
 * update points the tutorial arrows at the next thing to press.
 */
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"

#include "collection/model/MonsterInfo.h"
#include "collection/trainers/TrainerCardsScreenParts.h"
#include "collection/trainers/TrainerWidgets.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/facade/NetworkGame.h"
#include "ui/UIText.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(ScreenHandler_TrainerCardsUI);
TORV_SCREEN(ScreenHandler_TrainerCardsUI, "TrainerCardsUI");

using namespace trainercards;

// Opens the screen for all categories with no monster given. The screen is shown before the view
// is filled, and null comes back when the menu could not be made.
ScreenHandler_TrainerCardsUI* ScreenHandler_TrainerCardsUI::OpenAll() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TrainerCardsUI>(true);
  if (!screen) return nullptr;
  screen->ShowScreen();
  screen->RefreshTrainerView(Category::eAll, nullptr, nullptr);
  return screen;
}

// The base class adds its fields first. The two actions at the end make their handlers reachable
// by name, beside the buttons that OnScreenInit binds to the same methods.
void ScreenHandler_TrainerCardsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_BtnBackground", m_BtnBackground).Add("m_BtnClose", m_BtnClose);
  fields.Add("m_CardSlotTemplate", m_CardSlotTemplate)
      .Add("m_CardGrid", m_CardGrid)
      .Add("m_PageRow", m_PageRow);
  fields.Add("m_BtnPageLeft", m_BtnPageLeft)
      .Add("m_BtnPageRight", m_BtnPageRight)
      .Add("m_TextPage", m_TextPage);
  fields.Add("m_TextCount", m_TextCount)
      .Add("m_BtnSort", m_BtnSort)
      .Add("m_TabRow", m_TabRow)
      .Add("m_Tabs", m_Tabs);
  fields.Add("m_AttributRoot", m_AttributRoot).Add("m_TextName", m_TextName).Add("m_ImgType", m_ImgType);
  fields.Add("m_ImgIcon", m_ImgIcon)
      .Add("m_ImgEquipped", m_ImgEquipped)
      .Add("m_TypeBgImgAry", m_TypeBgImgAry);
  fields.Add("m_TypeBgFrameImgAry", m_TypeBgFrameImgAry).Add("m_StarController", m_StarController);
  fields.Add("m_TextLevel", m_TextLevel).Add("m_BtnLock", m_BtnLock).Add("m_ImgFavBg", m_ImgFavBg);
  fields.Add("m_ImgFavLock", m_ImgFavLock).Add("m_TextFav", m_TextFav).Add("m_TextUnFav", m_TextUnFav);
  fields.Add("m_SpriteLock", m_SpriteLock).Add("m_SpriteUnLock", m_SpriteUnLock);
  fields.Add("m_ValueSlotTemplate", m_ValueSlotTemplate).Add("m_ValueRoot", m_ValueRoot);
  fields.Add("m_TextPassive", m_TextPassive).Add("m_TextSetPassive", m_TextSetPassive);
  fields.Add("m_ColorSkilDes", m_ColorSkilDes)
      .Add("m_BtnUpgrade", m_BtnUpgrade)
      .Add("m_BtnEquip", m_BtnEquip);
  fields.Add("m_BtnUnEquip", m_BtnUnEquip).Add("m_Tooltip", m_Tooltip).Add("m_ArrowClose", m_ArrowClose);
  fields.Add("m_ArrowEquip", m_ArrowEquip).Add("m_ArrowUpgrade", m_ArrowUpgrade);
  fields.Add("m_ArrowUpgradeConfirm", m_ArrowUpgradeConfirm).Add("m_ArrowFinalConfirm", m_ArrowFinalConfirm);
  fields.Add("m_ArrowCard", m_ArrowCard)
      .Add("m_BrowseLayout", m_BrowseLayout)
      .Add("m_FeedLayout", m_FeedLayout);
  fields.Add("m_BasicInfo", m_BasicInfo).Add("m_TextUpgradedLv", m_TextUpgradedLv);
  fields.Add("m_UpgradeArrow", m_UpgradeArrow)
      .Add("m_FaithInfo", m_FaithInfo)
      .Add("m_TextFaith", m_TextFaith);
  fields.Add("m_ExpBarRoot", m_ExpBarRoot).Add("m_ExpSlider", m_ExpSlider).Add("m_ExpBarPad", m_ExpBarPad);
  fields.Add("m_ExpBar", m_ExpBar).Add("m_TextNextLv", m_TextNextLv).Add("m_FeedTips", m_FeedTips);
  fields.Add("m_TextInstruction", m_TextInstruction).Add("m_TextMaterialCount", m_TextMaterialCount);
  fields.Add("m_BtnConfirmCheck", m_BtnConfirmCheck).Add("m_BtnCancelUpgrade", m_BtnCancelUpgrade);
  fields.Add("m_ConfirmWindow", m_ConfirmWindow).Add("m_ConfirmSlotTemplate", m_ConfirmSlotTemplate);
  fields.Add("m_ConfirmSlotRoot", m_ConfirmSlotRoot).Add("m_TextConfirmFaith", m_TextConfirmFaith);
  fields.Add("m_BtnConfirmUpgrade", m_BtnConfirmUpgrade).Add("m_BtnCloseConfirm", m_BtnCloseConfirm);
  fields.Add("m_UpgradeEft", m_UpgradeEft).Add("m_UpgradeEftDuration", m_UpgradeEftDuration);
  fields.Add("m_TextCurLevel", m_TextCurLevel).Add("m_ColorExpInterpolate", m_ColorExpInterpolate);
  fields.Action("onClickClose", this, &ScreenHandler_TrainerCardsUI::onClickClose);
  fields.Action("onClickCloseConfirmWindow", this, &ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow);
}

// --- opening ---

void ScreenHandler_TrainerCardsUI::OnScreenInit() {
  // Skips a button that is not set, and removes this screen's earlier handlers first, so running
  // the init again does not make one click call its method twice.
  auto bind = [this](const engine::Ref<engine::Button>& button,
                     void (ScreenHandler_TrainerCardsUI::*method)()) {
    if (!button) return;
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, [this, method] { (this->*method)(); });
  };
  bind(m_BtnBackground, &ScreenHandler_TrainerCardsUI::onClickBackground);
  bind(m_BtnClose, &ScreenHandler_TrainerCardsUI::onClickClose);
  bind(m_BtnPageLeft, &ScreenHandler_TrainerCardsUI::onClickPageLeft);
  bind(m_BtnPageRight, &ScreenHandler_TrainerCardsUI::onClickPageRight);
  bind(m_BtnSort, &ScreenHandler_TrainerCardsUI::onClickSort);
  bind(m_BtnLock, &ScreenHandler_TrainerCardsUI::onClickLock);
  bind(m_BtnUpgrade, &ScreenHandler_TrainerCardsUI::onClickUpgrade);
  bind(m_BtnEquip, &ScreenHandler_TrainerCardsUI::onClickEquip);
  bind(m_BtnUnEquip, &ScreenHandler_TrainerCardsUI::onClickUnEquip);
  bind(m_BtnConfirmCheck, &ScreenHandler_TrainerCardsUI::onClickShowConfirmWindow);
  bind(m_BtnCancelUpgrade, &ScreenHandler_TrainerCardsUI::onClickCancelUpgrade);
  bind(m_BtnConfirmUpgrade, &ScreenHandler_TrainerCardsUI::onClickConfirmUpgrade);
  bind(m_BtnCloseConfirm, &ScreenHandler_TrainerCardsUI::onClickCloseConfirmWindow);
  // The order has to match m_Tabs, as button and method are paired by index alone: attack,
  // defence, HP, agility. The loop stops at the shorter of the two, so fewer tabs do no harm and
  // extra ones stay unbound.
  void (ScreenHandler_TrainerCardsUI::*tabs[])() = {
      &ScreenHandler_TrainerCardsUI::onClickTabAtk, &ScreenHandler_TrainerCardsUI::onClickTabDef,
      &ScreenHandler_TrainerCardsUI::onClickTabHp, &ScreenHandler_TrainerCardsUI::onClickTabAgl};
  for (size_t i = 0; i < m_Tabs.size() && i < std::size(tabs); ++i)
    bind(m_Tabs[i], tabs[i]);

  // From here the opening look is set piece by piece, because a screen used before may still show
  // feeding parts, an open confirm window or tutorial arrows.
  Show(m_TabRow, false);
  Show(m_PageRow, false);
  if (m_CardSlotTemplate) m_CardSlotTemplate->Object().SetActive(false);
  if (m_ValueSlotTemplate) m_ValueSlotTemplate->Object().SetActive(false);
  if (m_ConfirmSlotTemplate) m_ConfirmSlotTemplate->Object().SetActive(false);
  ShowLabel(m_TextUpgradedLv, false);
  Show(m_UpgradeArrow, false);
  for (const auto* arrow : {&m_ArrowClose, &m_ArrowEquip, &m_ArrowUpgrade, &m_ArrowUpgradeConfirm,
                            &m_ArrowFinalConfirm, &m_ArrowCard})
    Show(*arrow, false);
  Show(m_ExpBarRoot, false);
  if (m_ExpBarPad) m_ExpBarPad->Object().SetActive(false);
  Show(m_FaithInfo, false);
  Show(m_FeedTips, false);
  Show(m_ConfirmWindow, false);
  if (m_Tooltip) m_Tooltip->HideTooltip();
  Show(m_BasicInfo, true);
  ShowText(m_TextSetPassive.Get(), "");
  if (m_BtnUpgrade) m_BtnUpgrade->Object().SetActive(true);
  // Both equip buttons start hidden; the click handlers call ShowEquipButtons after a change to
  // set them anew.
  if (m_BtnEquip) m_BtnEquip->Object().SetActive(false);
  if (m_BtnUnEquip) m_BtnUnEquip->Object().SetActive(false);
  Show(m_UpgradeEft, false);
  Show(m_BrowseLayout, true);
  Show(m_FeedLayout, false);
  // Has to agree with the layouts just set, browse shown and feed hidden, since the back key and
  // OnUpdate go by this flag and not by the layouts.
  m_bIsUpgrading = false;
}

void ScreenHandler_TrainerCardsUI::OnScreenHide() {
  // Neither task may go on working on a hidden screen. The handles are emptied as well, so a later
  // stop does not refer to a task that has already ended.
  StopTask(m_DetailTask);
  StopTask(m_EffectTask);
  m_DetailTask = {};
  m_EffectTask = {};
}

// --- buttons ---

bool ScreenHandler_TrainerCardsUI::RefusedWhileFed(const TrainerCard& card) const {
  // A card sent as a material is the server's to take: locked or worn now, it would still be gone with the
  // answer, and a monster would wear a card that no longer exists.
  if (!NetworkGame::IsTrainerBeingFed(card.UId)) return false;
  // The check also tells the player why nothing happens, so a caller only has to return when it
  // gets true.
  Toast(Words("TC_Warning_BeingFed"));
  return true;
}

// The focus is tested before RefusedWhileFed, which takes a reference. Only the request goes out
// here; the card and its lock icon are not changed by this click.
void ScreenHandler_TrainerCardsUI::onClickLock() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  if (!m_curFocusTrainer || RefusedWhileFed(*m_curFocusTrainer)) return;
  NetworkGame::RequestLockTrainer(m_curFocusTrainer->UId);
}

// Stays open at kTutorialFirstSlotStep, where locking, taking off and sorting are closed.
void ScreenHandler_TrainerCardsUI::onClickEquip() {
  if (Step() == kTutorialEquipStep) return;
  if (m_curFocusTrainer && RefusedWhileFed(*m_curFocusTrainer)) return;
  // The detail screen does the actual equipping; without one, or without a focused card, that part
  // is skipped.
  if (MonsterDetailController* detail = DetailController(); detail && m_curFocusTrainer)
    detail->OnTrainerChooseClicked(m_curFocusTrainer);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::EquipTrainer, -1);
  // Every slot with a card is redrawn and not just the focused one, as putting one card on can
  // change the mark on another.
  for (TrainerUICardSlot* slot : m_curSlotList)
    if (slot->BoundTCInfo()) slot->RefreshSlot(slot->BoundTCInfo());
  ShowEquipButtons();
}

void ScreenHandler_TrainerCardsUI::onClickUnEquip() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  if (MonsterDetailController* detail = DetailController(); detail && m_curFocusTrainer)
    detail->UnequiptedTrainer(m_curFocusTrainer);
  for (TrainerUICardSlot* slot : m_curSlotList)
    if (slot->BoundTCInfo()) slot->RefreshSlot(slot->BoundTCInfo());
  ShowEquipButtons();
  // Reads the flag after the detail screen has handled the card, so the badge shows the new state.
  if (m_curFocusTrainer) Show(m_ImgEquipped, m_curFocusTrainer->Equiped);
}

void ScreenHandler_TrainerCardsUI::onClickSort() {
  if (Step() == kTutorialFirstSlotStep || Step() == kTutorialEquipStep) return;
  OpenSortPanel();
}

void ScreenHandler_TrainerCardsUI::OpenSortPanel() {
  auto* panel = MenuManagerTorv::Instance()->CreateMenu<TrainerSortUI>(true);
  if (!panel) return;
  panel->ShowScreen();
  // The callback holds a checked reference instead of a bare `this`, because the sort panel is a
  // menu of its own and may outlast this screen. If the screen is gone, confirming does nothing.
  panel->RegFun(
      [self = engine::Ref<ScreenHandler_TrainerCardsUI>(this)] {
        if (self) self->onConfirmSort();
      },
      nullptr);
  // Choosing by type makes sense while feeding or in the view of all categories; a view of a
  // single category has already fixed the type.
  panel->SetTypeBtnsEnable(m_bIsUpgrading || m_curCategory == Category::eAll);
}

void ScreenHandler_TrainerCardsUI::onConfirmSort() {
  // Keeps the category and the monster, so a new sort order changes the arrangement and not what
  // the screen is about.
  RefreshTrainerView(m_curCategory, m_curMonsterInfo, nullptr);
}

// Does not set m_curCategory itself: the callback gets the old and the new category, in that
// order, and without a callback no view is switched from here. Feeding is left before the callback
// runs, so its receiver finds the screen browsing.
void ScreenHandler_TrainerCardsUI::switchTab(TrainerCategory category) {
  if (category == m_curCategory) return;
  if (m_bIsUpgrading) {
    switchUpgrading(false);
    // The picks of the feeding left behind would otherwise come back with the next one, though they may have
    // been locked or put on a monster since.
    ClearFeeding();
  }
  if (m_cbOnSwitchTab) m_cbOnSwitchTab(static_cast<int32_t>(m_curCategory), static_cast<int32_t>(category));
}

// The screen is hidden at once, while the menu itself is closed with kCloseDelay. The tutorial is
// told last, under the id kTrainerScreenClosed.
void ScreenHandler_TrainerCardsUI::onClickClose() {
  HideScreen();
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_TrainerCardsUI>(kCloseDelay);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::UIClose, kTrainerScreenClosed);
}

// A tap beside the cards closes the tooltip only; the screen stays open.
void ScreenHandler_TrainerCardsUI::onClickBackground() {
  if (m_Tooltip) m_Tooltip->HideTooltip();
}

bool ScreenHandler_TrainerCardsUI::HandleDeviceBack() {
  // Each press of the back key undoes one layer. The confirm window is tested first because it can
  // be open while m_bIsUpgrading is set: the first press then closes the window, the next cancels
  // the feeding, and another goes to the base class. The result is true in all three cases, so the
  // key counts as handled.
  if (m_ConfirmWindow && m_ConfirmWindow->ActiveSelf()) {
    onClickCloseConfirmWindow();
  } else if (m_bIsUpgrading) {
    onClickCancelUpgrade();
  } else {
    ScreenHandlerUI5::HandleDeviceBack();
  }
  return true;
}

void ScreenHandler_TrainerCardsUI::OnUpdate() {
  // The arrows are worked out anew every frame from the tutorial's sub-step, so no handler has to
  // hide one when the step moves on.
  const int32_t sub = SubStep();
  Show(m_ArrowEquip, sub == 3104);
  Show(m_ArrowUpgrade, sub == kTutorialFirstSlotSubStep);
  Show(m_ArrowFinalConfirm, sub == kTutorialFirstSlotSubStep);
  // Unlike the two arrows above, this one waits until at least one material is picked.
  Show(m_ArrowUpgradeConfirm, sub == kTutorialFirstSlotSubStep && !m_dicUpgradeSlaves.empty());
  Show(m_ArrowClose, sub == 3154);
  // Points at the cards in two cases: no card to upgrade and no slot selected, or a card to
  // upgrade but no material yet. At sub-step 3153 it shows at first, goes when a slot is selected,
  // returns when m_upgradeMaster is set, and goes again with the first material.
  Show(m_ArrowCard,
       Step() == kTutorialEquipStep && sub <= 3153 &&
           ((!m_upgradeMaster && !m_curSelectedSlot) || (m_upgradeMaster && m_dicUpgradeSlaves.empty())));
  // Fed with the frame's time so that the upgrade display advances at the same pace at any frame
  // rate; it rests while browsing.
  if (m_bIsUpgrading) updateUpgradeInfo(GetTime().DeltaTime());
}
