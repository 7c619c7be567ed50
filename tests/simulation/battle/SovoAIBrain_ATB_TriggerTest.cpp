/*
 * Tests the trigger units one kind at a time: a test starts a level, creates a trigger by hand,
 * gives it records and then either ticks until they fire or calls its checks directly. Records
 * name monsters and walls by their id in the level, so the tests enter units in the level
 * manager's tables under those ids before a record can find them. Secret records act at once,
 * while open ones go through an interlude that pauses the battle.
 */
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/path/SovoPathManager.h"

namespace AILib::testing {
namespace {

constexpr int32_t kTriggerKind = 900;
constexpr int32_t kWallKind = 901;

class SovoTriggerTest : public BattleFixture {
 public:
  SovoTriggerTest() {
    scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
    params[kWallKind] = Unit(eSovoAIType::Wall, 2, 2, 100.0f, "Wall");
    // Trigger units are chosen by their AI type; the host answers their parameters by it.
    Facade().SetAILibBrainParamReadHandler([this](const SpawningInfo& info, const std::string&) {
      // The kind id is tested before params is searched, so a unit spawned with kTriggerKind gets
      // plain parameters of its own AI type, and one fixture serves all trigger kinds.
      if (info.m_IdAI == kTriggerKind) return Unit(info.m_TypeAI);
      auto found = params.find(info.m_IdAI);
      return found == params.end() ? InputParam{} : found->second;
    });
  }

  // Kind must be the brain class that the given type creates, since the result is cast to it.
  // Sizes are in hundredths and are set before Create, so that the unit is built with them; the
  // default of 0 suits triggers without an area.
  template <class Kind>
  Kind& AddTrigger(eSovoAIType type, float x = 0.0f, float z = 0.0f, int32_t sizeX = 0, int32_t sizeZ = 0) {
    SpawningInfo info = Spawn(type, kTriggerKind, x, z);
    info.m_IsDefense = true;
    info.m_SizeX = sizeX;
    info.m_SizeZ = sizeZ;
    auto* trigger = dynamic_cast<Kind*>(&Create(info));
    EXPECT_NE(trigger, nullptr);
    return *trigger;
  }
  // The spawned monsters are defenders, so they do not count as the attackers that an area rule
  // looks for.
  static CSpawningInfo MonsterInfo(float x, float z) {
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kMonsterKind, x, z);
    info.m_IsDefense = true;
    info.m_RNum = 1;
    info.m_DropID = -1;
    return CSpawningInfo(info);
  }
  LELoaderManager& Level() { return Context().LEManager(); }
  // Checks before each tick, so a condition that already holds costs no time. Reaching the limit
  // is not reported: the caller has to assert what it waited for.
  void TickUntil(const std::function<bool()>& done, int32_t limit = 400) {
    for (int32_t i = 0; i < limit && !done(); ++i)
      Tick();
  }
};

// A secret unit appears in the trigger's callback; an open one 1.0 s into a spawning interlude whose main
// actor is the trigger, which the host can read while it runs. Time spent in the interlude does not count.
TEST_F(SovoTriggerTest, ATimeTriggerSpawnsSecretUnitsAtOnceAndOpenOnesInAnInterlude) {
  Start({}, "1_1_0");
  AddMonster(false, true);
  auto& trigger = AddTrigger<SovoAIBrain_ATB_TriggerTime>(eSovoAIType::ATBTriggerTimeSpawn);
  // Three cases in one unit: 71 is secret and due at 1 s, 72 is open and due at the same time, and
  // 73 is due at 30 s and must still be waiting at the end.
  trigger.AddTriggerData(
      std::make_shared<SovoTriggerData_WithSpawn_Time>(LETriggeredStyle::Secretly, 71, MonsterInfo(3, 3), 1));
  trigger.AddTriggerData(
      std::make_shared<SovoTriggerData_WithSpawn_Time>(LETriggeredStyle::Openly, 72, MonsterInfo(20, 20), 1));
  trigger.AddTriggerData(
      std::make_shared<SovoTriggerData_WithSpawn_Time>(LETriggeredStyle::Openly, 73, MonsterInfo(5, 5), 30));

  TickUntil([&] { return Level().GetPveMonster(71) != nullptr; });
  // Taken at the firing, to be compared with the same clock once the interlude is over.
  const SovoFloat firedAt = Context().SovoTimeInstance().Time_ATBUnpaused();
  EXPECT_GE(firedAt, SovoFloat(1.0f));
  EXPECT_LT(firedAt, SovoFloat(1.1f));
  ASSERT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeType(), eATBInterludeType::SomethingSpawned);
  EXPECT_EQ(Battle().InterludeActor(), &trigger);
  EXPECT_EQ(Level().GetPveMonster(72), nullptr);
  // Only 72 is pending: 71 already exists and 73 has not fired.
  EXPECT_EQ(Facade().GetATBInterludeUnSpawnedActorInfoCount(Object()), 1);
  SpawningInfo pending;
  EXPECT_TRUE(Facade().GetATBInterludeUnSpawnedActorInfo(Object(), 0, pending));
  EXPECT_EQ(pending.m_Position, SovoVector2(20.0f, 20.0f));
  // Index 1 is past the single pending unit, and the call answers false.
  EXPECT_FALSE(Facade().GetATBInterludeUnSpawnedActorInfo(Object(), 1, pending));

