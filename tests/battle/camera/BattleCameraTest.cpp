#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/camera/BattleHudFraming.h"
#include "battle/camera/CamHelpers.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBattleManager.h"
#include "battle/opening/CloseUpCamController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"

namespace {

using agents::testing::AgentScene;
using Mode = ATBattleCamera::eBattleCamMode;
using Helper = ATBattleCameraHelper;

TEST(BattleCameraGeometry, AnglesKeepTheirSignWithinOneTurn) {
  const std::pair<float, float> cases[] = {{-370, -10}, {725, 5}, {359, 359}, {-360, 0}, {10, 10}};
  for (const auto& [given, stored] : cases)
    EXPECT_FLOAT_EQ(ATBattleCamera::WrapAngle(given), stored) << given;
}

TEST(BattleCameraGeometry, ZoomIsRewrittenToTheBoundTheDistanceHits) {
  struct Case {
    float base, zoom, min, max, distance, zoomAfter;
  };
  const Case cases[] = {
      {50, -2, 30, 130, 30, -1},     // 50 - 40 = 10, below the minimum
      {50, 1, 30, 130, 70, 1},       // inside: the zoom stays
      {100, 3, 30, 130, 130, 1.5f},  // 160, above the maximum
      {50, -2, 45, 130, 45, -0.25f},
      // A framing that reaches past a bound by itself leaves the zoom alone: one monster close by is framed
      // at the minimum and both sides far apart at the maximum, and the next framing starts from the same
      // zoom.
      {2, 0, 30, 130, 30, 0},
      {200, 0, 30, 130, 130, 0},
      {2, 0.5f, 30, 130, 30, 0.5f},
      {200, -1, 30, 130, 130, -1},
      // A zoom that carried it past a bound is taken back only to 0.
      {2, -1, 30, 130, 30, 0},
      {200, 1, 30, 130, 130, 0},
  };
  for (const Case& c : cases) {
    const Helper::Framing f = Helper::ClampFraming(c.base, c.zoom, c.min, c.max);
    EXPECT_FLOAT_EQ(f.distance, c.distance) << c.base << " " << c.zoom;
    EXPECT_FLOAT_EQ(f.zoomFactor, c.zoomAfter) << c.base << " " << c.zoom;
  }
}

// A campaign field as the player's turn frames it: the acting monster at the near end (the camera looks from
// +x), the three enemies 36 units away across it.
struct FieldCase {
  const char* name;
  float aspect;
  bool turn;
  float angle;
};

TEST(BattleCameraGeometry, TheNearestClearFramingKeepsEveryMonsterOffTheHud) {
  using Framing = BattleHudFraming;
  constexpr float kFov = 32.5f;
  const std::vector<Framing::Standing> field = {
      {{44, 0, 25}, 2.2f}, {{8, 0, 25}, 2.6f}, {{10, 0, 18}, 2.2f}, {{10, 0, 32}, 2.2f}};
  const engine::Vec3 ground{20, 0, 25};
  const FieldCase cases[] = {{"turn 16:9", 16.0f / 9.0f, true, 30},
                             {"turn 4:3", 4.0f / 3.0f, true, 30},
                             {"overview 16:9", 16.0f / 9.0f, false, 15},
                             {"overview 4:3", 4.0f / 3.0f, false, 15}};
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Framing::Cover cover;
    cover.turnControls = c.turn;
    const float d = Framing::ClearDistance(field, ground, c.angle, 0, kFov, c.aspect, cover, 1, 200);
    ASSERT_LT(d, 200) << "a framing exists";
    EXPECT_TRUE(Framing::AllClear(field, ground, d, c.angle, 0, kFov, c.aspect, cover));
    EXPECT_FALSE(Framing::AllClear(field, ground, d - 0.5f, c.angle, 0, kFov, c.aspect, cover))
        << "the nearest";
    const engine::Vec2 canvas = Framing::CanvasSize(c.aspect);
    // The acting monster stands above the buttons and their instructions while they show.
    const auto me = Framing::Project(field[0].foot, ground, d, c.angle, 0, kFov, c.aspect);
    EXPECT_GE(me.y, -canvas.y / 2 + (c.turn ? Framing::kControlsReach : Framing::kEdgeMargin) - 0.5f);
    // The far side's heads stay under the timeline with room for their statuses.
    for (size_t i = 1; i < field.size(); ++i) {
      const auto head = Framing::Project(field[i].foot + engine::Vec3{0, field[i].height, 0}, ground, d,
                                         c.angle, 0, kFov, c.aspect);
      EXPECT_LE(head.y, canvas.y / 2 - Framing::kTopReach - Framing::kStatusRoom + 0.5f) << i;
    }
  }
}

