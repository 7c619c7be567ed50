#include <gtest/gtest.h>

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/BattleGenerator.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuff.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask_ATB.h"

#include <algorithm>
#include <set>

namespace AILib::testing {
namespace {

constexpr int32_t kCombo = 20;
constexpr int32_t kHero = 600;
constexpr int32_t kFoe = 700;

// Whole battles through the facade alone, as the host drives them: a level of records, attackers placed on
// it, ticks until the referee ends the game, and the recording replayed on a fresh context.
class WholeBattleTest : public BattleHost {
 public:
  WholeBattleTest() {
    actions[kCombo] = Action(kCombo, 0);
    actions[kCombo].m_BasicActionParam.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
    actions[kCombo].m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
    actions[kCombo].m_BasicActionParam.m_DamageElementType = eSovoDamageElementType::True;
    params[kHero] = MonsterKind(kCombo, 100.0f, 40.0f);
    params[kFoe] = MonsterKind(kCombo, 100.0f, 40.0f);
  }

  // A level with one defender of `foe` kind facing the attackers.
  BattleInitInput& Level(const std::string& id, eWinCondition win = eWinCondition::DefeatAllEnemies,
                         int32_t seconds = 120) {
    BattleInitInput& input = levelData[id].initInput;
    input.m_LevelID = id;
    input.m_WinCondition = win;
    input.m_DurationSeconds = seconds;
    AddLevelMonster(id, 1, kFoe, 20.0f, 25.0f);
    auto spawn = AddRecord<LEData_SpawnPoint>(id, 1);
    spawn->m_PosX = 36.0f;
    spawn->m_PosZ = 25.0f;
    return input;
  }
  void Begin(const std::string& levelId) {
    Facade().StartRecord(Object());
    Facade().Init(Object(), eSovoPeerType::SinglePlayer, 4242, false);
    Facade().LoadLevel(Object(), eGameMode::Battle, levelId, false);
  }
  // The attacker, placed on the level's spawn point out of the defender's reach.
  SovoAIBrain_ATB_Monster& Hero(bool aiDriven = true) {
    return AddAttacker(kHero,
                       SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(36.0f, 25.0f)),
                       aiDriven);
  }
  // Ticks until `done` holds or the game ends.
  int32_t RunUntil(const std::function<bool()>& done, int32_t limit = 20000) {
    int32_t ticks = 0;
    for (; ticks < limit && !done() && !Result().m_GameEnded; ++ticks)
      Tick();
    return ticks;
  }
  // The recording so far, replayed on a fresh context, ends with the same result.
  void ExpectReplayMatches() {
    const GameResult played = Result();
    std::string failure;
    const GameResult replayed = ReplayBattle(Facade().EndRecord(Object()), failure);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(replayed.m_ResultKey, played.m_ResultKey);
    EXPECT_EQ(replayed.m_Win, played.m_Win);
    EXPECT_EQ(replayed.m_ReasonDefeated, played.m_ReasonDefeated);
  }
};

TEST_F(WholeBattleTest, ACostFreeComboWalksUpHitsAndKills) {
  Level("4_1_0");
  Begin("4_1_0");
  SovoAIBrain_ATB_Monster& hero = Hero();
  SovoAIBrain_ATB_Monster* foe = FindMonster(true, kFoe);
  ASSERT_NE(foe, nullptr);
  const SovoVector2 heroStart = hero.Position(), foeStart = foe->Position();
  RunUntil([&] { return foe->HP() < foe->MaxHP(); });
  EXPECT_LT(foe->HP(), foe->MaxHP()) << "the combo landed";
  EXPECT_TRUE(hero.Position() != heroStart || foe->Position() != foeStart) << "they walked into range first";
  RunUntil([] { return false; });
  const GameResult result = Result();
  ASSERT_TRUE(result.m_GameEnded);
  EXPECT_TRUE(foe->Destroyed() || hero.Destroyed());
  EXPECT_EQ(result.m_Win, foe->Destroyed());
  EXPECT_EQ(result.m_ReasonDefeated,
            result.m_Win ? eReasonDefeated::None : eReasonDefeated::AllMonsterKilled);
  EXPECT_NE(result.m_ResultKey, 0);
  ExpectReplayMatches();
}

TEST_F(WholeBattleTest, AManualAttackersTurnPausesTheBattleUntilItsInputArrives) {
  Level("4_2_0");
  Begin("4_2_0");
  SovoAIBrain_ATB_Monster& hero = Hero(false);
  SovoAIBrain_ATB_Monster& foe = *FindMonster(true, kFoe);
  RunUntil([&] { return Battle().InterludeType() == eATBInterludeType::PlayerMakeDecision; });
  ASSERT_EQ(Battle().InterludeActor(), &hero);
  const SovoFloat foeReadiness = foe.ActionReadinessPoint();
  const SovoFloat time = Referee().TimePassed();
  Tick(500);
  EXPECT_TRUE(hero.WaitingForInput());
  EXPECT_EQ(foe.ActionReadinessPoint(), foeReadiness) << "the battle stood still";
  EXPECT_EQ(Referee().TimePassed(), time);
  Facade().InputATBForInterludeActor(Object(), kCombo, foe.BrainId(), foe.BattleGridPosition());
  EXPECT_NE(Battle().InterludeType(), eATBInterludeType::PlayerMakeDecision);
  EXPECT_EQ(hero.Target(), &foe);
  RunUntil([&] { return foe.HP() < foe.MaxHP(); });
  EXPECT_LT(foe.HP(), foe.MaxHP());
  EXPECT_GT(Referee().TimePassed(), time);
  ExpectReplayMatches();
}

TEST_F(WholeBattleTest, SurrenderAndTimeUpReportTheirReasons) {
  params[kFoe].m_ATB.m_ATBSpeed = SovoFloat::ZERO;  // nobody is hurt before the end
  params[kHero].m_ATB.m_ATBSpeed = SovoFloat::ZERO;
  struct Case {
    eWinCondition win;
    bool surrender;
    bool won;
    eReasonDefeated reason;
  };
  for (const Case& c : {Case{eWinCondition::DefeatAllEnemies, true, false, eReasonDefeated::Surrender},
                        Case{eWinCondition::AtLeastOneAllySurvives, true, false, eReasonDefeated::Surrender},
                        Case{eWinCondition::DefeatAllEnemies, false, false, eReasonDefeated::NoTime},
                        Case{eWinCondition::AtLeastOneAllySurvives, false, true, eReasonDefeated::NoTime}}) {
    contextObject = SovoAILibInterface::CreateContext();
    levelData.clear();
    Level("4_3_0", c.win, 3);
    Begin("4_3_0");
    Hero();
    Tick(50);
    if (c.surrender) Facade().Surrender(Object());
    const int32_t ticks = RunUntil([] { return false; });
    const GameResult result = Result();
    ASSERT_TRUE(result.m_GameEnded);
    EXPECT_EQ(result.m_Win, c.won);
    EXPECT_EQ(result.m_ReasonDefeated, c.reason);
    if (!c.surrender) {
      EXPECT_EQ(ticks + 50, 3 * 50);
    }
    ExpectReplayMatches();
  }
}

TEST_F(WholeBattleTest, AFallenTeamIsRevivedOnceAndThenTheBattleIsLost) {
  params[kHero].m_MaxHP = SovoFloat(30.0f);
  params[kFoe].m_ATB.m_ATBSpeed = SovoFloat(30.0f);
  Level("4_4_0").m_NeedConfirmRespawn = true;
  Begin("4_4_0");
  SovoAIBrain_ATB_Monster& hero = Hero();
  RunUntil([&] { return !respawnQuestions.empty(); });
  ASSERT_EQ(respawnQuestions.size(), 1u);
  EXPECT_EQ(respawnQuestions[0], std::make_pair(0, std::string("4_4_0")));
  EXPECT_FALSE(Result().m_GameEnded) << "the referee waits for the answer";
  Facade().GiveRespawnYesNoResult(Object(), true);
  EXPECT_EQ(hero.HP(), hero.MaxHP());
  Tick();
  EXPECT_FALSE(hero.Destroyed());
  EXPECT_LT(hero.ActionReadinessPoint(), SovoFloat(30.0f));
  EXPECT_EQ(Referee().RespawnCount(), 1);
  EXPECT_TRUE(std::any_of(hero.BuffList()->begin(), hero.BuffList()->end(), [](const auto& buff) {
    return buff && buff->BuffId() == eSovoBuff::BuffComboShield;
  })) << "a revived monster is shielded";
  RunUntil([&] { return respawnQuestions.size() > 1; });
  ASSERT_EQ(respawnQuestions.size(), 2u);
  EXPECT_EQ(respawnQuestions[1].first, 1);
  Facade().GiveRespawnYesNoResult(Object(), false);
  Tick();
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_FALSE(result.m_Win);
  EXPECT_EQ(result.m_ReasonDefeated, eReasonDefeated::AllMonsterKilled);
  ExpectReplayMatches();
}

TEST_F(WholeBattleTest, ASecondLevelFollowsAWonFirstOne) {
  params[kFoe].m_MaxHP = SovoFloat(30.0f);
  Level("4_5_0").m_NextLevel = "4_5_1";
  Level("4_5_1");
  Begin("4_5_0");
  SovoAIBrain_ATB_Monster& hero = Hero();
  RunUntil([&] { return Result().m_LevelEnded; });
  GameResult result = Result();
  ASSERT_TRUE(result.m_LevelEnded);
  EXPECT_FALSE(result.m_GameEnded);
  Facade().LoadNextLevel(Object());
  EXPECT_EQ(Context().LEManager().LevelId(), std::optional<std::string>("4_5_1"));
  SovoAIBrain_ATB_Monster* second = FindMonster(true, kFoe);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->HP(), second->MaxHP());
  EXPECT_FALSE(hero.Destroyed());
  RunUntil([] { return false; });
  result = Result();
  ASSERT_TRUE(result.m_GameEnded);
  EXPECT_TRUE(result.m_Win);
  EXPECT_TRUE(second->Destroyed());
  ExpectReplayMatches();
}

