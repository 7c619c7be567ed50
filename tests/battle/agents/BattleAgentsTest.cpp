// The battle's own agents: the combo shield's colour steps, projectiles that carry parts of their shooter,
// bullet lines that have no time to fly, the cinematics class of each interlude and how the client's
// interlude stack follows the simulation's, highlighted buildings that go, and when a battle monster is
// placed and turned.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/caches/SovoStage.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/agents/ammo/SovoAILibOstraAgent_Ammo.h"
#include "battle/host/data/HostAssets.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "datatables/TableFilesFixture.h"
#include "engine/graphics/WorldRenderers.h"
#include "simulation/battle/SovoConstants.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoModelType;
using AILib::SovoFloat;

SovoFloat Points(int points) {
  return SovoFloat::FromRaw(points * SovoFloat::INT_SCALE);
}

TEST(ComboShieldColor, BlueThenOrangeThenDarkRedAndAOnePointShieldShowsFull) {
  struct Case {
    int point, max;
    engine::Color colour;
  };
  const engine::Color blue{0.15f, 0.3f, 0.9f, 1}, orange{0.5f, 0.35f, 0.01f, 1}, red{0.31f, 0, 0, 1};
  const Case cases[] = {
      {3, 3, blue},    {2, 3, orange}, {1, 3, red},  {8, 10, blue},
      {6, 10, orange}, {3, 10, red},   {1, 1, blue},  // one point has no steps: full, rather than a division
                                                      // by zero
  };
  for (const Case& c : cases) {
    const engine::Color got =
        SovoAILibOstraAgent_ATBMonster::GetComboShieldColor(Points(c.point), Points(c.max));
    EXPECT_EQ(got.r, c.colour.r) << c.point << "/" << c.max;
    EXPECT_EQ(got.g, c.colour.g) << c.point << "/" << c.max;
    EXPECT_EQ(got.b, c.colour.b) << c.point << "/" << c.max;
  }
}

class Ammo : public ::testing::Test, protected AgentScene {
 protected:
  // A shooter with a model whose Body carries a Head, as the stage's cache hands it out.
  CountingAgent& Shooter() {
    CountingAgent& shooter = Monster();
    ParkModel("mon_pup", eSovoModelType::Monster);
    shooter.UsePrefab("mon_pup", eSovoModelType::Monster, shooter.AIParam());
    return shooter;
  }
  template <class T>
  T& MakeAmmo(CountingAgent& shooter, float duration) {
    AILib::AmmoParam param;
    param.m_SourceAgent = shooter.Handle();
    param.m_Duration = SovoFloat(duration);
    T& ammo = m_Scene.Create("Ammo").AddComponent<T>();
    ammo.SetAmmoParam(param);
    return ammo;
  }
};

TEST_F(Ammo, PartsRidingAnAmmoGoHomeBeforeItGoesSoTheShooterIsPooledWhole) {
  CountingAgent& shooter = Shooter();
  engine::SceneObject* head = shooter.FindTransform("x/Body/Head");
  ASSERT_NE(head, nullptr);
  engine::SceneObject* body = head->Parent();
  const engine::Vec3 local = head->LocalPosition();

  auto& ammo = MakeAmmo<SovoAILibOstraAgent_Ammo_Melee>(shooter, 1);
  ammo.Object().SetPosition({5, 0, 5});
  ammo.AttachShooterObj("x/Body/Head");
  ASSERT_EQ(ammo.ShooterObjs().size(), 1u);
  EXPECT_TRUE(head->IsChildOf(ammo.Object()));  // it rides

  // The ammo goes the way the simulation ends it: model and effects back to the stage, the object destroyed.
  ammo.DoThingsToDestroyModel(true);
  engine::Destroy(ammo.Object());
  Frames(1);
  engine::Ref<engine::SceneObject> headRef(head);
  ASSERT_TRUE(headRef);
  EXPECT_EQ(head->Parent(), body);
  EXPECT_EQ(head->LocalPosition(), local);

  // The shooter's model goes back to the cache with its head.
  shooter.UsePrefab("", eSovoModelType::Monster, shooter.AIParam());
  engine::SceneObject* pooled = m_Stage->GetModelFromCache("mon_pup", eSovoModelType::Monster);
  ASSERT_NE(pooled, nullptr);
  EXPECT_NE(pooled->Find("Body/Head"), nullptr);
}