  // At 50 ticks a second, 49 ticks are 0.98 s, just short of the spawn; two more make 1.02 s.
  Tick(49);
  EXPECT_EQ(Level().GetPveMonster(72), nullptr);
  Tick(2);
  ASSERT_NE(Level().GetPveMonster(72), nullptr);
  EXPECT_EQ(Level().GetPveMonster(72)->Position(), SovoVector2(20.0f, 20.0f));
  TickUntil([&] { return !Battle().Paused(); });
  // Equal, not merely close: the unpaused clock stood still through the whole interlude.
  EXPECT_EQ(Context().SovoTimeInstance().Time_ATBUnpaused(), firedAt);
  Tick();
  ASSERT_NE(trigger.ListToTrigger(), nullptr);
  // The record left over is 73.
  EXPECT_EQ(trigger.ListToTrigger()->size(), 1u);
  EXPECT_EQ(trigger.ATBStateName(), eATBState::Trigger_Waiting);
}

TEST_F(SovoTriggerTest, ASpawnedMonsterOnATakenCellMovesToTheNearestFreeOne) {
  Start({}, "1_1_0");
  SovoPathManager& paths = Context().SovoPathManagerInstance();
  const SovoMapPoint cell = paths.GetMapPointFromPosition(SovoVector2(10.0f, 10.0f), 1, 1);
  // Cells are stored x by x, so the index is x * MapSizeZ + z; on a map 40 cells deep, cell (10,
  // 10) would be 410. The cell is marked as taken directly, without placing a unit.
  paths.GetMapInfo()[static_cast<size_t>(cell.x * paths.MapSizeZ() + cell.z)] = 100;
  auto record =
      std::make_shared<SovoTriggerData_WithSpawn>(LETriggeredStyle::Secretly, 5, 0, MonsterInfo(10, 10));
  // Asked before the spawn, so that the new monster cannot influence the answer.
  const std::optional<SovoMapPoint> free = paths.GetFreeMapPoint(cell.x, cell.z, 1, 1, 0);
  ASSERT_TRUE(free.has_value());
  // Several neighbours are equally near; this pins the one at x + 1 as the first choice.
  EXPECT_EQ(*free, (SovoMapPoint{cell.x + 1, cell.z}));
  // Spawn is called without a trigger. It also enters the monster in the level's table under the
  // record's id, 5.
  SovoTriggerData_WithSpawn::Spawn(Context(), *record);
  SovoAIBrain* monster = Level().GetPveMonster(5);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->Position(), paths.GetPositionFromMapPoint(free->x, free->z, 1, 1));
  // The record takes over the moved position as well, so whoever reads it later sees where the
  // monster really stands.
  EXPECT_EQ(record->m_SpawningInfo->m_SpawningInfo.m_Position, monster->Position());
}