// An attacker that falls as the first level is won plays its death on the next level's rebuilt path map,
// which never had its footprint: its death lifts nothing off the new map.
TEST_F(WholeBattleTest, AnAttackerWhoseDeathPlaysIntoTheNextLevelLeavesTheNewMapAlone) {
  params[kFoe].m_MaxHP = SovoFloat(30.0f);
  Level("4_12_0").m_NextLevel = "4_12_1";
  Level("4_12_1");
  Begin("4_12_0");
  Hero();
  SovoAIBrain_ATB_Monster& fallen = Hero();
  RunUntil([&] { return Result().m_LevelEnded; });
  ASSERT_TRUE(Result().m_LevelEnded);
  ASSERT_FALSE(fallen.Destroyed());
  SovoUtility::Damage(nullptr, fallen, fallen.HP(), false);  // a shot of the last turn, landing late
  ASSERT_TRUE(fallen.Destroyed());
  Facade().LoadNextLevel(Object());
  EXPECT_NO_THROW(RunUntil([] { return false; }));
  EXPECT_FALSE(fallen.PathInfoAdded());
  EXPECT_TRUE(Result().m_GameEnded);
}

// A combo of four attacks whose last names the first again plays each attack once: the chain stops at the
// repeat, short of a fifth attack, which a battle monster has no state for. Entered at its second attack.
TEST_F(WholeBattleTest, AComboThatLeadsBackIntoItselfEndsAtTheFirstRepeat) {
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t id = kCombo + i;
    actions[id] = actions[kCombo];
    actions[id].m_BasicActionParam.m_ActionId = id;
    actions[id].m_BasicActionParam.m_NextActionId = i < 3 ? id + 1 : kCombo;
  }
  params[kFoe].m_MaxHP = SovoFloat(5000.0f);  // standing through every attack, and never striking back
  params[kFoe].m_ATB.m_ATBSpeed = SovoFloat::ZERO;
  Level("4_6_0", eWinCondition::DefeatAllEnemies, 20);
  Begin("4_6_0");
  SovoAIBrain_ATB_Monster& hero = Hero(false);
  SovoAIBrain_ATB_Monster& foe = *FindMonster(true, kFoe);
  RunUntil([&] { return Battle().InterludeType() == eATBInterludeType::PlayerMakeDecision; });
  Facade().InputATBForInterludeActor(Object(), kCombo + 1, foe.BrainId(), foe.BattleGridPosition());
  EXPECT_EQ(hero.GetActionParamCount(), 4);
  const auto fourth = [&]() -> const SovoAITask_ATB_Action_Ready* {
    const auto* task = dynamic_cast<const SovoAITask_ATB_Action_Ready*>(hero.CurTask().get());
    return task && task->AttackIndex() == 3 && task->ActionStarted() ? task : nullptr;
  };
  RunUntil([&] { return fourth() != nullptr; });
  ASSERT_NE(fourth(), nullptr);
  EXPECT_EQ(fourth()->NextTask(), nullptr);
  RunUntil([] { return false; });
  EXPECT_TRUE(Result().m_GameEnded);
  ExpectReplayMatches();
}

