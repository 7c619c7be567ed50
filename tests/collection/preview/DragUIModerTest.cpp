#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Monster.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/preview/DragUI.h"
#include "collection/preview/DragUIModer.h"
#include "collection/preview/PreviewFixture.h"
#include "engine/physics/Spin.h"
#include "engine/ui/EventSystem.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using AILib::eSovoAIState;

// The model's turn about its upright axis, in (-180, 180].
float Yaw(const engine::SceneObject& model) {
  float y = std::fmod(model.LocalEulerAngles().y, 360.0f);
  if (y > 180) y -= 360;
  if (y <= -180) y += 360;
  return y;
}

engine::PointerEventData Moved(float dx, float dy = 0) {
  engine::PointerEventData data;
  data.delta = {dx, dy};
  return data;
}

class DragUIModerTest : public previewtest::PreviewFixture {
 protected:
  void SetUp() override {
    PreviewFixture::SetUp();
    m_Drag = &m_Scene.Create("Turn", m_Canvas).AddComponent<DragUIModer>();
  }
  // A preview model of an owned monster, made as the previews make theirs.
  engine::SceneObject& Model(int32_t id = 1) {
    AILib::SpawningInfo spawn;
    spawn.m_TypeAI = AILib::eSovoAIType::Preview;
    spawn.m_IdAI = id;
    spawn.m_Level = 1;
    spawn.m_Stars = 1;
    spawn.m_BrainId = -1;
    spawn.m_IsMine = true;
    spawn.m_IsDefense = true;
    spawn.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
    if (!made) throw std::runtime_error("no preview model");
    return *made;
  }
  // A tap of the finger `seconds` after the last one.
  void Tap(float seconds = 0.6f) {
    Run(seconds);
    engine::PointerEventData data;
    m_Drag->OnPointerDown(data);
    m_Drag->OnPointerUp(data);
  }
  eSovoAIState BrainState(const engine::SceneObject& model) {
    AILib::SovoAILibInterface::Param param;
    const int32_t brain = model.GetComponent<SovoAILibOstraAgent>()->IdForAILib();
    if (!AILib::SovoAILibInterface::Instance().GetParam(SovoAILibOstraAgent::ContextObj(), brain, param))
      return eSovoAIState::None;
    return param.m_Info.m_State;
  }

  DragUIModer* m_Drag = nullptr;
};

