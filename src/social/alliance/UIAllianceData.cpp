/*
 * Wires the alliance panel to its layout, keeps track of the current panel, and turns alliance
 * data into text, pictures and list rows. Button handlers here mostly forward to a Request method.
 * Alliance data comes back through the Fill and OnUpdate helpers, which write the labels and
 * replace the member records before rebuilding a list. The flag leaderboardScreenMode splits the
 * life cycle: set, the panel shows another alliance in place of the ranking; clear, it prepares
 * the search and creation forms and asks for the player's own alliance. OnDisplay has to run
 * before the ways back to the ranking, because it stores the object they show again.
 */
#include "social/alliance/UIAllianceData.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Parse.h"
#include "base/Utf.h"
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
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AlliancePanelHelpers.h"
#include "social/alliance/AllianceShared.h"
#include "social/alliance/UIServerResponse.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(UIAllianceData);

using namespace TorvProtocol;
using namespace alliancepanel;

// One reference for the whole class, not one per panel. OnDisplay sets it, OnCreate takes league
// data from it, and the ranking mode reads the last pressed row through it.
engine::Ref<LeaderboardData> UIAllianceData::leaderboardInstance;

namespace {

// Compared with the Permission of a member record. A value other than these two, including the 0
// that stands for "not in the list", gets a plain member's layout.
constexpr int32_t kLeaderRank = 1;
constexpr int32_t kOfficerRank = 2;
// The room a plain member's list takes over from the manage and recruit buttons.
constexpr float kMemberListGrowth = 50;

// The reference lives inside the function so that it is built on first use, whatever the order in
// which other static objects are set up.
engine::Ref<UIAllianceData>& TheInstance() {
  static engine::Ref<UIAllianceData> instance;
  return instance;
}

}  // namespace

// --- the panel ---------------------------------------------------------------------------------------------

void UIAllianceData::IconData::Describe(engine::Fields& fields) {
  // Both parts can come from the layout. An entry with just a number is complete too, since
  // IconEntry fetches its picture on first use.
  fields.Add("iconSprite", iconSprite).Add("iconIndex", iconIndex);
}

// Can be null before the first panel wakes and after the current one goes, so a caller has to test
// the result.
UIAllianceData* UIAllianceData::Instance() {
  return TheInstance().Get();
}

// Registers the members and handlers under fixed names, the base component's first. State that
// belongs to a running session, such as the alliance ids, the search results and the member
// records, is left out and starts from the defaults in the header.
void UIAllianceData::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  // Because the mode is a registered field, a layout can start the panel in ranking mode, before
  // OnEnable and OnFirstFrame read it.
  fields.Add("leaderboardScreenMode", leaderboardScreenMode)
      .Add("allianceIconID", allianceIconID)
      .Add("allianceEditedIconIndex", allianceEditedIconIndex)
      .Add("pressedOptionsButton", pressedOptionsButton);
  // The order inside these lists carries meaning: emblems are found by number and languages by
  // position, so sorting one changes what is shown.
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
  // The string is the name the handler is registered under, odd spelling included. Renaming one
  // here cuts off whatever still refers to the old name, while renaming just the method does not.
  fields.Action("OnCreateAllianceConfirm", this, &U::OnCreateAllianceConfirm);
  fields.Action("OnEditAllianceConfirm", this, &U::OnEditAllianceConfirm);
  fields.Action("OnPressLeaveAlliance", this, &U::OnPressLeaveAlliance);
  fields.Action("OnPressSearchAlliance", this, &U::OnPressSearchAlliance);
  fields.Action("OnPressJoinSearchedAlliance", this, &U::OnPressJoinSearchedAlliance);
  fields.Action("OnConfirmSendingJoinRequest", this, &U::OnConfirmSendingJoinRequest);
  fields.Action("OnPressSendMailOrRecruit", this, &U::OnPressSendMailOrRecruit);
  fields.Action("OnUpdateLeagueInfo", this, &U::OnUpdateLeagueInfo);
  fields.Action("OnResetButton", this, &U::OnResetButton);
  // This handler and the next have empty bodies in the header, so a control bound to them changes
  // nothing.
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
  // Each handler added to these three events is taken off again in OnDestroy; a new one needs its
  // counterpart there.
  OnCreaeAllianceStart.Add(this, &UIAllianceData::AllianceCreateStart);
  OnCreateAllianceSuccess.Add(this, &UIAllianceData::AllianceCreateSuccess);
  OnCreateAllianceFail.Add(this, &UIAllianceData::AllianceCreateFail);
  // A later panel simply replaces an earlier one as the instance, which is why OnDestroy compares
  // before it clears.
  TheInstance() = this;
  // A layout may name the reputation label directly or give just the selector; in the second case
  // the selector's own display serves as the label.
  if (!allianceRep && allianceRepSelector) allianceRep = allianceRepSelector->selectedValueDisplay;
  // Each tab's button shows its panel.
  if (allianceMultitabs) {
    for (const auto& tab : allianceMultitabs->AvaliableTabs) {
      // A tab entry that is empty or has no button is passed over, and the remaining tabs are
      // still connected.
      engine::Button* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      // The lambda keeps its own reference to the tab, as the loop variable is gone by the time of
      // a click. Both the tab and the tab panel are tested again then.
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
    // The field is looked up afresh at each change instead of keeping the raw pointer from above,
    // so the handler does not depend on that pointer staying valid.
    input->OnValueChanged.Add(this, [this](const std::string&) {
      if (auto* typed = joinRequestInput()) OnMakingSureJoinRequestHasMessage(*typed);
    });
  }
}

