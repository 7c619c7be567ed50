// The campaign's choice points into the tables and the scene; every test replaces both, so what one test
// chose must not reach the next (the battle result screen reads the chosen level's pass record through it).
#include <gtest/gtest.h>

#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "datatables/CampaignTables.h"
#include "support/TestIsolation.h"

namespace {

TEST(CampaignChoiceReset, TheChosenLevelStoryAndAreaGoWithTheTablesTheyCameFrom) {
  const ConfigLib::LevelData level;
  const ConfigLib::StoryData story;
  const ConfigLib::AreaData area;
  BattleStatsManager& battle = BattleStatsManager::instance();
  PVEManager& pve = *PVEManager::getInst();
  battle.m_CurLevelData = &level;
  pve.m_CurStoryData = &story;
  pve.m_CurAreaData = &area;

  testsupport::RunResetsNow();

  EXPECT_EQ(battle.m_CurLevelData, nullptr) << "the level would point into freed tables";
  EXPECT_EQ(pve.m_CurStoryData, nullptr);
  EXPECT_EQ(pve.m_CurAreaData, nullptr);
  EXPECT_EQ(pve.m_CurPveMapNode, nullptr);
}

}  // namespace
