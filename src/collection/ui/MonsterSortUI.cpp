/*
 * Connects the buttons of the sort panel to the shared settings in MonsterSortLogic. Registering
 * handlers on the screen starts the controller's Init, which binds the buttons and files the
 * filter and criterion buttons in two maps by their setting. A filter or criterion press is traced
 * back to its setting by comparing scene objects, the setting is changed, and the toggles are
 * redrawn from the settings. The buttons keep no state of their own, so the settings remain the
 * one source of what is lit.
 */
#include "collection/ui/MonsterSortUI.h"

#include <utility>

#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(MonsterSlotsSortController);
TORV_COMPONENT(MonsterSortUI);
TORV_SCREEN(MonsterSortUI, "MonsterSortUI");

void MonsterSlotsSortController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_BtnN", m_BtnN).Add("m_BtnR", m_BtnR).Add("m_BtnSR", m_BtnSR).Add("m_BtnSSR", m_BtnSSR);
  fields.Add("m_BtnStar4", m_BtnStar4).Add("m_BtnStar5", m_BtnStar5).Add("m_BtnStar6", m_BtnStar6);
  fields.Add("m_BtnStar7", m_BtnStar7).Add("m_BtnStar8", m_BtnStar8);
  fields.Add("m_BtnAttacker", m_BtnAttacker).Add("m_BtnRanger", m_BtnRanger).Add("m_BtnMage", m_BtnMage);
  fields.Add("m_BtnSupport", m_BtnSupport).Add("m_BtnTank", m_BtnTank).Add("m_BtnRaider", m_BtnRaider);
  fields.Add("m_BtnLevel", m_BtnLevel).Add("m_BtnStar", m_BtnStar).Add("m_BtnAwaken", m_BtnAwaken);
  fields.Add("m_BtnClass", m_BtnClass).Add("m_BtnATK", m_BtnATK).Add("m_BtnPDef", m_BtnPDef);
  fields.Add("m_BtnCri", m_BtnCri).Add("m_BtnArrival", m_BtnArrival).Add("m_BtnRarity", m_BtnRarity);
  fields.Add("m_BtnElement", m_BtnElement).Add("m_BtnHP", m_BtnHP).Add("m_BtnSPD", m_BtnSPD);
  fields.Add("m_BtnAGL", m_BtnAGL).Add("m_BtnCRD", m_BtnCRD).Add("m_BtnSort", m_BtnSort);
  fields.Add("m_BtnDescending", m_BtnDescending).Add("m_BtnAscending", m_BtnAscending);
  fields.Add("m_SelectedButtonImg", m_SelectedButtonImg).Add("m_UnSelectedButtonImg", m_UnSelectedButtonImg);
  fields.Add("m_BtnClose", m_BtnClose);
}

// Removing the old listener first lets Init run any number of times. With two listeners on a
// filter button, one press would turn its flag from 0 to 1 and straight back to 0. A null button
// is skipped, so a layout may leave controls out.
void MonsterSlotsSortController::Rebind(engine::Button* btn, std::function<void()> call) {
  if (!btn) return;
  // Only the panel's own listener is replaced, so that the button keeps its click sound.
  btn->OnClick.RemoveAll(this);
  btn->OnClick.Add(this, [call = std::move(call)] { call(); });
}

// The map entry is what lets the click handler get from the pressed object back to its flag, and
// RefreshUI from the flag to its button. A repeated call for the same key replaces the entry.
void MonsterSlotsSortController::AddShowHideListener(engine::Button* btn,
                                                     eMonsterSortShowHide meSortShowHide) {
  if (!btn) return;
  m_SortShowHideDic.insert_or_assign(meSortShowHide, engine::Ref<engine::Button>(btn));
  engine::SceneObject* object = &btn->Object();
  Rebind(btn, [this, object] { onShowOrHideButtonsClicked(object); });
}

void MonsterSlotsSortController::AddSortListener(engine::Button* btn, eMonsterSortBy meSortBy) {
  if (!btn) return;
  m_BtnDic.insert_or_assign(meSortBy, engine::Ref<engine::Button>(btn));
  engine::SceneObject* object = &btn->Object();
  Rebind(btn, [this, object] { onSortByButtonClicked(object); });
}

// The direction buttons go into no map, because their handler and RefreshUI compare with the two
// fields directly.
void MonsterSlotsSortController::AddSortWayListener(engine::Button* btn) {
  if (!btn) return;
  engine::SceneObject* object = &btn->Object();
  Rebind(btn, [this, object] { onSortWayButtonClicked(object); });
}

