/*
 * Fills the missions screen from the lists held by MissionsManager and switches it between a list
 * root and a details root. The tab handlers and RefreshUI both go through refreshByType, which
 * records the category, rebuilds the rows and ends by working out the tab marks again.
 * m_curCategory is the state they share: it picks the list to rebuild and tells RefreshStatus
 * which tab needs no mark. The two roots are switched by hiding both and then showing one.
 */
#include "shop/rewards/MissionsUI.h"

#include <vector>

#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/ClientUtils.h"
#include "shop/rewards/MissionCodes.h"
#include "shop/rewards/MissionDetailsRoot.h"
#include "shop/rewards/MissionSlot.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"
#include "ui/lists/ScrollList.h"
#include "ui/lists/UpdateGridContent.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(MissionsUI);
TORV_SCREEN(MissionsUI, "MissionsUI");

namespace {

using mission_codes::kDaily;
using mission_codes::kDoing;
using mission_codes::kEvent;
using mission_codes::kFinished;
using mission_codes::kNormal;
constexpr const char* kMainTitle = "Mission_MainTitle";

// Something on the list asks to be looked at: a mission in progress not yet read, or one to collect.
bool NeedsALook(int category) {
  // A category without a list counts as having nothing to look at. In a list, a record with Status
  // kDoing and Readed 0 ends the search with true, while the same record with Readed 1 is passed
  // over.
  const MissionsManager::MissionList* list = MissionsManager::getInst()->CurrentList(category);
  if (!list) return false;
  for (const MissionsManager::MissionRecord& record : *list) {
    if (!record) continue;
    if ((record->Status == kDoing && record->Readed == 0) || record->Status == kFinished) return true;
  }
  return false;
}

}  // namespace

void MissionsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_UpdateGridContent", m_UpdateGridContent).Add("m_MissionSlot", m_MissionSlot);
  fields.Add("m_MissionRoot", m_MissionRoot).Add("m_TaskDetailsRoot", m_TaskDetailsRoot);
  fields.Add("m_MissionDetailsRoot", m_MissionDetailsRoot).Add("m_ScrollRect", m_ScrollRect);
  fields.Add("m_txtTitle", m_txtTitle).Add("m_tabGroup", m_tabGroup).Add("m_tabNormal", m_tabNormal);
  fields.Add("m_tabDaily", m_tabDaily).Add("m_tabEvent", m_tabEvent).Add("m_NormalNewSign", m_NormalNewSign);
  fields.Add("m_DailyNewSign", m_DailyNewSign).Add("m_TextNoMissionWarning", m_TextNoMissionWarning);
  fields.Add("m_curCategory", m_curCategory);
  fields.Action("OnClickClose", this, &MissionsUI::OnClickClose);
  fields.Action("OnClickCancel", this, &MissionsUI::OnClickCancel);
}

void MissionsUI::OnScreenInit() {
  FindPart(m_txtTitle, Object(), "Header/Title");
  if (m_tabNormal) m_tabNormal->OnClick.Add(this, &MissionsUI::onClickNormalTab);
  if (m_tabDaily) m_tabDaily->OnClick.Add(this, &MissionsUI::onClickDailyTab);
  if (m_tabEvent) m_tabEvent->OnClick.Add(this, &MissionsUI::onClickEventTab);
  // Runs the same path as a click, so the screen starts on the normal tab whatever value
  // m_curCategory was given through Describe.
  onClickNormalTab();
}

bool MissionsUI::HandleDeviceBack() {
  if (IsListShown()) return ScreenHandlerUI5::HandleDeviceBack();
  OnClickCancel();
  return true;
}

bool MissionsUI::IsListShown() const {
  return m_MissionRoot && m_MissionRoot->ActiveSelf();
}

void MissionsUI::RefreshUI() {
  if (!IsVisible()) SetVisible(true);
  // OnClickCancel also reopens the list this way; here the rows are rebuilt as well, so a refresh
  // arriving while the details are open leads back to a fresh list.
  OpenMissionListRoot();
  refreshByType(m_curCategory);
  RefreshStatus();
}

// The open tab gets no mark, since its missions are already in view. With kDaily open, only the
// normal tab can be marked. The result depends on m_curCategory, so this has to run again after
// each change of it.
void MissionsUI::RefreshStatus() {
  SetShown(m_NormalNewSign, m_curCategory != kNormal && NeedsALook(kNormal));
  SetShown(m_DailyNewSign, m_curCategory != kDaily && NeedsALook(kDaily));
}

