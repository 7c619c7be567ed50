// The pain flash: its strength and length follow the share of HP lost, it fades on unscaled time, a weaker
// hit during a flash is logged and ignored while a stronger one restarts it, and only the player's side
// flashes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/PainUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;

// Calls the flash controller directly in most tests and through the ally team's events in the last
// one. The monsters start at full HP, so the share left tells the share lost.
class PainOverlay : public ::testing::Test, protected AgentScene {
 protected:
  PainOverlay() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    // The manager gets its frames before any monster exists, so the test that needs filled teams
    // adds the monsters itself.
    Frames(2);
  }
  ~PainOverlay() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster); }

  ATBMonsterInfo& Monster(float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(spawn);
    if (!monster) throw std::runtime_error("no battle monster");
    ATBMonsterInfo& info = monster->AddComponent<ATBMonsterInfo>();
    // Set to full by hand, since the expected strengths are shares of the maximum.
    info.SetCurrentHP(info.MaxHP());
    return info;
  }
  // The image, canvas group and revealer are on the object before the controller is added. The
  // colour's alpha of 0.5 is the strength of a total loss, and smaller losses scale it down.
  PainUIController& Overlay() {
    engine::SceneObject& object = m_Scene.Create("Pain");
    object.AddComponent<engine::UIImage>();
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<CanvasGroupRevealer>();
    PainUIController& pain = object.AddComponent<PainUIController>();
    pain.m_MaxPainColor = {1, 0, 0, 0.5f};
    return pain;
  }
  // Reads the alpha on the image itself, so the tests see what is drawn and not just what the
  // controller remembers.
  static float ImageAlpha(PainUIController& pain) {
    return pain.Object().GetComponent<engine::UIImage>()->GetColor().a;
  }
  static bool Shown(PainUIController& pain) {
    return pain.Object().GetComponent<CanvasGroupRevealer>()->IsShown();
  }
  // Sets HP to the given share of the maximum.
  static void LeaveShare(ATBMonsterInfo& m, float share) { m.SetCurrentHP(m.MaxHP() * share); }

  ATBattleManager* m_Manager = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

// A share lost of 0.6 gives 0.6 x 0.5 = 0.3 alpha and 0.6 x 2.5 s = 1.5 s. A share of 0.1 would
// last just 0.25 s and is held at 0.33 s.
TEST_F(PainOverlay, StrengthAndLengthFollowTheShareLost) {
  struct Case {
    float left, alpha, seconds;
  } cases[] = {{0.9f, 0.05f, 0.33f}, {0.4f, 0.3f, 1.5f}, {0.0f, 0.5f, 2.5f}};
  for (const Case& c : cases) {
    ATBMonsterInfo& monster = Monster(2, false);
    // A new overlay for each case, so no flash of the case before is still running to be compared
    // with.
    PainUIController& pain = Overlay();
    Frames(1);
    ASSERT_GT(monster.MaxHP(), 0);
    LeaveShare(monster, c.left);
    pain.OnHPChanged(monster, monster.CurrentHP(), monster.MaxHP());
    EXPECT_NEAR(pain.MaxAlpha(), c.alpha, 1e-4f) << c.left;
    EXPECT_NEAR(pain.Duration(), c.seconds, 1e-4f) << c.left;
    EXPECT_TRUE(Shown(pain));
  }
}