void MonsterSlotsSortController::Init() {
  using S = eMonsterSortShowHide;
  // The key beside each button also serves as the index of its flag in the saved list, so a wrong
  // pairing would make a button hide some other kind.
  const std::pair<engine::Button*, S> filters[] = {{m_BtnN.Get(), S::eSortShowHide_N},
                                                   {m_BtnR.Get(), S::eSortShowHide_R},
                                                   {m_BtnSR.Get(), S::eSortShowHide_SR},
                                                   {m_BtnSSR.Get(), S::eSortShowHide_SSR},
                                                   {m_BtnStar4.Get(), S::eSortShowHide_Star4},
                                                   {m_BtnStar5.Get(), S::eSortShowHide_Star5},
                                                   {m_BtnStar6.Get(), S::eSortShowHide_Star6},
                                                   {m_BtnStar7.Get(), S::eSortShowHide_Star7},
                                                   {m_BtnStar8.Get(), S::eSortShowHide_Star8},
                                                   {m_BtnAttacker.Get(), S::eSortShowHide_Attacker},
                                                   {m_BtnRanger.Get(), S::eSortShowHide_Ranger},
                                                   {m_BtnMage.Get(), S::eSortShowHide_Mage},
                                                   {m_BtnSupport.Get(), S::eSortShowHide_Support},
                                                   {m_BtnTank.Get(), S::eSortShowHide_Tank},
                                                   {m_BtnRaider.Get(), S::eSortShowHide_Rider}};
  for (const auto& [button, key] : filters)
    AddShowHideListener(button, key);
  // The awaken button is not offered: the lists do not sort by awaken level from this panel.
  using B = eMonsterSortBy;
  const std::pair<engine::Button*, B> criteria[] = {
      {m_BtnLevel.Get(), B::eSortBy_Level},     {m_BtnATK.Get(), B::eSortBy_ATK},
      {m_BtnStar.Get(), B::eSortBy_Star},       {m_BtnClass.Get(), B::eSortBy_Class},
      {m_BtnPDef.Get(), B::eSortBy_PDef},       {m_BtnCri.Get(), B::eSortBy_CRT},
      {m_BtnArrival.Get(), B::eSortBy_Arrival}, {m_BtnRarity.Get(), B::eSortBy_Rarity},
      {m_BtnElement.Get(), B::eSortBy_Element}, {m_BtnHP.Get(), B::eSortBy_HP},
      {m_BtnSPD.Get(), B::eSortBy_SPD},         {m_BtnAGL.Get(), B::eSortBy_AGL},
      {m_BtnCRD.Get(), B::eSortBy_CRD}};
  for (const auto& [button, key] : criteria)
    AddSortListener(button, key);
  AddSortWayListener(m_BtnDescending.Get());
  AddSortWayListener(m_BtnAscending.Get());
  Rebind(m_BtnSort.Get(), [this] { Sort(); });
  Rebind(m_BtnClose.Get(), [this] { CloseButtonClicked(); });
  // The redraw comes last because it walks the two maps that the calls above fill.
  RefreshUI();
}

// The picture is swapped on the image that sits on the button's own object; a button without one
// there keeps its look but still works.
void MonsterSlotsSortController::Look(engine::Button* btn, bool selected) const {
  if (!btn) return;
  if (auto* image = btn->Object().GetComponent<engine::UIImage>())
    image->SetSprite(selected ? m_SelectedButtonImg : m_UnSelectedButtonImg);
}

void MonsterSlotsSortController::RefreshUI() {
  MonsterSortLogic& settings = MonsterSortLogic::Instance();
  eMonsterSortBy current = settings.ItemSortBy();
  // The comparer kept from the last sort carries its own copy of the criterion, which is brought
  // in line here on every redraw.
  if (auto& comparer = settings.LastComparer()) comparer->m_SrotBy = current;
  const std::vector<int32_t>& flags = settings.SortShowHide();
  for (const auto& [key, button] : m_SortShowHideDic) {
    size_t at = static_cast<size_t>(key);
    // The flags mean "hide", so the look is inverted: with flags {0, 1}, key 0 is lit, key 1 is
    // unlit, and key 2, past the end of the list, is lit as well.
    Look(button.Get(), at >= flags.size() || flags[at] < 1);  // selected: that kind is shown
  }
  // Only one criterion can be active, so all are unlit before the current one is lit. If the
  // current criterion has no button in the map, none stays lit.
  for (const auto& [key, button] : m_BtnDic)
    Look(button.Get(), false);
  if (auto found = m_BtnDic.find(current); found != m_BtnDic.end()) Look(found->second.Get(), true);
  // Any direction other than ascending lights the descending button, so exactly one of the two is
  // lit.
  bool ascending = settings.SortWay() == eMonsterSortWay::eSortWay_Ascending;
  Look(m_BtnAscending.Get(), ascending);
  Look(m_BtnDescending.Get(), !ascending);
}