TEST(BattleCameraGeometry, TheHudFramingProjectsFromTheCameraOnItsBearing) {
  using Framing = BattleHudFraming;
  const engine::Vec3 ground{10, 0, 20};
  for (float bearing : {0.0f, 90.0f, 215.0f}) {
    SCOPED_TRACE(bearing);
    const auto middle = Framing::Project(ground, ground, 40, 30, bearing, 32.5f, 16.0f / 9.0f);
    EXPECT_NEAR(middle.x, 0, 1e-3);
    EXPECT_NEAR(middle.y, 0, 1e-3);
    EXPECT_NEAR(middle.depth, 40, 1e-3);
    EXPECT_GT(
        Framing::Project(ground + engine::Vec3{0, 3, 0}, ground, 40, 30, bearing, 32.5f, 16.0f / 9.0f).y, 0);
    // Behind the camera nothing shows.
    const engine::Vec3 behind = Helper::CameraPositionFor(ground, 45, 30, bearing);
    EXPECT_LE(Framing::Project(behind, ground, 40, 30, bearing, 32.5f, 16.0f / 9.0f).depth, 0);
  }
  // A spread across the view needs more room on a narrower screen, and the turn controls more still.
  const std::vector<Framing::Standing> across = {{{20, 0, 5}, 2}, {{20, 0, 35}, 2}, {{30, 0, 20}, 2}};
  Framing::Cover overview;
  Framing::Cover turn;
  turn.turnControls = true;
  const float wide = Framing::ClearDistance(across, ground, 15, 0, 32.5f, 16.0f / 9.0f, overview, 1, 200);
  const float narrow = Framing::ClearDistance(across, ground, 15, 0, 32.5f, 4.0f / 3.0f, overview, 1, 200);
  EXPECT_GT(narrow, wide);
  EXPECT_GT(Framing::ClearDistance(across, ground, 15, 0, 32.5f, 16.0f / 9.0f, turn, 1, 200), wide);
  // A distance already clear is kept, and no clear one within the limit gives the limit.
  EXPECT_FLOAT_EQ(Framing::ClearDistance(across, ground, 15, 0, 32.5f, 16.0f / 9.0f, overview, 150, 200),
                  150);
  EXPECT_FLOAT_EQ(Framing::ClearDistance(across, ground, 15, 0, 32.5f, 16.0f / 9.0f, overview, 1, wide - 2),
                  wide - 2);
}

