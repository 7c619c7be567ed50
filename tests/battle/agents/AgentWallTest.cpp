/*
 * Checks how wall segments and wall groups react to a blow. Make registers the wanted class as the
 * factory for buildings and lets CreateAI spawn one, so real agents come out of the normal
 * creation path. A blow is an HP change whose ammo names its target: a segment shakes and raises
 * dust, while a group hands the blow on to the segment named.
 */
#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/agents/SovoAgentEffects.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;
using AILib::eSovoModelType;
using AILib::SovoFloat;

// Segments and groups stand on the fixture's building brain, which the simulation makes without more tables.
class AgentWall : public ::testing::Test, protected AgentScene {
 protected:
  AgentWall() { m_Library.AddSource("fx_boom_hit", R"(<Object with="ParticleSystem" looping="false"/>)"); }
  // Make leaves its last class registered for buildings, and that registration is static, so the
  // factory found at the start is restored here.
  ~AgentWall() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, m_Building); }

  template <class T>
  T& Make(float x = 0) {
    // The class has to be registered before CreateAI, which picks the factory by type. Each call
    // registers anew, so segments and groups can be made in any order.
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, &agents::detail::MakeAgent<T>);
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2, x, 0));
    if (!made) throw std::runtime_error("no agent");
    return *made->GetComponent<T>();
  }
  SovoAILibOstraAgent_Wall& Segment(float x = 0) {
    auto& wall = Make<SovoAILibOstraAgent_Wall>(x);
    // The model must be parked before UsePrefab asks for it, since a segment shakes its model.
    ParkModel("wall_stone", eSovoModelType::Wall);
    wall.UsePrefab("wall_stone", eSovoModelType::Wall, wall.AIParam());
    return wall;
  }
  static AILib::AmmoParam Blow(SovoAILibOstraAgent& target) {
    AILib::AmmoParam ammo;
    ammo.m_TargetAgent = target.Handle();
    return ammo;
  }

  // Swapping in null is the way to read the current factory, as the setter returns the old one.
  // Null stays registered until the first Make.
  SovoAILibOstraAgent::AgentFactory m_Building =
      SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, nullptr);
};

TEST_F(AgentWall, ABlowShakesOnceAndEveryBlowRaisesDustThatRunsOut) {
  SovoAILibOstraAgent_Wall& wall = Segment();
  Frames();
  engine::SceneObject& model = *wall.ModelTransform();
  // The resting place is noted before the first blow, because a shake moves the model and must end
  // exactly here.
  const engine::Vec3 stood = model.LocalPosition();
  auto hit = [&] {
    wall.HandleHpChange(SovoFloat(10.0f), SovoFloat(9.0f), SovoFloat(10.0f), Blow(wall), false);
  };
  hit();
  EXPECT_TRUE(wall.WallShaking());
  Frames(2);
  hit();  // within the shake: no second shake, but its dust
  EXPECT_EQ(wall.Effects().size(), 2u);
  // Twelve frames, or 0.4 s, have passed since the first blow, and the shake is over by then.
  Frames(10);
  EXPECT_FALSE(wall.WallShaking());
  EXPECT_EQ(model.LocalPosition(), stood);

  // The dust of a standing segment runs out, so the limit of four never fills for good.
  hit();
  hit();
  hit();
  // Five blows have been struck by now, yet only four dust effects are live.
  EXPECT_EQ(wall.Effects().size(), 4u);
  Frames(40);
  EXPECT_TRUE(wall.Effects().empty());
  hit();
  EXPECT_EQ(wall.Effects().size(), 1u);
  EXPECT_EQ(wall.Effects().front()->m_EffectName, "fx_boom_hit");
}

TEST_F(AgentWall, AGroupPassesABlowOnToTheSegmentThatTookItAndToNothingElse) {
  SovoAILibOstraAgent_Wall& wall = Segment(4);
  auto& group = Make<SovoAILibOstraAgent_WallGroup>();
  auto& other = Make<SovoAILibOstraAgent_WallGroup>(8);
  Frames();
  // The target is another group, not a segment, so nothing is passed on, neither to that group nor
  // to the wall standing nearby.
  group.HandleHpChange(SovoFloat(10.0f), SovoFloat(9.0f), SovoFloat(10.0f), Blow(other), false);
  EXPECT_TRUE(other.Effects().empty());
  EXPECT_TRUE(wall.Effects().empty());
  group.HandleHpChange(SovoFloat(10.0f), SovoFloat(9.0f), SovoFloat(10.0f), Blow(wall), false);
  // A count of exactly one also shows that the earlier blow left nothing behind on the segment.
  EXPECT_EQ(wall.Effects().size(), 1u);
  EXPECT_TRUE(wall.WallShaking());
}

}  // namespace