TEST_F(Ammo, ABulletLineWithoutTimeToFlyIsOverAtOnce) {
  CountingAgent& shooter = Shooter();
  auto& ammo = MakeAmmo<SovoAILibOstraAgent_Ammo_BulletLine>(shooter, 0);
  m_Library.AddSource("line_zap", R"(<Object with="LineRenderer"/>)");
  engine::SceneObject& line = m_Scene.Instantiate("line_zap");
  m_Stage->AddModelToCache(&line, "line_zap", eSovoModelType::Ammo);
  ammo.UsePrefab("line_zap", eSovoModelType::Ammo, ammo.AIParam());
  ASSERT_EQ(ammo.BulletLines().size(), 1u);
  EXPECT_GE(ammo.UpdateBulletLine(0), 1.0f);  // no division by a zero duration
}

TEST(InterludeCinematics, EachInterludeGetsItsOwnClassAndTheRestTheBase) {
  using T = AILib::eATBInterludeType;
  struct Case {
    T type;
    const std::type_info& kind;
  };
  const Case cases[] = {
      {T::Protector, typeid(SovoATBInterludeCinematics_Protector)},
      {T::AOESkill, typeid(SovoATBInterludeCinematics_AOESkill)},
      {T::RegularAction, typeid(SovoATBInterludeCinematics_RegularAction)},
      {T::MBAttack, typeid(SovoATBInterludeCinematics_MBAttack)},
      {T::Resurrect, typeid(SovoATBInterludeCinematics_Resurrect)},
      {T::SomethingSpawned, typeid(SovoATBInterludeCinematics_SomethingSpawned)},
      {T::PlayerMakeDecision, typeid(SovoATBInterludeCinematics)},
      {T::Dash, typeid(SovoATBInterludeCinematics)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<SovoATBInterludeCinematics> made =
        SovoATBInterludeCinematicsManager::GenerateCinematics(c.type);
    ASSERT_TRUE(made);
    const auto& cinematics = *made;
    EXPECT_EQ(typeid(cinematics), c.kind) << static_cast<int>(c.type);
    EXPECT_EQ(made->InterludeType(), c.type);
  }
}

// The client's stack after each step toward the simulated one, with what its subscribers were told.
TEST(InterludeCinematics, TheStackFollowsTheSimulationOneStepACall) {
  using T = AILib::eATBInterludeType;
  SovoATBInterludeCinematicsManager::ReleaseInstance();
  SovoATBInterludeCinematicsManager& manager = SovoATBInterludeCinematicsManager::Instance();
  std::vector<std::string> told;
  int owner = 0;
  manager.InterludeStartCallBack.Add(&owner, [&told](T type, const AILib::Param&) {
    told.push_back("start " + std::to_string(static_cast<int>(type)));
  });
  manager.InterludeEndCallBack.Add(
      &owner, [&told](T type) { told.push_back("end " + std::to_string(static_cast<int>(type))); });
  struct Step {
    T type;
    int32_t depth;
    std::vector<std::string> told;
    T top;
    size_t clientDepth;
  };
  const Step steps[] = {
      {T::RegularAction, 1, {"start 4"}, T::RegularAction, 1},
      {T::RegularAction, 1, {}, T::RegularAction, 1},                    // unchanged: only the top is updated
      {T::Dash, 2, {"start 7"}, T::Dash, 2},                             // nested: pushed on top
      {T::RegularAction, 1, {"end 7", "start 4"}, T::RegularAction, 2},  // a fresh one for the outer
      {T::None, 0, {"end 4"}, T::RegularAction, 1},                      // one pop a call
      {T::None, 0, {"end 4"}, T::None, 0},
      {T::AOESkill, 1, {"start 3"}, T::AOESkill, 1},
      {T::Resurrect, 1, {"end 3", "start 9"}, T::Resurrect, 1},  // replaced at the same depth
  };
  for (const Step& step : steps) {
    told.clear();
    manager.Sync(step.type, step.depth);
    EXPECT_EQ(told, step.told) << static_cast<int>(step.type);
    EXPECT_EQ(manager.CurInterludeType(), step.top);
    EXPECT_EQ(manager.Depth(), step.clientDepth);
  }
  SovoATBInterludeCinematicsManager::ReleaseInstance();
}

// A building can go while it is highlighted (the action that picked it destroys it): the cinematics lets go
// of it, and cancelling the highlights after that touches nothing gone.
class Highlights : public ::testing::Test, protected AgentScene {};

TEST_F(Highlights, AHighlightedBuildingThatGoesIsDroppedFromTheHighlights) {
  SovoATBInterludeCinematics cinematics(AILib::eATBInterludeType::PlayerMakeDecision);
  BuildingHandler& kept = m_Scene.Create("Kept").AddComponent<BuildingHandler>();
  BuildingHandler& gone = m_Scene.Create("Gone").AddComponent<BuildingHandler>();
  cinematics.HighlightForBuilding(kept);
  cinematics.HighlightForBuilding(gone);
  cinematics.HighlightForBuilding(kept);
  ASSERT_EQ(cinematics.HighLightBuildings().size(), 2u);
  m_Scene.DestroyImmediate(gone.Object());
  EXPECT_EQ(cinematics.HighLightBuildings(), std::vector<BuildingHandler*>{&kept});
  EXPECT_TRUE(cinematics.IsBuildingHighlight(&kept));
  cinematics.CancelHighlightForBuilding();
  EXPECT_TRUE(cinematics.HighLightBuildings().empty());
}

// A battle monster is placed and turned only when its simulated position, direction or state changed.
class BattleMonster : public ::testing::Test, protected AgentScene {
 protected:
  BattleMonster() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
  }
};

