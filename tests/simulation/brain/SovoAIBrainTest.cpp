/*
 * Exercises unit brains end to end through the facade: a test registers unit kinds, creates units
 * from them, advances the simulation with ticks and then reads back brains, map cells and the path
 * grid. The base fixture builds a fresh initialised context per test, so brain ids start again at
 * 1 and the expected numbers depend on the order of creation. Kinds have to be in the parameter
 * table before a unit of that kind is created, because the host callback looks them up at that
 * moment. Some tests skip the clock and hand tasks straight to a brain to check how it chooses
 * between them.
 */
#include "simulation/brain/SovoAIBrain.h"

#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib::testing {
namespace {

// Adds three ready kinds to the host's tables: 1 is a 2 x 2 building, 2 a preview, 3 a 2 x 2 wall
// with 500 life. Tests add further kinds under unused numbers. A kind number is not a brain id:
// two units of kind 1 get the brain ids 1 and 2.
class Brains : public SimulationFixture {
 protected:
  Brains() {
    AddBuildingKind(1, 2, 2);
    params[2] = Unit(eSovoAIType::Preview);
    params[3] = Unit(eSovoAIType::Wall, 2, 2, 500.0f, "Wall");
    scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
  }
  // Each round is one facade update of 20 ms game time, so 50 ticks make one second.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i)
      Facade().UpdateAI(Object());
  }
  // Answers the id of the brain that occupies a map cell, or 0 where the cell is free.
  int32_t Cell(int x, int z) {
    const SovoMapManager& map = Context().SovoMapManagerInstance();
    return map.GetMapId(x, z);
  }
};

TEST_F(Brains, ABuildingFillsItsCellsRefusesAnOccupiedMoveAndFreesThemWhenDeleted) {
  SovoAIBrain& first = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  SovoAIBrain& second = Create(Spawn(eSovoAIType::Building, 1, 9.0f, 9.0f));
  EXPECT_EQ(first.BrainId(), 1);
  EXPECT_EQ(second.BrainId(), 2);
  // A position is the centre of the footprint: size 2 around 5 starts at 5 - 2/2 = 4 and covers
  // cells 4 and 5 on both axes.
  for (auto [x, z] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}})
    EXPECT_EQ(Cell(x, z), 1);
  EXPECT_EQ(Cell(6, 6), 0);
  EXPECT_EQ(Cell(8, 8), 2);

  // Onto the other building: refused, nothing changes.
  EXPECT_FALSE(Facade().Move(Object(), 1, 7, 7, 2, 2));
  // Move takes the lowest corner, not the centre. From (7, 7) a 2 x 2 footprint covers 7 to 8 and
  // meets the second building at cell (8, 8).
  EXPECT_EQ(first.Position(), SovoVector2(5.0f, 5.0f));
  EXPECT_EQ(Cell(4, 4), 1);

  // To free ground with a new size: the centre of the new footprint.
  EXPECT_TRUE(Facade().Move(Object(), 1, 10, 12, 3, 2));
  // Corner 10 plus 3/2 gives 11.5, and 12 plus 2/2 gives 13. The cells taken are 10 to 12 by 12 to
  // 13, so (12, 13) is the far corner.
  EXPECT_EQ(first.Position(), SovoVector2(11.5f, 13.0f));
  EXPECT_EQ(first.SizeX(), 3);
  EXPECT_EQ(Cell(4, 4), 0);
  EXPECT_EQ(Cell(12, 13), 1);

  Facade().DeleteAI(Object(), 1);
  EXPECT_EQ(Cell(12, 13), 0);
  EXPECT_EQ(Database().GetBrain(1), nullptr);
  EXPECT_EQ(Facade().GetBrainListSize(Object()), 1);
  Facade().DeleteAI(Object(), 99);  // unknown: nothing happens
  EXPECT_EQ(Facade().GetBrainListSize(Object()), 1);
}

