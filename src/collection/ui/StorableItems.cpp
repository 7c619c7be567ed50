/*
 * Makes random demo items and runs the grid cells, detail panel, tab headers and test driver that
 * show them. The driver builds its items once and hands shared pointers to the grid, whose cells
 * draw them. A click reaches the detail panel through the grid's OnItemClicked, and the panel then
 * holds the same item as the cell, so a sale there changes the count the cell reads. Pressing a
 * tab changes the drawing order but not the grid's contents, which the driver's Show methods
 * choose. The driver has items only after its first frame with testing enabled; until then those
 * methods just empty the grid.
 */
#include "collection/ui/StorableItems.h"

#include <array>
#include <string_view>

#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "foundation/UIUtility.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(ScrollviewContent_ItemGrid);
TORV_COMPONENT(ScrollviewContentItem_Storable);
TORV_COMPONENT(ItemDetailPanelController);
TORV_COMPONENT(ItemsMenuTabController);
TORV_COMPONENT(ItemPanelTester);

namespace {

// Stands in the argument of UIUtility::Sprite that otherwise takes a bundle type.
constexpr int kPackagedPicture = -1;
constexpr int kMinQuality = 1;
constexpr int kMaxQuality = 4;

struct Kind {
  std::string_view name;
  std::string_view picture;
  eStorableItemType type;
};
// A row's position is also its index in s_Sprites and is not the enum value: the scroll stands at
// 0, while eRecipe is 1.
constexpr std::array<Kind, 3> kKinds{{{"Scroll", "item_manual_mage", eStorableItemType::eRecipe},
                                      {"Potion", "item_gene_support", eStorableItemType::eRune},
                                      {"Poison", "item_gene_raider", eStorableItemType::eResource}}};
constexpr std::array<std::string_view, 9> kPrefixes{"Ancient", "Blessed", "Cracked", "Dusty", "Glowing",
                                                    "Humble",  "Mighty",  "Shiny",   "Wicked"};
struct Suffix {
  std::string_view name;
  std::string_view bonus;
};
constexpr std::array<Suffix, 9> kSuffixes{{{"of Strength", "Adds 5 to attack."},
                                           {"of Grace", "Adds 5 to agility."},
                                           {"of the Bear", "Adds 40 to hit points."},
                                           {"of Stone", "Adds 5 to defence."},
                                           {"of the Wind", "Adds 1 to speed."},
                                           {"of Focus", "Adds 3 to critical rate."},
                                           {"of Fury", "Adds 10 to critical damage."},
                                           {"of the Owl", "Adds 5 to accuracy."},
                                           {"of Shadows", "Adds 5 to evasion."}}};

template <class List>
const auto& Pick(const List& list) {
  // The remainder keeps the index in range should Next ever return its upper bound: with nine
  // entries, 9 wraps to 0. The list must not be empty, since its size is the divisor, and must
  // outlive the returned reference.
  return list.at(static_cast<size_t>(RandomUtil::Next(0, static_cast<int>(list.size()))) % list.size());
}

}  // namespace

// --- the demo item
// ---------------------------------------------------------------------------------------------

StorableItem::StorableItem() {
  // The first item made loads the pictures in the order of kKinds; later items share them.
  if (s_Sprites.empty()) {
    for (const Kind& kind : kKinds)
      s_Sprites.push_back(UIUtility::Sprite(std::string(kind.picture), kPackagedPicture));
  }
  // One index picks the name, path, type and picture, so the four always belong to the same kind.
  size_t kind = static_cast<size_t>(RandomUtil::Next(0, static_cast<int>(kKinds.size()))) % kKinds.size();
  m_Name = kKinds.at(kind).name;
  m_ImagePath = kKinds.at(kind).picture;
  m_Type = kKinds.at(kind).type;
  m_Sprite = s_Sprites.at(kind);
  m_Prefix = Pick(kPrefixes);
  // Name and bonus come from a single pick, so the description matches the suffix: "of Stone" goes
  // with the defence text.
  const Suffix& suffix = Pick(kSuffixes);
  m_Suffix = suffix.name;
  m_Description = suffix.bonus;
  // The quality is 1 to 4. The upper argument is one past the best quality, and the clamp turns a
  // 5 into 4 should Next return it.
  m_QualityLevel = std::clamp(RandomUtil::Next(kMinQuality, kMaxQuality + 1), kMinQuality, kMaxQuality);
}

