/*
 * Declares the handler that ties a tabbed screen's widgets to alliance commands. Taps enter
 * through the public On* methods, commands go out through Send or SendMemberCommand, and answers
 * come back to private on* handlers that receive a command object by reference. The records held
 * by value at the end of the class are the state these steps share, and accessors expose some of
 * them read-only. Many handlers take no argument, so what a tap acts on has to be in that state
 * before the tap arrives.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "protocol/records/AllianceRecords.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
// These types appear here only inside Ref, as pointers or as references, so declaring their names
// is enough. The alliance and member records are held by value below and therefore need their full
// definition from an include.
class Button;
class InputField;
class Label;
class SceneObject;
class Toggle;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct R_AllianceCreate;
struct R_AllianceEdit;
struct R_AllianceGetInfo;
struct R_AllianceGetInfoByID;
struct R_AllianceJoinFree;
struct R_AllianceLeave;
struct R_AllianceRecruit;
struct R_AllianceSearch;
struct R_AllianceSendRequest;
}  // namespace TorvProtocol

class ScrollListItemAlliance;
class ScrollListItemAllianceIcon;
class ScrollListItemAllianceMember;
class SelectPanel;
class TorvRequest;

// The alliance screen: the player's own alliance (members, roles, manage, recruit, leave), the search for
// other alliances (details, join, apply) and the founding of a new one, on three tabs. The server owns every
// alliance: each tab asks again when it is entered, and every change is followed by a fresh look-up. A tap
// on another member of the own alliance opens his options, each change asked first; a browsed alliance's
// member opens his details.
class ScreenHandler_AllianceUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(eAllianceTab, int32_t, MyAlliance, SearchAlliance, CreateAlliance);

  static constexpr const char* ALLIANCE_ICON_PREFIX = "alliance_";
  // One past the last emblem, not the number of emblems: a loop that starts at 1 and runs while
  // below 41 visits exactly 40. Index 0 is outside the range.
  static constexpr int32_t ALLIANCE_ICON_NUM = 41;  // emblems 1 to 40
  // The maximum is a whole multiple of the step, so counting up from 0 lands exactly on 3000 after
  // 30 steps, giving 31 values with both ends. Keep it divisible when changing either number, or
  // stepping will miss the maximum.
  static constexpr int32_t kRepStep = 100;
  static constexpr int32_t kMaxRequiredRep = 3000;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnScreenHide() override;

  void ShowMyAlliance();
  void ShowAllianceByUID(int32_t aid);
  void OnClickClose();

  void OnToggleMyAlliance(bool on);
  void OnToggleSearchAlliance(bool on);
  void OnToggleCreateAlliance(bool on);

  void OnClickMyAllianceMemberSlot(ScrollListItemAllianceMember& item);
  // Receives the same item type as the handler for the own alliance's list, so the type does not
  // tell which list was tapped. The choice of handler does, and mixing them up would offer member
  // changes on a browsed alliance.
  void OnClickOtherAlliancePlayerSlot(ScrollListItemAllianceMember& item);
  void OnClickView();
  void OnClickMakeLeader();
  void OnClickMakeOfficer();
  void OnClickKick();
  void OnClickConfirm();

  void OnClickManage();
  void OnSelectManageAllianceIcon(ScrollListItemAllianceIcon& item);
  void OnSelectAllianceIcon(ScrollListItemAllianceIcon& item);
  void OnConfirmManage();

  void OnClickRecruit();
  void OnRecruitContentEditing();
  void OnClickSendOrRecruit();
  void OnClickLeaveAlliance();

  void OnTypeAllianceName();
  void OnClickConfirmCreateAlliance();

  void OnClickSearchAlliance();
  void OnClickAllianceSearchSlot(ScrollListItemAlliance& item);
  void OnClickJoinAlliance();
  void OnClickConfirmRequestJoin();
  // Does nothing: cancelling sends no command and leaves the screen's state as it was.
  void OnClickCancelJoin() {}
  void OnClickJumpToCreate();
  void OnClickJumpToSearch();
  // The layout's close buttons of the panels the screen opens: hides the named one.
  void OnClosePanel(std::string name);

  eAllianceTab CurTab() const { return m_curTab; }
  // The record accessors return references into this screen, not copies. Their contents change
  // when the screen stores new data, and they dangle once the screen is destroyed, so copy
  // whatever must outlive either.
  const TorvProtocol::AllianceData& MyAllianceData() const { return m_myAllianceData; }
  const TorvProtocol::AllianceData& SelectedAllianceData() const { return m_selectedAllianceData; }
  int32_t SelectedIconIdx() const { return m_iSelectedIconIdx; }

  const TorvProtocol::AllianceMembersData& SelectedMemData() const { return m_SelectedMemData; }

  // Tab toggles.
  engine::Ref<engine::Toggle> ToggleMyAlliance;
  engine::Ref<engine::Toggle> ToggleSearchAlliance;
  engine::Ref<engine::Toggle> ToggleCreateAlliance;

  // My alliance.
  engine::Ref<engine::SceneObject> MyAllianceRoot;
  engine::Ref<engine::SceneObject> NoAllianceRoot;
  engine::Ref<engine::SceneObject> MidPanelRoot;
  engine::Ref<engine::Label> TextMyAllianceName;
  engine::Ref<engine::Label> TextMyAllianceReputation;
  engine::Ref<engine::Label> TextMyAllianceMembers;
  engine::Ref<engine::Label> TextMyAllianceType;
  engine::Ref<engine::Label> TextMyAllianceRequiredRep;
  engine::Ref<engine::Label> TextMyAllianceLanguage;
  engine::Ref<engine::Label> TextMyAllianceDesc;
  engine::Ref<engine::UIImage> ImgMyAllianceIcon;
  engine::Ref<ScrollListItemAllianceMember> MyAllianceMemberTemplate;
  engine::Ref<engine::SceneObject> AllianceMemberList;

  // Member options and their confirmation.
  engine::Ref<engine::SceneObject> PlayerOptionRoot;
  engine::Ref<engine::Button> BtnView;
  engine::Ref<engine::Button> BtnMakeLeader;
  engine::Ref<engine::Button> BtnMakeOfficer;
  // The caption is a label of its own, so its text can change with the chosen member while the
  // button and its handler stay the same.
  engine::Ref<engine::Label> TextPromoteDemote;
  engine::Ref<engine::Button> BtnKick;
  engine::Ref<engine::SceneObject> OptionConfirmRoot;
  engine::Ref<engine::Label> TextOptionConfirmTitle;
  engine::Ref<engine::Label> TextOptionConfirmContent;
  engine::Ref<engine::Button> BtnConfirm;

  // Manage.
  engine::Ref<engine::SceneObject> ManageAllianceRoot;
  engine::Ref<engine::Label> TextManageAllianceName;
  engine::Ref<engine::Label> TextManageAllianceDesc;
  engine::Ref<SelectPanel> SPManageAllianceType;
  // A SelectPanel's CurSelectedContent returns the chosen entry as text, so a number read that way
  // has to be parsed, and an empty list yields an empty string.
  engine::Ref<SelectPanel> SPManageAllianceRequiredRep;
  engine::Ref<ScrollListItemAllianceIcon> ManageIconTemplate;
  engine::Ref<engine::SceneObject> ManageIconRoot;
  engine::Ref<engine::UIImage> ImgManageChosenIcon;
  engine::Ref<engine::InputField> InputManageAllianceDes;

  // Recruit.
  engine::Ref<engine::SceneObject> RecruitRoot;
  engine::Ref<engine::InputField> InputMailContent;
  engine::Ref<engine::Button> BtnSendOrRecruit;

  // Create.
  engine::Ref<engine::SceneObject> CreateAllianceRoot;
  engine::Ref<engine::InputField> InputAllianceName;
  engine::Ref<engine::InputField> InputAllianceDes;
  engine::Ref<ScrollListItemAllianceIcon> CreateIconTemplate;
  engine::Ref<engine::SceneObject> CreateIconRoot;
  engine::Ref<engine::UIImage> ImgCreateChosenIcon;
  engine::Ref<SelectPanel> SPCreateAllianceType;
  engine::Ref<SelectPanel> SPCreateAllianceRequiredRep;
  engine::Ref<engine::Button> BtnCreateAlliance;

  // Search.
  engine::Ref<engine::SceneObject> SearchAllianceRoot;
  engine::Ref<engine::InputField> InputSearchAllianceName;
  engine::Ref<engine::Toggle> ToggleOnlySearchAvailableAlliance;
  engine::Ref<ScrollListItemAlliance> AllianceTemplate;
  engine::Ref<engine::SceneObject> AllianceScrollListRoot;
  engine::Ref<engine::SceneObject> SearchTabAllianceListRoot;
  engine::Ref<engine::SceneObject> SearchTabMemberListRoot;
  engine::Ref<engine::Label> TextSearchedName;
  engine::Ref<engine::Label> TextSearchedReputation;
  engine::Ref<engine::Label> TextSearchedMembers;
  engine::Ref<engine::Label> TextSearchedType;
  engine::Ref<engine::Label> TextSearchedRequiredRep;
  engine::Ref<engine::Label> TextSearchedLanguage;  // not filled
  engine::Ref<engine::Label> TextSearchedDesc;
  engine::Ref<engine::UIImage> ImgSearchedIcon;
  engine::Ref<ScrollListItemAllianceMember> SearchedMemberTemplate;
  engine::Ref<engine::SceneObject> AllianceMemberScrollListRoot;
  engine::Ref<engine::Button> BtnJoin;
  engine::Ref<engine::SceneObject> RequestJoinRoot;
  engine::Ref<engine::InputField> InputJoinMsg;

  // The single-button message box.
  engine::Ref<engine::SceneObject> ConfirmBoxSingleBtnRoot;
  engine::Ref<engine::Label> TextConfirmBoxSingleTitle;
  engine::Ref<engine::Label> TextConfirmBoxSingleContent;

 private:
  // C is deduced from both arguments, so the command and its handler must name exactly the same
  // class; a pointer to a derived command with a handler for its base does not compile. The
  // handler thus gets its concrete type without a cast.
  template <class C>
  void Send(std::shared_ptr<C> command, void (ScreenHandler_AllianceUI::*handler)(C&));
  void OpenWaiting();
  void CloseWaiting();
  // The text is a pointer, so a caller can pass null to say there is none, which the title's
  // reference cannot express.
  void ShowSingleBox(const std::string& title, const std::string* text);
  void ClearChildren(engine::SceneObject* root);
  void SetChosenIcon(engine::UIImage* image, int32_t iconIdx);
  void SetTypeLabel(engine::Label* label, int32_t type);
  void SendSearch(std::string name, bool onlyEligible);
  // Takes a factory instead of a finished command, so the request is built when make is called.
  // Its base return type lets different member commands share this one path.
  void SendMemberCommand(std::function<std::shared_ptr<TorvRequest>()> make);

  void requestMyAllianceData();
  // Takes no reply, so it depends on what the screen already holds: store new data first, then
  // call it. refreshSearchedAlliance is handed its reply instead.
  void refreshMyAllianceInfo();
  void refreshSearchedAlliance(const TorvProtocol::R_AllianceGetInfoByID& reply);
  // The action has no parameters, which is the shape of the three confirm methods below. The
  // member they act on must therefore come from the screen's state and still be the intended one
  // when the player confirms.
  void ShowOptionConfirm(const char* titleKey, const char* textKey,
                         void (ScreenHandler_AllianceUI::*action)());
  void confirmMakeLeader();
  void confirmMakeOfficer();
  void confirmKick();
  void ShowTabContent(engine::SceneObject* content, bool on);
  void OnDisplayMemberDetails(int32_t uid);

  void onGetAllianceInfo(TorvProtocol::R_AllianceGetInfo& reply);
  // Shares its reply type with onGetTarAllianceInfo, so the type cannot pick between them. The
  // handler given when the look-up is sent decides where the answer goes, and swapping the two
  // still compiles.
  void onGetSearchAllianceInfo(TorvProtocol::R_AllianceGetInfoByID& reply);
  void onGetTarAllianceInfo(TorvProtocol::R_AllianceGetInfoByID& reply);
  void onSearchAlliance(TorvProtocol::R_AllianceSearch& reply);
  void onCreateAlliance(TorvProtocol::R_AllianceCreate& reply);
  void onEditAlliance(TorvProtocol::R_AllianceEdit& reply);
  void onJoinFree(TorvProtocol::R_AllianceJoinFree& reply);
  void onSendRequest(TorvProtocol::R_AllianceSendRequest& reply);
  void onRecruit(TorvProtocol::R_AllianceRecruit& reply);
  void onLeave(TorvProtocol::R_AllianceLeave& reply);
  // Sees only the base request, the counterpart of SendMemberCommand's factory type; anything
  // specific to one command is not available without a cast.
  void onMemberCommand(TorvRequest& reply);

  TorvProtocol::AllianceData m_myAllianceData;
  TorvProtocol::AllianceData m_selectedAllianceData;
  TorvProtocol::AllianceMembersData m_playerOwnMemData;
  TorvProtocol::AllianceMembersData m_SelectedMemData;
  // Empty until an action is assigned. Calling an empty std::function throws
  // std::bad_function_call, so it must be set or tested before it is run.
  std::function<void()> onConfrim;
  // Starts at 1, the lowest valid emblem, so there is a usable choice before any tap. The class
  // has this one index although managing and creating each have their own icon list, so a change
  // to one flow must consider what the other leaves here.
  int32_t m_iSelectedIconIdx = 1;
  eAllianceTab m_curTab = eAllianceTab::MyAlliance;
  // Each look-up replaces the id: after asking for 7 and then 9, only 9 is held, which lets a late
  // answer for 7 be told apart.
  int32_t m_requestedAllianceId = 0;  // the id of the last by-id look-up of ShowAllianceByUID
};
