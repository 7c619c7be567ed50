/*
 * Runs the ranking screen: it wires the tabs and scroll views, asks LeaderboardData for what is
 * absent and builds the rows a few at a time. OnScreenInit finds the data component, sets up two
 * state machines and opens the player tab. Tab presses and drags past a list's edge ask for
 * another page; the Construct methods then start a machine, and OnUpdate drives it until each row
 * has been told to fill itself. Players and prizes have a machine each, so neither list waits for
 * the other.
 */
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"

#include <algorithm>

#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Selectable.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/friends/FriendsUI.h"
#include "social/leaderboard/LeaderboardData.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(ScreenHandler_LeaderboardUI);
TORV_SCREEN(ScreenHandler_LeaderboardUI, "LeaderboardUI");

namespace {

// These are positions in the tab panel's AvaliableTabs, so they must follow the order of the tabs
// there.
constexpr size_t kAlliancesTab = 0;
constexpr size_t kPlayersTab = 1;
constexpr size_t kTabLeague = 2;

// A scroll view dragged past its bottom stands below 0, past its top above 1.
bool PastBottom(const SovoScrollRect& view) {
  return view.VerticalNormalizedPosition() < 0;
}
bool PastTop(const SovoScrollRect& view) {
  return view.VerticalNormalizedPosition() > 1;
}

void Scroll(ScrollItemList* list, float to) {
  if (list && list->m_ScrollRect) list->m_ScrollRect->SetVerticalNormalizedPosition(to);
}

}  // namespace

// --- the row builder ---------------------------------------------------------------------------------------

void ItemConstructFSM::ConstructItemList(eItemConstruct kind) {
  // A machine at rest starts at once, a build of the same kind starts over, and any other kind
  // waits its turn.
  SovoState* current = CurState();
  if (!current || current->mStateName == eItemConstruct::Idle) {
    ChangeState(kind);
    return;
  }
  if (current->mStateName == kind) {
    // Its data changed under it: build the list again from the top, never a mix of the two.
    if (auto* loop = dynamic_cast<ItemConstruct_ItemLoopBase*>(current)) loop->Restart();
    return;
  }
  // One entry per kind is enough: a waiting build reads the data when it starts, so it picks up
  // whatever changed in the meantime.
  if (std::find(m_ItemToConstruct.begin(), m_ItemToConstruct.end(), kind) == m_ItemToConstruct.end())
    m_ItemToConstruct.push_back(kind);
}

// Called by a finished build. Waiting kinds run in the order they were asked for, and each leaves
// the queue before its state starts, or it would be built again and again.
void ItemConstructFSM::ConstructNextItemList() {
  if (m_ItemToConstruct.empty()) {
    ChangeState(eItemConstruct::Idle);
    return;
  }
  const eItemConstruct next = m_ItemToConstruct.front();
  m_ItemToConstruct.pop_front();
  ChangeState(next);
}

void ItemConstruct_ItemLoopBase::EnterState() {
  Restart();
}

void ItemConstruct_ItemLoopBase::Restart() {
  m_ItemIndex = 0;
  // An empty list is not scrolled; otherwise the view returns to the top, where the new rows
  // appear first.
  if (GetItemMax() > 0) Scroll(GetScrollList(), 1);
}

// The length is read anew on each update, so a list that grows or shrinks in the middle of a build
// is followed. With 50 rows and 8 steps, six updates fill 48 rows, the seventh fills 2, and the
// eighth finds nothing left and finishes. An empty list finishes on its first update.
void ItemConstruct_ItemLoopBase::UpdateState() {
  const int max = GetItemMax();
  const int steps = GetStepsEachLoop();
  if (m_ItemIndex >= max) {
    ScrollItemList* list = GetScrollList();
    // Rows left from a longer page show nobody.
    if (list) list->Disable(max);
    // The cast requires that these states are only ever added to an ItemConstructFSM. The list was
    // fetched beforehand, so the sizing below still concerns this state's list after the machine
    // has moved on.
    static_cast<ItemConstructFSM*>(m_Fsm)->ConstructNextItemList();
    if (list) list->SetSizeVertical();
    return;
  }
  for (int step = 0; step < steps && m_ItemIndex < max; ++step)
    ProcessItem(m_ItemIndex++);
}

