// The monster panels: the two-layer HP bar through hits, heals and the recovery lock, one buff icon a kind,
// and a column built for a sub-level, where only the player's monsters take up the HP recorded before the
// recovery.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/BuffUIController.h"
#include "battle/screens/MonsterController.h"
#include "battle/screens/MonsterInfoUI.h"
#include "collection/model/MonBuff.h"
#include "datatables/TableFilesFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/widgets/Sliders.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;

// Holds a battle manager but no monsters: each test spawns its own and wires a panel by hand,
// without the game's layouts. Bars are driven by calling UpdateHpBars with a chosen time step, so
// delays and drain rates can be checked to the hundredth of a second.
class MonsterPanels : public ::testing::Test, protected AgentScene {
 protected:
  // The monster class is registered before a test spawns anything, and the factory it replaces is
  // kept for the destructor.
  MonsterPanels() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    // A bare panel without bars or labels, found by this name when a column builds its slots; the
    // sub-level test sets the same name on its controllers.
    m_Library.AddSource("TestPanel", R"(<Object with="RectTransform BattleMonsterSlot"/>)");
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  }
  // Puts the former monster class back, since the registry outlives the fixture.
  ~MonsterPanels() override {
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
  }

  // Returns the info component, through which the tests set HP and raise events. A failed spawn
  // throws because a function that returns a reference cannot use a fatal assertion.
  ATBMonsterInfo& Monster(float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(spawn);
    if (!monster) throw std::runtime_error("no battle monster");
    return monster->AddComponent<ATBMonsterInfo>();
  }

  // A panel with both bars, registered on the monster at its full HP and unlocked.
  BattleMonsterSlot& Panel(ATBMonsterInfo& monster) {
    BattleMonsterSlot& panel = m_Scene.Create("Panel").AddComponent<BattleMonsterSlot>();
    panel.m_HPUpperSlider = &m_Scene.Create("Upper", &panel.Object()).AddComponent<engine::Slider>();
    panel.m_HPLowerSlider = &m_Scene.Create("Lower", &panel.Object()).AddComponent<engine::Slider>();
    // The sliders are in place before Init, and the monster is registered before the bars get
    // their range. Unlocking comes last, since a locked panel would hold its bars through the HP
    // changes the tests make.
    panel.Init();
    panel.RegisterATBattleMonsterInfo(monster);
    panel.InitHp(monster.CurrentHP(), monster.MaxHP());
    panel.SetLockHpRecover(false);
    return panel;
  }
  // Three buff icons on the panel, and a buff row for every kind.
  void GiveBuffIcons(BattleMonsterSlot& panel) {
    // Three icons are fewer than the kinds some tests add, so a panel can list a kind for which it
    // has no icon.
    for (int i = 0; i < 3; ++i)
      panel.m_BuffImg.emplace_back(&m_Scene.Create("Buff", &panel.Object()).AddComponent<engine::UIImage>());
    // The text in the first table is the name under which the second is stored, so the two must
    // change together.
    m_Files.Put("tBuffs", {ConfigLib::testing::Cells({{0, "0"}, {2, "tBuff_0"}})});
    m_Files.Put("tBuff_0", {ConfigLib::testing::Cells({{0, "0"}})});
  }
  // The upper slider is the front bar, which jumps on a hit; the lower one is the back bar, which
  // drains after it.
  static float Front(const BattleMonsterSlot& p) { return p.m_HPUpperSlider->Value(); }
  static float Back(const BattleMonsterSlot& p) { return p.m_HPLowerSlider->Value(); }

  ATBattleManager* m_Manager = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

