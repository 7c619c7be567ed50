#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib::testing {
namespace {

// A ready task with a fixed destination and a plain range test around it, planned on the real path map.
class WalkTo : public SovoAITask_ATB_Action_Ready {
 public:
  WalkTo(SovoAIBrain_ATB_Monster& monster, SovoVector2 from, SovoVector2 to, SovoFloat range)
      : SovoAITask_ATB_Action_Ready(monster, eTaskSource::FromPipeline,
                                    eSovoAITask::ATB_Ready_Interlude_Combo, eATBTargetSearchMode::Enemy, 0,
                                    0),
        m_Range(range) {
    m_PositionWhenTaskStarted = from;
    m_Dst = to;
    m_Speed = SovoFloat(2.0f);
    m_TimeWhenTaskStarted_Smooth = monster.Context().SovoTimeInstance().Time_Smooth();
  }
  bool IsDistanceOkFromTarget(SovoVector2 pos) override {
    return (pos - m_Dst).sqrMagnitude() <= m_Range * m_Range;
  }
  SovoFloat Start() const { return m_TimeWhenTaskStarted_Smooth; }
  void Aim(SovoAIBrain& target) { m_Target = &target; }

 private:
  SovoFloat m_Range;
};

class ReadyPath : public BattleFixture {
 protected:
  // A monster off the path map that has not planned for a while.
  SovoAIBrain_ATB_Monster& Walker() {
    SovoAIBrain_ATB_Monster& monster = AddMonster(false);
    monster.RemovePathInfo();
    monster.SetPathFindingTime(Context().SovoTimeInstance().Time_Smooth() - SovoFloat(1.0f));
    return monster;
  }
};

TEST_F(ReadyPath, AFreeWayIsAStraightLineCutJustInsideTheRange) {
  Start();
  SovoAIBrain_ATB_Monster& monster = Walker();
  const SovoVector2 from(SovoFloat(5.0f), SovoFloat(10.0f)), to(SovoFloat(15.0f), SovoFloat(10.0f));
  WalkTo task(monster, from, to, SovoFloat(3.0f));
  task.InitPathFinding();
  ASSERT_TRUE(task.Points().has_value());
  const std::vector<SovoVector2>& points = *task.Points();
  ASSERT_GE(points.size(), 2u);
  EXPECT_EQ(points.front(), from);
  for (SovoVector2 point : points)
    EXPECT_EQ(point.z, SovoFloat(10.0f)) << point.ToString();
  // The end lies inside the range, and within a thirty-second of a step of its border.
  const SovoFloat left = SovoVector2::Distance(points.back(), to);
  EXPECT_LE(left, SovoFloat(3.0f));
  EXPECT_GT(left, SovoFloat(2.9f));
  EXPECT_EQ(task.Dst(), points.back());

  // Walked by time: the start, then the end exactly when the walking time is over.
  SovoVector2 next;
  bool last = true;
  EXPECT_EQ(task.GetPosition(task.Start(), next, last), from);
  EXPECT_FALSE(last);
  EXPECT_GT(task.PathWalkingTime(), SovoFloat::ZERO);
  EXPECT_EQ(task.GetPosition(task.Start() + task.PathWalkingTime(), next, last), task.Dst());
  EXPECT_TRUE(last);
  const SovoVector2 half =
      task.GetPosition(task.Start() + task.PathWalkingTime() * SovoFloat(0.5f), next, last);
  EXPECT_FALSE(last);
  EXPECT_GT(half.x, from.x);
  EXPECT_LT(half.x, task.Dst().x);
  EXPECT_GT(task.Direction().x, SovoFloat::ZERO);

  // The snapshot: a cell that has filled up since, or holds a blocking value, fails.
  EXPECT_TRUE(task.SnapShotInfoOk(from));
  SovoPathManager& map = Context().SovoPathManagerInstance();
  map.AddObjOnMap(120, 5, 10, 0, 0);
  EXPECT_FALSE(task.SnapShotInfoOk(from));
  map.RemoveObjOnMap(120, 5, 10, 0, 0);
  EXPECT_TRUE(task.SnapShotInfoOk(from));
}

TEST_F(ReadyPath, AMonsterPlansAtMostOnceInAShortWhile) {
  Start();
  SovoAIBrain_ATB_Monster& monster = Walker();
  const SovoFloat now = Context().SovoTimeInstance().Time_Smooth();
  monster.SetPathFindingTime(now - SovoFloat(0.2f));
  const SovoVector2 from(SovoFloat(5.0f), SovoFloat(10.0f)), to(SovoFloat(15.0f), SovoFloat(10.0f));
  WalkTo refused(monster, from, to, SovoFloat(1.0f));
  refused.InitPathFinding();
  EXPECT_TRUE(refused.Points()->empty());
  EXPECT_EQ(refused.DurationMax(), SovoFloat(0.1f));
  EXPECT_EQ(refused.GetPosition(refused.Start() + SovoFloat(1.0f)), from) << "no path: it stays at its start";

  monster.SetPathFindingTime(now - SovoFloat(0.3f));
  WalkTo planned(monster, from, to, SovoFloat(1.0f));
  planned.InitPathFinding();
  EXPECT_FALSE(planned.Points()->empty());
  EXPECT_EQ(monster.PathFindingTime(), now);
}

TEST_F(ReadyPath, AWallAcrossTheWayIsWalkedAround) {
  Start();
  SovoAIBrain_ATB_Monster& monster = Walker();
  SovoPathManager& map = Context().SovoPathManagerInstance();
  map.AddObjOnMap(400, 10, 5, 0, 10);
  const SovoVector2 from(SovoFloat(5.0f), SovoFloat(10.0f)), to(SovoFloat(15.0f), SovoFloat(10.0f));
  WalkTo task(monster, from, to, SovoFloat(0.5f));
  task.InitPathFinding();
  ASSERT_GE(task.Points()->size(), 3u);
  for (SovoVector2 point : *task.Points())
    EXPECT_FALSE(point.x == SovoFloat(10.0f) && point.z >= SovoFloat(5.0f) && point.z <= SovoFloat(15.0f))
        << point.ToString();
  EXPECT_LE(SovoVector2::Distance(task.Points()->back(), to), SovoFloat(0.5f));
}

TEST_F(ReadyPath, AStrikeMayEndOnTheRimOfItsTargetsOwnCellsUntilSomeoneElseStepsIn) {
  Start();
  SovoAIBrain_ATB_Monster& monster = Walker();
  SovoAIBrain_ATB_Monster& target = AddMonster(true);
  const SovoVector2 to(SovoFloat(15.0f), SovoFloat(10.0f));
  target.RemovePathInfo();
  target.SetPosition(to);
  target.AddPathInfo();
  SovoPathManager& map = Context().SovoPathManagerInstance();
  ASSERT_GE(map.GetMapId(15, 10), 240);
  // A reach shorter than half a cell: the end of the walk lies in the target's own cell.
  const SovoVector2 from(SovoFloat(5.0f), SovoFloat(10.0f));
  WalkTo task(monster, from, to, SovoFloat(0.4f));
  task.Aim(target);
  task.InitPathFinding();
  ASSERT_GE(task.Points()->size(), 2u);
  const SovoVector2 end = task.Dst();
  ASSERT_EQ(map.GetMapPointFromPosition(end, 0, 0).x, 15);
  EXPECT_TRUE(task.SnapShotInfoOk(end));
  // Anywhere else a blocked cell stays blocked, and the end is refused once another unit stands there too.
  EXPECT_TRUE(task.SnapShotInfoOk(from));
  map.AddObjOnMap(240, 5, 10, 0, 0);
  EXPECT_FALSE(task.SnapShotInfoOk(from));
  map.AddObjOnMap(120, 15, 10, 0, 0);
  EXPECT_FALSE(task.SnapShotInfoOk(end));
  map.RemoveObjOnMap(120, 15, 10, 0, 0);
  EXPECT_TRUE(task.SnapShotInfoOk(end));
}

}  // namespace
}  // namespace AILib::testing
