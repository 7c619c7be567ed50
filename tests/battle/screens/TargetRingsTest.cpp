// The selector rings over the targets on offer: one a colour a target, removal that keeps what it is told
// to, none in the tutorial steps that steer the player elsewhere; and the confirm button that follows the
// chosen spot.

#include <gtest/gtest.h>

#include <cmath>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/indicators/SelectorAnimator.h"
#include "battle/screens/SelectorController.h"
#include "battle/screens/TargetButtonUI.h"
#include "battle/screens/TargetsPanelUIController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

// Uses two bare ring templates and plain objects as targets, so no battle is needed to test the
// bookkeeping of rings by target.
class TargetRings : public ::testing::Test, protected agents::testing::AgentScene {
 protected:
  TargetRings() {
    m_Library.AddSource("Selector", R"(<Object with="SelectorAnimator"/>)");
    m_Library.AddSource("SelectorRed", R"(<Object with="SelectorAnimator"/>)");
    // Some tutorial steps suppress the rings, so the tutorial is marked finished before a target
    // is added.
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    m_Rings = &m_Scene.Create("Selectors").AddComponent<SelectorController>();
  }
  engine::SceneObject& Target(const char* name) { return m_Scene.Create(name); }

  SelectorController* m_Rings = nullptr;
};

// Red and green rings are kept in separate maps with the target as key, so one object may have
// both, but not two of a colour.
TEST_F(TargetRings, ATargetHasOneRingAColourAndRemovalKeepsTheKeptOnesOfBothColours) {
  engine::SceneObject& a = Target("A");
  engine::SceneObject& b = Target("B");
  m_Rings->AddRedTarget(a);
  // A repeated request adds no second ring: three red calls for two targets leave two red rings.
  m_Rings->AddRedTarget(a);
  m_Rings->AddGreenTarget(a);
  m_Rings->AddRedTarget(b);
  m_Rings->AddGreenTarget(b);
  EXPECT_EQ(m_Rings->RedSelectors().size(), 2u);
  EXPECT_EQ(m_Rings->GreenSelectors().size(), 2u);
  ASSERT_TRUE(m_Rings->RedSelectors().contains(&a));
  EXPECT_EQ(m_Rings->RedSelectors().at(&a)->Target(), &a) << "the ring sits on its target";

  // The keep list names targets, not rings, so one entry spares both colours on B. A null list,
  // used further down, keeps nothing.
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

// The followed position is a plain vector in which the origin stands for following nothing, so a
// chosen spot must be somewhere else.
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

// The placing is a static function, so it is tested without a scene. The quarter turn is divided
// into n + 1 equal steps, which puts one button at 45 degrees and two at 30 and 60, measured left
// from straight up.
TEST(TargetButtons, OneOrTwoButtonsSitOnTheArcAndMoreSpreadAlongTheLineThroughTheMiddlePair) {
  constexpr float kRadius = 100;  // a third of the canvas height
  // The function takes the canvas height and uses a third of it as radius, hence three times the
  // radius here.
  const auto one = TargetsPanelUIController::TargetButtonPlaces(1, 3 * kRadius, 40);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].position.x, -kRadius * std::sqrt(0.5f), 1e-3f) << "half a quarter turn left of up";
  EXPECT_NEAR(one[0].position.y, kRadius * std::sqrt(0.5f), 1e-3f);
  EXPECT_FLOAT_EQ(one[0].revealTime, 0.5f);

  const auto two = TargetsPanelUIController::TargetButtonPlaces(2, 3 * kRadius, 40);
  // Thirty degrees give x = -100 x sin 30 = -50, and the second button at sixty gives y = 100 x
  // cos 60 = 50.
  EXPECT_NEAR(two[0].position.x, -kRadius * 0.5f, 1e-3f);
  EXPECT_NEAR(two[1].position.y, kRadius * 0.5f, 1e-3f);
  // The expected times fit 0.25 + 0.25 / n seconds for the last button: 0.5 for one, 0.375 for two
  // and 0.3125 for four.
  EXPECT_FLOAT_EQ(two[1].revealTime, 0.375f);

  // Four buttons: the middle pair stands 2 r sin(9 degrees), about 31, apart on the arc, less than 1.2 h.
  for (const auto& [height, spacing] : {std::pair{40.f, 48.f}, std::pair{1.f, 31.2869f}}) {
    // Four buttons stand 18 degrees apart, the middle pair at 36 and 54. A height of 40 asks for
    // 1.2 x 40 = 48, more than the 31.29 between them, so the pair is pushed apart; a height of 1
    // leaves it as it is.
    const auto four = TargetsPanelUIController::TargetButtonPlaces(4, 3 * kRadius, height);
    ASSERT_EQ(four.size(), 4u);
    for (size_t i = 0; i + 1 < four.size(); ++i)
      EXPECT_NEAR(engine::Distance(four[i].position, four[i + 1].position), spacing, 1e-2f)
          << height << " " << i;
    // The two sines are those of 36 and 54 degrees in radians, so the midpoint must be the one the
    // pair had on the arc.
    const float midX = (four[1].position.x + four[2].position.x) / 2;
    EXPECT_NEAR(midX, -kRadius * (std::sin(0.6283185f) + std::sin(0.9424778f)) / 2, 1e-2f)
        << "the pair stretches about its own midpoint";
    // The outer buttons can be three spacings apart only when the four lie on a straight line; on
    // the arc the distance would be shorter.
    EXPECT_NEAR(engine::Distance(four[0].position, four[3].position), 3 * spacing, 1e-2f)
        << "all on one line";
    EXPECT_FLOAT_EQ(four[3].revealTime, 0.3125f);
  }
  // No targets is a valid request and gives an empty list.
  EXPECT_TRUE(TargetsPanelUIController::TargetButtonPlaces(0, 300, 40).empty());
}

