// The client's currencies and missions against a real sandbox: what the start-up replies fill, and a mission
// that advances on its report and pays once.
#include <gtest/gtest.h>

#include "datatables/TableFilesFixture.h"
#include "net/accounts/AccountFixture.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/MissionsManager.h"

namespace {

class RewardsExchange : public account_test::AccountFixture {
 protected:
  RewardsExchange() {
    // The client's side of the shipped rows these exchanges read: the key limit and mission 58's reward.
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    tables.Put("tNormalMissions",
               {ConfigLib::testing::Cells({{0, "58"},
                                           {1, "1"},
                                           {2, "102"},
                                           {9, "1"},
                                           {19, R"([{"id":"65","num":"10"},{"id":"61","num":"5"}])"}})});
    tables.Put("tDailyMissions", {});
    UseGateway(sandbox.Url());
    Accounts().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [](int32_t) {});
    EXPECT_TRUE(PumpUntilIdle());
  }

  ConfigLib::testing::TableFiles tables;
  sandbox_test::SandboxProcess sandbox;
  CurrencyManager& c = *CurrencyManager::Instance();
  MissionsManager& m = *MissionsManager::getInst();
};

TEST_F(RewardsExchange, TheStartUpRepliesFillTheCurrenciesAndMissions) {
  NetworkGame::RequestGetBasicResources();
  NetworkGame::RequestGetStamina();
  NetworkGame::RequestGetKeys();
  m.GetSeverMissions(false);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(c.GoldLimit, 16000);
  EXPECT_EQ(c.Gold(), 6000);
  EXPECT_EQ(c.Faith(), 800);
  EXPECT_EQ(c.Diamonds(), 200);
  EXPECT_EQ(c.CurStaminaInfo().Points(), 20);
  EXPECT_EQ(c.Keys(), 3);
  ASSERT_NE(m.CurrentList(1), nullptr);
  ASSERT_NE(m.CurrentList(2), nullptr);
  // The starter account's five town missions, its land mission among them.
  EXPECT_EQ(m.CurrentList(1)->size(), 5u);
  EXPECT_FALSE(m.IsMissionFinished(58, 1, 1));
}

TEST_F(RewardsExchange, AMissionAdvancesOnItsReportAndPaysOnce) {
  NetworkGame::RequestGetBasicResources();
  NetworkGame::RequestGetStamina();
  m.GetSeverMissions(false);
  ASSERT_TRUE(PumpUntilIdle());

  NetworkGame::RequestMissionSetConds(int(MissionsManager::MISSION_TYPE::NUMBER_OF_PVE_BATTLES), 0, "1");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(m.GetServerMissionDataByIdAndLevel(58, 1, 1)->Status, 2);
  EXPECT_TRUE(m.HasFinishedMission());

  NetworkGame::RequestGetMissionReward(1, 58, 1);
  NetworkGame::RequestGetMissionReward(1, 58, 1);  // a second tap before the reply
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_TRUE(m.IsMissionFinished(58, 1, 1));
  EXPECT_EQ(c.Diamonds(), 205);
  EXPECT_EQ(c.CurStaminaInfo().Points(), 30) << "ten stamina, once";
  EXPECT_EQ(m.CurrentList(1)->size(), 4u) << "the paid mission leaves the town's five";
}

}  // namespace
