/*
 * Feeds lists of open regions to the region manager and checks which region it offers next, which
 * boundary lines it draws and what a visit to another city may change. The manager, the simulation
 * interface and the current mode are process-wide, so the fixture sets them up before each case
 * and puts the manager and the mode back after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/scene/RegionManager.h"
#include "engine/scene/Scene.h"
#include "support/battle/ContentBattle.h"

namespace {

// The simulation answers the region questions, so each case runs on a fresh single-player context over the
// shipped tables.
struct RegionManagerTest : ::testing::Test {
  RegionManagerTest() {
    Bootstrap::sCurrentMode = eGameMode::Building;
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                            std::make_unique<SovoPlatform_GamePlay>(), false);
    regions.Reset();
  }
  ~RegionManagerTest() override {
    regions.Reset();
    Bootstrap::sCurrentMode = eGameMode::Building;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  engine::Scene scene;
  RegionManager& regions = *RegionManager::Instance();
};

TEST_F(RegionManagerTest, TheNextRegionToUnlockIsTheLowestBesideAnOpenOne) {
  regions.SetUnlockInfo({});
  EXPECT_EQ(regions.GetUnlockableRegionIdx(), -1);
  regions.SetUnlockInfo({12});
  EXPECT_EQ(regions.GetUnlockableRegionIdx(), 7);
  EXPECT_EQ(regions.GetUnlockOrder(), 0);
  regions.UnlockRegionSuccess(7);
  // The unlocked region is appended: 7 stands after 12, so the list is not in numeric order.
  EXPECT_EQ(regions.MyUnlockInfo(), (std::vector<int32_t>{12, 7}));
}

TEST_F(RegionManagerTest, OneOpenRegionIsBorderedOnItsFourSides) {
  regions.SetUnlockInfo({0});
  regions.RefreshLinesAndTrees();
  std::vector<std::string> lines = regions.LineNames();
  // Sorted so that the comparison does not depend on the order in which the lines were made.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"x00", "x10", "z00", "z10"}));
}

TEST_F(RegionManagerTest, AVisitedCityShowsNoBoundaryAndKeepsTheOwnList) {
  regions.SetUnlockInfo({2, 7, 12});
  Bootstrap::sCurrentMode = eGameMode::Visit;
  // The mode has to be Visit before this call: the list then goes to the city being shown, and the
  // own list keeps {2, 7, 12}.
  regions.SetUnlockInfo({0});
  regions.RefreshLinesAndTrees();
  EXPECT_TRUE(regions.LineNames().empty());
  EXPECT_EQ(regions.MyUnlockInfo(), (std::vector<int32_t>{2, 7, 12}));
  EXPECT_EQ(regions.CurUnlockInfo(), (std::vector<int32_t>{0}));
}

}  // namespace
