/*
 * Takes CanvasGroupRevealer panels through opening and closing frame by frame, and checks the
 * easing functions by themselves. MakePanel builds a panel whose four events append its name and
 * the event to one shared string, so a test can compare the order of events across several panels.
 * A panel is set up by ShowPanel, by Init or else in its first frame, so fields that set-up reads
 * are changed before that. Progress, alpha and position are then read back as time moves on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/UiFixture.h"

namespace uitest {
namespace {

class CanvasGroupRevealerTest : public UiFixture {
 protected:
  // The panel rests at {10, 20}, the place the slide is measured from. The CanvasGroup goes on
  // before the revealer, whose set-up reports an error without one.
  CanvasGroupRevealer& MakePanel(const char* name = "Panel", engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = m_Scene.Create(name, parent);
    object.AddComponent<engine::RectTransform>().SetAnchoredPosition({10, 20});
    object.AddComponent<engine::CanvasGroup>();
    auto& panel = object.AddComponent<CanvasGroupRevealer>();
    panel.OnOpenStart.Add(this,
                          [this](CanvasGroupRevealer& p) { events += p.Object().Name() + ".openStart;"; });
    panel.OnOpen.Add(this, [this](CanvasGroupRevealer& p) { events += p.Object().Name() + ".open;"; });
    panel.OnCloseStart.Add(this,
                           [this](CanvasGroupRevealer& p) { events += p.Object().Name() + ".closeStart;"; });
    panel.OnClose.Add(this, [this](CanvasGroupRevealer& p) { events += p.Object().Name() + ".close;"; });
    return panel;
  }
  static engine::Vec2 Position(const CanvasGroupRevealer& panel) {
    return panel.Object().GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  static float Alpha(const CanvasGroupRevealer& panel) {
    return panel.Object().GetComponent<engine::CanvasGroup>()->Alpha();
  }
  std::string events;
};

TEST_F(CanvasGroupRevealerTest, AnOpeningFadesSlidesAndGrowsFromTheHiddenPlaceAndReportsOnce) {
  CanvasGroupRevealer& panel = MakePanel();
  panel.m_HideOffset = {0, -100, 0};
  panel.m_HiddenScale = {0.5f, 0.5f, 1};
  panel.ShowPanel();
  EXPECT_EQ(events, "Panel.closeStart;Panel.openStart;") << "set-up hides it first, within the call";
  // The offset is added to the resting place: 20 - 100 = -80.
  EXPECT_EQ(Position(panel), (engine::Vec2{10, -80}));
  EXPECT_FLOAT_EQ(Alpha(panel), 0);

  Run(0.25f);  // about half way: ease-out is past half
  // An ease-out at half its time stands at 1 - 0.5 * 0.5 = 0.75, which puts the alpha near 0.75
  // and y near -80 + 75 = -5. An even slide would be near 0.5 and -30 and miss these bounds.
  EXPECT_GT(Alpha(panel), 0.6f);
  EXPECT_LT(Alpha(panel), 1);
  EXPECT_GT(Position(panel).y, -30);
  Run(0.3f);
  EXPECT_TRUE(panel.IsFullyShown());
  EXPECT_FLOAT_EQ(Alpha(panel), 1);
  EXPECT_EQ(Position(panel), (engine::Vec2{10, 20}));
  EXPECT_EQ(panel.Object().LocalScale(), (engine::Vec3{1, 1, 1}));
  Run(1);
  EXPECT_EQ(events, "Panel.closeStart;Panel.openStart;Panel.open;");

  // Showing a shown panel does nothing; forced, it jumps to hidden and opens again.
  panel.ShowPanel();
  EXPECT_EQ(events, "Panel.closeStart;Panel.openStart;Panel.open;");
  panel.ShowPanel(false, true);
  EXPECT_EQ(events, "Panel.closeStart;Panel.openStart;Panel.open;Panel.closeStart;Panel.openStart;");
  EXPECT_FLOAT_EQ(panel.AnimPercent(), 0);
}

TEST_F(CanvasGroupRevealerTest, HidingAtOnceSkipsTheCloseEventAndLeftHiddenClosesInTheFirstFrame) {
  CanvasGroupRevealer& shown = MakePanel("Shown");
  shown.m_HideOnStart = false;
  shown.Init();
  Run(0.6f);
  EXPECT_TRUE(shown.IsFullyShown());
  events.clear();
  shown.HidePanel(true);
  EXPECT_TRUE(shown.IsFullyHidden());
  Run(0.1f);
  EXPECT_EQ(events, "Shown.closeStart;") << "its progress was already at the end";
  EXPECT_FALSE(shown.Object().GetComponent<engine::CanvasGroup>()->BlocksRaycasts());

  events.clear();
  MakePanel("Fresh");
  m_Player.RunFrames(1);
  // Here set-up does the hiding, and its closing runs to the end within the frame, so close is
  // reported as well.
  EXPECT_EQ(events, "Fresh.closeStart;Fresh.close;");
}

TEST_F(CanvasGroupRevealerTest, AClosingThatInterruptsAnOpeningTurnsBackFromWhereItStood) {
  CanvasGroupRevealer& panel = MakePanel();
  panel.ShowPanel();
  // 40 % of the opening's progress: find the frame the ease-out reaches it.
  while (panel.AnimPercent() < 0.4f)
    m_Player.RunFrames(1);
  const float progress = panel.AnimPercent();
  const float alpha = Alpha(panel);
  panel.HidePanel();
  // Progress counts towards the end of the current movement, so turning round mirrors it: 0.4 open
  // becomes 0.6 closed.
  EXPECT_FLOAT_EQ(panel.AnimPercent(), 1 - progress);
  m_Player.RunFrames(1);
  // The ease-in closing was set back to the time at which it stands at 1 - progress, and has gone on a frame.
  const float hide = panel.m_HideTime;
  // An ease-in stands at (t / hide) squared, so its time comes from the root of its progress: an
  // opening left at 0.51 gives a closing at 0.49, whose time is 0.7 of hide.
  const float at = std::sqrt(1 - progress) * hide + engine::Player::kFrameSeconds;
  EXPECT_NEAR(panel.AnimPercent(), at * at / (hide * hide), 1e-4f);
  EXPECT_LT(Alpha(panel), alpha);
  EXPECT_GT(Alpha(panel), alpha - 0.2f) << "not from fully shown";
}

TEST_F(CanvasGroupRevealerTest, ChildrenOpenAfterTheirDelayAndCloseInTheFirstFrameOfAClosing) {
  CanvasGroupRevealer& parent = MakePanel("Parent");
  CanvasGroupRevealer& child = MakePanel("Child", &parent.Object());
  CanvasGroupRevealer& hider = MakePanel("Hider", &parent.Object());
  parent.m_ChildrenRevealers.emplace_back(&child);
  parent.m_ChildrenHiders.emplace_back(&hider);
  parent.Init();
  // Shown by hand, since the parent's opening leaves the panels in m_ChildrenHiders alone. The
  // events of set-up and of this call are cleared next.
  hider.ShowPanel(true);
  events.clear();

  parent.ShowPanel();
  Run(0.2f);
  EXPECT_TRUE(child.IsHidden()) << "not before 0.25 s";
  Run(0.1f);
  EXPECT_TRUE(child.IsShown());
  EXPECT_TRUE(hider.IsShown()) << "hiders are never shown by the parent, nor hidden twice";
  Run(1);
  events.clear();

  parent.HidePanel();
  m_Player.RunFrames(1);
  EXPECT_TRUE(child.IsHidden());
  EXPECT_TRUE(hider.IsHidden());
  // Starts alone are listed: IsHidden holds from the beginning of a closing, and none of the three
  // has finished after one frame.
  EXPECT_EQ(events, "Parent.closeStart;Child.closeStart;Hider.closeStart;");
}

TEST_F(CanvasGroupRevealerTest, SetUpFillsTheHideTimeClampsTheHiddenAlphaAndNeedsAGroup) {
  CanvasGroupRevealer& panel = MakePanel();
  panel.m_RevealTime = 0.8f;
  panel.m_HiddenAlpha = 1.5f;
  engine::LogCapture log;
  // Set-up works on the fields just changed: m_HideTime, left alone, takes the 0.8 of
  // m_RevealTime, and the alpha of 1.5 is reported and cut to 1.
  panel.Init();
  EXPECT_FLOAT_EQ(panel.m_HideTime, 0.8f);
  EXPECT_FLOAT_EQ(panel.m_HiddenAlpha, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Hidden Alpha out of bounds"), 1);
  EXPECT_TRUE(panel.Object().GetComponent<engine::CanvasGroup>()->BlocksRaycasts())
      << "a panel that stays opaque when hidden keeps taking input";

  engine::SceneObject& bare = m_Scene.Create("Bare");
  auto& lone = bare.AddComponent<CanvasGroupRevealer>();
  lone.ShowPanel();
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "ScreenRevealer constructor requires a canvas group."), 1);
  m_Player.RunFrames(2);
}

TEST_F(CanvasGroupRevealerTest, EasingsAndTheirInversesAndThePop) {
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseIn(0.5f, 0, 1, 1), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseOut(0.5f, 0, 1, 1), 0.75f);
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseInOut(0.25f, 0, 1, 1), 0.125f);
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseInOut(0.75f, 0, 1, 1), 0.875f);
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseInTimeStarted(0.6f, 0, 1, 2), 2 * std::sqrt(0.6f));
  // The time at which the ease-out reaches 0.75 of 1 s is half a second.
  EXPECT_FLOAT_EQ(CanvasGroupRevealer::getQuadraticEaseOutTime(0.75f, 0, 1, 1), 0.5f);

  CanvasGroupRevealer& panel = MakePanel();
  panel.m_ScalePopPercent = 0.1f;
  // Near the end the scale overshoots by m_ScalePopPercent, 0.95 * 1.1 = 1.045, then lands on
  // exactly 1; half way there is no pop yet.
  EXPECT_FLOAT_EQ(panel.GetPoppingScalePercent(0.95f), 1.045f);
  EXPECT_FLOAT_EQ(panel.GetPoppingScalePercent(1), 1);
  EXPECT_FLOAT_EQ(panel.GetPoppingScalePercent(0.5f), 0.5f);
  panel.m_HiddenScale = {2, 4, 1};
  EXPECT_EQ(panel.HiddenScaleForShow(), (engine::Vec3{2, 4, 1}));
  panel.m_AnimModeForHideScale = CanvasGroupRevealer::AnimMode::Reversed;
  // Reversed takes the reciprocal of each factor, 1 / 2 and 1 / 4, so a panel that shrinks into
  // view from twice its size goes on shrinking as it leaves.
  EXPECT_EQ(panel.HiddenScaleForHide(), (engine::Vec3{0.5f, 0.25f, 1}));
}

}  // namespace
}  // namespace uitest
