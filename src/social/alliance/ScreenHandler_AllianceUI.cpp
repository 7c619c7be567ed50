/*
 * Runs the alliance screen with its three tabs: the player's own alliance, search and create. A
 * click builds a command, sends it and opens the waiting hint; the reply handler closes the hint
 * and redraws labels and rows, mostly from m_myAllianceData or the reply itself. Code changes tabs
 * by switching a toggle on, and the toggle's callback loads the tab when m_curTab changes. Role
 * changes and kicks pass through a confirmation that keeps its action in onConfrim, and their
 * reply reloads the alliance. The create and manage emblem grids share m_iSelectedIconIdx.
 */
#include "social/alliance/ScreenHandler_AllianceUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Parse.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AllianceListItems.h"
#include "social/alliance/AllianceShared.h"
#include "social/alliance/AllianceTexts.h"
#include "social/alliance/SelectPanel.h"
#include "social/details/PlayerDetailsUI.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_AllianceUI);
TORV_SCREEN(ScreenHandler_AllianceUI, "AllianceUI");

using namespace TorvProtocol;

namespace {

// Member ranks: the lower the number, the higher the rank.
constexpr int32_t kAllianceLeader = 1;
constexpr int32_t kAllianceOfficer = 2;
constexpr int32_t kAllianceMember = 3;

// The reply status on which the handlers apply a change to the screen or the account.
constexpr int32_t kDone = 1;
// Marks a record without an alliance. The Join button compares m_myAllianceData.AId with exactly
// this value, so 0 would not count as being without one.
constexpr int32_t kNoAlliance = -1;
// Sent by both the create and the edit command, as neither form has a control for the language.
constexpr const char* kCreateLanguage = "EN";
constexpr const char* kAnyLanguage = "ALL";

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  if (component) component->Object().SetActive(shown);
}
void SetLabel(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}
// Unlike TextOrKey, this gives an empty text as it is, so a label set from it can end up blank.
const std::string& KeyText(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}
// A key's text; a key without one shows as itself, as a localised label leaves it.
std::string TextOrKey(std::string_view key) {
  const std::string& text = KeyText(key);
  return text.empty() ? std::string(key) : text;
}

// A shown copy of a list's sample under the list's root, at scale 1; null without either.
template <class T>
T* AddRow(T* sample, engine::SceneObject* root, std::string name = {}) {
  if (!sample || !root) return nullptr;
  engine::SceneObject& copy = engine::Clone(sample->Object(), root);
  // The copy is switched on because the sample it comes from stays hidden, and because
  // ClearChildren recognises rows by their being active.
  copy.SetActive(true);
  copy.SetLocalScale({1, 1, 1});
  // Without a name the copy keeps the one cloning gave it; the search results are added that way.
  if (!name.empty()) copy.SetName(std::move(name));
  return copy.GetComponent<T>();
}

}  // namespace

