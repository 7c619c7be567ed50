/*
 * Turns the three lists of a crate reply into one list of display rows, and looks up monster
 * rarity and icons for the presentation. CrateResultRows joins each reply entry with its table
 * row, and PutNewMonstersFirst can then reorder the result in place. Monster lookups go through
 * MonsterRow, which turns an unknown id into null.
 */
#include "shop/crates/ShopResultListData.h"

#include <algorithm>
#include <utility>

#include "app/archives/SovoAssetBundleType.h"
#include "collection/model/Cards.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"

namespace {

using namespace TorvProtocol;

// GetMonsterListData returns a reference and so cannot report a missing row; the id is therefore
// looked for in the id list first. That search is linear and runs on each call.
const ConfigLib::TableMonsterListData* MonsterRow(int32_t monsterId) {
  const std::vector<int> ids = ConfigLib::ConfigLibInterface::Instance().GetAllMonsterIds();
  if (std::find(ids.begin(), ids.end(), monsterId) == ids.end()) return nullptr;
  return &ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(monsterId);
}

std::shared_ptr<engine::Sprite> ButtonSprite(const ConfigLib::TableConsumablesData& item) {
  return UIUtility::Sprite(item.m_IconSubpath + "_button", int(SovoAssetBundleType::SpriteConsumable));
}

}  // namespace

std::vector<ShopResultListData> CrateResultRows(const std::optional<std::vector<GeneralCardData>>& cards,
                                                const std::optional<std::vector<MonsterToCardData>>& mCards,
                                                const std::optional<std::vector<MonsterData>>& monsters) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  std::vector<ShopResultListData> rows;
  // An absent list counts as an empty one. The copy that value_or makes lives until the loop ends.
  for (const GeneralCardData& card : cards.value_or(std::vector<GeneralCardData>{})) {
    const ConfigLib::TableConsumablesData* item = tables.GetTableConsumablesData(card.Id);
    if (!item) {
      DebugUtils::Error("a crate gave item " + std::to_string(card.Id) + ", which has no row");
      continue;
    }
    rows.emplace_back(eShopResultType::GeneralCard, item->m_Type, card.Id, 0, item->m_Name, card.Num,
                      item->m_Star, ButtonSprite(*item));
  }
  for (const MonsterData& monster : monsters.value_or(std::vector<MonsterData>{})) {
    const ConfigLib::TableMonsterListData* row = MonsterRow(monster.Id);
    if (!row) {
      DebugUtils::Error("a crate gave monster " + std::to_string(monster.Id) + ", which has no row");
      continue;
    }
    // A new monster has no consumable, so Id is 0 and the count is 1; the stars are those it
    // starts with.
    rows.emplace_back(eShopResultType::Monster, int32_t(eCardType::GeneCard), 0, monster.Id, row->m_Name, 1,
                      row->m_InitStar,
                      UIUtility::Sprite(row->m_Icon, int(SovoAssetBundleType::SpriteMonster)));
  }
  for (const MonsterToCardData& card : mCards.value_or(std::vector<MonsterToCardData>{})) {
    const ConfigLib::TableConsumablesData* item = tables.GetTableConsumablesData(card.Id);
    if (!item) {
      DebugUtils::Error("a crate gave item " + std::to_string(card.Id) + ", which has no row");
      continue;
    }
    // This kind of row carries both ids: Id names the cards shown, MId the monster they came from,
    // which PutNewMonstersFirst matches on.
    rows.emplace_back(eShopResultType::GeneralCardFromMonster, item->m_Type, card.Id, card.MonsterId,
                      item->m_Name, card.Num, item->m_Star, ButtonSprite(*item));
  }
  return rows;
}

// Only the two matching rows trade places. For cards of 7, a stack, monster 7, the row at 0 finds
// its monster at 2 and the order becomes monster 7, stack, cards of 7. A second card row of
// monster 7 then finds the monster ahead of it and stays.
void PutNewMonstersFirst(std::vector<ShopResultListData>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].ResultType != eShopResultType::GeneralCardFromMonster) continue;
    auto first = std::find_if(rows.begin(), rows.end(), [&](const ShopResultListData& row) {
      return row.ResultType == eShopResultType::Monster && row.MId == rows[i].MId;
    });
    if (first == rows.end()) continue;
    const auto j = static_cast<size_t>(first - rows.begin());
    if (i < j) std::swap(rows[i], rows[j]);
  }
}

int32_t MonsterRarityOf(int32_t monsterId) {
  const ConfigLib::TableMonsterListData* row = MonsterRow(monsterId);
  // The clamp keeps table values within the promised range: 0 becomes 1 and 6 becomes 4.
  return row ? std::clamp(row->m_Rarity, 1, 4) : 1;
}

std::shared_ptr<engine::Sprite> MonsterIconOf(int32_t monsterId) {
  const ConfigLib::TableMonsterListData* row = MonsterRow(monsterId);
  return row ? UIUtility::Sprite(row->m_Icon, int(SovoAssetBundleType::SpriteMonster)) : nullptr;
}
