#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/templates/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Label;
class ScrollRect;
class UIImage;
struct Color;
struct Sprite;
}  // namespace engine
namespace ConfigLib {
struct TableConsumablesData;
struct TableDropsData;
}  // namespace ConfigLib
namespace TorvProtocol {
struct GeneralCardData;
struct TrainerCardInfo;
}  // namespace TorvProtocol
class CardBase;
class StarQualityController;

// The small tile that shows an item, a resource or a trainer card: icon, name, description, count and
// stars, and for trainer cards a type icon, a lock mark and a background of the card's star. Screens fill it
// from a server record, a drop-table row or an inventory card; every part is optional. A tap on a tile of a
// reward (a general card record) opens that item's requirement detail; drags go on to the list around it,
// so tiles in a list do not stop it scrolling.
class ItemSlotBase : public engine::Component,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
 public:
  // Ids at or below this are resources, which have no requirement detail.
  static constexpr int kFirstItemId = 100;

  void Describe(engine::Fields& fields) override;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  virtual void SetBaseData(const TorvProtocol::GeneralCardData& cardData);
  virtual void SetBaseData(const ConfigLib::TableDropsData& cardData);
  virtual void SetBaseData(const CardBase& cardData);

  // The slot's button: the one set, else the first among its children, found once.
  engine::Button* ItemButton();
  void SetItemButton(engine::Button* button) { m_ItemButton = button; }
  // Registers the action once on the button's clicks: added again, it is not called twice.
  template <class Owner, class Method>
  void AddListener(Owner* owner, Method mOnClick) {
    engine::Button* button = ItemButton();
    if (!button) {
      LogNoButton();
      return;
    }
    button->OnClick.Remove(owner, mOnClick);
    button->OnClick.Add(owner, mOnClick);
  }
  void SetScrollRect(engine::ScrollRect* ScrollRectParent);
  void SetCount(int count, const std::string& strFormat);
  void SetCountText(int64_t hasNum, int64_t needNum);
  void SetCountColor(engine::Color color);
  void SetIcon(std::shared_ptr<engine::Sprite> iconSprite);
  void SetIcon(const std::string& iconPath, bool isTc);
  void SetTrainerLocked(bool isLocked);
  void SetTrainerType(int mType);
  void SetTrainerBG(int star);
  void SetName(const std::string& name);
  void SetDescription(const std::string& Description);
  void SetStar(int Star);
  // Hides the stars, the count, the type icon, the lock mark and the background.
  void Init();
  void SetTrainerData(const TorvProtocol::TrainerCardInfo& mTrainerCardInfo);
  static void SetByWidth(engine::UIImage* mImage);
  static void SetByHeight(engine::UIImage* mImage);

  // The general card's row the slot shows, set only by the general card fill.
  const ConfigLib::TableConsumablesData* baseData() const { return m_BaseData; }
  bool IsDraging() const { return isDraging; }

  engine::Ref<engine::UIImage> m_Icon;
  engine::Ref<engine::Label> m_Count;
  engine::Ref<engine::Label> m_ItemName;
  engine::Ref<engine::Label> m_Description;
  engine::Ref<engine::UIImage> m_TcLockedImage;
  engine::Ref<engine::UIImage> m_TcType;
  engine::Ref<engine::UIImage> m_TcBG;
  engine::Ref<engine::ScrollRect> m_ScrollRectParent;
  bool bPress = true;
  engine::Ref<engine::Slider> m_Slider;
  engine::Ref<StarQualityController> m_StarQualityController;

 protected:
  static void Show(engine::Component* part, bool shown);
  static void LogNoButton();
  engine::Ref<engine::Button> m_ItemButton;
  bool m_ButtonLooked = false;
  bool isDraging = false;
  const ConfigLib::TableConsumablesData* m_BaseData = nullptr;
};
