// The own city's three start-up loads against a real sandbox, in the launcher's order: the buildings make
// the records, the construction times mark the ones being built, the packed lists fill them in.
#include <gtest/gtest.h>

#include "city/scene/CityObjManager.h"
#include "datatables/TableFilesFixture.h"
#include "net/accounts/AccountFixture.h"
#include "net/facade/NetworkGame.h"
#include "protocol/city/CityCommands.h"

namespace {

constexpr int32_t kHall = 1;
constexpr int32_t kHouse = 9;  // a level-1 house of the starter town

class CityStartUpExchange : public account_test::AccountFixture {
 protected:
  CityStartUpExchange() {
    UseGateway(sandbox.Url());
    Accounts().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [](int32_t) {});
    EXPECT_TRUE(PumpUntilIdle());
    NetworkGame::RequestGetBasicResources();
    EXPECT_TRUE(PumpUntilIdle());
    CityObjManager::Instance().MyCityObjDic().clear();
  }

  void LoadCity() {
    NetworkGame::RequestGetMyBuildings();
    NetworkGame::RequestBuildingUpgradeTime();
    NetworkGame::RequestGetListData();
    ASSERT_TRUE(PumpUntilIdle());
  }

  ConfigLib::testing::TableFiles tables;
  sandbox_test::SandboxProcess sandbox;
};

TEST_F(CityStartUpExchange, TheRecordsComeWithTheirConstructionsAndTheirEconomyLists) {
  // A house upgrade that the server has started, as a launch would find it.
  auto upgrade = std::make_shared<TorvProtocol::R_StartUpgrade>();
  upgrade->cBUId = kHouse;
  engine.AddGameRequest(upgrade, true);
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_EQ(upgrade->ResultFlag, 0);

  LoadCity();
  CityObjDic& city = CityObjManager::Instance().MyCityObjDic();
  ASSERT_TRUE(city.contains(kHall) && city.contains(kHouse));
  EXPECT_EQ(city.at(kHouse)->Level, 1);
  EXPECT_EQ(city.at(kHouse)->CurState, eBuildingState::Building);
  EXPECT_GT(city.at(kHouse)->StateStartTime, 0);
  EXPECT_EQ(city.at(kHall)->CurState, eBuildingState::Normal);
  EXPECT_FALSE(city.at(kHouse)->m_HappinessData.empty()) << "the house's packed lists are copied in";
  EXPECT_FALSE(city.at(kHall)->m_ResourceContainerData.empty()) << "and the hall's store";
}

}  // namespace