TEST_F(PainOverlay, FadesLinearlyThenHidesAndIgnoresHealsAndPauses) {
  ATBMonsterInfo& monster = Monster(2, false);
  PainUIController& pain = Overlay();
  Frames(1);
  // The second argument is the new HP and the third the HP before: 50 after 40 is a gain.
  // Elsewhere the tests pass the maximum as the HP before.
  pain.OnHPChanged(monster, 50, 40);  // a heal
  pain.OnHPChanged(monster, 40, 40);  // no change
  EXPECT_EQ(pain.TimeLeft(), 0);

  LeaveShare(monster, 0.4f);  // 60 % lost: 0.3 alpha over 1.5 s
  pain.OnHPChanged(monster, monster.CurrentHP(), monster.MaxHP());
  m_Scene.GetTime().SetTimeScale(0);  // a paused battle still fades the flash
  Frames(15);                         // 0.5 s
  m_Scene.GetTime().SetTimeScale(1);
  // A third of the 1.5 s has run, so 0.3 has come down to 0.2 on a straight line, both in the
  // controller and on the image.
  EXPECT_NEAR(pain.LastAlpha(), 0.2f, 1e-3f);
  EXPECT_NEAR(ImageAlpha(pain), 0.2f, 1e-3f);
  // One second is left, which is 30 frames; the extra one absorbs rounding.
  Frames(31);
  EXPECT_EQ(pain.TimeLeft(), 0);
  EXPECT_EQ(ImageAlpha(pain), 0);
  // The panel is hidden a frame after the time has run out, not in the same one.
  Frames(1);
  EXPECT_FALSE(Shown(pain));
}

// A new hit is measured against the alpha of the moment, not the peak. That is why 0.25 may
// replace a flash that began at 0.3 but has faded to 0.2.
TEST_F(PainOverlay, AWeakerHitDuringAFlashIsLoggedAndAStrongerOneRestartsIt) {
  ATBMonsterInfo& first = Monster(2, false);
  ATBMonsterInfo& second = Monster(4, false);
  PainUIController& pain = Overlay();
  Frames(1);
  LeaveShare(first, 0.4f);
  pain.OnHPChanged(first, first.CurrentHP(), first.MaxHP());
  Frames(15);  // alpha now 0.2

  // Counted beforehand, so messages logged earlier do not affect the result.
  const int before = m_Log.Count(engine::LogLevel::eError, "Not overriding pain");
  LeaveShare(second, 0.8f);  // 20 % lost: 0.1 < 0.2
  pain.OnHPChanged(second, second.CurrentHP(), second.MaxHP());
  EXPECT_NEAR(pain.MaxAlpha(), 0.3f, 1e-4f) << "the running flash goes on";
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "Not overriding pain"), before + 1);

  LeaveShare(second, 0.5f);  // 50 % lost: 0.25 >= 0.2
  pain.OnHPChanged(second, second.CurrentHP(), second.MaxHP());
  // The peak goes down from 0.3 to 0.25 and the clock starts afresh at 0.5 x 2.5 s = 1.25 s, so
  // nothing of the old flash is carried over.
  EXPECT_NEAR(pain.MaxAlpha(), 0.25f, 1e-4f);
  EXPECT_NEAR(pain.Duration(), 1.25f, 1e-4f);
  EXPECT_NEAR(pain.TimeLeft(), 1.25f, 1e-4f);
}

TEST_F(PainOverlay, FollowsTheAllyTeamOnlyBetweenSyncAndDesync) {
  ATBMonsterInfo& ally = Monster(2, false);
  ATBMonsterInfo& enemy = Monster(4, true);
  ASSERT_TRUE(m_Manager->Ally() && m_Manager->Enemy());
  // The teams are filled before the sync, which takes up the monsters listed at that moment.
  m_Manager->Ally()->MonsterInfos().push_back(engine::Ref<ATBMonsterInfo>(&ally));
  m_Manager->Enemy()->MonsterInfos().push_back(engine::Ref<ATBMonsterInfo>(&enemy));
  PainUIController& pain = Overlay();
  Frames(1);
  pain.SyncWithATBattleManager();

  // From here on HP is just set, with no direct call to the controller, so a flash can come
  // through the subscription alone.
  LeaveShare(enemy, 0.1f);
  EXPECT_EQ(pain.TimeLeft(), 0) << "an enemy's loss never flashes";
  LeaveShare(ally, 0.5f);
  EXPECT_NEAR(pain.MaxAlpha(), 0.25f, 1e-4f);

  pain.DesyncWithATBattleManager();
  // Two seconds outlast the 1.25 s flash, so a time left of zero afterwards means that the last
  // loss was not heard.
  Frames(60);
  LeaveShare(ally, 0.1f);
  EXPECT_EQ(pain.TimeLeft(), 0);
}

}  // namespace