// A player's monster that falls while the battle waits for its choice can make none: its decision ends, and
// its team fights on.
TEST_F(WholeBattleTest, AMonsterThatFallsWhileItsPlayerChoosesEndsTheWait) {
  Level("4_9_0");
  Begin("4_9_0");
  SovoAIBrain_ATB_Monster& hero = Hero(false);
  Hero();
  RunUntil([&] { return Battle().InterludeType() == eATBInterludeType::PlayerMakeDecision; });
  ASSERT_EQ(Battle().InterludeActor(), &hero);
  SovoUtility::Damage(nullptr, hero, hero.HP(), false);  // a blow from nowhere, as a shot of an earlier turn
  const SovoFloat time = Referee().TimePassed();
  Tick(100);
  EXPECT_NE(Battle().InterludeType(), eATBInterludeType::PlayerMakeDecision);
  EXPECT_GT(Referee().TimePassed(), time) << "the battle goes on";
}

// A mage's blow splashes the units beside its target; a melee blow without steps acts the moment it is made,
// before those units are added to it, and each acts at once too rather than wait for a parent that is done.
TEST_F(WholeBattleTest, TheUnitsBesideAMageBlowWithoutStepsAreSplashedWithIt) {
  constants.COMBO_PAUSE = true;  // a combo searches its area and pauses the battle
  params[kHero].m_AIClassType = static_cast<int32_t>(eSovoATBMonsterClass::Mage);
  params[kFoe].m_ATB.m_ATBSpeed = SovoFloat::ZERO;
  Level("4_10_0");
  AddLevelMonster("4_10_0", 2, kFoe, 20.0f, 26.0f);
  Begin("4_10_0");
  SovoAIBrain_ATB_Monster& hero = Hero();
  RunUntil([&] { return hero.GetActionAmmoListCount() > 1; });
  ASSERT_GT(hero.GetActionAmmoListCount(), 1) << "the blow and the splash";
  Tick();
  EXPECT_TRUE(hero.ActionAmmosAllDone());
  for (int32_t id : {1, 2}) {
    const SovoAIBrain* foe = Context().LEManager().GetPveMonster(id);
    ASSERT_NE(foe, nullptr);
    EXPECT_LT(foe->HP(), foe->MaxHP()) << id;
  }
  RunUntil([] { return false; });
  EXPECT_TRUE(Result().m_GameEnded) << "the blow's interlude ended";
}

