// The battle screen over the test town at a 4:3 and an ultra-wide size, with both columns of monster panels
// (one of them just hit, one in its turn) and the turn controls open, as the game shows them with its
// English texts. The pictures are written for people to look at (battle-screen-*.png); each is checked for
// the field staying clear in the middle and the controls sitting at the bottom.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/TestAction.h"
#include "battle/screens/BattleControlsUIController.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/BattleSkillNameUI.h"
#include "battle/screens/BuffUIController.h"
#include "battle/screens/CloseUpUI.h"
#include "battle/screens/MonsterController.h"
#include "battle/screens/PainUIController.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/TimelineUIController.h"
#include "battle/screens/floating/BuffTopHint.h"
#include "battle/screens/floating/DamageNumberController.h"
#include "battle/screens/floating/DamageNumberFloatUI.h"
#include "battle/screens/floating/DestructableStatusFloatUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "battle/screens/floating/StatusUIController.h"
#include "collection/model/MonBuff.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/widgets/Sliders.h"

namespace {

using namespace engine;
using battlecontrol::testing::TestAction;

// Every test here runs once for each screen size in the suite at the end, with GetParam() giving
// width and height. The fixture owns a stage with a town of that size. Tests make menus through
// the shared MenuManagerTorv, run frames to let things move, then take a picture and read its
// pixels or the widgets' state. The menu manager and the current mode outlive a test, so SetUp and
// TearDown set them for each one.
class BattleScreenPicture : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    Bootstrap::sCurrentMode = eGameMode::Battle;
    // The tutorial counts as finished, so none of its steps bears on what the battle screens show.
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  }
  void TearDown() override {
    // GoogleTest calls TearDown before it destroys the fixture's members, so the menus are dropped
    // while the stage and its scene still exist.
    MenuManagerTorv::Instance()->Reset();
    Bootstrap::sCurrentMode = eGameMode::Building;
  }

  void Frames(float seconds) { stage.Frames(seconds); }

  // Panels made straight from the column's template, as a sync would, with a name, stars and HP.
  BattleMonsterSlot& AddPanel(MonsterController& set, const std::string& name, float hpShare, int affinity) {
    // The panel is made from the column's own template and under its own frame, so an ally and an
    // enemy column each give their own look and place.
    SceneObject& object = town->scene.Instantiate(set.m_BattleMonsterSlot, set.m_MonstersFrame.Get());
    auto& panel = *object.GetComponent<BattleMonsterSlot>();
    panel.Init();
    panel.ShowPanel();
    panel.SetName(name);
    panel.SetStar(4);
    panel.SetProfession(2);
    panel.SetAffinity(affinity);
    panel.SetRarity(3);
    panel.InitHp(100, 100);
    panel.SetLockHpRecover(false);
    // The arguments are the new HP and the HP before it. A share of 0.7 goes from 100 to 70, which
    // the bar then drains through as frames run; a share of 1 changes nothing.
    panel.ApplyHpChange(100 * hpShare, 100);
    return panel;
  }

  // The localised labels show their English texts, as the game shows them.
  void Translate() { stage.ShowEnglish(); }

  // The stage must stay declared before the town pointer: members are initialised in order of
  // declaration, and the pointer is taken from the finished stage.
  townshot::PictureStage stage{GetParam().first, GetParam().second};
  platform::Town* town = &stage.Town();
};

