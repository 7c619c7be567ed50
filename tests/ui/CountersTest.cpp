/*
 * Checks number counters, a countdown timer and star rows by the text or images they leave in the
 * scene. CountersTest gets a counter over its own label from MakeCounter and feeds it through
 * OnValueChanged, which takes the new value, the old one and the maximum. StarsTest builds rows of
 * star images and turns them into short strings to compare. Counting follows elapsed time at 30
 * frames a second, so the number of frames run decides what a label shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CounterFixture.h"
#include "ui/UiFixture.h"
#include "ui/widgets/Counters.h"

namespace uitest {
namespace {

class CountersTest : public CounterFixture {
 protected:
  std::vector<std::string> Shown(int frames) {
    std::vector<std::string> texts;
    for (int i = 0; i < frames; ++i) {
      m_Player.RunFrames(1);
      texts.push_back(m_Label->Text());
    }
    return texts;
  }
};

TEST_F(CountersTest, ACounterRunsUpToItsValueInASecond) {
  auto& counter = MakeCounter<CountDisplayer>();
  counter.m_FinalCount = 100;
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Label->Text(), "100") << "the first frame shows the value without counting";

  counter.OnValueChanged(200, 100, 0);
  std::vector<std::string> texts = Shown(31);
  // The step is 100 / 30 = 3.33 a frame and the fraction is cut off: 103.33 shows as 103 and
  // 106.67 as 106.
  EXPECT_EQ(texts[0], "103");
  EXPECT_EQ(texts[1], "106");
  EXPECT_EQ(texts[30], "200") << "a second at 30 frames a second (the last step lands on it)";
  for (size_t i = 1; i < texts.size(); ++i)
    EXPECT_LE(std::stoi(texts[i - 1]), std::stoi(texts[i]));

  counter.OnValueChanged(201, 200, 0);
  // Steps of a thirtieth would take the full second. With 0.5 the count stands at 200.5, shown as
  // 200, and then at 201.
  EXPECT_EQ(Shown(2), (std::vector<std::string>{"200", "201"})) << "a small change steps by at least 0.5";
}

TEST_F(CountersTest, CountingDownStopsAtTheValueAndTheBarWaitsForAMaximum) {
  auto& counter = MakeCounter<CountDisplayer>();
  engine::SceneObject& bar = m_Scene.Create("Bar");
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.SetValue(0.25f);
  counter.m_ProgressBar = &slider;
  counter.m_FinalCount = 10;
  m_Player.RunFrames(1);
  counter.OnValueChanged(0, 10, 0);
  // 40 frames outlast the second the count takes, so a step past 0 would turn up as a negative
  // text.
  for (const std::string& text : Shown(40))
    EXPECT_GE(std::stoi(text), 0);
  EXPECT_EQ(m_Label->Text(), "0");
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f) << "untouched while there is no maximum";
  counter.OnValueChanged(50, 0, 200);
  Run(1.2f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_EQ(m_Label->Text(), "50");
}

TEST_F(CountersTest, ACounterWithoutALabelSaysWhichObject) {
  engine::LogCapture log;
  // The object is active, so the missing label is reported as soon as the component is added,
  // before a frame runs.
  m_Scene.Create("Medals").AddComponent<CountDisplayer>();
  EXPECT_EQ(
      log.Count(engine::LogLevel::eError,
                "DisplayText not set for count displayer in object named Medals. Please fix in editor."),
      1);
}

TEST(TimerText, ShowsOnlyTheUnitsItNeedsAndEverySmallerOne) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Days carry no leading zero, the smaller units have two digits: 90061 is 86400 + 3600 + 60 + 1,
  // a day, an hour, a minute and a second.
  for (Case c : {Case{3725, "01:02:05"}, Case{65, "01:05"}, Case{5, "05"}, Case{90061, "1:01:01:01"},
                 Case{3605, "01:00:05"}, Case{86400, "1:00:00:00"}, Case{0, "00"}, Case{600, "10:00"}})
    EXPECT_EQ(TimerCountDisplayer::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(CountersTest, ATimerCountsDownAndStopsRewritingAtZero) {
  auto& timer = MakeCounter<TimerCountDisplayer>();
  timer.OnValueChanged(3, 0, 0);  // before its first frame, which shows the value without counting
  m_Player.RunFrames(1);
  // That frame already took a thirtieth of a second: 2.97 s are left, cut to 2.
  EXPECT_EQ(m_Label->Text(), "02");
  Run(3.5f);
  EXPECT_EQ(m_Label->Text(), "00");
  m_Label->SetText("kept");
  Run(1);
  EXPECT_EQ(m_Label->Text(), "kept") << "once 00 was shown the label is left alone";
  timer.OnValueChanged(70, 0, 0);
  Run(1.05f);  // the count runs up to 70 within a second while the time goes on
  // 70 - 1.05 = 68.95 s are left, cut to 68, which is 1 min 8 s. The new value also makes the
  // timer write to the label again.
  EXPECT_EQ(m_Label->Text(), "01:08");
}

class StarsTest : public UiFixture {
 protected:
  StarQualityController& MakeStars(int count, bool background) {
    engine::SceneObject& row = m_Scene.Create("Stars");
    auto& stars = row.AddComponent<StarQualityController>();
    stars.m_OnSprite = m_On;
    stars.m_OffSprite = m_Off;
    for (int i = 0; i < count; ++i) {
      stars.m_StarImages.emplace_back(&m_Scene.Create("Star", &row).AddComponent<engine::UIImage>());
      if (background)
        stars.m_StarImagesBG.emplace_back(&m_Scene.Create("Bg", &row).AddComponent<engine::UIImage>());
    }
    return stars;
  }
  // 'o' on, '-' off, ' ' hidden.
  static std::string Row(const StarQualityController& stars, const std::shared_ptr<engine::Sprite>& on) {
    std::string row;
    for (auto& star : stars.m_StarImages)
      row += !star->Object().ActiveSelf() ? ' ' : star->GetSprite() == on ? 'o' : '-';
    return row;
  }
  // Empty sprites will do, since Row tells them apart by pointer.
  std::shared_ptr<engine::Sprite> m_On = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> m_Off = std::make_shared<engine::Sprite>();
};

TEST_F(StarsTest, StarRowsByCountLimitAndFlags) {
  auto& stars = MakeStars(5, true);
  stars.SetStarCount(3);
  EXPECT_EQ(Row(stars, m_On), "ooo--");
  EXPECT_TRUE(stars.m_StarImagesBG[2]->Object().ActiveSelf());
  EXPECT_FALSE(stars.m_StarImagesBG[3]->Object().ActiveSelf());
  stars.m_DisableStarWhenOff = true;
  stars.SetStarCount(3);
  EXPECT_EQ(Row(stars, m_On), "ooo  ");

  auto& more = MakeStars(5, false);
  more.SetStarCount(7);
  EXPECT_EQ(Row(more, m_On), "ooooo");
  more.maxStarCount = 3;
  more.SetStarCount(7);
  // Stars past maxStarCount are hidden although m_DisableStarWhenOff is not set on this row;
  // without that limit, 7 simply lit the five images there are.
  EXPECT_EQ(Row(more, m_On), "ooo  ");
  stars.SetStarCount(std::string("010"));
  // Given as text, the characters are flags for the stars in order. An off star keeps its off
  // sprite here although m_DisableStarWhenOff is still set.
  EXPECT_EQ(Row(stars, m_On).substr(0, 3), "-o-");
  stars.SetStarCount(std::string());
  EXPECT_EQ(Row(stars, m_On), "     ");
  stars.SetStarCount(-1);
  EXPECT_EQ(Row(stars, m_On), "     ");
}

TEST_F(StarsTest, ASingleStarShowsItsCount) {
  auto& stars = MakeStars(1, false);
  stars.m_StarCount = &m_Scene.Create("Count").AddComponent<engine::Label>();
  stars.SetStarCount(12);
  EXPECT_EQ(Row(stars, m_On), "o");
  EXPECT_EQ(stars.m_StarCount->Text(), "12");
}

}  // namespace
}  // namespace uitest
