#include "social/alliance/ScreenHandler_AllianceUI.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Parse.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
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

constexpr int32_t kDone = 1;
constexpr int32_t kNoAlliance = -1;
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
const std::string& Localized(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

// A shown copy of a list's sample under the list's root, at scale 1; null without either.
template <class T>
T* AddRow(T* sample, engine::SceneObject* root, std::string name = {}) {
  if (!sample || !root) return nullptr;
  engine::SceneObject& copy = engine::Clone(sample->Object(), root);
  copy.SetActive(true);
  copy.SetLocalScale({1, 1, 1});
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
  if (!MemberOptionsBox && PlayerOptionRoot)
    MemberOptionsBox = PlayerOptionRoot->GetComponent<AllianceMemberOptionsBox>();
  if (MemberOptionsBox) {
    AllianceMemberOptionsBox& box = *MemberOptionsBox;
    box.SetActions(this);
    box.leaderButton = BtnMakeLeader;
    box.promoteButton = BtnMakeOfficer;
    box.promoteButtonLabel = TextPromoteDemote;
    box.kickButton = BtnKick;
    box.confirmationMessageBox = OptionConfirmRoot;
    box.confirmationMessageTitle = TextOptionConfirmTitle;
    box.confirmationMessageBody = TextOptionConfirmContent;
  }
  // The tabs are one group: switching one on switches the others off.
  for (engine::Toggle* tab :
       {ToggleMyAlliance.Get(), ToggleSearchAlliance.Get(), ToggleCreateAlliance.Get()}) {
    if (!tab || tab->Group()) continue;
    if (auto* group = tab->Object().GetComponentInParent<engine::ToggleGroup>()) tab->SetGroup(group);
  }
  if (ToggleMyAlliance)
    ToggleMyAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleMyAlliance);
  if (ToggleSearchAlliance)
    ToggleSearchAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleSearchAlliance);
  if (ToggleCreateAlliance)
    ToggleCreateAlliance->OnValueChanged.Add(this, &ScreenHandler_AllianceUI::OnToggleCreateAlliance);
  if (InputAllianceName)
    InputAllianceName->OnValueChanged.Add(this, [this](const std::string&) { OnTypeAllianceName(); });
  if (InputMailContent)
    InputMailContent->OnValueChanged.Add(this, [this](const std::string&) { OnRecruitContentEditing(); });
  // An emblem grid's root defaults to the list its sample stands in.
  if (!CreateIconRoot && CreateIconTemplate) CreateIconRoot = CreateIconTemplate->Object().Parent();
  if (!ManageIconRoot && ManageIconTemplate) ManageIconRoot = ManageIconTemplate->Object().Parent();
  for (int32_t icon = 1; icon < ALLIANCE_ICON_NUM; ++icon) {
    for (auto [sample, root] : {std::pair{CreateIconTemplate.Get(), CreateIconRoot.Get()},
                                std::pair{ManageIconTemplate.Get(), ManageIconRoot.Get()}}) {
      if (auto* item = AddRow(sample, root, "Emblem_" + std::to_string(icon))) item->RefreshIcon(icon);
    }
  }
  const std::vector<std::string> types = {AllianceTypeKey(1), AllianceTypeKey(2), AllianceTypeKey(3)};
  for (SelectPanel* panel : {SPManageAllianceType.Get(), SPCreateAllianceType.Get()}) {
    if (panel) panel->RefreshContent(types);
  }
  std::vector<std::string> steps;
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
  engine::Ref<ScreenHandler_AllianceUI> self(this);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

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
    if (child->ActiveSelf()) GetScene().Destroy(*child);
  }
}

void ScreenHandler_AllianceUI::SetChosenIcon(engine::UIImage* image, int32_t iconIdx) {
  if (!image) return;
  if (auto sprite = AllianceEmblemSprite(iconIdx)) image->SetSprite(sprite);
}

void ScreenHandler_AllianceUI::SetTypeLabel(engine::Label* label, int32_t type) {
  if (const char* key = AllianceTypeKey(type)) SetLabel(label, Localized(key));
}