// No data component or no reply yet counts as 0 rows, which lets the build end instead of waiting.
int ItemConstruct_ItemLoop_TopPlayer::GetItemMax() const {
  const LeaderboardData* data = m_Screen->m_LeaderboardData.Get();
  return data && data->AvailableTopPlayers() ? int(data->AvailableTopPlayers()->size()) : 0;
}

ScrollItemList* ItemConstruct_ItemLoop_TopPlayer::GetScrollList() const {
  const LeaderboardData* data = m_Screen->m_LeaderboardData.Get();
  return data ? data->topPlayerList.Get() : nullptr;
}

// A row the list can't supply is skipped. The caller has already advanced the index, so a missing
// row does not stall the build.
void ItemConstruct_ItemLoop_TopPlayer::ProcessItem(int index) {
  ScrollItemList* list = GetScrollList();
  if (auto* row = list ? list->GetItem<ScrollListItemLeaderboardPlayer>(index) : nullptr)
    row->OnUpdateInfo(index);
}

// Counts the prizes of the current page, not of the full list.
int ItemConstruct_ItemLoop_TopPlayerReward::GetItemMax() const {
  const LeaderboardData* data = m_Screen->m_LeaderboardData.Get();
  return data && data->PlayerRewardList() ? int(data->PlayerRewardList()->size()) : 0;
}

ScrollItemList* ItemConstruct_ItemLoop_TopPlayerReward::GetScrollList() const {
  const LeaderboardData* data = m_Screen->m_LeaderboardData.Get();
  return data ? data->topPlayerRewards.Get() : nullptr;
}

// The index is the position within the page; the row adds the page's offset itself when it works
// out the place.
void ItemConstruct_ItemLoop_TopPlayerReward::ProcessItem(int index) {
  ScrollItemList* list = GetScrollList();
  if (auto* row = list ? list->GetItem<ScrollListItemLeaderboardRewardPlayer>(index) : nullptr)
    row->OnUpdateInfo(index);
}

// --- the screen --------------------------------------------------------------------------------------------

void ScreenHandler_LeaderboardUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_BtnTopAllianceTab", m_BtnTopAllianceTab)
      .Add("m_BtnTopPlayerTab", m_BtnTopPlayerTab)
      .Add("m_BtnMyLeagueTab", m_BtnMyLeagueTab);
  fields.Add("m_TopPlayerScroll", m_TopPlayerScroll).Add("m_TopPlayerRewardScroll", m_TopPlayerRewardScroll);
  fields.Action("OnClickBackBtn", this, &ScreenHandler_LeaderboardUI::OnClickBackBtn);
  fields.Action("OnClickFriendsBtn", this, &ScreenHandler_LeaderboardUI::OnClickFriendsBtn);
}

void ScreenHandler_LeaderboardUI::OnScreenInit() {
  // This comes first because the tab handlers and the build states all reach the lists through
  // this field and do nothing without it.
  m_LeaderboardData = Object().GetComponentInChildren<LeaderboardData>(true);
  if (m_BtnTopAllianceTab)
    m_BtnTopAllianceTab->OnClick.Add(this, &ScreenHandler_LeaderboardUI::OnClick_BtnTopAllianceTab);
  if (m_BtnTopPlayerTab)
    m_BtnTopPlayerTab->OnClick.Add(this, &ScreenHandler_LeaderboardUI::OnClick_BtnTopPlayerTab);
  if (m_BtnMyLeagueTab)
    m_BtnMyLeagueTab->OnClick.Add(this, &ScreenHandler_LeaderboardUI::OnClick_BtnMyLeagueTab);
  if (m_TopPlayerScroll)
    m_TopPlayerScroll->OnDragEnd.Add(this, &ScreenHandler_LeaderboardUI::OnDragEnd_TopPlayer);
  if (m_TopPlayerRewardScroll)
    m_TopPlayerRewardScroll->OnDragEnd.Add(this, &ScreenHandler_LeaderboardUI::OnDragEnd_TopPlayerReward);
  // The machines must have their states before the player tab is opened at the end, since that
  // press may already start a build.
  ConstructFSM();
  ConstructRewardFSM();
  // The ladder is the template's own list of rungs: one row each.
  if (m_LeaderboardData && m_LeaderboardData->leagueList && m_LeaderboardData->leagueList->sampleItem) {
    // The length goes onto the sample row before InitTheList, so that the list is set up with the
    // ladder's real count.
    m_LeaderboardData->leagueList->sampleItem->parentListCapacity =
        int32_t(m_LeaderboardData->availableLeaguesData.size());
    m_LeaderboardData->leagueList->InitTheList();
  }
  // The alliance tab's button is hidden, and the players tab is made the default to match the tab
  // opened below.
  if (m_BtnTopAllianceTab) m_BtnTopAllianceTab->Object().SetActive(false);
  if (m_LeaderboardData && m_LeaderboardData->panelTabs)
    m_LeaderboardData->panelTabs->DefaultTabIdx = int32_t(kPlayersTab);
  // Opening goes through the same handler as a press, which also sends the first requests.
  OnClick_BtnTopPlayerTab();
}

