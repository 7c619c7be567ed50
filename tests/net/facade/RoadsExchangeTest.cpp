// The road commands against a real sandbox: it prices each change by its level differences, keeps the roads
// with the city's objects, and still has them after a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "datatables/TableFilesFixture.h"
#include "net/accounts/AccountFixture.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"

namespace {

class RoadsExchange : public account_test::AccountFixture {
 protected:
  RoadsExchange() {
    SovoRoadManager::instance().Init(50, 50);
    UseGateway(sandbox.Url());
    Accounts().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [](int32_t) {});
    EXPECT_TRUE(PumpUntilIdle());
    NetworkGame::RequestGetBasicResources();
    EXPECT_TRUE(PumpUntilIdle());
  }

  // The road strings of the stored city, as a fresh launch reads them.
  std::vector<std::string> StoredRoads() {
    NetworkGame::RequestGetMyBuildings();
    EXPECT_TRUE(PumpUntilIdle());
    std::vector<std::string> roads;
    for (const auto& [uid, data] : CityObjManager::Instance().MyCityObjDic()) {
      if (data->BId == SovoRoadManager::kRoadBuildingId)
        roads.push_back(std::to_string(uid) + "@" + std::to_string(data->Pos.x) + "," +
                        std::to_string(data->Pos.y) + ":" + data->Var);
    }
    return roads;
  }
  bool Has(const std::vector<std::string>& roads, const std::string& road) {
    return std::find(roads.begin(), roads.end(), road) != roads.end();
  }

  ConfigLib::testing::TableFiles tables;
  sandbox_test::SandboxProcess sandbox;
  CurrencyManager& c = *CurrencyManager::Instance();
};

TEST_F(RoadsExchange, ARoadIsPricedKeptUpgradedAndDemolished) {
  ASSERT_EQ(c.Gold(), 6000);
  // The road's end at (27, 28) goes on up by one cell, the last of the open region: one changed road, one
  // new, one segment of level 1.
  NetworkGame::RequestCreateRoad({"27|29|0010"}, {"56|1010"});
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(c.Gold(), 6000 - 20) << "the server's totals are adopted";
  EXPECT_EQ(SovoRoadManager::instance().GetRoadFlags().At(27, 29).UId(), 0) << "no connection there here";
  EXPECT_GE(CityObjManager::Instance().NextCityObjUId(), 58) << "the server's uids are known";
  std::vector<std::string> roads = StoredRoads();
  EXPECT_TRUE(Has(roads, "56@27,28:1010"));
  EXPECT_TRUE(Has(roads, "57@27,29:0010"));

  // The new stretch one level up: one segment at the level-2 price.
  NetworkGame::RequestUpgradeRoad({"56|2010", "57|0020"});
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(c.Gold(), 5980 - 120);

  // Demolished again: the segment refunds its levels 1 and 2.
  NetworkGame::RequestRemoveRoad({"56|0010", "57|0000"});
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(c.Gold(), 5860 + 20 + 120);
  sandbox.Restart();
  UseGateway(sandbox.Url());
  roads = StoredRoads();
  EXPECT_TRUE(Has(roads, "56@27,28:0010"));
  EXPECT_FALSE(Has(roads, "57@27,29:0000"));
  EXPECT_EQ(std::count_if(roads.begin(), roads.end(),
                          [](const std::string& road) { return road.rfind("57@", 0) == 0; }),
            0);
}

}  // namespace
