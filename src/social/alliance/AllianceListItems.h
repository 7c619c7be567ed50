#pragma once

#include <cstdint>

#include "protocol/records/AllianceRecords.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

// The rows of the alliance screen's lists. Each is filled by the screen with one record and hands its press
// to the screen it sits in. Names and descriptions are the players' own words: their labels read no markup.

// A found alliance: emblem, name, level, members and the reputation it asks for.
class ScrollListItemAlliance : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void RefreshSlot(const TorvProtocol::AllianceData& alliance);
  const TorvProtocol::AllianceData& SlotData() const { return m_Data; }
  bool HasData() const { return m_HasData; }
  void OnClickItem();

  engine::Ref<engine::UIImage> itemIcon;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemLevel;
  engine::Ref<engine::Label> itemMembers;
  engine::Ref<engine::Label> itemRequiredRep;
  engine::Ref<engine::Label> itemLanguage;  // not filled

 private:
  TorvProtocol::AllianceData m_Data;
  bool m_HasData = false;
};

// One emblem of the create and manage panels' grids.
class ScrollListItemAllianceIcon : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void RefreshIcon(int32_t iconIdx);
  int32_t IconIdx() const { return m_IconIdx; }
  void OnClickCreateIcon();
  void OnClickManageIcon();

  engine::Ref<engine::UIImage> itemIcon;

 private:
  int32_t m_IconIdx = 0;
};

// One member: place, picture, name, role, reinforcements received and offered, level and reputation.
class ScrollListItemAllianceMember : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void RefreshSlot(const TorvProtocol::AllianceMembersData& member, int position);
  const TorvProtocol::AllianceMembersData& PlayerData() const { return m_Data; }
  // A press in the player's own alliance, and in a searched alliance.
  void OnClickOwnMember();
  void OnClickOtherMember();

  engine::Ref<engine::Label> itemPosition;
  engine::Ref<engine::UIImage> itemAvatar;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemRole;
  engine::Ref<engine::Label> itemReceived;
  engine::Ref<engine::Label> itemOffered;
  engine::Ref<engine::Label> itemLevel;
  engine::Ref<engine::Label> itemReputation;

 private:
  TorvProtocol::AllianceMembersData m_Data;
};