// First the life of a button with and without a monster, then the hand-over of the confirm button
// from a followed ground spot to a clicked button.
TEST_F(TargetRings, ATargetButtonNamesItsMonsterLetsGoOfItAndTheConfirmButtonJumpsOntoTheOneClicked) {
  ATBMonsterInfo& monster = m_Scene.Create("Monster").AddComponent<ATBMonsterInfo>();
  engine::SceneObject& object = m_Scene.Create("Button");
  auto& button = object.AddComponent<TargetButtonUI>();
  button.m_NameMon = &m_Scene.Create("Name", &object).AddComponent<engine::Label>();
  button.m_ButtonMon = &m_Scene.Create("Press", &object).AddComponent<engine::Button>();
  button.m_Revealer = &m_Scene.Create("Panel", &object).AddComponent<CanvasGroupRevealer>();
  int clicks = 0;
  button.OnClicked.Add(&button, [&clicks](TargetButtonUI&) { ++clicks; });

  button.RegisterMonInfo(monster);
  EXPECT_EQ(button.RegisteredMonInfo(), &monster);
  EXPECT_EQ(button.m_NameMon->Text(), monster.Name());
  // The press goes through the inner button's own event, so the check covers the listening that
  // registration sets up.
  button.m_ButtonMon->OnClick.Raise();
  EXPECT_EQ(clicks, 1);
  button.DeregisterMonInfo();
  EXPECT_EQ(button.RegisteredMonInfo(), nullptr);
  // Letting go puts a placeholder text back, so the former monster's name does not stay on a
  // button that may be used again.
  EXPECT_EQ(button.m_NameMon->Text(), "name");
  button.m_ButtonMon->OnClick.Raise();
  EXPECT_EQ(clicks, 1) << "a button without a monster no longer listens";

  engine::SceneObject& panel = m_Scene.Create("Targets");
  auto& targets = panel.AddComponent<TargetsPanelUIController>();
  targets.m_ConfirmButton = &m_Scene.Create("Confirm", &panel).AddComponent<CanvasGroupRevealer>();
  // Starts from a followed spot other than the origin, so the reset to zero after the click can be
  // seen.
  targets.ShowConfirmTargetGroundPos({3, 0, 4});
  // The confirm button takes its place from the original position of the clicked button's
  // revealer, so that is what the test sets, not the transform.
  button.m_Revealer->UpdateOriginalPosition({-40, 90, 0});
  targets.OnTargetClicked(button);
  EXPECT_EQ(targets.ConfirmOnObjectPos(), (engine::Vec3{0, 0, 0})) << "a button click ends the following";
  EXPECT_EQ(targets.m_ConfirmButton->OriginalPosition(), (engine::Vec3{-40, 90, 0}));
  EXPECT_TRUE(targets.IsConfirmShown());
}

}  // namespace
