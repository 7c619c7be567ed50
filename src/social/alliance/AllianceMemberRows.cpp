/*
 * Fills the older panel's member rows, opens the options box on them and gives that box access to
 * the panel. Rows read their records from the panel's lists by an index from 0, while the box
 * reads the shown place, counted from 1, back from the row. OnPressOptions ties them together: it
 * holds the button, binds the box to the row and shows it unless the row is the player's own. The
 * box then reaches the panel's roles and commands through OlderPanelActions. The panel is looked
 * up at each use, as it may not exist.
 */
#include "social/alliance/AllianceMemberRows.h"

#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "social/alliance/AllianceMemberOptionsBox.h"
#include "social/alliance/AlliancePanelHelpers.h"

TORV_COMPONENT(ScrollListItemAnAllianceReinforcement);
TORV_COMPONENT(ScrollListItemASearchedAllianceMember);

namespace {

using Record = UIAllianceData::AllianceReinforcementData;

void SetRowLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

using alliancepanel::SetPicture;

// The older panel's member list and commands, reached through its single instance.
class OlderPanelActions : public AllianceMemberActions {
 public:
  std::string MemberRoleKeyAt(int32_t position) const override {
    UIAllianceData* panel = UIAllianceData::Instance();
    // With 5 members, places 1 to 5 read entries 0 to 4, while 0 and 6 give an empty key. Place 0
    // must be refused before the subtraction below, which would wrap around as size_t.
    if (!panel || position < 1 || size_t(position) > panel->avliableMembersInMyAlliance.size()) return {};
    // The record's itemLevel holds the role's text key; the member's level is in itemResource1.
    return panel->avliableMembersInMyAlliance[size_t(position) - 1].itemLevel;
  }
  std::string OwnRoleKey() const override {
    UIAllianceData* panel = UIAllianceData::Instance();
    if (!panel) return {};
    const int32_t me = AccountManager::instance().AccountInfo().mUId();
    for (const Record& record : panel->avliableMembersInMyAlliance)
      if (record.itemUID == me) return record.itemLevel;
    return {};
  }
  void KickMember(int32_t uid) override {
    // Like the other commands, this is dropped silently when the panel is gone.
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnPressKickPlayerOut(uid);
  }
  void MakeLeader(int32_t uid) override {
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnPressLeaderAPlayerUp(uid);
  }
  void MakeOfficer(int32_t uid) override {
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnPressPromotePlayer(uid);
  }
  void DemoteOfficer(int32_t uid) override {
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnPressDemotePlayer(uid);
  }
  void ViewMember(int32_t position, bool fromSearch) override {
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnPressViewPlayer(position, fromSearch);
  }
  void ReleaseOptionsButton() override {
    if (UIAllianceData* panel = UIAllianceData::Instance()) panel->OnResetButton();
  }
};

}  // namespace

AllianceMemberActions* OlderAllianceMemberActions() {
  // One shared object is enough, because it has no fields and asks for the panel in each call.
  // Null is returned without a panel so that the options box can tell there is no view.
  static OlderPanelActions actions;
  return UIAllianceData::Instance() ? &actions : nullptr;
}

AllianceMemberOptionsBox* OlderPanelMemberOptionsBox(UIAllianceData& panel) {
  return panel.Object().GetComponentInChildren<AllianceMemberOptionsBox>(true);
}

// --- the own list's row ------------------------------------------------------------------------------------

void ScrollListItemAnAllianceReinforcement::Describe(engine::Fields& fields) {
  AlliancePanelListItem::Describe(fields);
  fields.Add("itemIndex", itemIndex).Add("itemLogo", itemLogo).Add("itemName", itemName);
  fields.Add("itemLevel", itemLevel).Add("itemOffered", itemOffered).Add("itemReceived", itemReceived);
  fields.Add("itemResource1", itemResource1).Add("itemResource2", itemResource2);
  fields.Add("optionsButton", optionsButton);
  fields.Action("OnPressOptions", this, &ScrollListItemAnAllianceReinforcement::OnPressOptions);
}

size_t ScrollListItemAnAllianceReinforcement::ListLength(const UIAllianceData& panel) const {
  // Must name the same list as Records, or the row count and the bounds check in OnUpdateInfo
  // would disagree.
  return panel.avliableMembersInMyAlliance.size();
}