// The framing's projection is the scene camera's: the same point lands on the same spot of the canvas, the
// screen's right included, from any bearing.
TEST(BattleCameraGeometry, TheHudFramingSeesWhatTheSceneCameraSees) {
  using Framing = BattleHudFraming;
  const int oldWidth = engine::Screen::Width();
  const int oldHeight = engine::Screen::Height();
  engine::Screen::SetResolution(1280, 720, false);
  engine::Scene scene;
  engine::SceneObject& eye = scene.Create("Eye");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(32.5f);
  const engine::Vec3 ground{20, 0, 25};
  const engine::Vec2 canvas = Framing::CanvasSize(camera.Aspect());
  for (float bearing : {0.0f, 90.0f, 215.0f}) {
    SCOPED_TRACE(bearing);
    eye.SetPosition(Helper::CameraPositionFor(ground, 60, 15, bearing));
    eye.LookAt(ground);
    for (engine::Vec3 point : {engine::Vec3{20, 0, 40}, engine::Vec3{12, 2, 15}, engine::Vec3{30, 1, 28}}) {
      const auto p = Framing::Project(point, ground, 60, 15, bearing, 32.5f, camera.Aspect());
      const engine::Vec3 v = camera.WorldToViewportPoint(point);
      EXPECT_NEAR(p.x, (v.x - 0.5f) * canvas.x, 0.5f);
      EXPECT_NEAR(p.y, (v.y - 0.5f) * canvas.y, 0.5f);
      EXPECT_NEAR(p.depth, v.z, 0.01f);
    }
  }
  // Looking from +x, +z is on the right.
  EXPECT_GT(Framing::Project({20, 0, 40}, ground, 60, 15, 0, 32.5f, camera.Aspect()).x, 100);
  engine::Screen::SetResolution(oldWidth, oldHeight, false);
}

// Each team's column covers only its own side, down to its own last row: the player's on the left.
TEST(BattleCameraGeometry, EachColumnCoversItsOwnSideDownToItsLastRow) {
  using Framing = BattleHudFraming;
  constexpr float kAspect = 16.0f / 9.0f;
  const engine::Vec3 ground{20, 0, 25};
  const std::vector<Framing::Standing> left = {{{16, 0, 1}, 2}};
  const std::vector<Framing::Standing> right = {{{16, 0, 49}, 2}};
  // Both stand high enough to meet a column of three rows and low enough to pass one of one, their
  // statuses too.
  const auto head = Framing::Project({16, 2, 49}, ground, 60, 15, 0, 32.5f, kAspect);
  const engine::Vec2 canvas = Framing::CanvasSize(kAspect);
  ASSERT_GT(head.x, canvas.x / 2 - Framing::kPanelReach);
  ASSERT_LT(head.y, canvas.y / 2 - Framing::kAllyRowsTop - Framing::kRowPitch);
  ASSERT_GT(head.y, canvas.y / 2 - Framing::kEnemyRowsTop - 3 * Framing::kRowPitch);
  Framing::Cover fewAllies;
  fewAllies.allyRows = 1;
  fewAllies.enemyRows = 3;
  Framing::Cover fewEnemies;
  fewEnemies.allyRows = 3;
  fewEnemies.enemyRows = 1;
  auto clear = [&](const std::vector<Framing::Standing>& m, const Framing::Cover& cover) {
    return Framing::AllClear(m, ground, 60, 15, 0, 32.5f, kAspect, cover);
  };
  EXPECT_TRUE(clear(left, fewAllies));
  EXPECT_FALSE(clear(right, fewAllies));
  EXPECT_FALSE(clear(left, fewEnemies));
  EXPECT_TRUE(clear(right, fewEnemies));
}