void ScreenHandler_AllianceUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("ToggleMyAlliance", ToggleMyAlliance)
      .Add("ToggleSearchAlliance", ToggleSearchAlliance)
      .Add("ToggleCreateAlliance", ToggleCreateAlliance);
  fields.Add("MyAllianceRoot", MyAllianceRoot)
      .Add("NoAllianceRoot", NoAllianceRoot)
      .Add("MidPanelRoot", MidPanelRoot);
  fields.Add("TextMyAllianceName", TextMyAllianceName)
      .Add("TextMyAllianceReputation", TextMyAllianceReputation)
      .Add("TextMyAllianceMembers", TextMyAllianceMembers)
      .Add("TextMyAllianceType", TextMyAllianceType)
      .Add("TextMyAllianceRequiredRep", TextMyAllianceRequiredRep)
      .Add("TextMyAllianceLanguage", TextMyAllianceLanguage)
      .Add("TextMyAllianceDesc", TextMyAllianceDesc)
      .Add("ImgMyAllianceIcon", ImgMyAllianceIcon);
  fields.Add("MyAllianceMemberTemplate", MyAllianceMemberTemplate)
      .Add("AllianceMemberList", AllianceMemberList);
  fields.Add("PlayerOptionRoot", PlayerOptionRoot)
      .Add("BtnView", BtnView)
      .Add("BtnMakeLeader", BtnMakeLeader)
      .Add("BtnMakeOfficer", BtnMakeOfficer)
      .Add("TextPromoteDemote", TextPromoteDemote)
      .Add("BtnKick", BtnKick);
  fields.Add("OptionConfirmRoot", OptionConfirmRoot)
      .Add("TextOptionConfirmTitle", TextOptionConfirmTitle)
      .Add("TextOptionConfirmContent", TextOptionConfirmContent)
      .Add("BtnConfirm", BtnConfirm);
  fields.Add("ManageAllianceRoot", ManageAllianceRoot)
      .Add("TextManageAllianceName", TextManageAllianceName)
      .Add("TextManageAllianceDesc", TextManageAllianceDesc)
      .Add("SPManageAllianceType", SPManageAllianceType)
      .Add("SPManageAllianceRequiredRep", SPManageAllianceRequiredRep)
      .Add("ManageIconTemplate", ManageIconTemplate)
      .Add("ManageIconRoot", ManageIconRoot)
      .Add("ImgManageChosenIcon", ImgManageChosenIcon)
      .Add("InputManageAllianceDes", InputManageAllianceDes);
  fields.Add("RecruitRoot", RecruitRoot)
      .Add("InputMailContent", InputMailContent)
      .Add("BtnSendOrRecruit", BtnSendOrRecruit);
  fields.Add("CreateAllianceRoot", CreateAllianceRoot)
      .Add("InputAllianceName", InputAllianceName)
      .Add("InputAllianceDes", InputAllianceDes)
      .Add("CreateIconTemplate", CreateIconTemplate)
      .Add("CreateIconRoot", CreateIconRoot)
      .Add("ImgCreateChosenIcon", ImgCreateChosenIcon)
      .Add("SPCreateAllianceType", SPCreateAllianceType)
      .Add("SPCreateAllianceRequiredRep", SPCreateAllianceRequiredRep)
      .Add("BtnCreateAlliance", BtnCreateAlliance);
  fields.Add("SearchAllianceRoot", SearchAllianceRoot)
      .Add("InputSearchAllianceName", InputSearchAllianceName)
      .Add("ToggleOnlySearchAvailableAlliance", ToggleOnlySearchAvailableAlliance)
      .Add("AllianceTemplate", AllianceTemplate)
      .Add("AllianceScrollListRoot", AllianceScrollListRoot)
      .Add("SearchTabAllianceListRoot", SearchTabAllianceListRoot)
      .Add("SearchTabMemberListRoot", SearchTabMemberListRoot);
  fields.Add("TextSearchedName", TextSearchedName)
      .Add("TextSearchedReputation", TextSearchedReputation)
      .Add("TextSearchedMembers", TextSearchedMembers)
      .Add("TextSearchedType", TextSearchedType)
      .Add("TextSearchedRequiredRep", TextSearchedRequiredRep)
      .Add("TextSearchedLanguage", TextSearchedLanguage)
      .Add("TextSearchedDesc", TextSearchedDesc)
      .Add("ImgSearchedIcon", ImgSearchedIcon);
  fields.Add("SearchedMemberTemplate", SearchedMemberTemplate)
      .Add("AllianceMemberScrollListRoot", AllianceMemberScrollListRoot)
      .Add("BtnJoin", BtnJoin)
      .Add("RequestJoinRoot", RequestJoinRoot)
      .Add("InputJoinMsg", InputJoinMsg);
  fields.Add("ConfirmBoxSingleBtnRoot", ConfirmBoxSingleBtnRoot)
      .Add("TextConfirmBoxSingleTitle", TextConfirmBoxSingleTitle)
      .Add("TextConfirmBoxSingleContent", TextConfirmBoxSingleContent);

  using S = ScreenHandler_AllianceUI;
  fields.Action("OnClickClose", this, &S::OnClickClose);
  fields.Action("OnClickView", this, &S::OnClickView);
  fields.Action("OnClickMakeLeader", this, &S::OnClickMakeLeader);
  fields.Action("OnClickMakeOfficer", this, &S::OnClickMakeOfficer);
  fields.Action("OnClickKick", this, &S::OnClickKick);
  fields.Action("OnClickConfirm", this, &S::OnClickConfirm);
  fields.Action("OnClickManage", this, &S::OnClickManage);
  fields.Action("OnConfirmManage", this, &S::OnConfirmManage);
  fields.Action("OnClickRecruit", this, &S::OnClickRecruit);
  fields.Action("OnRecruitContentEditing", this, &S::OnRecruitContentEditing);
  fields.Action("OnClickSendOrRecruit", this, &S::OnClickSendOrRecruit);
  fields.Action("OnClickLeaveAlliance", this, &S::OnClickLeaveAlliance);
  // This action and OnRecruitContentEditing are also attached to their input fields in OnCreate.
  // Each only works out a button's state from the present text, so running twice for one change
  // makes no difference.
  fields.Action("OnTypeAllianceName", this, &S::OnTypeAllianceName);
  fields.Action("OnClickConfirmCreateAlliance", this, &S::OnClickConfirmCreateAlliance);
  fields.Action("OnClickSearchAlliance", this, &S::OnClickSearchAlliance);
  fields.Action("OnClickJoinAlliance", this, &S::OnClickJoinAlliance);
  fields.Action("OnClickConfirmRequestJoin", this, &S::OnClickConfirmRequestJoin);
  fields.Action("OnClickCancelJoin", this, &S::OnClickCancelJoin);
  fields.Action("OnClickJumpToCreate", this, &S::OnClickJumpToCreate);
  fields.Action("OnClickJumpToSearch", this, &S::OnClickJumpToSearch);
  fields.Action("OnClosePanel", this, &S::OnClosePanel);
}

// Both alliance records start at -1, the tabs are wired, the emblem grids get the forty emblems and both
// required-reputation selectors the steps 0 to 3000.
void ScreenHandler_AllianceUI::OnCreate() {
  ScreenHandlerUI5::OnCreate();
  m_myAllianceData.AId = kNoAlliance;
  m_selectedAllianceData.AId = kNoAlliance;
  // The tabs are one group: switching one on switches the others off.
  for (engine::Toggle* tab :
       {ToggleMyAlliance.Get(), ToggleSearchAlliance.Get(), ToggleCreateAlliance.Get()}) {
    // A tab that already has a group keeps it; the others join one found among their parents.
    if (!tab || tab->Group()) continue;
    if (auto* group = tab->Object().GetComponentInParent<engine::ToggleGroup>()) tab->SetGroup(group);
  }
  if (ToggleMyAlliance)
    ToggleMyAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleMyAlliance);
  if (ToggleSearchAlliance)
    ToggleSearchAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleSearchAlliance);
  if (ToggleCreateAlliance)
    ToggleCreateAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleCreateAlliance);
  // The text passed with the event is dropped, since the handler reads the field itself and so can
  // also run as an action without arguments.
  if (InputAllianceName)
    InputAllianceName->OnValueChanged.Add(this, [this](const std::string&) { OnTypeAllianceName(); });
  if (InputMailContent)
    InputMailContent->OnValueChanged.Add(this, [this](const std::string&) { OnRecruitContentEditing(); });
  // An emblem grid's root defaults to the list its sample stands in.
  if (!CreateIconRoot && CreateIconTemplate) CreateIconRoot = CreateIconTemplate->Object().Parent();
  if (!ManageIconRoot && ManageIconTemplate) ManageIconRoot = ManageIconTemplate->Object().Parent();
  // Emblem numbers start at 1 and the bound is exclusive, so ALLIANCE_ICON_NUM is one above the
  // last emblem.
  for (int32_t icon = 1; icon < ALLIANCE_ICON_NUM; ++icon) {
    for (auto [sample, root] : {std::pair{CreateIconTemplate.Get(), CreateIconRoot.Get()},
                                std::pair{ManageIconTemplate.Get(), ManageIconRoot.Get()}}) {
      // AddRow gives null when a grid's sample or root is absent, so one grid can be left out of
      // the layout while the other is still filled.
      if (auto* item = AddRow(sample, root, "Emblem_" + std::to_string(icon))) item->RefreshIcon(icon);
    }
  }
  // The options stand one place below their type: place 0 is type 1. Code that sends a type adds 1
  // to CurIdx(), and code that shows one subtracts 1 from AType, so this order must follow the
  // type numbers.
  const std::vector<std::string> types = {AllianceTypeKey(1), AllianceTypeKey(2), AllianceTypeKey(3)};
  for (SelectPanel* panel : {SPManageAllianceType.Get(), SPCreateAllianceType.Get()}) {
    if (panel) panel->RefreshContent(types);
  }
  std::vector<std::string> steps;
  // The maximum is itself a step. An option's place times kRepStep is its value, and OnClickManage
  // relies on that when it divides a required reputation by kRepStep to find the place; a value
  // between two steps rounds down.
  for (int32_t rep = 0; rep <= kMaxRequiredRep; rep += kRepStep)
    steps.push_back(std::to_string(rep));
  for (SelectPanel* panel : {SPManageAllianceRequiredRep.Get(), SPCreateAllianceRequiredRep.Get()}) {
    if (panel) panel->RefreshContent(steps);
  }
}

