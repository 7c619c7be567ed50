/*
 * Drives the friends screen: a panel with pending requests above the friends, a panel for finding
 * players, and the rows both are built from. Opening the friends panel asks FriendsManager for
 * both lists if the last fetch is old enough, and the manager's events then fill the column.
 * Request rows are rebuilt with each reply, while friend rows are reused and filled a few per
 * frame from a queue. The scroll columns have no automatic height: code that adds or removes rows
 * must adjust it by the same measure. The manager outlives rows and panels, so whatever listens to
 * it must stop listening before it is destroyed.
 */
#include "social/friends/FriendsUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "social/friends/FriendsManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(FriendRequestItemUI);
TORV_COMPONENT(FriendItemUI);
TORV_COMPONENT(PlayerSearchItemUI);
TORV_COMPONENT(FriendsListController);
TORV_COMPONENT(SearchPlayerController);
TORV_COMPONENT(FriendsUI);
TORV_COMPONENT(FriendsData);
TORV_SCREEN(FriendsUI, "FriendsUI");

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The sprite is set even when the lookup gives null: skipping the call would leave a reused friend
// row with the previous friend's picture.
void SetAvatar(engine::UIImage* image, const std::string& sprite) {
  if (!image) return;
  std::shared_ptr<engine::Sprite> picture = UIUtility::Sprite(sprite, int(SovoAssetBundleType::SpriteAvatar));
  if (!picture) engine::LogError("No avatar picture {}", sprite);
  image->SetSprite(std::move(picture));
}

void SetText(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Names and other players' words never read as markup.
void SetPlain(engine::Label* label) {
  if (label) label->SetRichText(false);
}

// A missing element or a negative preferred height counts as 0, so a row without a usable height
// neither grows nor shrinks its column.
float PreferredHeightOf(const engine::LayoutElement* element) {
  return element ? std::max(0.0f, element->PreferredSize().y) : 0;
}

// For headers and templates, where no layout element is kept at hand. The same measure serves for
// adding and removing, so that a header takes away what it added.
float HeightOf(engine::SceneObject& object) {
  if (auto* element = object.GetComponent<engine::LayoutElement>()) return PreferredHeightOf(element);
  return 0;
}

// The revealer of a button's object, hidden with its animation.
void HideButton(engine::Button* button) {
  if (!button) return;
  // Without a revealer there is no animation to run, and the object is simply switched off.
  if (auto* revealer = button->GetComponent<CanvasGroupRevealer>())
    revealer->HidePanel();
  else
    button->Object().SetActive(false);
}

// Turning grey off sets plain white, not whatever colour the graphic had before.
void SetGrey(engine::Button* button, bool grey) {
  if (!button) return;
  if (engine::Graphic* graphic = button->TargetGraphic()) graphic->SetColor(grey ? kGrey : kWhite);
}

// The row's OnCreate switched the spinner's object off, so it has to be active again before its
// panel is shown.
void ShowSpinner(CanvasGroupRevealer* spinner) {
  if (!spinner) return;
  spinner->Object().SetActive(true);
  spinner->ShowPanel();
}

// Position and scale are local to the parent, so they are reset after the row has been attached.
// The sibling order decides where the row stands: first puts it above everything already in the
// column, last puts it below.
void Place(engine::RectTransform* content, engine::SceneObject& row, bool setAsLastSibling) {
  row.SetParent(content ? &content->Object() : nullptr, false);
  row.SetLocalPosition({0, 0, 0});
  row.SetLocalScale({1, 1, 1});
  if (setAsLastSibling)
    row.SetAsLastSibling();
  else
    row.SetAsFirstSibling();
}

// Takes a negative amount to shrink the column and stops at 0: a column of 300 changed by -340
// ends at 0, not at -40.
void GrowColumn(engine::RectTransform* content, float by) {
  if (!content) return;
  const engine::Vec2 size = content->SizeDelta();
  content->SetSizeDelta({size.x, std::max(0.0f, size.y + by)});
}

void SetColumnHeight(engine::RectTransform* content, float height) {
  if (content) content->SetSizeDelta({content->SizeDelta().x, height});
}

// The copy is switched on explicitly, so the template itself can stay switched off in the scene.
// Callers must expect null, which a missing template gives.
template <class T>
T* CloneOf(T* rowTemplate) {
  if (!rowTemplate) return nullptr;
  engine::SceneObject& copy = engine::Clone(rowTemplate->Object());
  copy.SetActive(true);
  return copy.GetComponent<T>();
}

engine::SceneObject* CloneObject(engine::SceneObject* rowTemplate) {
  if (!rowTemplate) return nullptr;
  engine::SceneObject& copy = engine::Clone(*rowTemplate);
  copy.SetActive(true);
  return &copy;
}

}  // namespace

