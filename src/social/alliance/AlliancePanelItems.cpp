/*
 * Fills the rows of the search result list from the panel's records. On waking, a row takes the
 * panel and the length of its list; OnUpdateInfo then fills it by index, and a press hands the row
 * itself to the panel, with itemIndex telling which record it shows.
 */
#include "social/alliance/AlliancePanelItems.h"

#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "social/alliance/UIAllianceData.h"

TORV_COMPONENT(ScrollListItemAnAlliancePlayer);

namespace {

void SetPanelLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void AlliancePanelListItem::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("theAllianceData", theAllianceData);
}

void AlliancePanelListItem::OnCreate() {
  // A panel that is already set, for instance through the field registered above, is kept.
  if (!theAllianceData) theAllianceData = UIAllianceData::Instance();
  // ListLength is answered by the derived row, so each row type counts its own list.
  if (theAllianceData) parentListCapacity = int32_t(ListLength(*theAllianceData));
}

void ScrollListItemAnAlliancePlayer::Describe(engine::Fields& fields) {
  AlliancePanelListItem::Describe(fields);
  fields.Add("itemIndex", itemIndex).Add("itemLogo", itemLogo).Add("itemName", itemName);
  fields.Add("itemLevel", itemLevel).Add("itemMemberes", itemMemberes).Add("itemFrequency", itemFrequency);
  fields.Add("itemLanguage", itemLanguage).Add("itemRep", itemRep).Add("itemAllRep", itemAllRep);
  fields.Action("OnPressItem", this, &ScrollListItemAnAlliancePlayer::OnPressItem);
}

size_t ScrollListItemAnAlliancePlayer::ListLength(const UIAllianceData& panel) const {
  return panel.avliableAlliancesBySearch.size();
}

void ScrollListItemAnAlliancePlayer::OnUpdateInfo(int index) {
  UIAllianceData* panel = UIAllianceData::Instance();
  // A bad index returns before itemIndex changes, so the row keeps both the record it shows and
  // the one a press refers to.
  if (!panel || index < 0 || size_t(index) >= panel->avliableAlliancesBySearch.size()) return;
  itemIndex = index;
  const UIAllianceData::AlliancePlayersData& record = panel->avliableAlliancesBySearch[size_t(index)];
  // A record without an emblem leaves the picture the row had before.
  if (itemLogo && record.itemLogo) itemLogo->SetSprite(record.itemLogo);
  SetPanelLabel(itemName, record.itemName);
  SetPanelLabel(itemLevel, record.itemLevel);
  SetPanelLabel(itemMemberes, record.itemMemberes);
  // The war frequency is a text key: its localised label keeps it for language changes and shows its text.
  if (itemFrequency) {
    if (auto* localised = itemFrequency->GetComponent<TextLoc>()) localised->newValue(record.itemFrequency);
    if (const std::string& text = TextManager::GetInstance().GetText(record.itemFrequency); !text.empty())
      itemFrequency->SetText(text);
  }
  // The record holds a language type, not a text, so it is translated here, while name and level
  // come ready to show.
  SetPanelLabel(itemLanguage, UIUtility::GetLanguageTextByLanguageType(record.itemLanguage));
  SetPanelLabel(itemRep, record.itemRep);
  SetPanelLabel(itemAllRep, record.itemAllRep);
}

void ScrollListItemAnAlliancePlayer::OnPressItem() {
  UIAllianceData* panel = UIAllianceData::Instance();
  // itemIndex is -1 until the row is first filled; a press before that does nothing.
  if (panel && itemIndex >= 0) panel->OnBrowesAllinceFromSearch(*this);
}
