#include "social/alliance/UIAllianceData.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AlliancePanelItems.h"
#include "social/alliance/AllianceShared.h"
#include "social/alliance/AllianceTexts.h"
#include "social/alliance/MailRecruitPopup.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(UIServerResponse);
TORV_COMPONENT(UIAllianceData);

using namespace TorvProtocol;

engine::Ref<LeaderboardData> UIAllianceData::leaderboardInstance;

namespace {

constexpr int32_t kDone = 1;
constexpr int32_t kLeader = 1;
constexpr int32_t kOfficer = 2;
// The room a plain member's list takes over from the manage and recruit buttons.
constexpr float kMemberListGrowth = 50;

engine::Ref<UIAllianceData>& TheInstance() {
  static engine::Ref<UIAllianceData> instance;
  return instance;
}

// A key's text; a key without one shows as itself.
std::string Localized(std::string_view key) {
  const std::string& text = TextManager::GetInstance().GetText(key);
  return text.empty() ? std::string(key) : text;
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& component, bool shown) {
  if (component) component->Object().SetActive(shown);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  Show(object.Get(), shown);
}

void SetLabel(const engine::Ref<engine::Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// A label that holds a text key: its localiser keeps the key for later language changes, and the label shows
// the key's text now; a key without a text leaves what the label showed.
void SetKey(const engine::Ref<engine::Label>& label, const std::string& key) {
  if (!label) return;
  if (auto* localised = label->GetComponent<TextLoc>()) localised->newValue(key);
  if (const std::string& text = TextManager::GetInstance().GetText(key); !text.empty()) label->SetText(text);
}

void SetPicture(const engine::Ref<engine::UIImage>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image && sprite) image->SetSprite(sprite);
}

// The entry at a place of a list; a place outside the list gives its first entry (or nothing when empty).
template <class T>
const T* EntryOrFirst(const std::vector<T>& list, int64_t position) {
  if (list.empty()) return nullptr;
  if (position < 0 || position >= int64_t(list.size())) return &list.front();
  return &list[size_t(position)];
}

std::string OptionOrFirst(const ValueSelector* selector, int64_t position) {
  if (!selector) return {};
  const std::string* option = EntryOrFirst(selector->optionsStack, position);
  return option ? *option : std::string();
}

int32_t Position(const engine::Ref<ValueSelector>& selector) {
  if (!selector || selector->optionsStack.empty()) return 0;
  return std::clamp<int32_t>(selector->CurrentIndex, 0, int32_t(selector->optionsStack.size()) - 1);
}

int32_t PositionOf(const std::vector<std::string>& codes, const std::string& code) {
  auto at = std::find(codes.begin(), codes.end(), code);
  return at == codes.end() ? -1 : int32_t(at - codes.begin());
}

// Places a selector and shows its option; a place outside its options stands at the first.
void PlaceSelector(const engine::Ref<ValueSelector>& selector, int64_t position) {
  if (!selector || selector->optionsStack.empty()) return;
  if (position < 0 || position >= int64_t(selector->optionsStack.size())) position = 0;
  selector->OnSetValue(int(position));
  if (selector->isLocalized && selector->selectedValueDisplay)
    SetKey(selector->selectedValueDisplay, selector->optionsStack[size_t(position)]);
}

int32_t PlayerReputation() {
  return CityStatsManager::getInst() ? CityStatsManager::getInst()->Reputation() : 0;
}

int32_t PlayerUid() {
  return AccountManager::instance().AccountInfo().mUId();
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

template <class R>
AllianceData AllianceOf(const R& reply) {
  return AllianceData{.AId = reply.sAId,
                      .AName = reply.sAName,
                      .ASymbol = reply.sASymbol,
                      .ALevel = reply.sALevel,
                      .AType = reply.sAType,
                      .ALanguage = reply.sALanguage,
                      .ARep = reply.sARep,
                      .AReputation = reply.sAReputation,
                      .AWarFre = reply.sAWarFre,
                      .ADesc = reply.sADesc,
                      .Members = reply.sMembers,
                      .TotalMembers = reply.sTotalMembers};
}

template <class R>
std::vector<AllianceMembersData> MembersOf(const R& reply) {
  return reply.sMem.value_or(std::vector<AllianceMembersData>{});
}

template <class C>
std::shared_ptr<C> MemberCommand(int32_t uid) {
  auto command = std::make_shared<C>();
  command->cAUid = uid;
  return command;
}

}  // namespace

// --- the status box ----------------------------------------------------------------------------------------

void UIServerResponse::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("title", title).Add("message", message).Add("closeButton", closeButton);
  fields.Action("OnSwitchStatus", this, &UIServerResponse::OnSwitchStatus);
}

void UIServerResponse::OnSwitchStatus(bool shown) {
  Object().SetActive(shown);
}

void UIServerResponse::SetTitle(std::string key) {
  SetKey(title, key);
}

void UIServerResponse::OnSetTitleAsCreate() {
  SetTitle("Alliance_Label_Popup_CreatingAlliance");
}
void UIServerResponse::OnSetTitleAsRecruit() {
  SetTitle("Alliance_Label_Popup_RecruitingMemeber");
}
void UIServerResponse::OnSetTitleAsLeave() {
  SetTitle("Alliance_Label_Popup_LeavingAlliance");
}
void UIServerResponse::OnSetTitleAsJoin() {
  SetTitle("Alliance_Label_Popup_JoiningAlliance");
}

void UIServerResponse::OnUpdateMessageBox(std::string key, bool showCloseButton) {
  SetKey(message, key);
  Show(closeButton, showCloseButton);
}

// --- the panel ---------------------------------------------------------------------------------------------

void UIAllianceData::IconData::Describe(engine::Fields& fields) {
  fields.Add("iconSprite", iconSprite).Add("iconIndex", iconIndex);
}

UIAllianceData* UIAllianceData::Instance() {
  return TheInstance().Get();
}