// --- a request row -----------------------------------------------------------------------------------------

void FriendRequestItemUI::Describe(engine::Fields& fields) {
  fields.Add("m_AcceptBtn", m_AcceptBtn)
      .Add("m_IgnoreBtn", m_IgnoreBtn)
      .Add("m_RequestTitle", m_RequestTitle);
  fields.Add("m_RequestBody", m_RequestBody).Add("m_FriendIcon", m_FriendIcon).Add("m_Fuid", m_Fuid);
  fields.Add("m_NetworkSpinnerAccept", m_NetworkSpinnerAccept)
      .Add("m_NetworkSpinnerIgnore", m_NetworkSpinnerIgnore)
      .Add("m_LayoutElement", m_LayoutElement);
}

// The layout element is looked up if the template named none, because the panel measures the row
// through it: without one the row would add no height to the column.
void FriendRequestItemUI::OnCreate() {
  if (!m_LayoutElement) m_LayoutElement = GetComponent<engine::LayoutElement>();
  if (m_AcceptBtn) m_AcceptBtn->OnClick.Add(this, &FriendRequestItemUI::SendAcceptRequest);
  if (m_IgnoreBtn) m_IgnoreBtn->OnClick.Add(this, &FriendRequestItemUI::SendRefuseRequest);
  if (m_NetworkSpinnerAccept) m_NetworkSpinnerAccept->Object().SetActive(false);
  if (m_NetworkSpinnerIgnore) m_NetworkSpinnerIgnore->Object().SetActive(false);
  SetPlain(m_RequestBody.Get());
}

// A row can be destroyed while its answer is still out, so its listeners on the manager must go
// with it.
void FriendRequestItemUI::OnDestroy() {
  if (m_AcceptBtn) m_AcceptBtn->OnClick.Remove(this, &FriendRequestItemUI::SendAcceptRequest);
  if (m_IgnoreBtn) m_IgnoreBtn->OnClick.Remove(this, &FriendRequestItemUI::SendRefuseRequest);
  TurnOffNetworkElements();
}

// The name is kept as well as shown, because the later messages are built from it: "Ann" gives
// "Ann wants to be your friend!" now and "Ann is now your friend!" after accepting.
void FriendRequestItemUI::SetFriendName(std::string name) {
  m_FriendName = std::move(name);
  SetText(m_RequestBody.Get(), m_FriendName + " wants to be your friend!");
}

// Locking this button and hiding the other allows one answer per row, and keeps a second click
// from adding the listeners twice.
void FriendRequestItemUI::SendAcceptRequest() {
  ShowSpinner(m_NetworkSpinnerAccept.Get());
  if (m_AcceptBtn) m_AcceptBtn->SetInteractable(false);
  SetGrey(m_AcceptBtn.Get(), true);
  HideButton(m_IgnoreBtn.Get());
  FriendsManager& manager = FriendsManager::instance();
  // Listening starts before the request goes out, so the reply cannot come before there is anyone
  // to hear it.
  manager.OnAcceptFriendRequestSuccess.Add(this, &FriendRequestItemUI::OnAcceptFriendSuccess);
  manager.OnAcceptFriendRequestFail.Add(this, &FriendRequestItemUI::OnAcceptRefuseFailure);
  manager.Request_AcceptFriendRequest(m_Fuid);
}

