// The readiness timeline: where a readiness puts a marker, one marker a monster of the battle, a marker that
// moves with its monster's readiness, pulses while aimed at and greys out at 0 HP.

#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/TimelineUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;

// Checks how readiness becomes a position on the battle timeline, first as plain arithmetic and
// then on live markers. The fixture puts a battle manager and monsters into a scene, and the test
// hands the timeline controller two sized rectangles whose widths it turns into marker positions.
// A sync creates the markers, after which changes to a monster's readiness or HP reach its marker
// with no further call to the timeline. A desync drops the markers again. MarkerX spreads 0 to 100
// over the first width and gives every further 20 points the second width, while negative
// readiness stays at 0.
TEST(TimelineMarkers, ReadinessFillsTheReadinessStretchThenThePreparingStretchUnclamped) {
  struct Case {
    float readiness;
    float x;
  };
  // With widths 400 and 100, readiness 50 gives 200. Readiness 110 is 10 of the 20 preparing
  // points, so 400 + 50 = 450, and 130 runs past the end of the bar to 550.
  for (const Case& c : {Case{0, 0}, Case{50, 200}, Case{100, 400}, Case{110, 450}, Case{120, 500},
                        Case{130, 550}, Case{-5, 0}})
    EXPECT_FLOAT_EQ(TimelineUIController::MarkerX(c.readiness, 400, 100), c.x) << c.readiness;
}

class Timeline : public ::testing::Test, protected AgentScene {
 protected:
  Timeline() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    // The agent class is a process-wide setting, so the returned factory is kept for the
    // destructor to put back. Without that, later tests would also build CountingAgent monsters.
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    // The bind names must match the fields of TimelineMonUI, since the test reads m_MonIcon
    // through them.
    for (const char* name : {"TimelineAllyUI", "TimelineEnemyUI"})
      m_Library.AddSource(name, R"(<Object with="RectTransform TimelineMonUI">
        <UIImage name="Bg" bind="m_MonIconBG" with="RectTransform"/>
        <UIImage name="Icon" bind="m_MonIcon" with="RectTransform"/>
      </Object>)");
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  }
  ~Timeline() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster); }

  ATBMonsterInfo& Monster(float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(spawn);
    // Throwing ends the test here instead of letting a null monster be dereferenced below.
    if (!monster) throw std::runtime_error("no battle monster");
    return monster->AddComponent<ATBMonsterInfo>();
  }

  ATBattleManager* m_Manager = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(Timeline, EveryMonsterGetsAMarkerThatFollowsItsReadinessAndGreysAtZeroHp) {
  ATBMonsterInfo& ally = Monster(2, false);
  ATBMonsterInfo& enemy = Monster(8, true);
  Frames(2);
  engine::SceneObject& bar = m_Scene.Create("Timeline");
  bar.AddComponent<engine::RectTransform>();
  auto& timeline = bar.AddComponent<TimelineUIController>();
  auto& readiness = m_Scene.Create("Readiness", &bar).AddComponent<engine::RectTransform>();
  // The two widths match those of the arithmetic test, so the same readiness must give the same x
  // on a real marker.
  readiness.SetSizeDelta({400, 10});
  auto& prep = m_Scene.Create("Prep", &bar).AddComponent<engine::RectTransform>();
  prep.SetSizeDelta({100, 10});
  timeline.m_ReadinessRect = &readiness;
  timeline.m_PrepActionRect = &prep;

  timeline.SyncWithATBattleManager();
  TimelineMonUI* allyMarker = timeline.MarkerOf(ally);
  ASSERT_NE(allyMarker, nullptr);
  ASSERT_NE(timeline.MarkerOf(enemy), nullptr);

  ally.SetCurrentReadiness(50);
  EXPECT_FLOAT_EQ(allyMarker->Object().LocalPosition().x, 200);
  ally.SetCurrentReadiness(110);
  EXPECT_FLOAT_EQ(allyMarker->Object().LocalPosition().x, 450);

  timeline.TargetMonInfo(ally);
  EXPECT_TRUE(allyMarker->Selected());
  timeline.UntargetMonInfo();
  EXPECT_FALSE(allyMarker->Selected());

  ally.SetCurrentHP(0);
  EXPECT_EQ(allyMarker->m_MonIcon->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(allyMarker->Object().SiblingIndex(), 0) << "a fallen monster's marker goes to the back";

  timeline.DesyncWithATBattleManager();
  // The marker is looked up again instead of being read through allyMarker, which must not be used
  // once the timeline has let go of its markers.
  EXPECT_EQ(timeline.MarkerOf(ally), nullptr);
  ally.SetCurrentReadiness(20);  // nothing listens any more
}

}  // namespace
