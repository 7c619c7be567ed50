// A house reads the economy's packed buff list, lists the complaints of its status, and runs its bubbles:
// a server bubble whose id the feedback table does not list shows nothing; one it lists stays its time.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/currency/CurrencyManager.h"

namespace buildingtest {
namespace {

using Aoe = eBuildingAoeType;

class Houses : public BuildingFixture {
 protected:
  HouseHandler& House(int32_t uid = 40) {
    return dynamic_cast<HouseHandler&>(Make(Record(uid, eBuildingID::House, 1, 20 + uid % 10, 30)));
  }
  // A buff list of (generator, type, value) records behind the five-int header.
  static std::vector<int32_t> Buffs(int32_t uid, int32_t count,
                                    const std::vector<std::array<int32_t, 3>>& records) {
    std::vector<int32_t> list{1, 1, uid, count, 1234};
    for (const auto& record : records)
      list.insert(list.end(), record.begin(), record.end());
    return list;
  }
};

TEST_F(Houses, TheBuffListSumsHappinessPopulationAndFaithAndFlagsTheRest) {
  HouseHandler& house = House();
  house.Data().m_BuffData = Buffs(40, 4, {{{7, 8, 10}, {9, 8, 15}, {3, 2, 30}, {5, 2, 20}}});
  EXPECT_EQ(house.GetBuffValue(Aoe::Happiness), 25);
  EXPECT_EQ(house.GetBuffValue(Aoe::Safety), 1);
  EXPECT_EQ(house.GetBuffValue(Aoe::Pollution), 0);
  EXPECT_EQ(house.GetAoeGenerators(Aoe::Safety), (std::vector<int32_t>{3, 5}));
  // A count below 0 means no road: nothing counts.
  house.Data().m_BuffData = Buffs(40, -1, {{{7, 8, 10}}});
  EXPECT_EQ(house.GetBuffValue(Aoe::Happiness), 0);
  house.Data().m_BuffData = {1, 2};
  EXPECT_EQ(house.GetBuffValue(Aoe::Happiness), 0);
  EXPECT_TRUE(house.GetAoeGenerators(Aoe::Happiness).empty());
}

TEST_F(Houses, AHouseOffTheRoadFailsItsNeedsAndComplainsOfTheRoadAtItsStatus) {
  HouseHandler& house = House();
  ASSERT_FALSE(house.ConnectToRoad());
  EXPECT_FALSE(house.MeetAllBasicNeeds());
  for (int32_t idx : {1, 2, 3}) {
    const std::vector<int32_t> ids = house.GetFeebackList(idx);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 20 + idx - 1), ids.end()) << "status " << idx;
    for (int32_t id : ids)
      EXPECT_EQ((id - 2) % 3, idx - 1) << "id " << id << " belongs to its status";
  }
  EXPECT_EQ(house.GetFeebackList(0), (std::vector<int32_t>{1}));
  EXPECT_TRUE(house.GetFeebackList(-1).empty());
}

TEST_F(Houses, AServerBubbleWithoutATableRowShowsNothingAndOneWithARowStaysItsTime) {
  HouseHandler& house = House();
  TorvProtocol::BubbleData unknown;
  unknown.BUId = house.UId();
  unknown.FeedbackId = 987;
  unknown.RwdId = 62;
  unknown.RwdNum = 300;
  unknown.LeftTime = 5;
  house.SetPvpFeedbackBubble(unknown);
  EXPECT_FALSE(house.FeedbackShowing());

  TorvProtocol::BubbleData known = unknown;
  known.FeedbackId = 1;
  house.SetPvpFeedbackBubble(known);
  EXPECT_TRUE(house.FeedbackShowing());
  EXPECT_EQ(house.CurFeedbackIdx(), 1);
  for (int frame = 0; frame < 30 * 4; ++frame)
    Advance(1000 / 30);
  EXPECT_TRUE(house.FeedbackShowing());
  for (int frame = 0; frame < 30 * 2; ++frame)
    Advance(1000 / 30);
  EXPECT_FALSE(house.FeedbackShowing());
  EXPECT_EQ(house.CurFeedbackIdx(), -1);
  EXPECT_GE(house.FeedbackTimerMax(), 80);
}

TEST_F(Houses, TheServersBubblesAndRewardsReachOnlyTheHousesOfTheirUids) {
  HouseHandler& house = House(40);
  Make(Record(41, eBuildingID::City_Hall, 1, 60, 60));
  TorvProtocol::BubbleData bubble;
  bubble.BUId = 40, bubble.FeedbackId = 1, bubble.RwdId = 62, bubble.RwdNum = 300, bubble.LeftTime = 5;
  TorvProtocol::BubbleData toHall = bubble, toNobody = bubble;
  toHall.BUId = 41;
  toNobody.BUId = 777;
  Registry().ParseFeedbackDatas({toHall, bubble, toNobody});
  EXPECT_TRUE(house.FeedbackShowing());
  EXPECT_EQ(house.CurFeedbackIdx(), 1);

  // The reward flies from the house and is credited once, when it lands; other uids get nothing.
  CurrencyManager& totals = *CurrencyManager::Instance();
  totals.GoldLimit = 100000;
  totals.SetGold(0);
  Registry().GetFeedbackRwd(41, 62, 300, nullptr);
  Registry().GetFeedbackRwd(777, 62, 300, nullptr);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  Registry().GetFeedbackRwd(40, 62, 300, nullptr);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 300);
  for (int frame = 0; frame < 45; ++frame)
    Advance(1000 / 30);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  EXPECT_EQ(totals.Gold(), 300);
}

TEST_F(Houses, ReceivedBuffsAreKeptByTypeAndGenerator) {
  HouseHandler& house = House();
  EXPECT_EQ(house.GetAoeBuffDic().size(), 8u);
  EXPECT_EQ(house.GetPathBuffDic(), (std::map<int32_t, int32_t>{{256, 0}, {512, 0}}));
  house.AddBuff(Aoe::Safety, 3, 10);
  house.AddBuff(Aoe::Safety, 4, 10);
  house.AddBuff(Aoe::Happiness, 3, 10);
  house.AddBuff(Aoe::Happiness, 4, 15);
  EXPECT_EQ(house.GetAoeBuffValue(Aoe::Safety), 1);
  EXPECT_EQ(house.GetAoeBuffValue(Aoe::Happiness), 25);
  house.RemoveBuff(Aoe::Happiness, 4);
  EXPECT_EQ(house.GetAoeBuffValue(Aoe::Happiness), 10);
  house.AddBuff(512, 11);
  EXPECT_EQ(house.GetPathBuffDic().at(512), 11);
  house.RemoveBuff(512);
  house.ClearBuff();
  EXPECT_EQ(house.GetAoeBuffValue(Aoe::Safety), 0);
  EXPECT_EQ(house.GetPathBuffDic().at(512), 0);
}

}  // namespace
}  // namespace buildingtest
