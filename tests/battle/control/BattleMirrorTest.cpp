// The client's mirror of a battle: the monster mirror's setters and name letters, the teams' action points,
// the battle time's rule for the engine's time scale, the ticker, and the driver's spawning and reset
// countdown.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ATBattleTicker.h"
#include "battle/control/BattleTeam.h"
#include "battle/control/TestAction.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/driver/TorvATBReplayDemo.h"
#include "battle/host/data/HostAssets.h"
#include "city/scene/CityManager.h"
#include "collection/model/MonAttributes.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/services/Services.h"
#include "simulation/facade/SovoAILibInterface.h"

// The mirror's idle marker and its per-frame update, which a unit test cannot reach through the simulation
// (a brain does not stay asleep there long enough to earn a marker).
struct ATBMonsterInfoMarkers {
  static engine::Ref<engine::SceneObject>& Idle(ATBMonsterInfo& info) { return info.fxIdle; }
  static void Update(ATBMonsterInfo& info) { info.UpdateIdleAndAlert(); }
};

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIState;
using AILib::eSovoAIType;
using battlecontrol::testing::TestAction;
using eState = ATBMonsterInfo::eState;

// Battle monsters of kind 5 ("Five") whose brains the simulation makes without a level.
class BattleMirror : public ::testing::Test, protected AgentScene {
 protected:
  BattleMirror() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    ATBMonsterInfo::ClearNameSuffixes();
  }
  ~BattleMirror() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster); }

  ATBMonsterInfo& Mirror(float x = 2) {
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, x, 2));
    if (!monster) throw std::runtime_error("no battle monster");
    return monster->AddComponent<ATBMonsterInfo>();
  }

  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(BattleMirror, TwoMonstersOfOneKindAreLetteredAndANewBattleStartsTheLettersAgain) {
  ATBMonsterInfo& first = Mirror(2);
  EXPECT_EQ(first.NameSuffix(), "");  // alone of its kind: no letter
  ATBMonsterInfo& second = Mirror(4);
  EXPECT_EQ(first.NameSuffix(), " A");
  EXPECT_EQ(second.NameSuffix(), " B");
  EXPECT_EQ(second.Name(), second.Attributes()->Name() + " B");

  // The driver empties the registry when the next battle starts: earlier battles' monsters no longer count.
  auto& demo = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  demo.StateMachine().Update();
  demo.DataIsReady();
  ASSERT_EQ(demo.GetCurState(), TorvATBDemo::eTorvDemoGameState::LoadWorld);
  EXPECT_EQ(ATBMonsterInfo::NameSuffixCount(5), 0u);
  ATBMonsterInfo& next = Mirror(6);
  EXPECT_EQ(next.NameSuffix(), "");
  EXPECT_EQ(ATBMonsterInfo::NameSuffixCount(5), 1u);

  // So does a replay.
  Mirror(8);
  m_Scene.Create("Replay").AddComponent<TorvATBReplayDemo>();
  EXPECT_EQ(ATBMonsterInfo::NameSuffixCount(5), 0u);
}

TEST_F(BattleMirror, HpIsClampedTheFirstZeroRecordsTheDeathAndEqualValuesRaiseNothing) {
  ATBMonsterInfo& info = Mirror();
  std::vector<std::pair<float, float>> hp;
  std::vector<std::pair<eState, eState>> states;  // (new, old), with the state read inside the event
  std::vector<eState> seenDuring;
  info.OnHPChanged.Add(this, [&](ATBMonsterInfo&, float now, float before) { hp.emplace_back(now, before); });
  info.OnStateChanged.Add(this, [&](ATBMonsterInfo& monster, eState now, eState before) {
    states.emplace_back(now, before);
    seenDuring.push_back(monster.CurrentState());
  });

  info.SetCurrentHP(40);
  info.SetCurrentHP(40);
  info.SetCurrentHP(-5);
  const float diedAt = info.TimeOfDeath();
  Frames(3);  // the mirror reads the simulation's HP again, which is still alive: no second death
  info.SetCurrentHP(0);
  info.SetCurrentHP(-1);

  ASSERT_GE(hp.size(), 2u);
  EXPECT_EQ(hp.at(0), std::make_pair(40.0f, hp.at(0).second));
  EXPECT_EQ(hp.at(1), std::make_pair(0.0f, 40.0f));
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.at(0), std::make_pair(eState::Dead, eState::Idle));
  EXPECT_EQ(seenDuring.at(0), eState::Idle);  // subscribers still see the old state
  EXPECT_EQ(info.CurrentState(), eState::Dead);
  EXPECT_EQ(info.TimeOfDeath(), diedAt);
  EXPECT_EQ(info.CurrentHP(), 0.0f);
  info.SetCurrentHP(std::numeric_limits<float>::infinity());
  EXPECT_EQ(info.CurrentHP(), std::numeric_limits<float>::max());
}

