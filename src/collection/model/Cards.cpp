/*
 * Backs item cards with their consumables row, looked up once in the constructor and then read by
 * every accessor. The row pointer may be null, so the accessors test it first and the sale price
 * falls back to zeros.
 */
#include "collection/model/Cards.h"

#include <exception>

#include "app/caches/AssetCaches.h"
#include "base/Format.h"
#include "collection/model/RequirementText.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"

// Only the first pair counts: a cell listing id 62 with num 30 and then a second item gives id 62
// and price 30.
CardSellData CardSellData::Parse(const std::string& cell) {
  CardSellData price;
  std::vector<std::pair<int32_t, int32_t>> items = RequirementText::ItemList(cell);
  if (!items.empty()) {
    price.id = items.front().first;
    price.SoldPrice = items.front().second;
  }
  return price;
}

Consumable::Consumable(int32_t id) : m_Id(id) {
  // A lookup that throws is logged and leaves the item without a row, so building a card for an
  // unknown id does not abort the caller's work.
  try {
    m_ConsumableData = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(id);
  } catch (const std::exception& error) {
    DebugUtils::Error(
        base::Format("Error: Failed to load Consumable with ID = {0} !!! ({1})", id, error.what()));
    m_ConsumableData = nullptr;
  }
}

std::shared_ptr<engine::Sprite> Consumable::Icon() const {
  if (!m_ConsumableData) return nullptr;
  return UIUtility::Sprite(m_ConsumableData->m_IconSubpath,
                           static_cast<int>(SovoAssetBundleType::SpriteConsumable));
}

std::string Consumable::Name() const {
  return m_ConsumableData ? m_ConsumableData->m_Name : std::string();
}
std::string Consumable::Desc() const {
  return m_ConsumableData ? m_ConsumableData->m_Description : std::string();
}
int32_t Consumable::Star() const {
  return m_ConsumableData ? m_ConsumableData->m_Star : 0;
}
int32_t Consumable::Type() const {
  return m_ConsumableData ? m_ConsumableData->m_Type : 0;
}
int32_t Consumable::SubType() const {
  return m_ConsumableData ? m_ConsumableData->m_SubType : 0;
}
int32_t Consumable::Value() const {
  return m_ConsumableData ? m_ConsumableData->m_Value : 0;
}
std::string Consumable::SoldPrice() const {
  return m_ConsumableData ? m_ConsumableData->m_SoldPrice : std::string();
}

const CardSellData& Consumable::mCardSellData() {
  // If parsing throws, nothing is stored and the next call parses again.
  if (!m_CardSellData) m_CardSellData = CardSellData::Parse(SoldPrice());
  return *m_CardSellData;
}