// The build state gets the screen, not the data, and looks the data up through it on each call.
// Starting in Idle means the first ConstructItemList runs at once.
void ScreenHandler_LeaderboardUI::ConstructFSM() {
  m_Fsm.AddState(eItemConstruct::Idle, std::make_shared<ItemConstruct_Idle>());
  m_Fsm.AddState(eItemConstruct::TopPlayer, std::make_shared<ItemConstruct_ItemLoop_TopPlayer>(this));
  m_Fsm.ChangeState(eItemConstruct::Idle);
  m_Fsm.Update();
}

void ScreenHandler_LeaderboardUI::ConstructRewardFSM() {
  m_RewardFsm.AddState(eItemConstruct::Idle, std::make_shared<ItemConstruct_Idle>());
  m_RewardFsm.AddState(eItemConstruct::TopPlayerRewards,
                       std::make_shared<ItemConstruct_ItemLoop_TopPlayerReward>(this));
  m_RewardFsm.ChangeState(eItemConstruct::Idle);
  m_RewardFsm.Update();
}

void ScreenHandler_LeaderboardUI::OnUpdate() {
  m_Fsm.Update();
  m_RewardFsm.Update();
}

// Without a tab panel, or with an index past its tabs, the shown tab stays.
void ScreenHandler_LeaderboardUI::ActivateTab(size_t index) {
  MultitabPanel* tabs = m_LeaderboardData ? m_LeaderboardData->panelTabs.Get() : nullptr;
  if (tabs && index < tabs->AvaliableTabs.size()) tabs->OnSetActiveTab(tabs->AvaliableTabs[index].Get());
}

void ScreenHandler_LeaderboardUI::OnClick_BtnTopPlayerTab() {
  // While a request is under way the press is ignored altogether, and the tab doesn't change
  // either. The test stands only here at the top, so one press can ask for both the page and the
  // prizes.
  if (!m_LeaderboardData || m_LeaderboardData->Requesting()) return;
  ActivateTab(kPlayersTab);
  // A page already held is kept; coming back to the tab does not ask for it again.
  if (!m_LeaderboardData->AvailableTopPlayers())
    m_LeaderboardData->RequestGetLeaderboardDataPlayer(m_CurPagePlayer);
  if (m_LeaderboardData->PlayerRewardList()) {
    ConstructTopPlayerRewardList();
  } else {
    m_LeaderboardData->RequestGetLeaderboardAwardsData();
  }
}

void ScreenHandler_LeaderboardUI::OnClick_BtnTopAllianceTab() {
  if (!m_LeaderboardData || m_LeaderboardData->Requesting()) return;
  ActivateTab(kAlliancesTab);
  if (!m_LeaderboardData->AvailableTopAlliances())
    m_LeaderboardData->RequestGetLeaderboardDataAlliance(m_CurPageAlliance);
  // Only asks for what is absent; no rows are built from here.
  if (!m_LeaderboardData->AllianceRewardList()) m_LeaderboardData->RequestGetLeaderboardAwardsData();
}