TEST_F(BattleMirror, ASleeperFelledBeforeItWokeTakesItsIdleMarkerDownWithIt) {
  ATBMonsterInfo& info = Mirror();
  engine::SceneObject& marker = m_Scene.Create("fx_idle", &info.Object());
  const engine::Ref<engine::SceneObject> held(marker);
  ATBMonsterInfoMarkers::Idle(info) = held;

  ATBMonsterInfoMarkers::Update(info);  // alive and not yet awake: the marker stays
  EXPECT_EQ(ATBMonsterInfoMarkers::Idle(info).Get(), &marker);

  info.SetCurrentHP(0);
  ATBMonsterInfoMarkers::Update(info);
  EXPECT_EQ(ATBMonsterInfoMarkers::Idle(info).Get(), nullptr);
  Frames(1);  // the queued destruction runs at the end of the frame
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_EQ(info.Object().Find("fx_idle"), nullptr);
}

TEST_F(BattleMirror, APreparedActionIsAnnouncedEveryTimeEvenWhenItIsTheSame) {
  ATBMonsterInfo& info = Mirror();
  TestAction strike(101, 1, ATBAction::eTargetType::Enemy_TargetCentered);
  int announced = 0;
  info.OnPrepActionChanged.Add(this, [&](ATBAction* action) {
    EXPECT_EQ(action, &strike);
    ++announced;
  });
  info.PrepAction(&strike, nullptr);
  info.SetPreparingAction(&strike);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(info.LastActionSelected(), &strike);
}

TEST_F(BattleMirror, ActiveAnimationStatesCountTheDeathForTwoSecondsAndMovesOnlyWhenAsked) {
  struct Case {
    eSovoAIState state;
    bool withMoves, result;
  };
  const Case cases[] = {
      {eSovoAIState::ATB_Being_Hit, false, true},
      {eSovoAIState::ATB_Ready_Interlude_Combo, false, true},
      {eSovoAIState::ATB_Prepare_To_Ready, false, true},
      {eSovoAIState::ATB_Ready_Movement, false, false},
      {eSovoAIState::ATB_Ready_Movement, true, true},
      {eSovoAIState::ATB_Retreat_After_Ready_Action, true, true},
      {eSovoAIState::Idle, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ATBMonsterInfo::IsActiveAnimAIState(c.state, c.withMoves, 0), c.result)
        << static_cast<int>(c.state);
  EXPECT_TRUE(ATBMonsterInfo::IsActiveAnimAIState(eSovoAIState::Destroyed, false, 1.5f));
  EXPECT_FALSE(ATBMonsterInfo::IsActiveAnimAIState(eSovoAIState::Destroyed, false, 2.0f));
}

TEST_F(BattleMirror, AResyncKeepsTheModelControllerSubscribed) {
  ATBMonsterInfo& info = Mirror();
  ModelStateController* model = info.ModelController();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->MonsterInfo(), &info);
  const size_t before = info.OnBuffAdded.Count();
  ASSERT_GE(before, 1u);

  // What the battle manager does to a mirror it meets again.
  info.RemoveAllEventListeners();
  EXPECT_EQ(info.OnBuffAdded.Count(), 0u);
  info.RebindModelController();
  EXPECT_EQ(info.OnBuffAdded.Count(), before);
  EXPECT_EQ(info.OnStateChanged.Count(), 1u);
  info.RebindModelController();  // a second bind does not subscribe twice
  EXPECT_EQ(info.OnBuffAdded.Count(), before);
}