TEST_F(BattleMonster, ItIsMovedAndTurnedOnlyWhenTheSimulationChangedSomething) {
  engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(Spawn(AILib::eSovoAIType::ATBMonster, 5, 2, 2));
  ASSERT_NE(object, nullptr);
  auto* monster = object->GetComponent<SovoAILibOstraAgent_ATBMonster>();
  ASSERT_NE(monster, nullptr);
  ParkModel("mon_test", eSovoModelType::Monster);
  AILib::Param param = monster->AIParam();
  monster->UsePrefab("mon_test", eSovoModelType::Monster, param);
  engine::SceneObject* model = monster->ModelTransform();
  ASSERT_NE(model, nullptr);

  param.m_Info.m_Position = AILib::SovoVector2(Points(4), Points(6));
  param.m_Info.m_Direction = AILib::SovoVector2(Points(1), Points(0));
  param.m_Info.m_State = AILib::eSovoAIState::Idle;
  monster->OnUpdate(param);
  const engine::Vec3 placed = object->LocalPosition();
  const AILib::SovoVector2 city =
      AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(param.m_Info.m_Position);
  EXPECT_FLOAT_EQ(placed.x, city.x.floatValue());
  EXPECT_FLOAT_EQ(placed.z, city.z.floatValue());
  EXPECT_EQ(model->LocalRotation(), engine::Quat::LookRotation({1, 0, 0}));

  // Moved and turned by something else: an unchanged simulation leaves both alone.
  object->SetLocalPosition({0, 0, 0});
  model->SetLocalRotation(engine::Quat::Identity());
  monster->OnUpdate(param);
  EXPECT_EQ(object->LocalPosition(), engine::Vec3::Zero());
  EXPECT_EQ(model->LocalRotation(), engine::Quat::Identity());

  // A new state alone turns it again, without moving it.
  param.m_Info.m_State = AILib::eSovoAIState::ATB_Ready_Movement;
  monster->OnUpdate(param);
  EXPECT_EQ(object->LocalPosition(), engine::Vec3::Zero());
  EXPECT_EQ(model->LocalRotation(), engine::Quat::LookRotation({1, 0, 0}));
}

}  // namespace