// Corners come from the size in hundredths around the unit, borders included; All needs every living
// attacker inside and never holds without one.
TEST_F(SovoTriggerTest, AnAreaRuleCountsTheBorderAndNeedsALivingAttacker) {
  Start({}, "1_1_0");
  // Sizes of -400 and 200 stand for 4 by 2 city units. Half of each around (10, 10) gives corners
  // (8, 9) and (12, 11); the sign of a size does not swap the corners.
  auto& area = AddTrigger<SovoAIBrain_ATB_TriggerArea_Spawn>(eSovoAIType::ATBTriggerAreaSpawn, 10.0f, 10.0f,
                                                             -400, 200);
  EXPECT_EQ(area.CornerLeftBottom(),
            SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(8.0f, 9.0f)));
  EXPECT_EQ(area.CornerRightTop(),
            SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(12.0f, 11.0f)));
  SovoTriggerData_WithSpawn record(LETriggeredStyle::Secretly, 1, 0, MonsterInfo(0, 0));
  SovoAIBrain* who = nullptr;
  area.SetLEAreaTriggerType(LEAreaTriggerType::All);
  // No attacker exists yet, so All must not hold merely because nobody is outside.
  EXPECT_FALSE(area.ShouldTrigger(who, record));

  SovoAIBrain_ATB_Monster& onBorder = AddMonster(false);
  onBorder.SetPosition(area.CornerRightTop());
  SovoAIBrain_ATB_Monster& outside = AddMonster(false);
  // Only z is past the border, and by just 0.01, while x lies exactly on it.
  outside.SetPosition(area.CornerRightTop() + SovoVector2(0.0f, 0.01f));
  AddMonster(true).SetPosition(area.CornerLeftBottom() - SovoVector2(1.0f, 1.0f));  // defenders never count

  // One attacker is inside and one is not, which is too few for All but enough for Any below.
  EXPECT_FALSE(area.ShouldTrigger(who, record));
  area.SetLEAreaTriggerType(LEAreaTriggerType::Any);
  EXPECT_TRUE(area.ShouldTrigger(who, record));
  EXPECT_EQ(who, &onBorder);
  outside.SetPosition(area.CornerLeftBottom());
  area.SetLEAreaTriggerType(LEAreaTriggerType::All);
  EXPECT_TRUE(area.ShouldTrigger(who, record));
  // Both attackers are inside now, and the one added second is reported.
  EXPECT_EQ(who, &outside);
  // At zero HP both still stand inside, but neither counts as living any more.
  onBorder.SetHP(SovoFloat::ZERO);
  outside.SetHP(SovoFloat::ZERO);
  EXPECT_FALSE(area.ShouldTrigger(who, record));
}

// A death record waits while a named monster has not been spawned, and the dying defender's win check waits
// while the death trigger still names it.
TEST_F(SovoTriggerTest, DeathRecordsWaitForEveryNamedMonster) {
  Start({}, "1_1_0");
  auto& trigger = AddTrigger<SovoAIBrain_ATB_TriggerDeathSpawn>(eSovoAIType::ATBTriggerDeathSpawn);
  SovoAIBrain_ATB_Monster& first = AddMonster(true);
  Level().AddPveMonster(1, &first);
  // A null entry stands for a monster that the level knows but has not spawned yet.
  Level().AddPveMonster(2, nullptr);
  // The record names monsters 1 and 2; the last 0 is an empty slot.
  auto record = std::make_shared<SovoTriggerData_WithSpawn_Death>(LETriggeredStyle::Secretly, 9,
                                                                  MonsterInfo(2, 2), 1, 2, 0);
  trigger.AddTriggerData(record);
  EXPECT_TRUE(trigger.WillTriggerSomething(2));
  EXPECT_FALSE(trigger.WillTriggerSomething(3));
  // Naming monster 1 is not enough: nothing has fired, so nothing is being triggered.
  EXPECT_FALSE(trigger.IsTriggeringSomething(1));
  // Starts as non-null, so that the null found below shows that ShouldTrigger clears it when it
  // does not fire.
  SovoAIBrain* who = &first;
  first.SetHP(SovoFloat::ZERO);
  EXPECT_FALSE(trigger.ShouldTrigger(who, *record));
  EXPECT_EQ(who, nullptr);
  SovoAIBrain_ATB_Monster& second = AddMonster(true);
  Level().AddPveMonster(2, &second);
  // Both monsters can be found now, but the second is still alive.
  EXPECT_FALSE(trigger.ShouldTrigger(who, *record));
  second.SetHP(SovoFloat::ZERO);
  EXPECT_TRUE(trigger.ShouldTrigger(who, *record));
  // Once found, a monster is kept even if the level's table changes.
  Level().AddPveMonster(2, nullptr);
  EXPECT_TRUE(trigger.ShouldTrigger(who, *record));
}

