#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/LeaderboardRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace engine {
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct R_GetLeaderboardAlliance;
struct R_GetLeaderboardAwardsConfig;
struct R_GetLeaderboardPlayer;
}  // namespace TorvProtocol

class MultitabPanel;
class ScrollItemList;
class ScrollList;
class ScrollListItem;
class ScrollListItemAnAllianceReinforcement;
class ScrollListItemLeaderboardPlayer;
class ScrollListItemLeaderboardAlliance;

// A small bonus cell of the league tab: an item's icon and its number.
class LeaderboardBonusItem : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void SetInfo(std::shared_ptr<engine::Sprite> sprite, int32_t value);

  engine::Ref<engine::UIImage> ImageIcon;
  engine::Ref<engine::Label> TextNum;
};

// The ranking screen's data: it asks the server for a page of the player ranking and for the rank prizes,
// turns the replies into the rows' records, pages the prizes 50 places at a time, writes how long the
// ranking period has left, and fills the league tab from the league ladder and the league table. Its row
// presses open a player's details and the alliance screen.
class LeaderboardData : public engine::Component {
 public:
  static constexpr size_t kRewardPageSize = 50;
  // From this rung on, the ladder is scrolled so that the player's rung shows.
  static constexpr int kLadderScrollFrom = 5;
  static constexpr int32_t kMinRewardSeconds = 60;

  struct TopPlayerData {
    std::string itemRank;
    std::string itemNumber;
    int32_t itemUid = 0;
    int32_t itemRise = 0;
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemPlayerName;
    std::string itemAllianceName;
    std::shared_ptr<engine::Sprite> itemAllianceLogo;
    std::string itemResource1Name;
    std::shared_ptr<engine::Sprite> itemResource1Logo;
    std::string itemResource2Name;
    std::shared_ptr<engine::Sprite> itemResource2Logo;
  };
  struct TopAllianceData {
    std::string itemIndex;
    int32_t itemRise = 0;
    std::string itemNumber;
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemName;
    std::string itemCurrentMembers;
    std::string itemAllMembers;
    std::string itemScore;
    int32_t itemAId = 0;
  };
  struct TopFriendData {
    std::string itemIndex;
    int32_t itemRise = 0;
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemFriendName;
    std::string itemAllianceName;
    std::string itemFriendLevel;
    std::string itemResource1Name;
    std::shared_ptr<engine::Sprite> itemResource1Logo;
    std::string itemResource2Name;
    std::shared_ptr<engine::Sprite> itemResource2Logo;
  };
  // One rung of the league ladder, as the screen's template configures it.
  struct LeagueData {
    std::string leagueTier;  // text key of the league's name
    int32_t requiredReputation = 0;
    std::string titel;  // text key of the title
    int32_t bonusGold = 0;
    int32_t bonusSupplies = 0;
    int32_t bonusFaith = 0;
    std::shared_ptr<engine::Sprite> itemIcon;
    void Describe(engine::Fields& fields);
  };
  using RewardList = std::vector<TorvProtocol::GeneralCardData>;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  const std::optional<std::vector<TopPlayerData>>& AvailableTopPlayers() const { return availableTopPlayers; }
  const std::optional<std::vector<TopAllianceData>>& AvailableTopAlliances() const {
    return availableTopAlliances;
  }
  const std::optional<std::vector<RewardList>>& PlayerRewardList() const { return m_PlayerRewardList; }
  const std::optional<std::vector<RewardList>>& AllianceRewardList() const { return m_AllianceRewardList; }
  bool Requesting() const { return m_Requesting; }

  void RequestGetLeaderboardDataPlayer(int32_t pageIndex);
  void RequestGetLeaderboardDataAlliance(int32_t pageIndex);
  void RequestGetLeaderboardAwardsData();
  void Response_GetLeaderboardDataPlayer(TorvProtocol::R_GetLeaderboardPlayer& reply);
  void Response_GetLeaderboardDataAlliance(TorvProtocol::R_GetLeaderboardAlliance& reply);
  void Response_GetLeaderboardAwardsData(TorvProtocol::R_GetLeaderboardAwardsConfig& reply);

  void OnUpdateTopPlayers(const std::vector<TorvProtocol::LeaderboardTopPlayer>& data, int32_t pageIndex);
  void OnBuildPlayerReward(const std::vector<TorvProtocol::LeaderboardAwardsData>& playerAwardsData);
  // Each returns whether the page changed.
  bool MoveForwardPlayerRewardList();
  bool MoveBackwardPlayerRewardList();
  // The full list's position of the current page's first place.
  int32_t PlayerRewardListStart() const;
  void OnUpdateRewardTimes();
  void OnClickTopPlayerRewardInfo();
  // The time-left text of the description and of the information box.
  static std::string RewardTimeText(int32_t seconds);
  static std::string RewardInfoTimeText(int32_t seconds);

  void OnUpdateLeagueInfo();
  void ClickLeagueItem(int idx);

  void OnDisplayPlayerDetails();
  void OnDisplayPlayerDetails(ScrollListItemLeaderboardPlayer& item);
  void OnDisplayPlayerDetails(ScrollListItemAnAllianceReinforcement& item);
  void OnPressAllianceToBrowse(ScrollListItemLeaderboardAlliance& item);
  void OnSwitchToTopAlliance();
  void OnRunAlliancePanel();
  // The ranking's second alliance button: the alliance hall in the same screen takes the ranking's place
  // (made again from its template when it was closed).
  void OnDisplayAlliancePanel();

  std::shared_ptr<engine::Sprite> riseIconUp;
  std::shared_ptr<engine::Sprite> riseIconDown;
  std::shared_ptr<engine::Sprite> riseDisabledIcon;
  std::optional<std::vector<TopPlayerData>> availableTopPlayers;
  std::optional<std::vector<TopAllianceData>> availableTopAlliances;
  std::optional<std::vector<TopFriendData>> avliableTopFriends;
  int32_t allianceRewardTime = 0;
  int32_t playerRewardTime = 0;
  engine::Ref<ScrollItemList> topPlayerList;
  engine::Ref<ScrollItemList> topPlayerRewards;
  std::vector<LeagueData> availableLeaguesData;
  engine::Ref<engine::Label> leaguePanelMyRep;
  engine::Ref<engine::Label> leaguePanelLeagueValue;
  engine::Ref<ScrollList> leagueList;
  engine::Ref<ScrollListItemLeaderboardAlliance> lastPressedAllianceToBrowse;
  std::shared_ptr<engine::Sprite> gold_ID62;
  std::shared_ptr<engine::Sprite> faith_ID63;
  std::shared_ptr<engine::Sprite> medal_ID66;
  engine::Ref<MultitabPanel> panelTabs;
  engine::Ref<engine::Label> playerRewardsDescription;
  std::vector<engine::Ref<LeaderboardBonusItem>> PvpWinBnous;
  engine::Ref<engine::SceneObject> m_SeasonBonusRoot;
  engine::Ref<LeaderboardBonusItem> m_SeasonBonusTemplate;

 private:
  void ActivateTab(size_t index);

  bool m_Requesting = false;
  std::vector<RewardList> m_PlayerRewardFullList;
  std::optional<std::vector<RewardList>> m_PlayerRewardList;
  size_t m_PlayerRewardListIndex = 0;
  std::optional<std::vector<RewardList>> m_AllianceRewardList;
};
