/*
 * Sends the panel's alliance commands to the server and applies the answers. A request method
 * fills a command's c fields and hands it to Send, which binds a response method and queues the
 * command; that method later reads the s fields of the same command type. After a successful edit,
 * leave, join or member command the panel asks for the alliance info again, and that answer
 * repaints it. Members such as canUpdateMyAlliance, requestingInfoForSearchedAlliance and
 * browsedAllianceID carry context from a request to its answer, so they have to be set before the
 * command goes out.
 */
#include "social/alliance/UIAllianceData.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AlliancePanelHelpers.h"
#include "social/alliance/AllianceShared.h"
#include "social/alliance/AllianceTexts.h"
#include "social/alliance/UIServerResponse.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

using namespace TorvProtocol;
using namespace alliancepanel;

namespace {

// Status 1 means the command was carried out. Other values are refusal reasons, which the handlers
// turn into texts through the message key functions.
constexpr int32_t kDoneStatus = 1;

// Gathers the alliance fields of either info reply into one record, so both handlers can share the
// code that fills the panel. The designated initialisers must stay in the order in which
// AllianceData declares its members, or this stops compiling.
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

// A reply without a member list yields an empty vector, so callers can pass the result on without
// testing the optional. The result is a fresh copy on each call.
template <class R>
std::vector<AllianceMembersData> MembersOf(const R& reply) {
  return reply.sMem.value_or(std::vector<AllianceMembersData>{});
}

// Works for any command whose one argument is the target member's uid in cAUid; promote, demote,
// kick and leader transfer are built with it.
template <class C>
std::shared_ptr<C> MemberRequest(int32_t uid) {
  auto command = std::make_shared<C>();
  command->cAUid = uid;
  return command;
}

}  // namespace

// Ties a command to the member function that will handle its answer. The template is defined in
// this source file, so calls from another one would need an explicit instantiation here to link.
template <class C>
void UIAllianceData::Send(std::shared_ptr<C> command, void (UIAllianceData::*handler)(C&)) {
  // The lambda holds an engine::Ref instead of a bare this and tests it when the answer arrives;
  // if the reference is empty by then, the answer is dropped.
  engine::Ref<UIAllianceData> self(this);
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    // The cast is to a reference, so an answer of another type throws std::bad_cast instead of
    // reaching the handler with wrong fields.
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

// --- requests ----------------------------------------------------------------------------------------------

void UIAllianceData::RequestAllianceGetInfo() {
  // In leaderboard mode this does nothing, so handlers that end by reloading the info change
  // nothing through that call. Whatever must be visible in that mode has to be set by the handler
  // itself.
  if (leaderboardScreenMode) return;
  engine::LogInfo("Alliance panel: asking for the player's alliance");
  Send(std::make_shared<R_AllianceGetInfo>(), &UIAllianceData::Response_AllianceGetInfo);
}

// Type and war frequency are expected one-based, as the create form passes selector position plus
// one: the first option goes out as 1.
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
  // Raised once the command is queued, before its outcome is known; success and failure have their
  // own events, raised in Response_AllianceCreate.
  OnCreaeAllianceStart.Raise();
}

// The icon is not a parameter: it is taken from allianceEditedIconIndex, which must hold the
// chosen icon before the call. The name is not part of an edit.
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
  // The search has its own language list, supportedLanguages, apart from the supportedAllLanguages
  // used by the create and edit forms. When the lookup gives no entry, the search covers "ALL".
  const std::string* language = EntryOrFirst(supportedLanguages, Position(searchKeyLanguage));
  command->cALanguage = language ? *language : std::string("ALL");
  // A missing toggle counts as off, so the search is then not narrowed to alliances the player is
  // eligible for.
  command->cRepEligible = searchKeyCanJoin && searchKeyCanJoin->IsOn() ? 1 : 0;
  Send(command, &UIAllianceData::Response_AllianceSearch);
}

void UIAllianceData::RequestAlliancePromote(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} an officer", uid);
  Send(MemberRequest<R_AlliancePromoteOfficer>(uid), &UIAllianceData::Response_AlliancePromote);
}