void UIAllianceData::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("leaderboardScreenMode", leaderboardScreenMode)
      .Add("allianceIconID", allianceIconID)
      .Add("allianceEditedIconIndex", allianceEditedIconIndex)
      .Add("pressedOptionsButton", pressedOptionsButton);
  fields.Add("availableAllianceIcons", availableAllianceIcons)
      .Add("availableLeaguesData", availableLeaguesData)
      .Add("supportedLanguages", supportedLanguages)
      .Add("supportedAllLanguages", supportedAllLanguages)
      .Add("leaderboardModeExcludeList", leaderboardModeExcludeList);
  fields.Add("allianceMultitabs", allianceMultitabs)
      .Add("myAllianceTab", myAllianceTab)
      .Add("myAlliancePanel", myAlliancePanel)
      .Add("myAllianceButton", myAllianceButton)
      .Add("myAllianceContent", myAllianceContent)
      .Add("createAllianceContent", createAllianceContent)
      .Add("createAllianceTabButton", createAllianceTabButton);
  fields.Add("myAllianceName", myAllianceName)
      .Add("myAllianceAvatar", myAllianceAvatar)
      .Add("myAllianceReputation", myAllianceReputation)
      .Add("myAllianceMembers", myAllianceMembers)
      .Add("myAllianceType", myAllianceType)
      .Add("myAllianceRequiredRep", myAllianceRequiredRep)
      .Add("myAllianceLanguage", myAllianceLanguage)
      .Add("myAllianceTag", myAllianceTag)
      .Add("myAllianceDescription", myAllianceDescription)
      .Add("allianceMembersList", allianceMembersList);
  fields.Add("manageAllianceButton", manageAllianceButton)
      .Add("recruitPlayerButton", recruitPlayerButton)
      .Add("recruitArea", recruitArea)
      .Add("leaveButton", leaveButton)
      .Add("joinAllianceButton", joinAllianceButton);
  fields.Add("allianceInputName", allianceInputName)
      .Add("allianceDescription", allianceDescription)
      .Add("allianceRep", allianceRep)
      .Add("allianceRepSelector", allianceRepSelector)
      .Add("allianceType", allianceType)
      .Add("allianceWarFreq", allianceWarFreq)
      .Add("allianceLanguage", allianceLanguage);
  fields.Add("allianceEditedName", allianceEditedName)
      .Add("allianceEditedDescription", allianceEditedDescription)
      .Add("allianceEditedDescriptionPlaceholder", allianceEditedDescriptionPlaceholder)
      .Add("allianceEditedIcon", allianceEditedIcon)
      .Add("allianceEditedRep", allianceEditedRep)
      .Add("allianceEditedType", allianceEditedType)
      .Add("allianceEditedWarFreq", allianceEditedWarFreq)
      .Add("allianceEditedLanguage", allianceEditedLanguage);
  fields.Add("searchKeyField", searchKeyField)
      .Add("searchKeyLanguage", searchKeyLanguage)
      .Add("searchKeyCanJoin", searchKeyCanJoin)
      .Add("searchTabSearchingPanel", searchTabSearchingPanel)
      .Add("searchTabViewingPanel", searchTabViewingPanel)
      .Add("alliancesFoundBySearchList", alliancesFoundBySearchList);
  fields.Add("browsedAllianceName", browsedAllianceName)
      .Add("browsedAllianceIcon", browsedAllianceIcon)
      .Add("browsedAllianceReputation", browsedAllianceReputation)
      .Add("browsedAllianceMembers", browsedAllianceMembers)
      .Add("browsedAllianceType", browsedAllianceType)
      .Add("browsedAllianceRequiredRep", browsedAllianceRequiredRep)
      .Add("browsedAllianceLanguage", browsedAllianceLanguage)
      .Add("browsedAllianceTag", browsedAllianceTag)
      .Add("browsedAllianceDescription", browsedAllianceDescription)
      .Add("browsedAllianceMembersList", browsedAllianceMembersList);
  fields.Add("responseUI", responseUI)
      .Add("joinRequestMessageBox", joinRequestMessageBox)
      .Add("allianceOptionsMessage", allianceOptionsMessage)
      .Add("screenBackground", screenBackground)
      .Add("leaguePanelMyRep", leaguePanelMyRep)
      .Add("leagueList", leagueList);

  using U = UIAllianceData;
  fields.Action("OnCreateAllianceConfirm", this, &U::OnCreateAllianceConfirm);
  fields.Action("OnEditAllianceConfirm", this, &U::OnEditAllianceConfirm);
  fields.Action("OnPressLeaveAlliance", this, &U::OnPressLeaveAlliance);
  fields.Action("OnPressSearchAlliance", this, &U::OnPressSearchAlliance);
  fields.Action("OnPressJoinSearchedAlliance", this, &U::OnPressJoinSearchedAlliance);
  fields.Action("OnConfirmSendingJoinRequest", this, &U::OnConfirmSendingJoinRequest);
  fields.Action("OnPressSendMailOrRecruit", this, &U::OnPressSendMailOrRecruit);
  fields.Action("OnUpdateLeagueInfo", this, &U::OnUpdateLeagueInfo);
  fields.Action("OnResetButton", this, &U::OnResetButton);
  fields.Action("OnSetAllianceCreateIcon", this, &U::OnSetAllianceCreateIcon);
  fields.Action("OnSetAllianceManageIcon", this, &U::OnSetAllianceManageIcon);
  fields.Action("OnBackToLeaderBoards", this, &U::OnBackToLeaderBoards);
  fields.Action("OnCLoseScreen", this, &U::OnCLoseScreen);
  fields.Action("OnShowAllianceInfoForLeaderboard", this, &U::OnShowAllianceInfoForLeaderboard);
  fields.Action("OnOpenJoinRequest", this, &U::OnOpenJoinRequest);
  fields.Action("OnCloseJoinRequest", this, &U::OnCloseJoinRequest);
  // The create rule's arrows: a step of the rule, then the required reputation follows it.
  fields.Action("OnChangeCreateType", this, &U::OnChangeCreateType);
  fields.Action("OnCloseStatus", this, &U::OnCloseStatus);
  fields.Action("OnSwitchTab", this, &U::OnSwitchTab);
  fields.Action("OnShowPanel", this, &U::OnShowPanel);
  fields.Action("OnHidePanel", this, &U::OnHidePanel);
  fields.Action("OnCloseBrowse", this, &U::OnCloseBrowse);
  fields.Action("OnSaveEditor", this, &U::OnSaveEditor);
}

// Waking: the creation handlers and the instance.
void UIAllianceData::OnCreate() {
  OnCreaeAllianceStart.Add(this, &UIAllianceData::AllianceCreateStart);
  OnCreateAllianceSuccess.Add(this, &UIAllianceData::AllianceCreateSuccess);
  OnCreateAllianceFail.Add(this, &UIAllianceData::AllianceCreateFail);
  TheInstance() = this;
  if (!allianceRep && allianceRepSelector) allianceRep = allianceRepSelector->selectedValueDisplay;
  // Each tab's button shows its panel.
  if (allianceMultitabs) {
    for (const auto& tab : allianceMultitabs->AvaliableTabs) {
      engine::Button* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      engine::Ref<engine::RectTransform> target = tab;
      button->OnClick.Add(this, [this, target] {
        if (allianceMultitabs && target) allianceMultitabs->OnSetActiveTab(target.Get());
      });
    }
  }
  // The ranking's ladder is the league data when the layout gives none of its own.
  if (availableLeaguesData.empty() && leaderboardInstance)
    availableLeaguesData = leaderboardInstance->availableLeaguesData;
  if (auto* input = joinRequestInput()) {
    input->OnValueChanged.Add(this, [this](const std::string&) {
      if (auto* typed = joinRequestInput()) OnMakingSureJoinRequestHasMessage(*typed);
    });
  }
}

