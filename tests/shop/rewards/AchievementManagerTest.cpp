/*
 * Follows achievement chains from the server's list through progress, claim and reward, using a
 * small table of levels. The manager keeps one current entry per chain, with its level, count and
 * status, and a separate list of levels already rewarded. A paid claim credits the level's reward,
 * moves the chain to its next level and opens chains that waited for the one just claimed. The
 * last test follows a second path, in which game events are passed on to a games service.
 */
#include "shop/rewards/AchievementManager.h"

#include <gtest/gtest.h>

#include "collection/model/CardManager.h"
#include "engine/services/Services.h"
#include "net/facade/NetworkGame.h"
#include "platform/standins/StandInGames.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"

namespace {

using TorvProtocol::AchDataNet;
using TorvProtocol::AchDataNetSimple;

// Builds one table row. prId and prLevel name the chain and level that must be rewarded first,
// with 0 and 0 for none; reward is JSON with an item id and a number, both as text.
std::vector<std::string> Level(int id, int level, int target, int prId, int prLevel,
                               const std::string& reward) {
  return {std::to_string(id),
          std::to_string(level),
          "1",
          "Name",
          "Description",
          "icon",
          std::to_string(target),
          std::to_string(prId),
          std::to_string(prLevel),
          reward,
          "1"};
}

// A three-level chain 1001, a chain 1002 that waits for 1001's second level, a one-step 7 and 1003.
class Achievements : public shoptest::ShopFixture {
 protected:
  // m_Games is declared before m_Scope, so it exists when WithGames takes its address and is
  // destroyed only after the scope has ended.
  Achievements() : m_Games(platform::StandInUser{"p1", "Player"}), m_Scope(WithGames()) {
    tables.Put("tAchievements", {Level(1001, 1, 5, 0, 0, R"({"Id":"62","Num":"500"})"),
                                 Level(1001, 2, 15, 0, 0, R"({"Id":"65","Num":"4"})"),
                                 Level(1001, 3, 40, 0, 0, R"({"Id":"101","Num":"2"})"),
                                 Level(1002, 1, 5, 1001, 2, R"({"Id":"67","Num":"1"})"),
                                 Level(7, 1, 1, 0, 0, R"({"Id":"66","Num":"3"})"),
                                 Level(1003, 1, 9, 0, 0, R"({"Id":"61","Num":"5"})")});
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    std::vector<std::vector<std::string>> items;
    for (const char* id : {"61", "62", "65", "66", "67", "101"})
      items.push_back({id, "Item_Name", "Item_Desc", "res_gold", "10", "0", "1", "1", "", "1", "0"});
    tables.Put("tConsumables", items);
    // SetGold clamps to this limit; left at 0, the 500 gold of the first reward would be lost.
    CurrencyManager::Instance()->GoldLimit = 10000;
    m_Games.Authenticate(nullptr);
  }
  engine::ServiceSet WithGames() {
    engine::ServiceSet set = engine::Services::Installed();
    set.games = &m_Games;
    return set;
  }

  void Load() {
    // The fields are id, level, count and status: 0 waits for another chain, 1 is on, 2 is
    // completed and 3, seen after a claim, is rewarded. The second list holds levels claimed
    // earlier, here level 1 of chain 5.
    a.ParseDataFromServer({{1001, 1, 5, 2}, {1002, 1, 0, 0}, {7, 1, 0, 1}, {1003, 1, 9, 2}}, {{5, 1}});
  }