// Every opening builds the screen afresh.
void ScreenHandler_AllianceUI::OnScreenHide() {
  ScreenHandlerUI5::OnScreenHide();
  MenuManagerTorv::Instance()->RemoveMenu(this);
}

template <class C>
void ScreenHandler_AllianceUI::Send(std::shared_ptr<C> command,
                                    void (ScreenHandler_AllianceUI::*handler)(C&)) {
  // The reply runs later, so the callback holds a Ref and tests it before calling the handler; a
  // bare this would leave nothing to test.
  engine::Ref<ScreenHandler_AllianceUI> self(this);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    // The callback receives the base type, and the cast brings back the type that was sent. As a
    // cast to a reference it throws std::bad_cast on any other type.
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  // The callback is set before the command is handed over, so that a reply cannot find it missing.
  NetworkEngine::instance().AddGameRequest(command, true);
}

// Send does not touch the hint. Each sender here opens it after sending and each reply handler
// closes it first, before any early return; a new command has to keep both halves or the hint is
// left standing.
void ScreenHandler_AllianceUI::OpenWaiting() {
  MsgBox::Instance().OpenWaitingHint();
}
void ScreenHandler_AllianceUI::CloseWaiting() {
  MsgBox::Instance().CloseWaitingHint();
}

// The title is set as given; a text of null leaves the box's text as it was.
void ScreenHandler_AllianceUI::ShowSingleBox(const std::string& title, const std::string* text) {
  SetLabel(TextConfirmBoxSingleTitle.Get(), title);
  if (text) SetLabel(TextConfirmBoxSingleContent.Get(), *text);
  SetShown(ConfirmBoxSingleBtnRoot.Get(), true);
}

// The list's rows; its sample stays, hidden, to be copied again.
void ScreenHandler_AllianceUI::ClearChildren(engine::SceneObject* root) {
  if (!root) return;
  for (engine::SceneObject* child : root->Children()) {
    // Rows are the active children, as AddRow switches its copies on. A sample left active in the
    // layout would be destroyed with them, and the next AddRow would have nothing to copy.
    if (child->ActiveSelf()) GetScene().Destroy(*child);
  }
}

// A number without an emblem leaves the former picture in place.
void ScreenHandler_AllianceUI::SetChosenIcon(engine::UIImage* image, int32_t iconIdx) {
  if (!image) return;
  if (auto sprite = AllianceEmblemSprite(iconIdx)) image->SetSprite(sprite);
}

// A type outside 1 to 3 has no key and leaves the label as it was.
void ScreenHandler_AllianceUI::SetTypeLabel(engine::Label* label, int32_t type) {
  if (const char* key = AllianceTypeKey(type)) SetLabel(label, KeyText(key));
}

// --- opening -----------------------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::ShowMyAlliance() {
  if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
  requestMyAllianceData();
}

// The number is an alliance's id, sent as cAId, not a player's uid. The search tab is opened for
// its details view, which stays hidden until onGetTarAllianceInfo has filled it.
void ScreenHandler_AllianceUI::ShowAllianceByUID(int32_t aid) {
  if (ToggleSearchAlliance) ToggleSearchAlliance->SetIsOn(true);
  SetShown(PlayerOptionRoot.Get(), false);
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = aid;
  // Kept for the reply handler, which stores this id, not the reply's, as the one a later join
  // refers to.
  m_requestedAllianceId = aid;
  Send(command, &ScreenHandler_AllianceUI::onGetTarAllianceInfo);
  OpenWaiting();
  ClearChildren(AllianceMemberScrollListRoot.Get());
  SetShown(BtnJoin, false);
  // This has to come after the toggle above, whose callback shows the list of found alliances.
  // With both parts hidden the tab stays empty until the reply shows the details.
  SetShown(SearchTabAllianceListRoot.Get(), false);
  SetShown(SearchTabMemberListRoot.Get(), false);
}

void ScreenHandler_AllianceUI::OnClickClose() {
  HideScreen();
}

// Panels are matched by the name of their scene object, so the name passed in has to equal the one
// in the layout; a name that matches none closes nothing.
void ScreenHandler_AllianceUI::OnClosePanel(std::string name) {
  for (engine::SceneObject* panel :
       {PlayerOptionRoot.Get(), OptionConfirmRoot.Get(), ManageAllianceRoot.Get(), RecruitRoot.Get(),
        RequestJoinRoot.Get(), ConfirmBoxSingleBtnRoot.Get()}) {
    if (panel && panel->Name() == name) panel->SetActive(false);
  }
  // The details view shares its tab with the found list, so closing it brings the list back;
  // otherwise the tab would be left empty.
  if (SearchTabMemberListRoot && name == SearchTabMemberListRoot->Name()) {
    SetShown(SearchTabMemberListRoot.Get(), false);
    SetShown(SearchTabAllianceListRoot.Get(), true);
  }
}

