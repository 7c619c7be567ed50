#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/CardRecords.h"

namespace AILib {
struct StarConditionParam;
}
namespace engine {
class Label;
class SceneObject;
}  // namespace engine
namespace TorvProtocol {
struct GeneralCardData;
struct PveStarData;
}  // namespace TorvProtocol
class CardBase;

// One row of the star award screen: a star's condition and what earning it gave, as item tiles. Filling
// the row also puts the cards, trainer cards and monsters into the player's collections.
class StarAwardSlot : public engine::Component {
 public:
  // The consumables that stand for the resources of a reward block.
  static constexpr int32_t kDiamondId = 61;
  static constexpr int32_t kGoldId = 62;
  static constexpr int32_t kFaithId = 63;
  static constexpr int32_t kMedalId = 66;

  void Describe(engine::Fields& fields) override;

  void Refresh(const AILib::StarConditionParam& mStarConditions,
               const TorvProtocol::PveStarData* mPveStarData);
  // Merges a card record into the row by id and gives it to the player.
  void AddCards(const TorvProtocol::GeneralCardData& data);
  void AddTrainerCard(const TorvProtocol::TrainerCardInfo& data);
  // Slot iIdx shows a resource: its consumable's icon and the amount.
  void addRewardConsumable(int32_t iId, int32_t iCount, int32_t iIdx);

  engine::Ref<engine::Label> m_Des;
  engine::Ref<engine::SceneObject> m_SlotGroup;
  engine::Ref<engine::SceneObject> m_ItemSlot;
  base::OrderedMap<int32_t, std::shared_ptr<CardBase>> m_GeneralCards;
  std::vector<int32_t> m_GeneralCardsIDs;
  std::vector<TorvProtocol::TrainerCardInfo> m_TrainerCardInfoList;
};