// Secret walls fall at once, the first open wall leads a destroying interlude and later ones support it;
// a wall never spawned is skipped.
TEST_F(SovoTriggerTest, AWallTriggerDestroysSecretWallsAndShowsTheOpenOnes) {
  Start({}, "1_1_0");
  auto& trigger = AddTrigger<SovoAIBrain_ATB_TriggerWallDestroy>(eSovoAIType::ATBTriggerWallDestroy);
  // Creates a wall and enters it under its level id, since the trigger finds walls only through
  // the level.
  auto makeWall = [&](int32_t id, float x) {
    auto& wall = dynamic_cast<SovoAIBrain_Wall&>(Create(Spawn(eSovoAIType::Wall, kWallKind, x, 4.0f)));
    Level().AddPveWall(id, 0, &wall);
    return &wall;
  };
  SovoAIBrain_Wall* secret = makeWall(1, 2.0f);
  SovoAIBrain_Wall* open1 = makeWall(2, 6.0f);
  SovoAIBrain_Wall* open2 = makeWall(3, 10.0f);
  // The unknown wall 99 comes first and is open, so the test also shows that it does not take the
  // lead from wall 2.
  SovoAIBrain_ATB_TriggerWallDestroy::RecordList list{
      std::make_shared<SovoTriggerData_WallDestroy>(LETriggeredStyle::Openly, 99, 0, 0, 0),
      std::make_shared<SovoTriggerData_WallDestroy>(LETriggeredStyle::Secretly, 1, 0, 0, 0),
      std::make_shared<SovoTriggerData_WallDestroy>(LETriggeredStyle::Openly, 2, 0, 0, 0),
      std::make_shared<SovoTriggerData_WallDestroy>(LETriggeredStyle::Openly, 3, 0, 0, 0)};
  // Called directly and with no tick in between, so the secret wall has to fall within the call
  // itself.
  trigger.TriggerActionInATBCallback(&list);
  EXPECT_TRUE(secret->Destroyed());
  ASSERT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeType(), eATBInterludeType::SomethingDestroyed);
  EXPECT_EQ(Battle().InterludeActor(), static_cast<SovoAIBrain*>(open1));
  EXPECT_TRUE(Battle().CinematicsManager().IsASupportingActor(*open2));
  // The interlude has only begun, and the wall that leads it is still standing.
  EXPECT_FALSE(open1->Destroyed());

  SovoAIBrain_ATB_TriggerWallDestroy::RecordList missing{
      std::make_shared<SovoTriggerData_WallDestroy>(LETriggeredStyle::Openly, 99, 0, 0, 0)};
  // The earlier interlude is still on the stack, so the count is compared with its value before
  // the call and not with zero.
  const int32_t stack = Battle().InterludeStackCount();
  trigger.TriggerActionInATBCallback(&missing);
  EXPECT_EQ(Battle().InterludeStackCount(), stack);
}

// One hit sleeper wakes every sleeper of the trigger at the next poll.
TEST_F(SovoTriggerTest, HittingOneSleeperWakesTheWholeGroup) {
  Start({}, "1_1_0");
  SovoAIBrain_ATB_Monster& attacker = AddMonster(false, true);
  // Placed away from the area, so that the hit alone can wake the sleepers and not the attacker's
  // presence.
  attacker.SetPosition(SovoVector2(50.0f, 50.0f));
  auto& trigger =
      AddTrigger<SovoAIBrain_ATB_TriggerArea_WakeUp>(eSovoAIType::ATBTriggerAreaWakeUp, 0.0f, 0.0f, 100, 100);
  std::vector<SovoAIBrain_ATB_Monster*> sleepers;
  for (int32_t id = 1; id <= 2; ++id) {
    CSpawningInfo info = MonsterInfo(static_cast<float>(id), 2.0f);
    // The sleep state is part of the spawning info, so it has to be set before Create.
    info.m_SpawningInfo.m_SleepState = eSleepState::SleepStanding;
    auto& sleeper = dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info.m_SpawningInfo));
    Level().AddPveMonster(id, &sleeper);
    trigger.AddTriggerData(std::make_shared<SovoTriggerData_WakeUp>(id));
    sleepers.push_back(&sleeper);
  }
  // A few polls without a hit must leave the group asleep.
  Tick(5);
  EXPECT_EQ(sleepers[1]->SleepState(), eSleepState::SleepStanding);
  // The stranger is a defender too but is named by no record, so a hit on it must not be taken as
  // a hit on the group.
  SovoAIBrain_ATB_Monster& stranger = AddMonster(true);
  trigger.OnDefenderMonsterBeingHit(&attacker, &stranger);
  EXPECT_EQ(trigger.Attacker(), nullptr);
  // The hit only notes the attacker. The waking happens in a later poll, so the test has to tick
  // on.
  trigger.OnDefenderMonsterBeingHit(&attacker, sleepers[0]);
  EXPECT_EQ(trigger.Attacker(), &attacker);
  TickUntil([&] {
    return trigger.ListToTrigger()->empty() && trigger.ATBStateName() == eATBState::Trigger_Waiting;
  });
  EXPECT_EQ(sleepers[0]->SleepState(), eSleepState::Awake);
  // The second sleeper was never hit itself; its record woke it.
  EXPECT_EQ(sleepers[1]->SleepState(), eSleepState::Awake);
}

