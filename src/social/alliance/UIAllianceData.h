/*
 * Declares the alliance panel as one component that holds its controls, its state and both ends of
 * its talk with the server. A button or another screen calls an entry point, which leads to a
 * Request method; a Response method takes the answer, and private helpers copy the data into
 * labels, selectors and record vectors. The record vectors stand between the protocol and the
 * scroll lists, so rows depend on display text and not on protocol types. Controls are references
 * given by the layout and may be empty, so code has to test them before use.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "social/leaderboard/LeaderboardData.h"

namespace engine {
// The engine, protocol and widget types are named here just in references, pointers and Ref, so
// declarations are enough. LeaderboardData needs its full header because its nested LeagueData is
// used below.
class Button;
class InputField;
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class Toggle;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct AllianceData;
struct AllianceMembersData;
struct R_AllianceCreate;
struct R_AllianceDemoteOfficer;
struct R_AllianceEdit;
struct R_AllianceGetInfo;
struct R_AllianceGetInfoByID;
struct R_AllianceJoinFree;
struct R_AllianceKickOut;
struct R_AllianceLeaderTransfer;
struct R_AllianceLeave;
struct R_AlliancePromoteOfficer;
struct R_AllianceRecruit;
struct R_AllianceSearch;
struct R_AllianceSendRequest;
}  // namespace TorvProtocol

class MultitabPanel;
class ScrollListItemAnAlliancePlayer;
class ScrollList;
class SingleTabContent;
class SingleTabElement;
class UIServerResponse;
class ValueSelector;

// The older alliance panel: the player's alliance with its editor, the search and browse of others, the
// founding of one, and a leaderboard mode that shows one other alliance with a join button. It lives in the
// ranking screen's layout; the one that woke last is the instance the rest of the game reaches.
class UIAllianceData : public engine::Component {
 public:
  using AllianceEventHandler = base::Event<>;
  using AllianceMessagedEventHandler = base::Event<const std::string&>;
  using LeagueData = LeaderboardData::LeagueData;

  // One search result.
  struct AlliancePlayersData {
    int32_t itemIndex = 0;  // the alliance id
    std::string itemDescription;
    std::string itemType;  // the joining rule's text key
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemName;
    std::string itemLevel;
    std::string itemMemberes;
    std::string itemFrequency;  // the war frequency's text key
    std::string itemLanguage;   // the language code
    std::string itemRep;
    std::string itemAllRep;
  };
  // One member of the shown or of the browsed alliance.
  struct AllianceReinforcementData {
    std::string itemIndex;  // the place from 1
    int32_t itemUID = 0;
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemName;
    std::string itemLevel;  // the role's text key
    std::string itemOffered;
    std::string itemReceived;
    std::string itemResource1;  // level
    std::shared_ptr<engine::Sprite> itemResource1Logo;
    std::string itemResource2;  // reputation
    std::shared_ptr<engine::Sprite> itemResource2Logo;
  };
  // One selectable emblem. Either the layout gives the picture or it stays empty until IconEntry
  // fetches the one numbered iconIndex and stores it here.
  struct IconData {
    std::shared_ptr<engine::Sprite> iconSprite;
    int32_t iconIndex = 0;
    void Describe(engine::Fields& fields);
  };

  // Limits the name input in the creation form and also cuts names that are shown, so the two stay
  // equal through this one constant.
  static constexpr size_t kMaxNameCharacters = 16;
  // The key under which the preference is stored, spelled as it is. A corrected spelling would be
  // a different key, and choices stored under this one would no longer be found.
  static constexpr const char* kCreatorLanguageSetting = "allianceCreatorBaseLaguage";

  // The panel that woke last while it exists, else null.
  static UIAllianceData* Instance();
  // Shared by all panels and set by OnDisplay, so it is empty until a ranking has been handed
  // over.
  static engine::Ref<LeaderboardData> leaderboardInstance;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  // --- requests ---
  void RequestAllianceGetInfo();
  void RequestCreateAlliance(std::string name, int32_t icon, int32_t type, std::string language,
                             int32_t requiredRep, int32_t warFrequency, std::string description);
  // Unlike founding, an edit carries neither name nor icon; the editor shows both but can change
  // just the rule, language, reputation, frequency and description.
  void RequestEditAlliance(int32_t allianceId, int32_t type, std::string language, int32_t requiredRep,
                           int32_t warFrequency, std::string description);
  void RequestAllianceLeave();
  void RequestAllianceSearch(std::string keyword);
  void RequestAlliancePromote(int32_t uid);
  void RequestAllianceDemote(int32_t uid);
  void RequestAllianceKickOut(int32_t uid);
  void RequestAllianceLeaderTransfer(int32_t uid);
  void RequestAllianceRecruit(std::string message);
  // The ways in from the ranking and from open player details pass true for the second argument.
  void RequestAllianceGetInfoByID(int32_t allianceId, bool mayChangeMyAlliance);
  void RequestAllianceFreeJoin();
  void RequestApplyToJoin(std::string message);
  // Answers with the same reply type as the full info request but has its own handler, so the
  // handler chosen when sending decides what the answer does.
  void RequestAllianceGetNameByID(int32_t allianceId);

  // --- replies ---
  void Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply);
  void Response_AllianceGetInfoByID(TorvProtocol::R_AllianceGetInfoByID& reply);
  void Response_AllianceGetNameByID(TorvProtocol::R_AllianceGetInfoByID& reply);
  void Response_AllianceCreate(TorvProtocol::R_AllianceCreate& reply);
  void Response_AllianceEdit(TorvProtocol::R_AllianceEdit& reply);
  void Response_AllianceLeave(TorvProtocol::R_AllianceLeave& reply);
  void Response_AllianceSearch(TorvProtocol::R_AllianceSearch& reply);
  void Response_AllianceKickOut(TorvProtocol::R_AllianceKickOut& reply);
  void Response_AllianceLeaderTransfer(TorvProtocol::R_AllianceLeaderTransfer& reply);
  void Response_AlliancePromote(TorvProtocol::R_AlliancePromoteOfficer& reply);
  void Response_AllianceDemote(TorvProtocol::R_AllianceDemoteOfficer& reply);
  void Response_AllianceRecruit(TorvProtocol::R_AllianceRecruit& reply);
  void Response_AllianceFreeJoin(TorvProtocol::R_AllianceJoinFree& reply);
  void Response_ApplyToJoin(TorvProtocol::R_AllianceSendRequest& reply);

  // --- entry points that forward ---
  void OnPressLeaveAlliance();
  void OnPressPromotePlayer(int32_t uid);
  void OnPressDemotePlayer(int32_t uid);
  void OnPressKickPlayerOut(int32_t uid);
  void OnPressLeaderAPlayerUp(int32_t uid);
  void OnSearchForRecruitmentByID(int32_t allianceId);
  void OnShowAllianceInfoFormPlayerDEtailsByID(int32_t allianceId);
  void OnShowAllianceInfoForLeaderboardByID(int32_t allianceId);
  void OnPressSearchAlliance();

  // --- the panel's own handlers of its creation notifications ---
  void AllianceCreateStart();
  void AllianceCreateSuccess();
  void AllianceCreateFail(const std::string& message);

  // --- showing and modes ---
  void OnDisplay(LeaderboardData& leaderboard);
  void OnBackToLeaderBoards();
  // Final, unlike OnBackToLeaderBoards: this one destroys the panel, the other just deactivates
  // it.
  void OnCLoseScreen();
  void OnShowAllianceInfoForLeaderboard();
  void ResetSearchSection();
  void OnOfferAllianceOptions();

  // --- handlers bound to controls ---
  void OnCreateAllianceConfirm();
  void OnEditAllianceConfirm();
  void OnBrowesAllinceFromSearch(ScrollListItemAnAlliancePlayer& item);
  void OnPressJoinSearchedAlliance();
  void OnConfirmSendingJoinRequest();
  void OnMakingSureJoinRequestHasMessage(engine::InputField& input);
  void OnPressSendMailOrRecruit();
  void OnUpdateMetaOptionsOfAllianceCreate(ValueSelector& selector);
  void OnUpdateLeagueInfo();
  void OnSetButton(engine::Button& button);
  void OnResetButton();
  // Registered as actions although they do nothing, so the names can still be bound to a control.
  void OnSetAllianceCreateIcon() {}
  void OnSetAllianceManageIcon() {}
  // The application box's opening and closing, the create rule's arrows (a step, after which the required
  // reputation's arrows follow the rule) and the status box's close button.
  void OnOpenJoinRequest();
  void OnCloseJoinRequest();
  void OnChangeCreateType(int32_t step);
  void OnCloseStatus();
  // The layout's glue: a tab by its place, a panel over the tabs by name, the browse view's way back, and
  // the editor's save (which closes it).
  void OnSwitchTab(int32_t index);
  void OnShowPanel(std::string name);
  void OnHidePanel(std::string name);
  void OnCloseBrowse();
  void OnSaveEditor();
  // Opens the details of the member at a place from 1 of the browsed list (from search) or of the own list.
  void OnPressViewPlayer(int32_t position, bool fromSearch);

  // Gives the text key of a role. Code that makes a string of the result tests it for null first,
  // as MemberRecords does, and shows an empty role instead.
  static const char* OnGetPermissionByIndex(int32_t permission);

  // --- state ---
  bool leaderboardScreenMode = false;
  int32_t myAllianceID = 0;
  // The frequency number of the alliance last put into the own tab, counted from 1; subtract 1 for
  // a selector position.
  int32_t myAllianceWarFreq = 0;
  int32_t browsedAllianceID = 0;
  bool requestingInfoForSearchedAlliance = false;
  bool canUpdateMyAlliance = false;
  // Emblem numbers start at 1, so this default means the first entry of availableAllianceIcons.
  int32_t allianceIconID = 1;
  // Overwritten with the alliance's own emblem number each time the editor is filled, which is how
  // an edit leaves the emblem unchanged.
  int32_t allianceEditedIconIndex = 1;
  engine::Ref<engine::Button> pressedOptionsButton;
  // Replaced by a search and emptied by ResetSearchSection together with the visible rows.
  std::vector<AlliancePlayersData> avliableAlliancesBySearch;
  // Rebuilt whole from each member list. A row's place counts from 1, so place 1 is element 0.
  std::vector<AllianceReinforcementData> avliableMembersInMyAlliance;
  std::vector<AllianceReinforcementData> avliableMembersInSearchedAlliance;
  // Ordered by emblem number: symbol n is element n - 1, and a number outside the list shows
  // element 0. Its elements are changed when a missing picture is fetched.
  std::vector<IconData> availableAllianceIcons;
  // Taken over from the ranking on waking if the layout left it empty; a list given by the layout
  // wins.
  std::vector<LeagueData> availableLeaguesData;
  // Used to find the language of an alliance fetched by id. The next list serves the player's own
  // alliance and the editor, so the two are not interchangeable.
  std::vector<std::string> supportedLanguages;
  std::vector<std::string> supportedAllLanguages;
  // Hidden each time the panel is enabled in ranking mode.
  std::vector<engine::Ref<engine::SceneObject>> leaderboardModeExcludeList;

  // Public, so other objects can subscribe next to the panel; one that does must remove itself
  // before it goes, as the panel does in OnDestroy.
  AllianceEventHandler OnCreaeAllianceStart;
  AllianceEventHandler OnCreateAllianceSuccess;
  AllianceMessagedEventHandler OnCreateAllianceFail;

  // --- controls ---
  engine::Ref<MultitabPanel> allianceMultitabs;
  // Needs a SingleTabElement on the same object to be marked as having content; without one the
  // tab is still activated.
  engine::Ref<engine::RectTransform> myAllianceTab;
  engine::Ref<engine::SceneObject> myAlliancePanel;
  engine::Ref<engine::Button> myAllianceButton;
  // Its canBeDisplayed mark and its visibility are changed together by ShowMyAllianceContent and
  // HideMyAllianceContent.
  engine::Ref<SingleTabContent> myAllianceContent;
  engine::Ref<engine::SceneObject> createAllianceContent;
  engine::Ref<engine::SceneObject> createAllianceTabButton;

  engine::Ref<engine::Label> myAllianceName;
  engine::Ref<engine::UIImage> myAllianceAvatar;
  engine::Ref<engine::Label> myAllianceReputation;
  engine::Ref<engine::Label> myAllianceMembers;
  engine::Ref<engine::Label> myAllianceType;
  engine::Ref<engine::Label> myAllianceRequiredRep;
  engine::Ref<engine::Label> myAllianceLanguage;
  engine::Ref<engine::Label> myAllianceTag;
  engine::Ref<engine::Label> myAllianceDescription;
  engine::Ref<ScrollList> allianceMembersList;
  // Shown to the leader alone, while the two recruiting controls below are shown to officers as
  // well.
  engine::Ref<engine::SceneObject> manageAllianceButton;
  engine::Ref<engine::SceneObject> recruitPlayerButton;
  engine::Ref<engine::SceneObject> recruitArea;
  engine::Ref<engine::SceneObject> leaveButton;
  engine::Ref<engine::Button> joinAllianceButton;

  engine::Ref<engine::InputField> allianceInputName;
  engine::Ref<engine::InputField> allianceDescription;
  // May be left out of the layout when the selector below is given; OnCreate then uses the
  // selector's own display.
  engine::Ref<engine::Label> allianceRep;
  engine::Ref<ValueSelector> allianceRepSelector;
  engine::Ref<ValueSelector> allianceType;
  engine::Ref<ValueSelector> allianceWarFreq;
  engine::Ref<ValueSelector> allianceLanguage;

  engine::Ref<engine::Label> allianceEditedName;
  engine::Ref<engine::InputField> allianceEditedDescription;
  engine::Ref<engine::Label> allianceEditedDescriptionPlaceholder;
  engine::Ref<engine::UIImage> allianceEditedIcon;
  // Its options must be numbers in rising order, since the editor looks for the last one that is
  // not above the alliance's requirement.
  engine::Ref<ValueSelector> allianceEditedRep;
  // Options stand in the order of the rule numbers, the first being rule 1; the war frequency
  // selector works the same way.
  engine::Ref<ValueSelector> allianceEditedType;
  engine::Ref<ValueSelector> allianceEditedWarFreq;
  engine::Ref<ValueSelector> allianceEditedLanguage;

  engine::Ref<engine::InputField> searchKeyField;
  engine::Ref<ValueSelector> searchKeyLanguage;
  engine::Ref<engine::Toggle> searchKeyCanJoin;
  engine::Ref<engine::SceneObject> searchTabSearchingPanel;
  engine::Ref<engine::SceneObject> searchTabViewingPanel;
  engine::Ref<ScrollList> alliancesFoundBySearchList;

  engine::Ref<engine::Label> browsedAllianceName;
  engine::Ref<engine::UIImage> browsedAllianceIcon;
  engine::Ref<engine::Label> browsedAllianceReputation;
  engine::Ref<engine::Label> browsedAllianceMembers;
  engine::Ref<engine::Label> browsedAllianceType;
  engine::Ref<engine::Label> browsedAllianceRequiredRep;
  engine::Ref<engine::Label> browsedAllianceLanguage;
  engine::Ref<engine::Label> browsedAllianceTag;
  engine::Ref<engine::Label> browsedAllianceDescription;
  engine::Ref<ScrollList> browsedAllianceMembersList;

  engine::Ref<UIServerResponse> responseUI;
  engine::Ref<engine::SceneObject> joinRequestMessageBox;
  engine::Ref<engine::SceneObject> allianceOptionsMessage;
  // Switched off in ranking mode.
  engine::Ref<engine::UIImage> screenBackground;
  engine::Ref<engine::Label> leaguePanelMyRep;
  engine::Ref<ScrollList> leagueList;

 private:
  // Command and handler share the type C, so a handler for another kind of command does not
  // compile. Just the declaration stands here, and a source file that calls it needs the body in
  // view.
  template <class C>
  void Send(std::shared_ptr<C> command, void (UIAllianceData::*handler)(C&));
  // The flag fromById picks the source of the emblem and the language list; the remaining labels
  // are filled the same way for both.
  void FillMyAllianceTab(const TorvProtocol::AllianceData& alliance, bool fromById);
  void FillBrowseLabels(const AlliancePlayersData& record);
  // Run after FillMyAllianceTab, because it copies the avatar picture set there.
  void OnUpdateAllianceEditorData(const TorvProtocol::AllianceData& alliance);
  void OnUpdateMembersList(const std::vector<TorvProtocol::AllianceMembersData>& members);
  void OnUpdateBrowsedAllianceMembersList(const std::vector<TorvProtocol::AllianceMembersData>& members);
  // Can be called again with the same role without further effect on the list's height, thanks to
  // m_MemberListGrown.
  void SetRoleButtons(const std::vector<TorvProtocol::AllianceMembersData>& members);
  void ShowMyAllianceContent();
  void HideMyAllianceContent();
  void OnMarkDataAsEmpty(engine::Label* tag);
  void BrowseResult(int32_t index);
  void SetJoinButtonForBrowse();
  // Can give null, so callers test it each time they ask and do not keep the pointer.
  engine::InputField* joinRequestInput() const;
  std::shared_ptr<engine::Sprite> IconEntry(int32_t symbol);
  std::string EditorLanguageOption(const std::string& code, const std::vector<std::string>& codes) const;

  // The ranking's scene object, set by OnDisplay and empty before that.
  engine::Ref<engine::SceneObject> m_LeaderboardObject;
  int32_t m_JoinSentAllianceId = 0;
  int32_t m_NameLookupId = 0;
  // Tells whether the member list now has its extra height. It must change along with the height,
  // or the next change of role would add or take the 50 at the wrong time.
  bool m_MemberListGrown = false;
};
