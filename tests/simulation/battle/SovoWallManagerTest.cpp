#include "simulation/battle/SovoWallManager.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/battle/SovoGatieIonWallUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoFacadeRecords.h"

namespace AILib {
namespace {

const SovoVector2 kLeft(10.0f, 30.0f);   // battle grid
const SovoVector2 kRight(50.0f, 30.0f);  // battle grid

// A wall of width 0 (one cell) down the whole 64-cell map at battle column 27.
void AddWallAcross(SovoWallManager& walls) {
  walls.AddWall(SovoVector2(20.0f, 25.0f), 0, 64);
}

TEST(SovoWallManager, WithoutWallsEverythingIsConnected) {
  SovoContext context;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  EXPECT_TRUE(walls.IsConnected(kLeft, kRight));
  EXPECT_TRUE(walls.IsConnected(0, 0, 500, -3));
  EXPECT_TRUE(walls.IsConnected(kLeft, SovoVector2(40.0f, 10.0f), 2, 2));
  EXPECT_TRUE(walls.IsSpaceAllConnected());
  walls.RemoveWall(SovoVector2(20.0f, 25.0f), 2, 2);  // nothing to lift
  EXPECT_EQ(walls.InnerState(), SovoWallManager::eInnerState::None);
}

TEST(SovoWallManager, AWallAcrossTheMapSeparatesTheSidesAndRemovingItJoinsThem) {
  SovoContext context;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  AddWallAcross(walls);
  EXPECT_FALSE(walls.IsConnected(kLeft, kRight));
  EXPECT_TRUE(walls.IsConnected(kLeft, SovoVector2(0.0f, 63.0f)));
  EXPECT_FALSE(walls.IsSpaceAllConnected());
  EXPECT_EQ(walls.CurMapNodeValue(), 3);
  // Labels follow the x-major scan: the left side is 1, the right side 2.
  EXPECT_EQ(walls.GetConnectivityMapValue(0, 0).mapValue, 1);
  EXPECT_EQ(walls.GetConnectivityMapValue(63, 63).mapValue, 2);
  // A position on the wall is connected to nothing, not even itself.
  const SovoVector2 onWall(27.0f, 30.0f);
  EXPECT_FALSE(walls.GetConnectivityMapValue(27, 30).free);
  EXPECT_FALSE(walls.IsConnected(onWall, onWall));
  // Cells past the edges are taken to the last row or column.
  EXPECT_TRUE(walls.IsConnected(-5, 30, 10, 30));
  EXPECT_TRUE(walls.IsConnected(100, 900, 50, 30));
  EXPECT_FALSE(walls.IsConnected(-5, 30, 100, 30));

  walls.RemoveWall(SovoVector2(20.0f, 25.0f), 0, 64);
  EXPECT_TRUE(walls.IsConnected(kLeft, kRight));
  EXPECT_TRUE(walls.IsConnected(onWall, kRight));
  EXPECT_TRUE(walls.IsSpaceAllConnected());
}

TEST(SovoWallManager, StampsCoverOneCellMoreThanTheSizeAndOverlapsAddUp) {
  SovoContext context;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  walls.AddWall(SovoVector2(10.0f, 10.0f), 2, 2);
  walls.AddWall(SovoVector2(11.9f, 11.0f), 2, 2);  // x 17..19, z 17..19
  int wallCells = 0;
  for (int x = 0; x < 64; ++x) {
    for (int z = 0; z < 64; ++z)
      wallCells += !walls.GetConnectivityMapValue(x, z).free;
  }
  EXPECT_EQ(wallCells, 14);
  EXPECT_EQ(walls.GetConnectivityMapValue(16, 16).mapValue, 100);
  EXPECT_EQ(walls.GetConnectivityMapValue(17, 18).mapValue, 200);
  EXPECT_EQ(walls.GetConnectivityMapValue(15, 16).mapValue, 0);  // not yet labelled
  EXPECT_EQ(walls.GetConnectivityMapValue(64, 0).mapValue, 0);
  EXPECT_FALSE(walls.GetConnectivityMapValue(64, 0).free);
  EXPECT_EQ(walls.GetMapCorner(SovoVector2(10.0f, 10.0f), 2, 2), (SovoMapPoint{16, 16}));
  EXPECT_EQ(walls.GetMapIndex(SovoVector2(17.5f, 17.51f)), (SovoMapPoint{17, 18}));
  EXPECT_TRUE(walls.IsSpaceAllConnected());

  EXPECT_THROW(walls.AddWall(SovoVector2(), 3, 2), SovoAssertException);
}

TEST(SovoWallManager, AMonsterReachesAWallOnlyFromItsOwnRegion) {
  SovoContext context;
  SovoWallManager& walls = context.SovoWallManagerInstance();
  AddWallAcross(walls);
  const SovoVector2 tower(40.0f, 10.0f);  // city grid, on the right side
  walls.AddWall(tower, 2, 2);
  EXPECT_TRUE(walls.IsConnected(kRight, tower, 2, 2));
  EXPECT_FALSE(walls.IsConnected(kLeft, tower, 2, 2));
  // The wall across is reached from both of its sides.
  EXPECT_TRUE(walls.IsConnected(kLeft, SovoVector2(20.0f, 25.0f), 0, 64));
  EXPECT_TRUE(walls.IsConnected(kRight, SovoVector2(20.0f, 25.0f), 0, 64));
}

TEST(SovoWallManager, ASmallerMapAndTooManyRegions) {
  SovoContext context;
  context.Set_ATB_Map_Size(32);
  SovoWallManager& walls = context.SovoWallManagerInstance();
  walls.AddWall(SovoVector2(-7.0f, -7.0f), 0, 0);
  EXPECT_EQ(walls.MapSize(), 32);
  EXPECT_FALSE(walls.GetConnectivityMapValue(0, 0).free);
  EXPECT_TRUE(walls.IsConnected(SovoVector2(1.0f, 0.0f), SovoVector2(31.0f, 31.0f)));

  // Walls down every odd row and column leave 256 single cells: the 99th label fails.
  SovoContext grid;
  grid.Set_ATB_Map_Size(32);
  SovoWallManager& cells = grid.SovoWallManagerInstance();
  for (int line = 1; line < 32; line += 2) {
    cells.AddWall(SovoVector2(static_cast<float>(line - 7), 9.0f), 0, 32);
    cells.AddWall(SovoVector2(9.0f, static_cast<float>(line - 7)), 32, 0);
  }
  EXPECT_THROW(cells.IsSpaceAllConnected(), SovoAssertException);
  context.ResetSovoWallManager();
  EXPECT_EQ(context.SovoWallManagerInstance().InnerState(), SovoWallManager::eInnerState::None);
}

TEST(SovoGatieIonWallUtility, TheWallStandsAcrossTheCastAndStopsStepsThatReachIt) {
  CATBActionParam action;
  action.m_ATBActionParam.m_ExtraSkillParam.m_AOERange = SovoFloat(4.0f);
  const auto [p, q] =
      SovoGatieIonWallUtility::GetWallPoints(action, SovoVector2(10.0f, 10.0f), SovoVector2(1.0f, 0.0f));
  EXPECT_EQ(p, SovoVector2(10.0f, 8.0f));
  EXPECT_EQ(q, SovoVector2(10.0f, 12.0f));

  struct Step {
    SovoVector2 from, to;
    bool hit;
  };
  const Step steps[] = {
      {{8.0f, 10.0f}, {12.0f, 10.0f}, true},   // straight through
      {{8.0f, 10.0f}, {10.0f, 10.0f}, true},   // ends on the wall
      {{8.0f, 12.0f}, {12.0f, 12.0f}, true},   // through its end point
      {{8.0f, 10.0f}, {9.0f, 10.0f}, false},   // short of it
      {{8.0f, 8.0f}, {8.0f, 12.0f}, false},    // parallel, apart
      {{8.0f, 20.0f}, {12.0f, 20.0f}, false},  // past its end
  };
  for (const Step& s : steps)
    EXPECT_EQ(SovoGatieIonWallUtility::HitWall(s.from, s.to, p, q), s.hit)
        << s.from.ToString() << s.to.ToString();
}

// Defenders re-check when a wall falls, before the map is labelled again: every free cell still reads as one
// region then, so a defender counts as connected even while another wall keeps the sides apart.
class WallFallTest : public testing::BattleFixture {};

TEST_F(WallFallTest, DefendersReCheckOnTheUnlabelledMap) {
  Start();
  SovoAIBrain_ATB_Monster& defender = AddMonster(true);
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false);
  SovoWallManager& walls = Context().SovoWallManagerInstance();
  walls.AddWall(SovoVector2(20.0f, 25.0f), 0, 64);  // battle column 27
  walls.AddWall(SovoVector2(30.0f, 25.0f), 0, 64);  // battle column 37
  ASSERT_LT(defender.Position().x, SovoFloat(27.0f));
  ASSERT_GT(attacker.Position().x, SovoFloat(37.0f));
  defender.UpdateConnectivity();
  EXPECT_EQ(defender.ConnectivityState(), SovoAIBrain_ATB_Monster::eConnectivityState::NotConnected);

  walls.RemoveWall(SovoVector2(20.0f, 25.0f), 0, 64);
  EXPECT_EQ(defender.ConnectivityState(), SovoAIBrain_ATB_Monster::eConnectivityState::Connected);
  // The next query labels the map again and sees the wall that stands.
  EXPECT_FALSE(walls.IsConnected(defender.Position(), attacker.Position()));
  EXPECT_EQ(walls.InnerState(), SovoWallManager::eInnerState::Calculated);
}

}  // namespace
}  // namespace AILib