// Mirrors accepting, except that the text already says declined while the request is out; a
// failure replaces it with the error message.
void FriendRequestItemUI::SendRefuseRequest() {
  ShowSpinner(m_NetworkSpinnerIgnore.Get());
  SetText(m_RequestBody.Get(), m_FriendName + "'s request was declined.");
  if (m_IgnoreBtn) m_IgnoreBtn->SetInteractable(false);
  SetGrey(m_IgnoreBtn.Get(), true);
  HideButton(m_AcceptBtn.Get());
  FriendsManager& manager = FriendsManager::instance();
  manager.OnRefuseFriendRequestSuccess.Add(this, &FriendRequestItemUI::OnRefuseFriendSuccess);
  manager.OnRefuseFriendRequestFail.Add(this, &FriendRequestItemUI::OnAcceptRefuseFailure);
  manager.Request_RefuseFriendRequest(m_Fuid);
}

void FriendRequestItemUI::OnAcceptFriendSuccess(int32_t fuid) {
  // Each waiting row hears each answer. With rows for players 7 and 9 both waiting, the answer for
  // 7 makes row 9 return here and go on listening for its own.
  if (fuid != m_Fuid) return;
  SetText(m_RequestBody.Get(), m_FriendName + " is now your friend!");
  // Only the colour comes back: the button stays disabled, since this request is settled.
  SetGrey(m_AcceptBtn.Get(), false);
  TurnOffNetworkElements();
}

void FriendRequestItemUI::OnRefuseFriendSuccess(int32_t fuid) {
  if (fuid != m_Fuid) return;
  SetText(m_RequestBody.Get(), m_FriendName + "'s request was declined.");
  SetGrey(m_IgnoreBtn.Get(), false);
  TurnOffNetworkElements();
}

// Serves both accepting and refusing, whose messages differ. The buttons stay as the sending left
// them until the next request list builds new rows.
void FriendRequestItemUI::OnAcceptRefuseFailure(int32_t fuid, const std::string& message) {
  if (fuid != m_Fuid) return;
  SetText(m_RequestBody.Get(), message);
  TurnOffNetworkElements();
}

// Removes all four listeners whichever answer was sent. It also runs for rows that sent nothing,
// and twice for a row that is cleared and then destroyed, so it must stay harmless to repeat.
void FriendRequestItemUI::TurnOffNetworkElements() {
  FriendsManager& manager = FriendsManager::instance();
  manager.OnAcceptFriendRequestSuccess.Remove(this, &FriendRequestItemUI::OnAcceptFriendSuccess);
  manager.OnAcceptFriendRequestFail.Remove(this, &FriendRequestItemUI::OnAcceptRefuseFailure);
  manager.OnRefuseFriendRequestSuccess.Remove(this, &FriendRequestItemUI::OnRefuseFriendSuccess);
  manager.OnRefuseFriendRequestFail.Remove(this, &FriendRequestItemUI::OnAcceptRefuseFailure);
  if (m_NetworkSpinnerAccept) m_NetworkSpinnerAccept->HidePanel();
  if (m_NetworkSpinnerIgnore) m_NetworkSpinnerIgnore->HidePanel();
}

// --- a friend row and a search row -------------------------------------------------------------------------

void FriendItemUI::Describe(engine::Fields& fields) {
  fields.Add("m_FriendName", m_FriendName).Add("m_AllianceName", m_AllianceName);
  fields.Add("m_AllianceTitle", m_AllianceTitle).Add("m_Rank", m_Rank).Add("m_Reputation", m_Reputation);
  fields.Add("m_FriendIcon", m_FriendIcon).Add("m_Level", m_Level).Add("m_Uid", m_Uid);
  fields.Add("m_LayoutElement", m_LayoutElement).Add("m_Revealer", m_Revealer);
}

