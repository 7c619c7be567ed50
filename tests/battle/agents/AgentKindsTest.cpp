/*
 * Checks several agent classes and scene components against a live simulation: where a placed
 * monster and a preview get their state from, how the path line is built and fades, and how the
 * sound settings are reconciled. The agents under test are created as buildings, by swapping the
 * class registered for that kind, and the fixture puts the earlier class back at the end. Most
 * results are read after a few frames, since the components do their work as the scene advances.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/agents/AgentAudioSourceController.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_Monster.h"
#include "battle/agents/SovoRunningInfoDashLine.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "foundation/PrefsManager.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;
using AILib::eSovoModelType;
using AILib::SovoFloat;
using AILib::SovoVector2;

class AgentKinds : public ::testing::Test, protected AgentScene {
 protected:
  AgentKinds() { m_Library.AddSource("line", R"(<Object with="LineRenderer SovoRunningInfoDashLine"/>)"); }
  // Runs before the AgentScene base is torn down, so the base finds the building class it had set
  // up.
  ~AgentKinds() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, m_Building); }

  // The fixture's building brain, with the class under test as its agent.
  template <class T>
  T& Make(float x = 0, float z = 0) {
    // Has to come before CreateAI, which makes its agent through the class registered at that
    // moment. The class stays registered until the next Make or the end of the test.
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, &agents::detail::MakeAgent<T>);
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2, x, z));
    if (!made) throw std::runtime_error("no agent");
    return *made->GetComponent<T>();
  }
  SovoRunningInfoDashLine& Line() {
    return *m_Scene.Instantiate("line").GetComponent<SovoRunningInfoDashLine>();
  }
  static std::vector<SovoFloat> Legs(std::initializer_list<float> lengths) {
    std::vector<SovoFloat> legs;
    for (float length : lengths)
      legs.push_back(SovoFloat(length));
    return legs;
  }

  // SetAgentClass returns the class it replaces, so passing null here fetches the old one. Members
  // are initialised after the base classes, so this is the class AgentScene left in place; until
  // Make is called, buildings have none.
  SovoAILibOstraAgent::AgentFactory m_Building =
      SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, nullptr);
};

TEST_F(AgentKinds, APlacedMonsterStandsWhereItsBrainIsAndAPreviewKeepsItsLatestSnapshot) {
  auto& monster = Make<SovoAILibOstraAgent_Monster>(6, 9);
  ParkModel("mon_pup", eSovoModelType::Monster);
  monster.UsePrefab("mon_pup", eSovoModelType::Monster, monster.AIParam());
  // Lifts the monster off its brain's position, so the next frame has something to correct.
  monster.Object().SetLocalPosition({0, 3, 0});
  Frames();
  EXPECT_EQ(monster.Object().LocalPosition(), engine::Vec3(6, 0, 9));  // on the ground, as the brain says

  auto& preview = Make<SovoAILibOstraAgent_Preview>();
  EXPECT_EQ(preview.GetParam(), nullptr);
  Frames();
  ASSERT_NE(preview.GetParam(), nullptr);
  EXPECT_EQ(preview.GetParam()->m_Info.m_BrainId, preview.IdForAILib());
}

TEST_F(AgentKinds, ThePathLineTakesAVertexAWholeUnitOfEachLegAndHidesOnShortPaths) {
  SovoRunningInfoDashLine& line = Line();
  const std::vector<SovoVector2> points{SovoVector2(0.0f, 0.0f), SovoVector2(2.5f, 0.0f),
                                        SovoVector2(2.5f, 1.2f)};
  // Legs of 2.5 and 1.2 give 3 and 2 vertices. Index 2 is therefore the last of the first leg, the
  // corner, and the final vertex is the end of the path. The simulation's second coordinate
  // becomes z, and the line lies at height 0.1.
  line.Init(points, Legs({2.5f, 1.2f}), SovoFloat(1.0f));
  auto& renderer = *line.Object().GetComponent<engine::LineRenderer>();
  ASSERT_EQ(renderer.PositionCount(), 5);  // 3 + 2
  EXPECT_EQ(renderer.Positions().at(2), engine::Vec3(2.5f, 0.1f, 0));
  EXPECT_EQ(renderer.Positions().back(), engine::Vec3(2.5f, 0.1f, 1.2f));
  EXPECT_TRUE(renderer.Enabled());
  // The whole length over the speed: (2.5 + 1.2) / 1.
  EXPECT_FLOAT_EQ(line.EstimatedDuring(), 3.7f);

  line.Init({SovoVector2(0.0f, 0.0f), SovoVector2(2.0f, 0.0f)}, Legs({2.0f}), SovoFloat(1.0f));
  EXPECT_FALSE(renderer.Enabled());  // exactly 2 is too short
}

TEST_F(AgentKinds, WithoutASpeedThePathLineFadesAfterASecondAndHidesAtTwo) {
  SovoRunningInfoDashLine& line = Line();
  line.Init({SovoVector2(0.0f, 0.0f), SovoVector2(4.0f, 0.0f)}, Legs({4.0f}), SovoFloat::ZERO);
  // With zero speed there is nothing to divide by, and the time is a fixed 2 seconds, not one
  // taken from the length of 4.
  EXPECT_FLOAT_EQ(line.EstimatedDuring(), 2.0f);
  // At 1/30 second a frame, 29 frames are about 0.97 s, 32 are 1.07 s and 63 are 2.1 s. The counts
  // stay clear of the limits at 1 and 2 seconds, so rounding in the summed time cannot tip a
  // check.
  Frames(29);
  EXPECT_EQ(line.State(), SovoRunningInfoDashLine::FadingState::Opaque);
  Frames(3);
  EXPECT_EQ(line.State(), SovoRunningInfoDashLine::FadingState::Fading);
  Frames(31);
  EXPECT_EQ(line.State(), SovoRunningInfoDashLine::FadingState::Hide);
  EXPECT_FALSE(line.Object().GetComponent<engine::LineRenderer>()->Enabled());
}

TEST_F(AgentKinds, TheEffectsSwitchAndVolumeAgreeAndSetTheAgentsVolume) {
  engine::SettingsStore settings;
  engine::ServiceSet set;
  set.settings = &settings;
  // Declared after the store and the set, so it is destroyed before them.
  engine::ScopedServices services(set);
  PrefsManager& prefs = *PrefsManager::getInst();
  struct Case {
    int sfx;
    float volume;
    int sfxAfter;
    float volumeAfter;
  } cases[] = {{0, 0.4f, 2, 1.0f}, {1, 0.7f, 1, 0.0f}, {2, 0.0f, 2, 1.0f}, {2, 0.6f, 2, 0.6f}};
  // A switch of 1 forces the volume to 0, so 0.7 is lost. A switch of 0 becomes 2 with full
  // volume, whatever was stored. With 2, a volume of 0 is raised to 1 and 0.6 is kept.
  for (const Case& c : cases) {
    prefs.SetInt("isSFX", c.sfx);
    prefs.SetFloat("sfxVolume", c.volume);
    engine::SceneObject& source = m_Scene.Create("sound");
    source.AddComponent<engine::AudioSource>();
    source.AddComponent<AgentAudioSourceController>();
    Frames();
    // The case's inputs are printed on failure, since every case fails on the same line.
    EXPECT_EQ(prefs.GetInt("isSFX"), c.sfxAfter) << c.sfx << " " << c.volume;
    EXPECT_FLOAT_EQ(prefs.GetFloat("sfxVolume"), c.volumeAfter) << c.sfx << " " << c.volume;
    EXPECT_FLOAT_EQ(source.GetComponent<engine::AudioSource>()->Volume(), c.volumeAfter);
  }
}

}  // namespace
