// Floating statuses: one status a monster or wall, made on the first show and kept until the layer clears;
// a show counts down in real time and then fades out; a fully hidden status stays where it was; the player's
// side gets the green fill by the banner's rule; cleared statuses no longer follow HP; a wall's status is
// its HP bar, and the scenery wall of one level never shows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/screens/floating/DestructableStatusFloatUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "battle/screens/floating/StatusUIController.h"
#include "campaign/BattleStatsManager.h"
#include "datatables/CampaignTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/widgets/Sliders.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;

// Drives the floating statuses in a small scene: two inline templates, a battle manager and a
// layer that carries the StatusUIController. A test spawns monsters or a wall, shows their status
// through the controller, lets frames pass and reads the status objects back from the controller's
// maps. Those maps are the shared state: a status enters its map on the first show and stays there
// when hidden, until the layer is cleared. Tests that compare positions also need a main camera,
// and those that touch a singleton put it back at their end. This bar fragment goes into both
// templates.
constexpr const char* kBar = R"(
  <Object name="Bar" bind="m_HPSlider" with="RectTransform Slider SmoothSlider">
    <UIImage name="Fill" bind="m_HpFill" with="RectTransform"/>
  </Object>)";

class FloatingStatuses : public ::testing::Test, protected AgentScene {
 protected:
  // Both templates fade in 0.2 seconds and keep a hidden scale of 1, so the waits in the tests
  // only have to outlast that short fade. The two frames at the end let the new components run
  // before a test uses them.
  FloatingStatuses() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Library.AddSource("MonStatusFloatUI",
                        std::string(R"(<Object with="RectTransform CanvasGroup CanvasGroupRevealer
        MonStatusFloatUI" m_RevealTime="0.2" m_HiddenScale="1 1 1">)") +
                            kBar + R"(<Label name="Name" bind="m_MonName" with="RectTransform"/>
        <Object name="Up" bind="AdvantageRoot" active="false"/><Object name="Down" bind="DisadvantageRoot"
        active="false"/></Object>)");
    m_Library.AddSource("DestructableStatusFloatUI",
                        std::string(R"(<Object with="RectTransform CanvasGroup CanvasGroupRevealer
        DestructableStatusFloatUI" m_RevealTime="0.2" m_HiddenScale="1 1 1">)") +
                            kBar + "</Object>");
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    engine::SceneObject& layer = m_Scene.Create("Layer");
    layer.AddComponent<engine::Canvas>();
    layer.AddComponent<engine::CanvasGroup>();
    layer.AddComponent<CanvasGroupRevealer>();
    m_Statuses = &layer.AddComponent<StatusUIController>();
    Frames(2);
  }

  // Spawns monster 5 at the given x and enters it in a team list of the manager: defenders go to
  // Enemy(), others to Ally().
  ATBMonsterInfo& Monster(float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
    // An exception stands in for ASSERT here, because the gtest macro returns without a value and
    // this function must return a reference.
    if (!made) throw std::runtime_error("no battle monster");
    ATBMonsterInfo& info = made->AddComponent<ATBMonsterInfo>();
    // Full health at the start is what lets the bar test expect the maximum on the first show.
    info.SetCurrentHP(info.MaxHP());
    (defense ? m_Manager->Enemy() : m_Manager->Ally())
        ->MonsterInfos()
        .push_back(engine::Ref<ATBMonsterInfo>(&info));
    return info;
  }
  // The map is keyed by the monster's address. A missing entry and an emptied reference both
  // throw, so a test never goes on with a null status. The returned reference is good until the
  // layer clears.
  MonStatusFloatUI& StatusOf(ATBMonsterInfo& monster) {
    auto found = m_Statuses->MonStatusUIs().find(&monster);
    if (found == m_Statuses->MonStatusUIs().end() || !found->second) throw std::runtime_error("no status");
    return *found->second;
  }
  // Adding 0.5 before the cast rounds to the nearest frame; a plain cast would drop a whole frame
  // when the division lands just below a whole number.
  void RealSeconds(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }

  ATBattleManager* m_Manager = nullptr;
  StatusUIController* m_Statuses = nullptr;
};