// Pins the wait at between 0.79 s and 0.81 s after the last hit, and the drain at half the maximum
// HP a second.
TEST_F(MonsterPanels, AHitDropsTheFrontBarAndTheBackBarDrainsAfterTheLastHitsDelay) {
  ATBMonsterInfo& monster = Monster(2, false);
  monster.SetCurrentHP(monster.MaxHP());
  BattleMonsterSlot& panel = Panel(monster);
  const float max = monster.MaxHP();
  ASSERT_GT(max, 0);

  // No update has run yet: the front bar follows the HP change itself, while the back bar needs
  // time to pass.
  monster.SetCurrentHP(max * 0.6f);
  EXPECT_FLOAT_EQ(Front(panel), max * 0.6f);
  EXPECT_FLOAT_EQ(Back(panel), max);
  panel.UpdateHpBars(0.5f);
  monster.SetCurrentHP(max * 0.4f);  // a second hit 0.5 s later restarts the wait
  // By the end of this step 1 s has passed since the first hit. Had the second hit not restarted
  // the wait, the back bar would already be draining.
  panel.UpdateHpBars(0.5f);
  panel.UpdateHpBars(0.29f);
  EXPECT_FLOAT_EQ(Back(panel), max) << "0.79 s after the second hit the back bar still holds";
  // This step carries the wait past its end without draining. The next one takes 0.2 s times half
  // the maximum, so exactly 0.1 of the maximum is gone.
  panel.UpdateHpBars(0.02f);
  panel.UpdateHpBars(0.2f);  // drains at half the maximum a second
  EXPECT_NEAR(Back(panel), max - 0.1f * max, max * 1e-4f);
  // Five seconds would drain two and a half times the maximum, so the bar must be stopped at the
  // current HP.
  panel.UpdateHpBars(5);
  EXPECT_FLOAT_EQ(Back(panel), max * 0.4f) << "the drain stops at the new HP";
  EXPECT_FLOAT_EQ(Front(panel), max * 0.4f);

  // A heal raises both bars together.
  monster.SetCurrentHP(max * 0.5f);
  // The heal goes from 0.4 to 0.5 of the maximum. At half the maximum a second, 0.1 s gives 0.05,
  // so both bars stand at 0.45, with no wait before they move.
  panel.UpdateHpBars(0.1f);
  EXPECT_NEAR(Front(panel), max * 0.45f, max * 1e-4f);
  EXPECT_FLOAT_EQ(Front(panel), Back(panel));
}

// A locked panel does not lose the change made meanwhile: on release it catches up as if the hit
// had just landed.
TEST_F(MonsterPanels, TheRecoveryLockHoldsTheBarsAndItsReleaseAnimatesToTheCurrentHp) {
  ATBMonsterInfo& monster = Monster(2, false);
  monster.SetCurrentHP(monster.MaxHP());
  BattleMonsterSlot& panel = Panel(monster);
  const float max = monster.MaxHP();
  panel.SetLockHpRecover(true);
  monster.SetCurrentHP(max * 0.5f);
  // Three seconds are far more than the wait and the drain need, so bars still at full are held by
  // the lock.
  panel.UpdateHpBars(3);
  EXPECT_FLOAT_EQ(Front(panel), max);
  EXPECT_FLOAT_EQ(Back(panel), max);

  // The front bar drops within this call. The back bar then takes two updates: the first ends the
  // wait without draining, the second drains half the maximum and lands on the new HP.
  panel.SetLockHpRecover(false);
  EXPECT_FLOAT_EQ(Front(panel), max * 0.5f);
  panel.UpdateHpBars(1);
  panel.UpdateHpBars(1);
  EXPECT_FLOAT_EQ(Back(panel), max * 0.5f);
}

// The panel keeps one entry a kind and no count of the buffs behind it, so the first removal of a
// kind takes its entry even while a twin remains.
TEST_F(MonsterPanels, OneIconStandsForAKindAndRemovingAnyBuffOfItTakesTheIcon) {
  ATBMonsterInfo& monster = Monster(2, false);
  BattleMonsterSlot& panel = Panel(monster);
  GiveBuffIcons(panel);
  const AILib::BuffParam param;
  MonBuff first(param), twin(param), other(param);
  // Two buffs share kind 1 and the third has kind 2, so three additions must give two entries.
  first.Id = twin.Id = AILib::eSovoBuff(1);
  other.Id = AILib::eSovoBuff(2);
  // The events are raised directly, without applying buffs to the monster, so the test covers just
  // the panel's own bookkeeping.
  monster.OnBuffAdded.Raise(monster, first);
  monster.OnBuffAdded.Raise(monster, twin);
  monster.OnBuffAdded.Raise(monster, other);
  EXPECT_EQ(panel.ShownBuffs().size(), 2u);
  // Icons are filled from the front: two entries light indices 0 and 1 and leave index 2 dark.
  EXPECT_TRUE(panel.m_BuffImg[1]->Object().ActiveSelf());
  EXPECT_FALSE(panel.m_BuffImg[2]->Object().ActiveSelf());

  monster.OnBuffRemoved.Raise(monster, twin);
  EXPECT_EQ(panel.ShownBuffs(), std::vector<int32_t>{2})
      << "the kind's icon goes although one of its buffs stays";
  // The remaining kind moves up to the first icon, so the second one goes dark.
  EXPECT_FALSE(panel.m_BuffImg[1]->Object().ActiveSelf());
}

