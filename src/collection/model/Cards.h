#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Enum.h"

namespace ConfigLib {
struct TableConsumablesData;
}
namespace engine {
struct Sprite;
}

// What a card is, as the consumables table's type column names it.
TORV_ENUM(eCardType, int32_t, ResouceCard = 1, MonsterAttrCard = 2, GeneCard = 3, MasterCard = 4,
          TrainerAttrCard = 5, TrainerCard = 6, GeneCardShard = 7, MasterCardShard = 8, ElementCrystal = 9,
          SpecialItem = 10);
// Sub-types by card type; no rule of the inventory depends on them.
TORV_ENUM(eRCType, int32_t, Gold = 1, Supply = 2, Faith = 3);
TORV_ENUM(eMACType, int32_t, Health = 1, Attack = 2, Defense = 3, Speed = 4, Accuracy = 5, Evasion = 6);
TORV_ENUM(eGCType, int32_t, Attacker = 1, Ranger = 2, Mage = 3, Support = 4, Tank = 5, Assasin = 6);
TORV_ENUM(eTACType, int32_t, Athleticism = 1, Confidence = 2, Logic = 3, Discipline = 4, Persistence = 5,
          Perception = 6);

// The common face of a counted item and a trainer card, for the lists that show both.
class ICardBase {
 public:
  virtual ~ICardBase() = default;
  virtual eCardType CardType() const = 0;
  virtual std::string Desc() const = 0;
  virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
  virtual std::string Name() const = 0;
  virtual int32_t Num() const = 0;
  virtual void SetNum(int32_t num) = 0;
  virtual int32_t Star() const = 0;
};

// What one item sells for: `SoldPrice` of the resource or item `id` per card.
struct CardSellData {
  int32_t id = 0;
  int32_t SoldPrice = 0;

  // The first object of a sale-price cell, [{"id":"62","num":"30"}, ...], whose values are strings of
  // digits; an empty cell or array gives zeros. Anything else throws base::JsonError.
  static CardSellData Parse(const std::string& cell);
};

// An item defined by one row of the consumables table. An id without a row makes an item without a row:
// its icon and raw row are nothing, and its other row accessors answer 0 or the empty text.
class Consumable {
 public:
  explicit Consumable(int32_t id);
  virtual ~Consumable() = default;

  virtual std::shared_ptr<engine::Sprite> Icon() const;
  // Text keys of the row; callers translate them.
  virtual std::string Name() const;
  virtual std::string Desc() const;
  virtual int32_t Star() const;

  int32_t Id() const { return m_Id; }
  const ConfigLib::TableConsumablesData* RawData() const { return m_ConsumableData; }
  int32_t Type() const;
  int32_t SubType() const;
  int32_t Value() const;
  std::string SoldPrice() const;
  // The sale price, parsed on the first request and kept.
  const CardSellData& mCardSellData();

 private:
  int32_t m_Id = 0;
  const ConfigLib::TableConsumablesData* m_ConsumableData = nullptr;
  std::optional<CardSellData> m_CardSellData;
};

// A counted consumable.
class CardBase : public Consumable, public ICardBase {
 public:
  CardBase(int32_t id, int32_t num) : Consumable(id), m_Num(num) {}

  eCardType CardType() const override { return static_cast<eCardType>(Type()); }
  std::string Desc() const override { return Consumable::Desc(); }
  std::shared_ptr<engine::Sprite> Icon() const override { return Consumable::Icon(); }
  std::string Name() const override { return Consumable::Name(); }
  int32_t Num() const override { return m_Num; }
  void SetNum(int32_t num) override { m_Num = num; }
  int32_t Star() const override { return Consumable::Star(); }

 private:
  int32_t m_Num = 0;
};

// A stack of general cards in the inventory.
class GeneralCard : public CardBase {
 public:
  GeneralCard(int32_t id, int32_t num) : CardBase(id, num) {}
};