// Runs at each enabling, so the name limit, the empty search and the stored language are applied
// again every time the panel returns in its normal mode.
void UIAllianceData::OnEnable() {
  if (leaderboardScreenMode) {
    for (const auto& object : leaderboardModeExcludeList)
      Show(object, false);
    if (screenBackground) screenBackground->SetEnabled(false);
    // When the player details are open, the alliance to show is the one of the player in them.
    // Otherwise no request goes out from here, and the caller that set the mode has to ask for an
    // alliance itself.
    auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>();
    if (details && details->Object().ActiveInHierarchy())
      RequestAllianceGetInfoByID(details->currentpPlayerAid, true);
  } else {
    if (allianceInputName) allianceInputName->SetCharacterLimit(int(kMaxNameCharacters));
    // Clears results left from an earlier visit, so reopening the panel starts at the search form.
    ResetSearchSection();
    // The stored value is a position in the language selector, not a language code. Without an
    // installed settings service the preferences are not touched and position 0 is used.
    const int stored =
        engine::Services::Installed().settings ? PrefsManager::getInst()->GetInt(kCreatorLanguageSetting) : 0;
    PlaceSelector(allianceLanguage, stored);
  }
  // Done last, after either branch, so it covers what the branches have just changed.
  TextManager::GetInstance().ForceUpdateAllText();
}

void UIAllianceData::OnFirstFrame() {
  // In ranking mode the panel is about someone else's alliance, so the player's own is not
  // requested; its reply would compete for the same labels.
  if (!leaderboardScreenMode) RequestAllianceGetInfo();
}

void UIAllianceData::OnDestroy() {
  // Mirrors the three Adds in OnCreate with the same object and method, leaving the events no call
  // into a panel that is gone.
  OnCreaeAllianceStart.Remove(this, &UIAllianceData::AllianceCreateStart);
  OnCreateAllianceSuccess.Remove(this, &UIAllianceData::AllianceCreateSuccess);
  OnCreateAllianceFail.Remove(this, &UIAllianceData::AllianceCreateFail);
  // If panel A woke, then panel B, the instance is B. Destroying A must leave it alone, and
  // destroying B clears it.
  if (TheInstance().Get() == this) TheInstance() = nullptr;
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
// Asks by the name lookup, as does the next entry point, and not by the full info request that the
// ranking uses. The two requests have separate reply handlers, so swapping them changes what the
// answer does.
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
  // Spaces are removed just for this test. Three spaces send nothing, while "red fox" goes out
  // exactly as typed, with its space.
  if (WithoutSpaces(keyword).empty()) return;
  RequestAllianceSearch(keyword);
}

