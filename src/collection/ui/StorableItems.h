#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/templates/Fields.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Button;
class Label;
class UIImage;
struct Sprite;
}  // namespace engine
class CanvasGroupRevealer;

// A self-contained grid of demo items for trying out the item grid and its detail panel; nothing else in
// the game uses it. The items are made up at random: a scroll, a potion or a poison with a prefix, a suffix
// and a quality.
TORV_ENUM(eStorableItemType, int32_t, eRune = 0, eRecipe = 1, eResource = 2);

class StorableItem : public RenderableData<StorableItem> {
 public:
  StorableItem();

  std::string GetFullName() const;
  // "<b>name</b> " with a star per quality level, a blank line and the description; made once and kept.
  const std::string& GetFullDescription();
  std::shared_ptr<engine::Sprite> GetSprite() const { return m_Sprite; }
  int Count() const { return m_Count; }
  void SetCount(int count);

  std::string m_ImagePath;
  std::string m_Prefix;
  std::string m_Name;
  std::string m_Suffix;
  int m_QualityLevel = 1;
  std::string m_Description;
  std::shared_ptr<engine::Sprite> m_Sprite;
  eStorableItemType m_Type = eStorableItemType::eRune;
  std::string m_CachedFullDescription;

 private:
  int m_Count = 99;
  // The three pictures, loaded once from the packaged resources.
  static inline std::vector<std::shared_ptr<engine::Sprite>> s_Sprites;
};

// The grid of demo items; its cell comes from the packaged template "ScrollViewContentItem_Storable".
class ScrollviewContent_ItemGrid : public ScrollviewContent_Grid<StorableItem> {
 public:
  static constexpr const char* kCellTemplate = "ScrollViewContentItem_Storable";
  void Init() override;
};

// One demo item in the grid: its picture on the button, its full name and its count.
class ScrollviewContentItem_Storable : public ScrollviewContentItem<StorableItem> {
 public:
  void Init() override;
  void UpdateItemUI(StorableItem& item) override;
  void ClearItemUI() override;

 private:
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Label> m_Name;
  engine::Ref<CanvasGroupRevealer> m_Fade;
  engine::Ref<engine::Label> m_Counter;
};

// The detail of the demo item last tapped in the grid, with a count to sell chosen by plus and minus.
class ItemDetailPanelController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void ItemClicked(const std::string& eventStr, ScrollviewContentItem<StorableItem>& item);
  void OnClickAddBtn();
  void OnClickMinusBtn();
  void OnClickSellBtn();
  int SelectedCount() const { return m_SelectedCount; }

  engine::Ref<ScrollviewContent_ItemGrid> m_ItemGrid;
  engine::Ref<engine::UIImage> m_ItemImage;
  engine::Ref<engine::Label> m_DescriptionTxt;
  engine::Ref<engine::Label> m_SelectedCountTxt;
  engine::Ref<engine::Label> m_InStorageCountTxt;
  int m_SelectedCount = 1;
  std::shared_ptr<StorableItem> m_StorableItem;

 private:
  void ShowCounts();
};

// The five tab headers over the demo grid; the chosen header is brought in front of the grid.
TORV_ENUM(eItemTab, int32_t, eNone = 0, eAll = 1, eRunes = 2, eRecipes = 3, eResources = 4, eOther = 5);

class ItemsMenuTabController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnTabPressed(int tab);
  eItemTab CurrentTab() const { return m_CurrentTab; }

  engine::Ref<engine::SceneObject> m_AllTab, m_RunesTab, m_RecipesTab, m_ResourcesTab, m_OtherTab;
  engine::Ref<engine::SceneObject> m_ItemGrid;
  eItemTab m_CurrentTab = eItemTab::eAll;
};

// Fills the demo grid found by the name "Content_Items" with 102 made-up items, all or by kind.
class ItemPanelTester : public engine::Component {
 public:
  static constexpr int kItemCount = 102;
  static constexpr const char* kGridName = "Content_Items";

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  void ShowAll();
  void ShowRunes() { ShowOnly(eStorableItemType::eRune); }
  void ShowRecipes() { ShowOnly(eStorableItemType::eRecipe); }
  void ShowResources() { ShowOnly(eStorableItemType::eResource); }
  // The items of none of the three kinds (there are none: every demo item has one).
  void ShowOther();
  void Clear();
  const std::vector<std::shared_ptr<StorableItem>>& Items() const { return m_Items; }

  bool m_EnableForTesting = false;

 private:
  ScrollviewContent_ItemGrid* Grid();
  void ShowOnly(eStorableItemType type);

  std::vector<std::shared_ptr<StorableItem>> m_Items;
};