// A monster's floating status is wider than its body: the framing keeps it clear of the columns and the
// screen's edges as well, on every screen shape.
TEST(BattleCameraGeometry, TheFloatingStatusStaysClearOfTheColumnsToo) {
  using Framing = BattleHudFraming;
  const engine::Vec3 ground{20, 0, 25};
  // A slim monster high on the enemy's side: from 60 its body is clear of the column, its status is not.
  const std::vector<Framing::Standing> slim = {{{4, 0, 41}, 1}};
  const Framing::Cover cover;
  struct Shape {
    const char* name;
    float aspect;
  };
  for (const Shape& shape :
       {Shape{"4:3", 4.0f / 3.0f}, Shape{"16:9", 16.0f / 9.0f}, Shape{"21:9", 64.0f / 27.0f}}) {
    SCOPED_TRACE(shape.name);
    const engine::Vec2 canvas = Framing::CanvasSize(shape.aspect);
    const float column = canvas.x / 2 - Framing::kPanelReach;
    const float d = Framing::ClearDistance(slim, ground, 15, 0, 32.5f, shape.aspect, cover, 1, 400);
    ASSERT_LT(d, 400);
    const auto foot = Framing::Project(slim[0].foot, ground, d, 15, 0, 32.5f, shape.aspect);
    const auto head =
        Framing::Project(slim[0].foot + engine::Vec3{0, 1, 0}, ground, d, 15, 0, 32.5f, shape.aspect);
    const float statusRight = head.x + Framing::kStatusHalfWidth * Framing::StatusScale(foot.depth);
    const float enemyBottom = canvas.y / 2 - Framing::kEnemyRowsTop - 3 * Framing::kRowPitch;
    EXPECT_TRUE(statusRight <= column + 0.5f || head.y + Framing::kStatusLift <= enemyBottom + 0.5f)
        << "the status clears the column at " << d;
    // Just nearer, the body alone would still pass: only the status held the camera back.
    const auto nearHead =
        Framing::Project(slim[0].foot + engine::Vec3{0, 1, 0}, ground, d - 1, 15, 0, 32.5f, shape.aspect);
    const float body = 0.35f * std::abs(nearHead.y - foot.y);
    EXPECT_LT(nearHead.x + body, column) << "the body is clear nearer in";
    EXPECT_FALSE(Framing::AllClear(slim, ground, d - 1, 15, 0, 32.5f, shape.aspect, cover));
  }
  // The status scales down with distance as its layout does.
  EXPECT_FLOAT_EQ(Framing::StatusScale(10), 1);
  EXPECT_FLOAT_EQ(Framing::StatusScale(90), 0.85f);
  EXPECT_FLOAT_EQ(Framing::StatusScale(500), Framing::kStatusFarScale);
}

