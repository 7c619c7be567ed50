#include <gtest/gtest.h>

#include <memory>

#include "base/Parse.h"
#include "base/Strings.h"
#include "city/economy/CityLibUtility.h"
#include "protocol/city/CityCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A new city's packed economy records come from the sandbox's own computations: the houses hold gold
// records, which a single computation would not yet have made, and a second ask serves the same records.
TEST(SandboxCity, ANewCitysPackedListsHoldEveryHousesGold) {
  SandboxProcess sandbox({"--account", "starter"});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-city"), 200);

  R_GetMyBuildings buildings;
  R_GetListData lists;
  ASSERT_EQ(client.Send({&buildings, &lists}).Status, 200);
  ASSERT_TRUE(buildings.sBuildings && lists.sIntList);
  ASSERT_FALSE(lists.sIntList->empty());

  CityObjDic city;
  for (const Text& text : *buildings.sBuildings) {
    std::vector<std::string> fields = base::Split(text.value_or(""), '|');
    auto object = std::make_shared<CityObjData>();
    object->UId = *base::ParseNumber<int32_t>(fields.at(0));
    object->BId = *base::ParseNumber<int32_t>(fields.at(1));
    city.emplace(object->UId, object);
  }
  CityLib::CityLibUtility::CopyIntListInfoToCityObj(city, *lists.sIntList);
  int houses = 0;
  for (const auto& [uid, object] : city) {
    if (object->BId != 2) continue;
    ++houses;
    EXPECT_FALSE(object->m_GoldData.empty()) << "house " << uid;
    EXPECT_FALSE(object->m_HappinessData.empty()) << "house " << uid;
  }
  EXPECT_EQ(houses, 5);

  R_GetListData again;
  ASSERT_EQ(client.Send({&again}).Status, 200);
  EXPECT_EQ(again.sIntList, lists.sIntList);
}

}  // namespace
}  // namespace sandbox_test
