#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "collection/ui/ItemSlotBase.h"

class ICardBase;
class TrainerInfo;

TORV_ENUM(UsageOptions, int32_t, Use = 0, Sell = 1, Both = 2);
TORV_ENUM(CARD_TYPE, int32_t, NORMAL = 0, TC = 1, SPECIAL = 2);
TORV_ENUM(UI_TYPE, int32_t, NONE = 0, INVENTORY = 1, TRAINER = 2);
TORV_ENUM(UI_TRAINER_TYPE, int32_t, ATTACK = 1, DEFENSE = 2, HEALTH = 3, AGILITY = 4);

// The inventory's card tile: a frame by card type, the count (red once the stack is full), stars, and for
// trainer cards the level badge and the card's star background; a selected border, and whether the card is
// used or sold from the items screen. A tap raises the owner's callback with the slot.
class CardSlotBase : public ItemSlotBase {
 public:
  using OnClickFun = std::function<void(CardSlotBase&)>;

  void Describe(engine::Fields& fields) override;

  virtual void SetData(std::shared_ptr<ICardBase> mCard, CARD_TYPE mCardType, UI_TYPE mUIType,
                       OnClickFun mOnClickFun = {}, int idx = 0);
  virtual void OnClickItem();
  void SetTranierData(std::shared_ptr<TrainerInfo> mCard, CARD_TYPE mCardType, UI_TYPE mUIType,
                      OnClickFun mOnClickFun = {});
  void RefreshUI();

  void SetIcon(const ICardBase& mCard);
  void SetCount(const ICardBase& mCard);
  void SetStar(const ICardBase& mCard, CARD_TYPE mCardType);
  void SetFrame(const ICardBase& mCard);
  // The frame sprite's name of a card type; empty for the kinds without a frame.
  static std::string GetFrame(const ICardBase& card);
  void SetUseOrSell(const ICardBase& mCard);
  void SetLevel(const ICardBase& mCard, const std::string& strFormat);
  void SetTrainerBG(int star);
  void AddOnClickFun(OnClickFun mOnClickFun);
  void RemoveClickFun() { m_OnClickFun = nullptr; }
  void Selected();
  void Deselect();

  const std::shared_ptr<ICardBase>& CardBaseData() const { return m_CardBaseData; }
  void SetCardBaseData(std::shared_ptr<ICardBase> card) { m_CardBaseData = std::move(card); }
  const std::shared_ptr<TrainerInfo>& ContentItem() const { return m_ContentItem; }
  CARD_TYPE CardType() const { return m_CardType; }
  UI_TYPE UIType() const { return m_UIType; }

  engine::Ref<engine::UIImage> itemFrame;
  engine::Ref<engine::UIImage> m_IsEquipedIcon;
  engine::Ref<engine::SceneObject> m_SelectedBorder;
  engine::Ref<engine::UIImage> m_LevelImg;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<engine::UIImage> m_TrainerBG;
  engine::Ref<StarQualityController> m_Quality;
  UsageOptions UsageOption = UsageOptions::Sell;

 private:
  CARD_TYPE m_CardType = CARD_TYPE::NORMAL;
  UI_TYPE m_UIType = UI_TYPE::NONE;
  OnClickFun m_OnClickFun;
  std::shared_ptr<ICardBase> m_CardBaseData;
  std::shared_ptr<TrainerInfo> m_ContentItem;
};
