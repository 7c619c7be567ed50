// The selector rings over the targets on offer: one a colour a target, removal that keeps what it is told
// to, none in the tutorial steps that steer the player elsewhere; and the confirm button that follows the
// chosen spot.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/indicators/SelectorAnimator.h"
#include "battle/screens/SelectorController.h"
#include "battle/screens/TargetsPanelUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

class TargetRings : public ::testing::Test, protected agents::testing::AgentScene {
 protected:
  TargetRings() {
    m_Library.AddSource("Selector", R"(<Object with="SelectorAnimator"/>)");
    m_Library.AddSource("SelectorRed", R"(<Object with="SelectorAnimator"/>)");
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    m_Rings = &m_Scene.Create("Selectors").AddComponent<SelectorController>();
  }
  engine::SceneObject& Target(const char* name) { return m_Scene.Create(name); }

  SelectorController* m_Rings = nullptr;
};

TEST_F(TargetRings, ATargetHasOneRingAColourAndRemovalKeepsTheKeptOnesOfBothColours) {
  engine::SceneObject& a = Target("A");
  engine::SceneObject& b = Target("B");
  m_Rings->AddRedTarget(a);
  m_Rings->AddRedTarget(a);
  m_Rings->AddGreenTarget(a);
  m_Rings->AddRedTarget(b);
  m_Rings->AddGreenTarget(b);
  EXPECT_EQ(m_Rings->RedSelectors().size(), 2u);
  EXPECT_EQ(m_Rings->GreenSelectors().size(), 2u);
  ASSERT_TRUE(m_Rings->RedSelectors().contains(&a));
  EXPECT_EQ(m_Rings->RedSelectors().at(&a)->Target(), &a) << "the ring sits on its target";

  const std::vector<engine::SceneObject*> keep{&b};
  m_Rings->DisableAllReticles(&keep);
  EXPECT_EQ(m_Rings->RedSelectors().size(), 1u);
  EXPECT_EQ(m_Rings->GreenSelectors().size(), 1u);
  EXPECT_TRUE(m_Rings->RedSelectors().contains(&b));
  EXPECT_TRUE(m_Rings->GreenSelectors().contains(&b));
  m_Rings->DisableAllReticles(nullptr);
  EXPECT_TRUE(m_Rings->RedSelectors().empty());
  EXPECT_TRUE(m_Rings->GreenSelectors().empty());
}

TEST_F(TargetRings, TheConfirmButtonFollowsAChosenSpotButNotTheOrigin) {
  engine::SceneObject& panel = m_Scene.Create("Targets");
  auto& targets = panel.AddComponent<TargetsPanelUIController>();
  targets.m_ConfirmButton = &m_Scene.Create("Confirm", &panel).AddComponent<CanvasGroupRevealer>();
  targets.ShowConfirmTargetGroundPos({3, 0, 4});
  EXPECT_EQ(targets.ConfirmOnObjectPos(), (engine::Vec3{3, 0, 4}));
  EXPECT_TRUE(targets.IsConfirmShown());
  targets.ShowInvalidPos({1, 0, 1});
  EXPECT_FALSE(targets.IsConfirmShown()) << "a spot not allowed takes the confirm button away";
}

}  // namespace
