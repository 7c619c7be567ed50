// The free-moving battle of earlier days: its two control sets, its close and steep camera, and the
// selection manager's states. No game mode asks for these sets; they are kept working all the same.

#include <gtest/gtest.h>

#include <vector>

#include "battle/control/BattleMonsterManager.h"
#include "battle/control/input/InputSubcontroller_BattleCamera.h"
#include "battle/control/input/InputSubcontroller_BattleMonster.h"
#include "battle/control/input/InputSubcontroller_SpawnPoint.h"
#include "engine/scene/Log.h"
#include "input/CameraFixture.h"

namespace {

using inputtest::CameraFixture;

TEST_F(CameraFixture, TheEarlierBattleSetsHoldTheirHandlersAndItsCameraStaysCloseAndSteep) {
  MakeCity(30, 60);
  InputController::SetNextControlMode(eControlMode::ePreBattle);
  Frame();
  ASSERT_NE(router->ActiveControls(), nullptr);
  EXPECT_EQ(*router->ActiveControls(),
            (std::vector<InputSubcontroller*>{&InputSubcontroller_SpawnPoint::instance(),
                                              &InputSubcontroller_Camera::instance()}));

  InputController::SetNextControlMode(eControlMode::eBattle);
  Frame();
  EXPECT_NEAR(controller->GetZoomDist(), 9, 0.3f) << "zoomed in at once";
  Frame(59);
  EXPECT_EQ(*router->ActiveControls(),
            (std::vector<InputSubcontroller*>{&InputSubcontroller_BattleMonster::instance(),
                                              &InputSubcontroller_BattleCamera::instance()}));
  EXPECT_FLOAT_EQ(controller->ZOOM_DISTANCE_MIN, 8.75f);
  EXPECT_FLOAT_EQ(controller->ZOOM_DISTANCE_MAX, 9.25f);
  EXPECT_FLOAT_EQ(controller->VIEW_VERTICAL_ANGLE_MIN, 44.75f);
  EXPECT_FLOAT_EQ(controller->VIEW_VERTICAL_ANGLE_MAX, 45.25f);
  EXPECT_TRUE(controller->AutoVerticalAngle);
  EXPECT_NEAR(controller->GetVerticalAngle(), 45, 0.3f) << "tilted down smoothly";

  // A drag never pans this camera, and a tap with no selection manager is nobody's.
  const engine::Vec3 before = CameraPos();
  MouseDrag({480, 200}, {480, 400}, 6);
  Frame(30);
  EXPECT_NEAR((CameraPos() - before).Magnitude(), 0, 0.01f);
  EXPECT_EQ(BattleMonsterManager::InstanceOrNull(), nullptr);
}

TEST_F(CameraFixture, TheSelectionManagerOffersLayersByStateAndDropsARangelessSkill) {
  MakeCity();
  BattleMonsterManager& manager = BattleMonsterManager::Instance();
  EXPECT_EQ(manager.Object().Name(), "BattleMonsterManager");
  EXPECT_EQ(&BattleMonsterManager::Instance(), &manager) << "made once";
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  const int units = layers.CityLayerMask() | layers.UnitLayerMask() | layers.HighLightedUnitLayerMask();

  struct Case {
    BattleMonsterManager::eState state;
    int clickable;
    int doubleClickable;
  };
  for (Case c :
       {Case{BattleMonsterManager::eState::Idle, 0, 0},
        Case{BattleMonsterManager::eState::MonsterSelected, units, layers.BuildingLayerMask()},
        Case{BattleMonsterManager::eState::TargetedSkillSelected, units | layers.BuildingLayerMask(), 0},
        Case{BattleMonsterManager::eState::Disable, 0, 0}}) {
    manager.SetCurrentState(c.state);
    EXPECT_EQ(manager.GetClickableLayers(), c.clickable) << base::EnumName(c.state);
    EXPECT_EQ(manager.GetDoubleClickableLayers(), c.doubleClickable) << base::EnumName(c.state);
  }

  // A skill that reaches somewhere keeps its state; one without a range, or one that goes off at once,
  // falls back to the plain selection on the next frame.
  AILib::SkillParam reach;
  reach.m_Type = AILib::eSovoSkillType::SkillOnTarget;
  reach.m_CastRange = AILib::SovoFloat(5.0f);
  manager.SetSkillParam(reach);
  manager.SetCurrentState(BattleMonsterManager::eState::TargetedSkillSelected);
  Frame();
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::TargetedSkillSelected);
  AILib::SkillParam instant = reach;
  instant.m_Type = AILib::eSovoSkillType::SkillImmediately;
  manager.SetSkillParam(instant);
  Frame();
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::MonsterSelected);
  manager.SetSkillParam({});
  manager.SetCurrentState(BattleMonsterManager::eState::TargetedSkillSelected);
  Frame();
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::MonsterSelected);

  // Letting the selection go is Idle, and says so; enabling and disabling.
  int changes = 0;
  manager.OnSelectedMonsterChanged.Add(
      &manager, [&changes](SovoAILibOstraAgent* agent) { changes += agent ? 100 : 1; });
  manager.SetSelectedMonster(nullptr);
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::Idle);
  EXPECT_EQ(changes, 1);
  manager.Enable(true);
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::MonsterSelected);
  manager.Enable(false);
  EXPECT_EQ(manager.CurrentState(), BattleMonsterManager::eState::Disable);
}

TEST_F(CameraFixture, TheMoveArrowWaitsAQuarterSecondOfRealTime) {
  MakeCity();
  engine::LogCapture log;  // the test scene has no archive to make the arrow from
  BattleMonsterManager& manager = BattleMonsterManager::Instance();
  scene.GetTime().SetTimeScale(0);  // real time, not game time
  Frame(8);                         // 8 / 30 s: the countdown of its making has run out
  EXPECT_FLOAT_EQ(manager.MoveDestinationTime(), 0);
  manager.ShowMoveDestinationArrow({3, 0, 4});
  EXPECT_FLOAT_EQ(manager.MoveDestinationTime(), BattleMonsterManager::kArrowDelaySeconds);
  Frame(3);
  EXPECT_NEAR(manager.MoveDestinationTime(), BattleMonsterManager::kArrowDelaySeconds - 3 * inputtest::kFrame,
              1e-4f);
  Frame(5);
  EXPECT_FLOAT_EQ(manager.MoveDestinationTime(), 0);
  scene.GetTime().SetTimeScale(1);
}

}  // namespace