// Virtual, so that a browsed alliance's row reads the other list. The pointer leads into the
// panel's own vector and is fetched anew for each use.
const std::vector<Record>* ScrollListItemAnAllianceReinforcement::Records() const {
  UIAllianceData* panel = UIAllianceData::Instance();
  return panel ? &panel->avliableMembersInMyAlliance : nullptr;
}

std::string ScrollListItemAnAllianceReinforcement::itemIndexText() const {
  // The options box parses this text to get the member's place, so the label has to hold a plain
  // number counted from 1.
  return itemIndex ? itemIndex->Text() : std::string();
}

void ScrollListItemAnAllianceReinforcement::OnUpdateInfo(int index) {
  const std::vector<Record>* records = Records();
  // An index outside the list leaves the row with its earlier contents and uid. The sign is tested
  // before the cast, which would turn a negative index into a huge one.
  if (!records || index < 0 || size_t(index) >= records->size()) return;
  Fill((*records)[size_t(index)]);
}

void ScrollListItemAnAllianceReinforcement::Fill(const Record& record) {
  SetRowLabel(itemIndex, record.itemIndex);
  // Read by OnPressOptions and by the options box, so it has to change together with the visible
  // fields.
  itemUID = record.itemUID;
  SetPicture(itemLogo, record.itemLogo);
  if (itemName) {
    itemName->SetRichText(false);  // the player's own words
    itemName->SetText(record.itemName);
  }
  // The role is a text key: a localised label takes the key and keeps its text through language changes.
  if (itemLevel) {
    if (auto* localised = itemLevel->GetComponent<TextLoc>()) localised->newValue(record.itemLevel);
    const std::string& text = TextManager::GetInstance().GetText(record.itemLevel);
    // A key that has no text does not blank the label; an empty text is written only when the key
    // itself is empty.
    if (!text.empty() || record.itemLevel.empty()) itemLevel->SetText(text);
  }
  SetRowLabel(itemOffered, record.itemOffered);
  SetRowLabel(itemReceived, record.itemReceived);
  SetRowLabel(itemResource1, record.itemResource1);
  SetRowLabel(itemResource2, record.itemResource2);
}

void ScrollListItemAnAllianceReinforcement::OnPressOptions() {
  UIAllianceData* panel = UIAllianceData::Instance();
  if (!panel) return;
  AllianceMemberOptionsBox* box = OlderPanelMemberOptionsBox(*panel);
  engine::Button* button =
      optionsButton ? optionsButton.Get() : Object().GetComponentInChildren<engine::Button>();
  if (!box || !button) return;
  // The button is held first because OnCheckIfMyOptions may give it back at once, when the row is
  // the player's own.
  panel->OnSetButton(*button);
  // Binding comes before Show, which works out the buttons from the bound place. The box finds the
  // row by searching upwards from this button.
  box->OnRepositionThePopup(*button);
  // For the player's own row the box is already hidden and the button released, so nothing more is
  // to be done.
  if (box->OnCheckIfMyOptions(itemUID)) return;
  box->Show();
}

// --- a browsed alliance's row ------------------------------------------------------------------------------

void ScrollListItemASearchedAllianceMember::Describe(engine::Fields& fields) {
  // The base adds the shared fields and the options action, so a press here runs the inherited
  // OnPressOptions.
  ScrollListItemAnAllianceReinforcement::Describe(fields);
  fields.Add("itemResource1Logo", itemResource1Logo).Add("itemResource2Logo", itemResource2Logo);
}

size_t ScrollListItemASearchedAllianceMember::ListLength(const UIAllianceData& panel) const {
  return panel.avliableMembersInSearchedAlliance.size();
}

const std::vector<Record>* ScrollListItemASearchedAllianceMember::Records() const {
  UIAllianceData* panel = UIAllianceData::Instance();
  // The counterpart of ListLength above; the two must stay on the searched alliance's list.
  return panel ? &panel->avliableMembersInSearchedAlliance : nullptr;
}

void ScrollListItemASearchedAllianceMember::OnUpdateInfo(int index) {
  const std::vector<Record>* records = Records();
  if (!records || index < 0 || size_t(index) >= records->size()) return;
  // The record is looked up here and not through the base method, since the two icons below are
  // needed from it as well. Fill does the part both rows share.
  const Record& record = (*records)[size_t(index)];
  Fill(record);
  SetPicture(itemResource1Logo, record.itemResource1Logo);
  SetPicture(itemResource2Logo, record.itemResource2Logo);
}