// A kind that comes after others went takes the place of the one that went last, so with more kinds than
// icons the newest is among those shown.
TEST_F(MonsterPanels, ANewBuffKindTakesThePlaceOfTheKindRemovedLast) {
  ATBMonsterInfo& monster = Monster(2, false);
  BattleMonsterSlot& panel = Panel(monster);
  GiveBuffIcons(panel);
  const AILib::BuffParam param;
  // The buffs are held by pointer, so the references a to d stay valid when the vector grows.
  std::vector<std::unique_ptr<MonBuff>> buffs;
  auto buff = [&](int kind) -> MonBuff& {
    buffs.push_back(std::make_unique<MonBuff>(param));
    buffs.back()->Id = AILib::eSovoBuff(kind);
    return *buffs.back();
  };
  MonBuff& a = buff(1);
  MonBuff& b = buff(2);
  MonBuff& c = buff(3);
  MonBuff& d = buff(4);
  for (MonBuff* m : {&a, &b, &c, &d})
    monster.OnBuffAdded.Raise(monster, *m);
  // The fourth kind is listed although there is no icon for it; the list is longer than what is
  // drawn.
  EXPECT_EQ(panel.ShownBuffs(), (std::vector<int32_t>{1, 2, 3, 4}));

  // Kind 2 stood at index 1, and that place is remembered. Kind 5 goes in there and pushes 3 and 4
  // back, which brings it among the three drawn.
  monster.OnBuffRemoved.Raise(monster, b);
  monster.OnBuffAdded.Raise(monster, buff(5));
  EXPECT_EQ(panel.ShownBuffs(), (std::vector<int32_t>{1, 5, 3, 4}))
      << "the new kind is among the three shown";
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(panel.m_BuffImg[i]->Object().ActiveSelf()) << i;

  // Two places freed: the later one is taken first.
  monster.OnBuffRemoved.Raise(monster, c);
  // Kind 3 leaves index 2 of {1, 5, 3, 4}, then kind 1 leaves index 0 of {1, 5, 4}. The freed
  // places are therefore 2 and then 0, to be used in reverse.
  monster.OnBuffRemoved.Raise(monster, a);
  EXPECT_EQ(panel.ShownBuffs(), (std::vector<int32_t>{5, 4}));
  EXPECT_FALSE(panel.m_BuffImg[2]->Object().ActiveSelf());
  // Takes index 0, freed last, and pushes the others back. Kind 7 then takes index 2, giving {6,
  // 5, 7, 4}, and kind 8 finds no freed place and is appended.
  monster.OnBuffAdded.Raise(monster, buff(6));
  EXPECT_EQ(panel.ShownBuffs(), (std::vector<int32_t>{6, 5, 4}));
  monster.OnBuffAdded.Raise(monster, buff(7));
  monster.OnBuffAdded.Raise(monster, buff(8));
  EXPECT_EQ(panel.ShownBuffs(), (std::vector<int32_t>{6, 5, 7, 4, 8})) << "no place left: at the end";
}

// Ally and enemy are of one kind on purpose: a record looked up by kind alone would hand the
// ally's HP to the enemy as well.
TEST_F(MonsterPanels, ASubLevelsColumnsGiveTheRecordedHpToAlliesOnlyAndAZeroRecordCountsAsNone) {
  ATBMonsterInfo& ally = Monster(2, false);
  ATBMonsterInfo& enemy = Monster(8, true);  // the same kind as the ally
  // The manager needs these frames to take the monsters into its teams, which the recording
  // depends on.
  Frames(2);
  ASSERT_EQ(m_Manager->Ally()->MonsterInfos().size(), 1u);
  ASSERT_TRUE(ally.IsAlly());
  ASSERT_FALSE(enemy.IsAlly());
  const float max = ally.MaxHP();
  ally.SetCurrentHP(max * 0.3f);
  // Records 0.3 of the maximum. The full HP set next must not show on the ally's new panel, which
  // starts from the record.
  m_Manager->RecordHpBeforeRecover();
  ally.SetCurrentHP(max);  // the sub-level's recovery
  enemy.SetCurrentHP(max * 0.8f);

  auto& allies = m_Scene.Create("Allies").AddComponent<AllyMonsterController>();
  auto& enemies = m_Scene.Create("Enemies").AddComponent<EnemyMonsterController>();
  for (MonsterController* set :
       {static_cast<MonsterController*>(&allies), static_cast<MonsterController*>(&enemies)}) {
    // The slots are built from the bare template and parented to the controller itself, in place
    // of a frame from a layout.
    set->m_BattleMonsterSlot = "TestPanel";
    set->m_MonstersFrame = &set->Object();
  }
  allies.SyncWithATBattleManager({engine::Ref<ATBMonsterInfo>(&ally)});
  enemies.SyncWithATBattleManager({engine::Ref<ATBMonsterInfo>(&enemy)});
  ASSERT_EQ(allies.Panels().size(), 1u);
  ASSERT_EQ(enemies.Panels().size(), 1u);
  EXPECT_FLOAT_EQ(allies.Panels()[0]->CurHpValue(), max * 0.3f);
  EXPECT_FLOAT_EQ(enemies.Panels()[0]->CurHpValue(), max * 0.8f)
      << "an enemy of the ally's kind keeps its own HP";

  // A record of zero must not open the panel at an empty bar. It counts as no record, so the
  // current 0.6 of the maximum is used.
  ally.SetCurrentHP(0);
  m_Manager->RecordHpBeforeRecover();
  ally.SetCurrentHP(max * 0.6f);
  allies.SyncWithATBattleManager({engine::Ref<ATBMonsterInfo>(&ally)});
  ASSERT_EQ(allies.Panels().size(), 1u) << "a sync rebuilds the column";
  EXPECT_FLOAT_EQ(allies.Panels()[0]->CurHpValue(), max * 0.6f);

  // An empty list is valid and leaves a column without panels.
  allies.SyncWithATBattleManager({});
  EXPECT_TRUE(allies.Panels().empty());
}

