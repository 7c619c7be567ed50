#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "social/alliance/AlliancePanelItems.h"
#include "social/alliance/UIAllianceData.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine

class AllianceMemberActions;
class AllianceMemberOptionsBox;

// The member rows of the older alliance panel: its own alliance's members and a browsed alliance's. Each
// shows its place from 1, picture, name, role, reinforcements offered and received, level and reputation,
// and keeps the member's uid. Its options button opens the panel's member options box on it.
class ScrollListItemAnAllianceReinforcement : public AlliancePanelListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  size_t ListLength(const UIAllianceData& panel) const override;
  std::string itemIndexText() const;
  // The options button: the panel holds it pressed and its box opens on this member.
  void OnPressOptions();

  engine::Ref<engine::Label> itemIndex;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemLevel;  // the role
  engine::Ref<engine::Label> itemOffered;
  engine::Ref<engine::Label> itemReceived;
  engine::Ref<engine::Label> itemResource1;  // level
  engine::Ref<engine::Label> itemResource2;  // reputation
  engine::Ref<engine::Button> optionsButton;
  int32_t itemUID = 0;

 protected:
  virtual const std::vector<UIAllianceData::AllianceReinforcementData>* Records() const;
  void Fill(const UIAllianceData::AllianceReinforcementData& record);
};

// A browsed alliance's member: as the own list's, with the level's and the reputation's icons.
class ScrollListItemASearchedAllianceMember : public ScrollListItemAnAllianceReinforcement {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  size_t ListLength(const UIAllianceData& panel) const override;

  engine::Ref<engine::UIImage> itemResource1Logo;
  engine::Ref<engine::UIImage> itemResource2Logo;

 protected:
  const std::vector<UIAllianceData::AllianceReinforcementData>* Records() const override;
};

// The older alliance panel as the member options box's view; null while no panel exists.
AllianceMemberActions* OlderAllianceMemberActions();
// The member options box of the panel's layout, if it has one.
AllianceMemberOptionsBox* OlderPanelMemberOptionsBox(UIAllianceData& panel);