// The ladder needs no reply, so this tab opens even while a request is under way.
void ScreenHandler_LeaderboardUI::OnClick_BtnMyLeagueTab() {
  ActivateTab(kTabLeague);
}

void ScreenHandler_LeaderboardUI::ConstructTopPlayerList(int32_t pageIndex) {
  // The page number changes only here, when its rows are about to be built. OnDragEnd_TopPlayer
  // asks for a page without storing it, so a reply that never comes leaves the number on the page
  // shown.
  m_CurPagePlayer = pageIndex;
  m_Fsm.ConstructItemList(eItemConstruct::TopPlayer);
}

void ScreenHandler_LeaderboardUI::ConstructTopPlayerRewardList() {
  // Each prize page is built once; later calls only scroll it back to the top. Whoever changes the
  // page must clear the flag first.
  if (m_TopPlayerRewardConstructed) {
    Scroll(m_LeaderboardData ? m_LeaderboardData->topPlayerRewards.Get() : nullptr, 1);
    return;
  }
  m_TopPlayerRewardConstructed = true;
  m_RewardFsm.ConstructItemList(eItemConstruct::TopPlayerRewards);
}

void ScreenHandler_LeaderboardUI::OnDragEnd_TopPlayer(SovoScrollRect& view) {
  if (!m_LeaderboardData) return;
  int32_t page = m_CurPagePlayer;
  if (PastBottom(view)) page = m_CurPagePlayer + 1;
  if (PastTop(view)) page = m_CurPagePlayer - 1;
  // Pulling page 1 past its top gives 0, which is clamped back to 1; that equals the current page,
  // so nothing is asked for. The last page's lower end works the same way.
  page = std::clamp(page, 1, kLastPlayerPage);
  if (page != m_CurPagePlayer) m_LeaderboardData->RequestGetLeaderboardDataPlayer(page);
}

void ScreenHandler_LeaderboardUI::OnDragEnd_TopAlliance(SovoScrollRect& view) {
  if (!m_LeaderboardData) return;
  int32_t page = m_CurPageAlliance;
  if (PastBottom(view)) page = m_CurPageAlliance + 1;
  if (PastTop(view)) page = m_CurPageAlliance - 1;
  // The alliance ranking has its own current page but shares the player ranking's last page as its
  // limit.
  page = std::clamp(page, 1, kLastPlayerPage);
  if (page != m_CurPageAlliance) m_LeaderboardData->RequestGetLeaderboardDataAlliance(page);
}

// Prize pages are cut from a list already held, so turning one needs no request. At either end the
// move reports no change and the rows stay as they are.
void ScreenHandler_LeaderboardUI::OnDragEnd_TopPlayerReward(SovoScrollRect& view) {
  if (!m_LeaderboardData) return;
  bool changed = false;
  if (PastBottom(view)) {
    changed = m_LeaderboardData->MoveForwardPlayerRewardList();
  } else if (PastTop(view)) {
    changed = m_LeaderboardData->MoveBackwardPlayerRewardList();
  }
  if (!changed) return;
  // Without clearing the flag, the call below would only scroll and leave the previous page's
  // prizes in the rows.
  m_TopPlayerRewardConstructed = false;
  ConstructTopPlayerRewardList();
}

void ScreenHandler_LeaderboardUI::OnClickBackBtn() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_LeaderboardUI>();
}

void ScreenHandler_LeaderboardUI::OnClickFriendsBtn() {
  MenuManagerTorv::Instance()->CreateMenu<FriendsUI>(true);
}

// The press reaches the base class only when none of these three windows is open. True is returned
// in both cases, so the press counts as handled here.
bool ScreenHandler_LeaderboardUI::HandleDeviceBack() {
  MenuManagerTorv& menus = *MenuManagerTorv::Instance();
  // A window that was never made or is present but not enabled doesn't hold the press back.
  const auto open = [](ScreenHandlerUI5* screen) { return screen && screen->UIEnabled(); };
  if (!open(menus.FindMenu<PlayerDetailsUI>()) && !open(menus.FindMenu<SimpleMsgUI>()) &&
      !open(menus.FindMenu<FriendsUI>()))
    ScreenHandlerUI5::HandleDeviceBack();
  return true;
}
