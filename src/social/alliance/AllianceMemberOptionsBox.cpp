/*
 * Runs the options popup for one alliance member, from binding to the command sent. Bind stores
 * the member's uid, place and list; RefreshButtons uses the place to read his role and shows the
 * buttons that his and the player's roles allow. A chosen action is remembered while the
 * confirmation is open, and confirming it sends the command with the stored uid. The promote
 * button serves for two actions, and its label text is the state that tells them apart. Roles and
 * commands go through the view returned by Actions, which can be null.
 */
#include "social/alliance/AllianceMemberOptionsBox.h"

#include "base/Parse.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountManager.h"
#include "social/alliance/AllianceMemberRows.h"

TORV_COMPONENT(AllianceMemberOptionsBox);

namespace {

// Compared as whole strings with the role keys the view returns, so both sides must spell them
// alike.
constexpr const char* kLeader = "Alliance_Role_Leader";
constexpr const char* kOfficer = "Alliance_Role_Officer";
constexpr const char* kMember = "Alliance_Role_Member";
constexpr const char* kMakeOfficer = "Alliance_Button_MakeOfficer";
constexpr const char* kDemote = "Alliance_Button_DemoteToMember";

// A key's text; a key without one shows as itself, as a localised label leaves it.
std::string Text(std::string_view key) {
  const std::string& text = TextManager::GetInstance().GetText(key);
  return text.empty() ? std::string(key) : text;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

int32_t MyUid() {
  return AccountManager::instance().AccountInfo().mUId();
}

}  // namespace

void AllianceMemberOptionsBox::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("leaderButton", leaderButton)
      .Add("promoteButton", promoteButton)
      .Add("promoteButtonLabel", promoteButtonLabel)
      .Add("kickButton", kickButton);
  fields.Add("confirmationMessageBox", confirmationMessageBox)
      .Add("confirmationMessageTitle", confirmationMessageTitle)
      .Add("confirmationMessageBody", confirmationMessageBody);
  using B = AllianceMemberOptionsBox;
  fields.Action("OnShowConfirmationBox", this, &B::OnShowConfirmationBox);
  fields.Action("OnConfirmPlayerAction", this, &B::OnConfirmPlayerAction);
  fields.Action("OnCancelConfirmation", this, &B::OnCancelConfirmation);
  fields.Action("OnPressViewPlayer", this, &B::OnPressViewPlayer);
}

// The view that was set takes precedence, then the older panel. The result is null when neither
// exists, so callers test it before use.
AllianceMemberActions* AllianceMemberOptionsBox::Actions() const {
  return m_Actions ? m_Actions : OlderAllianceMemberActions();
}

void AllianceMemberOptionsBox::OnEnable() {
  RefreshButtons();
}

void AllianceMemberOptionsBox::OnRepositionThePopup(engine::Button& pressed) {
  engine::SceneObject& object = pressed.Object();
  // A browsed alliance's row is a kind of the own list's row: it is asked for first.
  if (auto* browsed = object.GetComponentInParent<ScrollListItemASearchedAllianceMember>()) {
    // The place is read back from the text the row displays. Text that is not a number gives 0,
    // which lies outside a list counted from 1. The uid comes straight from the row and does not
    // depend on that text.
    Bind(browsed->itemUID, base::ParseNumber<int32_t>(browsed->itemIndexText()).value_or(0), true);
  } else if (auto* own = object.GetComponentInParent<ScrollListItemAnAllianceReinforcement>()) {
    Bind(own->itemUID, base::ParseNumber<int32_t>(own->itemIndexText()).value_or(0), false);
  }
}

void AllianceMemberOptionsBox::Bind(int32_t uid, int32_t position, bool fromSearch) {
  // The uid addresses the commands, while the place serves the role lookup and the view action.
  // Both stay until the next Bind, so a row must be bound before the box is shown for it.
  lastActiveID = uid;
  lastActiveItemIndex = position;
  isPromptBySearch = fromSearch;
}

void AllianceMemberOptionsBox::OnCheckIfMyOptions(const ScrollListItemAnAllianceReinforcement& row) {
  OnCheckIfMyOptions(row.itemUID);
}

void AllianceMemberOptionsBox::OnCheckIfMyOptions(const ScrollListItemASearchedAllianceMember& row) {
  OnCheckIfMyOptions(row.itemUID);
}

// Returns true when the member is the player himself, which tells the caller not to go on to Show.
bool AllianceMemberOptionsBox::OnCheckIfMyOptions(int32_t uid) {
  if (uid != MyUid()) return false;
  if (AllianceMemberActions* actions = Actions()) actions->ReleaseOptionsButton();
  Object().SetActive(false);
  return true;
}

void AllianceMemberOptionsBox::Show() {
  Object().SetActive(true);
  // Called here as well as from OnEnable, so a box that is already active is also worked out for
  // the newly bound member.
  RefreshButtons();
}

// The label set in the layout comes first, then one found under the promote button; null if there
// is neither.
engine::Label* AllianceMemberOptionsBox::PromoteLabel() const {
  if (promoteButtonLabel) return promoteButtonLabel.Get();
  return promoteButton ? promoteButton->Object().GetComponentInChildren<engine::Label>(true) : nullptr;
}