void UIAllianceData::RequestAllianceDemote(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} a member", uid);
  Send(MemberRequest<R_AllianceDemoteOfficer>(uid), &UIAllianceData::Response_AllianceDemote);
}

void UIAllianceData::RequestAllianceKickOut(int32_t uid) {
  engine::LogInfo("Alliance panel: removing {}", uid);
  Send(MemberRequest<R_AllianceKickOut>(uid), &UIAllianceData::Response_AllianceKickOut);
}

void UIAllianceData::RequestAllianceLeaderTransfer(int32_t uid) {
  engine::LogInfo("Alliance panel: making {} the leader", uid);
  Send(MemberRequest<R_AllianceLeaderTransfer>(uid), &UIAllianceData::Response_AllianceLeaderTransfer);
}

void UIAllianceData::RequestAllianceRecruit(std::string message) {
  engine::LogInfo("Alliance panel: posting a recruitment");
  auto command = std::make_shared<R_AllianceRecruit>();
  command->cMsg = std::move(message);
  Send(command, &UIAllianceData::Response_AllianceRecruit);
}

// The second argument tells whether the answer may repaint the my-alliance tab. It is kept on the
// panel because Response_AllianceGetInfoByID reads it from there, and it is stored before sending
// so that the handler finds it.
void UIAllianceData::RequestAllianceGetInfoByID(int32_t allianceId, bool mayChangeMyAlliance) {
  engine::LogInfo("Alliance panel: asking for alliance {}", allianceId);
  canUpdateMyAlliance = mayChangeMyAlliance;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = allianceId;
  Send(command, &UIAllianceData::Response_AllianceGetInfoByID);
}

// Takes no id: the target is browsedAllianceID, so an alliance must have been browsed first.
// RequestApplyToJoin depends on it in the same way.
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

// Uses the same command as RequestAllianceGetInfoByID but binds another handler, which opens the
// search tab on the alliance. The id is remembered in m_NameLookupId so that the handler can make
// it the browsed one.
void UIAllianceData::RequestAllianceGetNameByID(int32_t allianceId) {
  engine::LogInfo("Alliance panel: looking up the name of alliance {}", allianceId);
  m_NameLookupId = allianceId;
  auto command = std::make_shared<R_AllianceGetInfoByID>();
  command->cAId = allianceId;
  Send(command, &UIAllianceData::Response_AllianceGetNameByID);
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
    // While a browse is pending, the members belong in the browsed list, and the editor, the own
    // member list and the role buttons are left alone. The flag is used up here, so the next
    // answer takes the normal path.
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
  // The request is not sent in leaderboard mode, so this matters when the mode is on by the time
  // the answer arrives: the ids and the tab then stay as they are.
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
    // A browse passes false to the request, which keeps a stranger's alliance from overwriting the
    // my-alliance tab.
    if (canUpdateMyAlliance) FillMyAllianceTab(alliance, true);
    if (leaderboardScreenMode) {
      browsedAllianceID = reply.sAId;
      // Leaving is for the player's own alliance only.
      Show(leaveButton, reply.sAId == AccountManager::instance().AccountInfo().mAId);
      // Leaderboard mode judges membership by the account's alliance id, not by myAllianceID,
      // since RequestAllianceGetInfo, whose answer refreshes myAllianceID, is skipped in that
      // mode.
      const bool mayJoin = AccountManager::instance().AccountInfo().mAId == 0;
      if (joinAllianceButton) {
        joinAllianceButton->SetInteractable(mayJoin);
        Show(joinAllianceButton, mayJoin);
      }
    } else {
      Show(leaveButton, true);
    }
    // BrowseResult raises this flag before it asks. It sends the members to the browsed list and
    // is cleared at once, so that a later lookup fills the editor and the own list again.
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
    // Runs for an id of 0 too: in leaderboard mode any answer sets the vertical scale to 1 and
    // keeps the other two axes.
    engine::Vec3 scale = Object().LocalScale();
    Object().SetLocalScale({scale.x, 1, scale.z});
  }
}