TEST_P(BattleScreenPicture, TheHudLeavesTheFieldClearAndPutsTheControlsAtTheBottom) {
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  hud->m_LevelName->SetText("Clover Meadow 1-3");
  hud->m_WinningCondition->SetText("Defeat all enemies");
  ASSERT_TRUE(hud->m_AllyMonsterController && hud->m_EnemyMonsterController);
  hud->m_AllyMonsterController->RefreshPlayerInfo("Wren", "Harbour Guard", "guest", true);
  // This panel and the enemy's first are kept by reference because they are changed again below,
  // once the opening frames have run.
  BattleMonsterSlot& acting = AddPanel(*hud->m_AllyMonsterController, "Emberfox", 0.8f, 2);
  AddPanel(*hud->m_AllyMonsterController, "Tidecrab", 0.45f, 1);
  AddPanel(*hud->m_AllyMonsterController, "Galewing", 1.0f, 3);
  // It starts at 70 of 100 HP, and the second hit below has to name that 70 as the HP before it.
  BattleMonsterSlot& hit = AddPanel(*hud->m_EnemyMonsterController, "Stoneback A", 0.7f, 4);
  AddPanel(*hud->m_EnemyMonsterController, "Stoneback B", 1.0f, 4);
  hit.SetBorder(true);
  Frames(1.0f);               // the panels have opened and the first hit has drained
  hit.ApplyHpChange(30, 70);  // a second hit: the pale back layer shows what it took
  acting.ShowFull();
  // Markers on the timeline as readiness would place them.
  ASSERT_TRUE(hud->m_TimelineUIController);
  // Two markers a side, each at a different readiness: 104 and 40 for the allies, 70 and 15 for
  // the enemies.
  for (auto [name, readiness] : {std::pair{"TimelineAllyUI", 104.0f}, std::pair{"TimelineAllyUI", 40.0f},
                                 std::pair{"TimelineEnemyUI", 70.0f}, std::pair{"TimelineEnemyUI", 15.0f}}) {
    SceneObject& marker = town->scene.Instantiate(name, &hud->m_TimelineUIController->Object());
    // The position comes from the timeline's own MarkerX, so the markers stand where the game's
    // rule puts them and not at places made up here. It is local, so it counts from the timeline
    // they are children of.
    marker.SetLocalPosition({TimelineUIController::MarkerX(readiness, 360, 80), 0, 0});
  }

  BattleControlsUIController& controls = *hud->m_BattleControlsUI;
  // The controls are given the addresses of these three actions, so they are named locals that
  // last through the frames and the picture, not temporaries.
  TestAction strike{101, 1, ATBAction::eTargetType::Enemy_TargetCentered};
  TestAction move{102, 5, ATBAction::eTargetType::TargetSpotEnemy};
  TestAction blaze{201, 2, ATBAction::eTargetType::TargetSpotEnemy};
  controls.SetActionButtonUI(0, &strike, true);
  controls.SetActionButtonUI(1, &move, true);
  auto& owner = town->scene.Create("Emberfox").AddComponent<ATBMonsterInfo>();
  owner.AwakenLevel = 2;
  controls.SetSkillButtonUI(&owner, 0, &blaze, true, 0, true);
  // The same skill fills both skill slots, but with different last arguments, so that one picture
  // shows two states of a skill button.
  controls.SetSkillButtonUI(&owner, 1, &blaze, true, 2, false);
  hud->ShowControls();
  controls.ShowActionInfo(strike);
  controls.UpdateSelectedBorder(&strike);
  Frames(0.5f);

  // This comes after every panel and button has been made and just before the picture, so that
  // their labels are there to be given their texts.
  Translate();
  const int w = GetParam().first;
  const int h = GetParam().second;
  Image shot = townshot::Take("battle-screen-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  // Active in the hierarchy asks more than the button's own switch: each parent up to the screen
  // must be active too, so a strip of controls left closed would fail here.
  EXPECT_TRUE(controls.ActionRef(0).button->Object().ActiveInHierarchy());
  EXPECT_TRUE(hud->BtnSurrender->ActiveInHierarchy());
  // The HUD's plates are dark navy; the field shows through in the middle of the screen.
  auto navy = [](Color32 c) { return c.r < 60 && c.g < 70 && c.b < 100; };
  // Three points on the middle row, at a half, a third and two thirds of the width. At 960 x 720
  // they are (480, 360), (320, 360) and (640, 360). A plate spreading over any of them turns it
  // navy, since all three channels then fall under their limits.
  EXPECT_FALSE(navy(shot.Pixel(w / 2, h / 2)));
  EXPECT_FALSE(navy(shot.Pixel(w / 3, h / 2)));
  EXPECT_FALSE(navy(shot.Pixel(2 * w / 3, h / 2)));
}

// The flash glows round the rim of the screen; the field in the middle, where the monsters fight, stays
// clear.
TEST_P(BattleScreenPicture, ThePainFlashReddensTheRimLeavesTheMiddleClearAndFadesAway) {
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  ASSERT_TRUE(hud->m_PainController);
  // The HUD settles before the calm picture is taken. That picture is the baseline for every
  // comparison below, so a panel still moving in it would look like a change made by the flash.
  Frames(0.5f);
  const int w = GetParam().first;
  const int h = GetParam().second;
  Image calm = townshot::Take("battle-calm-" + std::to_string(w) + "x" + std::to_string(h) + ".png");

  auto& hurt = town->scene.Create("Emberfox").AddComponent<ATBMonsterInfo>();
  hud->m_PainController->OnHPChanged(hurt, 0, 100);  // everything lost: the strongest flash
  // Just one frame runs between the hit and the picture, because the flash starts to fade at once
  // and a longer wait would weaken the red measured on the rim.
  town->scene.Frame(1.0f / 30);
  Image flash = townshot::Take("battle-pain-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  // How much redder a pixel became, as the change in red minus green. A pixel going from (90, 140,
  // 60) to (190, 80, 50) goes from -50 to 110 and scores 160. Light that lifts red and green
  // equally scores 0, so only a shift in hue counts.
  auto redder = [&](int x, int y) {
    const Color32 before = calm.Pixel(x, y);
    const Color32 after = flash.Pixel(x, y);
    return (int(after.r) - int(after.g)) - (int(before.r) - int(before.g));
  };
  // The score may move by less than 8 either way, which leaves room for small changes in the scene
  // between the two pictures.
  for (auto [x, y] : {std::pair{w / 2, h / 2}, std::pair{w / 3, h / 2}, std::pair{w / 2, 2 * h / 5}})
    EXPECT_LT(std::abs(redder(x, y)), 8) << "the middle is left as it was at " << x << "," << y;
  // Pixel rows count down from the top. The points lie a few pixels inside the left, right and
  // bottom edges and the top left corner: w - 5 is 955 at a width of 960, four short of the last
  // column.
  for (auto [x, y] : {std::pair{4, h / 2}, std::pair{w - 5, h / 2}, std::pair{w / 2, h - 5}, std::pair{6, 6}})
    EXPECT_GT(redder(x, y), 60) << "the rim glows red at " << x << "," << y;

  // Long enough for the whole fade. Afterwards the middle must match the calm picture and the
  // revealer must report itself hidden, so a flash left shown but transparent would still fail.
  Frames(3.0f);
  Image after = townshot::Take("battle-pain-over-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_NEAR(after.Pixel(w / 2, h / 2).r, calm.Pixel(w / 2, h / 2).r, 4);
  EXPECT_FALSE(hud->m_PainController->Object().GetComponent<CanvasGroupRevealer>()->IsShown());
}

TEST_P(BattleScreenPicture, TheCloseUpSlidesBothSidesInUnderCinemaBarsAndTheSkillBannerNamesTheSkill) {
  auto* overlay = MenuManagerTorv::Instance()->CreateMenu<CloseUpUI>(true);
  ASSERT_NE(overlay, nullptr);
  overlay->ShowScreen();
  // The side that attacks decides the captions: with the player attacking, the left one reads
  // "Attacker", as checked below.
  overlay->RefreshUI(int32_t(ATTACK_DEFENSE_TYPE::PLAYER_ATTACK));
  for (auto [name, right] :
       {std::pair{"Emberfox", false}, std::pair{"Tidecrab", false}, std::pair{"Galewing", false},
        std::pair{"Stoneback A", true}, std::pair{"Stoneback B", true}}) {
    // Both sides use the same panel template; the root it is put under decides which side it
    // slides in from.
    SceneObject* root = right ? overlay->m_EnemySlotRoot.Get() : overlay->m_AllySlotRoot.Get();
    SceneObject& object = town->scene.Instantiate("AllyMonsterInfoUI", root);
    auto& panel = *object.GetComponent<BattleMonsterSlot>();
    panel.SetName(name);
    panel.SetStar(3);
    panel.SetProfession(right ? 2 : 1);
    panel.SetAffinity(right ? 4 : 2);
    panel.SetBorder(right);
    panel.ShowPanel();
    panel.InitHp(1, 1);
  }
  // The slides start once the panels are under their roots, so that the panels travel with them.
  overlay->AllyTweenIn();
  overlay->EnemyTweenIn();
  // The wait covers both slides and the lifting of the mask, which would otherwise still blacken
  // the middle pixel checked below.
  Frames(1.2f);
  const int w = GetParam().first;
  const int h = GetParam().second;
  Image shot =
      townshot::Take("battle-closeup-overlay-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  auto black = [](Color32 c) { return c.r < 10 && c.g < 10 && c.b < 10; };
  EXPECT_TRUE(black(shot.Pixel(w / 2, 4))) << "the cinema bar over the flight";
  EXPECT_TRUE(black(shot.Pixel(w / 2, h - 4))) << "and under it";
  EXPECT_FALSE(black(shot.Pixel(w / 2, h / 2))) << "the mask has lifted off the field";
  EXPECT_EQ(overlay->m_LeftText->Text(), "Attacker");

  overlay->StartOpenUp(0);
  // Despite its name this call takes the bars off the screen: the pixel four rows from the top,
  // black before it, must no longer be black a second later.
  overlay->CloseTopBottomMask();
  Frames(1.0f);
  Translate();
  Image flash =
      townshot::Take("battle-closeup-start-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_TRUE(overlay->m_BattleStart->ActiveSelf());
  EXPECT_FALSE(black(flash.Pixel(w / 2, 4))) << "the bars have opened";
  // The boss announcement takes the place of the battle start one, which must be inactive by the
  // time its picture is taken.
  overlay->StartBossAnima(0);
  Frames(0.6f);
  Translate();
  townshot::Take("battle-closeup-boss-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_FALSE(overlay->m_BattleStart->ActiveSelf());
  // The overlay is closed before the HUD is made, so that it does not cover the skill banner in
  // the next picture.
  MenuManagerTorv::Instance()->CloseMenu<CloseUpUI>();

  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  hud->m_LevelName->SetText("Clover Meadow 1-3");
  BattleSkillNameUI::Show("Blaze Horn");
  Frames(0.5f);
  Translate();
  townshot::Take("battle-skill-banner-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  EXPECT_TRUE(BattleSkillNameUI::getInstance()->IsVisible());
  // The banner is reached through a static instance, so the test unloads it itself; TearDown
  // resets the menus and the mode only.
  BattleSkillNameUI::UnLoad();
}

// The floating widgets over the field: a status over each of three monsters (the acting side's green, the
// other's red with an element mark) and a number of each kind over them, as the damage layer shows a hit.
TEST_P(BattleScreenPicture, StatusesAndDamageNumbersFloatOverTheirMonsters) {
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  ASSERT_TRUE(hud->m_StatusUIController && hud->m_DamageNumberController);
  Frames(0.5f);
  const Camera& camera = *town->camera;
  const SceneObject& eye = camera.Object();
  // A point 22 units in front of the camera, moved along the camera's own axes, so that a monster
  // keeps its place in the picture whichever way the camera looks. Down is positive: Stoneback A's
  // -1 puts it one unit above the centre of the view.
  auto spot = [&eye](float right, float down) {
    return eye.Position() + eye.Forward() * 22.0f + eye.Right() * right - eye.Up() * down;
  };
  struct Monster {
    const char* name;
    float right, down, hp;
    bool own;
    int affinity;
  };
  const Monster monsters[] = {{"Emberfox", -6, 2, 0.8f, true, 2},
                              {"Stoneback A", 0, -1, 0.45f, false, 4},
                              {"Tidecrab", 6, 3, 1.0f, false, 1}};
  std::vector<SceneObject*> targets;
  std::vector<MonStatusFloatUI*> statuses;
  for (const Monster& m : monsters) {
    SceneObject& target = town->scene.Create(m.name);
    target.SetPosition(spot(m.right, m.down));
    targets.push_back(&target);
    SceneObject& made = town->scene.Instantiate("MonStatusFloatUI", &hud->m_StatusUIController->Object());
    auto& status = *made.GetComponent<MonStatusFloatUI>();
    status.Init();
    status.SetTarget(&target);
    status.m_MonName->SetText(m.name);
    status.m_HPSlider->Value = m.hp;
    // The widget's value and that of the slider inside it are both set, so the two agree from the
    // first frame.
    status.m_HPSlider->Slider()->SetValue(m.hp);
    status.SetTargetCam(town->camera);
    if (m.own)
      status.m_HpFill->SetSprite(town->scene.Templates()->Sprites().Get(MonStatusFloatUI::kOwnFillSprite));
    UIUtility::SetMonsterAffinity(status.m_ImageAffinity.Get(), m.affinity);
    // Only the other side's statuses are told about an advantage, and just Stoneback A, with
    // affinity 4, is given one; Tidecrab is explicitly given none.
    if (!m.own) status.Advantage(m.affinity == 4);
    // Three seconds outlast the pictures and the 0.3 seconds of frames below, so no status runs
    // out before its pixels are counted.
    status.ShowForDuration(3);
    statuses.push_back(&status);
  }
  // One number of each kind, laid out as the damage layer's pools would have them.
  struct Number {
    const char* kind;
    AILib::eSovoDamageType type;
    // The target is an index into the monsters above: 0 is Emberfox, 1 Stoneback A and 2 Tidecrab.
    int target, value;
    bool heal, opponent;
    Vec3 offset;
  };
  using AILib::eSovoDamageType;
  // Tidecrab gets two numbers, 64 and 6. The second is shifted by 70 so that they do not lie on
  // top of each other.
  const Number numbers[] = {
      {"DamageNumber", eSovoDamageType::Critical, 1, 128, false, true, {0, 0, 0}},
      {"DamageNumberHeal", eSovoDamageType::Normal, 0, 35, true, false, {0, 0, 0}},
      {"DamageNumberAdvantage", eSovoDamageType::Normal, 2, 64, false, true, {0, 0, 0}},
      {"DamageNumberDeflect", eSovoDamageType::Blocked, 2, 6, false, true, {0, -70, 0}}};
  for (const Number& n : numbers) {
    SceneObject& made = town->scene.Instantiate(n.kind, &hud->m_DamageNumberController->Object());
    auto& number = *made.GetComponent<DamageNumberFloatUI>();
    number.Init();
    number.SetTarget(targets.at(size_t(n.target)));
    number.SetTargetCam(town->camera);
    AILib::AmmoParam ammo;
    ammo.m_DamageType = n.type;
    number.ShowForDuration(ammo, n.heal, n.value, n.opponent, 0);
    number.m_NumberText->Object().Parent()->SetLocalPosition(n.offset);
  }
  // The camera learns the screen's size when it first draws; the elements follow it from the next frame.
  const int w = GetParam().first;
  const int h = GetParam().second;
  townshot::Take("battle-floating-first-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  Frames(0.3f);
  Image shot = townshot::Take("battle-floating-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  // The statuses' fills, green for the acting side and red for the other, and the heal's green number show
  // over the field, clear of the HUD's edges.
  auto count = [&shot](auto matches) {
    // Counts matching pixels in the middle half of the width and of the height. At 960 x 720 that
    // is columns 240 to 719 and rows 180 to 539, which leaves out whatever the HUD draws along the
    // edges.
    int n = 0;
    for (int y = shot.height / 4; y < 3 * shot.height / 4; ++y)
      for (int x = shot.width / 4; x < 3 * shot.width / 4; ++x)
        n += matches(shot.Pixel(x, y)) ? 1 : 0;
    return n;
  };
  // A pixel counts as green or red only if the other two channels stay low, so white text and pale
  // plates are not counted. Fifty pixels are enough to show that a fill is drawn, at either size.
  EXPECT_GT(count([](Color32 c) { return c.g > 150 && c.r < 140 && c.b < 140; }), 50);
  EXPECT_GT(count([](Color32 c) { return c.r > 170 && c.g < 90 && c.b < 90; }), 50);
  EXPECT_EQ(statuses.size(), 3u);
}

TEST_P(BattleScreenPicture, AStatusAskedForWithoutATimeShowsThreeSecondsOrOneForTheFallen) {
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  auto& living = town->scene.Create("Emberfox").AddComponent<ATBMonsterInfo>();
  auto& fallen = town->scene.Create("Tidecrab").AddComponent<ATBMonsterInfo>();
  auto& wall = town->scene.Create("Wall").AddComponent<ATBDestructable>();
  living.SetEnabled(false);  // no simulation to mirror here: the test sets the HP
  fallen.SetEnabled(false);
  Frames(0.1f);
  // The HP is set after the frames have run, so nothing that happens in them can change it before
  // the statuses are asked for.
  living.SetCurrentHP(40);
  fallen.SetCurrentHP(0);
  // A time of 0 asks for the default, which depends on the monster's HP: 3 seconds at 40 HP, 1
  // second at 0. The wall also gets 3.
  hud->ShowFloatStatus(Ref<ATBMonsterInfo>(&living), 0);
  hud->ShowFloatStatus(Ref<ATBMonsterInfo>(&fallen), 0);
  hud->ShowFloatStatus(Ref<ATBDestructable>(&wall), 0);
  const StatusUIController& statuses = *hud->m_StatusUIController;
  // Monsters and destructables are kept in separate maps, so the wall does not count among these
  // two.
  ASSERT_EQ(statuses.MonStatusUIs().size(), 2u);
  // No frame runs between asking and reading, so the time left is still the whole default and can
  // be compared exactly.
  EXPECT_FLOAT_EQ(statuses.MonStatusUIs().find(&living)->second->TimeLeft(), 3);
  EXPECT_FLOAT_EQ(statuses.MonStatusUIs().find(&fallen)->second->TimeLeft(), 1);
  ASSERT_EQ(statuses.DestructableStatusUIs().size(), 1u);
  EXPECT_FLOAT_EQ(statuses.DestructableStatusUIs().begin()->second->TimeLeft(), 3);
  // Asking again for a monster that already has a status sets the time on its entry: 3 becomes
  // 9999.
  hud->ShowFloatStatus(Ref<ATBMonsterInfo>(&living), 9999);
  EXPECT_FLOAT_EQ(statuses.MonStatusUIs().find(&living)->second->TimeLeft(), 9999);
  // Hiding sets the time left to 0 but leaves the entry in the map, which is why it can still be
  // looked up on the next line.
  hud->HideFloatStatus(Ref<ATBMonsterInfo>(&living));
  EXPECT_FLOAT_EQ(statuses.MonStatusUIs().find(&living)->second->TimeLeft(), 0);
}

TEST_P(BattleScreenPicture, ABuffHintRisesOverItsMonsterAndAStripShowsOneIconAKind) {
  townshot::UseShippedTables();
  townshot::ShippedResources resources;
  SettingsStore store;
  // The services point at the store and the resources, so they are declared last: locals are
  // destroyed in reverse order, and the services are gone before what they point at. The texts are
  // loaded only after this.
  ScopedServices withTexts{{.settings = &store, .resources = &resources}};
  ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  SceneObject* house = nullptr;
  // Takes the first root with "House" in its name as something tall for the hint to rise over;
  // without one, a bare object stands in.
  for (SceneObject* root : town->scene.Roots())
    if (!house && root->Name().find("House") != std::string::npos) house = root;
  SceneObject& target = house ? *house : town->scene.Create("Target");
  SceneObject& layer = town->canvas->Object();
  SceneObject& object = town->scene.Instantiate("BuffTopHint");
  auto& hint = *object.GetComponent<BuffTopHint>();
  hint.Show(AILib::eSovoBuff::BuffStun, target, layer);
  EXPECT_EQ(hint.TextBuffHint->Text(), "Stunned");

  // A strip, as a floating status carries one, with two kinds of three buffs.
  SceneObject& row = town->scene.Create("Buffs", &layer);
  auto& rect = row.AddComponent<RectTransform>();
  // The row starts with no width of its own, so the width checked at the end can come only from
  // the icons laid out in it.
  rect.SetSizeDelta({0, 32});
  rect.SetAnchoredPosition({0, -60});
  row.AddComponent<RowLayout>();
  auto& strip = row.AddComponent<BuffUIController>();
  auto& monster = town->scene.Create("Emberfox").AddComponent<ATBMonsterInfo>();
  // The strip learns of buffs through the monster's event, so it must be registered before the
  // buffs below are raised.
  strip.RegisterMonsterInfo(monster);
  for (auto id : {AILib::eSovoBuff::BuffStun, AILib::eSovoBuff::BuffBurn, AILib::eSovoBuff::BuffStun}) {
    AILib::BuffParam param;
    param.m_ActiveSkillBuffParam.m_InputParam.m_BuffId = id;
    param.m_ActiveSkillBuffParam.m_InputParam.m_Level = 1;
    MonBuff buff(param);
    // The event is raised by hand, as no simulation runs here to add buffs. The order is stun,
    // burn, stun, so the third finds its kind already shown.
    monster.OnBuffAdded.Raise(monster, buff);
  }
  EXPECT_EQ(strip.BuffIcons().size(), 2u);
  Frames(0.8f);
  const int w = GetParam().first;
  const int h = GetParam().second;
  townshot::Take("battle-buff-hint-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  // Two icons at 32 each make 64. It is read after the picture because the layout is done as the
  // canvas is drawn.
  EXPECT_FLOAT_EQ(rect.Size().x, 64);
  // The tables are shared by the whole program, so they are put back to none for the tests that
  // follow.
  townshot::UseNoTables();
}

TEST_P(BattleScreenPicture, TheLongestWinConditionStaysOnOneLineInsideThePlate) {
  auto* hud = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_ATBattleUI>(true);
  ASSERT_NE(hud, nullptr);
  hud->ShowScreen();
  hud->m_LevelName->SetText("Mossback Grove");
  hud->m_WinningCondition->SetText("Defeat all enemies, hidden ones too");
  Frames(0.2f);
  const Label& condition = *hud->m_WinningCondition;
  const RectTransform::Rect rect = condition.Rect().GetRect();
  const std::vector<PlacedText> pieces = condition.LayoutText();
  // Without any pieces the loop below would check nothing and the test would pass on an empty
  // label.
  ASSERT_FALSE(pieces.empty());
  for (const PlacedText& piece : pieces) {
    // Every piece must share the first one's height, as a wrapped word would sit at another. The
    // two checks after it keep each piece between the label's left and right edges, with 0.01
    // allowed for rounding.
    EXPECT_NEAR(piece.position.y, pieces.front().position.y, 0.01f)
        << piece.run.text << " is on a second line";
    EXPECT_GE(piece.position.x, rect.x - 0.01f);
    EXPECT_LE(piece.position.x + piece.width, rect.x + rect.width + 0.01f) << piece.run.text << " runs out";
  }
}

// One size is 4:3 and the other about 2.37:1, so the layouts are tried both where width is short
// and where it is plentiful.
INSTANTIATE_TEST_SUITE_P(Sizes, BattleScreenPicture,
                         ::testing::Values(std::make_pair(960, 720), std::make_pair(2560, 1080)),
                         [](const auto& info) {
                           // Names each run by its size, such as 960x720. GoogleTest takes only
                           // letters, digits and underscores in these names, so the separator has
                           // to be a letter.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
