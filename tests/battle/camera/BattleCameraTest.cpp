#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/camera/CamHelpers.h"
#include "battle/camera/InputSubcontroller_ATBattleCamera.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBattleManager.h"
#include "battle/opening/CloseUpCamController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "input/InputController.h"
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
      // A framing that reaches past a bound by itself rewrites the zoom as well: one monster close by is
      // framed at the minimum with the zoom that reaches it, both sides far apart at the maximum.
      {2, 0, 30, 130, 30, 1.4f},
      {200, 0, 30, 130, 130, -3.5f},
      {2, -1, 30, 130, 30, 1.4f},
      {200, 1, 30, 130, 130, -3.5f},
      // Both bounds at once: the maximum has the last word.
      {10, 0, 60, 40, 40, 1.5f},
  };
  for (const Case& c : cases) {
    const Helper::Framing f = Helper::ClampFraming(c.base, c.zoom, c.min, c.max);
    EXPECT_FLOAT_EQ(f.distance, c.distance) << c.base << " " << c.zoom;
    EXPECT_FLOAT_EQ(f.zoomFactor, c.zoomAfter) << c.base << " " << c.zoom;
  }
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
  // The ground point under a raised look-at point lies back from it along -x by height / tan(angle).
  const engine::Vec3 under = Helper::GroundPointFor({0, 5, 3}, 45);
  EXPECT_NEAR(under.x, -5, 1e-4);
  EXPECT_FLOAT_EQ(under.y, 0);
  EXPECT_NEAR(under.z, 3, 1e-4);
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

