/*
 * Exercises an agent's model from the moment it is taken out of the stage's cache until it is
 * given back. A test parks a model under a name, then UsePrefab with that name hangs it under the
 * agent, and UsePrefab with an empty name releases it. The parameter passed with the release,
 * together with the global game mode, decides whether the release also plays a death and scatters
 * spoils. Drops have to be handed over through HandleDeath before that release, because the spoils
 * are made from the stored list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAgentEffects.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIState;
using AILib::eSovoAIType;
using AILib::eSovoModelType;

class AgentModel : public ::testing::Test, protected AgentScene {
 protected:
  AgentModel() {
    // Both effects need a source in the library before a release can instantiate them. The trainer
    // table holds a single row that the dropped item 901 does not match, which leads to the common
    // spoils.
    m_Library.AddSource("fx_monster_death", R"(<Object with="ParticleSystem"/>)");
    m_Library.AddSource("fx_spoils_common", R"(<Object with="ParticleSystem"/>)");
    m_Files.Put("tTrainer", {{"5", "note", "Card_Sailor", "img", "3", "", "p1", "p2", "120"}});
  }
  std::vector<engine::SceneObject*> RootsNamed(const std::string& name) const {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* root : m_Scene.Roots()) {
      // Roots already marked for destruction still sit in the scene's list, so they are skipped to
      // keep the counts to live objects.
      if (root->Name() == name && !root->IsDestroying()) found.push_back(root);
    }
    return found;
  }
};

TEST_F(AgentModel, AModelIsTakenOnceHungUnderTheAgentAndGivenBackAsItCame) {
  // Two models share one name so that a second take would show: it would have to activate this
  // one, as the other is already in use.
  engine::SceneObject& other = ParkModel("mon_pup", eSovoModelType::Monster);
  engine::SceneObject& pup = ParkModel("mon_pup", eSovoModelType::Monster);  // the cache gives the last first
  pup.SetPosition({0, 0.5f, 0});
  CountingAgent& agent = Monster(4, 4);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  ASSERT_EQ(agent.ModelTransform(), &pup);
  EXPECT_FALSE(other.ActiveSelf());  // the repeated use took nothing more
  EXPECT_EQ(pup.Name(), "mon_pup");
  EXPECT_EQ(pup.Parent(), &agent.Object());
  EXPECT_EQ(pup.LocalPosition(), engine::Vec3(0, 0.5f, 0));  // its pose as it came, now under the agent
  EXPECT_EQ(agent.Object().LocalScale(), engine::Vec3(0.84f, 0.84f, 0.84f));
  ASSERT_NE(agent.ModelRoot(), nullptr);
  EXPECT_EQ(agent.ModelRoot(), pup.GetComponent<SovoAILibOstraAgentModelRoot>());
  EXPECT_EQ(agent.ModelRoot()->OstraAgent(), &agent);

  // A local effect goes with the model; one placed in the world stays.
  agent.PlayEffect("fx_spark", "rootmodel", {}, false, 10, false, true, eSovoAIState::None, 8, 0, {},
                   nullptr);
  // The id is kept because the two effects share a name, and it alone tells which of them outlived
  // the model.
  const int32_t world =
      agent.PlayEffect("fx_spark", "root", {}, true, 10, false, true, eSovoAIState::None, 8, 0, {}, nullptr);
  agent.UsePrefab("", eSovoModelType::Monster, agent.AIParam());
  EXPECT_EQ(agent.ModelTransform(), nullptr);
  EXPECT_EQ(agent.ModelRoot(), nullptr);
  ASSERT_EQ(agent.Effects().size(), 1u);
  EXPECT_EQ(agent.Effects().front()->m_UId, world);
  EXPECT_EQ(pup.Position(), engine::Vec3(0, 0.5f, 0));  // back at its own pose, parked
  // Asking the cache for the name again yields the very same object, which proves the model was
  // returned rather than destroyed or copied.
  EXPECT_EQ(m_Stage->GetModelFromCache("mon_pup", eSovoModelType::Monster), &pup);
}

TEST_F(AgentModel, PartsAreFoundByDummyPathsWhoseFirstElementStandsForTheModel) {
  CountingAgent& agent = Monster();
  // The element "root" is matched without regard to case and gives the agent's own object, with or
  // without a model.
  for (const char* root : {"root", "ROOT", "RooT"})
    EXPECT_EQ(agent.FindTransform(root), &agent.Object()) << root;
  EXPECT_EQ(agent.FindTransform("rootbone"), &agent.Object());  // rigid models have no bones
  EXPECT_EQ(agent.FindTransform("rootmodel"), nullptr);
  // The same path is asked again below once a model is there, so a remembered miss would make that
  // later lookup fail.
  EXPECT_EQ(agent.FindTransform("anything/Body/Head"), nullptr);  // misses are not kept

  engine::SceneObject& model = ParkModel("mon_pup", eSovoModelType::Monster);
  // The hurt path may be set before any model exists. The agent keeps the path, and the position
  // stays null until UsePrefab brings a model to search.
  agent.SetHurtPosition("x/Body/Head");
  EXPECT_EQ(agent.HurtPos(), nullptr);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  engine::SceneObject* head = model.Find("Body/Head");
  EXPECT_EQ(agent.FindTransform("RootModel"), &model);
  EXPECT_EQ(agent.FindTransform("anything/Body/Head"), head);
  EXPECT_EQ(agent.FindTransform("mon_pup/Body"), head->Parent());
  EXPECT_EQ(agent.HurtPos(), head);  // looked up again for the new model
}

TEST_F(AgentModel, ABattleMonsterReleasedAtZeroHpDiesWithItsDropsOnACircle) {
  // The mode is static state shared beyond this scene, and it is what makes the release below a
  // battle death.
  Bootstrap::sCurrentMode = eGameMode::Battle;
  CountingAgent& agent = Monster(10, 10);
  ParkModel("mon_pup", eSovoModelType::Monster);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  // Three trainer cards, whose rows are missing, so each shows the common spoils.
  agent.HandleDeath({}, std::vector<AILib::DropItemInfo>(3, AILib::DropItemInfo{2, 901, 1, 0}));
  // The zero HP and the monster type are set on a copy and reach the agent through UsePrefab, so
  // the agent's own parameter is not edited here.
  SovoAILibOstraAgent::Param dead = agent.AIParam();
  dead.m_Info.m_HP = AILib::SovoFloat::ZERO;
  dead.m_Info.m_InputParam.m_AIType = eSovoAIType::ATBMonster;
  agent.UsePrefab("", eSovoModelType::Monster, dead);

  ASSERT_EQ(agent.Effects().size(), 1u);
  EXPECT_EQ(agent.Effects().front()->m_EffectName, "fx_monster_death");
  // The model leaves in the same call that starts this effect. An effect local to the model would
  // go with it, so the death has to be placed in the world.
  EXPECT_TRUE(agent.Effects().front()->m_WorldSpace);
  // Thirty frames are one second of scene time, so the spoils are looked for just after a full
  // second.
  Frames(31);
  std::vector<engine::SceneObject*> spoils = RootsNamed("fx_spoils_common(Clone)");
  ASSERT_EQ(spoils.size(), 3u);
  const engine::Vec3 centre(10, 0, 10);
  // Three drops share the circle evenly: 360 / 3 = 120 degrees, turned into radians.
  const float step = 120.0f * 3.14159265f / 180.0f;
  for (int i = 0; i < 3; ++i) {
    // With radius 5 around (10, 0, 10), drop 0 lands at (15, 0.5, 10), drop 1 at about (7.5, 0.5,
    // 5.67) and drop 2 at about (7.5, 0.5, 14.33). The minus on z fixes the direction of travel,
    // and the index ties each drop to its place in order of creation.
    const engine::Vec3 expected =
        centre + engine::Vec3(5 * std::cos(step * i), 0.5f, -5 * std::sin(step * i));
    EXPECT_EQ(spoils[i]->Position(), expected) << i;
  }
}

TEST_F(AgentModel, InTheOwnCityAReleasedMonsterOnlyGivesItsModelBack) {
  CountingAgent& agent = Monster();
  ParkModel("mon_pup", eSovoModelType::Monster);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  agent.HandleDeath({}, std::vector<AILib::DropItemInfo>(2, AILib::DropItemInfo{2, 901, 1, 0}));
  EXPECT_EQ(agent.DroppedItems().size(), 2u);  // kept even without a killer
  SovoAILibOstraAgent::Param dead = agent.AIParam();
  // Zero HP and the monster type match the battle test, so neither is enough by itself to set off
  // the death effect or the spoils.
  dead.m_Info.m_HP = AILib::SovoFloat::ZERO;
  dead.m_Info.m_InputParam.m_AIType = eSovoAIType::ATBMonster;
  agent.UsePrefab("", eSovoModelType::Monster, dead);
  EXPECT_TRUE(agent.Effects().empty());
  Frames();
  EXPECT_TRUE(RootsNamed("fx_spoils_common(Clone)").empty());
}

}  // namespace
