/*
 * Handles the panel's controls: it reads the forms and buttons, rejects input locally where it
 * can, and passes the rest to the request methods, whose answers are applied by the response
 * methods. Browsing starts from a search row and goes through BrowseResult, which stores
 * browsedAllianceID; joining and applying later act on that id, so a browse has to come first.
 * Selector positions are zero-based here and gain one when sent. The league ladder, the tabs and
 * the player details view are driven from here too.
 */
#include "social/alliance/UIAllianceData.h"

#include <algorithm>

#include "base/Parse.h"
#include "base/Utf.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextLoc.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AlliancePanelHelpers.h"
#include "social/alliance/AlliancePanelItems.h"
#include "social/alliance/AllianceTexts.h"
#include "social/alliance/MailRecruitPopup.h"
#include "social/alliance/UIServerResponse.h"
#include "social/details/PlayerDetailsUI.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

using namespace TorvProtocol;
using namespace alliancepanel;

// --- create, edit ------------------------------------------------------------------------------------------

void UIAllianceData::OnCreateAllianceConfirm() {
  const std::string name = allianceInputName ? allianceInputName->Text() : std::string();
  const std::string description = allianceDescription ? allianceDescription->Text() : std::string();
  // The length limit counts characters, not bytes. A name made of spaces is rejected through
  // WithoutSpaces, but an accepted name is sent as typed, spaces included.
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
  // Positions become one-based values, so the second type, at position 1, is sent as 2. A required
  // reputation that cannot be parsed, such as an empty field, is sent as 0.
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
  // If either picture is missing the icon counts as unchanged, so a missing widget alone does not
  // trigger an edit.
  const bool sameIcon = !allianceEditedIcon || !myAllianceAvatar ||
                        allianceEditedIcon->GetSprite() == myAllianceAvatar->GetSprite();
  // The edit is skipped when all six settings match. The stored war frequency is one-based, hence
  // the added one: a stored 3 matches position 2. An empty description field counts as unchanged.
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
  // The command carries the complete set of values, so an empty description field is replaced by
  // the placeholder's text instead of being sent as an empty description.
  RequestEditAlliance(myAllianceID, Position(allianceEditedType) + 1, language ? *language : "EN", rep,
                      Position(allianceEditedWarFreq) + 1,
                      edited.empty() ? text(allianceEditedDescriptionPlaceholder) : edited);
}

// The type moves first, because the check after it reads the new position to decide whether the
// reputation selector stays usable.
void UIAllianceData::OnChangeCreateType(int32_t step) {
  if (allianceType) allianceType->OnChangeValue(step);
  if (allianceRepSelector) OnUpdateMetaOptionsOfAllianceCreate(*allianceRepSelector);
}

void UIAllianceData::OnUpdateMetaOptionsOfAllianceCreate(ValueSelector& selector) {
  // Positions 0 and 1, sent as types 1 and 2, leave the reputation arrows usable; position 2 and
  // above disable them. The selected value itself is not changed.
  const bool open = Position(allianceType) <= 1;
  if (selector.fwdButton) selector.fwdButton->SetInteractable(open);
  if (selector.bwdButton) selector.bwdButton->SetInteractable(open);
}

// --- browse and join ---------------------------------------------------------------------------------------

void UIAllianceData::OnBrowesAllinceFromSearch(ScrollListItemAnAlliancePlayer& item) {
  BrowseResult(item.itemIndex);
}

// Fills the view from the search record, so it has content before the server's detailed answer
// arrives.
void UIAllianceData::FillBrowseLabels(const AlliancePlayersData& record) {
  SetLabel(browsedAllianceName, std::string(base::Utf8Prefix(record.itemName, kMaxNameCharacters)));
  SetPicture(browsedAllianceIcon, record.itemLogo);
  SetLabel(browsedAllianceReputation, record.itemAllRep);
  SetLabel(browsedAllianceRequiredRep, record.itemRep);
  SetLabel(browsedAllianceMembers, record.itemMemberes);
  // OnPressJoinSearchedAlliance later compares this label's text with localised option names, so
  // it must keep going through Localized.
  SetLabel(browsedAllianceType, Localized(record.itemType));
  SetLabel(browsedAllianceLanguage,
           Localized(EditorLanguageOption(record.itemLanguage, supportedAllLanguages)));
  SetLabel(browsedAllianceDescription, record.itemDescription);
  OnMarkDataAsEmpty(browsedAllianceTag.Get());
}