TEST_F(BattleCameraStack, SwitchingTheCameraOffMidInterludeGivesTheBattleItsTimeBack) {
  // The battle's end switches the camera's object off; an area skill may have just nearly stopped time.
  engine::SceneObject& object = m_Cam->Object();
  m_Cam->SetEnabled(true);
  m_Scene.Frame(kFrame);
  auto& interlude = static_cast<CamHelper_ActionInterlude&>(m_Cam->Helper(Mode::ActionInterlude));
  interlude.SetActionCamState(CamHelper_ActionInterlude::eActionInterludeCamState::MoveToActor);
  ASSERT_FLOAT_EQ(Time().ATBTimeScale(), CamHelper_ActionInterlude::kFrozenTimeScale);
  object.SetActive(false);
  m_Scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(Time().ATBTimeScale(), 1);
  EXPECT_FLOAT_EQ(m_Scene.GetTime().TimeScale(), 1);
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

// The scene camera with its controller, 50 above the origin, beside a battle manager and its camera; the
// framings are asked for by hand.
class BattleCameraFraming : public ::testing::Test, protected AgentScene {
 protected:
  BattleCameraFraming() : m_Eye(m_Scene.Create("SceneCam")) {
    // The framings are worked out for a 16:9 screen at full scale, whatever an earlier test left behind.
    engine::Screen::SetWindowPixels(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
    m_Eye.AddComponent<engine::Camera>();
    m_Eye.AddComponent<TorvCamController>();
    m_Eye.SetPosition({0, 50, 0});
    m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    m_Cam = &m_Scene.Create("BattleCam").AddComponent<ATBattleCamera>();
    m_Cam->SetEnabled(false);
  }
  ~BattleCameraFraming() override {
    ATBattleManager::ReleaseInstance();
    engine::Screen::SetWindowPixels(m_Window.first, m_Window.second);
    engine::Screen::SetResolution(m_Drawn.first, m_Drawn.second, false);
  }

  // A monster standing there, with no mesh yet.
  engine::Ref<ATBMonsterInfo> MonsterAt(engine::Vec3 at) {
    engine::SceneObject& body = m_Scene.Create("Monster");
    body.SetPosition(at);
    return engine::Ref<ATBMonsterInfo>(&body.AddComponent<ATBMonsterInfo>());
  }

  // The screen as the test found it, put back when it ends.
  const std::pair<int, int> m_Window{engine::Screen::WindowWidth(), engine::Screen::WindowHeight()};
  const std::pair<int, int> m_Drawn{engine::Screen::Width(), engine::Screen::Height()};

  // Lets the frames pass in which the scene camera glides to where the last framing sent it.
  void Settle() {
    for (int i = 0; i < kSettleFrames; ++i)
      m_Scene.Frame(kFrame);
  }
  static constexpr int kSettleFrames = 15;  // half a second; a glide takes 0.18 s

  engine::SceneObject& m_Eye;
  ATBattleCamera* m_Cam = nullptr;
};

// A framing never moves the scene camera at once: it glides there over the next frames.
TEST_F(BattleCameraFraming, AFramingGlidesToItsPlace) {
  engine::SceneObject& eye = m_Eye;
  ATBattleCamera& cam = *m_Cam;
  Helper& overview = cam.Helper(Mode::Normal);
  ASSERT_TRUE(overview.CamController());
  FocusOnTargetsOptions options;
  options.additionalTargets = {{20, 5, 30}};
  overview.FocusOnTargets({}, &options);
  EXPECT_EQ(eye.Position(), engine::Vec3(0, 50, 0)) << "a framing eases";
  m_Scene.Frame(kFrame);
  EXPECT_NE(eye.Position(), engine::Vec3(0, 50, 0));
  Settle();
  const float angle = cam.MEDIAN_IDLE_VIEW_ANGLE;
  const engine::Vec3 ground = Helper::GroundPointFor({20, 5, 30}, angle);
  const engine::Vec3 framed = Helper::CameraPositionFor(ground, cam.MIN_DISTANCE_FROM_TARGETS, angle, 0);
  EXPECT_NEAR((eye.Position() - framed).Magnitude(), 0, 1e-3);
}

// The framing of a set of monsters, whatever the bearing: the ground point lies back from the look-at point
// along -x by its height over the tangent of the elevation, the distance is what keeps the farthest monster's
// reach from that point inside half the field of view, plus 20 a unit of zoom, and the camera stands on its
// bearing from the ground point. The battle centre is framed at 70 a unit of zoom.
TEST_F(BattleCameraFraming, TheGroundPointAndTheDistanceFollowTheLookAtAndTheFarthestMonster) {
  engine::SceneObject& eye = m_Eye;
  ATBattleCamera& cam = *m_Cam;
  Helper& overview = cam.Helper(Mode::Normal);
  ASSERT_TRUE(overview.CamController());
  // The monsters have no meshes yet: the look-at point is the extra point alone.
  const Helper::MonList framed = {MonsterAt({10, 0, 30}), MonsterAt({40, 0, 25})};
  const engine::Vec3 lookAt{20, 5, 30};
  constexpr float kRad = 3.14159265f / 180;
  const float a = cam.MEDIAN_IDLE_VIEW_ANGLE;
  const engine::Vec3 ground{lookAt.x - lookAt.y / std::tan(a * kRad), 0, lookAt.z};
  const float reach = (engine::Vec3{40, 0, 25} - ground).Magnitude();
  const float h = cam.FOV_DEFAULT / 2;
  const float base = reach * std::sin((180 - a - h) * kRad) / std::sin(h * kRad);
  for (float bearing : {0.0f, 90.0f, 215.0f}) {
    SCOPED_TRACE(bearing);
    cam.SetCurrHorizontalAngle(bearing);
    cam.SetCurrZoomFactor(0.5f);
    FocusOnTargetsOptions options;
    options.additionalTargets = {lookAt};
    overview.FocusOnTargets(framed, &options);
    Settle();
    const float d = base + 0.5f * 20;
    const float r = bearing * kRad;
    const engine::Vec3 expected =
        ground + engine::Vec3{d * std::cos(a * kRad) * std::cos(r), d * std::sin(a * kRad),
                              -d * std::cos(a * kRad) * std::sin(r)};
    EXPECT_NEAR((eye.Position() - expected).Magnitude(), 0, 1e-2);
    EXPECT_FLOAT_EQ(cam.CurrZoomFactor(), 0.5f);
  }
  // The battle centre is framed at 70 a unit of zoom, from its own ground point; bearing 90 looks from -z.
  cam.SetCurrHorizontalAngle(90);
  cam.SetCurrZoomFactor(1);
  FocusOnTargetsOptions centre;
  centre.targetType = ATBAction::eTargetType::TargetBuilding;
  overview.FocusOnTargets(framed, &centre);
  Settle();
  const engine::Vec3 middle = overview.GetBattleCenterPos();
  EXPECT_EQ(overview.IdleLookAt(), middle);
  const engine::Vec3 centreGround{middle.x - middle.y / std::tan(a * kRad), 0, middle.z};
  const engine::Vec3 centreEye =
      centreGround + engine::Vec3{0, 70 * std::sin(a * kRad), -70 * std::cos(a * kRad)};
  EXPECT_NEAR((eye.Position() - centreEye).Magnitude(), 0, 1e-2);
}

// The monsters at the sides of a framing stay on screen on every screen shape: a screen narrower than 16:9
// stands back by as much as it is narrower, so a 4:3 screen shows across what a 16:9 one shows; a wider
// screen frames as 16:9 does.
TEST_F(BattleCameraFraming, TheMonstersAtTheSidesStayOnAScreenOfAnyShape) {
  const int width = engine::Screen::WindowWidth(), height = engine::Screen::WindowHeight();
  ATBattleCamera& cam = *m_Cam;
  Helper& overview = cam.Helper(Mode::Normal);
  ASSERT_TRUE(overview.CamController());
  // Bearing 0 looks along -x: the two monsters stand to the left and the right of the look-at point.
  const Helper::MonList framed = {MonsterAt({20, 0, 17}), MonsterAt({20, 0, 43})};
  engine::Camera& eye = *m_Eye.GetComponent<engine::Camera>();
  eye.SetFieldOfView(cam.FOV_DEFAULT);  // as the battle sets it
  overview.CamController()->SetFOV(cam.FOV_DEFAULT, 0);
  float wideDistance = 0;
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    engine::Screen::SetWindowPixels(w, h);
    cam.SetCurrHorizontalAngle(0);
    cam.SetCurrZoomFactor(0);
    FocusOnTargetsOptions options;
    options.additionalTargets = {{20, 1, 30}};
    overview.FocusOnTargets(framed, &options);
    Settle();
    const engine::Vec3 ground = Helper::GroundPointFor({20, 1, 30}, cam.MEDIAN_IDLE_VIEW_ANGLE);
    const float distance = (m_Eye.Position() - ground).Magnitude();
    m_Eye.LookAt({20, 1, 30});  // as the controller turns it, over the frames that follow
    for (const engine::Ref<ATBMonsterInfo>& info : framed) {
      const engine::Vec3 at = eye.WorldToViewportPoint(info->Object().Position());
      EXPECT_GT(at.x, 0);
      EXPECT_LT(at.x, 1);
      EXPECT_GT(at.z, 0);
    }
    if (w == 1280) {
      wideDistance = distance;
    } else if (w == 960) {
      EXPECT_NEAR(distance, wideDistance * (16.0f / 9) / (4.0f / 3), 1e-2);
    } else {
      EXPECT_NEAR(distance, wideDistance, 1e-2) << "a wider screen frames as 16:9 does";
    }
  }
  engine::Screen::SetWindowPixels(width, height);
}

// The battle's gestures give the scene camera the battle's own limits, not the city camera's.
TEST(BattleCameraInput, TheBattleSetsItsOwnZoomAndAngleLimits) {
  AgentScene scene;
  engine::SceneObject& eye = scene.m_Scene.Create("SceneCam");
  eye.AddComponent<engine::Camera>();
  TorvCamController& controller = eye.AddComponent<TorvCamController>();
  scene.m_Scene.Create("City").AddComponent<InputController>();
  InputSubcontroller_ATBattleCamera::instance().InitCamera();
  EXPECT_FLOAT_EQ(controller.ZOOM_DISTANCE_MIN, 10);
  EXPECT_FLOAT_EQ(controller.ZOOM_DISTANCE_MAX, 10000);
  EXPECT_FLOAT_EQ(controller.ZOOM_DISTANCE_DEFAULT, 50);
  EXPECT_FLOAT_EQ(controller.VIEW_VERTICAL_ANGLE_MIN, 10);
  EXPECT_FLOAT_EQ(controller.VIEW_VERTICAL_ANGLE_MAX, 80);
  EXPECT_FLOAT_EQ(controller.VIEW_VERTICAL_ANGLE_DEFAULT, 45);
  EXPECT_FALSE(controller.AutoVerticalAngle);
}

}  // namespace
