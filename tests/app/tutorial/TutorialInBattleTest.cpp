// The tutorial's hold on a running battle: a player who beats an enemy before using the awaited skill goes
// straight to the battle's last dialogue, and a pause holds the monsters' animations except in that dialogue.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/TableFilesFixture.h"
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
const ConfigLib::TableWriter::Rows kRows = {
    {"55", "58", "551", "0", "0", "0", "0", "0", "0", "0", "0"},
    {"58", "60", "610", "612", "0", "0", "0", "16", "0", "0", "0"},
    {"58", "60", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
    {"60", "0", "610", "612", "8", "0", "0", "0", "0", "0", "0"},
    {"60", "0", "612", "0", "0", "1", "0", "1", "0", "0", "0"},
};

class TutorialInBattle : public ::testing::Test, protected AgentScene {
 protected:
  TutorialInBattle() {
    m_Files.Put("tTutorial", kRows, 11);
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Battle = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    m_Tutorial.Reset();
  }
  ~TutorialInBattle() override {
    ATBattleManager::ReleaseInstance();
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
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
};

TEST_F(TutorialInBattle, AFallenEnemyTakesTheSkillWaitStraightToTheLastDialogue) {
  struct Case {
    int stored;  // the step before the battle's step
    State waiting;
  };
  Monster(2, false);
  Monster(8, true);
  Tick(2);  // the battle mirrors its monsters
  for (const Case c : {Case{55, State::WaitForFinish}, Case{58, State::WaitForStart}}) {
    m_Tutorial.ParseDataFromServer(c.stored);
    ASSERT_EQ(m_Tutorial.CurSubStep(), 610) << c.stored;
    Tick(3);  // the mirror reads the enemy's HP from the battle again
    EXPECT_EQ(m_Tutorial.State(), c.waiting) << c.stored << ": nothing happens while every enemy lives";
    EXPECT_EQ(m_Tutorial.CurSubStep(), 610) << c.stored;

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

}  // namespace
