// The close-up overlay and the skill-name banner over the game's own layouts: each banner type puts its
// teams and captions on their sides (or hides the overlay), the battle mode decides the player slots, the
// halves slide to their places, the start flash and the boss's entrance wait their game time, and the banner
// stays one screen with the latest name.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/BattleSkillNameUI.h"
#include "battle/screens/CloseUpCue.h"
#include "battle/screens/CloseUpUI.h"
#include "battle/screens/PlayerSlotBase.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/SovoGradient.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;

using testsupport::SourceDir;

// Two allies and one enemy in a running battle, and the overlay made from its layout.
class CloseUpOverlay : public ::testing::Test, protected AgentScene {
 protected:
  // Order matters here: the table text and the agent class stand before the monsters that are
  // spawned with them, the content folders before the overlay is instantiated from its layout, and
  // two frames run before the overlay is made. The battle mode goes back to Pve at the end because
  // the stats manager is shared by the tests.
  CloseUpOverlay() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    // The registry is static and hands back the factory it held. That one is kept so the
    // destructor can put it back for the tests that run afterwards.
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_Content.AddContentFolders(SourceDir() / "content");
    platform::InstallImageCodec();
    m_Scene.SetTemplates(&m_Content);
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Monster(2, false);
    Monster(4, false);
    Monster(8, true);
    Frames(2);
    m_Canvas = &m_Scene.Create("UI");
    // The layout is parented to a canvas of a fixed 1280 by 720, so positions read by the tests do
    // not depend on a real screen.
    m_Canvas->AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    m_Canvas->AddComponent<engine::Canvas>();
    m_Overlay = m_Scene.Instantiate("CloseUpUI", m_Canvas).GetComponent<CloseUpUI>();
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  }
  // Undoes the two changes that would outlive the fixture: the registered monster class and the
  // battle mode.
  ~CloseUpOverlay() override {
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  }

  // Spawns one monster at x; the defense flag decides its side, so the constructor's false, false,
  // true give two allies and one enemy. A failed spawn throws, which ends the whole set-up, while
  // a fatal assertion would just return from this helper.
  void Monster(float x, bool defense) {
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::ATBMonster, 5, x, 2);
    spawn.m_IsDefense = defense;
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(spawn);
    if (!monster) throw std::runtime_error("no battle monster");
    monster->AddComponent<ATBMonsterInfo>();
  }
  // Counts direct children that are switched on themselves: each flag adds 0 or 1, so a slot that
  // exists but is inactive is not counted.
  static int Shown(const engine::Ref<engine::SceneObject>& root) {
    int count = 0;
    for (engine::SceneObject* child : root->Children())
      count += child->ActiveSelf();
    return count;
  }

  // The scene is given the address of this library, so it is a member and not a local of the
  // constructor.
  engine::TemplateLibrary m_Content;
  ATBattleManager* m_Manager = nullptr;
  engine::SceneObject* m_Canvas = nullptr;
  CloseUpUI* m_Overlay = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