TEST_F(Brains, ResourceBuildingsInAnAreaAreFoundByTheirKind) {
  // Kind 4 has the same size, life and script as kind 1, so only the kind number can tell them
  // apart in the search. The results are brain ids: 1 and 3 for kind 1, 2 for kind 4.
  params[4] = Unit(eSovoAIType::Building, 2, 2, 100.0f, "Building");
  Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  Create(Spawn(eSovoAIType::Building, 4, 9.0f, 5.0f));
  Create(Spawn(eSovoAIType::Building, 1, 13.0f, 5.0f));
  EXPECT_EQ(Facade().GetResBuildingIdsInArea(Object(), 0, 0, 20, 10, 1), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Facade().GetResBuildingIdsInArea(Object(), 0, 0, 20, 10, 4), (std::vector<int32_t>{2}));
  EXPECT_TRUE(Facade().GetResBuildingIdsInArea(Object(), 0, 0, 20, 10, 9).empty());
}

TEST_F(Brains, BuildingsIdleAndPauseUntilTheirHpIsGone) {
  SovoAIBrain& building = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  EXPECT_EQ(building.CurState()->StateName(), eSovoAIState::Init);
  Tick();
  EXPECT_EQ(building.CurState()->StateName(), eSovoAIState::Idle);
  EXPECT_TRUE(building.AIPaused());
  Param param;
  ASSERT_TRUE(Facade().GetParam(Object(), building.BrainId(), param));
  EXPECT_EQ(param.m_Info.m_State, eSovoAIState::Idle);
  EXPECT_EQ(param.m_Info.m_Task, eSovoAITask::Idle);
  EXPECT_EQ(param.m_Info.m_HP, SovoFloat(100.0f));
  EXPECT_FALSE(Facade().GetParam(Object(), 77, param));

  // With no HP left its next task is to die; the destroyed state frees its cells and pauses it for good.
  building.SetHP(SovoFloat::ZERO);
  // Going idle paused the brain, so it is woken and its idle task flagged as finished before the
  // tick in which it has to choose again.
  building.SetAIPaused(false);
  building.SetEndTaskFlag();
  Tick();
  EXPECT_EQ(building.CurState()->StateName(), eSovoAIState::Destroyed);
  EXPECT_TRUE(building.Destroyed());
  EXPECT_TRUE(building.AIPaused());
  EXPECT_EQ(Cell(4, 4), 0);
}

TEST_F(Brains, AThrowingAgentCallbackIsLoggedAndTheTickGoesOn) {
  SovoAIBrain& building = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  std::vector<eSovoAIState> states;
  // The state is recorded before the throw, so the list proves that the callback was reached. The
  // lambda holds the local list by reference and must not be called after this test's scope ends.
  auto onState = std::make_shared<SovoAIStateChangeHandler>([&](int32_t, eSovoAIState now, eSovoAIState) {
    states.push_back(now);
    throw std::runtime_error("view is gone");
  });
  Facade().RegisterAgentHandler(Object(), building.BrainId(), {}, nullptr, nullptr, onState, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  Tick();
  EXPECT_EQ(states, (std::vector<eSovoAIState>{eSovoAIState::Idle}));
  EXPECT_EQ(building.CurState()->StateName(), eSovoAIState::Idle);
  // The clock still advanced and the state change stood, so the exception cost neither. The single
  // error entry carries both the exception's text and the state concerned.
  EXPECT_EQ(Context().SovoTimeInstance().TickCount(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("view is gone"), std::string::npos);
  EXPECT_NE(errors[0].find("Idle"), std::string::npos);
  // An unknown id changes nothing.
  Facade().RegisterAgentHandler(Object(), 555, {}, nullptr, nullptr, onState, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(Brains, TaskChoiceFollowsPriorityAndSource) {
  SovoAIBrain& brain = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  // Pipeline Init is current (100,100). A remote task of the same priority is raised by it and wins.
  auto remote = std::make_shared<SovoAITask_Init>(brain, eTaskSource::FromRemote);
  // The source is part of the value: the same Init counts 1100 from remote but 100100 from the
  // pipeline, as checked at the end. The remote task is accepted over the pipeline one all the
  // same, so StartTask does not simply compare these totals.
  EXPECT_EQ(remote->GetPriorityWithSource(), 1100);
  EXPECT_TRUE(brain.StartTask(remote));
  EXPECT_EQ(brain.CurTask(), remote);
  // The displaced task stays reachable as the previous task and has been closed.
  EXPECT_EQ(brain.PreTask()->TaskStatus(), SovoAITask::eTaskStatus::Ended);

  // An equal idle task is refused, one from another start position is not.
  auto idle = std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalBrain);
  brain.SetEndTaskFlag();
  EXPECT_TRUE(brain.StartTask(idle));
  // This is a new object, yet it is refused, so tasks are compared by content and not by pointer.
  EXPECT_FALSE(brain.StartTask(std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalBrain)));
  brain.SetPosition(SovoVector2(6.0f, 5.0f));
  auto moved = std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalBrain);
  EXPECT_TRUE(brain.StartTask(moved));

  // Of equal values in the queue, the later one wins.
  auto a = std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalBrain);
  auto b = std::make_shared<SovoAITask_Init>(brain, eTaskSource::FromLocalBrain);
  EXPECT_EQ(SovoAIBrain::GetTaskWithHighestPriority({a, b}), b);
  // From the same source, Die stands 100 above Init: 1200 against 1100.
  EXPECT_EQ(
      std::make_shared<SovoAITask_Die>(brain, eTaskSource::FromRemote, nullptr)->GetPriorityWithSource(),
      1200);
  EXPECT_EQ(std::make_shared<SovoAITask_Init>(brain, eTaskSource::FromPipeline)->GetPriorityWithSource(),
            100100);
}

