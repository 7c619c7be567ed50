/*
 * Checks the task that brings a monster from beyond the map's edge back onto it. Constructing the
 * task already works out the distance and the target and turns the walker; after that GetPosition
 * gives the place for an absolute time. Monsters inside the map and defenders get a distance of
 * zero, and a defender's facing is checked after OnEndTask.
 */
#include "simulation/task/SovoAITask_PositionProgression.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"

namespace AILib::testing {
namespace {

class Progression : public BattleFixture {};

TEST_F(Progression, AttackersBeyondTheMapWalkBackOntoItAndDefendersTurnToFaceThem) {
  Start();
  SovoAIBrain_ATB_Monster& outside = AddMonster(false);
  outside.SetPosition(SovoVector2(SovoFloat(66.5f), SovoFloat(10.0f)));
  SovoAITask_PositionProgression walk(outside, eTaskSource::FromPipeline);
  // The target keeps y and takes x at 64, so the way is 66.5 - 64 = 2.5 along negative x.
  EXPECT_EQ(walk.DistanceToMove(), SovoFloat(2.5f));
  EXPECT_EQ(outside.Direction(), SovoVector2(SovoFloat(-1.0f), SovoFloat::ZERO));
  EXPECT_EQ(walk.Dst(), SovoVector2(SovoFloat(64.0f), SovoFloat(10.0f)));
  // GetPosition takes a time on this clock and not the time since the start, so the offsets below
  // are added to it.
  const SovoFloat start = Context().SovoTimeInstance().Time_Smooth();
  EXPECT_EQ(walk.GetPosition(start), outside.Position());
  // From 66.5 to 65 is 1.5 in a quarter of a unit of time. At that pace 2.5 takes about 0.42, so
  // by 1.0 the walk is over and the position stays at the target.
  EXPECT_EQ(walk.GetPosition(start + SovoFloat(0.25f)), SovoVector2(SovoFloat(65.0f), SovoFloat(10.0f)));
  EXPECT_EQ(walk.GetPosition(start + SovoFloat(1.0f)), walk.Dst());
  EXPECT_NE(warnings.back().find("distanceOutofBounds = 2.5"), std::string::npos) << warnings.back();

  SovoAIBrain_ATB_Monster& inside = AddMonster(false);
  inside.SetPosition(SovoVector2(SovoFloat(40.0f), SovoFloat(10.0f)));
  const SovoVector2 facing = inside.Direction();
  SovoAITask_PositionProgression stay(inside, eTaskSource::FromPipeline);
  EXPECT_EQ(stay.DistanceToMove(), SovoFloat::ZERO);
  EXPECT_EQ(inside.Direction(), facing);
  EXPECT_EQ(stay.GetPosition(start + SovoFloat(5.0f)), inside.Position());

  SovoAIBrain_ATB_Monster& defender = AddMonster(true);
  // Turned the wrong way first, so that the facing checked after OnEndTask must come from the
  // task.
  defender.SetDirection(SovoVector2(SovoFloat(-1.0f), SovoFloat::ZERO));
  SovoAITask_PositionProgression hold(defender, eTaskSource::FromPipeline);
  EXPECT_EQ(hold.DistanceToMove(), SovoFloat::ZERO);
  hold.OnEndTask(nullptr);
  EXPECT_EQ(defender.Direction(), SovoVector2(SovoFloat(1.0f), SovoFloat::ZERO));
}

}  // namespace
}  // namespace AILib::testing