// A bystander, on screen but not framed, may stand anywhere but half under a column; out of sight it
// holds nothing back.
TEST(BattleCameraGeometry, ABystanderIsKeptFromUnderTheColumnsOnly) {
  using Framing = BattleHudFraming;
  constexpr float kAspect = 4.0f / 3.0f;
  const engine::Vec3 ground{20, 0, 25};
  const Framing::Standing framed{{20, 0, 25}, 2};
  struct Case {
    const char* name;
    Framing::Standing bystander;
    bool clear;
  };
  const Case cases[] = {
      {"behind the camera", {{90, 0, 25}, 2, true}, true},
      {"far off to the side", {{10, 0, 90}, 2, true}, true},
      {"in the open field", {{14, 0, 25}, 2, true}, true},
      {"under the enemy column", {{0, 0, 47}, 2, true}, false},
      {"low in the corner, below the column", {{45, 0, 38}, 2, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Framing::AllClear({framed, c.bystander}, ground, 60, 15, 0, 32.5f, kAspect, {}), c.clear);
  }
  // The same monster framed must show whole: behind the camera it cannot be framed.
  Framing::Standing behind = cases[0].bystander;
  behind.bystander = false;
  EXPECT_FALSE(Framing::AllClear({framed, behind}, ground, 60, 15, 0, 32.5f, kAspect, {}));
}

TEST(BattleCameraGeometry, TheCameraStandsOnItsBearingRaisedByTheViewAngle) {
  // Bearing 0 looks from +x; bearing 90 turns the camera to -z.
  const engine::Vec3 ground{10, 0, 20};
  const engine::Vec3 east = Helper::CameraPositionFor(ground, 10, 30, 0);
  EXPECT_NEAR(east.x, 10 + 10 * std::cos(30 * 3.14159265f / 180), 1e-4);
  EXPECT_NEAR(east.y, 5, 1e-4);
  EXPECT_NEAR(east.z, 20, 1e-4);
  const engine::Vec3 turned = Helper::CameraPositionFor(ground, 10, 0, 90);
  EXPECT_NEAR(turned.x, 10, 1e-4);
  EXPECT_NEAR(turned.z, 10, 1e-4);
  // The ground point under a raised look-at point lies back from it, away from the camera, by height /
  // tan(angle): along -x from bearing 0. From any bearing the camera placed on it looks straight at the
  // point.
  const engine::Vec3 under = Helper::GroundPointFor({0, 5, 3}, 45, 0);
  EXPECT_NEAR(under.x, -5, 1e-4);
  EXPECT_FLOAT_EQ(under.y, 0);
  EXPECT_NEAR(under.z, 3, 1e-4);
  const engine::Vec3 lookAt{12, 1.8f, 30};
  for (float bearing : {0.0f, 95.7f, 180.0f, 215.0f}) {
    SCOPED_TRACE(bearing);
    const engine::Vec3 ground = Helper::GroundPointFor(lookAt, 15, bearing);
    const engine::Vec3 eye = Helper::CameraPositionFor(ground, 45, 15, bearing);
    const engine::Vec3 toPoint = (lookAt - eye).Normalized();
    const engine::Vec3 toGround = (ground - eye).Normalized();
    EXPECT_NEAR(engine::Dot(toPoint, toGround), 1, 1e-5);
  }
  // A reach of 0 needs no distance; a reach grows the distance in proportion.
  EXPECT_FLOAT_EQ(Helper::FramingDistance(0, 15, 32.5f), 0);
  const float one = Helper::FramingDistance(1, 15, 32.5f);
  EXPECT_NEAR(one, std::sin((180 - 15 - 16.25f) * 3.14159265f / 180) / std::sin(16.25f * 3.14159265f / 180),
              1e-4);
  EXPECT_NEAR(Helper::FramingDistance(3, 15, 32.5f), 3 * one, 1e-3);
}

TEST(BattleCameraGeometry, TheTimeScaleEasesBackAtOneUnitPerRealSecond) {
  EXPECT_FLOAT_EQ(Helper::EaseTimeScale(0.5f, 1, 0.1f), 0.6f);
  EXPECT_FLOAT_EQ(Helper::EaseTimeScale(0.95f, 1, 0.1f), 1);       // never past the target
  EXPECT_FLOAT_EQ(Helper::EaseTimeScale(1, 0.0001f, 0.1f), 0.9f);  // down toward a lower target
  EXPECT_FLOAT_EQ(Helper::EaseTimeScale(0.05f, 0.0001f, 0.1f), 0.0001f);
}

TEST(BattleCameraGeometry, AnAreaSkillTurnsTheShortWayTowardItsLine) {
  // From 170 to -170 is 20 degrees the other way round, not 340.
  const CamHelper_ActionInterlude::Turn turn = CamHelper_ActionInterlude::TurnToward(-170, 170);
  EXPECT_FLOAT_EQ(turn.current, -190);
  EXPECT_FLOAT_EQ(turn.speed, 20);
  // The speed is the whole turn, so one second of steps lands exactly on the target and stops there.
  float angle = turn.current;
  for (int i = 0; i < 40; ++i)
    angle = CamHelper_ActionInterlude::StepAngle(angle, turn.target, turn.speed, 0.05f);
  EXPECT_FLOAT_EQ(angle, -170);
  const CamHelper_ActionInterlude::Turn back = CamHelper_ActionInterlude::TurnToward(10, 90);
  EXPECT_FLOAT_EQ(back.speed, -80);
  EXPECT_FLOAT_EQ(CamHelper_ActionInterlude::StepAngle(90, 10, -80, 2), 10);
}

TEST(BattleCameraGeometry, TheProtectorCameraTakesTheNearerSideAndTheFirstOnATie) {
  const engine::Vec3 protectee{0, 0, 0};
  // The attacker lies along +x: the candidates are turned by +15 and -15 degrees from it.
  const engine::Vec3 nearMinus = CamHelper_Protector::BestCandidate({20, 1, -10}, protectee, 20, 0);
  EXPECT_LT(nearMinus.z, 0);
  const engine::Vec3 nearPlus = CamHelper_Protector::BestCandidate({20, 1, 10}, protectee, 20, 0);
  EXPECT_GT(nearPlus.z, 0);
  const engine::Vec3 tie = CamHelper_Protector::BestCandidate({40, 1, 0}, protectee, 20, 0);
  EXPECT_GT(tie.z, 0);
  EXPECT_FLOAT_EQ(tie.y, 1);
}

TEST(CloseUpResult, StarsOnceEarnedStayAndDropsAreListed) {
  AILib::StarConditions now;
  now.m_ConditionParam1.m_Success = true;
  now.m_ConditionParam3.m_Success = true;
  EXPECT_EQ(CloseUpCamController::StarsText(CloseUpCamController::MergeStars({0, 1, 0}, now)), "1_1_1");
  EXPECT_EQ(CloseUpCamController::StarsText(CloseUpCamController::MergeStars({0, 0, 0}, {})), "0_0_0");
  AILib::DropItemInfo drop;
  drop.ItemID = 7;
  drop.ItemCount = 2;
  EXPECT_EQ(CloseUpCamController::DropsText({drop, drop}), "7:2 | 7:2 | ");
  EXPECT_EQ(CloseUpCamController::DropsText({}), "");
}

// A battle camera beside a battle manager that holds a battle time; the frames are driven by hand, the
// battle clock first, as the manager's frame does before the camera's.
class BattleCameraStack : public ::testing::Test, protected AgentScene {
 protected:
  BattleCameraStack() {
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    m_Cam = &m_Scene.Create("BattleCam").AddComponent<ATBattleCamera>();
    m_Cam->SetEnabled(false);
  }
  ~BattleCameraStack() override { ATBattleManager::ReleaseInstance(); }
  ATBBattleTime& Time() { return *m_Manager->BattleTime(); }
  void Step(bool paused = false) {
    m_Scene.Frame(kFrame);
    Time().Update();
    m_Cam->FrameStep(paused);
  }
  // Breaks a monster's stamina as the buff reaction does.
  void Break() {
    CamHelper_StaminaBreak& stamina = m_Cam->StaminaBreakHelper();
    stamina.BrokenMons.emplace_back();
    m_Cam->SwithToMode(stamina);
    stamina.Start();
  }

  ATBattleManager* m_Manager = nullptr;
  ATBattleCamera* m_Cam = nullptr;
};

TEST_F(BattleCameraStack, TheOverviewLiesAtTheBottomAndAPopThatEmptiesTheStackBringsItBack) {
  EXPECT_EQ(m_Cam->Mode(), Mode::Normal);
  EXPECT_EQ(m_Cam->StackDepth(), 1u);
  m_Cam->PopCamStack();
  EXPECT_EQ(m_Cam->Mode(), Mode::Normal);
  EXPECT_EQ(m_Cam->StackDepth(), 1u);
  // Switching to a helper already held pops down to it instead of pushing it again.
  m_Cam->SwithToMode(m_Cam->Helper(Mode::Protector));
  m_Cam->SwithToMode(m_Cam->Helper(Mode::MBAttack));
  EXPECT_EQ(m_Cam->StackDepth(), 3u);
  m_Cam->SwithToMode(m_Cam->Helper(Mode::Protector));
  EXPECT_EQ(m_Cam->Mode(), Mode::Protector);
  EXPECT_EQ(m_Cam->StackDepth(), 2u);
  // Without a simulation no situation holds: the next frame pops the protector.
  Step();
  EXPECT_EQ(m_Cam->Mode(), Mode::Normal);
}

TEST_F(BattleCameraStack, ThePauseDimsOnceAndGivesEveryHelperAHalfTimeScaleTheTopAppliesNextFrame) {
  int raised = 0;
  m_Cam->OnPauseChanged.Add(this, [&](bool) { ++raised; });
  Step(true);
  Step(true);
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(m_Cam->Helper(Mode::Protector).PendingTimeScale(), 0.5f);
  // The overview applied its pending 0.5 in the second frame and eased it back up by one real frame.
  EXPECT_NEAR(Time().ATBTimeScale(), 0.5f + kFrame, 1e-4);
  Step(false);
  EXPECT_EQ(raised, 2);
}

TEST_F(BattleCameraStack, AStaminaBreakSlowsTheBattleAndEndsAfterOneAndAHalfBattleSeconds) {
  Break();
  EXPECT_EQ(m_Cam->Mode(), Mode::StaminaBreak);
  float lowest = 1;
  int frames = 0;
  while (m_Cam->Mode() == Mode::StaminaBreak && frames < 300) {
    Step();
    if (m_Cam->Mode() == Mode::StaminaBreak) lowest = std::min(lowest, Time().ATBTimeScale());
    ++frames;
  }
  // Held at the slow scale (no easing lifts it while the break is on top) ...
  EXPECT_FLOAT_EQ(lowest, CamHelper_StaminaBreak::kSlowTimeScale);
  // ... for 1.5 s of the battle clock, which the slow motion does not slow: about 45 frames, not 50 s.
  EXPECT_GE(frames, 44);
  EXPECT_LE(frames, 48);
  EXPECT_FLOAT_EQ(Time().ATBTimeScale(), 1);
  EXPECT_FLOAT_EQ(m_Cam->CurrRollAngle(), 0);
}

TEST_F(BattleCameraStack, ASecondBreakTimesItsOwnSlowMotion) {
  Break();
  for (int i = 0; i < 120 && m_Cam->Mode() == Mode::StaminaBreak; ++i)
    Step();
  ASSERT_EQ(m_Cam->Mode(), Mode::Normal);
  // An interlude left the scale below 1 when the next break comes.
  Time().SetATBTimeScale(0.5f);
  Break();
  int frames = 0;
  while (m_Cam->Mode() == Mode::StaminaBreak && frames < 300) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 40);
}