// The last argument of Spawn makes the unit someone else's. Local input is dropped at the queue,
// while a remote task is let in.
TEST_F(Brains, ABrainThatIsNotOursTakesNoLocalTasksAndKeepsItsTask) {
  SovoAIBrain& brain = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f, false));
  brain.PushTask(std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromLocalInput));
  EXPECT_TRUE(brain.TasksToDo().empty());
  brain.PushTask(std::make_shared<SovoAITask_Idle>(brain, eTaskSource::FromRemote));
  EXPECT_EQ(brain.TasksToDo().size(), 1u);
  // The accepted remote task is removed again, so that the ticks below show what the brain does
  // when left without orders.
  brain.ClearTaskQueue();
  brain.SetEndTaskFlag();
  EXPECT_FALSE(brain.EndTaskFlag());
  // A building of our own leaves Init in its first tick; this one is still there after three,
  // because its end flag could not be set.
  Tick(3);
  EXPECT_EQ(brain.CurState()->StateName(), eSovoAIState::Init);
}

TEST_F(Brains, TasksAreSeededByClockAndBrain) {
  SovoAIBrain& brain = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  Tick(50);  // 1.0 s
  // The seed is the raw clock plus the brain id. One second is 4000 raw units, so brain 1 gets
  // 4000 + 1.
  EXPECT_EQ(SovoAITask_Idle(brain, eTaskSource::FromLocalBrain).RandomSeed(), 4001u);
  Tick(825);  // 17.5 s, raw 70,000
  // Only the low 16 bits of the clock count. 875 ticks are 17.5 s or 70000 raw, which wraps to
  // 4464, and brain 1 makes it 4465.
  EXPECT_EQ(SovoAITask_Idle(brain, eTaskSource::FromLocalBrain).RandomSeed(), 70000u - 65536u + 1u);
}

TEST_F(Brains, FacingAndHp) {
  // A maximum of 0 life is deliberate: the brain must still start with 1, or it would count as
  // dead from the outset.
  params[4] = Unit(eSovoAIType::Building, 1, 1, 0.0f, "Building");
  SovoAIBrain& brain = Create(Spawn(eSovoAIType::Building, 4, 5.0f, 5.0f));
  EXPECT_EQ(brain.HP(), SovoFloat(1.0f));
  // Directions are stored with length 1: (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector
  // has no direction, so the former one is kept.
  brain.SetDirection(SovoVector2(3.0f, 4.0f));
  EXPECT_EQ(brain.Direction(), SovoVector2(0.6f, 0.8f));
  brain.SetDirection(SovoVector2());
  EXPECT_EQ(brain.Direction(), SovoVector2(0.6f, 0.8f));
  // The closing 1 is the brain id, not the kind, which is 4 here.
  EXPECT_EQ(brain.Name(), "BuildingBuilding1");
  EXPECT_EQ(AssertionText([&] { brain.DamageTakenScale(eSovoDamageElementType::Magical); }), "no magic");
  EXPECT_EQ(AssertionText([&] { brain.AddPathInfo(); }), "PathInfoAdded");
}