std::string StorableItem::GetFullName() const {
  return m_Prefix + " " + m_Name + " " + m_Suffix;
}

const std::string& StorableItem::GetFullDescription() {
  // An empty string means not built yet. A later change to the name parts, quality or description
  // doesn't show unless the cached text is emptied too. The count is not in the text, so SetCount
  // can leave it alone.
  if (m_CachedFullDescription.empty()) {
    std::string stars;
    for (int i = 0; i < m_QualityLevel; ++i)
      stars += "\u272E";
    m_CachedFullDescription = "<b>" + GetFullName() + "</b> " + stars + "\n\n" + m_Description;
  }
  return m_CachedFullDescription;
}

void StorableItem::SetCount(int count) {
  // The count is stored before the listeners are told, so they read the new value. The range is
  // not checked here; the caller must keep it from going negative.
  m_Count = count;
  TriggerOnValueChanged(*this);
}

// --- the grid and its cell
// -------------------------------------------------------------------------------------

void ScrollviewContent_ItemGrid::Init() {
  ScrollviewContent_Grid<StorableItem>::Init();
  engine::TemplateLibrary* templates = GetScene().Templates();
  // Without the template the error is logged and this method sets no m_ItemTemplate.
  if (!templates || !templates->Has(kCellTemplate)) {
    DebugUtils::Error(std::string("The item grid cannot load its cell template ") + kCellTemplate);
    return;
  }
  engine::SceneObject& cell = templates->Instantiate(GetScene(), kCellTemplate, &Object());
  // The template cell is made as a child of the grid's own object, so it is switched off to keep
  // it from showing as an extra, empty item.
  cell.SetActive(false);
  m_ItemTemplate = &cell;
}

void ScrollviewContentItem_Storable::Init() {
  ScrollviewContentItem<StorableItem>::Init();
  engine::SceneObject* button = nullptr;
  // The first direct child with a button wins; the cell's own object is tried only when no child
  // has one.
  for (engine::SceneObject* child : Object().Children())
    if (!button && child->GetComponent<engine::Button>()) button = child;
  if (!button && Object().GetComponent<engine::Button>()) button = &Object();
  if (!button) {
    DebugUtils::Error("The storable item cell has no button");
    return;
  }
  m_Button = button->GetComponent<engine::Button>();
  // The name and the counter are searched from the button's object, so in the template they must
  // lie under the button, not beside it.
  engine::SceneObject* name = button->Find("Name");
  if (name) m_Name = name->GetComponent<engine::Label>();
  if (!m_Name) DebugUtils::Error("The storable item cell has no Name text");
  m_Fade = button->GetComponentInChildren<CanvasGroupRevealer>(true);
  if (m_Fade)
    m_Fade->HidePanel(true);
  else
    DebugUtils::Error("The storable item cell has no fading panel");
  engine::SceneObject* counter = button->Find("Counter/CounterText");
  if (counter) m_Counter = counter->GetComponent<engine::Label>();
  if (!m_Counter) DebugUtils::Error("The storable item cell has no Counter/CounterText text");
  // A button on the cell's own object gets no handler here. For a child button, this object's
  // earlier handlers go first, so a repeated Init doesn't report one click twice.
  if (button != &Object()) {
    m_Button->OnClick.RemoveAll(this);
    m_Button->OnClick.Add(this, [this] { OnClickItem(); });
  }
}

void ScrollviewContentItem_Storable::UpdateItemUI(StorableItem& item) {
  // The picture is drawn by the image on the button's own object; a button without one just keeps
  // its look.
  if (m_Button)
    if (auto* image = m_Button->Object().GetComponent<engine::UIImage>()) image->SetSprite(item.GetSprite());
  if (m_Name) m_Name->SetText(item.GetFullName());
  if (m_Counter) m_Counter->SetText(std::to_string(item.Count()));
  ScrollviewContentItem<StorableItem>::UpdateItemUI(item);
}