void MissionsUI::refreshByType(int category) {
  // Stored before anything else because RefreshStatus, at the end, reads it to decide which tab is
  // open.
  m_curCategory = category;
  engine::SceneObject* grid = m_UpdateGridContent ? &m_UpdateGridContent->Object() : nullptr;
  ClientUtils::ClearTransformChidren(grid, false);

  // Finished missions first, then those in progress, each in the server's order; the rest are not listed.
  std::vector<MissionsManager::MissionRecord> shown;
  // For kEvent no list is read, so that tab has no rows and shows the no-mission text.
  if (category == kNormal || category == kDaily) {
    if (const MissionsManager::MissionList* list = MissionsManager::getInst()->CurrentList(category)) {
      // One pass over the list for each status keeps the order within a status. A list of doing A,
      // finished B, doing C comes out as B, A, C.
      for (int status : {kFinished, kDoing}) {
        for (const MissionsManager::MissionRecord& record : *list) {
          if (record && record->Status == status) shown.push_back(record);
        }
      }
    }
  }
  if (m_TextNoMissionWarning) m_TextNoMissionWarning->Object().SetActive(shown.empty());

  engine::SceneObject* sample = m_MissionSlot ? &m_MissionSlot->Object() : nullptr;
  for (size_t i = 0; i < shown.size(); ++i) {
    MissionSlot* row = ClientUtils::GetSlot<MissionSlot>(grid, sample, static_cast<int>(i));
    if (!row) continue;
    if (row->m_ScrollDragItem) row->m_ScrollDragItem->SetScrollRect(m_ScrollRect.Get(), {});
    // A row is named for the mission it shows, so that a test or a look at the scene finds it.
    row->Object().SetName("Mission" + std::to_string(shown[i]->Id) + "_" + std::to_string(shown[i]->Level));
    row->Refresh(shown[i], category);
  }
  // Layout and scroll position are reset after the rows are in, so that they apply to the new list
  // and not to the one before it.
  if (m_UpdateGridContent) m_UpdateGridContent->ResetPosition();
  if (m_ScrollRect) m_ScrollRect->SetNormalizedPosition({0, 1});
  SetTitleText(TextManager::GetInstance().GetText(kMainTitle));
  RefreshStatus();
}

// Only moves the highlight. Without a tab group or a button it does nothing, and the click
// handlers still go on to rebuild the list.
void MissionsUI::ActivateTab(const engine::Ref<engine::Button>& tab) {
  if (!m_tabGroup || !tab) return;
  m_tabGroup->OnSetActiveTab(tab->Object().GetComponent<engine::RectTransform>());
}

void MissionsUI::onClickNormalTab() {
  ActivateTab(m_tabNormal);
  refreshByType(kNormal);
}

void MissionsUI::onClickDailyTab() {
  ActivateTab(m_tabDaily);
  refreshByType(kDaily);
}

void MissionsUI::onClickEventTab() {
  ActivateTab(m_tabEvent);
  refreshByType(kEvent);
}

void MissionsUI::OpenMissionDetails(MissionSlot* row) {
  // Hiding both roots first keeps the list from staying visible behind the details; the details
  // root is then active before its content is filled from the row.
  CloseAllRoot();
  SetShown(m_TaskDetailsRoot, true);
  if (m_MissionDetailsRoot) m_MissionDetailsRoot->Refresh(row);
}

void MissionsUI::OpenMissionListRoot() {
  CloseAllRoot();
  SetShown(m_MissionRoot, true);
}

// Both openers call this first, so at most one root is visible after them. Called alone it leaves
// neither, and IsListShown then returns false.
void MissionsUI::CloseAllRoot() {
  SetShown(m_MissionRoot, false);
  SetShown(m_TaskDetailsRoot, false);
}

void MissionsUI::SetTitleText(const std::string& text) {
  ShowText(m_txtTitle.Get(), text);
}

// Does not call refreshByType, so rows and scroll position stay as they were. The title therefore
// has to be put back here.
void MissionsUI::OnClickCancel() {
  OpenMissionListRoot();
  SetTitleText(TextManager::GetInstance().GetText(kMainTitle));
}

void MissionsUI::OnClickClose() {
  SetVisible(false);
  MenuManagerTorv::Instance()->CloseMenu<MissionsUI>();
}