void PlayerSearchItemUI::Describe(engine::Fields& fields) {
  fields.Add("m_FriendName", m_FriendName).Add("m_AllianceName", m_AllianceName);
  fields.Add("m_AllianceTitle", m_AllianceTitle).Add("m_FriendIcon", m_FriendIcon).Add("m_Level", m_Level);
  fields.Add("m_Uid", m_Uid).Add("m_LayoutElement", m_LayoutElement).Add("m_Revealer", m_Revealer);
  fields.Add("m_AddButton", m_AddButton);
}

void PlayerSearchItemUI::OnCreate() {
  if (!m_LayoutElement) m_LayoutElement = GetComponent<engine::LayoutElement>();
  if (m_AddButton) m_AddButton->OnClick.Add(this, &PlayerSearchItemUI::OnAddButtonClicked);
  SetPlain(m_FriendName.Get());
}

// A new search or a reopened panel destroys the result rows, perhaps with a friend request still
// unanswered, so the listener is taken off here too.
void PlayerSearchItemUI::OnDestroy() {
  FriendsManager::instance().OnRequestFriendSent.Remove(this, &PlayerSearchItemUI::RequestFriendSent);
}

// The sent event carries no uid, so the row listens only from its own click on; listening from
// creation would hide the add button of rows nobody clicked.
void PlayerSearchItemUI::OnAddButtonClicked() {
  FriendsManager::instance().OnRequestFriendSent.Add(this, &PlayerSearchItemUI::RequestFriendSent);
  FriendsManager::instance().Request_RequestFriend(m_Uid);
}

// Listening ends with the first answer, and the hidden button shows that the request has gone out.
void PlayerSearchItemUI::RequestFriendSent() {
  FriendsManager::instance().OnRequestFriendSent.Remove(this, &PlayerSearchItemUI::RequestFriendSent);
  if (m_AddButton) m_AddButton->Object().SetActive(false);
}

// --- the friends panel -------------------------------------------------------------------------------------

void FriendsListController::Describe(engine::Fields& fields) {
  fields.Add("m_ScrollviewContent", m_ScrollviewContent);
  fields.Add("m_PendingRequestsHeaderTemplate", m_PendingRequestsHeaderTemplate)
      .Add("m_FriendRequestItemTemplate", m_FriendRequestItemTemplate);
  fields.Add("m_FriendListHeaderTemplate", m_FriendListHeaderTemplate)
      .Add("m_FriendItemTemplate", m_FriendItemTemplate);
  fields.Add("SearchBtn", SearchBtn).Add("m_EmptyLine", m_EmptyLine);
}

// The column starts at height 0 and gains the height of whatever is put in. The list listeners
// stay for the panel's whole life, so a reply that arrives after the panel has closed is still
// taken in.
void FriendsListController::OnCreate() {
  SetColumnHeight(m_ScrollviewContent.Get(), 0);
  m_Revealer = GetComponent<CanvasGroupRevealer>();
  FriendsManager& manager = FriendsManager::instance();
  manager.Init();
  manager.OnGetRequestListSuccess.Add(this, &FriendsListController::PopulateRequestList);
  manager.OnGetFriendsListSuccess.Add(this, &FriendsListController::PopulateFriendsList);
  if (m_Revealer) m_Revealer->OnOpenStart.Add(this, &FriendsListController::OnOpenStart);
}

void FriendsListController::OnDestroy() {
  FriendsManager& manager = FriendsManager::instance();
  manager.OnGetRequestListSuccess.Remove(this, &FriendsListController::PopulateRequestList);
  manager.OnGetFriendsListSuccess.Remove(this, &FriendsListController::PopulateFriendsList);
  if (m_Revealer) m_Revealer->OnOpenStart.Remove(this, &FriendsListController::OnOpenStart);
}