void UIAllianceData::OnEnable() {
  if (leaderboardScreenMode) {
    for (const auto& object : leaderboardModeExcludeList)
      Show(object, false);
    if (screenBackground) screenBackground->SetEnabled(false);
    auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>();
    if (details && details->Object().ActiveInHierarchy())
      RequestAllianceGetInfoByID(details->currentpPlayerAid, true);
  } else {
    if (allianceInputName) allianceInputName->SetCharacterLimit(int(kMaxNameCharacters));
    ResetSearchSection();
    const int stored =
        engine::Services::Installed().settings ? PrefsManager::getInst()->GetInt(kCreatorLanguageSetting) : 0;
    PlaceSelector(allianceLanguage, stored);
  }
  TextManager::GetInstance().ForceUpdateAllText();
}

void UIAllianceData::OnFirstFrame() {
  if (!leaderboardScreenMode) RequestAllianceGetInfo();
}

void UIAllianceData::OnDestroy() {
  OnCreaeAllianceStart.Remove(this, &UIAllianceData::AllianceCreateStart);
  OnCreateAllianceSuccess.Remove(this, &UIAllianceData::AllianceCreateSuccess);
  OnCreateAllianceFail.Remove(this, &UIAllianceData::AllianceCreateFail);
  if (TheInstance().Get() == this) TheInstance() = nullptr;
}

template <class C>
void UIAllianceData::Send(std::shared_ptr<C> command, void (UIAllianceData::*handler)(C&)) {
  engine::Ref<UIAllianceData> self(this);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

// --- requests ----------------------------------------------------------------------------------------------

void UIAllianceData::RequestAllianceGetInfo() {
  if (leaderboardScreenMode) return;
  engine::LogInfo("Alliance panel: asking for the player's alliance");
  Send(std::make_shared<R_AllianceGetInfo>(), &UIAllianceData::Response_AllianceGetInfo);
}

void UIAllianceData::RequestCreateAlliance(std::string name, int32_t icon, int32_t type, std::string language,
                                           int32_t requiredRep, int32_t warFrequency,
                                           std::string description) {
  engine::LogInfo("Alliance panel: creating an alliance");
  auto command = std::make_shared<R_AllianceCreate>();
  command->cAName = std::move(name);
  command->cASymbol = icon;
  command->cAType = type;
  command->cALanguage = std::move(language);
  command->cARep = requiredRep;
  command->cAWarFre = warFrequency;
  command->cADesc = std::move(description);
  Send(command, &UIAllianceData::Response_AllianceCreate);
  OnCreaeAllianceStart.Raise();
}

void UIAllianceData::RequestEditAlliance(int32_t allianceId, int32_t type, std::string language,
                                         int32_t requiredRep, int32_t warFrequency, std::string description) {
  engine::LogInfo("Alliance panel: editing alliance {}", allianceId);
  auto command = std::make_shared<R_AllianceEdit>();
  command->cAId = allianceId;
  command->cASymbol = allianceEditedIconIndex;
  command->cAType = type;
  command->cALanguage = std::move(language);
  command->cARep = requiredRep;
  command->cAWarFre = warFrequency;
  command->cADesc = std::move(description);
  Send(command, &UIAllianceData::Response_AllianceEdit);
}

void UIAllianceData::RequestAllianceLeave() {
  engine::LogInfo("Alliance panel: leaving the alliance");
  Send(std::make_shared<R_AllianceLeave>(), &UIAllianceData::Response_AllianceLeave);
}

void UIAllianceData::RequestAllianceSearch(std::string keyword) {
  engine::LogInfo("Alliance panel: searching alliances");
  auto command = std::make_shared<R_AllianceSearch>();
  command->cKAname = std::move(keyword);
  const std::string* language = EntryOrFirst(supportedLanguages, Position(searchKeyLanguage));
  command->cALanguage = language ? *language : std::string("ALL");
  command->cRepEligible = searchKeyCanJoin && searchKeyCanJoin->IsOn() ? 1 : 0;
  Send(command, &UIAllianceData::Response_AllianceSearch);
}

void UIAllianceData::RequestAlliancePromote(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} an officer", uid);
  Send(MemberCommand<R_AlliancePromoteOfficer>(uid), &UIAllianceData::Response_AlliancePromote);
}

void UIAllianceData::RequestAllianceDemote(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} a member", uid);
  Send(MemberCommand<R_AllianceDemoteOfficer>(uid), &UIAllianceData::Response_AllianceDemote);
}

void UIAllianceData::RequestAllianceKickOut(int32_t uid) {
  engine::LogInfo("Alliance panel: removing {}", uid);
  Send(MemberCommand<R_AllianceKickOut>(uid), &UIAllianceData::Response_AllianceKickOut);
}

void UIAllianceData::RequestAllianceLeaderTransfer(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} the leader", uid);
  Send(MemberCommand<R_AllianceLeaderTransfer>(uid), &UIAllianceData::Response_AllianceLeaderTransfer);
}

void UIAllianceData::RequestAllianceRecruit(std::string message) {
  engine::LogInfo("Alliance panel: posting a recruitment");
  auto command = std::make_shared<R_AllianceRecruit>();
  command->cMsg = std::move(message);
  Send(command, &UIAllianceData::Response_AllianceRecruit);
}

void UIAllianceData::RequestAllianceGetInfoByID(int32_t allianceId, bool mayChangeMyAlliance) {
  engine::LogInfo("Alliance panel: asking for alliance {}", allianceId);
  canUpdateMyAlliance = mayChangeMyAlliance;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = allianceId;
  Send(command, &UIAllianceData::Response_AllianceGetInfoByID);
}

void UIAllianceData::RequestAllianceFreeJoin() {
  engine::LogInfo("Alliance panel: joining alliance {}", browsedAllianceID);
  auto command = std::make_shared<R_AllianceJoinFree>();
  command->cAId = browsedAllianceID;
  Send(command, &UIAllianceData::Response_AllianceFreeJoin);
}

void UIAllianceData::RequestApplyToJoin(std::string message) {
  engine::LogInfo("Alliance panel: applying to alliance {}", browsedAllianceID);
  auto command = std::make_shared<R_AllianceSendRequest>();
  command->cAId = browsedAllianceID;
  command->cDesc = std::move(message);
  Send(command, &UIAllianceData::Response_ApplyToJoin);
}

void UIAllianceData::RequestAllianceGetNameByID(int32_t allianceId) {
  engine::LogInfo("Alliance panel: looking up the name of alliance {}", allianceId);
  m_NameLookupId = allianceId;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = allianceId;
  Send(command, &UIAllianceData::Response_AllianceGetNameByID);
}

// --- entry points ------------------------------------------------------------------------------------------

