#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/lists/ScrollList.h"

namespace engine {
class Button;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine
struct GachaData;
class ShopData;

// The rows of the shop's departments. Each is cloned by its department's list with the row's index, fills
// itself from the shop's lists in OnUpdateInfo and hands its buttons to the screen's purchase entry points.

// A crate with a front (picture, price, free openings) and a back (its description) that the info button
// turns to; the buttons ignore taps while it turns.
class ShopCrateRowBase : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Turns to the back, or back to the front.
  void Flip(bool toBack);
  bool IsFlipping() const { return m_Flipping; }
  int32_t CrateId() const { return m_CrateId; }

  void OnClickInfo();
  void OnClickBack();
  void OnClickBuy();
  void OnClickFree();

  engine::Ref<engine::SceneObject> m_Front;
  engine::Ref<engine::SceneObject> m_Back;
  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::Label> TxtTitleBack;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtDesc;
  engine::Ref<engine::Label> TxtDescBack;
  engine::Ref<engine::Button> BtnBuy;
  engine::Ref<engine::UIImage> ImgCostIcon;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Button> BtnFree;
  engine::Ref<engine::Button> BtnInfo;
  engine::Ref<engine::Button> BtnBack;
  engine::Ref<engine::SceneObject> m_RefillBar;
  engine::Ref<engine::UIImage> m_RefillFill;
  engine::Ref<engine::Label> TxtCountdown;
  engine::Ref<engine::Label> TxtFreeCount;
  engine::Ref<engine::Label> TxtStock;
  engine::Ref<engine::SceneObject> m_ClickHint;
  engine::Ref<engine::SceneObject> m_TutorialArrow;

 protected:
  // The crate's record in the shop's state; null without one.
  virtual GachaData* Crate() const = 0;
  virtual void Purchase() = 0;
  // Whether the buy and free buttons take taps now: never while the row turns.
  virtual bool ButtonsLive() const;
  // The countdown's words for a crate without free openings.
  virtual std::string GuaranteedText() const = 0;
  // A card crate takes only diamonds.
  virtual bool DiamondsOnly() const { return false; }
  void Fill(GachaData* crate);
  void UpdateState();

  int32_t m_CrateId = 0;
  bool m_Flipping = false;
  bool m_ShowingBack = false;
};

class ScrollListItemMonsterCrate : public ShopCrateRowBase {
 public:
  void OnUpdateInfo(int index) override;
  // Lifts the block a purchase put on the row's buy and free buttons.
  void AllowBuy() { m_BuyBlockLeft = 0; }

 protected:
  GachaData* Crate() const override;
  void Purchase() override;
  bool ButtonsLive() const override;
  std::string GuaranteedText() const override;
  void UpdateTutorial();
  void OnFrame() override;

  // Seconds the buy and free buttons stay blocked after a purchase (none while 0).
  float m_BuyBlockLeft = 0;
};

class ScrollListItemRuneChest : public ShopCrateRowBase {
 public:
  void OnUpdateInfo(int index) override;

 protected:
  GachaData* Crate() const override;
  void Purchase() override;
  bool ButtonsLive() const override;
  std::string GuaranteedText() const override;
  bool DiamondsOnly() const override { return true; }
};

// A trainer-card recruit slot: the trainer's card, its stars and type, and its price in diamonds or gold.
class ScrollListItemTrainerCard : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  void OnClickCard();

  engine::Ref<engine::Button> BtnCard;
  engine::Ref<engine::Label> TxtName;
  engine::Ref<engine::UIImage> ImgBg;
  engine::Ref<engine::UIImage> ImgTrainer;
  engine::Ref<engine::UIImage> ImgType;
  std::vector<engine::Ref<engine::SceneObject>> m_Stars;
  engine::Ref<engine::UIImage> ImgPriceIcon;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Label> TxtDesc;
  engine::Ref<engine::SceneObject> m_SoldOut;

 private:
  int32_t m_Index = -1;
};

// A treasure row: a store pack (title, store price, and for the starter pack its time and purchases left) or
// a refill of a resource toward a share of its storage, priced when drawn.
class ScrollListItemTreasure : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnUpdateInfo(int index) override;
  void OnFrame() override;
  void OnClickBuy();

  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtDesc;
  engine::Ref<engine::SceneObject> m_PackButton;
  engine::Ref<engine::Label> TxtStorePrice;
  engine::Ref<engine::SceneObject> m_RefillButton;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Label> TxtTimeLeft;
  engine::Ref<engine::Label> TxtChancesLeft;

  // The refill's amount and diamond price for the player's stores now; also what the purchase charges.
  // `title` is the row's format text, with {0} = the amount.
  struct RefillOffer {
    int32_t amount = 0;
    float price = 0;
    bool usable = false;
    bool operator==(const RefillOffer&) const = default;
  };
  static RefillOffer PriceRefill(int32_t type, int32_t targetPer);

 private:
  void DrawRefill();
  void DrawPack();
  int32_t m_Index = -1;
  RefillOffer m_Shown;  // what the refill row shows now
};

// A row with a title, a picture and a buy button that shows its price: the common part of the medal goods,
// the shields and the older resource rows. The buy button hands the row's index to Buy.
class ShopBuyRow : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnClickBuy();

  engine::Ref<engine::Label> TxtTitle;
  engine::Ref<engine::UIImage> ImgIcon;
  engine::Ref<engine::Label> TxtPrice;
  engine::Ref<engine::Button> BtnBuy;

 protected:
  virtual void Buy(ShopData& shop, int32_t index) = 0;

  int32_t m_Index = -1;
};

// A medal-shop good: its title, picture and medal price, and how many are left in its period.
class ScrollListItemMedal : public ShopBuyRow {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  void OnFrame() override;

  engine::Ref<engine::Label> TxtStock;

 protected:
  void Buy(ShopData& shop, int32_t index) override;
};

// A shield offer: its days of protection, its description and its diamond price; buyable once the last
// shield's cool-down is over.
class ScrollListItemShield : public ShopBuyRow {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;
  void OnFrame() override;

  engine::Ref<engine::Label> TxtDays;
  engine::Ref<engine::Label> TxtDesc;

 protected:
  void Buy(ShopData& shop, int32_t index) override;
};

// A row of the older resource layout: gold or faith toward a share of its storage, priced in whole diamonds.
class ScrollListItemResource : public ShopBuyRow {
 public:
  void Describe(engine::Fields& fields) override;
  void OnUpdateInfo(int index) override;

  engine::Ref<engine::Label> TxtDesc;

 protected:
  void Buy(ShopData& shop, int32_t index) override;
};

// The shop screen a row belongs to; null outside one.
ShopData* ShopOf(const engine::Component& row);

// What the rows share to draw themselves.
namespace shoprows {
void Show(engine::SceneObject* object, bool shown);
void ShowPart(engine::Component* part, bool shown);
// A button that takes taps, or one drawn grey that does not.
void SetUsable(engine::SceneObject* button, bool usable);
void SetUsable(engine::Component* button, bool usable);
std::shared_ptr<engine::Sprite> ShopSprite(const std::string& name);
// The picture of a consumable (61 diamonds ... 67 keys, and the items); null without a row.
std::shared_ptr<engine::Sprite> ConsumableSprite(int32_t id);
const std::string& Words(const std::string& key);
}  // namespace shoprows