// --- tabs --------------------------------------------------------------------------------------------------

// A tab's content shows with its toggle and the other two hide while it is on; the panels opened from a tab
// close. Each toggle of the group reports, and the one switched on settles it.
void ScreenHandler_AllianceUI::ShowTabContent(engine::SceneObject* content, bool on) {
  // Going from search to create, search reports off first, which hides search and shows the other
  // two; create then reports on, which shows create and hides both others. The report with on has
  // to come last for this to end right.
  for (engine::SceneObject* root : {MyAllianceRoot.Get(), CreateAllianceRoot.Get(), SearchAllianceRoot.Get()})
    SetShown(root, root == content ? on : !on);
  SetShown(ManageAllianceRoot.Get(), false);
}

void ScreenHandler_AllianceUI::OnToggleMyAlliance(bool on) {
  // m_curTab lets a repeated report for the same tab pass without another request; only arriving
  // from a different tab loads the alliance.
  if (on && m_curTab != eAllianceTab::MyAlliance) {
    m_curTab = eAllianceTab::MyAlliance;
    requestMyAllianceData();
    SetShown(NoAllianceRoot.Get(), false);
  }
  // The tab shows at once, before its data is there. The reply swaps it for NoAllianceRoot when
  // the player has no alliance.
  ShowTabContent(MyAllianceRoot.Get(), on);
}

void ScreenHandler_AllianceUI::OnToggleCreateAlliance(bool on) {
  // The form is shown before it is reset, since its selectors wake with it at their first entry
  // and would otherwise undo what is set below.
  ShowTabContent(CreateAllianceRoot.Get(), on);
  // The form is emptied only on arriving from another tab, so a repeated report does not wipe what
  // the player has typed.
  if (on && m_curTab != eAllianceTab::CreateAlliance) {
    m_curTab = eAllianceTab::CreateAlliance;
    if (InputAllianceName) InputAllianceName->SetText("");
    if (InputAllianceDes) InputAllianceDes->SetText("");
    if (SPCreateAllianceType) SPCreateAllianceType->SetCurIdx(0);
    if (SPCreateAllianceRequiredRep) SPCreateAllianceRequiredRep->SetCurIdx(0);
    // The number is shared with the manage panel and onGetAllianceInfo. Without this reset the
    // form could show emblem 1 and send another one.
    m_iSelectedIconIdx = 1;
    SetChosenIcon(ImgCreateChosenIcon.Get(), 1);
  }
}

void ScreenHandler_AllianceUI::OnToggleSearchAlliance(bool on) {
  ShowTabContent(SearchAllianceRoot.Get(), on);
  // Each report, on or off, puts the tab back to its list, so returning to it never opens on an
  // alliance browsed earlier.
  SetShown(SearchTabAllianceListRoot.Get(), true);
  SetShown(SearchTabMemberListRoot.Get(), false);
  if (on && m_curTab != eAllianceTab::SearchAlliance) {
    m_curTab = eAllianceTab::SearchAlliance;
    // Arriving at the tab fills it without a click: an empty name, limited to alliances whose
    // required reputation the player meets.
    SendSearch("", true);
  }
}

void ScreenHandler_AllianceUI::OnClickJumpToCreate() {
  // Switching the toggle is enough; its callback shows the form and resets it.
  if (ToggleCreateAlliance) ToggleCreateAlliance->SetIsOn(true);
}

void ScreenHandler_AllianceUI::OnClickJumpToSearch() {
  if (ToggleSearchAlliance) ToggleSearchAlliance->SetIsOn(true);
}

// --- my alliance -------------------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::requestMyAllianceData() {
  // The rows go when the request is made and not when the reply arrives. onGetAllianceInfo only
  // adds rows and counts on this having run.
  ClearChildren(AllianceMemberList.Get());
  Send(std::make_shared<R_AllianceGetInfo>(), &ScreenHandler_AllianceUI::onGetAllianceInfo);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::onGetAllianceInfo(R_AllianceGetInfo& reply) {
  CloseWaiting();
  // This runs before the test below, so the account also learns that the player has no alliance.
  SetAccountAlliance(reply.sAId);
  // An id of 0 or below means no alliance: the tab shows its empty view, and the create tab is
  // offered again.
  if (reply.sAId < 1) {
    SetShown(MyAllianceRoot.Get(), false);
    SetShown(NoAllianceRoot.Get(), true);
    SetShown(ToggleCreateAlliance, true);
    return;
  }
  m_myAllianceData.AId = reply.sAId;
  m_myAllianceData.AName = reply.sAName;
  m_myAllianceData.ARep = reply.sARep;
  m_myAllianceData.Members = reply.sMembers;
  m_myAllianceData.AType = reply.sAType;
  m_myAllianceData.TotalMembers = reply.sTotalMembers;
  m_myAllianceData.ALanguage = reply.sALanguage;
  m_myAllianceData.ADesc = reply.sADesc;
  m_myAllianceData.ASymbol = reply.sASymbol;
  m_myAllianceData.AReputation = reply.sAReputation;
  // The emblem choice starts at the alliance's present one, because OnConfirmManage sends
  // m_iSelectedIconIdx and not m_myAllianceData.ASymbol.
  m_iSelectedIconIdx = reply.sASymbol;
  refreshMyAllianceInfo();

  // Without his own record in the list the player is treated as a plain member.
  m_playerOwnMemData = AllianceMembersData{};
  m_playerOwnMemData.Uid = AccountManager::instance().AccountInfo().mUId();
  m_playerOwnMemData.Permission = kAllianceMember;
  // A reply without a member list is treated as an empty one, so the loop adds no rows.
  const std::vector<AllianceMembersData> members = reply.sMem.value_or(std::vector<AllianceMembersData>{});
  for (size_t i = 0; i < members.size(); ++i) {
    // Row names count from 1 and the index given to the row from 0: the first member is "Member_1"
    // with index 0.
    if (auto* item = AddRow(MyAllianceMemberTemplate.Get(), AllianceMemberList.Get(),
                            "Member_" + std::to_string(i + 1)))
      item->RefreshSlot(members[i], int(i));
    // The player's own record brings his real rank, which the middle panel below and the member
    // options depend on. It is taken even when no row could be made.
    if (members[i].Uid == AccountManager::instance().AccountInfo().mUId()) m_playerOwnMemData = members[i];
  }
  // Only the leader (1) and officers (2) are below 3 and get the middle panel; a plain member (3)
  // does not.
  SetShown(MidPanelRoot.Get(), m_playerOwnMemData.Permission < kAllianceMember);
  SetShown(MyAllianceRoot.Get(), true);
  SetShown(NoAllianceRoot.Get(), false);
  // A player in an alliance cannot create another, so the tab is taken away; onLeave brings it
  // back.
  SetShown(ToggleCreateAlliance, false);
}