TEST_F(BattleMirror, TheManagerFilesMonstersByTheirSideAndAnswersTheirValidTargets) {
  auto& manager = m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  ATBMonsterInfo& mine = Mirror(2);
  ATBMonsterInfo& friendOfMine = Mirror(4);
  Frames(2);  // the manager starts and syncs; both monsters are on the attacking side
  ASSERT_TRUE(manager.MonstersSynced());
  ASSERT_EQ(manager.Ally()->MonsterInfos().size(), 2u);
  EXPECT_TRUE(manager.Enemy()->MonsterInfos().empty());
  EXPECT_TRUE(mine.IsAlly());
  EXPECT_FALSE(mine.IsEnemy());
  EXPECT_EQ(manager.GetAllyMonsterInfoByIndex(1).Get(), &friendOfMine);
  EXPECT_FALSE(manager.GetAllyMonsterInfoByIndex(2));

  TestAction heal(201, 1001, ATBAction::eTargetType::OtherAlly);
  heal.SetOwner(&mine);
  std::vector<engine::Ref<ATBMonsterInfo>> others = heal.GetValidTargets();
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others.at(0).Get(), &friendOfMine);
  friendOfMine.SetCurrentHP(0);
  EXPECT_TRUE(heal.GetValidTargets().empty());  // the fallen are no targets
  TestAction self(202, 1001, ATBAction::eTargetType::Self);
  self.SetOwner(&mine);
  ASSERT_EQ(self.GetValidTargets().size(), 1u);
  EXPECT_EQ(manager.Ally()->GetLivingMonsters().size(), 1u);
  EXPECT_EQ(manager.Ally()->GetCinematicallyLivingMonsters().size(), 2u);  // not Destroyed in the simulation
}

TEST(BattleTeamPoints, TheEventFiresOnlyWhenTheWholeNumberOfPointsChanges) {
  BattleTeam team(true);
  std::vector<int32_t> raised;
  team.OnActionPtsChanged.Add(&team, [&](int32_t whole) { raised.push_back(whole); });
  team.SetActionPtsCurrent(2.99f);
  team.SetActionPtsCurrent(3.0f);
  team.SetActionPtsCurrent(3.4f);
  EXPECT_EQ(team.ActionPtsCurrent(), 3.4f);
  EXPECT_EQ(raised, (std::vector<int32_t>{2, 3}));
  team.Reset();
  EXPECT_EQ(team.ActionPtsCurrentInt(), 0);
  team.SetActionPtsCurrent(0.5f);
  EXPECT_EQ(raised.size(), 2u);  // neither the reset nor half a point is announced
}

TEST(BattleTime, TheEngineScaleIsSpeedTimesScaleOrZeroWhilePausedAndTheClockIgnoresTheScale) {
  engine::Scene scene;
  engine::Time& time = scene.GetTime();
  ATBBattleTime battle;
  battle.SetATBSpeed(2);
  EXPECT_FLOAT_EQ(time.TimeScale(), 2);
  battle.SetPaused(true);
  battle.SetATBSpeed(3);
  battle.SetATBTimeScale(0.5f);
  EXPECT_FLOAT_EQ(time.TimeScale(), 0);  // values change, the engine stays stopped
  scene.Frame(0.1f);
  battle.Update();
  EXPECT_EQ(battle.ATBUnscaledTime(), 0);
  EXPECT_EQ(battle.ATBUnscaledDeltaTime(), 0);
  battle.SetPaused(false);
  EXPECT_FLOAT_EQ(time.TimeScale(), 1.5f);
  const float before = battle.ATBUnscaledTime();
  scene.Frame(0.1f);
  battle.Update();
  // The slow motion does not slow the battle clock: a real tenth of a second at speed 3.
  EXPECT_NEAR(battle.ATBUnscaledDeltaTime(), 0.3f, 1e-5f);
  EXPECT_NEAR(battle.ATBUnscaledTime() - before, 0.3f, 1e-5f);
}

struct CountingTickable : ATBattleTickable {
  void Update() override { ++ticks; }
  int ticks = 0;
};

TEST(BattleTicker, OneTickerLivesTicksEachTickableOnceAndTheListOutlivesIt) {
  engine::Scene scene;
  ATBattleTicker::ClearTickable();
  ATBattleTicker& stray = scene.Create("Stray").AddComponent<ATBattleTicker>();
  engine::Ref<ATBattleTicker> strayRef(&stray);
  ATBattleTicker& ticker = ATBattleTicker::instance();
  EXPECT_FALSE(strayRef);  // the stray one went
  EXPECT_EQ(&ATBattleTicker::instance(), &ticker);
  EXPECT_EQ(ticker.Object().Name(), "ATBattleTicker");

  CountingTickable tickable;
  ATBattleTicker::AddTickable(tickable);
  ATBattleTicker::AddTickable(tickable);
  scene.Frame(1.0f / 30);
  EXPECT_EQ(tickable.ticks, 1);
  engine::DestroyImmediate(ticker.Object());
  EXPECT_EQ(ATBattleTicker::Tickables().size(), 1u);
  ATBattleTicker::ClearTickable();
  EXPECT_TRUE(ATBattleTicker::Tickables().empty());
}

}  // namespace

