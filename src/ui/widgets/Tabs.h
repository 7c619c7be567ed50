#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class Toggle;
class UIImage;
}  // namespace engine

// A strip of tab buttons: the clicked one shows its "on" picture and colours, the others their "off" ones.
// Tab 0 is selected when the strip is made.
class TabController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void OnTabClicked(engine::Button* button);
  int SelectedIndex() const { return m_Selected; }

  std::shared_ptr<engine::Sprite> m_TabOnSprite;
  std::shared_ptr<engine::Sprite> m_TabOffSprite;
  engine::Color m_TabOnTextColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  engine::Color m_TabOffTextColor = engine::Color::White();
  engine::Color m_TabOnIconColor{1, 235 / 255.0f, 4 / 255.0f, 1};
  engine::Color m_TabOffIconColor = engine::Color::White();
  std::vector<engine::Ref<engine::Button>> m_Tabs;
  std::vector<engine::Ref<engine::UIImage>> m_TabImages;
  std::vector<engine::Ref<engine::Label>> m_TabTexts;
  std::vector<engine::Ref<engine::UIImage>> m_TabIcons;

 private:
  int m_Selected = -1;
};

// Marks a tab of a MultitabPanel and names the panel it shows.
class SingleTabElement : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  engine::Ref<engine::SceneObject> displayContent;
  bool hasDisplayContent = false;
};

// A tab's panel that can refuse to be shown: it switches itself off again whenever it is switched on.
class SingleTabContent : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;

  bool canBeDisplayed = true;
};

// A tab strip whose tabs own panels: selecting a tab swaps the pictures, nudges its label and shows its
// panel, while the other panels are switched off or, with contentStayStreamed, parked far above the view
// (so that they keep their state and their lists stay built).
class MultitabPanel : public engine::Component {
 public:
  static constexpr float kParkOffset = 6000;
  static constexpr float kParkedAbove = 3000;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void OnSetActiveTab(engine::RectTransform* tab);
  void OnResetAllTabs();
  void RefreshSelTab();

  std::vector<engine::Ref<engine::RectTransform>> AvaliableTabs;
  // The panels of tabs without a SingleTabElement, by the tabs' order: a layout whose panels lie outside
  // their tabs binds them here.
  std::vector<engine::Ref<engine::SceneObject>> TabContents;
  int32_t DefaultTabIdx = 0;
  std::shared_ptr<engine::Sprite> ActiveTabSprite;
  std::shared_ptr<engine::Sprite> InactiveTabSprite;
  bool canOffset = false;
  bool OffsetHorizontal = false;
  float ActivityPositioningOffset = 0;
  float InactiveTabsDefaultPosition = 0;
  bool contentStayStreamed = false;
  engine::Ref<engine::RectTransform> currentActiveTab;

 private:
  void SetTabSprite(engine::RectTransform& tab, const std::shared_ptr<engine::Sprite>& sprite);
  engine::SceneObject* Panel(engine::RectTransform& tab);
};

// Shows one object exactly while a toggle is on.
class SingleToggleItem : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnToggleItem();

  engine::Ref<engine::Toggle> thisToggle;
  engine::Ref<engine::SceneObject> toggledItem;
};