void ScreenHandler_AllianceUI::refreshMyAllianceInfo() {
  // The labels are drawn from the stored record and not from a reply, so onEditAlliance can change
  // a few fields and redraw the whole view.
  const AllianceData& data = m_myAllianceData;
  SetLabel(TextMyAllianceName.Get(), data.AName.value_or(""));
  // AReputation is the alliance's own figure, while ARep, shown further down, is what it requires
  // of a player who wants to join.
  SetLabel(TextMyAllianceReputation.Get(), std::to_string(data.AReputation));
  SetLabel(TextMyAllianceMembers.Get(), AllianceMembersText(data.Members, data.TotalMembers));
  SetTypeLabel(TextMyAllianceType.Get(), data.AType);
  SetLabel(TextMyAllianceRequiredRep.Get(), std::to_string(data.ARep));
  SetLabel(TextMyAllianceLanguage.Get(), data.ALanguage.value_or(""));
  SetLabel(TextMyAllianceDesc.Get(), data.ADesc.value_or(""));
  SetChosenIcon(ImgMyAllianceIcon.Get(), data.ASymbol);
}

// --- member options ----------------------------------------------------------------------------------------

// A tap on another member of the own alliance opens his options: View for everyone, Make Leader and Make
// Officer (or Demote to Member for an officer) for the leader, Kick for a lower rank than the player's. The
// player's own row opens nothing; without his own record in the list he counts as a plain member.
void ScreenHandler_AllianceUI::OnClickMyAllianceMemberSlot(ScrollListItemAllianceMember& item) {
  const AllianceMembersData& member = item.PlayerData();
  if (member.Uid == AccountManager::instance().AccountInfo().mUId()) return;
  const int32_t own = m_playerOwnMemData.Permission;
  SetShown(PlayerOptionRoot.Get(), true);
  SetShown(BtnView, true);
  SetShown(BtnMakeLeader, own == kAllianceLeader);
  SetShown(BtnMakeOfficer, own == kAllianceLeader);
  // An officer (2) can kick a member (3), since 2 is below 3, but not another officer or the
  // leader. A plain member is offered no kick at all, as no rank lies above 3.
  SetShown(BtnKick, own < member.Permission);
  // A localised label takes the key, so that it keeps the text through its own refreshes.
  const char* promoteKey = member.Permission == kAllianceOfficer ? "Alliance_Button_DemoteToMember"
                                                                 : "Alliance_Button_MakeOfficer";
  if (TextPromoteDemote)
    if (auto* loc = TextPromoteDemote->GetComponent<TextLoc>()) loc->newValue(promoteKey);
  // The text is also set directly, so a label without a localiser changes too.
  SetLabel(TextPromoteDemote.Get(), TextOrKey(promoteKey));
  // The record is stored, not the row, because a refresh of the list can destroy the row before
  // the player confirms.
  m_SelectedMemData = member;
}

// A browsed alliance's member becomes the chosen one and opens his details at once.
void ScreenHandler_AllianceUI::OnClickOtherAlliancePlayerSlot(ScrollListItemAllianceMember& item) {
  m_SelectedMemData = item.PlayerData();
  OnDisplayMemberDetails(m_SelectedMemData.Uid);
}

void ScreenHandler_AllianceUI::OnClickView() {
  // A uid of 0 means no member has been chosen yet.
  if (m_SelectedMemData.Uid != 0) OnDisplayMemberDetails(m_SelectedMemData.Uid);
}

void ScreenHandler_AllianceUI::OnDisplayMemberDetails(int32_t uid) {
  auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  if (!main) return;
  // The main screen opens the details panel, and only then is it looked up; asked for earlier, it
  // might not be found.
  main->OnDisplayPlayerDetailsPanel();
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>()) {
    details->isPlayerDetailsInheritance = true;
    details->OnUpdatePlayerInfo(uid, false);
  }
}

// Each change asks first, with its own title and text; the confirmation runs what was set here.
void ScreenHandler_AllianceUI::ShowOptionConfirm(const char* titleKey, const char* textKey,
                                                 void (ScreenHandler_AllianceUI::*action)()) {
  SetLabel(TextOptionConfirmTitle.Get(), TextOrKey(titleKey));
  SetLabel(TextOptionConfirmContent.Get(), TextOrKey(textKey));
  SetShown(OptionConfirmRoot.Get(), true);
  // The action replaces the one from an earlier question. Capturing this is enough here, because
  // the function is kept in the screen itself.
  onConfrim = [this, action] { (this->*action)(); };
}

void ScreenHandler_AllianceUI::OnClickMakeLeader() {
  ShowOptionConfirm("Alliance_Label_Popup_Makeleader", "Alliance_MSG_MakeLeader",
                    &ScreenHandler_AllianceUI::confirmMakeLeader);
}

void ScreenHandler_AllianceUI::OnClickMakeOfficer() {
  // Both questions lead to the same action, and confirmMakeOfficer makes the same test again to
  // pick the command. The two tests have to agree, or the player would confirm one thing and send
  // the other.
  if (m_SelectedMemData.Permission == kAllianceOfficer)
    ShowOptionConfirm("Alliance_Label_Popup_DemotingOfficer", "Alliance_MSG_DemoteOfficerToMember",
                      &ScreenHandler_AllianceUI::confirmMakeOfficer);
  else
    ShowOptionConfirm("Alliance_Label_Popup_MakingOfficer", "Alliance_MSG_MakeMemberAnOfficer",
                      &ScreenHandler_AllianceUI::confirmMakeOfficer);
}