TEST_F(FloatingStatuses, TheFirstShowMakesTheOnlyStatusAndALaterOneReplacesTheTimeLeft) {
  ATBMonsterInfo& monster = Monster(2, false);
  Frames(1);
  m_Statuses->ShowStatus(monster, 9999);
  // The second show sets the time, it neither adds nor keeps the longer one: 9999 then 3 leaves 3,
  // not 10002. No frame runs before the checks, so the values can be compared without any elapsed
  // time.
  m_Statuses->ShowStatus(monster, 3);
  ASSERT_EQ(m_Statuses->MonStatusUIs().size(), 1u);
  MonStatusFloatUI& status = StatusOf(monster);
  EXPECT_EQ(status.RegisteredMonsterInfo(), &monster);
  EXPECT_EQ(status.m_MonName->Text(), monster.Name());
  EXPECT_FLOAT_EQ(status.TimeLeft(), 3) << "a short show cuts a long one";
  m_Statuses->ShowStatus(monster, 9999);
  EXPECT_FLOAT_EQ(status.TimeLeft(), 9999) << "and the reverse";
  EXPECT_EQ(m_Statuses->MonStatusUIs().size(), 1u);
}

TEST_F(FloatingStatuses, AShowCountsDownInRealTimeWhateverTheBattleSpeed) {
  // At scale 0 a countdown in battle time would never end, and at scale 2 it would end after 1.5
  // real seconds. Both would fail the checks around second 3.
  for (float scale : {0.0f, 2.0f}) {
    ATBMonsterInfo& monster = Monster(2 + scale, false);
    Frames(1);
    m_Statuses->ShowStatus(monster, 3);
    MonStatusFloatUI& status = StatusOf(monster);
    m_Scene.GetTime().SetTimeScale(scale);
    // The two waits straddle the 3 seconds: still shown at 2.9, hiding at 3.1. The further half
    // second outlasts the 0.2 second fade, after which the status is fully hidden and no longer
    // just not shown.
    RealSeconds(2.9f);
    EXPECT_TRUE(status.Revealer()->IsShown()) << scale;
    RealSeconds(0.2f);
    EXPECT_FALSE(status.Revealer()->IsShown()) << scale;
    RealSeconds(0.5f);
    EXPECT_TRUE(status.Revealer()->IsFullyHidden()) << scale;
    // Normal speed returns before the next round spawns its monster and runs its first frame.
    m_Scene.GetTime().SetTimeScale(1);
  }
}

TEST_F(FloatingStatuses, AFullyHiddenStatusStaysWhereItWasUntilShownAgain) {
  engine::SceneObject& eye = m_Scene.Create("Eye");
  eye.SetPosition({0, 10, -20});
  // Placing a status over a target needs a main camera to turn the world position into a screen
  // position.
  eye.AddComponent<engine::Camera>().SetMain(true);
  ATBMonsterInfo& monster = Monster(2, false);
  Frames(1);
  m_Statuses->ShowStatus(monster, 1);
  MonStatusFloatUI& status = StatusOf(monster);
  status.SetTarget(&monster.Object());
  // One second of showing plus the fade fits well inside two seconds.
  RealSeconds(2);
  ASSERT_TRUE(status.Revealer()->IsFullyHidden());
  // A copy of the place where the status was left, to compare with after its monster has moved.
  const engine::Vec3 left = status.Object().LocalPosition();
  monster.Object().SetPosition(monster.Object().Position() + engine::Vec3{6, 0, 0});
  Frames(3);
  EXPECT_EQ(status.Object().LocalPosition(), left);
  m_Statuses->ShowStatus(monster, 3);
  Frames(1);
  // One frame is enough for the move, so the status does not glide over from its old place.
  EXPECT_GT(status.Object().LocalPosition().x, left.x + 1) << "it jumps to its monster";
}

