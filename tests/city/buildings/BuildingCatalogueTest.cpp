/*
 * Asks build-list entries made straight from table rows whether they may be built, and compares
 * the codes they answer with. The base fixture supplies the city and its idle builders, the
 * constructor here adds the hall and the purse, and the cases then change one condition at a time
 * and ask again. Purse, stats, registry and tutorial are shared singletons, so a change stays in
 * force for the rest of its case.
 */
#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "city/buildings/Building.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "shop/currency/CurrencyManager.h"

namespace buildingtest {
namespace {

// Build-list entries over a city with one hall at level 2 and a rich purse; each case takes one thing away.
class BuildingCatalogue : public BuildingFixture {
 protected:
  BuildingCatalogue() {
    Make(Record(1, eBuildingID::City_Hall, 2, 20, 20));
    // The limit is raised first so that the gold set next lies within it.
    CurrencyManager::Instance()->GoldLimit = 1000000;
    CurrencyManager::Instance()->SetGold(1000000);
    CurrencyManager::Instance()->SetDiamonds(100000);
  }
  // The base destructor clears the registry, stats and tutorial but not the purse, so that is put
  // back here.
  ~BuildingCatalogue() override { CurrencyManager::Instance()->Reset(); }

  // The id must have a row in the buildings table, because the lookup result is dereferenced
  // unchecked.
  static const ConfigLib::BuildingCommonData& Row(eBuildingID id) {
    return *ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(static_cast<int>(id));
  }
  // Makes a new entry for each question, so the answer reflects the city as it is at that moment.
  static int32_t Code(eBuildingID id) { return Building(Row(id)).IsAvailable(); }
};

TEST_F(BuildingCatalogue, TheFirstFailingCheckNamesTheCode) {
  EXPECT_EQ(Code(eBuildingID::House), Building::eAvailable);
  Building house(Row(eBuildingID::House));
  EXPECT_EQ(house.Level(), 1);
  EXPECT_EQ(house.CurNum(), 0);
  // Entries are counted from hall level 1, so the hall at level 2 reads index 1.
  EXPECT_EQ(house.MaxNum(), Row(eBuildingID::House).UnlockNum.at(1));

  Stats().SetConstructionIdle(0);
  EXPECT_EQ(Code(eBuildingID::House), Building::eConstructorDeficient);
  EXPECT_EQ(Code(eBuildingID::ConstructionCompany), Building::eAvailable)
      << "the builders' yard needs diamonds for the next builder, not an idle builder";
  // No builder is idle at this point either, so two checks fail at once and the code shows which
  // comes first.
  CurrencyManager::Instance()->SetGold(0);
  EXPECT_EQ(Code(eBuildingID::House), Building::eResourcesDeficient) << "money is asked before builders";
  CurrencyManager::Instance()->SetDiamonds(0);
  EXPECT_EQ(Code(eBuildingID::ConstructionCompany), Building::eResourcesDeficient);
}

TEST_F(BuildingCatalogue, ACityAtItsLimitOrWithoutAHallGetsNoMore) {
  const int32_t max = Building::MaxNumAt(Row(eBuildingID::House), 2);
  // Uids start at 10 to stay clear of the hall's 1. Houses stand two cells apart, ten to a row: i
  // = 13 goes to (8, 4).
  for (int32_t i = 0; i < max; ++i)
    Make(Record(10 + i, eBuildingID::House, 1, 2 + 2 * (i % 10), 2 + 2 * (i / 10)));
  CurrencyManager::Instance()->SetGold(0);
  EXPECT_EQ(Code(eBuildingID::House), Building::eMaxNumReached) << "the limit is named before the money";

  // Takes away the hall along with the houses. The limit falls to 0, which a city without houses
  // has already reached.
  Registry().Reset();
  EXPECT_EQ(Building(Row(eBuildingID::House)).MaxNum(), 0);
  EXPECT_EQ(Code(eBuildingID::House), Building::eMaxNumReached) << "with no hall nothing may be built";
  EXPECT_EQ(Building::MaxNumAt(Row(eBuildingID::House), 99), Row(eBuildingID::House).UnlockNum.back())
      << "past the row's end the last entry holds";
}

TEST_F(BuildingCatalogue, BeforeTheTutorialEndsOnlyItsBuildingsAtTheirStepsAreOffered) {
  // The fixture marks the tutorial as finished, which would lift the restriction tested here.
  TutorialManager::Instance()->Reset();  // back at its start, not finished
  ASSERT_FALSE(TutorialManager::Instance()->AllFinished());
  EXPECT_EQ(Code(eBuildingID::House), Building::eNotOffered) << "in the list, at another step";
  // Building id, step, expected answer. Id 2 is offered at 20 and 25 but not at 21, so steps are
  // matched singly and not as a range; id 5 is refused at a step that does offer id 2.
  const std::tuple<int32_t, int32_t, bool> steps[] = {{2, 20, true},  {2, 25, true},   {2, 21, false},
                                                      {51, 95, true}, {51, 96, false}, {5, 20, false}};
  for (const auto& [id, step, offered] : steps)
    EXPECT_EQ(Building::OfferedAtTutorialStep(id, step), offered) << id << " at " << step;
}

}  // namespace
}  // namespace buildingtest