// --- showing and modes -------------------------------------------------------------------------------------

void UIAllianceData::OnDisplay(LeaderboardData& leaderboard) {
  // Stores the ranking in two ways: the shared reference gives access to its data, the object is
  // what gets hidden now and shown again later.
  leaderboardInstance = &leaderboard;
  m_LeaderboardObject = &leaderboard.Object();
  m_LeaderboardObject->SetActive(false);
}

// Leaves the panel in the scene, merely inactive, with its contents kept for the next showing;
// OnCLoseScreen destroys it instead.
void UIAllianceData::OnBackToLeaderBoards() {
  Show(m_LeaderboardObject, true);
  Object().SetActive(false);
}

// The ranking comes back with it: the panel took its place.
void UIAllianceData::OnCLoseScreen() {
  // The ranking is shown before the panel is destroyed, since the reference to it is a member of
  // this panel. Nothing may use the panel's members after the Destroy call.
  Show(m_LeaderboardObject, true);
  GetScene().Destroy(Object());
}

void UIAllianceData::OnShowAllianceInfoForLeaderboard() {
  LeaderboardData* leaderboard = leaderboardInstance.Get();
  // Both the ranking and a pressed row are needed for the alliance id. The test comes first, so a
  // failed call leaves the scale, the menus and the mode as they were.
  if (!leaderboard || !leaderboard->lastPressedAllianceToBrowse) {
    engine::LogWarning("Alliance panel: no ranking row to show an alliance of");
    return;
  }
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    engine::Vec3 scale = rect->Object().LocalScale();
    // A height scale of 0 flattens the panel to nothing while it stays active, so its component
    // goes on working; width and depth keep their scale.
    rect->Object().SetLocalScale({scale.x, 0, scale.z});
  }
  MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true);
  // Nothing in this method turns the mode off again, so later enablings of this panel also take
  // the ranking branch.
  leaderboardScreenMode = true;
  RequestAllianceGetInfoByID(leaderboard->lastPressedAllianceToBrowse->itemAId, true);
}

void UIAllianceData::ResetSearchSection() {
  Show(searchTabViewingPanel, false);
  Show(searchTabSearchingPanel, true);
  // The records and the visible rows are emptied together; rows left standing over an empty vector
  // would refer to results that no longer exist.
  avliableAlliancesBySearch.clear();
  if (alliancesFoundBySearchList) alliancesFoundBySearchList->ClearTheList();
  if (searchKeyField) searchKeyField->SetText("");
}

void UIAllianceData::OnOfferAllianceOptions() {
  Show(allianceOptionsMessage, true);
}

void UIAllianceData::ShowMyAllianceContent() {
  if (myAllianceButton) myAllianceButton->SetInteractable(true);
  // The content and its tab are marked as displayable before the tab is activated, so whatever the
  // switch reads of those marks is already up to date.
  if (myAllianceContent) myAllianceContent->canBeDisplayed = true;
  if (myAllianceTab)
    if (auto* tab = myAllianceTab->GetComponent<SingleTabElement>()) tab->hasDisplayContent = true;
  if (allianceMultitabs && myAllianceTab) allianceMultitabs->OnSetActiveTab(myAllianceTab.Get());
  Show(myAllianceContent, true);
  Show(createAllianceContent, false);
}

// For a player without an alliance to show: the content is blocked and hidden, its button goes
// dead, and the options message opens in its place.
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
  // Emblem numbers count from 1 and entries from 0: symbol 3 is entry 2. Symbol 0 gives -1 and
  // falls back to entry 0, as does a number past the end. The wider type keeps the subtraction
  // from overflowing on the lowest possible number.
  const int64_t at = int64_t(symbol) - 1;
  IconData& icon =
      availableAllianceIcons[at < 0 || at >= int64_t(availableAllianceIcons.size()) ? 0 : size_t(at)];
  // The reference writes into the vector, so a fetched emblem stays in its entry and the next
  // lookup finds it there.
  if (!icon.iconSprite) icon.iconSprite = AllianceEmblemSprite(icon.iconIndex);
  return icon.iconSprite;
}

