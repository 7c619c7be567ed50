/*
 * Switches the edited team through a row of buttons and copies monsters between the saved teams
 * and the preview selector. The teams are loaded on the first frame; a button tap, the opening of
 * the selector's panel or a cancel fills the previews from the saved data, so edits that weren't
 * saved are dropped. Saving goes the other way and writes the previews to the current team index.
 * MonsterTeamController puts a confirmation between the save button and the write, and the last
 * class adds a team title and the way back to the management screen.
 */
#include "campaign/teams/MonsterTeamController.h"

#include <string>

#include "campaign/SavedTeamInfo.h"
#include "campaign/teams/MonsterTeamBtn.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/preview/MonsterPreviewSelector.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterTeamControllerBase);
TORV_COMPONENT(MonsterTeamController);
TORV_COMPONENT(MonsterTeamControllerBattlePrepMonsterManagement);

namespace {

// Team indices start at 0 and titles at 1: index 2 gives "Team 3".
std::string TeamTitle(int32_t teamIdx) {
  return "Team " + std::to_string(teamIdx + 1);
}

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

void MonsterTeamControllerBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_TeamBtns", m_TeamBtns).Add("m_MonsterPreviewSelector", m_MonsterPreviewSelector);
}

SavedTeamInfo& MonsterTeamControllerBase::Teams() {
  if (!s_SavedTeamInfo) s_SavedTeamInfo = &SavedTeamInfo::instance();
  return *s_SavedTeamInfo;
}

void MonsterTeamControllerBase::OnCreate() {
  Teams();  // the first controller takes the shared teams
  Init();
  // A row that names no selector works on the one among its children; its panel's openings are followed.
  if (!m_MonsterPreviewSelector)
    m_MonsterPreviewSelector = Object().GetComponentInChildren<MonsterPreviewSelector>(true);
  // The setter is used even for a selector the layout has already bound, because it is what finds
  // the panel and subscribes to its openings.
  if (m_MonsterPreviewSelector) SetMonsterPreviewSelector(m_MonsterPreviewSelector.Get());
}

void MonsterTeamControllerBase::OnFirstFrame() {
  LoadSavedTeamInfo();
}

void MonsterTeamControllerBase::OnDestroy() {
  // The subscription captures this object, so it must go before the object does.
  if (m_SelectorPanel) m_SelectorPanel->OnOpen.RemoveAll(this);
}

void MonsterTeamControllerBase::Init() {
  for (const engine::Ref<MonsterTeamBtn>& button : m_TeamBtns)
    if (button) button->OnClicked.Add(this, &MonsterTeamControllerBase::OnTeamBtnClicked);
}

void MonsterTeamControllerBase::LoadSavedTeamInfo() {
  SavedTeamInfo& teams = Teams();
  teams.Load();
  teams.LoadFromPrefs();
  s_CurrentTeamIdx = teams.CurrentIdx();
}

// Stores what the previews hold now under the current team; a missing selector gives 0 for all
// three ids.
void MonsterTeamControllerBase::SaveTeamInfo() {
  const MonsterPreviewSelector* selector = m_MonsterPreviewSelector.Get();
  auto id = [&](int32_t preview) { return selector ? selector->GetMonsterIdForPreviewIdx(preview) : 0; };
  Teams().Save(s_CurrentTeamIdx, id(0), id(1), id(2));
}

void MonsterTeamControllerBase::Refresh() {
  // An index without a button, for instance 3 in a row of three or an unbound entry, can't be
  // passed on as a tap, so its previews are loaded directly and no highlight changes.
  const bool hasButton = s_CurrentTeamIdx >= 0 && static_cast<size_t>(s_CurrentTeamIdx) < m_TeamBtns.size() &&
                         m_TeamBtns.at(s_CurrentTeamIdx);
  if (!m_TeamBtns.empty() && hasButton)
    OnTeamBtnClicked(*m_TeamBtns.at(s_CurrentTeamIdx));
  else
    RefreshPreviews(s_CurrentTeamIdx);
}

// Refresh calls this without a tap, which is why the button is lit here although a tap has already
// lit it. A button from outside the row dims the whole row and leaves the index alone.
void MonsterTeamControllerBase::OnTeamBtnClicked(MonsterTeamBtn& button) {
  for (size_t i = 0; i < m_TeamBtns.size(); ++i) {
    MonsterTeamBtn* each = m_TeamBtns[i].Get();
    if (!each) continue;
    if (each != &button) {
      each->Deselect();
      continue;
    }
    each->Select();
    RefreshPreviews(static_cast<int32_t>(i));
    s_CurrentTeamIdx = static_cast<int32_t>(i);
  }
}