void ScreenHandler_AllianceUI::OnClickKick() {
  ShowOptionConfirm("Alliance_Label_Popup_KickingMember", "Alliance_MSG_KickMember",
                    &ScreenHandler_AllianceUI::confirmKick);
}

// The confirmation and the options it came from close once confirmed.
void ScreenHandler_AllianceUI::OnClickConfirm() {
  SetShown(OptionConfirmRoot.Get(), false);
  SetShown(PlayerOptionRoot.Get(), false);
  // Empty until ShowOptionConfirm has run for the first time.
  if (onConfrim) onConfrim();
}

// A role change or kick; its reply asks for the alliance again whatever the status.
void ScreenHandler_AllianceUI::SendMemberCommand(std::function<std::shared_ptr<TorvRequest>()> make) {
  // Send needs the concrete command type for its handler. The four member commands share one
  // handler that takes the base type, so the callback is set here without a cast.
  std::shared_ptr<TorvRequest> command = make();
  engine::Ref<ScreenHandler_AllianceUI> self(this);
  command->m_pFunc = [self](TorvRequest& reply) {
    if (self) self->onMemberCommand(reply);
  };
  NetworkEngine::instance().AddGameRequest(command, true);
  OpenWaiting();
}

template <class C>
std::shared_ptr<TorvRequest> MemberCommand(int32_t uid) {
  // The template serves any command with a cAUid field and returns it as the base type
  // SendMemberCommand expects.
  auto command = std::make_shared<C>();
  command->cAUid = uid;
  return command;
}

void ScreenHandler_AllianceUI::confirmMakeLeader() {
  // The uid is copied into the function, so the command refers to the member chosen at this
  // moment.
  const int32_t uid = m_SelectedMemData.Uid;
  SendMemberCommand([uid] { return MemberCommand<R_AllianceLeaderTransfer>(uid); });
}

// An officer is demoted, anyone else made an officer.
void ScreenHandler_AllianceUI::confirmMakeOfficer() {
  const int32_t uid = m_SelectedMemData.Uid;
  // The rank is the one the member had when his row was tapped, the same one the question was
  // worded for.
  if (m_SelectedMemData.Permission == kAllianceOfficer)
    SendMemberCommand([uid] { return MemberCommand<R_AllianceDemoteOfficer>(uid); });
  else
    SendMemberCommand([uid] { return MemberCommand<R_AlliancePromoteOfficer>(uid); });
}

void ScreenHandler_AllianceUI::confirmKick() {
  const int32_t uid = m_SelectedMemData.Uid;
  SendMemberCommand([uid] { return MemberCommand<R_AllianceKickOut>(uid); });
}

void ScreenHandler_AllianceUI::onMemberCommand(TorvRequest&) {
  CloseWaiting();
  // Reloading also reads the player's own rank again. After handing over the leadership, his
  // buttons have to follow his new rank.
  requestMyAllianceData();
}

// --- manage, recruit, leave --------------------------------------------------------------------------------

// The panel shows first: its selectors wake with it, at their first entry, before they are set.
void ScreenHandler_AllianceUI::OnClickManage() {
  SetShown(ManageAllianceRoot.Get(), true);
  SetLabel(TextManageAllianceName.Get(), m_myAllianceData.AName.value_or(""));
  SetLabel(TextManageAllianceDesc.Get(), m_myAllianceData.ADesc.value_or(""));
  if (InputManageAllianceDes) InputManageAllianceDes->SetText(m_myAllianceData.ADesc.value_or(""));
  SetChosenIcon(ImgManageChosenIcon.Get(), m_myAllianceData.ASymbol);
  // Types count from 1 and options from 0: type 2, applying to join, stands at place 1.
  if (SPManageAllianceType) SPManageAllianceType->SetCurIdx(m_myAllianceData.AType - 1);
  // A required reputation past the last step stands at the last.
  if (SPManageAllianceRequiredRep)
    SPManageAllianceRequiredRep->SetCurIdx(
        std::clamp(m_myAllianceData.ARep / kRepStep, 0, kMaxRequiredRep / kRepStep));
}

void ScreenHandler_AllianceUI::OnSelectManageAllianceIcon(ScrollListItemAllianceIcon& item) {
  // A choice only changes the number and the preview; nothing is sent until the panel is
  // confirmed.
  m_iSelectedIconIdx = item.IconIdx();
  SetChosenIcon(ImgManageChosenIcon.Get(), m_iSelectedIconIdx);
}

void ScreenHandler_AllianceUI::OnSelectAllianceIcon(ScrollListItemAllianceIcon& item) {
  m_iSelectedIconIdx = item.IconIdx();
  SetChosenIcon(ImgCreateChosenIcon.Get(), m_iSelectedIconIdx);
}