std::string UIAllianceData::EditorLanguageOption(const std::string& code,
                                                 const std::vector<std::string>& codes) const {
  // The code's position in the list picks the option, so the list given must run in the same order
  // as the editor's language selector. With codes "en", "de", the code "de" is position 1 and
  // picks the second option.
  return OptionOrFirst(allianceEditedLanguage.Get(), PositionOf(codes, code));
}

void UIAllianceData::OnMarkDataAsEmpty(engine::Label* tag) {
  if (!tag) return;
  tag->SetText(std::string("NO ") + "TAG" + " DATA");
  tag->SetColor(engine::Color(1, 0, 0, 1));
}

// Fills the labels of the player's own tab. These are also used for an alliance fetched by id,
// where the emblem comes straight from the archive and the language position from the
// shorter-named list.
void UIAllianceData::FillMyAllianceTab(const AllianceData& alliance, bool fromById) {
  const std::string name = alliance.AName.value_or("");
  // Cut with the same limit of 16 that OnEnable sets on the name input, so a longer name from
  // elsewhere still fits the label.
  SetLabel(myAllianceName, std::string(base::Utf8Prefix(name, kMaxNameCharacters)));
  const std::shared_ptr<engine::Sprite> avatar =
      fromById ? AllianceEmblemSprite(alliance.ASymbol) : IconEntry(alliance.ASymbol);
  SetPicture(myAllianceAvatar, avatar);
  SetPicture(allianceEditedIcon, avatar);
  SetLabel(myAllianceReputation, std::to_string(alliance.AReputation));
  SetLabel(myAllianceMembers, AllianceMembersText(alliance.Members, alliance.TotalMembers));
  // Joining rules are numbered from 1 and options from 0, so rule 1 gives position 0. The label
  // receives the option's text key, not translated text.
  SetKey(myAllianceType, OptionOrFirst(allianceType.Get(), int64_t(alliance.AType) - 1));
  SetLabel(myAllianceRequiredRep, std::to_string(alliance.ARep));
  SetKey(myAllianceLanguage, EditorLanguageOption(alliance.ALanguage.value_or(""),
                                                  fromById ? supportedLanguages : supportedAllLanguages));
  // Set for every alliance that is shown, as no tag is read from the data here.
  OnMarkDataAsEmpty(myAllianceTag.Get());
  SetLabel(myAllianceDescription, alliance.ADesc.value_or(""));
  // Kept as the number that came with the alliance, from 1, and not as a selector position.
  myAllianceWarFreq = alliance.AWarFre;
}

void UIAllianceData::OnUpdateAllianceEditorData(const AllianceData& alliance) {
  const std::string description = alliance.ADesc.value_or("");
  SetLabel(allianceEditedName,
           std::string(base::Utf8Prefix(alliance.AName.value_or(""), kMaxNameCharacters)));
  // Copies the picture the avatar shows at this moment, so the own tab has to be filled before the
  // editor.
  if (allianceEditedIcon && myAllianceAvatar) allianceEditedIcon->SetSprite(myAllianceAvatar->GetSprite());
  // An edit keeps the alliance's emblem: this editor offers no other.
  allianceEditedIconIndex = alliance.ASymbol;
  if (allianceEditedDescription) allianceEditedDescription->SetText(description);
  // The placeholder gets the description as well, so an emptied input still shows the present text
  // behind it.
  SetLabel(allianceEditedDescriptionPlaceholder, description);
  // The required reputation stands at its own step; one between steps or past the last stands at the
  // nearest step below it.
  if (allianceEditedRep && !allianceEditedRep->optionsStack.empty()) {
    // Keeps the last step that is not above the requirement, which relies on steps in rising
    // order. With steps 0, 100, 200 and a requirement of 150, steps 0 and 1 match, 2 does not, and
    // the selector stands at 1. If no step matches it stands at 0; a step that is no number is
    // skipped.
    int32_t at = 0;
    for (size_t i = 0; i < allianceEditedRep->optionsStack.size(); ++i) {
      std::optional<int32_t> step = base::ParseNumber<int32_t>(allianceEditedRep->optionsStack[i]);
      if (step && *step <= alliance.ARep) at = int32_t(i);
    }
    PlaceSelector(allianceEditedRep, at);
  }
  // Rule and war frequency both count from 1: frequency 2 places its selector at position 1.
  PlaceSelector(allianceEditedType, int64_t(alliance.AType) - 1);
  PlaceSelector(allianceEditedWarFreq, int64_t(alliance.AWarFre) - 1);
  // The position comes from the full language list, which must therefore match the order of the
  // editor's options.
  PlaceSelector(allianceEditedLanguage, PositionOf(supportedAllLanguages, alliance.ALanguage.value_or("")));
}

