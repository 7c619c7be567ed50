/*
 * Drives single building handlers through construction, cancellation, unveiling and tinting, and
 * checks the side effects outside the handler. A test makes a record in the state it needs, wraps
 * it in a handler and calls the handler directly, without the registry's commands, so no currency
 * is charged here. Results are read from the shared city statistics (idle builders, player exp,
 * flags) and from the notification schedule. The fixture starts with two idle builders, so the
 * expected counts are two less the constructions under way. Timed effects need the clock moved and
 * a frame run, while a tint needs just the frame.
 */
#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "render/GlobalObjs.h"

namespace buildingtest {
namespace {

using BuildingLife = BuildingFixture;

// A row's time is the time it takes to reach that row's level, so callers pass the target level: 2
// for a house now at level 1, and 1 for a new factory at level 0. The row is dereferenced
// unchecked, so it must exist.
int32_t UpgradeSeconds(eBuildingID id, int32_t level) {
  return ConfigLib::ConfigLibInterface::Instance()
      .GetTableBuildingLevelData(static_cast<int>(id), level)
      ->UpgradeTime;
}

TEST_F(BuildingLife, ALoadedConstructionTakesABuilderButOnlyOneStartedInPlayIsRemindedUnderTheServersUid) {
  // The record is already in the Building state, so making its handler takes one of the two
  // builders without any call to StartBuilding.
  auto loaded = Record(3, eBuildingID::House, 1, 10, 10, eFacing::East, eBuildingState::Building);
  BuildingHandler& house = Make(loaded);
  EXPECT_EQ(Stats().ConstructionIdle(), 1);
  EXPECT_EQ(house.UpgradeTotalTime(), UpgradeSeconds(eBuildingID::House, 2));
  EXPECT_TRUE(Scheduled().empty()) << "a construction loaded from the server is not reminded again";

  // A new building is established before the server names it; the reminder waits for its uid.
  BuildingHandler& fresh =
      Make(Record(0, eBuildingID::Factory, 0, 20, 10, eFacing::East, eBuildingState::Init), false);
  // Takes the second builder, from 1 idle to 0. The reminder cannot be scheduled yet because the
  // record still has uid 0.
  fresh.StartBuilding();
  EXPECT_EQ(Stats().ConstructionIdle(), 0);
  EXPECT_TRUE(Scheduled().empty()) << "nothing is keyed by uid 0";
  // Naming the building schedules the reminder that StartBuilding held back. The clock has not
  // moved since the start, so the delay is still the full time of the level 1 row.
  fresh.SetUId(41);
  ASSERT_EQ(Scheduled().size(), 1u);
  EXPECT_EQ(Scheduled().front().id, 41);
  EXPECT_EQ(Scheduled().front().afterSeconds, UpgradeSeconds(eBuildingID::Factory, 1));

  // Whatever ends the construction ends its reminder.
  fresh.FinishBuilding(false);
  // One builder comes back, not two, because the loaded house is still under construction. The
  // state becomes ReadyToNormal, not Normal: unveiling is a separate step.
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_EQ(Stats().ConstructionIdle(), 1);
  EXPECT_EQ(fresh.BuildingState(), eBuildingState::ReadyToNormal);
}

TEST_F(BuildingLife, CancellingAnUpgradeReturnsTheBuilderTheReminderAndTheNormalState) {
  // This house already has a server uid, so StartBuilding schedules its reminder at once, unlike
  // the unnamed building above.
  BuildingHandler& house = Make(Record(5, eBuildingID::House, 2, 10, 10));
  house.StartBuilding();
  ASSERT_EQ(Scheduled().size(), 1u);
  EXPECT_EQ(Stats().ConstructionIdle(), 1);
  house.CancelBuilding();
  EXPECT_EQ(house.BuildingState(), eBuildingState::Normal);
  EXPECT_EQ(Stats().ConstructionIdle(), 2);
  EXPECT_TRUE(Scheduled().empty());

  // A cancelled new building is left for the registry to remove.
  BuildingHandler& fresh =
      Make(Record(6, eBuildingID::House, 0, 14, 10, eFacing::East, eBuildingState::Init));
  fresh.StartBuilding();
  fresh.CancelBuilding();
  // The state stays Building although the builder is already back, so at this point the idle count
  // cannot be worked out from building states.
  EXPECT_EQ(fresh.BuildingState(), eBuildingState::Building);
  EXPECT_EQ(Stats().ConstructionIdle(), 2);
}

TEST_F(BuildingLife, TheBuildersYardTakesAndGivesNoBuilder) {
  BuildingHandler& yard =
      Make(Record(2, eBuildingID::ConstructionCompany, 0, 10, 10, eFacing::East, eBuildingState::Init));
  yard.StartBuilding();
  EXPECT_EQ(Stats().ConstructionIdle(), 2);
  yard.FinishBuilding(false);
  EXPECT_EQ(Stats().ConstructionIdle(), 2);
  // Puts the yard back under construction by hand, so that the cancel path is tried as well as the
  // finish path. The count must stay at 2 through both.
  yard.SetBuildingState(eBuildingState::Building);
  yard.CancelBuilding();
  EXPECT_EQ(Stats().ConstructionIdle(), 2);
}

TEST_F(BuildingLife, TheTimerCountsWholeSecondsOnTheServersClock) {
  BuildingHandler& house =
      Make(Record(3, eBuildingID::House, 1, 10, 10, eFacing::East, eBuildingState::Building));
  const int32_t total = house.UpgradeTotalTime();
  // With more than two seconds in total, some time is still left after the 1.5 seconds below, so
  // the remaining time is not yet cut off at zero.
  ASSERT_GT(total, 2);
  Advance(1500);
  EXPECT_EQ(house.ElapseTime(), 1500);
  // Of the 1500 ms elapsed, one whole second counts and the odd 500 ms is dropped, although
  // ElapseTime keeps the milliseconds.
  EXPECT_EQ(house.UpgradeRemainTime(), total - 1);
  // Moves the clock by exactly what is missing. With a total of 60 s this would be 60000 - 1500 =
  // 58500 ms, landing on the limit and not past it.
  Advance(int64_t{total} * 1000 - house.ElapseTime());
  EXPECT_EQ(house.UpgradeRemainTime(), 0);
  EXPECT_EQ(house.BuildingState(), eBuildingState::Building) << "at exactly the time it is still building";
}

TEST_F(BuildingLife, LevelRulesAndTheReadyEffectBySize) {
  BuildingHandler& waiting =
      Make(Record(1, eBuildingID::House, 1, 10, 10, eFacing::East, eBuildingState::ReadyToNormal));
  BuildingHandler& upgrading =
      Make(Record(2, eBuildingID::House, 3, 14, 10, eFacing::East, eBuildingState::Building));
  BuildingHandler& top = Make(Record(3, eBuildingID::House, 10, 18, 10));
  // A level 1 building waiting to be unveiled has no earlier level to work at. One being upgraded
  // from level 3 goes on working at level 3.
  EXPECT_FALSE(waiting.InFunction());
  EXPECT_TRUE(upgrading.InFunction());
  EXPECT_TRUE(top.IsMaxLevel());
  EXPECT_EQ(top.GetNextLevelInfo()->Level, 10) << "the top level's own row";
  EXPECT_FALSE(upgrading.IsMaxLevel());
  EXPECT_EQ(upgrading.GetNextLevelInfo()->Level, 4);

  // Area does not decide the effect: 3 x 1 covers three cells, fewer than the four of 2 x 2, yet
  // it takes the larger name.
  const std::pair<Dimension2D, const char*> sizes[] = {{{2, 2}, "BuildingReadyEffect_2"},
                                                       {{2, 3}, "BuildingReadyEffect_4"},
                                                       {{3, 1}, "BuildingReadyEffect_4"}};
  for (const auto& [size, name] : sizes)
    EXPECT_EQ(BuildingHandler::ReadyEffectName(size), name) << size.ToString();
}

// The level-up screen reads the "up complete" flags when it is confirmed; an unveiling that lifts no level
// opens no such screen, so it must leave them down.
TEST_F(BuildingLife, UnveilingRaisesTheHouseFlagOnlyWhenThePlayerLevelRose) {
  // The exp that unveiling a level 2 house grants. The asserts make sure it is positive and that
  // 50 plus this amount stays within the starting level, or the first half would test nothing.
  const int32_t exp = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(2, 2)->UpgradeExp;
  ASSERT_GT(exp, 0);
  Stats().SetPlayerExp(50);  // the first exp of level 2
  const int32_t start = Stats().PlayerLevel();
  ASSERT_EQ(Stats().GetLevelByExp(50 + exp), start) << "the fixture assumes no level-up here";
  Make(Record(1, eBuildingID::House, 2, 10, 10, eFacing::East, eBuildingState::ReadyToNormal)).GoToNormal();
  EXPECT_FALSE(Stats().IsResidenceUpComplete);
  EXPECT_EQ(Stats().PlayerExp(), 50 + exp);

  // Searches for the lowest total from which one more unveiling crosses into a new level. The
  // total found is itself still in the old level, because the step before it, one lower plus the
  // whole grant, had not left that level.
  int32_t before = 50 + exp;
  while (Stats().GetLevelByExp(before + exp) == start)
    ++before;
  Stats().SetPlayerExp(before);
  BuildingHandler& second =
      Make(Record(2, eBuildingID::House, 2, 14, 10, eFacing::East, eBuildingState::ReadyToNormal));
  second.GoToNormal();
  EXPECT_TRUE(Stats().IsResidenceUpComplete);
  EXPECT_EQ(second.BuildingState(), eBuildingState::Normal);
  EXPECT_EQ(Stats().CurUpBuilding, 2);
}

// A building whose model the test hangs on it: a mesh and a particle effect.
class ModelledBuilding : public BuildingHandler {
 public:
  void Hang(engine::SceneObject& model) { m_Model = &model; }
};

TEST_F(BuildingLife, ATintIsAppliedOnceAtTheNextFrameAndHidesTheEffectsUntilNormal) {
  // This global outlives the test, so it is set before the first tint and cleared again at the
  // end.
  GlobalObjs::EmptyMat = engine::DefaultMaterial();
  engine::SceneObject& object = m_Scene.Create("building");
  engine::SceneObject& model = m_Scene.Create("model", &object);
  auto& mesh = model.AddComponent<engine::MeshRenderer>();
  // A separate copy of the default material, so that the pointer comparisons below can tell the
  // model's own material from any other.
  const std::shared_ptr<engine::Material> own =
      std::make_shared<engine::Material>(*engine::DefaultMaterial());
  mesh.SetSharedMaterial(own);
  engine::SceneObject& sparks = m_Scene.Create("sparks", &model);
  sparks.AddComponent<engine::ParticleSystem>();
  auto& building = object.AddComponent<ModelledBuilding>();
  building.Hang(model);
  building.Init(Record(1, eBuildingID::House, 1));

  const engine::Color tint = BuildingHandler::GREEN_COLOR;
  building.SetBuildingColor(false, tint);
  EXPECT_TRUE(building.NormalMaterial()) << "nothing happens before the building's frame";
  // Runs a frame without moving the clock, which is enough to carry out the stored colour request.
  Advance(0);
  EXPECT_FALSE(building.NormalMaterial());
  EXPECT_EQ(building.LastColor(), tint);
  EXPECT_EQ(mesh.SharedMaterial()->MainColor(), tint);
  // A search that may match at position 0 alone is a prefix test: the material's name must begin
  // with this text.
  EXPECT_EQ(mesh.SharedMaterial()->Name().rfind("BuildingHandler_Color", 0), 0u);
  EXPECT_FALSE(sparks.ActiveSelf()) << "effects hide under a tint";

  // The same request again changes nothing: whatever the renderer holds now stays.
  mesh.SetSharedMaterial(own);
  building.SetBuildingColor(false, tint);
  Advance(0);
  EXPECT_EQ(mesh.SharedMaterial(), own);

  building.SetBuildingColor(true, BuildingHandler::kBlack);
  Advance(0);
  EXPECT_TRUE(building.NormalMaterial());
  EXPECT_EQ(mesh.SharedMaterial(), own) << "its own material is back";
  EXPECT_TRUE(sparks.ActiveSelf());
  GlobalObjs::EmptyMat = nullptr;
}

}  // namespace
}  // namespace buildingtest