void AllianceMemberOptionsBox::RefreshButtons() {
  // A member of a browsed alliance can only be looked at: no button of the box bound before stays.
  AllianceMemberActions* actions = Actions();
  // Without a view no role can be read and no command sent, so that case hides the same buttons.
  if (isPromptBySearch || !actions) {
    SetShown(kickButton, false);
    SetShown(promoteButton, false);
    SetShown(leaderButton, false);
    return;
  }
  const std::string role = actions->MemberRoleKeyAt(lastActiveItemIndex);
  const bool isLeader = role == kLeader;
  const bool isOfficer = role == kOfficer;
  // The first pass looks only at the bound member: a leader can be neither promoted, kicked nor
  // made leader.
  SetShown(promoteButton, !isLeader);
  if (!isLeader)
    if (engine::Label* label = PromoteLabel()) {
      // A localised label takes the key, so that it keeps the text through its own refreshes.
      const char* key = isOfficer ? kDemote : kMakeOfficer;
      if (auto* loc = label->GetComponent<TextLoc>()) loc->newValue(key);
      // The text is also set directly, because OnShowConfirmationBox and OnPressPromotePlayer
      // later compare it with Text of the same key to learn which change the button stands for.
      label->SetText(Text(key));
    }
  SetShown(kickButton, !isLeader);
  SetShown(leaderButton, !isLeader);

  // A player without his own record in the list acts as a plain member.
  std::string mine = actions->OwnRoleKey();
  if (mine.empty()) mine = kMember;
  // The second pass narrows the result by the player's own role. A leader matches neither branch
  // and keeps what the first pass showed.
  if (mine == kMember) {
    SetShown(promoteButton, false);
    SetShown(kickButton, false);
    SetShown(leaderButton, false);
  } else if (mine == kOfficer) {
    SetShown(promoteButton, false);
    SetShown(leaderButton, false);
    // An officer may kick plain members only: for a bound member with kMember the button shows,
    // for another officer or the leader it is hidden.
    SetShown(kickButton, !isOfficer && !isLeader);
  }
}

void AllianceMemberOptionsBox::OnShowConfirmationBox(std::string action) {
  if (confirmationMessageBox) confirmationMessageBox->SetActive(true);
  // Kept until the confirmation is answered, as OnConfirmPlayerAction receives no action of its
  // own.
  lastUsedPlayerAction = std::move(action);
  const char* title = nullptr;
  const char* body = nullptr;
  if (lastUsedPlayerAction == kKick) {
    title = "Alliance_Label_Popup_KickingMember";
    body = "Alliance_MSG_KickMember";
  } else if (lastUsedPlayerAction == kTransfer) {
    title = "Alliance_Label_Popup_MakingLeader";
    // An action other than kick or transfer counts as a change of role, and the promote label
    // decides its direction.
    body = "Alliance_MSG_MakeLeader";
  } else if (engine::Label* label = PromoteLabel(); label && label->Text() == Text(kMakeOfficer)) {
    title = "Alliance_Label_Popup_MakingOfficer";
    body = "Alliance_MSG_MakeMemberAnOfficer";
  } else {
    title = "Alliance_Label_Popup_DemotingOfficer";
    body = "Alliance_MSG_DemoteOfficerToMember";
  }
  if (confirmationMessageTitle) confirmationMessageTitle->SetText(Text(title));
  if (confirmationMessageBody) confirmationMessageBody->SetText(Text(body));
}

// The confirmed change goes out, and the confirmation and the options it came from close.
void AllianceMemberOptionsBox::OnConfirmPlayerAction() {
  if (lastUsedPlayerAction == kKick) {
    OnPressKickOutPlayer();
  } else if (lastUsedPlayerAction == kTransfer) {
    OnPressLeaderAPlayer();
  } else {
    // The same fallback as in OnShowConfirmationBox, so the command sent belongs to the kind of
    // action that was asked about.
    OnPressPromotePlayer();
  }
  OnCancelConfirmation();
  Object().SetActive(false);
}

void AllianceMemberOptionsBox::OnCancelConfirmation() {
  // Closes the question only. After a plain cancel the options box stays open with its member
  // still bound.
  if (confirmationMessageBox) confirmationMessageBox->SetActive(false);
}

void AllianceMemberOptionsBox::OnPressKickOutPlayer() {
  if (AllianceMemberActions* actions = Actions()) actions->KickMember(lastActiveID);
}

void AllianceMemberOptionsBox::OnPressLeaderAPlayer() {
  if (AllianceMemberActions* actions = Actions()) actions->MakeLeader(lastActiveID);
}

// The button's label says which of the two it is; without a label it is neither.
void AllianceMemberOptionsBox::OnPressPromotePlayer() {
  AllianceMemberActions* actions = Actions();
  engine::Label* label = PromoteLabel();
  if (!actions || !label || label->Text().empty()) return;
  // The comparison uses the displayed text, not the key, and relies on RefreshButtons having
  // written Text of one of these two keys. A label with other words sends nothing.
  if (label->Text() == Text(kMakeOfficer)) {
    actions->MakeOfficer(lastActiveID);
  } else if (label->Text() == Text(kDemote)) {
    actions->DemoteOfficer(lastActiveID);
  }
}

void AllianceMemberOptionsBox::OnPressViewPlayer() {
  // Passes the place, not the uid, and the flag says in which of the two lists to count it.
  if (AllianceMemberActions* actions = Actions()) actions->ViewMember(lastActiveItemIndex, isPromptBySearch);
}
