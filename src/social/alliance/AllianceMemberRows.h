#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

class AllianceMemberActions;

// The member rows of the older alliance panel: its own alliance's members and a browsed alliance's. Each
// shows its place from 1, picture, name, role, reinforcements offered and received, level and reputation,
// and keeps the member's uid for the options box.
class ScrollListItemAnAllianceReinforcement : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  std::string itemIndexText() const;

  engine::Ref<engine::Label> itemIndex;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemLevel;  // the role
  engine::Ref<engine::Label> itemOffered;
  engine::Ref<engine::Label> itemReceived;
  engine::Ref<engine::Label> itemResource1;  // level
  engine::Ref<engine::Label> itemResource2;  // reputation
  int32_t itemUID = 0;
};

// A browsed alliance's member: as the own list's, with the level's and the reputation's icons.
class ScrollListItemASearchedAllianceMember : public ScrollListItemAnAllianceReinforcement {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  engine::Ref<engine::UIImage> itemResource1Logo;
  engine::Ref<engine::UIImage> itemResource2Logo;
};

// The older alliance panel as the member options box's view; null while no panel exists.
AllianceMemberActions* OlderAllianceMemberActions();