TEST_F(Brains, APatrolWalksItsLegAndAtSpeedZeroIdlesInPlace) {
  params[5] = Unit(eSovoAIType::Building);
  SovoAIBrain& brain = Create(Spawn(eSovoAIType::Building, 1, 20.0f, 20.0f));
  // The speed is changed on this brain after creation. The host callback returns its parameters by
  // value, so the kind's table entry keeps its own speed.
  brain.InputParam()->m_InputParam.m_MovementSpeed = SovoFloat(2.0f);
  SovoAITask_Patrol patrol(brain, eTaskSource::FromLocalBrain);
  patrol.StartTask(brain);
  const SovoFloat start = patrol.Time_Smooth();
  const SovoVector2 target = patrol.TargetPos();
  // The target is random, so only its distance is checked: between 2 and 4 from the start.
  EXPECT_LE(SovoVector2::Distance(target, SovoVector2(20.0f, 20.0f)), SovoFloat(4.0f));
  EXPECT_GE(SovoVector2::Distance(target, SovoVector2(20.0f, 20.0f)), SovoFloat(2.0f));
  // A time before the start is held at the starting point instead of being extrapolated backwards.
  EXPECT_EQ(patrol.GetPosition(start - SovoFloat(1.0f)), SovoVector2(20.0f, 20.0f));
  EXPECT_FALSE(patrol.ReachDest());
  // Movement is linear in time, so half the duration gives the midpoint. The small tolerance
  // allows for rounding; the end point below has to match exactly.
  const SovoVector2 half = patrol.GetPosition(start + patrol.Duration() / 2.0f);
  EXPECT_LE(SovoVector2::Distance(half, (SovoVector2(20.0f, 20.0f) + target) / 2), SovoFloat(0.01f));
  EXPECT_EQ(patrol.GetPosition(start + patrol.Duration()), target);
  // No tick has run since the check that gave false, so it is the GetPosition call that marks
  // arrival. Query the position first, then ReachDest.
  EXPECT_TRUE(patrol.ReachDest());

  brain.InputParam()->m_InputParam.m_MovementSpeed = SovoFloat::ZERO;
  SovoAITask_Patrol still(brain, eTaskSource::FromLocalBrain);
  still.StartTask(brain);
  EXPECT_EQ(still.GetPosition(still.Time_Smooth()), brain.Position());
  // Without speed the leg counts as finished at its very start, so a unit that cannot move does
  // not wait for an arrival.
  EXPECT_TRUE(still.ReachDest());
}

TEST_F(Brains, CreationChoosesTheClassAndNumbersByRange) {
  SovoAIBrain& building = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  EXPECT_EQ(building.BrainType(), eSovoAIBrain::Building);
  SovoAIBrain& preview = Create(Spawn(eSovoAIType::Preview, 2, 0.0f, 0.0f));
  // Units share one counter and previews add 2000000 to it: the building took 1, the preview 2
  // becomes 2000002, and the wall goes on with 3.
  EXPECT_EQ(preview.BrainId(), 2000002);
  EXPECT_EQ(preview.BrainType(), eSovoAIBrain::None);
  EXPECT_NE(dynamic_cast<SovoAIBrain_Preview*>(&preview), nullptr);
  SovoAIBrain& wall = Create(Spawn(eSovoAIType::Wall, 3, 30.0f, 30.0f));
  EXPECT_EQ(wall.BrainId(), 3);
  EXPECT_EQ(wall.BrainType(), eSovoAIBrain::Wall);

  // Two choices in the script: the later decides, and a class that does not fit the type is refused.
  scripts["Twice"] = "9;c:2:17,t:1:0,r:2:0,brain:2:1;c:2:17,t:1:0,r:2:0,brain:2:10";
  params[6] = Unit(eSovoAIType::Building, 1, 1, 10.0f, "Twice");
  EXPECT_EQ(AssertionText([&] { Facade().CreateAI(Object(), Spawn(eSovoAIType::Building, 6, 0.0f, 0.0f)); }),
            "param.m_AIType == eSovoAIType.Wall");
  // A second context has its own brains and counter, but the host callbacks belong to the facade
  // and serve both, so its units also land in the fixture's created list.
  auto other = SovoAILibInterface::CreateContext();
  Facade().Init(other.get(), eSovoPeerType::SinglePlayer, 1, false);
  params[7] = Unit(eSovoAIType::ATBMonster);
  EXPECT_EQ(
      AssertionText([&] { Facade().CreateAI(other.get(), Spawn(eSovoAIType::ATBMonster, 7, 0.0f, 0.0f)); }),
      "Brain not constructed! ATBMonster  None");
  SpawningInfo numbered = Spawn(eSovoAIType::Building, 1, 40.0f, 40.0f);
  // A brain id chosen by the caller is refused in a single player context.
  numbered.m_BrainId = 12;
  EXPECT_EQ(AssertionText([&] { Facade().CreateAI(other.get(), numbered); }), "only used in network");

  SovoContext::Convert(other.get()).SetBrainId(9999999);
  Facade().CreateAI(other.get(), Spawn(eSovoAIType::Building, 1, 40.0f, 40.0f));
  // With the counter set to 9999999 the next building gets 10000001, not 10000000.
  EXPECT_EQ(created.back(), 10000001);
}

