#include <gtest/gtest.h>

#include <cmath>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMB.h"
#include "battle/control/indicators/TargetLineIndicator.h"
#include "datatables/TableFilesFixture.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIState;
using AILib::eSovoAIType;
using ConfigLib::testing::Cells;

// A base defence of the fixture's building brain, with the two area skills at level 2: the line reaches 9
// (its action's cast range) and is 1.5 wide; the circle has a radius of 3.
class AgentBaseDefence : public ::testing::Test, protected AgentScene {
 protected:
  AgentBaseDefence() {
    m_Files.Put("tATBSkills",
                {Cells({{0, "1025"}, {1, "tSkill_MBCircle"}}), Cells({{0, "1026"}, {1, "tSkill_MBLine"}})});
    m_Files.Put("tSkill_MBCircle", {Cells({{0, "1025"}, {19, "4"}, {22, "2"}, {23, "3"}})});
    m_Files.Put("tSkill_MBLine", {Cells({{0, "1026"}, {19, "9"}, {22, "2"}, {23, "1.5"}})});
    m_Library.AddSource("Basedefenses_AOE", R"(<Object/>)");
    m_Library.AddSource("TargetLineIndicator", R"(
      <Object with="TargetLineIndicator">
        <Object name="Shaft" bind="ArrowShafts[]"/>
        <Object name="Tip" bind="ArrowTips[]"/>
      </Object>)");
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building,
                                       &agents::detail::MakeAgent<SovoAILibOstraAgent_ATBMB>);
    AILib::SpawningInfo spawn = Spawn(eSovoAIType::Building, 2);
    spawn.m_SkillOneLvl = 2;
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
    if (!made) throw std::runtime_error("no agent");
    m_Defence = made->GetComponent<SovoAILibOstraAgent_ATBMB>();
  }
  ~AgentBaseDefence() override { SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, m_Building); }

  // The structure at battle-grid (x, z) facing +z, in the state and with the skill given.
  AILib::Param Update(int32_t skill, eSovoAIState state, float x = 4, float z = 6) {
    AILib::Param param = m_Defence->AIParam();
    param.m_Info.m_Position = AILib::SovoVector2(x, z);
    param.m_Info.m_Direction = AILib::SovoVector2(0.0f, 1.0f);
    param.m_Info.m_State = state;
    param.m_Info.m_InputParam.m_SkillId1 = skill;
    m_Defence->UpdateMB(param);
    return param;
  }

  SovoAILibOstraAgent::AgentFactory m_Building =
      SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, nullptr);
  SovoAILibOstraAgent_ATBMB* m_Defence = nullptr;
};

TEST_F(AgentBaseDefence, TheLineSkillLaysALineOfItsCastRangeAndWidthAheadOfTheStructureOnce) {
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBLinear, eSovoAIState::Attack);
  TargetLineIndicator* line = m_Defence->LinearIndicator();
  ASSERT_NE(line, nullptr);
  engine::SceneObject& object = line->Object();
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(object.Parent(), nullptr) << "the line stays where it was laid";
  const engine::Vec3 stands = m_Defence->MyTransform().Position();
  EXPECT_EQ(object.Position(), (engine::Vec3{stands.x, 0, stands.z}));
  // The tip takes its width out of the line's length, so shaft and tip reach the cast range together.
  EXPECT_FLOAT_EQ(line->ArrowShafts.at(0)->LocalScale().x, 9 - 1.5f);
  EXPECT_FLOAT_EQ(line->ArrowTips.at(0)->LocalScale().x, 1.5f);
  const engine::Vec3 reach = object.TransformPoint({9, 0, 0}) - object.Position();
  const engine::Vec3 ahead = m_Defence->MyTransform().Forward() * 9.0f;
  EXPECT_NEAR(reach.x, ahead.x, 1e-4f);
  EXPECT_NEAR(reach.z, ahead.z, 1e-4f);

  // Standing by keeps it; any other state hides it; it comes back as it was, never made twice.
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBLinear, eSovoAIState::Standby, 10, 10);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(object.Position(), (engine::Vec3{stands.x, 0, stands.z})) << "its layout is fixed at creation";
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBLinear, eSovoAIState::Idle);
  EXPECT_FALSE(object.ActiveSelf());
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBLinear, eSovoAIState::Attack);
  EXPECT_EQ(m_Defence->LinearIndicator(), line);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(m_Defence->CircularIndicator(), nullptr);
}

// The line is not the structure's child, yet it lasts only as long as the structure: a defence taken away
// (destroyed, or its wave over) leaves no line on the field.
TEST_F(AgentBaseDefence, TheLineGoesWithTheStructure) {
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBLinear, eSovoAIState::Attack);
  engine::Ref<engine::SceneObject> line = &m_Defence->LinearIndicator()->Object();
  ASSERT_TRUE(line);
  m_Defence->GetScene().DestroyImmediate(m_Defence->Object());
  Frames();
  EXPECT_FALSE(line);
}

TEST_F(AgentBaseDefence, TheCircleSkillRingsTheStructureAndOtherSkillsMakeNoIndicator) {
  Update(SovoAILibOstraAgent_ATBMB::kSkillMBCircular, eSovoAIState::Standby);
  engine::SceneObject* circle = m_Defence->CircularIndicator();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Parent(), &m_Defence->Object());
  EXPECT_FLOAT_EQ(circle->LocalScale().x, 6);
  EXPECT_FLOAT_EQ(circle->LocalScale().z, 6);
  EXPECT_EQ(m_Defence->LinearIndicator(), nullptr);

  Update(SovoAILibOstraAgent_ATBMB::kSkillMBCircular, eSovoAIState::Idle);
  EXPECT_FALSE(circle->ActiveSelf());
  Update(12, eSovoAIState::Attack);  // a skill with no area of its own
  EXPECT_FALSE(circle->ActiveSelf());
  EXPECT_EQ(m_Defence->LinearIndicator(), nullptr);
}

}  // namespace