TEST_F(BattleCameraStack, FramingNothingKeepsTheLastLookAt) {
  Helper& overview = m_Cam->Helper(Mode::Normal);
  overview.FocusOnTargets({}, nullptr);
  EXPECT_EQ(overview.IdleLookAt(), engine::Vec3::Zero());
  overview.SetIdleLookAt({12, 3, 40}, true);
  FocusOnTargetsOptions options;
  options.additionalTargets = {{20, 5, 30}};
  overview.FocusOnTargets({}, &options);
  EXPECT_EQ(overview.IdleLookAt(), engine::Vec3(20, 5, 30));
  // The monsters are gone (dead, no model): the look-at stays instead of a division by nothing.
  overview.FocusOnTargets({engine::Ref<ATBMonsterInfo>()}, nullptr);
  EXPECT_EQ(overview.IdleLookAt(), engine::Vec3(20, 5, 30));
}

// After a close-up the scene camera shows again already standing where the last framing puts it; a plain
// framing glides there over the next frames.
TEST(BattleCameraFraming, FramingAtOnceSkipsTheGlide) {
  AgentScene scene;
  engine::SceneObject& eye = scene.m_Scene.Create("SceneCam");
  eye.AddComponent<engine::Camera>();
  eye.AddComponent<TorvCamController>();
  eye.SetPosition({0, 50, 0});
  scene.m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  ATBattleCamera& cam = scene.m_Scene.Create("BattleCam").AddComponent<ATBattleCamera>();
  cam.SetEnabled(false);
  Helper& overview = cam.Helper(Mode::Normal);
  ASSERT_TRUE(overview.CamController());
  FocusOnTargetsOptions options;
  options.additionalTargets = {{20, 5, 30}};
  overview.FocusOnTargets({}, &options);
  EXPECT_EQ(eye.Position(), engine::Vec3(0, 50, 0)) << "a framing eases";
  overview.FrameAtOnce();
  const float angle = cam.MEDIAN_IDLE_VIEW_ANGLE;
  const engine::Vec3 ground = Helper::GroundPointFor({20, 5, 30}, angle, cam.CurrHorizontalAngle());
  const engine::Vec3 framed = Helper::CameraPositionFor(ground, cam.MIN_DISTANCE_FROM_TARGETS, angle, 0);
  EXPECT_NEAR((eye.Position() - framed).Magnitude(), 0, 1e-3);
  ATBattleManager::ReleaseInstance();
}

}  // namespace