void UIAllianceData::Response_AllianceGetNameByID(R_AllianceGetInfoByID& reply) {
  engine::LogInfo("Alliance panel: alliance {} is named", reply.sAId);
  if (reply.sAId == 0) return;
  const AllianceData alliance = AllianceOf(reply);
  if (searchKeyField) searchKeyField->SetText(alliance.AName.value_or(""));
  // The tab at index 1 is used, so at least two tabs must exist; with fewer, the active tab stays
  // as it is.
  if (allianceMultitabs && allianceMultitabs->AvaliableTabs.size() > 1)
    allianceMultitabs->OnSetActiveTab(allianceMultitabs->AvaliableTabs[1].Get());
  OnPressSearchAlliance();
  // These switches come after the tab change and OnPressSearchAlliance, so the viewing panel has
  // the last word over whatever those calls showed.
  Show(searchTabSearchingPanel, false);
  Show(searchTabViewingPanel, true);
  browsedAllianceID = m_NameLookupId;
  // The cut is made by characters, not bytes, so a multi-byte letter at the limit is not split.
  SetLabel(browsedAllianceName,
           std::string(base::Utf8Prefix(alliance.AName.value_or(""), kMaxNameCharacters)));
  SetPicture(browsedAllianceIcon, IconEntry(alliance.ASymbol));
  SetLabel(browsedAllianceReputation, std::to_string(alliance.AReputation));
  SetLabel(browsedAllianceRequiredRep, std::to_string(alliance.ARep));
  SetLabel(browsedAllianceMembers, AllianceMembersText(alliance.Members, alliance.TotalMembers));
  // Types are one-based in the reply and options zero-based: type 2 reads option 1. Widening to 64
  // bits before subtracting keeps the smallest 32-bit value from overflowing.
  SetLabel(browsedAllianceType, Localized(OptionOrFirst(allianceType.Get(), int64_t(alliance.AType) - 1)));
  SetLabel(browsedAllianceLanguage, alliance.ALanguage.value_or(""));
  SetLabel(browsedAllianceDescription, alliance.ADesc.value_or(""));
  OnMarkDataAsEmpty(browsedAllianceTag.Get());
  // The view shows this alliance's members and whether the player may join, as a browse from the list does.
  OnUpdateBrowsedAllianceMembersList(MembersOf(reply));
  SetJoinButtonForBrowse();
}