void UIAllianceData::OnPressLeaveAlliance() {
  RequestAllianceLeave();
}
void UIAllianceData::OnPressPromotePlayer(int32_t uid) {
  RequestAlliancePromote(uid);
}
void UIAllianceData::OnPressDemotePlayer(int32_t uid) {
  RequestAllianceDemote(uid);
}
void UIAllianceData::OnPressKickPlayerOut(int32_t uid) {
  RequestAllianceKickOut(uid);
}
void UIAllianceData::OnPressLeaderAPlayerUp(int32_t uid) {
  RequestAllianceLeaderTransfer(uid);
}
void UIAllianceData::OnSearchForRecruitmentByID(int32_t allianceId) {
  RequestAllianceGetNameByID(allianceId);
}
void UIAllianceData::OnShowAllianceInfoFormPlayerDEtailsByID(int32_t allianceId) {
  RequestAllianceGetNameByID(allianceId);
}
void UIAllianceData::OnShowAllianceInfoForLeaderboardByID(int32_t allianceId) {
  RequestAllianceGetInfoByID(allianceId, true);
}

void UIAllianceData::OnPressSearchAlliance() {
  const std::string keyword = searchKeyField ? searchKeyField->Text() : std::string();
  if (WithoutSpaces(keyword).empty()) return;
  RequestAllianceSearch(keyword);
}

// --- showing and modes -------------------------------------------------------------------------------------

void UIAllianceData::OnDisplay(LeaderboardData& leaderboard) {
  leaderboardInstance = &leaderboard;
  m_LeaderboardObject = &leaderboard.Object();
  m_LeaderboardObject->SetActive(false);
}

void UIAllianceData::OnBackToLeaderBoards() {
  Show(m_LeaderboardObject, true);
  Object().SetActive(false);
}

// The ranking comes back with it: the panel took its place.
void UIAllianceData::OnCLoseScreen() {
  Show(m_LeaderboardObject, true);
  GetScene().Destroy(Object());
}

void UIAllianceData::OnShowAllianceInfoForLeaderboard() {
  LeaderboardData* leaderboard = leaderboardInstance.Get();
  if (!leaderboard || !leaderboard->lastPressedAllianceToBrowse) {
    engine::LogWarning("Alliance panel: no ranking row to show an alliance of");
    return;
  }
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    engine::Vec3 scale = rect->Object().LocalScale();
    rect->Object().SetLocalScale({scale.x, 0, scale.z});
  }
  MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true);
  leaderboardScreenMode = true;
  RequestAllianceGetInfoByID(leaderboard->lastPressedAllianceToBrowse->itemAId, true);
}

void UIAllianceData::ResetSearchSection() {
  Show(searchTabViewingPanel, false);
  Show(searchTabSearchingPanel, true);
  avliableAlliancesBySearch.clear();
  if (alliancesFoundBySearchList) alliancesFoundBySearchList->ClearTheList();
  if (searchKeyField) searchKeyField->SetText("");
}

void UIAllianceData::OnOfferAllianceOptions() {
  Show(allianceOptionsMessage, true);
}

void UIAllianceData::ShowMyAllianceContent() {
  if (myAllianceButton) myAllianceButton->SetInteractable(true);
  if (myAllianceContent) myAllianceContent->canBeDisplayed = true;
  if (myAllianceTab)
    if (auto* tab = myAllianceTab->GetComponent<SingleTabElement>()) tab->hasDisplayContent = true;
  if (allianceMultitabs && myAllianceTab) allianceMultitabs->OnSetActiveTab(myAllianceTab.Get());
  Show(myAllianceContent, true);
  Show(createAllianceContent, false);
}

void UIAllianceData::HideMyAllianceContent() {
  if (myAllianceContent) {
    myAllianceContent->canBeDisplayed = false;
    Show(myAllianceContent, false);
  }
  if (myAllianceButton) myAllianceButton->SetInteractable(false);
  OnOfferAllianceOptions();
}

// --- filling -----------------------------------------------------------------------------------------------

// An entry without a picture of its own shows the alliance archive's emblem of its number.
std::shared_ptr<engine::Sprite> UIAllianceData::IconEntry(int32_t symbol) {
  if (availableAllianceIcons.empty()) return nullptr;
  const int64_t at = int64_t(symbol) - 1;
  IconData& icon =
      availableAllianceIcons[at < 0 || at >= int64_t(availableAllianceIcons.size()) ? 0 : size_t(at)];
  if (!icon.iconSprite) icon.iconSprite = AllianceEmblemSprite(icon.iconIndex);
  return icon.iconSprite;
}

std::string UIAllianceData::EditorLanguageOption(const std::string& code,
                                                 const std::vector<std::string>& codes) const {
  return OptionOrFirst(allianceEditedLanguage.Get(), PositionOf(codes, code));
}

void UIAllianceData::OnMarkDataAsEmpty(engine::Label* tag) {
  if (!tag) return;
  tag->SetText(std::string("NO ") + "TAG" + " DATA");
  tag->SetColor(engine::Color(1, 0, 0, 1));
}

void UIAllianceData::FillMyAllianceTab(const AllianceData& alliance, bool fromById) {
  const std::string name = alliance.AName.value_or("");
  SetLabel(myAllianceName, std::string(base::Utf8Prefix(name, kMaxNameCharacters)));
  const std::shared_ptr<engine::Sprite> avatar =
      fromById ? AllianceEmblemSprite(alliance.ASymbol) : IconEntry(alliance.ASymbol);
  SetPicture(myAllianceAvatar, avatar);
  SetPicture(allianceEditedIcon, avatar);
  SetLabel(myAllianceReputation, std::to_string(alliance.AReputation));
  SetLabel(myAllianceMembers, AllianceMembersText(alliance.Members, alliance.TotalMembers));
  SetKey(myAllianceType, OptionOrFirst(allianceType.Get(), int64_t(alliance.AType) - 1));
  SetLabel(myAllianceRequiredRep, std::to_string(alliance.ARep));
  SetKey(myAllianceLanguage, EditorLanguageOption(alliance.ALanguage.value_or(""),
                                                  fromById ? supportedLanguages : supportedAllLanguages));
  OnMarkDataAsEmpty(myAllianceTag.Get());
  SetLabel(myAllianceDescription, alliance.ADesc.value_or(""));
  myAllianceWarFreq = alliance.AWarFre;
}