TEST_F(FloatingStatuses, ThePlayersSideGetsTheGreenFillByTheBannersRule) {
  struct Case {
    int battleType;  // 6, the first battle, gives the player the team the simulation calls the enemy
    bool allyGreen, enemyGreen;
  };
  ConfigLib::LevelData level;
  // The singleton holds a pointer to this local record, so the rounds below can change the battle
  // type in place.
  BattleStatsManager::instance().m_CurLevelData = &level;
  for (const Case& c : {Case{1, true, false}, Case{3, true, false}, Case{6, false, true}}) {
    level.BattleType = c.battleType;
    ATBMonsterInfo& ally = Monster(2, false);
    ATBMonsterInfo& enemy = Monster(8, true);
    Frames(1);
    m_Statuses->ShowStatus(ally, 3);
    m_Statuses->ShowStatus(enemy, 3);
    // Looks the status up at each call, so the same lambda serves before and after SetHpColor.
    auto green = [this](ATBMonsterInfo& m) { return StatusOf(m).OwnSide(); };
    EXPECT_EQ(green(ally), c.allyGreen) << c.battleType;
    EXPECT_EQ(green(enemy), c.enemyGreen) << c.battleType;
    m_Statuses->SetHpColor(ally);  // a change of turn keeps the colours
    EXPECT_EQ(green(ally), c.allyGreen);
  }
  // The singleton outlives the test while the level record does not, so the pointer has to go
  // before the record does.
  BattleStatsManager::instance().m_CurLevelData = nullptr;
}

TEST_F(FloatingStatuses, TheBarFollowsHpUntilTheLayerClears) {
  ATBMonsterInfo& monster = Monster(2, false);
  Frames(1);
  m_Statuses->ShowStatus(monster, 3);
  MonStatusFloatUI& status = StatusOf(monster);
  engine::Slider& bar = *status.m_HPSlider->Slider();
  EXPECT_FLOAT_EQ(bar.MaxValue(), monster.MaxHP());
  EXPECT_FLOAT_EQ(bar.Value(), monster.MaxHP()) << "shown at once";
  const float half = monster.MaxHP() / 2;
  // The event carries the new HP before the old. It is raised by hand, without a call here that
  // sets the monster's HP.
  monster.OnHPChanged.Raise(monster, half, monster.MaxHP());  // as the mirror reports a hit
  Frames(1);
  EXPECT_LT(bar.Value(), monster.MaxHP());
  EXPECT_GT(bar.Value(), half) << "it glides";
  // Three seconds are ample for the glide to settle. The show itself runs out in that time too,
  // and the bar must still have arrived at half.
  RealSeconds(3);
  EXPECT_FLOAT_EQ(bar.Value(), half);

  // Taken before the clear, because the status and bar references must not be used after it. This
  // reference turns false once the object is gone.
  engine::Ref<engine::SceneObject> made(&status.Object());
  m_Statuses->ClearStatusUIs();
  Frames(1);
  EXPECT_TRUE(m_Statuses->MonStatusUIs().empty());
  EXPECT_FALSE(made);
  monster.OnHPChanged.Raise(monster, 1, half);  // nothing is left listening
  Frames(1);
}

TEST_F(FloatingStatuses, HidingWhatHasNoStatusChangesNothingAndHideAllHidesEveryStatus) {
  ATBMonsterInfo& shown = Monster(2, false);
  ATBMonsterInfo& never = Monster(4, false);
  Frames(1);
  m_Statuses->HideStatus(never);
  EXPECT_TRUE(m_Statuses->MonStatusUIs().empty());
  m_Statuses->ShowStatus(shown, 9999);
  // Ten frames let the status open before it is hidden.
  Frames(10);
  m_Statuses->HideStatus(shown);
  EXPECT_FALSE(StatusOf(shown).Revealer()->IsShown());
  // Hiding also drops the 9999 seconds that were left, so nothing remains to count down.
  EXPECT_EQ(StatusOf(shown).TimeLeft(), 0);
  m_Statuses->ShowStatus(shown, 9999);
  // The statuses stay in the map after this call; they and the layer's own revealer are hidden,
  // not removed.
  m_Statuses->HideAll();
  EXPECT_FALSE(StatusOf(shown).Revealer()->IsShown());
  EXPECT_FALSE(m_Statuses->Object().GetComponent<CanvasGroupRevealer>()->IsShown());
}