// Rows from earlier replies stay in view while a new fetch is out. The sync time is taken when the
// requests are sent, not when the replies arrive, so reopening the panel meanwhile does not send
// them again within the interval.
void FriendsListController::OnOpenStart(CanvasGroupRevealer&) {
  const float now = GetTime().UnscaledNow();
  // The first opening fetches also at the clock's very start.
  if (!m_Synced || now - m_LastServerSyncTime > kSyncSeconds) {
    m_Synced = true;
    FriendsManager::instance().Request_GetFriendsList();
    FriendsManager::instance().Request_GeRequestList();
    m_LastServerSyncTime = now;
    engine::LogInfo("FriendsListController::OnOpenStart - sync");
  } else {
    engine::LogInfo("FriendsListController::OnOpenStart - no sync");
  }
}

void FriendsListController::AddHeight(float height) {
  GrowColumn(m_ScrollviewContent.Get(), height);
}

void FriendsListController::SetIntoContent(engine::SceneObject& row, bool setAsLastSibling) {
  Place(m_ScrollviewContent.Get(), row, setAsLastSibling);
}

// Builds the block from the bottom up, as each row is placed first in the column and the header
// goes in last. Requests A and B therefore read header, B, A from the top, with the friends below
// them.
void FriendsListController::PopulateRequestList() {
  engine::LogInfo("PopulateRequestList");
  ClearFriendRequestItemsUI();
  const std::vector<FriendRequest>& requests = FriendsManager::instance().FriendsInfo().mFriendReqs;
  for (const FriendRequest& request : requests) {
    FriendRequestItemUI* row = CloneOf(m_FriendRequestItemTemplate.Get());
    if (!row) break;
    SetIntoContent(row->Object(), false);
    row->SetFriendName(request.mName);
    SetAvatar(row->m_FriendIcon.Get(), request.mAvatar);
    row->m_Fuid = request.mFuid;
    m_FriendRequestItemUIs.emplace_back(row);
    // Rows of 80, 80 and 80 with a header of 40 add 280 in all, and clearing the rows later
    // measures the same elements to take it off again.
    AddHeight(PreferredHeightOf(row->m_LayoutElement.Get()));
  }
  if (!requests.empty()) {
    if (engine::SceneObject* header = CloneObject(m_PendingRequestsHeaderTemplate.Get())) {
      SetIntoContent(*header, false);
      m_PendingRequestsHeader = engine::Ref<engine::SceneObject>(header);
      AddHeight(HeightOf(*header));
    }
  }
  ShowEmptyLineIfAlone();
}

// Runs after either list has been taken in, because the two replies arrive separately: the line
// has to go as soon as one of them brings an entry.
void FriendsListController::ShowEmptyLineIfAlone() {
  const ::FriendsInfo& info = FriendsManager::instance().FriendsInfo();
  if (m_EmptyLine) m_EmptyLine->SetActive(info.mFriends.empty() && info.mFriendReqs.empty());
}

// Prepares the friends block but fills no row itself. The rows already made are hidden and the
// fill index returns to 0, then OnFrame hands the queued friends to those rows first and makes new
// ones only when they run out.
void FriendsListController::PopulateFriendsList() {
  engine::LogInfo("PopulateFriendsList");
  m_FriendItemUIsIdx = 0;
  for (const engine::Ref<FriendItemUI>& row : m_FriendItemUIs)
    if (row && row->m_Revealer) row->m_Revealer->HidePanel(true);
  const std::vector<FriendData>& friends = FriendsManager::instance().FriendsInfo().mFriends;
  float grown = 0;
  // Made once, with the first list that has entries, and then kept. It goes to the end of the
  // column before any friend row exists, so the rows added later fall below it, while requests are
  // always placed above.
  if (!m_FriendListHeader && !friends.empty()) {
    if (engine::SceneObject* header = CloneObject(m_FriendListHeaderTemplate.Get())) {
      SetIntoContent(*header, true);
      m_FriendListHeader = engine::Ref<engine::SceneObject>(header);
      grown += HeightOf(*header);
    }
  }
  // A copy, so that filling over several frames does not depend on the manager's list, which
  // another reply may replace meanwhile.
  m_FriendDataQueue = friends;
  // Measured on the template because the new rows do not exist yet. The column grows in one step
  // for those still to be made: with 8 rows present, 11 friends and a height of 60 it gains 180. A
  // shorter list adds nothing, and the spare rows stay hidden.
  const float rowHeight = m_FriendItemTemplate ? HeightOf(m_FriendItemTemplate->Object()) : 0;
  if (m_FriendDataQueue.size() > m_FriendItemUIs.size())
    grown += rowHeight * float(m_FriendDataQueue.size() - m_FriendItemUIs.size());
  AddHeight(grown);
  ShowEmptyLineIfAlone();
}