void UIAllianceData::OnUpdateAllianceEditorData(const AllianceData& alliance) {
  const std::string description = alliance.ADesc.value_or("");
  SetLabel(allianceEditedName,
           std::string(base::Utf8Prefix(alliance.AName.value_or(""), kMaxNameCharacters)));
  if (allianceEditedIcon && myAllianceAvatar) allianceEditedIcon->SetSprite(myAllianceAvatar->GetSprite());
  // An edit keeps the alliance's emblem: this editor offers no other.
  allianceEditedIconIndex = alliance.ASymbol;
  if (allianceEditedDescription) allianceEditedDescription->SetText(description);
  SetLabel(allianceEditedDescriptionPlaceholder, description);
  // The required reputation stands at its own step; one between steps or past the last stands at the
  // nearest step below it.
  if (allianceEditedRep && !allianceEditedRep->optionsStack.empty()) {
    int32_t at = 0;
    for (size_t i = 0; i < allianceEditedRep->optionsStack.size(); ++i) {
      std::optional<int32_t> step = base::ParseNumber<int32_t>(allianceEditedRep->optionsStack[i]);
      if (step && *step <= alliance.ARep) at = int32_t(i);
    }
    PlaceSelector(allianceEditedRep, at);
  }
  PlaceSelector(allianceEditedType, int64_t(alliance.AType) - 1);
  PlaceSelector(allianceEditedWarFreq, int64_t(alliance.AWarFre) - 1);
  PlaceSelector(allianceEditedLanguage, PositionOf(supportedAllLanguages, alliance.ALanguage.value_or("")));
}

namespace {

std::vector<UIAllianceData::AllianceReinforcementData> MemberRecords(
    const std::vector<AllianceMembersData>& members) {
  std::vector<UIAllianceData::AllianceReinforcementData> records;
  records.reserve(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const AllianceMembersData& member = members[i];
    const char* role = UIAllianceData::OnGetPermissionByIndex(member.Permission);
    records.push_back(UIAllianceData::AllianceReinforcementData{
        .itemIndex = std::to_string(i + 1),
        .itemUID = member.Uid,
        .itemLogo =
            UIUtility::Sprite("avatar_" + member.Avatar.value_or(""), int(SovoAssetBundleType::SpriteAvatar)),
        .itemName = member.NickName.value_or(""),
        .itemLevel = role ? role : "",
        .itemOffered = std::to_string(member.RFOffered),
        .itemReceived = std::to_string(member.RFReceived),
        .itemResource1 = std::to_string(member.Level),
        .itemResource1Logo = UIUtility::Sprite("LVicon", int(SovoAssetBundleType::SpriteCity)),
        .itemResource2 = std::to_string(member.Reputation),
        .itemResource2Logo = UIUtility::Sprite("Icon_Rep", int(SovoAssetBundleType::SpriteCity))});
  }
  return records;
}

void RebuildList(ScrollList* list, size_t count) {
  if (!list) return;
  list->ClearTheList();
  if (list->sampleItem) list->sampleItem->parentListCapacity = int32_t(count);
  list->InitTheList();
}

}  // namespace

void UIAllianceData::OnUpdateMembersList(const std::vector<AllianceMembersData>& members) {
  avliableMembersInMyAlliance = MemberRecords(members);
  RebuildList(allianceMembersList.Get(), avliableMembersInMyAlliance.size());
}

void UIAllianceData::OnUpdateBrowsedAllianceMembersList(const std::vector<AllianceMembersData>& members) {
  avliableMembersInSearchedAlliance = MemberRecords(members);
  RebuildList(browsedAllianceMembersList.Get(), avliableMembersInSearchedAlliance.size());
}

// Leaders and officers recruit, leaders also manage; a plain member's list takes the buttons' room, once.
void UIAllianceData::SetRoleButtons(const std::vector<AllianceMembersData>& members) {
  int32_t role = 0;
  for (const AllianceMembersData& member : members) {
    if (member.Uid == PlayerUid()) role = member.Permission;
  }
  const bool runs = role == kLeader || role == kOfficer;
  Show(recruitArea, runs);
  Show(recruitPlayerButton, runs);
  Show(manageAllianceButton, role == kLeader);
  if (runs == !m_MemberListGrown) return;
  if (allianceMembersList) {
    if (auto* rect = allianceMembersList->Object().GetComponent<engine::RectTransform>()) {
      engine::Vec2 size = rect->SizeDelta();
      size.y += runs ? -kMemberListGrowth : kMemberListGrowth;
      rect->SetSizeDelta(size);
    }
  }
  m_MemberListGrown = !runs;
}

// --- replies -----------------------------------------------------------------------------------------------

void UIAllianceData::Response_AllianceGetInfo(R_AllianceGetInfo& reply) {
  engine::LogInfo("Alliance panel: the player's alliance is {}", reply.sAId);
  if (reply.sAId != 0) {
    if (myAllianceContent) myAllianceContent->canBeDisplayed = true;
    myAllianceID = reply.sAId;
    SetAccountAlliance(reply.sAId);
    const AllianceData alliance = AllianceOf(reply);
    FillMyAllianceTab(alliance, false);
    if (requestingInfoForSearchedAlliance) {
      OnUpdateBrowsedAllianceMembersList(MembersOf(reply));
      requestingInfoForSearchedAlliance = false;
      return;
    }
    OnUpdateAllianceEditorData(alliance);
    OnUpdateMembersList(MembersOf(reply));
    Show(createAllianceTabButton, false);
    SetRoleButtons(MembersOf(reply));
    return;
  }
  if (leaderboardScreenMode) return;
  myAllianceID = 0;
  SetAccountAlliance(0);
  HideMyAllianceContent();
}

void UIAllianceData::Response_AllianceGetInfoByID(R_AllianceGetInfoByID& reply) {
  engine::LogInfo("Alliance panel: alliance {} answered", reply.sAId);
  if (reply.sAId == 0) {
    // Only a look-up meant for the my-alliance tab empties it.
    if (canUpdateMyAlliance) HideMyAllianceContent();
  } else {
    const AllianceData alliance = AllianceOf(reply);
    if (canUpdateMyAlliance) FillMyAllianceTab(alliance, true);
    if (leaderboardScreenMode) {
      browsedAllianceID = reply.sAId;
      // Leaving is for the player's own alliance only.
      Show(leaveButton, reply.sAId == AccountManager::instance().AccountInfo().mAId);
      const bool mayJoin = AccountManager::instance().AccountInfo().mAId == 0;
      if (joinAllianceButton) {
        joinAllianceButton->SetInteractable(mayJoin);
        Show(joinAllianceButton, mayJoin);
      }
    } else {
      Show(leaveButton, true);
    }
    if (requestingInfoForSearchedAlliance) {
      OnUpdateBrowsedAllianceMembersList(MembersOf(reply));
      requestingInfoForSearchedAlliance = false;
    } else {
      OnUpdateAllianceEditorData(alliance);
      OnUpdateMembersList(MembersOf(reply));
      Show(createAllianceTabButton, false);
      SetRoleButtons(MembersOf(reply));
    }
  }
  if (leaderboardScreenMode) {
    engine::Vec3 scale = Object().LocalScale();
    Object().SetLocalScale({scale.x, 1, scale.z});
  }
}

