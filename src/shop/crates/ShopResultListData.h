#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace engine {
struct Sprite;
}

TORV_ENUM(eShopResultType, int32_t, GeneralCard = 0, TrainerCard = 1, Monster = 2,
          GeneralCardFromMonster = 3);

// One item a crate gave, as the crate presentation shows it: a card stack, a monster new to the player, or
// the cards a monster the player already had turned into.
struct ShopResultListData {
  ShopResultListData() = default;
  ShopResultListData(eShopResultType resultType, int32_t cardType, int32_t id, int32_t mId, std::string name,
                     int32_t num, int32_t stars, std::shared_ptr<engine::Sprite> icon)
      : ResultType(resultType),
        CardType(cardType),
        Id(id),
        MId(mId),
        Name(std::move(name)),
        Num(num),
        Stars(stars),
        Icon(std::move(icon)) {}

  eShopResultType ResultType = eShopResultType::GeneralCard;
  int32_t CardType = 0;  // eCardType; the gene card's for a monster
  int32_t Id = 0;        // the consumable; 0 for a monster
  int32_t MId = 0;       // the monster; 0 for a plain card stack
  std::string Name;      // text key
  int32_t Num = 0;
  int32_t Stars = 0;
  std::shared_ptr<engine::Sprite> Icon;
};

// The rows of a crate reply in the reply's order: its card stacks, then its new monsters, then the cards of
// monsters already owned. Rows that name no table row are left out with a log line.
std::vector<ShopResultListData> CrateResultRows(
    const std::optional<std::vector<TorvProtocol::GeneralCardData>>& cards,
    const std::optional<std::vector<TorvProtocol::MonsterToCardData>>& mCards,
    const std::optional<std::vector<TorvProtocol::MonsterData>>& monsters);

// Moves each new monster ahead of the cards that its duplicates became, so the player meets a monster before
// its cards whatever the shuffle did.
void PutNewMonstersFirst(std::vector<ShopResultListData>& rows);

// The rarity (1 to 4) of a monster of the monster list; 1 for an id without a row.
int32_t MonsterRarityOf(int32_t monsterId);

// The monster's head icon from the monster sprites; null for an id without a row.
std::shared_ptr<engine::Sprite> MonsterIconOf(int32_t monsterId);