// A one-hit combo of the inheriting type: its shot stays after the hit for a later hit of the action to call
// it back, and none comes. The combo's interlude calls it back once the combo is over; it flies back (with
// the steps of its recall, or at once when it has none), and the interlude and the battle end.
TEST_F(WholeBattleTest, TheShotOfAOneHitInheritingComboFliesBackAndItsInterludeEnds) {
  constants.COMBO_PAUSE = true;  // the combo holds the battle until its shots are done
  params[kFoe].m_MaxHP = SovoFloat(5000.0f);
  params[kFoe].m_ATB.m_ATBSpeed = SovoFloat::ZERO;
  params[kHero].m_AmmoType = eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward;
  params[kHero].SetAmmoSpeed(SovoFloat(4.0f));
  for (const std::string script : {"Shot", ""}) {
    SCOPED_TRACE("script '" + script + "'");
    contextObject = SovoAILibInterface::CreateContext();
    levelData.clear();
    params[kHero].m_AmmoConfig = script;
    Level("4_11_0", eWinCondition::DefeatAllEnemies, 20);
    Begin("4_11_0");
    SovoAIBrain_ATB_Monster& hero = Hero();
    SovoAIBrain_Ammo* shot = nullptr;
    RunUntil([&] {
      if (hero.GetActionAmmoListCount() > 0) shot = dynamic_cast<SovoAIBrain_Ammo*>(hero.GetActionAmmo(0));
      return shot != nullptr;
    });
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->AmmoType(), eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward);
    std::set<eSovoAIState> states;
    RunUntil([&] {
      states.insert(shot->CurState()->mStateName);
      return shot->Destroyed();
    });
    EXPECT_TRUE(shot->Destroyed());
    EXPECT_TRUE(shot->ActionApplied());
    EXPECT_TRUE(states.contains(eSovoAIState::Idle)) << "it stayed after its hit";
    EXPECT_TRUE(states.contains(eSovoAIState::AmmoFlyingBackward));
    EXPECT_EQ(states.contains(eSovoAIState::AmmoAction2), !script.empty());
    RunUntil([&] { return !Battle().Paused(); });
    EXPECT_FALSE(Battle().Paused()) << "the combo's interlude ended";
    RunUntil([] { return false; });
    const GameResult result = Result();
    ASSERT_TRUE(result.m_GameEnded);
    EXPECT_EQ(result.m_ReasonDefeated, eReasonDefeated::NoTime);
    ExpectReplayMatches();
  }
}

// A wall the attackers brought down is not felled a second time when its destroy trigger fires.
TEST_F(WholeBattleTest, AFallenWallIsNotFelledAgain) {
  Level("4_8_0");
  AddLevelWall("4_8_0", 1, kWallKind, 30.0f, 10.0f);
  Begin("4_8_0");
  SovoAIBrain_Wall* wall = Context().LEManager().GetPveWall(1);
  ASSERT_NE(wall, nullptr);
  SovoUtility::DestroyWallBrain(*wall);
  Tick(3);
  ASSERT_TRUE(wall->Destroyed());
  EXPECT_NO_THROW({
    SovoUtility::DestroyWallBrain(*wall);
    Tick(3);
  });
  EXPECT_TRUE(wall->Destroyed());
}

}  // namespace
}  // namespace AILib::testing
