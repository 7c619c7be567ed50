// The tutorial's hold on a running battle: a player who beats an enemy before the lessons up to the awaited
// skill are over goes straight to the battle's last dialogue, and a pause holds the monsters' animations
// except in that dialogue.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/control/TestAction.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/TablesForTests.h"
#include "datatables/format/TableWriter.h"
#include "engine/animation/Animator.h"
#include "engine/services/Services.h"
#include "platform/standins/StandInNotifications.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using State = eTutorialState;

// step, next step, sub-step, next sub-step, start, action, value, finish, finish value, delay, key step.
// Step 58 waits in 610 for a tap on the skill button, step 60 for the skill to be over; both end in their
// last dialogue, 612.
const ConfigLib::TableWriter::Rows kSkillLessonRows = {
    {"55", "58", "551", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"58", "60", "610", "612", "0", "0", "0", "16", "0", "0", "0"},
    {"58", "60", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
    {"60", "0", "610", "612", "8", "0", "0", "0", "0", "0", "0"},
    {"60", "0", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
    // Step 56 waits in 606 for the first strike, step 54 in 607 for the skill's words to be due; a guard
    // that beats the invader before then takes either to the last dialogue.
    {"53", "56", "531", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"56", "60", "606", "607", "0", "0", "0", "13", "0", "0", "0"},
    {"56", "60", "607", "612", "7", "1", "0", "1", "0", "0", "0"},
    {"56", "60", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
    {"52", "54", "521", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"54", "60", "607", "612", "7", "1", "0", "1", "0", "0", "0"},
    {"54", "60", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
    // Step 59 talks in 601 (bringing the invader ashore) and starts the defence battle in 604.
    {"57", "59", "571", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"59", "0", "601", "604", "0", "1", "6011", "0", "0", "0", "0"},
    {"59", "0", "604", "0", "0", "6", "0", "0", "0", "0", "0"},
    // Step 62's move lesson, 608, starts on the player's turn and waits for the guard at the marked spot.
    {"49", "62", "491", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"62", "0", "608", "609", "5", "0", "0", "15", "0", "0", "0"},
    {"62", "0", "609", "0", "0", "0", "0", "0", "0", "0", "0"},
};

class TutorialInBattle : public ::testing::Test, protected AgentScene {
 protected:
  TutorialInBattle() {
    m_Files.Put("tTutorial", kSkillLessonRows, 11);
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_PreviousPreview =
        SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Preview, &agents::detail::MakeAgent<CountingAgent>);
    m_Battle = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    m_Tutorial.Reset();
  }
  ~TutorialInBattle() override {
    ATBattleManager::ReleaseInstance();
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Preview, m_PreviousPreview);
  }

  // A battle monster whose one animator the agent drives.
  engine::Animator& Monster(float x, bool enemy) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = enemy;
    engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(spawn);
    if (!object) throw std::runtime_error("no battle monster");
    engine::Animator& animator = object->AddComponent<engine::Animator>();
    object->GetComponent<CountingAgent>()->AddAnimator(animator);
    return animator;
  }
  ATBMonsterInfo& Enemy() {
    if (m_Battle->Enemy()->MonsterInfos().empty()) throw std::runtime_error("no enemy mirrored");
    return *m_Battle->Enemy()->MonsterInfos().front();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      m_Tutorial.Update();
    }
  }
  static bool BattlePaused() { return SovoOstraLibInterface::Instance().Platform()->Pause(); }

  platform::StandInAnalytics m_Analytics;
  engine::ScopedServices m_Services{{.analytics = &m_Analytics}};
  TutorialManager m_Tutorial;
  ATBattleManager* m_Battle = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousPreview = nullptr;
};

std::vector<float> Floats(const std::optional<std::vector<AILib::SovoFloat>>& list) {
  std::vector<float> out;
  if (list)
    for (AILib::SovoFloat value : *list)
      out.push_back(value.floatValue());
  return out;
}

TEST_F(TutorialInBattle, AFallenEnemyTakesAnyLessonFromTheFirstStrikeToTheSkillStraightToTheLastDialogue) {
  struct Case {
    int stored;  // the step before the battle's step
    int lesson;
    State waiting;
  };
  Monster(2, false);
  Monster(8, true);
  Tick(2);  // the battle mirrors its monsters
  for (const Case c : {Case{55, 610, State::WaitForFinish}, Case{58, 610, State::WaitForStart},
                       Case{53, 606, State::WaitForFinish}, Case{52, 607, State::WaitForStart}}) {
    Enemy().SetCurrentHP(100);
    m_Tutorial.ParseDataFromServer(c.stored);
    ASSERT_EQ(m_Tutorial.CurSubStep(), c.lesson) << c.stored;
    Tick(3);  // the mirror reads the enemy's HP from the battle again
    EXPECT_EQ(m_Tutorial.State(), c.waiting) << c.stored << ": nothing happens while every enemy lives";
    EXPECT_EQ(m_Tutorial.CurSubStep(), c.lesson) << c.stored;

    Enemy().SetCurrentHP(0);
    m_Tutorial.Update();
    EXPECT_EQ(m_Tutorial.CurSubStep(), 612) << c.stored;
    EXPECT_EQ(m_Tutorial.State(), State::Action) << c.stored;
    m_Tutorial.Update();
    EXPECT_EQ(m_Tutorial.State(), State::WaitForFinish) << c.stored << ": the dialogue's own finish";
  }
}