void UIAllianceData::Response_AllianceGetNameByID(R_AllianceGetInfoByID& reply) {
  engine::LogInfo("Alliance panel: alliance {} is named", reply.sAId);
  if (reply.sAId == 0) return;
  const AllianceData alliance = AllianceOf(reply);
  if (searchKeyField) searchKeyField->SetText(alliance.AName.value_or(""));
  if (allianceMultitabs && allianceMultitabs->AvaliableTabs.size() > 1)
    allianceMultitabs->OnSetActiveTab(allianceMultitabs->AvaliableTabs[1].Get());
  OnPressSearchAlliance();
  Show(searchTabSearchingPanel, false);
  Show(searchTabViewingPanel, true);
  browsedAllianceID = m_NameLookupId;
  SetLabel(browsedAllianceName,
           std::string(base::Utf8Prefix(alliance.AName.value_or(""), kMaxNameCharacters)));
  SetPicture(browsedAllianceIcon, IconEntry(alliance.ASymbol));
  SetLabel(browsedAllianceReputation, std::to_string(alliance.AReputation));
  SetLabel(browsedAllianceRequiredRep, std::to_string(alliance.ARep));
  SetLabel(browsedAllianceMembers, AllianceMembersText(alliance.Members, alliance.TotalMembers));
  SetLabel(browsedAllianceType, Localized(OptionOrFirst(allianceType.Get(), int64_t(alliance.AType) - 1)));
  SetLabel(browsedAllianceLanguage, alliance.ALanguage.value_or(""));
  SetLabel(browsedAllianceDescription, alliance.ADesc.value_or(""));
  OnMarkDataAsEmpty(browsedAllianceTag.Get());
  // The view shows this alliance's members and whether the player may join, as a browse from the list does.
  OnUpdateBrowsedAllianceMembersList(MembersOf(reply));
  SetJoinButtonForBrowse();
}

void UIAllianceData::Response_AllianceCreate(R_AllianceCreate& reply) {
  engine::LogInfo("Alliance panel: create answered {}", reply.sStatus);
  if (reply.sStatus == kDone) {
    myAllianceID = reply.sAId;
    OnCreateAllianceSuccess.Raise();
    return;
  }
  const char* key = CreateMessageKey(reply.sStatus);
  OnCreateAllianceFail.Raise(key ? std::string(key) : std::string());
}

void UIAllianceData::AllianceCreateStart() {
  if (!responseUI) return;
  responseUI->OnSwitchStatus(true);
  responseUI->OnSetTitleAsCreate();
  responseUI->OnUpdateMessageBox("Alliance_MSG_CreatingAllianceInProcess", false);
}

void UIAllianceData::AllianceCreateSuccess() {
  if (responseUI) responseUI->OnUpdateMessageBox("Alliance_MSG_CreateSuccess", true);
  ShowMyAllianceContent();
  RequestAllianceGetInfo();
}

void UIAllianceData::AllianceCreateFail(const std::string& message) {
  if (responseUI) responseUI->OnUpdateMessageBox(message, true);
}

void UIAllianceData::Response_AllianceEdit(R_AllianceEdit& reply) {
  engine::LogInfo("Alliance panel: edit answered {}", reply.sStatus);
  if (reply.sStatus == kDone) {
    RequestAllianceGetInfo();
  } else if (reply.sStatus == 2 || reply.sStatus == 5) {
    engine::LogInfo("Alliance panel: {}", Localized(EditMessageKey(reply.sStatus)));
  }
}

void UIAllianceData::Response_AllianceLeave(R_AllianceLeave& reply) {
  engine::LogInfo("Alliance panel: leave answered {}", reply.sStatus);
  if (reply.sStatus == kDone) {
    RequestAllianceGetInfo();
    ResetSearchSection();
    Show(createAllianceTabButton, true);
  } else if (reply.sStatus == 2 && responseUI) {
    responseUI->OnSwitchStatus(true);
    responseUI->OnSetTitleAsLeave();
    responseUI->OnUpdateMessageBox("Alliance_MSG_LeavingLeaderCant", true);
  } else if (reply.sStatus == 3) {
    engine::LogInfo("Alliance panel: {}", Localized(LeaveMessageKey(3)));
  }
}

namespace {

// A refused member command: the box with the status's message (none for an unlisted status).
void ShowRefusal(UIServerResponse* box, const char* key, bool leavingTitle) {
  if (!box) return;
  box->OnSwitchStatus(true);
  if (leavingTitle) box->OnSetTitleAsLeave();
  box->OnUpdateMessageBox(key ? key : "", true);
}

}  // namespace

void UIAllianceData::Response_AllianceKickOut(R_AllianceKickOut& reply) {
  engine::LogInfo("Alliance panel: kick answered {}", reply.sStatus);
  if (reply.sStatus == kDone) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), KickMessageKey(reply.sStatus), true);
}

void UIAllianceData::Response_AllianceLeaderTransfer(R_AllianceLeaderTransfer& reply) {
  engine::LogInfo("Alliance panel: leader change answered {}", reply.sStatus);
  if (reply.sStatus == kDone) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), LeaderTransferMessageKey(reply.sStatus), true);
}

void UIAllianceData::Response_AlliancePromote(R_AlliancePromoteOfficer& reply) {
  engine::LogInfo("Alliance panel: promotion answered {}", reply.sStatus);
  if (reply.sStatus == kDone) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), PromoteMessageKey(reply.sStatus), false);
}

void UIAllianceData::Response_AllianceDemote(R_AllianceDemoteOfficer& reply) {
  engine::LogInfo("Alliance panel: demotion answered {}", reply.sStatus);
  if (reply.sStatus == kDone) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), DemoteMessageKey(reply.sStatus), false);
}

void UIAllianceData::Response_AllianceRecruit(R_AllianceRecruit& reply) {
  engine::LogInfo("Alliance panel: recruitment answered {}", reply.sStatus);
  if (!responseUI) return;
  responseUI->OnSwitchStatus(true);
  responseUI->OnSetTitleAsRecruit();
  if (const char* key = RecruitMessageKey(reply.sStatus)) responseUI->OnUpdateMessageBox(key, true);
}

void UIAllianceData::Response_AllianceFreeJoin(R_AllianceJoinFree& reply) {
  engine::LogInfo("Alliance panel: join answered {}", reply.sStatus);
  if (responseUI) {
    responseUI->OnSetTitleAsJoin();
    responseUI->OnSwitchStatus(true);
  }
  const char* key = JoinFreeMessageKey(reply.sStatus);
  if (key && responseUI) responseUI->OnUpdateMessageBox(key, true);
  if (reply.sStatus != kDone) return;
  ShowMyAllianceContent();
  SetAccountAlliance(reply.cAId);
  RequestAllianceGetInfo();
  Show(leaveButton, true);
  Show(joinAllianceButton, false);
}