void ScrollviewContentItem_Storable::ClearItemUI() {
  // Clears what UpdateItemUI filled, so a cell without an item doesn't keep the last one's
  // picture, name and count.
  if (m_Button)
    if (auto* image = m_Button->Object().GetComponent<engine::UIImage>()) image->SetSprite(nullptr);
  if (m_Name) m_Name->SetText("");
  if (m_Counter) m_Counter->SetText("");
  ScrollviewContentItem<StorableItem>::ClearItemUI();
}

// --- the detail panel
// ------------------------------------------------------------------------------------------

void ItemDetailPanelController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ItemGrid", m_ItemGrid)
      .Add("m_ItemImage", m_ItemImage)
      .Add("m_DescriptionTxt", m_DescriptionTxt);
  fields.Add("m_SelectedCountTxt", m_SelectedCountTxt).Add("m_InStorageCountTxt", m_InStorageCountTxt);
  fields.Add("m_SelectedCount", m_SelectedCount);
  fields.Action("OnClickAddBtn", this, &ItemDetailPanelController::OnClickAddBtn)
      .Action("OnClickMinusBtn", this, &ItemDetailPanelController::OnClickMinusBtn)
      .Action("OnClickSellBtn", this, &ItemDetailPanelController::OnClickSellBtn);
}

void ItemDetailPanelController::OnFirstFrame() {
  if (!m_ItemGrid) return;
  // Removed before it is added, so the panel handles each click once even if this runs again.
  m_ItemGrid->OnItemClicked.Remove(this, &ItemDetailPanelController::ItemClicked);
  m_ItemGrid->OnItemClicked.Add(this, &ItemDetailPanelController::ItemClicked);
}

void ItemDetailPanelController::ShowCounts() {
  if (m_SelectedCountTxt) m_SelectedCountTxt->SetText(std::to_string(m_SelectedCount));
  if (m_InStorageCountTxt && m_StorableItem)
    m_InStorageCountTxt->SetText("In storage: " + std::to_string(m_StorableItem->Count()));
}

void ItemDetailPanelController::ItemClicked(const std::string& eventStr,
                                            ScrollviewContentItem<StorableItem>& item) {
  (void)eventStr;
  // A cell without an item drops the held one, and selling then does nothing, though the picture
  // and texts of the last item stay.
  m_StorableItem = item.ContentItem();
  if (!m_StorableItem) return;
  if (m_ItemImage) m_ItemImage->SetSprite(m_StorableItem->GetSprite());
  if (m_DescriptionTxt) m_DescriptionTxt->SetText(m_StorableItem->GetFullDescription());
  // Each click starts the choice again at 1, also when the same item is clicked twice.
  m_SelectedCount = 1;
  ShowCounts();
}

void ItemDetailPanelController::OnClickAddBtn() {
  // The choice stops at the stock: with 99 held, a press at 99 changes nothing.
  if (m_StorableItem && m_SelectedCount < m_StorableItem->Count()) ++m_SelectedCount;
  ShowCounts();
}

void ItemDetailPanelController::OnClickMinusBtn() {
  if (m_SelectedCount > 0) --m_SelectedCount;
  // While there is stock the choice can't stay below 1: a press at 1 gives 0 and this line
  // restores 1. With no stock it may rest at 0.
  if (m_SelectedCount < 1 && m_StorableItem && m_StorableItem->Count() > 0) m_SelectedCount = 1;
  ShowCounts();
}

void ItemDetailPanelController::OnClickSellBtn() {
  if (!m_StorableItem) return;
  // Needed because a sale leaves the chosen count as it was: selling 60 of 99 leaves 39, and a
  // second press is refused, since 60 is more than 39.
  if (m_SelectedCount > m_StorableItem->Count()) {
    DebugUtils::Error("Attempting to sell more items than there are in storage.");
    return;
  }
  m_StorableItem->SetCount(m_StorableItem->Count() - m_SelectedCount);  // the cell redraws itself
  ShowCounts();
}

// --- the tabs
// --------------------------------------------------------------------------------------------------

