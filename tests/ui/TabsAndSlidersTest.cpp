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
#include "ui/SovoGradient.h"
#include "ui/UiFixture.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

namespace uitest {
namespace {

class TabsTest : public UiFixture {
 protected:
  std::shared_ptr<engine::Sprite> m_On = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> m_Off = std::make_shared<engine::Sprite>();
};

TEST_F(TabsTest, TheFirstTabIsOnAtStartAndAClickMovesTheHighlight) {
  engine::SceneObject& strip = m_Scene.Create("Strip");
  strip.SetActive(false);
  auto& tabs = strip.AddComponent<TabController>();
  tabs.m_TabOnSprite = m_On;
  tabs.m_TabOffSprite = m_Off;
  int firstTabClicks = 0;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& tab = m_Scene.Create("Tab" + std::to_string(i), &strip);
    auto& button = tab.AddComponent<engine::Button>();
    if (i == 0) button.OnClick.Add(this, [&] { ++firstTabClicks; });
    tabs.m_Tabs.emplace_back(&button);
    tabs.m_TabImages.emplace_back(&tab.AddComponent<engine::UIImage>());
    tabs.m_TabIcons.emplace_back(&m_Scene.Create("Icon", &tab).AddComponent<engine::UIImage>());
  }
  strip.SetActive(true);
  EXPECT_EQ(firstTabClicks, 1) << "start-up fires the first tab's own click";
  EXPECT_EQ(tabs.SelectedIndex(), 0);
  EXPECT_EQ(tabs.m_TabImages[0]->GetSprite(), m_On);
  EXPECT_EQ(tabs.m_TabImages[1]->GetSprite(), m_Off);
  EXPECT_EQ(tabs.m_TabIcons[0]->GetColor(), tabs.m_TabOnIconColor);
  EXPECT_EQ(tabs.m_TabIcons[2]->GetColor(), tabs.m_TabOffIconColor);