TEST_F(TutorialInBattle, APauseHoldsEveryMonstersAnimationsButTheLastDialogueLetsThemMove) {
  engine::Animator& ally = Monster(2, false);
  engine::Animator& enemy = Monster(8, true);
  Tick(2);
  m_Tutorial.ParseDataFromServer(58);
  ASSERT_EQ(m_Tutorial.CurSubStep(), 610);

  m_Tutorial.SetPause(true);
  EXPECT_TRUE(BattlePaused());
  EXPECT_EQ(ally.Speed(), 0.0f);
  EXPECT_EQ(enemy.Speed(), 0.0f);
  m_Tutorial.SetPause(false);
  EXPECT_FALSE(BattlePaused());
  EXPECT_EQ(ally.Speed(), 1.0f);
  EXPECT_EQ(enemy.Speed(), 1.0f);

  Enemy().SetCurrentHP(0);
  m_Tutorial.Update();
  ASSERT_EQ(m_Tutorial.CurSubStep(), 612);
  m_Tutorial.SetPause(true);
  EXPECT_TRUE(BattlePaused());
  EXPECT_EQ(ally.Speed(), 1.0f) << "the monsters go on moving in the battle's last dialogue";
  m_Tutorial.SetPause(false);
}

TEST_F(TutorialInBattle, TheShoreDialogueBringsTheInvaderAndTheDefenceBattleSetsOneMonsterASide) {
  // The guard's second skill is still locked (level 0): it fights at level 1, its passive stays at 0.
  // The scene's monster 5 guards; the invader is a monster of the same kind under its own id.
  std::vector<std::vector<std::string>> monsters;
  for (const char* id : {"5", "2002"})
    monsters.push_back(MonsterFiveRow(id));
  m_Files.Put("tMonsters", monsters);
  ConfigLib::ResetTablesForTests();
  AILib::SpawningInfo guard = Spawn(eSovoAIType::ATBMonster, 5);
  guard.m_Level = 1;
  guard.m_AwakenLevel = 0;
  guard.m_Stars = 1;
  guard.m_SkillOneLvl = 2;
  guard.m_PassiveSkillLvl = 0;
  MonsterInfoLibrary::instance().SetMyMonsters(
      MonsterInfoLibrary::Monsters{{5, std::make_shared<MonsterInfo>(guard, "", true)}});
  MonsterInfoLibrary::instance().SetDefMonsters(
      std::vector<TorvProtocol::DefenseMonsterWithFlagData>{{5, 1, {}}});
  TorvATBDemo::s_MonsterAttackers.clear();
  TorvATBDemo::s_MonsterDefenders.clear();

  m_Tutorial.ParseDataFromServer(57);
  ASSERT_EQ(m_Tutorial.CurSubStep(), 601);
  Tick(1);
  ASSERT_EQ(m_Tutorial.State(), State::Action);
  std::vector<SovoAILibOstraAgent*> ashore;
  for (SovoAILibOstraAgent* agent : m_Scene.FindComponents<SovoAILibOstraAgent>(true))
    if (agent->AIType() == eSovoAIType::Preview) ashore.push_back(agent);
  ASSERT_EQ(ashore.size(), 1u) << "one invader";
  const AILib::SpawningInfo invader = ashore.front()->GetSpawningInfo();
  EXPECT_EQ(invader.m_IdAI, TutorialManager::ATTACK_MON_ID);
  EXPECT_EQ(invader.m_Level, 1);
  EXPECT_FLOAT_EQ(invader.m_Position.x.floatValue(), 55);
  EXPECT_FLOAT_EQ(invader.m_Position.z.floatValue(), 15);
  EXPECT_TRUE(invader.m_IsMine && invader.m_IsDefense);
  EXPECT_GE(invader.m_InitialActionReadinessPoint.floatValue(), 0);
  EXPECT_LT(invader.m_InitialActionReadinessPoint.floatValue(), 75);

  for (int i = 0; i < 8 && m_Tutorial.CurSubStep() != 604; ++i)
    Tick(1);
  ASSERT_EQ(m_Tutorial.CurSubStep(), 604);
  Tick(1);
  ASSERT_EQ(TorvATBDemo::s_MonsterAttackers.size(), 1u);
  const MonsterToSpawn& mine = TorvATBDemo::s_MonsterAttackers.front();
  EXPECT_EQ(mine.Id, 5);
  EXPECT_EQ(mine.Level, 1);
  EXPECT_EQ(mine.Star, 1);
  EXPECT_EQ(mine.Skill1Level, 2);
  EXPECT_EQ(mine.Skill2Level, 1);
  EXPECT_EQ(mine.PassiveLevel, 0);
  EXPECT_EQ(Floats(mine.PveMonsterCoef), (std::vector<float>{2, 1, 3}));
  ASSERT_EQ(TorvATBDemo::s_MonsterDefenders.size(), 1u);
  const MonsterToSpawn& theirs = TorvATBDemo::s_MonsterDefenders.front();
  EXPECT_EQ(theirs.Id, TutorialManager::ATTACK_MON_ID);
  EXPECT_EQ(theirs.Name, "AttMon0");
  EXPECT_EQ(std::vector({theirs.Level, theirs.Star, theirs.AwakenLevel, theirs.Skill1Level,
                         theirs.Skill2Level, theirs.PassiveLevel}),
            std::vector({1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Floats(theirs.PveMonsterCoef), (std::vector<float>{0.8f, 1.5f, 2.3f}));

  // Without a defence team the player's side stays empty, and says so.
  MonsterInfoLibrary::instance().SetDefMonsters(std::vector<TorvProtocol::DefenseMonsterWithFlagData>{});
  m_Tutorial.ParseDataFromServer(57);
  for (int i = 0; i < 10 && !(m_Tutorial.CurSubStep() == 604 && m_Tutorial.State() != State::WaitForStart);
       ++i)
    Tick(1);
  ASSERT_EQ(TorvATBDemo::s_MonsterAttackers.size(), 1u);
  EXPECT_LE(TorvATBDemo::s_MonsterAttackers.front().Id, 0);
  EXPECT_GT(m_Log.Count(engine::LogLevel::eInfo, "no defending monster"), 0);
}

// Move picked on a turn before the move lesson began (the lesson's words came during that turn) drew no
// marker, and picking it again changes nothing: with every other action locked and every spot but the
// marker's refused, the player could go nowhere. The lesson aims the picked Move again as it starts.
TEST_F(TutorialInBattle, MovePickedBeforeTheMoveLessonBeganShowsTheLessonsMarkerAsTheLessonStarts) {
  Monster(2, false);
  Monster(8, true);
  Tick(2);
  auto* invader = dynamic_cast<CountingAgent*>(Enemy().SovoAgent());
  ASSERT_NE(invader, nullptr);
  ParkModel("mon_pup", AILib::eSovoModelType::Monster);
  invader->UsePrefab("mon_pup", AILib::eSovoModelType::Monster, invader->AIParam());
  ASSERT_NE(invader->ModelTransform(), nullptr);
  ActiveMonsterController& controller = m_Battle->GetActiveMonsterCtlr();
  engine::SceneObject& marker = m_Scene.Create("fx_cursor");
  marker.SetActive(false);
  controller.MoveRangeIndicatorForTutor = &marker;
  ASSERT_FALSE(m_Battle->Ally()->MonsterInfos().empty());
  controller.SetActiveMonsterInfo(m_Battle->Ally()->MonsterInfos().front());

  battlecontrol::testing::TestAction move{301, 9, ATBAction::eTargetType::TargetSpotEnemy};
  ASSERT_TRUE(move.IsMoveToLocation());
  controller.ATBActionClicked(&move);
  EXPECT_FALSE(marker.ActiveSelf()) << "no lesson, no marker";
  // The battle's controls read the game's tutorial.
  TutorialManager& tutorial = *TutorialManager::Instance();
  tutorial.Reset();
  tutorial.ParseDataFromServer(49);
  ASSERT_EQ(tutorial.CurSubStep(), 608);
  ASSERT_EQ(tutorial.State(), State::WaitForStart);

  tutorial.TriggerStart(eTutorialStartCond::MyTurn);
  EXPECT_EQ(controller.AwaitingTargetForAction(), &move);
  EXPECT_TRUE(marker.ActiveSelf());
  EXPECT_LT(engine::Distance(marker.Position(), invader->ModelTransform()->Position()), 4.0f)
      << "the marker stands beside the invader";
  EXPECT_TRUE(tutorial.IsValidMovePos(marker.Position()));
  tutorial.SetPause(false);
  tutorial.Reset();
}

}  // namespace
