/*
 * Checks how two battle tasks choose where to walk: a loot task, which goes to a spot set on its
 * monster, and a ranger task, which seeks a free place at attack range around its target. The
 * tasks are built by hand and questioned without ticking. The monster's spot or target must be set
 * first, because Construct() works the destination out from it.
 */
#include "simulation/task/SovoAITask_ATBRangerLoot.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/path/SovoPathManager.h"

namespace AILib::testing {
namespace {

class RangerLoot : public BattleFixture {};

TEST_F(RangerLoot, ALootWalksToItsClampedSpotAndHasNoFollower) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  monster.SetTargetSpot(SovoVector2(SovoFloat(-5.0f), SovoFloat(10.0f)));
  auto loot = std::make_shared<SovoAITask_ATB_Loot>(monster, eTaskSource::FromPipeline, eSovoAITask::ATB_Loot,
                                                    eATBTargetSearchMode::Building, 0, 0);
  loot->Construct();
  EXPECT_TRUE(loot->NeedPathFinding());
  // The spot's x of -5 lies off the map and is pulled to 0, while z = 10 is kept.
  EXPECT_EQ(loot->Dst(), SovoVector2(SovoFloat::ZERO, SovoFloat(10.0f)));
  // Arrived within 0.2 of the spot, not at 0.2.
  EXPECT_TRUE(loot->IsDistanceOkFromTarget(SovoVector2(SovoFloat(0.19f), SovoFloat(10.0f))));
  EXPECT_FALSE(loot->IsDistanceOkFromTarget(SovoVector2(SovoFloat(0.2f), SovoFloat(10.0f))));
  EXPECT_EQ(AssertionText([&] { loot->GetNextReadyTask(3); }), "no next");
  EXPECT_EQ(loot->Duplicate()->Dst(), loot->Dst());
}

TEST_F(RangerLoot, ARangerStepsToTheWidestFreeRingOrStaysWhereItIs) {
  constants.RANGER_DISTANCE_MIN = SovoFloat(0.5f);
  constants.RANGER_DISTANCE_MAX = SovoFloat(1.0f);
  params[kMonsterKind].m_AttackRange = SovoFloat(4.0f);
  Start();
  SovoAIBrain_ATB_Monster& ranger = AddMonster(false);
  SovoAIBrain_ATB_Monster& target = AddMonster(true);
  ranger.SetPosition(SovoVector2(SovoFloat(20.0f), SovoFloat(20.0f)));
  target.SetPosition(SovoVector2(SovoFloat(21.0f), SovoFloat(20.0f)));
  ranger.SetTarget(&target);
  // Builds a fresh task on each call, so that the search sees the path map and the ranger as they
  // are at that moment.
  auto make = [&] {
    auto task = std::make_shared<SovoAITask_ATB_RangerDistance>(ranger, eTaskSource::FromPipeline,
                                                                eSovoAITask::ATB_Ready_Interlude_Combo,
                                                                eATBTargetSearchMode::Enemy, 0, 0);
    task->Construct();
    return task;
  };
  const SovoFloat range = ranger.AttackRange();
  ASSERT_GT(range, SovoFloat::ZERO);
  auto task = make();
  ASSERT_TRUE(task->AvailablePositionFound());
  // The largest allowed factor is 1.0, so the widest ring lies at the full attack range. It is
  // tried first, and a free spot there ends the search.
  EXPECT_EQ(task->DistanceToMove(), range);
  // The first free spot of the ring is taken: beyond the target along x.
  EXPECT_EQ(task->Dst(), target.BattleGridPosition() + SovoVector2(range, SovoFloat::ZERO));
  // With that cell taken, the next spot of the same ring.
  Context().SovoPathManagerInstance().AddObjOnMap(120, 24, 19, 2, 2);
  // The block covers cells 24 to 26 by 19 to 21, around the first spot at the ranger's range of
  // about 4 beyond the target. The search turns to the opposite side of the same ring before
  // trying a narrower one.
  EXPECT_EQ(make()->Dst(), target.BattleGridPosition() - SovoVector2(range, SovoFloat::ZERO));
  // This task has a spot to reach, so standing on the target's own place does not count as
  // arrived. The same question to the task below, which has no spot, is answered with yes.
  EXPECT_FALSE(task->IsDistanceOkFromTarget(target.BattleGridPosition()));

  // After the ranger has walked this turn no spot is sought, and it attacks where it stands.
  ranger.SetMovementDuration(SovoFloat(1.0f));
  auto walked = make();
  EXPECT_FALSE(walked->NeedPathFinding());
  EXPECT_FALSE(walked->AvailablePositionFound());
  EXPECT_TRUE(walked->IsDistanceOkFromTarget(target.BattleGridPosition()));
}

}  // namespace
}  // namespace AILib::testing