TEST_F(DragUIModerTest, ADragTurnsTheModelAndTheLastMoveKeepsItSpinningWhileTheSpinDiesAway) {
  engine::SceneObject& model = Model();
  m_Drag->OnFrame();  // without a model nothing happens; with one at rest it stays
  m_Drag->m_Model = &model;
  engine::PointerEventData press;
  m_Drag->OnPointerDown(press);
  for (float dx : {40.0f, 40.0f, 20.0f}) {
    engine::PointerEventData move = Moved(dx, 3);
    m_Drag->OnDrag(move);
  }
  EXPECT_NEAR(Yaw(model), -50, 1e-3);  // 100 pixels to the right, half a degree each
  EXPECT_TRUE(m_Drag->isDraged);
  engine::PointerEventData end;
  m_Drag->OnEndDrag(end);
  EXPECT_EQ(m_Drag->LastDrag, engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(m_Drag->m_RotationSpeed, -20);

  // Each frame the spin turns the model and keeps six tenths of itself.
  float expected = -50;
  for (float step : {-20.0f, -12.0f, -7.2f, -4.32f}) {
    m_Drag->OnFrame();
    expected += step;
    EXPECT_NEAR(Yaw(model), expected, 1e-2);
  }
  int frames = 0;
  while (m_Drag->m_RotationSpeed != 0 && frames < 100) {
    m_Drag->OnFrame();
    ++frames;
  }
  EXPECT_EQ(m_Drag->m_RotationSpeed, 0) << "the spin stops once it is a thousandth of a degree";
  EXPECT_LT(frames, 30);
  EXPECT_NEAR(model.LocalEulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(model.LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(DragUIModerTest, TapsPlayAMoveInTheSimulationButNotTwiceInARowNotRightAfterAnotherAndNotAfterADrag) {
  engine::SceneObject& model = Model();
  m_Drag->m_Model = &model;
  Tap();
  const eSovoAIState first = m_Drag->CurState;
  EXPECT_EQ(m_Drag->lastState, first);
  EXPECT_GT(m_Drag->lastClickTime, 0);
  // The preview brain plays the move.
  for (int i = 0; i < 10 && BrainState(model) != first; ++i)
    SovoOstraLibInterface::Instance().Platform()->Update(0.1f);
  EXPECT_EQ(BrainState(model), first);

  // Half a second or less after the last accepted tap: nothing.
  const float accepted = m_Drag->lastClickTime;
  Tap(0.3f);
  EXPECT_EQ(m_Drag->lastClickTime, accepted);
  EXPECT_EQ(m_Drag->CurState, first);

  // A press that dragged is no tap.
  Run(0.6f);
  engine::PointerEventData data;
  m_Drag->OnPointerDown(data);
  engine::PointerEventData move = Moved(30);
  m_Drag->OnDrag(move);
  m_Drag->OnEndDrag(data);
  m_Drag->OnPointerUp(data);
  EXPECT_EQ(m_Drag->lastClickTime, accepted);

  std::set<eSovoAIState> seen;
  eSovoAIState previous = m_Drag->CurState;
  for (int i = 0; i < 120; ++i) {
    Tap();
    ASSERT_NE(m_Drag->CurState, previous) << "tap " << i;
    previous = m_Drag->CurState;
    seen.insert(previous);
  }
  EXPECT_EQ(seen.size(), m_Drag->RandomStates.size()) << "every move comes up";
}

TEST_F(DragUIModerTest, TheOneMonsterWithoutAFirstSkillPreviewNeverPlaysItAndShortListsAlwaysGetReady) {
  // Brain ids count up in the context: make previews until the next one is the marked brain.
  int32_t next = 0;
  for (int i = 0; i < 40; ++i) {
    engine::SceneObject& spare = Model();
    next = spare.GetComponent<SovoAILibOstraAgent>()->IdForAILib() + 1;
    SovoAILibOstraAgent::DeleteAI(&spare);
    if (next == DragUIModer::kBrainWithoutSkillOne) break;
  }
  ASSERT_EQ(next, DragUIModer::kBrainWithoutSkillOne);
  engine::SceneObject& model = Model();
  ASSERT_EQ(model.GetComponent<SovoAILibOstraAgent>()->IdForAILib(), DragUIModer::kBrainWithoutSkillOne);
  m_Drag->m_Model = &model;
  for (int i = 0; i < 120; ++i) {
    Tap();
    ASSERT_NE(m_Drag->CurState, eSovoAIState::ATB_Skill1);
  }

  // Fewer than three moves to choose from: always the getting-ready move.
  m_Drag->RandomStates = {eSovoAIState::ATB_Skill2, eSovoAIState::ATB_Ready_Movement};
  Tap();
  EXPECT_EQ(m_Drag->CurState, eSovoAIState::ATB_Prepare_To_Ready);
  // A list that leaves nothing to pick but the last move and the forbidden skill does not hang.
  m_Drag->RandomStates = {eSovoAIState::ATB_Skill1, eSovoAIState::ATB_Skill2, eSovoAIState::ATB_Skill2};
  m_Drag->lastState = eSovoAIState::ATB_Skill2;
  Tap();
  EXPECT_EQ(m_Drag->CurState, eSovoAIState::ATB_Prepare_To_Ready);
}

TEST_F(DragUIModerTest, TheSimplerDragTurnsWithTheFingerAndSpinsOutOnItsOwnBody) {
  engine::SceneObject& model = Model();
  auto& drag = m_Scene.Create("Spin", m_Canvas).AddComponent<DragUI>();
  engine::PointerEventData move = Moved(25, 4);
  drag.OnDrag(move);  // no model: nothing to turn
  drag.m_Model = &model;
  drag.OnDrag(move);
  EXPECT_NEAR(Yaw(model), -25, 1e-3);
  engine::Spin* body = model.GetComponent<engine::Spin>();
  ASSERT_NE(body, nullptr) << "the model gets a body on first use";
  EXPECT_EQ(drag.ModelRigidbody(), body);
  drag.OnEndDrag(move);
  EXPECT_EQ(body->AngularVelocity(), engine::Vec3(4, -25, 0) * (1 / body->Inertia()));
}

}  // namespace