void MonsterTeamControllerBase::SetMonsterPreviewSelector(MonsterPreviewSelector* selector) {
  // Lets go of the former panel first; otherwise its openings would still refresh this row.
  if (m_SelectorPanel) m_SelectorPanel->OnOpen.RemoveAll(this);
  m_MonsterPreviewSelector = selector;
  m_SelectorPanel = selector ? selector->Object().GetComponent<CanvasGroupRevealer>() : nullptr;
  if (m_SelectorPanel) m_SelectorPanel->OnOpen.Add(this, [this](CanvasGroupRevealer&) { OnPanelOpened(); });
}

void MonsterTeamControllerBase::OnPanelOpened() {
  Refresh();
}

void MonsterTeamControllerBase::RefreshPreviews(int32_t teamIdx) {
  MonsterPreviewSelector* selector = m_MonsterPreviewSelector.Get();
  if (!selector) {
    DebugUtils::Error(Object().Name() + "is missing m_MonsterPreiveiwSelector");
    return;
  }
  // Reads the saved team, not the previews. The at() below throws if the list holds fewer than
  // NUM_MONSTERS_PER_TEAM ids.
  const std::vector<int32_t> ids = Teams().GetMonsterIds(teamIdx, false);
  for (int32_t preview = 0; preview < SavedTeamInfo::NUM_MONSTERS_PER_TEAM; ++preview)
    selector->LoadMonsterIdIntoPreviewIdx(ids.at(preview), preview);
}

// --- save, cancel and confirmation ---------------------------------------------------------------------

void MonsterTeamController::Describe(engine::Fields& fields) {
  MonsterTeamControllerBase::Describe(fields);
  fields.Add("m_SaveBtn", m_SaveBtn).Add("m_CancelBtn", m_CancelBtn);
  fields.Add("m_ConfirmSavePanel", m_ConfirmSavePanel).Add("m_ConfirmSaveBtn", m_ConfirmSaveBtn);
  fields.Action("HideConfirmSavePanel", this, &MonsterTeamController::HideConfirmSavePanel);
}

void MonsterTeamController::Init() {
  MonsterTeamControllerBase::Init();
  if (m_SaveBtn) m_SaveBtn->OnClick.Add(this, &MonsterTeamController::OnSaveBtnClicked);
  if (m_CancelBtn) m_CancelBtn->OnClick.Add(this, [this] { OnCancelBtnClicked(); });
  // The layout names the confirmation; its button is bound as the opener would bind it.
  if (m_ConfirmSaveBtn) SetConfirmPanelAndButton(m_ConfirmSavePanel.Get(), m_ConfirmSaveBtn.Get());
}

void MonsterTeamController::SetConfirmPanelAndButton(CanvasGroupRevealer* panel, engine::Button* button) {
  // Init passes in the button that is already bound, so the old handler is removed before the new
  // one is added; a button bound twice would save twice per tap.
  if (m_ConfirmSaveBtn) m_ConfirmSaveBtn->OnClick.RemoveAll(this);
  m_ConfirmSavePanel = panel;
  m_ConfirmSaveBtn = button;
  if (button) button->OnClick.Add(this, [this] { OnConfirmSaveBtnClicked(); });
}

// Nothing is written yet: the save waits for the confirm button, and without a bound panel the tap
// has no effect.
void MonsterTeamController::OnSaveBtnClicked() {
  if (m_ConfirmSavePanel) m_ConfirmSavePanel->ShowPanel();
}

void MonsterTeamController::HideConfirmSavePanel() {
  if (m_ConfirmSavePanel) m_ConfirmSavePanel->HidePanel();
}

void MonsterTeamController::OnConfirmSaveBtnClicked() {
  if (m_ConfirmSavePanel) m_ConfirmSavePanel->HidePanel();
  SaveTeamInfo();
}

// Cancelling loads the saved monsters over the edited previews.
void MonsterTeamController::OnCancelBtnClicked() {
  Refresh();
}

// --- the monster management screen's variant -----------------------------------------------------------

void MonsterTeamControllerBattlePrepMonsterManagement::Describe(engine::Fields& fields) {
  MonsterTeamController::Describe(fields);
  fields.Add("m_CurrentTeamTitle", m_CurrentTeamTitle);
}

void MonsterTeamControllerBattlePrepMonsterManagement::Refresh() {
  MonsterTeamController::Refresh();
  ShowText(m_CurrentTeamTitle.Get(), TeamTitle(s_CurrentTeamIdx));
}

void MonsterTeamControllerBattlePrepMonsterManagement::OnCancelBtnClicked() {
  Refresh();
  BackToManagement();
}

// The base call comes first, so the previews are saved before the screen goes back.
void MonsterTeamControllerBattlePrepMonsterManagement::OnConfirmSaveBtnClicked() {
  MonsterTeamController::OnConfirmSaveBtnClicked();
  BackToManagement();
}

void MonsterTeamControllerBattlePrepMonsterManagement::BackToManagement() {
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>())
    screen->OnClickBack();
}