TEST_F(Brains, InitStartsTheContextAfresh) {
  Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  // The fixture's constructor has already run Init once, and each Init asks the host for the
  // constants again.
  EXPECT_EQ(constantsCalls, 1);
  Facade().Init(Object(), eSovoPeerType::MultiPlayerHost, 7, false);
  EXPECT_EQ(constantsCalls, 2);
  // The earlier brain is gone after the second Init, which is why the reference from Create is not
  // kept. Numbering starts again at 1.
  EXPECT_EQ(Facade().GetBrainListSize(Object()), 0);
  EXPECT_EQ(Facade().GetPeerType(Object()), eSovoPeerType::MultiPlayerHost);
  EXPECT_EQ(Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f)).BrainId(), 1);
}

TEST_F(Brains, APreviewPlaysTheStateItIsAskedFor) {
  SovoAIBrain& preview = Create(Spawn(eSovoAIType::Preview, 2, 0.0f, 0.0f));
  Tick();
  EXPECT_EQ(preview.CurState()->StateName(), eSovoAIState::Idle);
  Facade().PreviewState(Object(), preview.BrainId(), eSovoAIState::Destroyed, eSovoAIState::None,
                        eSovoAIState::None);
  // The request alone does not switch the state; the brain takes it up in the next tick.
  Tick();
  EXPECT_EQ(preview.CurState()->StateName(), eSovoAIState::Destroyed);
  // A preview state without a script ends its task at once; the brain picks the same state again.
  Tick(3);
  EXPECT_EQ(preview.CurState()->StateName(), eSovoAIState::Destroyed);
  // The preview is the first unit here and has the id 2000001, so id 1 matches no brain and the
  // call asserts.
  EXPECT_EQ(AssertionText([&] {
              Facade().PreviewState(Object(), 1, eSovoAIState::Idle, eSovoAIState::None, eSovoAIState::None);
            }),
            "brain != null");
}