// The teams differ in size, so a slot count tells which team stands on a side: 2 is the allies, 1
// the enemy. Captions, colours and counts are checked apart because they do not move together:
// PLAYER_DEFENSE and FIRST_BATTLE share captions and colours but swap the teams.
TEST_F(CloseUpOverlay, EachBannerTypePutsItsTeamsAndCaptionsOnTheirSides) {
  ASSERT_NE(m_Overlay, nullptr);
  // The slot counts in the table hold for exactly this two-to-one split, so a wrong roster stops
  // the test here and does not show up as five misleading failures.
  ASSERT_EQ(m_Manager->Ally()->MonsterInfos().size(), 2u);
  ASSERT_EQ(m_Manager->Enemy()->MonsterInfos().size(), 1u);
  struct Case {
    ATTACK_DEFENSE_TYPE type;
    const char* left;
    bool leftBlue;
    const char* right;
    int leftSlots, rightSlots;
  };
  // Worked row: DEFENSER_REPLAY puts the single enemy on the left as "Attacker" in red and the two
  // allies on the right as "Defender" in blue. It is the one row whose left side is not blue.
  const Case cases[] = {
      {ATTACK_DEFENSE_TYPE::PLAYER_ATTACK, "Attacker", true, "Defender", 2, 1},
      {ATTACK_DEFENSE_TYPE::ATTACKER_REPLAY, "Attacker", true, "Defender", 2, 1},
      {ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE, "Defender", true, "Attacker", 2, 1},
      {ATTACK_DEFENSE_TYPE::DEFENSER_REPLAY, "Attacker", false, "Defender", 1, 2},
      {ATTACK_DEFENSE_TYPE::FIRST_BATTLE, "Defender", true, "Attacker", 1, 2},
  };
  for (const Case& c : cases) {
    // Names the banner type in a failure message, since the five cases share the same expectation
    // lines.
    SCOPED_TRACE(base::EnumName(c.type));
    for (engine::SceneObject* root : {m_Overlay->m_AllySlotRoot.Get(), m_Overlay->m_EnemySlotRoot.Get()})
      for (engine::SceneObject* child : root->Children())
        engine::DestroyImmediate(*child);
    // Both columns were emptied just above, so the slots counted below come from this call and not
    // from the case before.
    m_Overlay->RefreshUI(int32_t(c.type));
    EXPECT_EQ(m_Overlay->AttackDefenseType(), int32_t(c.type));
    EXPECT_TRUE(m_Overlay->m_PopPanel->Object().ActiveSelf());
    EXPECT_EQ(m_Overlay->m_LeftText->Text(), c.left);
    EXPECT_EQ(m_Overlay->m_RightText->Text(), c.right);
    // One end of each gradient is compared: color1 on the left, color2 on the right. With leftBlue
    // false these are kRedLight and kBlueDeep, so the two sides must swap colours together.
    EXPECT_EQ(m_Overlay->m_LeftSovoGradient->color1,
              c.leftBlue ? CloseUpUI::kBlueLight : CloseUpUI::kRedLight);
    EXPECT_EQ(m_Overlay->m_RightSovoGradient->color2,
              c.leftBlue ? CloseUpUI::kRedDeep : CloseUpUI::kBlueDeep);
    EXPECT_EQ(Shown(m_Overlay->m_AllySlotRoot), c.leftSlots);
    EXPECT_EQ(Shown(m_Overlay->m_EnemySlotRoot), c.rightSlots);
  }
  // The right column's panels wear the enemy border, the left column's the ally border.
  auto* right = m_Overlay->m_EnemySlotRoot->Child(0).GetComponent<BattleMonsterSlot>();
  auto* left = m_Overlay->m_AllySlotRoot->Child(0).GetComponent<BattleMonsterSlot>();
  // These panels are left from the last case, FIRST_BATTLE, with one on the left and two on the
  // right, so Child(0) exists in both columns. The right column holds the two-monster team here
  // and still wears the enemy border: the border goes by column, not by team.
  EXPECT_TRUE(right->m_EnemyBorder->ActiveSelf());
  EXPECT_TRUE(left->m_AllyBorder->ActiveSelf());
  m_Overlay->AllyTweenIn();
  // Seconds are turned into whole frames by a truncating cast, so the run does not go past the
  // half second. The same form is used for the other waits in these tests.
  Frames(int(0.5f / kFrame));
  EXPECT_TRUE(left->m_Revealer->IsShown()) << "the panels open once their side comes in";
  EXPECT_FLOAT_EQ(left->m_Revealer->Object().GetComponent<engine::CanvasGroup>()->Alpha(), 1);
}

// Two ways of showing no new banner are told apart: one type switches the content off, while a
// number outside the known types leaves captions and colours alone.
TEST_F(CloseUpOverlay, TheNotConquestTypeHidesTheContentAndAnUnknownTypeLeavesTheCaptions) {
  m_Overlay->RefreshUI(int32_t(ATTACK_DEFENSE_TYPE::NOT_CITY_CONQUEST));
  EXPECT_FALSE(m_Overlay->m_PopPanel->Object().ActiveSelf());
  // The overlay is fresh, so a count of zero shows that this refresh made no slots, not that it
  // cleared old ones.
  EXPECT_EQ(m_Overlay->m_AllySlotRoot->ChildCount(), 0);
  EXPECT_EQ(m_Overlay->m_EnemySlotRoot->ChildCount(), 0);

  // This type is used first because its left side is red where the other four are blue. If 9 fell
  // through to one of those, the colour check below would fail.
  m_Overlay->RefreshUI(int32_t(ATTACK_DEFENSE_TYPE::DEFENSER_REPLAY));
  m_Overlay->RefreshUI(9);
  EXPECT_TRUE(m_Overlay->m_PopPanel->Object().ActiveSelf());
  EXPECT_EQ(m_Overlay->m_LeftText->Text(), "Attacker");
  EXPECT_EQ(m_Overlay->m_LeftSovoGradient->color1, CloseUpUI::kRedLight) << "the captions stay as they were";
}