// Covers the simpler panel with a single bar and no recovery lock. A turn shows on it in three
// ways: the selected effect, a switch to the full view and a switch back to the mini view.
TEST_F(MonsterPanels, ThePlainPanelGlidesToEachHpFollowsTurnsAndHandsItsBuffsToTheStrip) {
  ATBMonsterInfo& monster = Monster(2, false);
  monster.Stars = 4;
  monster.SetCurrentHP(monster.MaxHP());
  const float max = monster.MaxHP();
  ASSERT_GT(max, 0);
  MonsterInfoUI& panel = m_Scene.Create("Plain").AddComponent<MonsterInfoUI>();
  engine::SceneObject& bar = m_Scene.Create("Hp", &panel.Object());
  // The plain slider is added first on the same object; the smooth one works on it and returns it
  // through Slider(), as the check of its maximum shows.
  bar.AddComponent<engine::Slider>();
  panel.m_HPSlider = &bar.AddComponent<SmoothSlider>();
  panel.m_StarTxt = &m_Scene.Create("Stars", &panel.Object()).AddComponent<engine::Label>();
  panel.m_BuffUIController = &m_Scene.Create("Buffs", &panel.Object()).AddComponent<BuffUIController>();
  panel.m_SelectedEffect = &m_Scene.Create("Selected", &panel.Object());
  // The two views are counted through events, so the test sees how often a switch was announced,
  // not just the final state.
  int full = 0, mini = 0;
  panel.OnShowFull.Add(&panel, [&full](MonsterInfoUI&) { ++full; });
  panel.OnShowMini.Add(&panel, [&mini](MonsterInfoUI&) { ++mini; });

  // Callers may reach the panel before it is set up; the call is then ignored and raises no event.
  panel.ShowFull();
  EXPECT_EQ(full, 0) << "nothing switches before Init";
  panel.Init();
  panel.RegisterATBattleMonsterInfo(monster);
  EXPECT_EQ(panel.RegisteredMonsterInfo(), &monster);
  EXPECT_EQ(panel.m_StarTxt->Text(), "4");
  EXPECT_EQ(panel.m_BuffUIController->MonInfo(), &monster) << "the strip follows the monster's buffs";
  EXPECT_FLOAT_EQ(panel.m_HPSlider->Slider()->MaxValue(), max);
  EXPECT_FLOAT_EQ(panel.m_HPSlider->Value, max);

  // Switched off by hand, so that the turn below has something to switch on.
  panel.m_SelectedEffect->SetActive(false);
  monster.SetCurrentHP(max * 0.25f);
  // Value takes the new HP at once, with no frame run in between.
  EXPECT_FLOAT_EQ(panel.m_HPSlider->Value, max * 0.25f) << "no recovery lock holds the plain bar";
  // One state change reaches both the manager, which now names this monster as having the turn,
  // and the panel, which lights its effect and goes full. Leaving for Idle undoes both.
  monster.SetCurrentState(ATBMonsterInfo::eState::MyTurn);
  EXPECT_EQ(m_Manager->CurTurnATBMonsterInfo().Get(), &monster);
  EXPECT_TRUE(panel.m_SelectedEffect->ActiveSelf());
  EXPECT_EQ(full, 1);
  monster.SetCurrentState(ATBMonsterInfo::eState::Idle);
  EXPECT_EQ(m_Manager->CurTurnATBMonsterInfo().Get(), nullptr);
  EXPECT_FALSE(panel.m_SelectedEffect->ActiveSelf());
  EXPECT_EQ(mini, 1);
  // The monster goes from Idle to Dead, so no turn ends here and the count stays at 1.
  monster.SetCurrentState(ATBMonsterInfo::eState::Dead);
  EXPECT_EQ(mini, 1) << "only leaving the turn turns the panel mini";
}

}  // namespace