namespace {

// Builds the display rows for both member lists, keeping the order of the reply, so that record i
// has itemIndex i + 1. Absent names and avatars become empty text and do not drop the member.
std::vector<UIAllianceData::AllianceReinforcementData> MemberRecords(
    const std::vector<AllianceMembersData>& members) {
  std::vector<UIAllianceData::AllianceReinforcementData> records;
  records.reserve(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const AllianceMembersData& member = members[i];
    // The role can be null for a permission without a name. It is tested below because a string
    // must not be built from a null pointer.
    const char* role = UIAllianceData::OnGetPermissionByIndex(member.Permission);
    // The named initializers have to follow the order of the struct's fields; moving a field in
    // the header means moving its line here. The role goes into itemLevel, while the player's
    // level goes into itemResource1.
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

}  // namespace
void UIAllianceData::OnUpdateMembersList(const std::vector<AllianceMembersData>& members) {
  // The old records are replaced as a whole before the rebuild. RebuildList receives just a count,
  // so the rows' contents must already be in place.
  avliableMembersInMyAlliance = MemberRecords(members);
  RebuildList(allianceMembersList.Get(), avliableMembersInMyAlliance.size());
}

void UIAllianceData::OnUpdateBrowsedAllianceMembersList(const std::vector<AllianceMembersData>& members) {
  // Kept apart from the own alliance's records, so browsing another alliance does not disturb the
  // own list.
  avliableMembersInSearchedAlliance = MemberRecords(members);
  RebuildList(browsedAllianceMembersList.Get(), avliableMembersInSearchedAlliance.size());
}

// Leaders and officers recruit, leaders also manage; a plain member's list takes the buttons' room, once.
void UIAllianceData::SetRoleButtons(const std::vector<AllianceMembersData>& members) {
  // Stays 0 when the player is not among the members, as with an empty list, and the buttons are
  // then hidden as for a plain member.
  int32_t role = 0;
  for (const AllianceMembersData& member : members) {
    if (member.Uid == PlayerUid()) role = member.Permission;
  }
  const bool runs = role == kLeaderRank || role == kOfficerRank;
  Show(recruitArea, runs);
  Show(recruitPlayerButton, runs);
  Show(manageAllianceButton, role == kLeaderRank);
  // Stops when the list already has the height that fits the role. Without this, each new member
  // list would add another 50 to it.
  if (runs == !m_MemberListGrown) return;
  if (allianceMembersList) {
    if (auto* rect = allianceMembersList->Object().GetComponent<engine::RectTransform>()) {
      engine::Vec2 size = rect->SizeDelta();
      // A plain member's list of height 300 grows to 350 on the first call and stays there on the
      // next. If the player is then promoted to officer, 50 is taken off and it is back at 300.
      size.y += runs ? -kMemberListGrowth : kMemberListGrowth;
      rect->SetSizeDelta(size);
    }
  }
  m_MemberListGrown = !runs;
}
