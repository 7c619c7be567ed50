/*
 * Fills the rows of the alliance screen's lists and passes their presses on. A refresh stores the
 * record or emblem index in the row and then writes it to the labels and images. On a press the
 * row looks up its parent screen and hands itself over, so the screen reads the stored value back
 * from the row. A row therefore has to be refreshed before its press means anything.
 */
#include "social/alliance/AllianceListItems.h"

#include <string>

#include "app/archives/SovoAssetBundleType.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "social/alliance/AlliancePanelHelpers.h"
#include "social/alliance/AllianceShared.h"
#include "social/alliance/AllianceTexts.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"

TORV_COMPONENT(ScrollListItemAlliance);
TORV_COMPONENT(ScrollListItemAllianceIcon);
TORV_COMPONENT(ScrollListItemAllianceMember);

namespace {

using alliancepanel::SetLabel;

// Loads a sprite by name from the given archive. If none is found the image keeps the sprite it
// had, so a refilled row can still show the earlier one.
void SetPicture(const engine::Ref<engine::UIImage>& image, const std::string& name,
                SovoAssetBundleType archive) {
  if (!image) return;
  if (auto sprite = UIUtility::Sprite(name, int(archive))) image->SetSprite(sprite);
}

// Takes the alliance's symbol number instead of a sprite name; as in SetPicture, a symbol without
// a sprite leaves the image unchanged.
void SetEmblem(const engine::Ref<engine::UIImage>& image, int32_t symbol) {
  if (!image) return;
  if (auto sprite = AllianceEmblemSprite(symbol)) image->SetSprite(sprite);
}

// Searched for at each press and not stored, so a row holds no pointer to its screen. The result
// is null for a row outside such a screen, and the press then does nothing.
ScreenHandler_AllianceUI* ScreenOf(const engine::Component& item) {
  return item.Object().GetComponentInParent<ScreenHandler_AllianceUI>();
}

}  // namespace

void ScrollListItemAlliance::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemIcon", itemIcon).Add("itemName", itemName).Add("itemLevel", itemLevel);
  fields.Add("itemMembers", itemMembers)
      .Add("itemRequiredRep", itemRequiredRep)
      .Add("itemLanguage", itemLanguage);
  fields.Action("OnClickItem", this, &ScrollListItemAlliance::OnClickItem);
}

void ScrollListItemAlliance::RefreshSlot(const TorvProtocol::AllianceData& alliance) {
  // The row keeps its own copy, so what SlotData returns does not depend on the caller's record
  // living on.
  m_Data = alliance;
  // Tells a filled row from a fresh one, whose m_Data holds only default values.
  m_HasData = true;
  SetEmblem(itemIcon, alliance.ASymbol);
  // A missing name is written as empty text, which clears the name left by an earlier record.
  SetLabel(itemName, alliance.AName.value_or(""));
  SetLabel(itemLevel, std::to_string(alliance.ALevel));
  SetLabel(itemMembers, AllianceMembersText(alliance.Members, alliance.TotalMembers));
  SetLabel(itemRequiredRep, std::to_string(alliance.ARep));
}

void ScrollListItemAlliance::OnClickItem() {
  if (ScreenHandler_AllianceUI* screen = ScreenOf(*this)) screen->OnClickAllianceSearchSlot(*this);
}

void ScrollListItemAllianceIcon::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemIcon", itemIcon);
  // Both grids use this one row type; the action bound to the press decides which panel's handler
  // on the screen receives it.
  fields.Action("OnClickCreateIcon", this, &ScrollListItemAllianceIcon::OnClickCreateIcon);
  fields.Action("OnClickManageIcon", this, &ScrollListItemAllianceIcon::OnClickManageIcon);
}

void ScrollListItemAllianceIcon::RefreshIcon(int32_t iconIdx) {
  // The index is also the symbol number given to the emblem lookup, so IconIdx returns a value of
  // the same kind as an alliance's ASymbol.
  m_IconIdx = iconIdx;
  SetEmblem(itemIcon, iconIdx);
}

void ScrollListItemAllianceIcon::OnClickCreateIcon() {
  if (ScreenHandler_AllianceUI* screen = ScreenOf(*this)) screen->OnSelectAllianceIcon(*this);
}

void ScrollListItemAllianceIcon::OnClickManageIcon() {
  if (ScreenHandler_AllianceUI* screen = ScreenOf(*this)) screen->OnSelectManageAllianceIcon(*this);
}

void ScrollListItemAllianceMember::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemPosition", itemPosition).Add("itemAvatar", itemAvatar).Add("itemName", itemName);
  fields.Add("itemRole", itemRole).Add("itemReceived", itemReceived).Add("itemOffered", itemOffered);
  fields.Add("itemLevel", itemLevel).Add("itemReputation", itemReputation);
  fields.Action("OnClickOwnMember", this, &ScrollListItemAllianceMember::OnClickOwnMember);
  fields.Action("OnClickOtherMember", this, &ScrollListItemAllianceMember::OnClickOtherMember);
}

void ScrollListItemAllianceMember::RefreshSlot(const TorvProtocol::AllianceMembersData& member,
                                               int position) {
  m_Data = member;
  // The position counts from 0 and the label from 1: position 0 shows as "1".
  SetLabel(itemPosition, std::to_string(position + 1));
  SetLabel(itemName, member.NickName.value_or(""));
  const char* role = AllianceRoleKey(member.Permission);
  // A permission without a role key empties the label, so the role of an earlier member does not
  // stay.
  SetLabel(itemRole, role ? TextManager::GetInstance().GetText(role) : std::string());
  SetLabel(itemReceived, std::to_string(member.RFReceived));
  SetLabel(itemOffered, std::to_string(member.RFOffered));
  SetLabel(itemLevel, std::to_string(member.Level));
  SetLabel(itemReputation, std::to_string(member.Reputation));
  // The sprite name is the prefix plus the member's avatar: "07" would ask for "avatar_07".
  // Without an avatar only the prefix is asked for, and if that finds no sprite the picture stays
  // as it was.
  SetPicture(itemAvatar, "avatar_" + member.Avatar.value_or(""), SovoAssetBundleType::SpriteAvatar);
}

void ScrollListItemAllianceMember::OnClickOwnMember() {
  if (ScreenHandler_AllianceUI* screen = ScreenOf(*this)) screen->OnClickMyAllianceMemberSlot(*this);
}

void ScrollListItemAllianceMember::OnClickOtherMember() {
  // The same record is stored for both kinds of list, so only the choice of action tells the
  // screen that this member belongs to a searched alliance.
  if (ScreenHandler_AllianceUI* screen = ScreenOf(*this)) screen->OnClickOtherAlliancePlayerSlot(*this);
}