// The event mode is tried twice, once after a raid and once after a campaign battle. A single try
// could not tell "leaves them" from "shows them" or "hides them".
TEST_F(CloseUpOverlay, ARaidShowsBothPlayersACampaignHidesThemAnEventLeavesThem) {
  // The left name comes from the account, a shared singleton, so the test sets it here and empties
  // it again at its end.
  AccountManager::instance().AccountInfo().SetNickName(std::string("Wren"));
  TorvProtocol::OpponentData opponent;
  opponent.NickName = "Gale";
  BattleStatsManager& stats = BattleStatsManager::instance();
  // The opponent and the mode are both set before the refresh, which reads them at that moment;
  // later mode changes also need their own RefreshUI call to show.
  stats.SetPvpOppData(opponent);
  stats.SetBattleMode(eBattleMode::Pvp);
  m_Overlay->RefreshUI(1);
  // Both slots are followed through their references below, so missing ones must stop the test
  // here.
  ASSERT_TRUE(m_Overlay->m_PlayerSlot && m_Overlay->m_PVPSlot);
  EXPECT_TRUE(m_Overlay->m_PlayerSlot->Object().ActiveSelf());
  EXPECT_EQ(m_Overlay->m_PlayerSlot->m_NickName->Text(), "Wren");
  EXPECT_EQ(m_Overlay->m_PVPSlot->m_NickName->Text(), "Gale");

  stats.SetBattleMode(eBattleMode::Event);
  m_Overlay->RefreshUI(1);
  EXPECT_TRUE(m_Overlay->m_PlayerSlot->Object().ActiveSelf()) << "an event battle leaves them as they are";
  stats.SetBattleMode(eBattleMode::Pve);
  m_Overlay->RefreshUI(1);
  EXPECT_FALSE(m_Overlay->m_PlayerSlot->Object().ActiveSelf());
  EXPECT_FALSE(m_Overlay->m_PVPSlot->Object().ActiveSelf());
  // Second event refresh, now starting from hidden slots: they have to stay hidden.
  stats.SetBattleMode(eBattleMode::Event);
  m_Overlay->RefreshUI(1);
  EXPECT_FALSE(m_Overlay->m_PVPSlot->Object().ActiveSelf());
  AccountManager::instance().AccountInfo().SetNickName(std::string());
}

// A replay shows the player of the log entry it was opened from, not the opponent of the last raid.
TEST_F(CloseUpOverlay, AReplayShowsThePlayerOfItsLogEntry) {
  // The raided opponent differs from the log entry in both name and avatar, "Gale" with "2"
  // against "Pell" with "3", so data taken from the wrong source shows in either check.
  TorvProtocol::OpponentData raided;
  raided.NickName = "Gale";
  raided.Avatar = "2";
  BattleStatsManager& stats = BattleStatsManager::instance();
  stats.SetPvpOppData(raided);
  stats.SetBattleMode(eBattleMode::Pvp);
  TorvProtocol::BattleLogData entry;
  entry.Name = "Pell";
  BattleLogManager& logs = *BattleLogManager::Instance();
  logs.SetSelItem(entry);
  // The avatar travels beside the log entry, not inside it, so selecting an entry takes two
  // settings.
  logs.SelItemAvatar = "3";
  // The game mode is a static, so its value is saved and put back once the replay part is done.
  const eGameMode mode = Bootstrap::sCurrentMode;
  Bootstrap::sCurrentMode = eGameMode::Replay;
  m_Overlay->RefreshUI(5);
  EXPECT_EQ(m_Overlay->m_PVPSlot->m_NickName->Text(), "Pell");
  // The sprite must exist before its name is read on the next line.
  ASSERT_TRUE(m_Overlay->m_PVPSlot->m_Icon->GetSprite());
  // The avatar number becomes part of the sprite's name: "3" gives avatar_3.
  EXPECT_EQ(m_Overlay->m_PVPSlot->m_Icon->GetSprite()->name, "avatar_3");

  Bootstrap::sCurrentMode = mode;
  // The battle mode was Pvp throughout and the log entry is still selected. With the game mode and
  // banner type back to a raid, the name must come from the opponent again.
  m_Overlay->RefreshUI(1);
  EXPECT_EQ(m_Overlay->m_PVPSlot->m_NickName->Text(), "Gale") << "a raid shows its opponent";
  // The log manager is shared, so the selected entry is dropped for the tests that follow.
  logs.Reset();
}

