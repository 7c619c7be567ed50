/*
 * Switches tab strips and the things tied to them. The simple strip only repaints, over parallel
 * lists in which a tab's index finds its image, text and icon. The panel strip goes through
 * OnSetActiveTab(), which puts the listed tabs back to rest with OnResetAllTabs() and then raises
 * the chosen one; both look up a tab's panel with Panel(), so they act on the same object. The
 * toggle item stands apart and copies a toggle's state to one object.
 */
#include "ui/widgets/Tabs.h"

#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(TabController);
TORV_COMPONENT(SingleTabElement);
TORV_COMPONENT(SingleTabContent);
TORV_COMPONENT(MultitabPanel);
TORV_COMPONENT(SingleToggleItem);

// --- TabController -----------------------------------------------------------------------------------------

void TabController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_TabOnSprite", m_TabOnSprite).Add("m_TabOffSprite", m_TabOffSprite);
  fields.Add("m_TabOnTextColor", m_TabOnTextColor).Add("m_TabOffTextColor", m_TabOffTextColor);
  fields.Add("m_TabOnIconColor", m_TabOnIconColor).Add("m_TabOffIconColor", m_TabOffIconColor);
  fields.Add("m_Tabs", m_Tabs).Add("m_TabImages", m_TabImages).Add("m_TabTexts", m_TabTexts);
  fields.Add("m_TabIcons", m_TabIcons);
}

void TabController::OnCreate() {
  // A mismatch is only logged: OnTabClicked() checks each list's length, so a tab beyond the end
  // of a list just goes without that part.
  if (m_Tabs.size() != m_TabImages.size()) DebugUtils::Error("m_Tabs.Length != m_TabImages.Length");
  for (auto& tab : m_Tabs) {
    if (!tab) continue;
    engine::Ref<engine::Button> button = tab;
    // The handler holds its own reference to the button, because OnTabClicked() finds the index by
    // comparing buttons.
    tab->OnClick.Add(this, [this, button] { OnTabClicked(button.Get()); });
  }
  // Selecting tab 0 runs everything its click does, as a press would.
  if (!m_Tabs.empty() && m_Tabs[0]) m_Tabs[0]->OnClick.Raise();
}

// A button that is not in m_Tabs turns the whole strip off and leaves m_Selected as it was.
void TabController::OnTabClicked(engine::Button* button) {
  for (size_t i = 0; i < m_Tabs.size(); ++i) {
    bool on = m_Tabs[i].Get() == button;
    if (on) m_Selected = static_cast<int>(i);
    if (i < m_TabImages.size() && m_TabImages[i])
      m_TabImages[i]->SetSprite(on ? m_TabOnSprite : m_TabOffSprite);
    if (i < m_TabTexts.size() && m_TabTexts[i])
      m_TabTexts[i]->SetColor(on ? m_TabOnTextColor : m_TabOffTextColor);
    if (i < m_TabIcons.size() && m_TabIcons[i])
      m_TabIcons[i]->SetColor(on ? m_TabOnIconColor : m_TabOffIconColor);
  }
}

// --- SingleTabElement, SingleTabContent --------------------------------------------------------------------

void SingleTabElement::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("displayContent", displayContent);
}

void SingleTabElement::OnCreate() {
  // Taken once at creation. MultitabPanel reads displayContent itself, so a panel bound later is
  // still found.
  hasDisplayContent = static_cast<bool>(displayContent);
}

void SingleTabContent::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("canBeDisplayed", canBeDisplayed);
}

void SingleTabContent::OnEnable() {
  if (!canBeDisplayed) Object().SetActive(false);
}

// --- MultitabPanel -----------------------------------------------------------------------------------------

void MultitabPanel::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("AvaliableTabs", AvaliableTabs)
      .Add("TabContents", TabContents)
      .Add("DefaultTabIdx", DefaultTabIdx);
  fields.Add("ActiveTabSprite", ActiveTabSprite).Add("InactiveTabSprite", InactiveTabSprite);
  fields.Add("canOffset", canOffset).Add("OffsetHorizontal", OffsetHorizontal);
  fields.Add("ActivityPositioningOffset", ActivityPositioningOffset);
  fields.Add("InactiveTabsDefaultPosition", InactiveTabsDefaultPosition);
  fields.Add("contentStayStreamed", contentStayStreamed);
}