// Filters are independent of each other: a press flips one flag and leaves the rest alone. The
// list is held by reference, so the change lands in the shared settings at once. An object that
// matches no button changes nothing and only causes a redraw.
void MonsterSlotsSortController::onShowOrHideButtonsClicked(engine::SceneObject* btn) {
  for (const auto& [key, button] : m_SortShowHideDic) {
    if (!button || &button->Object() != btn) continue;
    std::vector<int32_t>& flags = MonsterSortLogic::Instance().SortShowHide();
    size_t at = static_cast<size_t>(key);
    // A list saved before every flag existed is shorter; the missing ones show their kind.
    if (flags.size() < static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count))
      flags.resize(static_cast<size_t>(eMonsterSortShowHide::eSortShowHide_Count), 0);
    // Any non-zero value counts as hidden, so both 1 and 2 go back to 0, and 0 becomes 1. The
    // resize above guarantees that the index exists.
    flags.at(at) = flags.at(at) != 0 ? 0 : 1;
    break;
  }
  RefreshUI();
}

// Unlike a filter, a criterion replaces the previous one, and pressing the active one again does
// not switch it off.
void MonsterSlotsSortController::onSortByButtonClicked(engine::SceneObject* btn) {
  for (const auto& [key, button] : m_BtnDic) {
    if (!button || &button->Object() != btn) continue;
    MonsterSortLogic::Instance().SetSortBy(key);
    break;
  }
  RefreshUI();
}

// Each button sets its own direction instead of flipping the current one, so a second press on the
// same button changes nothing.
void MonsterSlotsSortController::onSortWayButtonClicked(engine::SceneObject* btn) {
  MonsterSortLogic& settings = MonsterSortLogic::Instance();
  if (m_BtnDescending && btn == &m_BtnDescending->Object())
    settings.SetSortWay(eMonsterSortWay::eSortWay_Descending);
  else if (m_BtnAscending && btn == &m_BtnAscending->Object())
    settings.SetSortWay(eMonsterSortWay::eSortWay_Ascending);
  RefreshUI();
}

// The owner's handler runs before the save, so a setting it changes is saved too. The save happens
// even when no handler is registered.
void MonsterSlotsSortController::Sort() {
  if (OnSortClicked) OnSortClicked();
  MonsterSortLogic::Instance().Save();
}

void MonsterSlotsSortController::CloseButtonClicked() {
  if (OnCloseClicked) OnCloseClicked();
}

// --- the screen --------------------------------------------------------------------------------------------

void MonsterSortUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_MonsterSortUIController", m_MonsterSortUIController);
}

// The controller has to be found before RegFun is called, since RegFun does nothing without one.
void MonsterSortUI::OnScreenInit() {
  ScreenHandlerUI5::OnScreenInit();
  // The layout may carry the controller on the screen's own object.
  if (!m_MonsterSortUIController)
    m_MonsterSortUIController = Object().GetComponent<MonsterSlotsSortController>();
}

// Both handlers are replaced together, so passing an empty one removes the previous owner's. Init
// follows each time, which also brings the toggles up to date with the settings.
void MonsterSortUI::RegFun(MonsterSlotsSortController::SortEventHandler sort,
                           MonsterSlotsSortController::CloseEventHandler close) {
  if (!m_MonsterSortUIController) return;
  m_MonsterSortUIController->OnSortClicked = std::move(sort);
  m_MonsterSortUIController->OnCloseClicked = std::move(close);
  m_MonsterSortUIController->Init();
}

// Only the owner's handlers are dropped. The buttons stay bound, so presses still change the
// settings and the sort button still saves them.
void MonsterSortUI::ClearFun() {
  if (!m_MonsterSortUIController) return;
  m_MonsterSortUIController->OnSortClicked = nullptr;
  m_MonsterSortUIController->OnCloseClicked = nullptr;
}

// The screen is shown only if it is hidden, so a call on an open panel is just a redraw.
void MonsterSortUI::RefreshUI() {
  if (!IsVisible()) SetVisible(true);
  if (m_MonsterSortUIController) m_MonsterSortUIController->RefreshUI();
}