// --- opening -----------------------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::ShowMyAlliance() {
  if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
  requestMyAllianceData();
}

void ScreenHandler_AllianceUI::ShowAllianceByUID(int32_t aid) {
  if (ToggleSearchAlliance) ToggleSearchAlliance->SetIsOn(true);
  SetShown(PlayerOptionRoot.Get(), false);
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = aid;
  m_requestedAllianceId = aid;
  Send(command, &ScreenHandler_AllianceUI::onGetTarAllianceInfo);
  OpenWaiting();
  ClearChildren(AllianceMemberScrollListRoot.Get());
  SetShown(BtnJoin, false);
  SetShown(SearchTabAllianceListRoot.Get(), false);
  SetShown(SearchTabMemberListRoot.Get(), false);
}

void ScreenHandler_AllianceUI::OnClickClose() {
  HideScreen();
}

void ScreenHandler_AllianceUI::OnClosePanel(std::string name) {
  for (engine::SceneObject* panel :
       {PlayerOptionRoot.Get(), OptionConfirmRoot.Get(), ManageAllianceRoot.Get(), RecruitRoot.Get(),
        RequestJoinRoot.Get(), ConfirmBoxSingleBtnRoot.Get()}) {
    if (panel && panel->Name() == name) panel->SetActive(false);
  }
  if (SearchTabMemberListRoot && name == SearchTabMemberListRoot->Name()) {
    SetShown(SearchTabMemberListRoot.Get(), false);
    SetShown(SearchTabAllianceListRoot.Get(), true);
  }
}

// --- tabs --------------------------------------------------------------------------------------------------

// A tab's content shows with its toggle and the other two hide while it is on; the panels opened from a tab
// close. Each toggle of the group reports, and the one switched on settles it.
void ScreenHandler_AllianceUI::ShowTabContent(engine::SceneObject* content, bool on) {
  for (engine::SceneObject* root : {MyAllianceRoot.Get(), CreateAllianceRoot.Get(), SearchAllianceRoot.Get()})
    SetShown(root, root == content ? on : !on);
  SetShown(ManageAllianceRoot.Get(), false);
}

void ScreenHandler_AllianceUI::OnToggleMyAlliance(bool on) {
  if (on && m_curTab != eAllianceTab::MyAlliance) {
    m_curTab = eAllianceTab::MyAlliance;
    requestMyAllianceData();
    SetShown(NoAllianceRoot.Get(), false);
  }
  ShowTabContent(MyAllianceRoot.Get(), on);
}

void ScreenHandler_AllianceUI::OnToggleCreateAlliance(bool on) {
  ShowTabContent(CreateAllianceRoot.Get(), on);
  if (on && m_curTab != eAllianceTab::CreateAlliance) {
    m_curTab = eAllianceTab::CreateAlliance;
    if (InputAllianceName) InputAllianceName->SetText("");
    if (InputAllianceDes) InputAllianceDes->SetText("");
    if (SPCreateAllianceType) SPCreateAllianceType->SetCurIdx(0);
    if (SPCreateAllianceRequiredRep) SPCreateAllianceRequiredRep->SetCurIdx(0);
    m_iSelectedIconIdx = 1;
    SetChosenIcon(ImgCreateChosenIcon.Get(), 1);
  }
}

void ScreenHandler_AllianceUI::OnToggleSearchAlliance(bool on) {
  ShowTabContent(SearchAllianceRoot.Get(), on);
  SetShown(SearchTabAllianceListRoot.Get(), true);
  SetShown(SearchTabMemberListRoot.Get(), false);
  if (on && m_curTab != eAllianceTab::SearchAlliance) {
    m_curTab = eAllianceTab::SearchAlliance;
    SendSearch("", true);
  }
}

void ScreenHandler_AllianceUI::OnClickJumpToCreate() {
  if (ToggleCreateAlliance) ToggleCreateAlliance->SetIsOn(true);
}