void UIAllianceData::Response_ApplyToJoin(R_AllianceSendRequest& reply) {
  engine::LogInfo("Alliance panel: application answered {}", reply.sStatus);
  if (!responseUI) return;
  responseUI->OnSetTitleAsJoin();
  responseUI->OnSwitchStatus(true);
  if (const char* key = ApplyMessageKey(reply.sStatus)) responseUI->OnUpdateMessageBox(key, true);
}

void UIAllianceData::Response_AllianceSearch(R_AllianceSearch& reply) {
  engine::LogInfo("Alliance panel: the search found {}", reply.sResult ? reply.sResult->size() : 0);
  avliableAlliancesBySearch.clear();
  if (!reply.sResult || reply.sResult->empty()) {
    if (alliancesFoundBySearchList) alliancesFoundBySearchList->ClearTheList();
    return;
  }
  for (const AllianceData& alliance : *reply.sResult) {
    avliableAlliancesBySearch.push_back(AlliancePlayersData{
        .itemIndex = alliance.AId,
        .itemDescription = alliance.ADesc.value_or(""),
        .itemType = OptionOrFirst(allianceType.Get(), int64_t(alliance.AType) - 1),
        .itemLogo = IconEntry(alliance.ASymbol),
        .itemName = alliance.AName.value_or(""),
        .itemLevel = std::to_string(alliance.ALevel),
        .itemMemberes = AllianceMembersText(alliance.Members, alliance.TotalMembers),
        .itemFrequency = OptionOrFirst(allianceWarFreq.Get(), int64_t(alliance.AWarFre) - 1),
        .itemLanguage = alliance.ALanguage.value_or(""),
        .itemRep = std::to_string(alliance.ARep),
        .itemAllRep = std::to_string(alliance.AReputation)});
  }
  RebuildList(alliancesFoundBySearchList.Get(), avliableAlliancesBySearch.size());
  if (leaderboardScreenMode) BrowseResult(0);
}

// --- create, edit ------------------------------------------------------------------------------------------

void UIAllianceData::OnCreateAllianceConfirm() {
  const std::string name = allianceInputName ? allianceInputName->Text() : std::string();
  const std::string description = allianceDescription ? allianceDescription->Text() : std::string();
  if (base::Utf8Length(name) > kMaxNameCharacters || name.empty() || description.empty() ||
      WithoutSpaces(name).empty()) {
    if (responseUI) {
      responseUI->OnSwitchStatus(true);
      responseUI->OnSetTitleAsCreate();
      responseUI->OnUpdateMessageBox("Alliance_MSG_CantCreateAlliance", true);
    }
    return;
  }
  const std::string* language = EntryOrFirst(supportedAllLanguages, Position(allianceLanguage));
  RequestCreateAlliance(name, allianceIconID, Position(allianceType) + 1, language ? *language : "EN",
                        base::ParseNumber<int32_t>(allianceRep ? allianceRep->Text() : "").value_or(0),
                        Position(allianceWarFreq) + 1, description);
}

// Labels are compared by the key they hold when they hold one, so that the same key counts as the same
// however its text reads.
void UIAllianceData::OnEditAllianceConfirm() {
  const auto text = [](const engine::Ref<engine::Label>& label) {
    if (!label) return std::string();
    auto* localised = label->GetComponent<TextLoc>();
    return localised && !localised->originalValue().empty() ? localised->originalValue() : label->Text();
  };
  const auto shownText = [](const engine::Ref<ValueSelector>& selector) {
    return selector ? OptionOrFirst(selector.Get(), Position(selector)) : std::string();
  };
  const std::string edited = allianceEditedDescription ? allianceEditedDescription->Text() : std::string();
  const bool sameIcon = !allianceEditedIcon || !myAllianceAvatar ||
                        allianceEditedIcon->GetSprite() == myAllianceAvatar->GetSprite();
  if (text(myAllianceType) == shownText(allianceEditedType) &&
      text(myAllianceLanguage) == shownText(allianceEditedLanguage) &&
      text(myAllianceRequiredRep) == shownText(allianceEditedRep) &&
      myAllianceWarFreq == Position(allianceEditedWarFreq) + 1 &&
      (edited.empty() || edited == text(myAllianceDescription)) && sameIcon) {
    engine::LogInfo("Alliance panel: nothing to save");
    return;
  }
  const std::string* language = EntryOrFirst(supportedAllLanguages, Position(allianceEditedLanguage));
  const int32_t rep =
      base::ParseNumber<int32_t>(OptionOrFirst(allianceEditedRep.Get(), Position(allianceEditedRep)))
          .value_or(0);
  RequestEditAlliance(myAllianceID, Position(allianceEditedType) + 1, language ? *language : "EN", rep,
                      Position(allianceEditedWarFreq) + 1,
                      edited.empty() ? text(allianceEditedDescriptionPlaceholder) : edited);
}

void UIAllianceData::OnChangeCreateType(int32_t step) {
  if (allianceType) allianceType->OnChangeValue(step);
  if (allianceRepSelector) OnUpdateMetaOptionsOfAllianceCreate(*allianceRepSelector);
}

void UIAllianceData::OnUpdateMetaOptionsOfAllianceCreate(ValueSelector& selector) {
  const bool open = Position(allianceType) <= 1;
  if (selector.fwdButton) selector.fwdButton->SetInteractable(open);
  if (selector.bwdButton) selector.bwdButton->SetInteractable(open);
}

// --- browse and join ---------------------------------------------------------------------------------------

void UIAllianceData::OnBrowesAllinceFromSearch(ScrollListItemAnAlliancePlayer& item) {
  BrowseResult(item.itemIndex);
}

void UIAllianceData::FillBrowseLabels(const AlliancePlayersData& record) {
  SetLabel(browsedAllianceName, std::string(base::Utf8Prefix(record.itemName, kMaxNameCharacters)));
  SetPicture(browsedAllianceIcon, record.itemLogo);
  SetLabel(browsedAllianceReputation, record.itemAllRep);
  SetLabel(browsedAllianceRequiredRep, record.itemRep);
  SetLabel(browsedAllianceMembers, record.itemMemberes);
  SetLabel(browsedAllianceType, Localized(record.itemType));
  SetLabel(browsedAllianceLanguage,
           Localized(EditorLanguageOption(record.itemLanguage, supportedAllLanguages)));
  SetLabel(browsedAllianceDescription, record.itemDescription);
  OnMarkDataAsEmpty(browsedAllianceTag.Get());
}

void UIAllianceData::BrowseResult(int32_t index) {
  if (avliableAlliancesBySearch.empty()) return;
  const AlliancePlayersData* record = EntryOrFirst(avliableAlliancesBySearch, index);
  requestingInfoForSearchedAlliance = true;
  browsedAllianceID = record->itemIndex;
  FillBrowseLabels(*record);
  RequestAllianceGetInfoByID(browsedAllianceID, false);
  if (!leaderboardScreenMode) SetJoinButtonForBrowse();
  Show(searchTabSearchingPanel, false);
  Show(searchTabViewingPanel, true);
}

