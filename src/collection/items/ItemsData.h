#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collection/ui/CardSlotBase.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class ScrollRect;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine
class CanvasGroupRevealer;
class CardBase;
class CardSlotBase;
class ICardBase;
class StarQualityController;
class ValueSelector;

// The bag: the player's general cards and trainer cards on three tabs (resources and attribute cards,
// trainer cards, genes, masters and specials with the medals), the chosen card's picture, name and
// description on the right, and for general cards a count to redeem (resource cards) or to sell. A
// redemption or a sale is credited here at once, in the resource it yields, and then sent; one whose
// proceeds would not fit under the storage limit is refused with a warning and sends nothing.
class ItemsData : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  void ClickTab(int i);
  void OnSetSelectedValues(CardSlotBase* slot);
  void ClickUseBotton();
  void ClickSellButton();
  void DoUseCards();
  void DoSellCards();
  void OnSortBtnClicked();
  void OnSortFinished();
  void OnSortCloseButnClicked() {}
  void OnClickClose();

  void RefreshList();
  void ClearRightInfo();
  void OpenRightInfo();
  void ClearRightDes();
  static std::string GetFrame(const ICardBase& card);
  static std::vector<std::string> GenerateNumList(int32_t n);
  static CARD_TYPE GetCardType(int tab);
  // The list order of the card tabs: missing entries and entries that are no counted card first, then by
  // the consumables table's sort weight and, between equal weights, by id.
  static bool sortItems(const std::shared_ptr<ICardBase>& a, const std::shared_ptr<ICardBase>& b);
  void ShowStars(int n) { (void)n; }

  // What a redemption or a sale of `count` cards yields: the resource or item id and its amount. A card
  // without a price, or a resource card of an unknown kind, yields id 0.
  struct Proceeds {
    int32_t id = 0;
    int64_t amount = 0;
  };
  static Proceeds RedeemProceeds(const CardBase& card, int32_t count);
  static Proceeds SaleProceeds(CardBase& card, int32_t count);

  engine::Ref<engine::SceneObject> m_TCCardsGrid;
  engine::Ref<engine::SceneObject> m_CardItemBase;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  std::vector<engine::Ref<CardSlotBase>> m_CardSlotList;
  std::vector<std::shared_ptr<ICardBase>> AvailableItems;
  engine::Ref<CardSlotBase> m_SelectedItem;
  engine::Ref<engine::UIImage> ImgSelItemIcon;
  engine::Ref<engine::UIImage> ImgSelItemFrame;
  engine::Ref<engine::Label> TxtSelItemName;
  engine::Ref<engine::Label> TxtSelItemDesc;
  engine::Ref<ValueSelector> SelItemNum;
  engine::Ref<engine::Button> buttonUse;
  engine::Ref<engine::Button> buttonSell;
  engine::Ref<engine::SceneObject> SellItemRoot;
  engine::Ref<engine::SceneObject> m_CountTextRoot;
  // The tab buttons' pictures, in tab order: the chosen one shows the window's cream.
  std::vector<engine::Ref<engine::UIImage>> m_TabImages;
  std::shared_ptr<engine::Sprite> m_TabOnSprite;
  std::shared_ptr<engine::Sprite> m_TabOffSprite;

 private:
  // Selects the slot whose card is the general card `id`; false when none shows it.
  bool SelectCardById(int32_t id);
  void SelectFirstSlot();
  void ShowTabs();
  void Refuse(const std::string& text);
  // False, showing the refusal, when the proceeds would not fit under their storage limit.
  bool Fits(const Proceeds& proceeds, const std::string& refusal);
  void Ask(const std::string& title, const std::string& text, void (ItemsData::*yes)());
  // Credits the proceeds, takes the cards and lists the tab again.
  void Settle(int32_t id, int32_t count, int32_t before, const Proceeds& proceeds);
  // The count chosen in the selector, at least 1 and at most what the card holds.
  int32_t ChosenCount(const CardBase& card) const;
  void Credit(const Proceeds& proceeds);
};

// A holder of the items screen's animated panel.
class ItemsUI : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  engine::Ref<CanvasGroupRevealer> m_Panel;
};

// A card tile of a simple scroll list over the open items screen's cards: entry `Index` of its list, with
// the count, icon, stars and frame, a trainer card's level and equipped mark, and a border that pulses
// while the tile is selected.
class ScrollListItemCardManagement : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int idx) override;
  void OnFrame() override;
  void Selected();
  void Deselect();

  engine::Ref<engine::Label> itemValue;
  engine::Ref<engine::UIImage> itemFrame;
  engine::Ref<engine::UIImage> itemLogo;
  engine::Ref<engine::UIImage> m_IsEquipedIcon;
  engine::Ref<CanvasGroupRevealer> m_SelectedBorder;
  engine::Ref<engine::UIImage> m_SelectedBorderImage;
  engine::Ref<engine::UIImage> m_LevelImg;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<StarQualityController> m_Quality;
  UsageOptions UsageOption = UsageOptions::Sell;
  int32_t Index = 0;
};
