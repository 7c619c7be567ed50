#include "social/alliance/AllianceMemberRows.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "social/alliance/AllianceMemberOptionsBox.h"

TORV_COMPONENT(ScrollListItemAnAllianceReinforcement);
TORV_COMPONENT(ScrollListItemASearchedAllianceMember);

void ScrollListItemAnAllianceReinforcement::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemIndex", itemIndex).Add("itemLogo", itemLogo).Add("itemName", itemName);
  fields.Add("itemLevel", itemLevel).Add("itemOffered", itemOffered).Add("itemReceived", itemReceived);
  fields.Add("itemResource1", itemResource1).Add("itemResource2", itemResource2);
}

std::string ScrollListItemAnAllianceReinforcement::itemIndexText() const {
  return itemIndex ? itemIndex->Text() : std::string();
}

void ScrollListItemAnAllianceReinforcement::OnUpdateInfo(int index) {
  // PENDING(older alliance panel): fill from UIAllianceData::Instance()->avliableMembersInMyAlliance[index]
  (void)index;
}

void ScrollListItemASearchedAllianceMember::Describe(engine::Fields& fields) {
  ScrollListItemAnAllianceReinforcement::Describe(fields);
  fields.Add("itemResource1Logo", itemResource1Logo).Add("itemResource2Logo", itemResource2Logo);
}

void ScrollListItemASearchedAllianceMember::OnUpdateInfo(int index) {
  // PENDING(older alliance panel): fill from UIAllianceData::Instance()->avliableMembersInSearchedAlliance
  (void)index;
}

AllianceMemberActions* OlderAllianceMemberActions() {
  // PENDING(older alliance panel): the panel's single instance (UIAllianceData::Instance) as the box's view
  return nullptr;
}