// Keeps the new id and raises an event; the rest of the alliance is not read from this answer. A
// status without a message key raises the failure event with an empty string.
void UIAllianceData::Response_AllianceCreate(R_AllianceCreate& reply) {
  engine::LogInfo("Alliance panel: create answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) {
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
  // The last argument is false while the creation is under way; the success and failure messages
  // pass true.
  responseUI->OnUpdateMessageBox("Alliance_MSG_CreatingAllianceInProcess", false);
}

void UIAllianceData::AllianceCreateSuccess() {
  if (responseUI) responseUI->OnUpdateMessageBox("Alliance_MSG_CreateSuccess", true);
  ShowMyAllianceContent();
  // The create handler stored no more than the id, so the tab's details have to come from this
  // request.
  RequestAllianceGetInfo();
}

void UIAllianceData::AllianceCreateFail(const std::string& message) {
  if (responseUI) responseUI->OnUpdateMessageBox(message, true);
}

// A successful edit is read back from the server instead of being copied from the form, so the
// panel shows what was stored. Refusals are logged and open no box.
void UIAllianceData::Response_AllianceEdit(R_AllianceEdit& reply) {
  engine::LogInfo("Alliance panel: edit answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) {
    RequestAllianceGetInfo();
  } else if (reply.sStatus == 2 || reply.sStatus == 5) {
    engine::LogInfo("Alliance panel: {}", Localized(EditMessageKey(reply.sStatus)));
  }
}

void UIAllianceData::Response_AllianceLeave(R_AllianceLeave& reply) {
  engine::LogInfo("Alliance panel: leave answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) {
    // The answer to this request clears the player's alliance: an id of 0 resets myAllianceID and
    // hides the content in Response_AllianceGetInfo.
    RequestAllianceGetInfo();
    ResetSearchSection();
    // The info handlers hide this button when they load the player's alliance, so it has to be
    // brought back here.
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
  // Kick and leader transfer ask for the leaving title; promote and demote pass false and keep the
  // title the box already has.
  if (leavingTitle) box->OnSetTitleAsLeave();
  box->OnUpdateMessageBox(key ? key : "", true);
}

}  // namespace

// The four member commands share one pattern: on success the whole info is fetched again, which
// rebuilds the member list and the role buttons together, and on refusal the box shows the reason.
void UIAllianceData::Response_AllianceKickOut(R_AllianceKickOut& reply) {
  engine::LogInfo("Alliance panel: kick answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), KickMessageKey(reply.sStatus), true);
}

void UIAllianceData::Response_AllianceLeaderTransfer(R_AllianceLeaderTransfer& reply) {
  engine::LogInfo("Alliance panel: leader change answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), LeaderTransferMessageKey(reply.sStatus), true);
}

void UIAllianceData::Response_AlliancePromote(R_AlliancePromoteOfficer& reply) {
  engine::LogInfo("Alliance panel: promotion answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), PromoteMessageKey(reply.sStatus), false);
}

void UIAllianceData::Response_AllianceDemote(R_AllianceDemoteOfficer& reply) {
  engine::LogInfo("Alliance panel: demotion answered {}", reply.sStatus);
  if (reply.sStatus == kDoneStatus) return RequestAllianceGetInfo();
  ShowRefusal(responseUI.Get(), DemoteMessageKey(reply.sStatus), false);
}

// Success and refusal take the same path here, since posting a recruitment changes nothing else on
// the panel; the status just picks the message.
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
  // The message is set before this test, so refusals are shown as well; what follows is for a
  // completed join.
  if (reply.sStatus != kDoneStatus) return;
  ShowMyAllianceContent();
  // Uses the id the join was sent with, not browsedAllianceID, which may have moved to another
  // alliance while the answer was on its way.
  SetAccountAlliance(reply.cAId);
  RequestAllianceGetInfo();
  // Set by hand because the reload above is skipped in leaderboard mode, where no info answer
  // would switch the two buttons.
  Show(leaveButton, true);
  Show(joinAllianceButton, false);
}

// Applying does not make the player a member, so no id changes and no info is fetched, whatever
// the status.
void UIAllianceData::Response_ApplyToJoin(R_AllianceSendRequest& reply) {
  engine::LogInfo("Alliance panel: application answered {}", reply.sStatus);
  if (!responseUI) return;
  responseUI->OnSetTitleAsJoin();
  responseUI->OnSwitchStatus(true);
  if (const char* key = ApplyMessageKey(reply.sStatus)) responseUI->OnUpdateMessageBox(key, true);
}

void UIAllianceData::Response_AllianceSearch(R_AllianceSearch& reply) {
  engine::LogInfo("Alliance panel: the search found {}", reply.sResult ? reply.sResult->size() : 0);
  // Emptied before the result is examined, so a search without hits leaves no old records for
  // BrowseResult to open.
  avliableAlliancesBySearch.clear();
  if (!reply.sResult || reply.sResult->empty()) {
    if (alliancesFoundBySearchList) alliancesFoundBySearchList->ClearTheList();
    return;
  }
  for (const AllianceData& alliance : *reply.sResult) {
    // In these records itemIndex holds the alliance id, not a position: a first hit with id 412 is
    // stored at position 0 with itemIndex 412. BrowseResult takes the position and reads the id
    // from the record.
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
  // Comes after the loop because the rebuild is given the final number of records.
  RebuildList(alliancesFoundBySearchList.Get(), avliableAlliancesBySearch.size());
  // Leaderboard mode opens the first hit directly. The early return above ensures there is one.
  if (leaderboardScreenMode) BrowseResult(0);
}