namespace {

class BattleSpawning : public ::testing::Test, protected AgentScene {
 protected:
  BattleSpawning() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Attackers = TorvATBDemo::s_MonsterAttackers;
    m_Defenders = TorvATBDemo::s_MonsterDefenders;
  }
  ~BattleSpawning() override {
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
    TorvATBDemo::s_MonsterAttackers = m_Attackers;
    TorvATBDemo::s_MonsterDefenders = m_Defenders;
  }
  static MonsterToSpawn Record(int32_t id) {
    return MonsterToSpawn(id, 1, "", 1, 0, 1, 1, 1, nullptr, std::nullopt);
  }

  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
  std::vector<MonsterToSpawn> m_Attackers, m_Defenders;
};

TEST_F(BattleSpawning, RecordsWithoutAMonsterAreSkippedAndASecondPassMakesNothing) {
  TorvATBDemo::s_MonsterAttackers = {Record(0), Record(5), Record(5)};
  TorvATBDemo::s_MonsterDefenders = {Record(5)};
  auto& demo = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  auto* spawn = dynamic_cast<TorvATBDemo::State_SpawnMonsters*>(
      demo.StateMachine().GetState(TorvATBDemo::eTorvDemoGameState::SpawnMonsters));
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->ProcessMonsters());
  EXPECT_EQ(TorvATBDemo::s_MonsterAttackers.at(0).m_BrainId, 0);  // no monster: nothing asked for it
  EXPECT_GT(TorvATBDemo::s_MonsterAttackers.at(1).m_BrainId, 0);
  EXPECT_GT(TorvATBDemo::s_MonsterAttackers.at(2).m_BrainId, 0);
  EXPECT_GT(TorvATBDemo::s_MonsterDefenders.at(0).m_BrainId, 0);
  EXPECT_EQ(demo.AttackerList().size(), 2u);
  EXPECT_EQ(demo.DefenderList().size(), 1u);
  const size_t agents = m_Scene.FindComponents<SovoAILibOstraAgent>().size();
  EXPECT_TRUE(spawn->ProcessMonsters());
  EXPECT_EQ(m_Scene.FindComponents<SovoAILibOstraAgent>().size(), agents);
}

TEST_F(BattleSpawning, AMemberThatCannotBeMadeStopsThePassAndIsReportedOnce) {
  TorvATBDemo::s_MonsterAttackers = {Record(5), Record(77)};  // 77 has no rows
  TorvATBDemo::s_MonsterDefenders = {Record(5)};
  auto& demo = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  auto* spawn = dynamic_cast<TorvATBDemo::State_SpawnMonsters*>(
      demo.StateMachine().GetState(TorvATBDemo::eTorvDemoGameState::SpawnMonsters));
  for (int pass = 0; pass < 3; ++pass)
    EXPECT_FALSE(spawn->ProcessMonsters());
  EXPECT_EQ(demo.AttackerList().size(), 1u);  // the first member once, not again each pass
  EXPECT_EQ(TorvATBDemo::s_MonsterDefenders.at(0).m_BrainId, 0);  // defenders wait for the attackers
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "77"), 1);
}

