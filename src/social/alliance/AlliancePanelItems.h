#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine
class UIAllianceData;

// A row of one of the older alliance panel's lists. Its list fills it by index from the records of the
// panel's single instance; when it wakes it takes that instance and the length of its list.
class AlliancePanelListItem : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  // The length of the panel's list this row shows an entry of.
  virtual size_t ListLength(const UIAllianceData& panel) const = 0;

  engine::Ref<UIAllianceData> theAllianceData;
};

// One alliance found by the panel's search: emblem, name, level, members, war frequency, language, the
// reputation it asks for and its own. A press browses it.
class ScrollListItemAnAlliancePlayer : public AlliancePanelListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  size_t ListLength(const UIAllianceData& panel) const override;
  void OnPressItem();

  int32_t itemIndex = -1;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemLevel;
  engine::Ref<engine::Label> itemMemberes;
  engine::Ref<engine::Label> itemFrequency;
  engine::Ref<engine::Label> itemLanguage;
  engine::Ref<engine::Label> itemRep;
  engine::Ref<engine::Label> itemAllRep;
};