void UIAllianceData::SetJoinButtonForBrowse() {
  if (!joinAllianceButton) return;
  const bool mayJoin = myAllianceID == 0;
  joinAllianceButton->SetInteractable(mayJoin);
  Show(joinAllianceButton, mayJoin);
}

void UIAllianceData::OnPressJoinSearchedAlliance() {
  if (!responseUI) return;
  responseUI->OnSwitchStatus(true);
  if (leaderboardScreenMode) return RequestAllianceFreeJoin();
  const int32_t required =
      base::ParseNumber<int32_t>(browsedAllianceRequiredRep ? browsedAllianceRequiredRep->Text() : "")
          .value_or(0);
  const std::string type = browsedAllianceType ? browsedAllianceType->Text() : std::string();
  if (required > PlayerReputation()) {
    responseUI->OnSetTitleAsJoin();
    responseUI->OnUpdateMessageBox("Alliance_MSG_YouAreNotMatchingAlliance", true);
  } else if (type == Localized("Alliance_Option_Anyone")) {
    RequestAllianceFreeJoin();
  } else if (type == Localized("Alliance_Option_ApplyToJoin")) {
    responseUI->OnSwitchStatus(false);
    OnOpenJoinRequest();
  } else {
    responseUI->OnSetTitleAsJoin();
    responseUI->OnUpdateMessageBox("Alliance_MSG_YouMustBeInvited", true);
  }
}

engine::InputField* UIAllianceData::joinRequestInput() const {
  return joinRequestMessageBox ? joinRequestMessageBox->GetComponentInChildren<engine::InputField>(true)
                               : nullptr;
}

// The application box: emptied, titled with the rule, and its send button waiting for a message.
void UIAllianceData::OnOpenJoinRequest() {
  Show(joinRequestMessageBox, true);
  if (auto* input = joinRequestInput()) {
    input->SetText("");
    OnMakingSureJoinRequestHasMessage(*input);
  }
  if (joinRequestMessageBox) {
    if (auto* title = joinRequestMessageBox->Find("Title"))
      if (auto* label = title->GetComponentInChildren<engine::Label>(true))
        label->SetText(Localized("Alliance_Option_ApplyToJoin"));
  }
}

void UIAllianceData::OnCloseJoinRequest() {
  Show(joinRequestMessageBox, false);
}

void UIAllianceData::OnConfirmSendingJoinRequest() {
  auto* input = joinRequestInput();
  if (!input || input->Text().empty()) return;
  RequestApplyToJoin(input->Text());
  OnCloseJoinRequest();
}

void UIAllianceData::OnMakingSureJoinRequestHasMessage(engine::InputField& input) {
  engine::SceneObject* parent = input.Object().Parent();
  if (!parent) return;
  if (auto* button = parent->GetComponentInChildren<engine::Button>(true))
    button->SetInteractable(!input.Text().empty());
}

// The popup sends no mail; a recruiting message goes out, and the popup hides.
void UIAllianceData::OnPressSendMailOrRecruit() {
  MailRecruitPopup* popup = MailRecruitPopup::Instance();
  if (!popup) return;
  if (std::optional<std::string> message = popup->TakeRecruitMessage()) RequestAllianceRecruit(*message);
}

void UIAllianceData::OnCloseStatus() {
  if (responseUI) responseUI->OnSwitchStatus(false);
}

void UIAllianceData::OnSwitchTab(int32_t index) {
  if (!allianceMultitabs || index < 0 || size_t(index) >= allianceMultitabs->AvaliableTabs.size()) return;
  allianceMultitabs->OnSetActiveTab(allianceMultitabs->AvaliableTabs[size_t(index)].Get());
}

void UIAllianceData::OnShowPanel(std::string name) {
  if (engine::SceneObject* panel = Object().Find(name)) panel->SetActive(true);
}

void UIAllianceData::OnHidePanel(std::string name) {
  if (engine::SceneObject* panel = Object().Find(name)) panel->SetActive(false);
}

void UIAllianceData::OnCloseBrowse() {
  Show(searchTabViewingPanel, false);
  Show(searchTabSearchingPanel, true);
}

void UIAllianceData::OnSaveEditor() {
  OnEditAllianceConfirm();
  OnHidePanel("Editor");
}

// --- league, options buttons, members ----------------------------------------------------------------------

void UIAllianceData::OnUpdateLeagueInfo() {
  UIAllianceData* data = Instance() ? Instance() : this;
  const int32_t reputation = PlayerReputation();
  SetLabel(leaguePanelMyRep, std::to_string(reputation));
  if (!leagueList) return;
  // The ladder is built the first time it is looked at: one rung a league.
  if (leagueList->itemsList.empty() && leagueList->sampleItem) {
    leagueList->sampleItem->parentListCapacity = int32_t(data->availableLeaguesData.size());
    leagueList->InitTheList();
  }
  const std::vector<engine::Ref<ScrollListItem>>& rows = leagueList->itemsList;
  for (const auto& row : rows) {
    if (auto* rung = row ? row->Object().GetComponent<ScrollListItemLeague>() : nullptr)
      Show(rung->selectionBox, false);
  }
  for (size_t i = data->availableLeaguesData.size(); i-- > 1;) {
    if (data->availableLeaguesData[i].requiredReputation > reputation) continue;
    if (i < rows.size() && rows[i])
      if (auto* rung = rows[i]->Object().GetComponent<ScrollListItemLeague>()) Show(rung->selectionBox, true);
    break;
  }
}

void UIAllianceData::OnSetButton(engine::Button& button) {
  if (!pressedOptionsButton) return;
  pressedOptionsButton = &button;
  button.SetInteractable(false);
}

void UIAllianceData::OnResetButton() {
  if (!pressedOptionsButton) return;
  pressedOptionsButton->SetInteractable(true);
  pressedOptionsButton = nullptr;
}

void UIAllianceData::OnPressViewPlayer(int32_t position, bool fromSearch) {
  const std::vector<AllianceReinforcementData>& list =
      fromSearch ? avliableMembersInSearchedAlliance : avliableMembersInMyAlliance;
  if (list.empty() || position < 1 || size_t(position) > list.size()) return;
  auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  if (!main) return;
  main->OnDisplayPlayerDetailsPanel();
  auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>();
  if (!details) return;
  if (!fromSearch) details->isPlayerDetailsInheritance = true;
  const int32_t uid = list[size_t(position - 1)].itemUID;
  details->OnUpdatePlayerInfo(uid, uid == PlayerUid());
}

const char* UIAllianceData::OnGetPermissionByIndex(int32_t permission) {
  return AllianceRoleKey(permission);
}