void ScreenHandler_AllianceUI::OnClickJumpToSearch() {
  if (ToggleSearchAlliance) ToggleSearchAlliance->SetIsOn(true);
}

// --- my alliance -------------------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::requestMyAllianceData() {
  ClearChildren(AllianceMemberList.Get());
  Send(std::make_shared<R_AllianceGetInfo>(), &ScreenHandler_AllianceUI::onGetAllianceInfo);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::onGetAllianceInfo(R_AllianceGetInfo& reply) {
  CloseWaiting();
  SetAccountAlliance(reply.sAId);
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
  m_iSelectedIconIdx = reply.sASymbol;
  refreshMyAllianceInfo();

  // Without his own record in the list the player is treated as a plain member.
  m_playerOwnMemData = AllianceMembersData{};
  m_playerOwnMemData.Uid = AccountManager::instance().AccountInfo().mUId();
  m_playerOwnMemData.Permission = 3;
  m_myMembers = reply.sMem.value_or(std::vector<AllianceMembersData>{});
  const std::vector<AllianceMembersData>& members = m_myMembers;
  for (size_t i = 0; i < members.size(); ++i) {
    if (auto* item = AddRow(MyAllianceMemberTemplate.Get(), AllianceMemberList.Get(),
                            "Member_" + std::to_string(i + 1)))
      item->RefreshSlot(members[i], int(i));
    if (members[i].Uid == AccountManager::instance().AccountInfo().mUId()) m_playerOwnMemData = members[i];
  }
  SetShown(MidPanelRoot.Get(), m_playerOwnMemData.Permission < 3);
  SetShown(MyAllianceRoot.Get(), true);
  SetShown(NoAllianceRoot.Get(), false);
  SetShown(ToggleCreateAlliance, false);
}

void ScreenHandler_AllianceUI::refreshMyAllianceInfo() {
  const AllianceData& data = m_myAllianceData;
  SetLabel(TextMyAllianceName.Get(), data.AName.value_or(""));
  SetLabel(TextMyAllianceReputation.Get(), std::to_string(data.AReputation));
  SetLabel(TextMyAllianceMembers.Get(), AllianceMembersText(data.Members, data.TotalMembers));
  SetTypeLabel(TextMyAllianceType.Get(), data.AType);
  SetLabel(TextMyAllianceRequiredRep.Get(), std::to_string(data.ARep));
  SetLabel(TextMyAllianceLanguage.Get(), data.ALanguage.value_or(""));
  SetLabel(TextMyAllianceDesc.Get(), data.ADesc.value_or(""));
  SetChosenIcon(ImgMyAllianceIcon.Get(), data.ASymbol);
}

// --- member options ----------------------------------------------------------------------------------------

// A tap on a member opens the options box on him: the player's own row opens nothing.
void ScreenHandler_AllianceUI::OpenMemberOptions(int32_t uid, bool fromSearch) {
  if (!MemberOptionsBox) return;
  const std::vector<AllianceMembersData>& members = fromSearch ? m_searchedMembers : m_myMembers;
  const auto at = std::find_if(members.begin(), members.end(),
                               [uid](const AllianceMembersData& member) { return member.Uid == uid; });
  const int32_t position = at == members.end() ? 0 : int32_t(at - members.begin()) + 1;
  MemberOptionsBox->Bind(uid, position, fromSearch);
  if (MemberOptionsBox->OnCheckIfMyOptions(uid)) return;
  MemberOptionsBox->Show();
}

void ScreenHandler_AllianceUI::OnClickMyAllianceMemberSlot(ScrollListItemAllianceMember& item) {
  OpenMemberOptions(item.PlayerData().Uid, false);
}

void ScreenHandler_AllianceUI::OnClickOtherAlliancePlayerSlot(ScrollListItemAllianceMember& item) {
  OpenMemberOptions(item.PlayerData().Uid, true);
}

void ScreenHandler_AllianceUI::OnClickView() {
  if (MemberOptionsBox) MemberOptionsBox->OnPressViewPlayer();
}