// Follows both halves from their start offsets to the places marked by the two target objects.
// Start positions are checked before any frame runs, so the shift must happen inside the call
// itself.
TEST_F(CloseUpOverlay, TheHalvesSlideToTheirPlacesAndTheMaskLifts) {
  m_Overlay->RefreshUI(1);  // puts the right half 400 out
  engine::SceneObject& left = m_Overlay->m_AllyRoot->Object();
  engine::SceneObject& right = m_Overlay->m_EnemyRoot->Object();
  // The resting places are read from the layout, so the expectations hold when the targets are
  // moved there.
  const float blue = m_Overlay->m_BlueTarget->LocalPosition().x;
  const float red = m_Overlay->m_RedTarget->LocalPosition().x;
  EXPECT_FLOAT_EQ(right.LocalPosition().x, red + 400);

  m_Overlay->AllyTweenIn();
  EXPECT_TRUE(left.ActiveSelf());
  // The left half starts 400 to the left of its target and slides right; the right half is shifted
  // the other way.
  EXPECT_FLOAT_EQ(left.LocalPosition().x, blue - 400);
  Frames(int(0.6f / kFrame));
  EXPECT_FLOAT_EQ(left.LocalPosition().x, blue);
  // With the 0.6 s before it this makes about 1.1 s since AllyTweenIn, just past the second the
  // mask needs.
  Frames(int(0.5f / kFrame));
  EXPECT_FLOAT_EQ(m_Overlay->m_Mask->GetColor().a, 0) << "the mask has lifted after 1 s";

  // The shift is added to where the half stands, not to its target: 400 from RefreshUI and 400
  // from this call give 800. The slide still ends on the target.
  m_Overlay->EnemyTweenIn();
  EXPECT_FLOAT_EQ(right.LocalPosition().x, red + 800) << "a second push starts it 800 out";
  Frames(int(0.6f / kFrame));
  EXPECT_FLOAT_EQ(right.LocalPosition().x, red);

  m_Overlay->CloseTopBottomMask();
  Frames(int(0.9f / kFrame));
  // The two bars part by the same distance in opposite directions, so the bottom one ends at the
  // negated value.
  EXPECT_FLOAT_EQ(m_Overlay->m_TopMask->AnchoredPosition().y, CloseUpUI::kBarsOpenY);
  EXPECT_FLOAT_EQ(m_Overlay->m_BottomMask->AnchoredPosition().y, -CloseUpUI::kBarsOpenY);
  // No frame runs between these calls and the checks: both halves are switched off at once.
  m_Overlay->AllyTweenOut();
  m_Overlay->EnemyTweenOut();
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());
}