void ScreenHandler_AllianceUI::OnConfirmManage() {
  auto command = std::make_shared<R_AllianceEdit>();
  command->cAId = m_myAllianceData.AId;
  command->cASymbol = m_iSelectedIconIdx;
  // The place goes back to a type: place 2 is sent as type 3, closed. Without the selector the
  // type is 1, open to anyone.
  command->cAType = (SPManageAllianceType ? SPManageAllianceType->CurIdx() : 0) + 1;
  command->cALanguage = std::string(kCreateLanguage);
  // The selector gives the step as text, so it is parsed back into a number; a text that is no
  // number counts as 0.
  command->cARep =
      SPManageAllianceRequiredRep
          ? base::ParseNumber<int32_t>(SPManageAllianceRequiredRep->CurSelectedContent()).value_or(0)
          : 0;
  command->cADesc = InputManageAllianceDes ? InputManageAllianceDes->Text() : std::string();
  Send(command, &ScreenHandler_AllianceUI::onEditAlliance);
  OpenWaiting();
  // The panel closes at once and does not wait for the reply.
  SetShown(ManageAllianceRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onEditAlliance(R_AllianceEdit& reply) {
  CloseWaiting();
  // On any other status the stored record and the labels stay as they were before the edit.
  if (reply.sStatus != kDone) return;
  // The reply still carries the fields that were sent. Once the edit has succeeded they become the
  // stored record, so the view is redrawn without another request.
  m_myAllianceData.AId = reply.cAId;
  m_myAllianceData.ARep = reply.cARep;
  m_myAllianceData.AType = reply.cAType;
  m_myAllianceData.ADesc = reply.cADesc;
  m_myAllianceData.ASymbol = reply.cASymbol;
  refreshMyAllianceInfo();
}

void ScreenHandler_AllianceUI::OnClickRecruit() {
  // The button is off when the panel opens, and OnRecruitContentEditing switches it on once there
  // is text.
  if (BtnSendOrRecruit) BtnSendOrRecruit->SetInteractable(false);
  SetShown(RecruitRoot.Get(), true);
}

void ScreenHandler_AllianceUI::OnRecruitContentEditing() {
  if (BtnSendOrRecruit && InputMailContent)
    BtnSendOrRecruit->SetInteractable(!InputMailContent->Text().empty());
}

void ScreenHandler_AllianceUI::OnClickSendOrRecruit() {
  // The text is tested here as well, since this action does not depend on the button's state.
  if (!InputMailContent || InputMailContent->Text().empty()) return;
  auto command = std::make_shared<R_AllianceRecruit>();
  command->cMsg = InputMailContent->Text();
  // The message is already in the command, so emptying the field for the next time does not change
  // what is sent.
  InputMailContent->SetText("");
  Send(command, &ScreenHandler_AllianceUI::onRecruit);
  OpenWaiting();
  SetShown(RecruitRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onRecruit(R_AllianceRecruit& reply) {
  CloseWaiting();
  // Success has a message here too, so the box opens after every reply. A status outside 1 to 3
  // gives no key and leaves the box's earlier content.
  const char* key = RecruitMessageKey(reply.sStatus);
  const std::string text = key ? KeyText(key) : std::string();
  ShowSingleBox(KeyText("Alliance_Button_Recruit"), key ? &text : nullptr);
}

void ScreenHandler_AllianceUI::OnClickLeaveAlliance() {
  Send(std::make_shared<R_AllianceLeave>(), &ScreenHandler_AllianceUI::onLeave);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::onLeave(R_AllianceLeave& reply) {
  CloseWaiting();
  // When leaving fails, for instance with status 2 for a leader, the alliance view stays as it is.
  if (reply.sStatus != kDone) return;
  SetShown(MyAllianceRoot.Get(), false);
  SetShown(NoAllianceRoot.Get(), true);
  SetShown(ToggleCreateAlliance, true);
  // With the id back at -1, refreshSearchedAlliance can offer the Join button again.
  m_myAllianceData.AId = kNoAlliance;
  // An id of -1 is not above 0, so this also clears the account's hasAlliance.
  SetAccountAlliance(kNoAlliance);
}

// --- create ------------------------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::OnTypeAllianceName() {
  if (BtnCreateAlliance && InputAllianceName)
    BtnCreateAlliance->SetInteractable(!InputAllianceName->Text().empty());
}

void ScreenHandler_AllianceUI::OnClickConfirmCreateAlliance() {
  if (!InputAllianceName || InputAllianceName->Text().empty()) return;
  auto command = std::make_shared<R_AllianceCreate>();
  command->cAName = InputAllianceName->Text();
  // This is the emblem last tapped in the grid, or 1 if none was tapped since the tab opened.
  command->cASymbol = m_iSelectedIconIdx;
  command->cAType = (SPCreateAllianceType ? SPCreateAllianceType->CurIdx() : 0) + 1;
  command->cALanguage = std::string(kCreateLanguage);
  command->cARep =
      SPCreateAllianceRequiredRep
          ? base::ParseNumber<int32_t>(SPCreateAllianceRequiredRep->CurSelectedContent()).value_or(0)
          : 0;
  // A fixed value; none of the form's controls feeds it.
  command->cAWarFre = 1;
  command->cADesc = InputAllianceDes ? InputAllianceDes->Text() : std::string();
  Send(command, &ScreenHandler_AllianceUI::onCreateAlliance);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::onCreateAlliance(R_AllianceCreate& reply) {
  CloseWaiting();
  SetLabel(TextConfirmBoxSingleTitle.Get(), "");
  if (reply.sStatus == kDone) {
    SetAccountAlliance(reply.sAId);
    // The toggle's callback asks for the new alliance, so the reply need not be copied into
    // m_myAllianceData here. The tab is changed before the create toggle is hidden.
    if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
    SetShown(ToggleCreateAlliance, false);
  } else if (const char* key = CreateMessageKey(reply.sStatus)) {
    // Only a status with a message gets here, so an unknown status opens no box.
    const std::string text = KeyText(key);
    ShowSingleBox("", &text);
  }
}

// --- search, join, apply -----------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::SendSearch(std::string name, bool onlyEligible) {
  auto command = std::make_shared<R_AllianceSearch>();
  command->cKAname = std::move(name);
  // The search covers all languages, unlike create and edit, which send one fixed language.
  command->cALanguage = std::string(kAnyLanguage);
  command->cRepEligible = onlyEligible ? 1 : 0;
  Send(command, &ScreenHandler_AllianceUI::onSearchAlliance);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::OnClickSearchAlliance() {
  // A missing name field searches with an empty name, and a missing toggle searches without the
  // reputation limit.
  SendSearch(InputSearchAllianceName ? InputSearchAllianceName->Text() : std::string(),
             ToggleOnlySearchAvailableAlliance && ToggleOnlySearchAvailableAlliance->IsOn());
}

void ScreenHandler_AllianceUI::onSearchAlliance(R_AllianceSearch& reply) {
  CloseWaiting();
  // The old results stay until the reply is here, then give way to the new ones in one step.
  ClearChildren(AllianceScrollListRoot.Get());
  if (AllianceTemplate && AllianceScrollListRoot) {
    for (const AllianceData& alliance : reply.sResult.value_or(std::vector<AllianceData>{})) {
      if (auto* item = AddRow(AllianceTemplate.Get(), AllianceScrollListRoot.Get()))
        item->RefreshSlot(alliance);
    }
  }
  // The member rows of an alliance browsed earlier go along with the old results.
  ClearChildren(AllianceMemberScrollListRoot.Get());
}

// The found alliance's details replace the list while they show.
void ScreenHandler_AllianceUI::OnClickAllianceSearchSlot(ScrollListItemAlliance& item) {
  // A row that was never filled has no alliance to ask for.
  if (!item.HasData()) return;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = item.SlotData().AId;
  Send(command, &ScreenHandler_AllianceUI::onGetSearchAllianceInfo);
  ClearChildren(AllianceMemberScrollListRoot.Get());
  // Join stays hidden until the reply shows whether the player may join, so it cannot be pressed
  // for the alliance browsed before.
  SetShown(BtnJoin, false);
  // OnClickJoinAlliance reads the id and type from this record. It is taken from the row here
  // because onGetSearchAllianceInfo only redraws the view and does not fill it.
  m_selectedAllianceData = item.SlotData();
  OpenWaiting();
  SetShown(SearchTabAllianceListRoot.Get(), false);
  SetShown(SearchTabMemberListRoot.Get(), true);
}

void ScreenHandler_AllianceUI::onGetSearchAllianceInfo(R_AllianceGetInfoByID& reply) {
  CloseWaiting();
  refreshSearchedAlliance(reply);
}

void ScreenHandler_AllianceUI::onGetTarAllianceInfo(R_AllianceGetInfoByID& reply) {
  CloseWaiting();
  // No row was tapped on this path, so the fields a join needs are filled from the requested id
  // and the reply.
  m_selectedAllianceData.AId = m_requestedAllianceId;
  m_selectedAllianceData.AType = reply.sAType;
  m_selectedAllianceData.AReputation = reply.sAReputation;
  m_selectedAllianceData.ARep = reply.sARep;
  refreshSearchedAlliance(reply);
  SetShown(SearchTabMemberListRoot.Get(), true);
}

void ScreenHandler_AllianceUI::refreshSearchedAlliance(const R_AllianceGetInfoByID& reply) {
  // An id of 0 means there is no alliance to show: the labels keep their content, and Join stays
  // hidden as the request left it.
  if (reply.sAId == 0) return;
  // Without a stats manager the player counts as having reputation 0.
  const int32_t reputation = CityStatsManager::getInst() ? CityStatsManager::getInst()->Reputation() : 0;
  // Join needs all three: no alliance of one's own, enough reputation and a type that is not
  // closed. With 500 against a required 400, types 1 and 2 show the button and type 3 hides it;
  // with 300 no type does.
  SetShown(BtnJoin, m_myAllianceData.AId == kNoAlliance && reputation >= reply.sARep && reply.sAType < 3);
  SetLabel(TextSearchedName.Get(), reply.sAName.value_or(""));
  SetLabel(TextSearchedReputation.Get(), std::to_string(reply.sAReputation));
  SetLabel(TextSearchedMembers.Get(), AllianceMembersText(reply.sMembers, reply.sTotalMembers));
  SetTypeLabel(TextSearchedType.Get(), reply.sAType);
  SetLabel(TextSearchedRequiredRep.Get(), std::to_string(reply.sARep));
  SetLabel(TextSearchedDesc.Get(), reply.sADesc.value_or(""));
  SetChosenIcon(ImgSearchedIcon.Get(), reply.sASymbol);
  const std::vector<AllianceMembersData> members = reply.sMem.value_or(std::vector<AllianceMembersData>{});
  // Rows are only added here; both requests that lead to this method emptied the list when they
  // were sent.
  for (size_t i = 0; i < members.size(); ++i) {
    if (auto* item = AddRow(SearchedMemberTemplate.Get(), AllianceMemberScrollListRoot.Get(),
                            "Member_" + std::to_string(i + 1)))
      item->RefreshSlot(members[i], int(i));
  }
}

void ScreenHandler_AllianceUI::OnClickJoinAlliance() {
  // Type 2 first asks for a message to go with the application, type 1 joins at once, and any
  // other type does nothing.
  if (m_selectedAllianceData.AType == 2) {
    SetShown(RequestJoinRoot.Get(), true);
  } else if (m_selectedAllianceData.AType == 1) {
    auto command = std::make_shared<R_AllianceJoinFree>();
    command->cAId = m_selectedAllianceData.AId;
    Send(command, &ScreenHandler_AllianceUI::onJoinFree);
    OpenWaiting();
  }
}

void ScreenHandler_AllianceUI::onJoinFree(R_AllianceJoinFree& reply) {
  CloseWaiting();
  // Success has a message in the table, but it is passed over here: the player is taken to his new
  // alliance and no box opens.
  const char* key = reply.sStatus == kDone ? nullptr : JoinFreeMessageKey(reply.sStatus);
  const std::string text = key ? KeyText(key) : std::string();
  if (reply.sStatus != kDone) ShowSingleBox("", key ? &text : nullptr);
  if (reply.sStatus == kDone) {
    // The id comes from the command's own field, the one the player asked to join.
    SetAccountAlliance(reply.cAId);
    // The toggle's callback then loads the alliance just joined.
    if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
  }
}

void ScreenHandler_AllianceUI::OnClickConfirmRequestJoin() {
  auto command = std::make_shared<R_AllianceSendRequest>();
  // The id was stored when the details were opened, from the tapped row or by
  // onGetTarAllianceInfo.
  command->cAId = m_selectedAllianceData.AId;
  // The message may be empty; the application is sent all the same.
  command->cDesc = InputJoinMsg ? InputJoinMsg->Text() : std::string();
  Send(command, &ScreenHandler_AllianceUI::onSendRequest);
  OpenWaiting();
  SetShown(RequestJoinRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onSendRequest(R_AllianceSendRequest&) {
  CloseWaiting();
}