  tabs.m_Tabs[2]->OnClick.Raise();
  EXPECT_EQ(tabs.SelectedIndex(), 2);
  EXPECT_EQ(tabs.m_TabImages[0]->GetSprite(), m_Off);
  EXPECT_EQ(tabs.m_TabImages[2]->GetSprite(), m_On);
}

TEST_F(TabsTest, StreamedPanelsAreParkedAboveOnceAndBroughtBackOnce) {
  engine::SceneObject& holder = m_Scene.Create("Panel");
  holder.SetActive(false);
  auto& panel = holder.AddComponent<MultitabPanel>();
  panel.contentStayStreamed = true;
  panel.canOffset = true;
  panel.ActivityPositioningOffset = 6;
  panel.InactiveTabsDefaultPosition = -2;
  std::vector<engine::SceneObject*> pages;
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& tab = m_Scene.Create("Tab", &holder);
    auto& rect = tab.AddComponent<engine::RectTransform>();
    m_Scene.Create("Label", &tab);
    pages.push_back(&m_Scene.Create("Page", &holder));
    tab.AddComponent<SingleTabElement>().displayContent = pages.back();
    panel.AvaliableTabs.emplace_back(&rect);
  }
  holder.SetActive(true);
  EXPECT_FLOAT_EQ(pages[0]->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(pages[1]->LocalPosition().y, 6000);
  EXPECT_FLOAT_EQ(holder.Child(0).Child(0).LocalPosition().y, 4) << "the selected tab's label is nudged";
  EXPECT_FLOAT_EQ(holder.Child(2).Child(0).LocalPosition().y, -2);

  panel.OnSetActiveTab(panel.AvaliableTabs[1].Get());
  EXPECT_FLOAT_EQ(pages[0]->LocalPosition().y, 6000);
  EXPECT_FLOAT_EQ(pages[1]->LocalPosition().y, 0);
  EXPECT_TRUE(pages[0]->ActiveSelf()) << "parked, not switched off";
  panel.RefreshSelTab();
  EXPECT_FLOAT_EQ(pages[0]->LocalPosition().y, 6000) << "never moved twice the same way";
  EXPECT_FLOAT_EQ(pages[1]->LocalPosition().y, 0);

  panel.contentStayStreamed = false;
  panel.OnSetActiveTab(panel.AvaliableTabs[0].Get());
  EXPECT_FALSE(pages[1]->ActiveSelf());
}

TEST_F(TabsTest, APanelThatMayNotShowSwitchesItselfOffAndAToggleShowsItsItem) {
  engine::SceneObject& page = m_Scene.Create("Page");
  page.SetActive(false);
  page.AddComponent<SingleTabContent>().canBeDisplayed = false;
  page.SetActive(true);
  EXPECT_FALSE(page.ActiveSelf());

  engine::SceneObject& box = m_Scene.Create("Box");
  auto& toggle = box.AddComponent<engine::Toggle>();
  auto& item = box.AddComponent<SingleToggleItem>();
  item.thisToggle = &toggle;
  item.toggledItem = &m_Scene.Create("Extra");
  toggle.SetIsOn(false, false);
  item.OnToggleItem();
  EXPECT_FALSE(item.toggledItem->ActiveSelf());
  toggle.SetIsOn(true, false);
  item.OnToggleItem();
  EXPECT_TRUE(item.toggledItem->ActiveSelf());
}

class SlidersTest : public UiFixture {
 protected:
  template <class T>
  T& MakeSlider(float max) {
    engine::SceneObject& object = m_Scene.Create("Gauge");
    object.SetActive(false);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetRange(0, max);
    m_Fill = &m_Scene.Create("Fill", &object).AddComponent<engine::UIImage>();
    m_Fill->SetColor(engine::Color(0, 0, 1, 1));
    m_Gradient = &m_Fill->Object().AddComponent<SovoGradient>();
    auto& smooth = object.AddComponent<T>();
    if constexpr (std::is_same_v<T, GradientSlider>) smooth.m_FillImg = m_Fill;
    object.SetActive(true);
    m_Slider = &slider;
    return smooth;
  }
  engine::Slider* m_Slider = nullptr;
  engine::UIImage* m_Fill = nullptr;
  SovoGradient* m_Gradient = nullptr;
};

TEST_F(SlidersTest, TheShownValueClosesFiveTimesTheGapASecondAndSnapsNearTheEnd) {
  auto& smooth = MakeSlider<SmoothSlider>(100);
  smooth.Value = 100;
  m_Player.RunFrames(1);
  EXPECT_NEAR(m_Slider->Value(), 16.67f, 0.01f);
  EXPECT_FLOAT_EQ(smooth.DecelValue(99.5f, 100), 100);
  EXPECT_FLOAT_EQ(smooth.DecelValue(40, 40), 40);
  Run(2);
  EXPECT_FLOAT_EQ(m_Slider->Value(), 100);
  smooth.UpdateValueImmediately = true;
  smooth.Value = 10;
  m_Player.RunFrames(1);
  EXPECT_FLOAT_EQ(m_Slider->Value(), 10);
}

TEST_F(SlidersTest, TheBreakGaugeTurnsRedPastItsShare) {
  auto& gauge = MakeSlider<GradientSlider>(1);
  gauge.UpdateValueImmediately = true;
  struct Case {
    float value;
    engine::Color second;
  };
  for (Case c : {Case{0.5f, {0, 0, 1, 1}}, Case{0.75f, {0.5f, 0, 0.5f, 1}}, Case{1, {1, 0, 0, 1}}}) {
    gauge.Value = c.value;
    m_Player.RunFrames(1);
    EXPECT_EQ(engine::Color32::From(m_Gradient->color1), engine::Color32::From(engine::Color(0, 0, 1, 1)));
    EXPECT_EQ(engine::Color32::From(m_Gradient->color2), engine::Color32::From(c.second)) << c.value;
  }
  gauge.m_Flashing = true;
  m_Player.RunFrames(1);
  EXPECT_EQ(engine::Color32::From(m_Gradient->color1), engine::Color32::From(m_Gradient->color2));
}

class SelectorTest : public UiFixture {
 protected:
  ValueSelector& MakeSelector(std::vector<std::string> options) {
    engine::SceneObject& object = m_Scene.Create("Count");
    auto& selector = object.AddComponent<ValueSelector>();
    selector.optionsStack = std::move(options);
    selector.selectedValueDisplay = &m_Scene.Create("Shown", &object).AddComponent<engine::Label>();
    selector.fwdButton = &m_Scene.Create("Fwd", &object).AddComponent<engine::Button>();
    selector.bwdButton = &m_Scene.Create("Bwd", &object).AddComponent<engine::Button>();
    selector.disableIfOut = true;
    return selector;
  }
};

TEST_F(SelectorTest, StepsWrapAtBothEndsAndTheButtonsFollow) {
  auto& selector = MakeSelector({"1", "2", "3"});
  selector.CurrentIndex = 2;
  selector.OnChangeValue(1);
  EXPECT_EQ(selector.selectedValueDisplay->Text(), "1");
  EXPECT_FALSE(selector.bwdButton->Object().ActiveSelf());
  EXPECT_TRUE(selector.fwdButton->Object().ActiveSelf());
  selector.OnChangeValue(-1);
  EXPECT_EQ(selector.selectedValueDisplay->Text(), "3");
  EXPECT_EQ(selector.CurrentValue(), 3);
  EXPECT_TRUE(selector.bwdButton->Object().ActiveSelf());
  EXPECT_FALSE(selector.fwdButton->Object().ActiveSelf()) << "at the last option";
  selector.OnChangeValueReset();
  EXPECT_EQ(selector.CurrentValue(), 1);

  // Adopting its own list keeps the options.
  selector.UpdateValuesList(selector.optionsStack, 1);
  EXPECT_EQ(selector.optionsStack.size(), 3u);
  EXPECT_EQ(selector.selectedValueDisplay->Text(), "2");
  selector.OnClearValues();
  selector.OnChangeValue(1);
  EXPECT_EQ(selector.selectedValueDisplay->Text(), "2") << "no options: nothing happens";
}

TEST_F(SelectorTest, WithOneOptionTheForwardButtonStays) {
  auto& selector = MakeSelector({"5"});
  selector.OnChangeValue(0);
  EXPECT_TRUE(selector.fwdButton->Object().ActiveSelf());
  EXPECT_FALSE(selector.bwdButton->Object().ActiveSelf());
}

}  // namespace
}  // namespace uitest