TEST_F(SovoTriggerTest, AnEndGameAreaHoldsOneRecordAndFiresOnce) {
  Start({}, "1_1_0");
  auto& area = AddTrigger<SovoAIBrain_ATB_TriggerArea_EndGame>(eSovoAIType::ATBTriggerAreaEndGame, 0.0f, 0.0f,
                                                               100, 100);
  // No record was added by the test: the unit brings its own.
  ASSERT_NE(area.ListToTrigger(), nullptr);
  EXPECT_EQ(area.ListToTrigger()->size(), 1u);
  // The city origin is the centre of the area and is converted, since monsters stand in battle
  // coordinates.
  AddMonster(false, true)
      .SetPosition(SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2()));
  TickUntil([&] { return area.ListToTrigger()->empty(); });
  // The wait above may also end at its limit, so this is the actual check. With the single record
  // gone, nothing is left to fire again.
  EXPECT_TRUE(area.ListToTrigger()->empty());
}

}  // namespace
}  // namespace AILib::testing

namespace AILib::testing {
namespace {

// Records that fire in one poll are acted on last-added first; a later record fires on its own, from the same
// unit.
TEST_F(SovoTriggerTest, RecordsFiringTogetherActInReverseOrderAndAUnitFiresAgainLater) {
  Start({}, "1_1_0");
  AddMonster(false, true);
  auto& trigger = AddTrigger<SovoAIBrain_ATB_TriggerTime>(eSovoAIType::ATBTriggerTimeSpawn);
  // Positions come from the ids, 71 to x 11, 72 to 12 and 73 to 13, so the three monsters do not
  // compete for a cell.
  for (const auto& [pveId, seconds] : {std::pair{71, 1}, std::pair{72, 1}, std::pair{73, 2}}) {
    trigger.AddTriggerData(std::make_shared<SovoTriggerData_WithSpawn_Time>(
        LETriggeredStyle::Secretly, pveId, MonsterInfo(static_cast<float>(pveId - 60), 3), seconds));
  }
  TickUntil([&] { return Level().GetPveMonster(71) != nullptr; });
  // Waiting for 71 is enough: it was added first and so is acted on last, when 72 must already
  // exist.
  ASSERT_NE(Level().GetPveMonster(72), nullptr);
  // The smaller brain id belongs to the monster created earlier, which shows the reversed order.
  EXPECT_LT(Level().GetPveMonster(72)->BrainId(), Level().GetPveMonster(71)->BrainId());
  EXPECT_EQ(Level().GetPveMonster(73), nullptr);
  TickUntil([&] { return Level().GetPveMonster(73) != nullptr; });
  EXPECT_GE(Context().SovoTimeInstance().Time_ATBUnpaused(), SovoFloat(2.0f));
  // One more tick lets the unit go back to waiting after the last spawn.
  Tick();
  EXPECT_EQ(trigger.ATBStateName(), eATBState::Trigger_Waiting);
  EXPECT_TRUE(trigger.ListToTrigger()->empty());
  EXPECT_TRUE(trigger.ListReady()->empty());
}

TEST_F(SovoTriggerTest, RecordsOfDeathAndTimeSpawnWithNoInitialHpAndEmptySlotsCountAsDead) {
  Start({}, "1_1_0");
  const SovoTriggerData_WithSpawn_Death death(LETriggeredStyle::Openly, 4, MonsterInfo(1, 1), 0, 0, 0);
  const SovoTriggerData_WithSpawn_Time time(LETriggeredStyle::Openly, 5, MonsterInfo(1, 1), 3);
  EXPECT_EQ(death.m_InitHp, 0);
  EXPECT_EQ(time.m_InitHp, 0);
  SovoTriggerByDeath none(0, 0, 0);
  // A zero id is an empty slot, so with three of them there is nothing left to wait for.
  EXPECT_TRUE(none.AllBrainsDestroyed(Context()));
  SovoTriggerByDeath one(7, 0, 0);
  // Id 0 matches because the second and third slots hold it.
  EXPECT_TRUE(one.IsDeathTrigger(0));
  EXPECT_TRUE(one.IsDeathTrigger(7));
  EXPECT_FALSE(one.IsDeathTrigger(8));
  // Monster 7 was never entered in this level, and an unknown monster counts as still to come, not
  // as dead.
  EXPECT_FALSE(one.AllBrainsDestroyed(Context()));
}

}  // namespace
}  // namespace AILib::testing