void ItemsMenuTabController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AllTab", m_AllTab).Add("m_RunesTab", m_RunesTab).Add("m_RecipesTab", m_RecipesTab);
  fields.Add("m_ResourcesTab", m_ResourcesTab).Add("m_OtherTab", m_OtherTab).Add("m_ItemGrid", m_ItemGrid);
  fields.Action("OnTabPressed", this, &ItemsMenuTabController::OnTabPressed);
}

void ItemsMenuTabController::OnTabPressed(int tab) {
  auto pressed = static_cast<eItemTab>(tab);
  // The current tab starts as eAll, so pressing that tab first does nothing.
  if (pressed == m_CurrentTab || pressed == eItemTab::eNone) return;
  // Indexed by the value of eItemTab, with an empty place for eNone; a change to the enum needs
  // the same change here.
  engine::SceneObject* headers[] = {
      nullptr, m_AllTab.Get(), m_RunesTab.Get(), m_RecipesTab.Get(), m_ResourcesTab.Get(), m_OtherTab.Get()};
  // A negative tab becomes a huge unsigned number, so the one comparison below rejects it as well.
  size_t at = static_cast<size_t>(tab);
  if (at >= std::size(headers)) return;
  m_CurrentTab = pressed;
  // The order matters: the grid comes in front of all the headers, then the chosen header in front
  // of the grid. Swapped, the grid would end up over the chosen header.
  if (m_ItemGrid) m_ItemGrid->SetAsLastSibling();
  if (headers[at]) headers[at]->SetAsLastSibling();
}

// --- the test driver
// -------------------------------------------------------------------------------------------

void ItemPanelTester::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_EnableForTesting", m_EnableForTesting);
  fields.Action("ShowAll", this, &ItemPanelTester::ShowAll)
      .Action("ShowRunes", this, &ItemPanelTester::ShowRunes)
      .Action("ShowRecipes", this, &ItemPanelTester::ShowRecipes)
      .Action("ShowResources", this, &ItemPanelTester::ShowResources)
      .Action("ShowOther", this, &ItemPanelTester::ShowOther)
      .Action("Clear", this, &ItemPanelTester::Clear);
}

void ItemPanelTester::OnFirstFrame() {
  if (!m_EnableForTesting) {
    DebugUtils::Warning("ItemPanelTester is not enabled for testing.");
    return;
  }
  DebugUtils::Log("ItemPanelTester enabled for testing.");
  // Items are made only into an empty list, so a second run keeps the same items and their counts.
  if (m_Items.empty())
    for (int i = 0; i < kItemCount; ++i)
      m_Items.push_back(std::make_shared<StorableItem>());
}

ScrollviewContent_ItemGrid* ItemPanelTester::Grid() {
  // Looked up by name on each call, so no pointer is kept to a grid that may be gone; the callers
  // do nothing on null.
  engine::SceneObject* found = GetScene().Find(kGridName);
  return found ? found->GetComponent<ScrollviewContent_ItemGrid>() : nullptr;
}

void ItemPanelTester::Clear() {
  if (auto* grid = Grid()) grid->ClearContentItems();
}

void ItemPanelTester::ShowAll() {
  ScrollviewContent_ItemGrid* grid = Grid();
  if (!grid) return;
  // Emptied first, or a second press would list every item twice.
  grid->ClearContentItems();
  for (const auto& item : m_Items)
    grid->AddItem(item);
}

void ItemPanelTester::ShowOnly(eStorableItemType type) {
  ScrollviewContent_ItemGrid* grid = Grid();
  if (!grid) return;
  grid->ClearContentItems();
  // The items keep their order in m_Items, and the grid receives the same shared objects, so
  // counts changed by a sale survive a change of filter.
  for (const auto& item : m_Items)
    if (item->m_Type == type) grid->AddItem(item);
}

void ItemPanelTester::ShowOther() {
  ScrollviewContent_ItemGrid* grid = Grid();
  if (!grid) return;
  grid->ClearContentItems();
  for (const auto& item : m_Items) {
    // A kind added to the enum would show up here until it is added to this test.
    bool known = item->m_Type == eStorableItemType::eRune || item->m_Type == eStorableItemType::eRecipe ||
                 item->m_Type == eStorableItemType::eResource;
    if (!known) grid->AddItem(item);
  }
}