// Spreads the filling over frames at a steady rate, whatever the frame time. Nothing is filled
// while the panel is fully hidden; the queue waits for the next opening.
void FriendsListController::OnFrame() {
  if (!m_Revealer || m_Revealer->IsFullyHidden() || m_FriendDataQueue.empty()) return;
  timeSinceLastAdd += GetTime().UnscaledDeltaTime();
  if (timeSinceLastAdd * kRowsPerSecond <= 1) return;
  const int rows = int(timeSinceLastAdd * kRowsPerSecond);
  // Only the time for whole rows is taken off and the rest carries over. If the rate were 20, a
  // collected 0.125 s would give int(2.5) = 2 rows, use up 0.1 s and leave 0.025 s for the next
  // frame.
  timeSinceLastAdd -= float(rows) / kRowsPerSecond;
  for (int i = 0; i < rows && !m_FriendDataQueue.empty(); ++i)
    FillRow();
}

void FriendsListController::FillRow() {
  // Copied rather than referenced, because the entry is erased from the queue before its values
  // are written to the row.
  const FriendData next = m_FriendDataQueue.front();
  FriendItemUI* row = nullptr;
  if (m_FriendItemUIsIdx < m_FriendItemUIs.size()) {
    row = m_FriendItemUIs[m_FriendItemUIsIdx].Get();
  } else if ((row = CloneOf(m_FriendItemTemplate.Get()))) {
    SetIntoContent(row->Object(), true);
    m_FriendItemUIs.emplace_back(row);
  }
  // The entry leaves the queue before the null check, so a missing row template still lets the
  // queue run empty instead of retrying the same friend each frame.
  m_FriendDataQueue.erase(m_FriendDataQueue.begin());
  if (!row) return;
  // Done at each fill, before the name is set, where the other two kinds of row do it in OnCreate.
  SetPlain(row->m_FriendName.Get());
  SetText(row->m_FriendName.Get(), next.mName);
  SetAvatar(row->m_FriendIcon.Get(), next.mAvatar);
  // Brings back a row that PopulateFriendsList hid; rows beyond the end of the list never get here
  // and stay hidden.
  if (row->m_Revealer) row->m_Revealer->ShowPanel();
  ++m_FriendItemUIsIdx;
}

void FriendsListController::ClearContent(CanvasGroupRevealer&) {
  ClearFriendItemsUI();
  ClearFriendRequestItemsUI();
}

// Heights are added up before the objects are destroyed and taken off the column in one step.
// Request rows and their header are not touched.
void FriendsListController::ClearFriendItemsUI() {
  float removed = 0;
  for (const engine::Ref<FriendItemUI>& row : m_FriendItemUIs) {
    if (!row) continue;
    removed += HeightOf(row->Object());
    GetScene().Destroy(row->Object());
  }
  if (m_FriendListHeader) {
    removed += HeightOf(*m_FriendListHeader);
    GetScene().Destroy(*m_FriendListHeader);
  }
  m_FriendListHeader = {};
  m_FriendItemUIs.clear();
  // Without this, OnFrame would go on making rows for the list just cleared.
  m_FriendDataQueue.clear();
  m_FriendItemUIsIdx = 0;
  AddHeight(-removed);
}