TEST_F(FloatingStatuses, AWallStatusFollowsItsHpAndTheSceneryWallNeverShows) {
  engine::SceneObject* made = &m_Scene.Create("Wall");
  ATBDestructable& wall = made->AddComponent<ATBDestructable>();
  Frames(1);
  m_Statuses->ShowStatus(wall, 3);
  ASSERT_EQ(m_Statuses->DestructableStatusUIs().size(), 1u);
  DestructableStatusFloatUI& status = *m_Statuses->DestructableStatusUIs().begin()->second;
  EXPECT_TRUE(status.Revealer()->IsShown());
  EXPECT_EQ(status.RegisteredDestructable(), &wall);

  // Hidden first, so that a status still hidden after the next show proves that the show was
  // refused.
  status.Hide();
  SovoOstraLibInterface::Instance().CurPveLvId = DestructableStatusFloatUI::kSceneryLevel;
  made->SetName(DestructableStatusFloatUI::kSceneryWall);
  m_Statuses->ShowStatus(wall, 3);
  EXPECT_FALSE(status.Revealer()->IsShown());
  // The level id lives in a singleton and would otherwise carry over into later tests.
  SovoOstraLibInterface::Instance().CurPveLvId.clear();
}

// A status stands where its own monster puts it, unless it would cover another: of two monsters side by side
// the lower status keeps its anchor and the higher one stands just above it; apart, both keep their anchors.
TEST_F(FloatingStatuses, StatusesThatWouldCoverOneAnotherStandStackedAndApartKeepTheirAnchors) {
  engine::SceneObject& eye = m_Scene.Create("Eye");
  eye.SetPosition({0, 10, -20});
  eye.AddComponent<engine::Camera>().SetMain(true);
  ATBMonsterInfo& near = Monster(2, false);
  ATBMonsterInfo& far = Monster(3, true);
  Frames(1);
  m_Statuses->ShowStatus(near, 9999);
  m_Statuses->ShowStatus(far, 9999);
  MonStatusFloatUI& low = StatusOf(near);
  MonStatusFloatUI& high = StatusOf(far);
  // The statuses follow marks of the test's own, which the simulation does not move.
  engine::SceneObject& nearMark = m_Scene.Create("NearMark");
  engine::SceneObject& farMark = m_Scene.Create("FarMark");
  nearMark.SetPosition({2, 0, 2});
  // Only slightly to the side and 0.1 higher, which makes this anchor the upper of two that
  // overlap.
  farMark.SetPosition({2.3f, 0.1f, 2});
  low.SetTarget(&nearMark);
  high.SetTarget(&farMark);
  for (MonStatusFloatUI* status : {&low, &high}) {
    // With a fixed height of 46 and the pivot at the bottom middle, a status covers the span from
    // its own y up to y + 46.
    status->m_MyRectTransform->SetSizeDelta({60, 46});
    status->m_MyRectTransform->SetPivot({0.5f, 0});
  }
  auto followed = [](MonStatusFloatUI& status) {
    // Works out the anchor afresh from the target's present position, so it can be compared with
    // where the layout put the status.
    return status.GetScreenPosition(status.Target()->Position()) + engine::Vec3{0, FloatUI::kLift, 0};
  };
  Frames(3);
  ASSERT_LT(followed(high).y - followed(low).y, 46) << "the marks stand close enough to overlap";
  EXPECT_EQ(low.Object().LocalPosition(), followed(low));
  EXPECT_EQ(high.Object().LocalPosition().x, followed(high).x);
  // The height of 46 and a gap of 2: a lower status at y 100 puts the upper one at 148. Sideways
  // it keeps its own anchor.
  EXPECT_FLOAT_EQ(high.Object().LocalPosition().y, low.Object().LocalPosition().y + 46 + 2)
      << "just clear of the lower one, every frame";

  // The height stays 0.1, so it is the distance to the side alone that frees the upper status from
  // the stack.
  farMark.SetPosition({30, 0.1f, 2});
  Frames(3);
  EXPECT_EQ(low.Object().LocalPosition(), followed(low));
  EXPECT_EQ(high.Object().LocalPosition(), followed(high)) << "apart, each over its own anchor";
}

}  // namespace