void ScreenHandler_AllianceUI::OnDisplayMemberDetails(int32_t uid) {
  auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  if (!main) return;
  main->OnDisplayPlayerDetailsPanel();
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>()) {
    details->isPlayerDetailsInheritance = true;
    details->OnUpdatePlayerInfo(uid, false);
  }
}

void ScreenHandler_AllianceUI::OnClickMakeLeader() {
  if (MemberOptionsBox) MemberOptionsBox->OnShowConfirmationBox(AllianceMemberOptionsBox::kTransfer);
}

void ScreenHandler_AllianceUI::OnClickMakeOfficer() {
  if (MemberOptionsBox) MemberOptionsBox->OnShowConfirmationBox(AllianceMemberOptionsBox::kPromote);
}

void ScreenHandler_AllianceUI::OnClickKick() {
  if (MemberOptionsBox) MemberOptionsBox->OnShowConfirmationBox(AllianceMemberOptionsBox::kKick);
}

// The confirmation and the options it came from close once confirmed.
void ScreenHandler_AllianceUI::OnClickConfirm() {
  if (MemberOptionsBox) MemberOptionsBox->OnConfirmPlayerAction();
}

std::string ScreenHandler_AllianceUI::MemberRoleKeyAt(int32_t position) const {
  if (position < 1 || size_t(position) > m_myMembers.size()) return {};
  const char* key = AllianceRoleKey(m_myMembers[size_t(position) - 1].Permission);
  return key ? key : "";
}

std::string ScreenHandler_AllianceUI::OwnRoleKey() const {
  const char* key = AllianceRoleKey(m_playerOwnMemData.Permission);
  return key ? key : "";
}

void ScreenHandler_AllianceUI::ViewMember(int32_t position, bool fromSearch) {
  const std::vector<AllianceMembersData>& members = fromSearch ? m_searchedMembers : m_myMembers;
  if (position < 1 || size_t(position) > members.size()) return;
  OnDisplayMemberDetails(members[size_t(position) - 1].Uid);
}

// A role change or kick; its reply asks for the alliance again whatever the status.
void ScreenHandler_AllianceUI::SendMemberCommand(std::function<std::shared_ptr<TorvRequest>()> make) {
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
  auto command = std::make_shared<C>();
  command->cAUid = uid;
  return command;
}

void ScreenHandler_AllianceUI::MakeLeader(int32_t uid) {
  SendMemberCommand([uid] { return MemberCommand<R_AllianceLeaderTransfer>(uid); });
}

void ScreenHandler_AllianceUI::MakeOfficer(int32_t uid) {
  SendMemberCommand([uid] { return MemberCommand<R_AlliancePromoteOfficer>(uid); });
}

void ScreenHandler_AllianceUI::DemoteOfficer(int32_t uid) {
  SendMemberCommand([uid] { return MemberCommand<R_AllianceDemoteOfficer>(uid); });
}

void ScreenHandler_AllianceUI::KickMember(int32_t uid) {
  SendMemberCommand([uid] { return MemberCommand<R_AllianceKickOut>(uid); });
}

void ScreenHandler_AllianceUI::onMemberCommand(TorvRequest&) {
  CloseWaiting();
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
  if (SPManageAllianceType) SPManageAllianceType->SetCurIdx(m_myAllianceData.AType - 1);
  // A required reputation past the last step stands at the last.
  if (SPManageAllianceRequiredRep)
    SPManageAllianceRequiredRep->SetCurIdx(
        std::clamp(m_myAllianceData.ARep / kRepStep, 0, kMaxRequiredRep / kRepStep));
}