// Request rows are thrown away rather than reused because they carry the state of their answer:
// greyed or hidden buttons, spinners and changed text.
void FriendsListController::ClearFriendRequestItemsUI() {
  float removed = 0;
  for (const engine::Ref<FriendRequestItemUI>& row : m_FriendRequestItemUIs) {
    if (!row) continue;
    removed += PreferredHeightOf(row->m_LayoutElement.Get());
    // Out of its wait at once: a reply still to come must not reach it.
    row->TurnOffNetworkElements();
    GetScene().Destroy(row->Object());
  }
  if (m_PendingRequestsHeader) {
    removed += HeightOf(*m_PendingRequestsHeader);
    GetScene().Destroy(*m_PendingRequestsHeader);
  }
  // Forgetting the header keeps the next clearing from taking its height off a second time, and a
  // list without requests then has none.
  m_PendingRequestsHeader = {};
  m_FriendRequestItemUIs.clear();
  AddHeight(-removed);
}

// --- the search panel --------------------------------------------------------------------------------------

void SearchPlayerController::Describe(engine::Fields& fields) {
  fields.Add("m_ScrollviewContent", m_ScrollviewContent)
      .Add("m_PlayerSearchItemTemplate", m_PlayerSearchItemTemplate);
  fields.Add("SearchInputField", SearchInputField)
      .Add("SearchStatusText", SearchStatusText)
      .Add("SearchStatusTextRevealer", SearchStatusTextRevealer);
  fields.Add("SearchBtn", SearchBtn);
}

// The panel listens to the manager for its whole life, while the listener that sends a search is
// added anew by each click.
void SearchPlayerController::OnCreate() {
  SetColumnHeight(m_ScrollviewContent.Get(), 0);
  m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (m_Revealer) m_Revealer->OnOpenStart.Add(this, &SearchPlayerController::OnOpenStart);
  if (SearchBtn) SearchBtn->OnClick.Add(this, &SearchPlayerController::OnSearchBtnClicked);
  FriendsManager& manager = FriendsManager::instance();
  manager.OnSearchFriendSuccess.Add(this, &SearchPlayerController::PopulateSearchResults);
  manager.OnSearchFriendFail.Add(this, &SearchPlayerController::OnSearchFailed);
}

void SearchPlayerController::OnDestroy() {
  FriendsManager& manager = FriendsManager::instance();
  manager.OnSearchFriendSuccess.Remove(this, &SearchPlayerController::PopulateSearchResults);
  manager.OnSearchFriendFail.Remove(this, &SearchPlayerController::OnSearchFailed);
}

// Each opening starts without the results and status of the last search; the text in the input
// field is left alone.
void SearchPlayerController::OnOpenStart(CanvasGroupRevealer&) {
  ClearContent();
  if (SearchStatusTextRevealer) SearchStatusTextRevealer->HidePanel(true);
}

// The click does not send the search itself. It reveals the status text, and the request goes out
// once that has opened, so the player sees the searching message first. The text is hidden
// beforehand so that there is something to open again after an earlier search, and the listener is
// added before the reveal starts. Without a status revealer no search is sent.
void SearchPlayerController::OnSearchBtnClicked() {
  ClearContent();
  if (!SearchStatusTextRevealer) return;
  SearchStatusTextRevealer->HidePanel(true);
  SearchStatusTextRevealer->OnOpen.Add(this, &SearchPlayerController::RequestSearchPlayer);
  SetText(SearchStatusText.Get(), "...Searching...");
  SearchStatusTextRevealer->ShowPanel();
}