// The spawning step with the city ready: a member that cannot be made is tried again alone, frame after
// frame, while the level stays loaded with the members already made.
TEST_F(BattleSpawning, TheLevelIsLoadedOnceWhileAFailingMemberIsTriedAgain) {
  TorvATBDemo::s_MonsterAttackers = {Record(5), Record(77)};
  TorvATBDemo::s_MonsterDefenders = {Record(5)};
  TorvATBDemo::s_LevelId.clear();
  // The host's level loader, counted.
  AILib::SovoAILibInterface& facade = AILib::SovoAILibInterface::Instance();
  const AILib::SovoAILibInterface::SovoAILoadLevelHandler loader = facade.AILibLoadLevelHandler();
  int loads = 0;
  facade.SetAILibLoadLevelHandler([&](auto mode, const std::string& id, const auto& input) {
    ++loads;
    return loader(mode, id, input);
  });
  auto& demo = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  TorvATBDemo::FSM& fsm = demo.StateMachine();
  fsm.Update();
  fsm.ChangeState(TorvATBDemo::eTorvDemoGameState::SpawnMonsters);
  const bool cityWas = CityManager::sInitReady;
  CityManager::sInitReady = true;
  for (int frame = 0; frame < 4; ++frame)
    fsm.Update();
  CityManager::sInitReady = cityWas;
  facade.SetAILibLoadLevelHandler(loader);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(demo.GetCurState(), TorvATBDemo::eTorvDemoGameState::SpawnMonsters);
  const int32_t first = TorvATBDemo::s_MonsterAttackers.at(0).m_BrainId;
  ASSERT_GT(first, 0);
  AILib::Param param;
  EXPECT_TRUE(facade.GetParam(Context(), first, param));
  EXPECT_EQ(demo.AttackerList().size(), 1u);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "77"), 1);
}

// Outside the running battle a made monster changes nothing; inside it the mirror is rebuilt next update,
// and a countdown of 3 (a revive) runs out on the third update. Data arriving late are ignored.
TEST_F(BattleSpawning, TheResetCountdownRunsInTheBattleAndLateDataAreIgnored) {
  auto& demo = m_Scene.Create("Root").AddComponent<TorvATBDemo>();
  TorvATBDemo::FSM& fsm = demo.StateMachine();
  fsm.Update();
  demo.AddMonsterCallBack();
  demo.AddWallCallBack();
  EXPECT_EQ(demo.NeedReset(), 0);
  fsm.ChangeState(TorvATBDemo::eTorvDemoGameState::InGame);
  demo.DataIsReady();
  EXPECT_EQ(demo.GetCurState(), TorvATBDemo::eTorvDemoGameState::InGame);
  demo.AddWallCallBack();
  EXPECT_EQ(demo.NeedReset(), 1);
  fsm.Update();
  EXPECT_EQ(demo.NeedReset(), 0);
  demo.SetNeedReset(3);
  std::vector<int32_t> left;
  for (int update = 0; update < 3; ++update) {
    fsm.Update();
    left.push_back(demo.NeedReset());
  }
  EXPECT_EQ(left, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(demo.GetCurState(), TorvATBDemo::eTorvDemoGameState::InGame);
}

// The key and language files of a language whose one text is the given one.
class OneText final : public engine::Resources {
 public:
  OneText(std::string key, std::string text) : m_Key(std::move(key)), m_Text(std::move(text)) {}
  bool Exists(std::string_view path) const override { return Read(path).has_value(); }
  std::optional<std::string> Read(std::string_view path) const override {
    if (path == "TEXT/" + std::string(TextManager::HEADERNAME)) return File(m_Key);
    if (path == "TEXT/" + TextManager::FILENAME[TextManager::EN]) return File(m_Text);
    return std::nullopt;
  }
  std::vector<std::string> List(std::string_view) const override { return {}; }

 private:
  // One ASCII string: a count of 1, the byte length, then UTF-16LE.
  static std::string File(const std::string& ascii) {
    std::string bytes{'\1', '\0', '\0', '\0', static_cast<char>(ascii.size() * 2)};
    for (char c : ascii)
      bytes += {c, '\0'};
    return bytes;
  }
  std::string m_Key, m_Text;
};

TEST_F(BattleMirror, TheNameIsTheLanguagesTextOfTheListRowsKeyAndTheKeyWhereTheLanguageHasNone) {
  const std::string key = "Monster_Five_Name";
  m_Files.Put("tMonsters", {MonsterFiveRow("5", key)});
  ATBMonsterInfo& first = Mirror(2);
  Mirror(4);
  ASSERT_EQ(first.Attributes()->Name(), key);
  EXPECT_EQ(first.Name(), key + " A") << "no language loaded";

  OneText texts(key, "Fivelet");
  engine::ServiceSet set = engine::Services::Installed();
  set.resources = &texts;
  engine::ScopedServices withTexts(set);
  TextManager& language = TextManager::GetInstance();
  language.Clear();
  ASSERT_TRUE(language.LoadLanguage(TextManager::EN));
  EXPECT_EQ(first.Name(), "Fivelet A");
  language.Clear();
}

}  // namespace