void MultitabPanel::OnCreate() {
  // With a bad default nothing is selected or reset, so the panels stay as the layout has them.
  if (DefaultTabIdx < 0 || DefaultTabIdx >= static_cast<int>(AvaliableTabs.size())) {
    DebugUtils::Error("MultitabPanel on " + Object().Name() + " has no tab " + std::to_string(DefaultTabIdx));
    return;
  }
  OnSetActiveTab(AvaliableTabs[static_cast<size_t>(DefaultTabIdx)].Get());
}

void MultitabPanel::SetTabSprite(engine::RectTransform& tab, const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* image = tab.GetComponent<engine::UIImage>()) image->SetSprite(sprite);
}

// A SingleTabElement decides alone: if its displayContent is empty the tab has no panel, even when
// TabContents holds one at its index.
engine::SceneObject* MultitabPanel::Panel(engine::RectTransform& tab) {
  if (auto* element = tab.GetComponent<SingleTabElement>())
    return element->displayContent ? element->displayContent.Get() : nullptr;
  for (size_t i = 0; i < AvaliableTabs.size() && i < TabContents.size(); ++i) {
    if (AvaliableTabs[i].Get() == &tab) return TabContents[i].Get();
  }
  return nullptr;
}

void MultitabPanel::OnSetActiveTab(engine::RectTransform* tab) {
  // The reset has to come first. It returns the label to its resting place, so the offset below is
  // added just once: with a rest at 10 and an offset of 5, a listed tab's label stands at 15
  // however often it is chosen. For a null tab the reset is all that happens.
  OnResetAllTabs();
  currentActiveTab = tab;
  if (!tab) return;
  SetTabSprite(*tab, ActiveTabSprite);
  if (canOffset && tab->Object().ChildCount() > 0) {
    engine::SceneObject& label = tab->Object().Child(0);
    engine::Vec3 at = label.LocalPosition();
    (OffsetHorizontal ? at.x : at.y) += ActivityPositioningOffset;
    label.SetLocalPosition(at);
  }
  if (engine::SceneObject* panel = Panel(*tab)) {
    if (contentStayStreamed && panel->LocalPosition().y > kParkedAbove)
      panel->SetLocalPosition(panel->LocalPosition() - engine::Vec3{0, kParkOffset, 0});
    // Needed in the parked mode too, since the layout may have left the panel inactive.
    panel->SetActive(true);
  }
}

void MultitabPanel::OnResetAllTabs() {
  for (auto& tab : AvaliableTabs) {
    if (!tab) continue;
    SetTabSprite(*tab, InactiveTabSprite);
    if (canOffset && tab->Object().ChildCount() > 0) {
      engine::SceneObject& label = tab->Object().Child(0);
      engine::Vec3 at = label.LocalPosition();
      (OffsetHorizontal ? at.x : at.y) = InactiveTabsDefaultPosition;
      label.SetLocalPosition(at);
    }
    if (engine::SceneObject* panel = Panel(*tab)) {
      if (!contentStayStreamed) {
        panel->SetActive(false);
      } else if (panel->LocalPosition().y < kParkedAbove) {
        panel->SetLocalPosition(panel->LocalPosition() + engine::Vec3{0, kParkOffset, 0});
      }
    }
  }
}

// Repeats the full selection for the current tab; without one it only resets the strip.
void MultitabPanel::RefreshSelTab() {
  OnSetActiveTab(currentActiveTab.Get());
}

// --- SingleToggleItem --------------------------------------------------------------------------------------

void SingleToggleItem::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("thisToggle", thisToggle).Add("toggledItem", toggledItem);
  fields.Action("OnToggleItem", this, &SingleToggleItem::OnToggleItem);
}

// Copies the toggle's state at the moment of the call, so it has to run after the toggle has
// flipped.
void SingleToggleItem::OnToggleItem() {
  if (thisToggle && toggledItem) toggledItem->SetActive(thisToggle->IsOn());
}