// Takes itself off first: left in place, it would send another search whenever the text opened
// again. The name is read now, not at the click, so typing during the reveal still counts, and a
// missing input field searches for an empty name.
void SearchPlayerController::RequestSearchPlayer(CanvasGroupRevealer& revealer) {
  revealer.OnOpen.Remove(this, &SearchPlayerController::RequestSearchPlayer);
  FriendsManager::instance().Request_SearchPlayer(SearchInputField ? SearchInputField->Text()
                                                                   : std::string());
}

void SearchPlayerController::PopulateSearchResults(const std::vector<FriendData>& results) {
  engine::LogInfo("PopulateSearchResults");
  // The status text is already in view from the click, so changing its words is enough; it is
  // hidden only when there are rows to show.
  if (results.empty()) {
    SetText(SearchStatusText.Get(), "No results.");
    return;
  }
  if (SearchStatusTextRevealer) SearchStatusTextRevealer->HidePanel();
  for (const FriendData& found : results) {
    PlayerSearchItemUI* row = CloneOf(m_PlayerSearchItemTemplate.Get());
    if (!row) break;
    // Rows are appended without clearing, since the click that started the search has already
    // emptied the column.
    SetIntoContent(row->Object(), true);
    row->m_Uid = found.mUId;
    SetText(row->m_FriendName.Get(), found.mName);
    SetText(row->m_Level.Get(), std::to_string(found.mLevel));
    // The manager fills in only uid, name, avatar and level for a found player, so both alliance
    // labels come out blank.
    SetText(row->m_AllianceName.Get(), found.mAllianceName);
    SetText(row->m_AllianceTitle.Get(), found.mAllianceTitle);
    SetAvatar(row->m_FriendIcon.Get(), found.mAvatar);
    if (row->m_Revealer) row->m_Revealer->ShowPanel();
    m_PlayerSearchItemUIs.emplace_back(row);
    GrowColumn(m_ScrollviewContent.Get(), PreferredHeightOf(row->m_LayoutElement.Get()));
  }
}

// The message passed in is ignored, and the player sees one fixed text.
void SearchPlayerController::OnSearchFailed(const std::string&) {
  SetText(SearchStatusText.Get(), "An error occurred... please try again later.");
}

// Destroys every child of the column, not only the rows listed, so nothing lasting may be placed
// under it. With everything gone the height is set straight to 0 and no row needs measuring.
void SearchPlayerController::ClearContent() {
  if (m_ScrollviewContent) {
    for (engine::SceneObject* child : m_ScrollviewContent->Object().Children())
      GetScene().Destroy(*child);
  }
  m_PlayerSearchItemUIs.clear();
  SetColumnHeight(m_ScrollviewContent.Get(), 0);
}

void SearchPlayerController::SetIntoContent(engine::SceneObject& row, bool setAsLastSibling) {
  Place(m_ScrollviewContent.Get(), row, setAsLastSibling);
}

// --- the screen --------------------------------------------------------------------------------------------

void FriendsUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Revealer", m_Revealer).Add("m_SearchRevealer", m_SearchRevealer);
  // The screen's handlers are offered by name here, while the rows and the search panel add theirs
  // to a button's OnClick themselves.
  fields.Action("OnClickSearch", this, &FriendsUI::OnClickSearch);
  fields.Action("OnCloseSearch", this, &FriendsUI::OnCloseSearch);
  fields.Action("OnClickBack", this, &FriendsUI::OnClickBack);
}

void FriendsUI::OnScreenShow() {
  // Every opening starts the panel's opening again, which decides whether to fetch.
  if (m_Revealer) m_Revealer->ShowPanel(false, true);
}

// If this is the revealer on the search panel's own object, opening it also runs
// SearchPlayerController::OnOpenStart, which clears the old results.
void FriendsUI::OnClickSearch() {
  if (m_SearchRevealer) m_SearchRevealer->ShowPanel();
}

void FriendsUI::OnCloseSearch() {
  if (m_SearchRevealer) m_SearchRevealer->HidePanel();
}

void FriendsUI::OnClickBack() {
  MenuManagerTorv::Instance()->CloseMenu<FriendsUI>();
}