  AchievementManager& a = *AchievementManager::Instance();
  platform::StandInGamesService m_Games;
  engine::ScopedServices m_Scope;
};

// The map runs 7, 1001, 1002, 1003 by id. The completed 1001 and 1003 move ahead of 7, and 1002 is
// left out because it still waits.
TEST_F(Achievements, CompletedChainsListFirstInMapOrder) {
  Load();
  std::vector<int> ids;
  for (const AchData& entry : a.GetOnGoingAchList())
    ids.push_back(entry.Id);
  EXPECT_EQ(ids, (std::vector<int>{1001, 1003, 7}));
  EXPECT_TRUE(a.HasCompletedAch());
  EXPECT_EQ(a.GetRewardedAchList(), (std::vector<AchData>{{5, 1, 0, 3}}));
}

TEST_F(Achievements, ARewardMovesTheChainOnOpensItsFollowersAndPaysOnce) {
  Load();
  CurrencyManager& c = *CurrencyManager::Instance();
  // The first argument is the server's result, where 1 means paid. The count of 5 is carried into
  // level 2, whose target is 15.
  a.GetRewardFromServer(1, 1001, 1);
  EXPECT_EQ(a.AllAchievements().at(1001), (AchData{1001, 2, 5, 1}))
      << "level 2 has no prerequisite: on at once";
  EXPECT_EQ(c.Gold(), 500);
  EXPECT_EQ(a.AllAchievements().at(1002).Status, 0) << "waits for level 2 of 1001";

  // Progress from the server sets the count to 15 and the status to completed, which readies level
  // 2 for its claim.
  a.UpdateDataFromServer(1, 1001, 15, 2);
  // This claim does two things: it pays 4 stamina and, as chain 1002 names level 2 of 1001, turns
  // 1002 from waiting to on.
  a.GetRewardFromServer(1, 1001, 2);
  EXPECT_EQ(c.CurStaminaInfo().Points(), 4) << "stamina is credited, not carded";
  EXPECT_EQ(a.AllAchievements().at(1002).Status, 1);

  a.UpdateDataFromServer(1, 1001, 40, 2);
  // There is no level 4 to move to, so the entry keeps level 3 and takes the rewarded status.
  a.GetRewardFromServer(1, 1001, 3);
  EXPECT_EQ(a.AllAchievements().at(1001), (AchData{1001, 3, 40, 3})) << "the last level stays rewarded";
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(101), 2);
  // The latest claim stands ahead of the older one from Load, and its count is listed as 0, not
  // 40.
  EXPECT_EQ(a.GetRewardedAchList().front(), (AchData{1001, 3, 0, 3}));

  // A refused claim grants nothing and moves nothing.
  a.GetRewardFromServer(2, 1003, 1);
  EXPECT_EQ(a.AllAchievements().at(1003).Status, 2);
  EXPECT_EQ(c.Diamonds(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "Get Achievement reward error! Error:2 Id:1003 Level:1"), 1);

  a.GetRewardFromServer(1, 7, 1);
  EXPECT_EQ(c.Medals(), 3);

  a.Reset();
  EXPECT_TRUE(a.AllAchievements().empty());
  EXPECT_TRUE(a.GetRewardedAchList().empty());
}

TEST_F(Achievements, TheRewardReplyAdoptsTheServersTotalsAfterCrediting) {
  Load();
  NetworkGame::RequestGetAchievementReward(1001, 1);
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Sent(*queued[0]), R"(500003 {"Id":1001,"Level":1})");
  // The server's 500 equals the client's gold once the reward is credited. The one logged
  // difference comes from comparing with the earlier snapshot, which still held 0.
  Answer(*queued[0], R"({"Success":1,"Res":{"Gold":500,"Faith":0,"Diamond":0,"Medals":0}})");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 500);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 1)
      << "the snapshot was taken before the reward";
}

TEST_F(Achievements, GameEventsReachTheGamesService) {
  a.UpdateAchievement(eAchId::UpgradeBuilding, 1, 120);
  // This call must leave no trace: the list below has a single city hall entry, reported as 100
  // although the first call passed 120.
  a.UpdateAchievement(eAchId::UpgradeBuilding, 2, 5);  // not the city hall
  a.UpdateAchievement(eAchId::PlayerRank, 25);
  // Called without a number, it counts as one step, while MonsterCount passes its 3 on as three
  // steps.
  a.UpdateAchievement(eAchId::BattleCount);
  a.UpdateAchievement(eAchId::MonsterCount, 3);
  // Of the two MonsterEvo calls only one may count, and the same holds for the MaxTrainers pair:
  // each ends with a single step.
  a.UpdateAchievement(eAchId::MonsterEvo, 4);
  a.UpdateAchievement(eAchId::MonsterEvo, 5);
  a.UpdateAchievement(eAchId::MaxTrainers, 30, 4);
  a.UpdateAchievement(eAchId::MaxTrainers, 30, 5);
  std::vector<std::string> got;
  for (const engine::GamesAchievement& entry : m_Games.Achievements())
    got.push_back(entry.id + " " + std::to_string(int(entry.percentCompleted)) + " " +
                  std::to_string(entry.steps));
  EXPECT_EQ(got, (std::vector<std::string>{"torv_city_hall 100 0", "torv_player_rank 0 0", "torv_battles 0 1",
                                           "torv_monsters 0 3", "torv_five_star_monsters 0 1",
                                           "torv_max_trainers 0 1"}));
}

}  // namespace