TEST_F(Brains, AWallGroupSharesTheFirstWallsHpAndFallsAsOne) {
  params[8] = Unit(eSovoAIType::WallGroup);
  auto& first = static_cast<SovoAIBrain_Wall&>(Create(Spawn(eSovoAIType::Wall, 3, 10.0f, 10.0f)));
  params[9] = Unit(eSovoAIType::Wall, 2, 2, 800.0f, "Wall");
  auto& second = static_cast<SovoAIBrain_Wall&>(Create(Spawn(eSovoAIType::Wall, 9, 14.0f, 10.0f)));
  auto& group = static_cast<SovoAIBrain_WallGroup&>(Create(Spawn(eSovoAIType::WallGroup, 8, 0.0f, 0.0f)));
  group.AddWall(first);
  group.AddWall(second);
  // The life comes from the wall added first. It is neither the second wall's 800 nor the sum of
  // 1300, so the order of the AddWall calls matters.
  EXPECT_EQ(group.HP(), SovoFloat(500.0f));
  EXPECT_EQ(group.MaxHP(), SovoFloat(500.0f));
  // The group was spawned at (0, 0) but stands midway between its walls: (10 + 14) / 2 = 12.
  EXPECT_EQ(group.Position(), SovoVector2(12.0f, 10.0f));
  Param param;
  first.FillParam(param);
  // A wall reports its group through the target id field.
  EXPECT_EQ(param.m_Info.m_ATBInfo.m_TargetId, group.BrainId());

  EXPECT_TRUE(Facade().IsPointInWall(Object(), SovoVector2(10.0f, 10.0f)));
  EXPECT_FALSE(Facade().IsPointInWall(Object(), SovoVector2(20.0f, 20.0f)));
  EXPECT_TRUE(Facade().IsBuildingInBattleField(Object(), 12345));

  // A hit that takes the group's 500 HP brings both walls down with a finishing blow.
  AmmoParam hit;
  hit.m_BaseDamage = SovoFloat(500.0f);
  hit.m_BaseDamageScale = SovoFloat(1.0f);
  hit.m_DamageElementType = eSovoDamageElementType::True;
  CAmmoParam blow(hit);
  // The hit lands on the second wall, whose own 800 life would outlast 500 damage. It falls
  // because the group's 500 are used up. The call also rewrites the blow it is given, raising its
  // base damage to 999999, so the object cannot be reused as the original hit.
  second.TakeDamage(blow, nullptr);
  EXPECT_LE(group.HP(), SovoFloat::ZERO);
  EXPECT_EQ(blow.m_AmmoParam.m_BaseDamage, SovoWhole(999999));
  EXPECT_LE(first.HP(), SovoFloat::ZERO);
  EXPECT_LE(second.HP(), SovoFloat::ZERO);
  // Life is gone at once, but the change to the destroyed state takes a tick. After it the walls
  // no longer count for point queries.
  Tick();
  EXPECT_EQ(first.CurState()->StateName(), eSovoAIState::Destroyed);
  EXPECT_EQ(second.CurState()->StateName(), eSovoAIState::Destroyed);
  EXPECT_FALSE(Facade().IsPointInWall(Object(), SovoVector2(10.0f, 10.0f)));
}

TEST_F(Brains, AHugeFootprintFromOutsideCostsNoMoreThanTheMap) {
  // A replay may carry any sizes; they replace the unit's own. Only cells a map can hold are recorded.
  SpawningInfo huge = Spawn(eSovoAIType::Wall, 3, 20.0f, 20.0f);
  huge.m_SizeX = 2000000;
  huge.m_SizeZ = 2000000;
  Create(huge);
  // Both points lie inside the huge footprint around (20, 20). Only the first is on the map; the
  // second has a negative coordinate and was never recorded.
  EXPECT_TRUE(Facade().IsPointInWall(Object(), SovoVector2(0.0f, 49.0f)));
  EXPECT_FALSE(Facade().IsPointInWall(Object(), SovoVector2(-100.0f, 0.0f)));
}

TEST_F(Brains, AWallWeighsOnThePathGridUntilItFalls) {
  SovoPathManager& paths = Context().SovoPathManagerInstance();
  // The grid is set up and copied before the wall exists, so the copy holds the plain costs to
  // compare with.
  paths.Init(64, 64);
  const std::vector<int16_t> before = paths.GetMapInfo();
  auto& wall = static_cast<SovoAIBrain_Wall&>(Create(Spawn(eSovoAIType::Wall, 3, 10.0f, 10.0f)));
  // The wall at city (10, 10) stands at battle (17, 17) with a 2 x 2 footprint: cells 16 to 18.
  const int16_t free = before[0];
  // The footprint, cells 16 to 18, costs 250 more. A margin of two cells around it, corners
  // included, costs 125 more: 14 and 20 are still inside, 21 is free.
  EXPECT_EQ(paths.GetMapId(17, 17), free + 250);
  EXPECT_EQ(paths.GetMapId(16, 18), free + 250);
  EXPECT_EQ(paths.GetMapId(14, 17), free + 125);
  EXPECT_EQ(paths.GetMapId(20, 20), free + 125);
  EXPECT_EQ(paths.GetMapId(21, 17), free);
  wall.SetHP(SovoFloat::ZERO);
  Tick(2);
  EXPECT_EQ(wall.CurState()->StateName(), eSovoAIState::Destroyed);
  // Comparing the whole grid shows that the fallen wall took back exactly what it had added,
  // margin included.
  EXPECT_EQ(paths.GetMapInfo(), before);
}

}  // namespace
}  // namespace AILib::testing