void UIAllianceData::BrowseResult(int32_t index) {
  // The lookup below is dereferenced without a null test and relies on the list having at least
  // one record.
  if (avliableAlliancesBySearch.empty()) return;
  const AlliancePlayersData* record = EntryOrFirst(avliableAlliancesBySearch, index);
  // Raised before the request, because the answer reads it to choose the browsed member list over
  // the player's own.
  requestingInfoForSearchedAlliance = true;
  browsedAllianceID = record->itemIndex;
  FillBrowseLabels(*record);
  RequestAllianceGetInfoByID(browsedAllianceID, false);
  // In leaderboard mode the answer's handler sets the join button from the account's alliance id
  // instead.
  if (!leaderboardScreenMode) SetJoinButtonForBrowse();
  Show(searchTabSearchingPanel, false);
  Show(searchTabViewingPanel, true);
}

// Outside leaderboard mode, myAllianceID decides: with 0 the button is shown and usable, with any
// other id it is hidden and disabled.
void UIAllianceData::SetJoinButtonForBrowse() {
  if (!joinAllianceButton) return;
  const bool mayJoin = myAllianceID == 0;
  joinAllianceButton->SetInteractable(mayJoin);
  Show(joinAllianceButton, mayJoin);
}

// Decides between joining at once, opening the application box and explaining a refusal. Without a
// response box nothing is sent.
void UIAllianceData::OnPressJoinSearchedAlliance() {
  if (!responseUI) return;
  responseUI->OnSwitchStatus(true);
  // Leaderboard mode skips the local reputation and type checks and leaves the decision to the
  // server.
  if (leaderboardScreenMode) return RequestAllianceFreeJoin();
  const int32_t required =
      base::ParseNumber<int32_t>(browsedAllianceRequiredRep ? browsedAllianceRequiredRep->Text() : "")
          .value_or(0);
  const std::string type = browsedAllianceType ? browsedAllianceType->Text() : std::string();
  // Reputation is tested before the type: with 500 required and 320 owned, the player gets the
  // mismatch message even if anyone may join.
  if (required > PlayerReputation()) {
    responseUI->OnSetTitleAsJoin();
    responseUI->OnUpdateMessageBox("Alliance_MSG_YouAreNotMatchingAlliance", true);
  } else if (type == Localized("Alliance_Option_Anyone")) {
    RequestAllianceFreeJoin();
  } else if (type == Localized("Alliance_Option_ApplyToJoin")) {
    // The box opened above is closed again, since the application box takes its place.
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
    // Checks the emptied field at once, so the send button starts out disabled.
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
  // Repeats the button's rule, so an empty message is not sent however this method is reached.
  if (!input || input->Text().empty()) return;
  RequestApplyToJoin(input->Text());
  OnCloseJoinRequest();
}

// Takes the first button found under the field's parent, so the send button has to sit there,
// ahead of any other button.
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
  // The negative test must precede the cast: -1 as a size_t would be a huge number.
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

// Closes the editor without waiting for the server, and also when nothing had changed and no edit
// was sent.
void UIAllianceData::OnSaveEditor() {
  OnEditAllianceConfirm();
  OnHidePanel("Editor");
}

// --- league, options buttons, members ----------------------------------------------------------------------

void UIAllianceData::OnUpdateLeagueInfo() {
  // League data comes from the shared instance when there is one, while the labels and the list
  // are this object's own.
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
  // All marks are cleared first, so at most one rung is marked after the search below.
  for (const auto& row : rows) {
    if (auto* rung = row ? row->Object().GetComponent<ScrollListItemLeague>() : nullptr)
      Show(rung->selectionBox, false);
  }
  // Walks from the highest league down to index 1, which needs requirements in ascending order.
  // With requirements 0, 100, 300 and 600 and a reputation of 350, index 3 is skipped, index 2
  // matches and its row is marked. Index 0 is not visited, so below 100 no rung is marked.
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

// The button is released after being enabled, so a second call in a row does nothing.
void UIAllianceData::OnResetButton() {
  if (!pressedOptionsButton) return;
  pressedOptionsButton->SetInteractable(true);
  pressedOptionsButton = nullptr;
}

void UIAllianceData::OnPressViewPlayer(int32_t position, bool fromSearch) {
  const std::vector<AllianceReinforcementData>& list =
      fromSearch ? avliableMembersInSearchedAlliance : avliableMembersInMyAlliance;
  // Positions are one-based: in a list of three, 3 reads index 2, while 0 and 4 are ignored.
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
