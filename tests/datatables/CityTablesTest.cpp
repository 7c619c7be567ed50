/*
 * Fills in-memory resource, exchange, region, gem time and company price tables, then reads them
 * back through ConfigLibInterface. The rows are put before the first getter call, because a getter
 * needs its table's file when it loads. Misses differ by getter: null, KeyError or 0.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::TableFiles;

TEST(CityTables, PacksExchangeAndPrices) {
  TableFiles files;
  files.Put("tResource", {{"1", "62", "Res_Gold_S", "", "gold", "1000", "gold_s", "20", "0", "1"},
                          {"2", "62", "Res_Gold_L", "", "gold", "5000", "gold_l", "90", "10", "2"}});
  files.Put("tResExchange", {{"a", "62", "", "100", "10", "1", "1.5", "2"},
                             {"b", "63", "", "50", "5", "1", "1", "1"},
                             {"c", "62", "", "100", "8", "0.5", "0.75", "1"}});
  files.Put("tRegionsCondition", {{"1", "5", "200", "[{\"id\":\"61\",\"num\":\"3\"}]"}});
  files.Put("tGemTime", {{"1", "3600"}});
  files.Put("tConstructionCompanyPrice", {{"1", "10"}, {"2", "20"}});
  ConfigLibInterface tables;

  // A last cell of 1 reads as hot, while 2 does not.
  EXPECT_TRUE(tables.GetShopResourceDatas().at(1).Hot);
  EXPECT_FALSE(tables.GetShopResourceDatas().at(2).Hot);
  EXPECT_EQ(tables.GetShopResourceDatas().at(2).Bonus, 10);
  // Offers are grouped by their second cell and keep file order, so 62 yields rows a and c, and b
  // falls under 63.
  const std::vector<ResExData>* gold = tables.GetShopResExchangeDatas(62);
  ASSERT_EQ(gold->size(), 2u);
  EXPECT_EQ((*gold)[0].Rate, 10);
  EXPECT_EQ((*gold)[1].Rate, 8);
  EXPECT_EQ((*gold)[1].Coef, (std::array<float, 3>{0.5f, 0.75f, 1}));
  EXPECT_EQ(tables.GetShopResExchangeDatas(63)->size(), 1u);
  EXPECT_EQ(tables.GetShopResExchangeDatas(64), nullptr);
  EXPECT_EQ(tables.GetRegionData(1).Population, 200);
  // An unknown region throws, whereas the two price lookups below answer 0.
  EXPECT_THROW(tables.GetRegionData(2), KeyError);
  EXPECT_EQ(tables.GetGemTime(1), 3600);
  EXPECT_EQ(tables.GetGemTime(2), 0);
  EXPECT_EQ(tables.GetConstructionCompayPrice(2), 20);
  EXPECT_EQ(tables.GetConstructionCompayPrice(3), 0);
}

}  // namespace
}  // namespace ConfigLib
