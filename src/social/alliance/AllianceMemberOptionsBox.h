#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

class ScrollListItemAnAllianceReinforcement;
class ScrollListItemASearchedAllianceMember;

// What the member options box needs of the alliance view that holds it: the roles of its own member list
// and the member commands. The older alliance panel and the alliance screen each answer for themselves.
class AllianceMemberActions {
 public:
  virtual ~AllianceMemberActions() = default;
  // The role key ("Alliance_Role_Leader", "_Officer", "_Member") of the member at a place from 1 of the
  // view's own list; empty outside the list.
  virtual std::string MemberRoleKeyAt(int32_t position) const = 0;
  // The role key of the player's own record in that list; empty without one.
  virtual std::string OwnRoleKey() const = 0;
  virtual void KickMember(int32_t uid) = 0;
  virtual void MakeLeader(int32_t uid) = 0;
  virtual void MakeOfficer(int32_t uid) = 0;
  virtual void DemoteOfficer(int32_t uid) = 0;
  // The member's details, by his place from 1 in the browsed list (fromSearch) or in the own one.
  virtual void ViewMember(int32_t position, bool fromSearch) = 0;
  // Gives back the options button the view holds pressed while the box is open.
  virtual void ReleaseOptionsButton() = 0;
};

// The options on one member of an alliance list: view him, and by the player's role make him leader, make
// him officer or demote him, or kick him; each change asks first. The box is bound to a member row, works
// out its buttons each time it shows, and sends the confirmed change through the view that holds it.
class AllianceMemberOptionsBox : public engine::Component {
 public:
  static constexpr const char* kKick = "kick";
  static constexpr const char* kTransfer = "transfer";
  static constexpr const char* kPromote = "promote";

  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

  // The view whose roles and commands the box uses; without one, the older alliance panel.
  void SetActions(AllianceMemberActions* actions) { m_Actions = actions; }
  AllianceMemberActions* Actions() const;

  // Binds the box to the row that owns the pressed button: one of the own list or of a browsed alliance.
  void OnRepositionThePopup(engine::Button& pressed);
  // Binds the box to a member by his uid and place from 1 in his list.
  void Bind(int32_t uid, int32_t position, bool fromSearch);
  // The player's own row offers him nothing: the box hides and the held options button is given back.
  void OnCheckIfMyOptions(const ScrollListItemAnAllianceReinforcement& row);
  void OnCheckIfMyOptions(const ScrollListItemASearchedAllianceMember& row);
  bool OnCheckIfMyOptions(int32_t uid);
  // Shows the box for the member bound last, with the buttons his and the player's roles allow.
  void Show();
  void RefreshButtons();

  void OnShowConfirmationBox(std::string action);
  void OnConfirmPlayerAction();
  void OnCancelConfirmation();
  void OnPressKickOutPlayer();
  void OnPressLeaderAPlayer();
  void OnPressPromotePlayer();
  void OnPressViewPlayer();

  engine::Ref<engine::Button> leaderButton;
  engine::Ref<engine::Button> promoteButton;
  engine::Ref<engine::Label> promoteButtonLabel;  // the promote button's own label when not set
  engine::Ref<engine::Button> kickButton;
  engine::Ref<engine::SceneObject> confirmationMessageBox;
  engine::Ref<engine::Label> confirmationMessageTitle;
  engine::Ref<engine::Label> confirmationMessageBody;

  int32_t lastActiveID = 0;
  int32_t lastActiveItemIndex = 0;
  bool isPromptBySearch = false;
  std::string lastUsedPlayerAction;

 private:
  engine::Label* PromoteLabel() const;
  AllianceMemberActions* m_Actions = nullptr;
};
