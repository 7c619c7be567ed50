#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "social/leaderboard/LeaderboardData.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

// The rows of the ranking screen's lists. Each fills itself from the screen's data component, found through
// the screen registry, and does nothing while the screen is not there.

// One player of the ranking: place, rise, avatar, name, level and reputation. A press opens his details.
class ScrollListItemLeaderboardPlayer : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int index) override;
  void OnClickItem();

  engine::Ref<engine::Label> itemRank;
  engine::Ref<engine::Label> itemRise;
  int32_t itemUid = 0;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemPlayerName;
  engine::Ref<engine::Label> itemAllianceName;
  engine::Ref<engine::UIImage> itemAllianceLogo;
  engine::Ref<engine::Label> itemResource1Name;
  engine::Ref<engine::Label> itemResource2Name;
  engine::Ref<engine::UIImage> itemRiseArrow;
};

// One place's prize: the place (a medal for the podium) and the prize's items.
class ScrollListItemLeaderboardReward : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  void OnSetOrder(int32_t place);
  // The list the row reads and the place of its first entry less one; none in the base.
  virtual std::pair<const std::vector<LeaderboardData::RewardList>*, int32_t> GetRewardList() const {
    return {nullptr, 0};
  }

  engine::Ref<engine::UIImage> medalImage;
  engine::Ref<engine::Label> txtPlayerOrder;
  std::shared_ptr<engine::Sprite> spriteOrder_1;
  std::shared_ptr<engine::Sprite> spriteOrder_2;
  std::shared_ptr<engine::Sprite> spriteOrder_3;
  std::vector<engine::Ref<engine::UIImage>> rewardsIcons;
  std::vector<engine::Ref<engine::Label>> rewardsValues;
};

class ScrollListItemLeaderboardRewardPlayer : public ScrollListItemLeaderboardReward {
 public:
  std::pair<const std::vector<LeaderboardData::RewardList>*, int32_t> GetRewardList() const override;
};

class ScrollListItemLeaderboardRewardAlliance : public ScrollListItemLeaderboardReward {
 public:
  std::pair<const std::vector<LeaderboardData::RewardList>*, int32_t> GetRewardList() const override;
};

// One rung of the league ladder; a press selects it.
class ScrollListItemLeague : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int index) override;
  void OnClickItem();

  int32_t m_Index = 0;
  engine::Ref<LeaderboardData> m_Data;
  engine::Ref<engine::Label> itemTier;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemRep;
  engine::Ref<engine::Label> itemTitle;
  engine::Ref<engine::Label> itemGold;
  engine::Ref<engine::Label> itemSupplies;
  engine::Ref<engine::Label> itemFaith;
  engine::Ref<engine::SceneObject> selectionBox;
};

// One alliance of the alliance ranking.
class ScrollListItemLeaderboardAlliance : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int index) override;

  engine::Ref<engine::Label> itemIndex;
  engine::Ref<engine::Label> itemNumber;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemMembers;
  engine::Ref<engine::Label> itemScore;
  int32_t itemAId = 0;
  engine::Ref<engine::UIImage> itemRiseArrow;
};

// One friend of the friends ranking.
class ScrollListItemLeaderboardFriend : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int index) override;

  engine::Ref<engine::Label> itemIndex;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::Label> itemFriendName;
  engine::Ref<engine::Label> itemAllianceName;
  engine::Ref<engine::Label> itemFriendLevel;
  engine::Ref<engine::Label> itemResource1Name;
  engine::Ref<engine::UIImage> itemResource1Logo;
  engine::Ref<engine::Label> itemResource2Name;
  engine::Ref<engine::UIImage> itemResource2Logo;
};