void ScreenHandler_AllianceUI::OnSelectManageAllianceIcon(ScrollListItemAllianceIcon& item) {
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
  command->cAType = (SPManageAllianceType ? SPManageAllianceType->CurIdx() : 0) + 1;
  command->cALanguage = std::string(kCreateLanguage);
  command->cARep =
      SPManageAllianceRequiredRep
          ? base::ParseNumber<int32_t>(SPManageAllianceRequiredRep->CurSelectedContent()).value_or(0)
          : 0;
  command->cADesc = InputManageAllianceDes ? InputManageAllianceDes->Text() : std::string();
  Send(command, &ScreenHandler_AllianceUI::onEditAlliance);
  OpenWaiting();
  SetShown(ManageAllianceRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onEditAlliance(R_AllianceEdit& reply) {
  CloseWaiting();
  if (reply.sStatus != kDone) return;
  m_myAllianceData.AId = reply.cAId;
  m_myAllianceData.ARep = reply.cARep;
  m_myAllianceData.AType = reply.cAType;
  m_myAllianceData.ADesc = reply.cADesc;
  m_myAllianceData.ASymbol = reply.cASymbol;
  refreshMyAllianceInfo();
}

void ScreenHandler_AllianceUI::OnClickRecruit() {
  if (BtnSendOrRecruit) BtnSendOrRecruit->SetInteractable(false);
  SetShown(RecruitRoot.Get(), true);
}

void ScreenHandler_AllianceUI::OnRecruitContentEditing() {
  if (BtnSendOrRecruit && InputMailContent)
    BtnSendOrRecruit->SetInteractable(!InputMailContent->Text().empty());
}

void ScreenHandler_AllianceUI::OnClickSendOrRecruit() {
  if (!InputMailContent || InputMailContent->Text().empty()) return;
  auto command = std::make_shared<R_AllianceRecruit>();
  command->cMsg = InputMailContent->Text();
  InputMailContent->SetText("");
  Send(command, &ScreenHandler_AllianceUI::onRecruit);
  OpenWaiting();
  SetShown(RecruitRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onRecruit(R_AllianceRecruit& reply) {
  CloseWaiting();
  const char* key = RecruitMessageKey(reply.sStatus);
  const std::string text = key ? Localized(key) : std::string();
  ShowSingleBox(Localized("Alliance_Button_Recruit"), key ? &text : nullptr);
}

void ScreenHandler_AllianceUI::OnClickLeaveAlliance() {
  Send(std::make_shared<R_AllianceLeave>(), &ScreenHandler_AllianceUI::onLeave);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::onLeave(R_AllianceLeave& reply) {
  CloseWaiting();
  if (reply.sStatus != kDone) return;
  SetShown(MyAllianceRoot.Get(), false);
  SetShown(NoAllianceRoot.Get(), true);
  SetShown(ToggleCreateAlliance, true);
  m_myAllianceData.AId = kNoAlliance;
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
  command->cASymbol = m_iSelectedIconIdx;
  command->cAType = (SPCreateAllianceType ? SPCreateAllianceType->CurIdx() : 0) + 1;
  command->cALanguage = std::string(kCreateLanguage);
  command->cARep =
      SPCreateAllianceRequiredRep
          ? base::ParseNumber<int32_t>(SPCreateAllianceRequiredRep->CurSelectedContent()).value_or(0)
          : 0;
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
    if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
    SetShown(ToggleCreateAlliance, false);
  } else if (const char* key = CreateMessageKey(reply.sStatus)) {
    const std::string text = Localized(key);
    ShowSingleBox("", &text);
  }
}

// --- search, join, apply -----------------------------------------------------------------------------------

void ScreenHandler_AllianceUI::SendSearch(std::string name, bool onlyEligible) {
  auto command = std::make_shared<R_AllianceSearch>();
  command->cKAname = std::move(name);
  command->cALanguage = std::string(kAnyLanguage);
  command->cRepEligible = onlyEligible ? 1 : 0;
  Send(command, &ScreenHandler_AllianceUI::onSearchAlliance);
  OpenWaiting();
}

void ScreenHandler_AllianceUI::OnClickSearchAlliance() {
  SendSearch(InputSearchAllianceName ? InputSearchAllianceName->Text() : std::string(),
             ToggleOnlySearchAvailableAlliance && ToggleOnlySearchAvailableAlliance->IsOn());
}

void ScreenHandler_AllianceUI::onSearchAlliance(R_AllianceSearch& reply) {
  CloseWaiting();
  ClearChildren(AllianceScrollListRoot.Get());
  if (AllianceTemplate && AllianceScrollListRoot) {
    for (const AllianceData& alliance : reply.sResult.value_or(std::vector<AllianceData>{})) {
      if (auto* item = AddRow(AllianceTemplate.Get(), AllianceScrollListRoot.Get()))
        item->RefreshSlot(alliance);
    }
  }
  ClearChildren(AllianceMemberScrollListRoot.Get());
}

// The found alliance's details replace the list while they show.
void ScreenHandler_AllianceUI::OnClickAllianceSearchSlot(ScrollListItemAlliance& item) {
  if (!item.HasData()) return;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = item.SlotData().AId;
  Send(command, &ScreenHandler_AllianceUI::onGetSearchAllianceInfo);
  ClearChildren(AllianceMemberScrollListRoot.Get());
  SetShown(BtnJoin, false);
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
  m_selectedAllianceData.AId = m_requestedAllianceId;
  m_selectedAllianceData.AType = reply.sAType;
  m_selectedAllianceData.AReputation = reply.sAReputation;
  m_selectedAllianceData.ARep = reply.sARep;
  refreshSearchedAlliance(reply);
  SetShown(SearchTabMemberListRoot.Get(), true);
}

void ScreenHandler_AllianceUI::refreshSearchedAlliance(const R_AllianceGetInfoByID& reply) {
  if (reply.sAId == 0) return;
  const int32_t reputation = CityStatsManager::getInst() ? CityStatsManager::getInst()->Reputation() : 0;
  SetShown(BtnJoin, m_myAllianceData.AId == kNoAlliance && reputation >= reply.sARep && reply.sAType < 3);
  SetLabel(TextSearchedName.Get(), reply.sAName.value_or(""));
  SetLabel(TextSearchedReputation.Get(), std::to_string(reply.sAReputation));
  SetLabel(TextSearchedMembers.Get(), AllianceMembersText(reply.sMembers, reply.sTotalMembers));
  SetTypeLabel(TextSearchedType.Get(), reply.sAType);
  SetLabel(TextSearchedRequiredRep.Get(), std::to_string(reply.sARep));
  SetLabel(TextSearchedDesc.Get(), reply.sADesc.value_or(""));
  SetChosenIcon(ImgSearchedIcon.Get(), reply.sASymbol);
  m_searchedMembers = reply.sMem.value_or(std::vector<AllianceMembersData>{});
  const std::vector<AllianceMembersData>& members = m_searchedMembers;
  for (size_t i = 0; i < members.size(); ++i) {
    if (auto* item = AddRow(SearchedMemberTemplate.Get(), AllianceMemberScrollListRoot.Get(),
                            "Member_" + std::to_string(i + 1)))
      item->RefreshSlot(members[i], int(i));
  }
}

void ScreenHandler_AllianceUI::OnClickJoinAlliance() {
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
  const char* key = reply.sStatus == kDone ? nullptr : JoinFreeMessageKey(reply.sStatus);
  const std::string text = key ? Localized(key) : std::string();
  if (reply.sStatus != kDone) ShowSingleBox("", key ? &text : nullptr);
  if (reply.sStatus == kDone) {
    SetAccountAlliance(reply.cAId);
    if (ToggleMyAlliance) ToggleMyAlliance->SetIsOn(true);
  }
}

void ScreenHandler_AllianceUI::OnClickConfirmRequestJoin() {
  auto command = std::make_shared<R_AllianceSendRequest>();
  command->cAId = m_selectedAllianceData.AId;
  command->cDesc = InputJoinMsg ? InputJoinMsg->Text() : std::string();
  Send(command, &ScreenHandler_AllianceUI::onSendRequest);
  OpenWaiting();
  SetShown(RequestJoinRoot.Get(), false);
}

void ScreenHandler_AllianceUI::onSendRequest(R_AllianceSendRequest&) {
  CloseWaiting();
}