// Checks which clock the waits use, by halving the time scale, and that the boss's entrance
// replaces the flash.
TEST_F(CloseUpOverlay, TheStartFlashAndTheBossWaitTheirGameTime) {
  engine::SceneObject& flash = *m_Overlay->m_BattleStart;
  m_Scene.GetTime().SetTimeScale(0.5f);  // 2.5 s of game time take 5 s
  m_Overlay->StartOpenUp(2.5f);
  // At half speed 4.9 s are 2.45 s of game time, just short of 2.5. The 0.2 s that follow bring it
  // to 2.55, so the flash must come between the two checks.
  Frames(int(4.9f / kFrame));
  EXPECT_FALSE(flash.ActiveSelf());
  Frames(int(0.2f / kFrame));
  EXPECT_TRUE(flash.ActiveSelf());
  m_Scene.GetTime().SetTimeScale(1);

  ASSERT_TRUE(m_Overlay->m_BossAnima.IsSet()) << "the layout names a boss entrance";
  // Even a wait of zero does not show the boss within the call. The flash goes at once, but the
  // clone appears on the next frame, hence the null check before Frames(1).
  m_Overlay->StartBossAnima(0);
  EXPECT_FALSE(flash.ActiveSelf()) << "the boss's entrance takes the flash away at once";
  EXPECT_EQ(m_Overlay->Object().Find(m_Overlay->m_BossAnima.Name() + "(Clone)"), nullptr);
  Frames(1);
  engine::SceneObject* boss = m_Overlay->Object().Find(m_Overlay->m_BossAnima.Name() + "(Clone)");
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->ActiveSelf());

  // With the reference emptied a second entrance has nothing to instantiate. The count below stays
  // at 1, the clone of the first call.
  m_Overlay->m_BossAnima = {};
  m_Overlay->StartBossAnima(0);  // no template: nothing shows
  Frames(2);
  int bosses = 0;
  for (engine::SceneObject* child : m_Overlay->Object().Children())
    bosses += child->Name() == "CloseUpBoss(Clone)";
  EXPECT_EQ(bosses, 1);
}

// The cue has no pointer to an overlay and reaches the one that the menu manager opened. The
// fixture's own overlay was instantiated directly, so for the cue it is not open and must not
// move.
TEST_F(CloseUpOverlay, TheCloseUpsCuesReachTheOpenOverlayAndNothingElse) {
  auto& cue = m_Scene.Create("CloseUpRoot").AddComponent<CloseUpCue>();
  const engine::Vec3 before = m_Overlay->m_AllyRoot->Object().LocalPosition();
  cue.AllyTweenIn();  // no overlay open: nothing happens
  EXPECT_EQ(m_Overlay->m_AllyRoot->Object().LocalPosition(), before);

  MenuManagerTorv& menus = *MenuManagerTorv::Instance();
  // Opened through the menu manager, this second overlay is the one the cue finds.
  CloseUpUI* open = menus.CreateMenu<CloseUpUI>(true);
  ASSERT_NE(open, nullptr);
  // The action is called by its name as a string, so renaming the cue's method breaks this at run
  // time and not at compile time.
  EXPECT_TRUE(engine::CallAction(cue, "RefreshUI"));
  EXPECT_EQ(open->AttackDefenseType(), int32_t(m_Manager->GetAttackerDefenseType()));
  // The half is hidden first, so finding it active afterwards can come from nothing but the cue.
  open->AllyTweenOut();
  EXPECT_TRUE(engine::CallAction(cue, "AllyTweenIn"));
  EXPECT_TRUE(open->m_AllyRoot->Object().ActiveSelf());
  menus.Reset();
}

// Show creates the banner on the first call and reuses it on the second. The test looks at it from
// three sides: the static instance, the menu manager and a count over the whole scene.
TEST_F(CloseUpOverlay, TheSkillBannerIsOneScreenWithTheLatestName) {
  // The loaded state is static, so a banner left by another test would make the checks below
  // meaningless.
  ASSERT_FALSE(BattleSkillNameUI::IsLoaded());
  BattleSkillNameUI::Show("Blaze Horn");
  BattleSkillNameUI::Show("Tidal Ring");
  ASSERT_TRUE(BattleSkillNameUI::IsLoaded());
  BattleSkillNameUI* banner = BattleSkillNameUI::getInstance();
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<BattleSkillNameUI>(), banner);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(banner->m_SkillName->Text(), "Tidal Ring");
  EXPECT_FLOAT_EQ(banner->m_CanvasGroup->Alpha(), 1);
  int banners = 0;
  // The true argument includes inactive objects, so a second, hidden banner would be counted too.
  for (engine::SceneObject* root : m_Scene.Roots())
    banners += int(root->GetComponentsInChildren<BattleSkillNameUI>(true).size());
  EXPECT_EQ(banners, 1);

  // Hiding keeps the banner loaded, which is why its pointer is still used on the next line; after
  // UnLoad the test no longer touches it.
  BattleSkillNameUI::Hide();
  EXPECT_FALSE(banner->IsVisible());
  BattleSkillNameUI::UnLoad();
  EXPECT_FALSE(BattleSkillNameUI::IsLoaded());
  MenuManagerTorv::Instance()->Reset();
}

}  // namespace
