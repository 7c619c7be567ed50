#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/OrderedMap.h"
#include "collection/model/Cards.h"
#include "collection/model/TrainerCard.h"
#include "protocol/records/ResourceRecords.h"

// The player's stock of cards: general cards (items counted by consumable id) and trainer cards (unique,
// by card uid). The server sends the whole stock at start-up; afterwards the features that grant, spend,
// sell or feed cards change it here directly, usually before the server has answered. Both maps list their
// cards in arrival order, and a card replaced under its key keeps its place. It also knows how many trainer
// cards the player may hold, which the research lab in the city decides.
class CardManager {
 public:
  using GeneralCards = base::OrderedMap<int32_t, std::shared_ptr<CardBase>>;
  using TrainerCards = base::OrderedMap<int32_t, std::shared_ptr<TrainerCard>>;

  // Trainer table ids lie in this range; reward lists tell trainer cards from items by it.
  static constexpr int32_t kFirstTrainerId = 6000000;
  static constexpr int32_t kLastTrainerId = 6000999;

  static CardManager& Instance();

  // Replaces the whole stock with the lists of the start-up card command; trainer cards are added forced.
  void LoadDataFromServer(const std::vector<TorvProtocol::GeneralCardData>& cards,
                          const std::vector<TorvProtocol::TrainerCardInfo>& trainerCards);

  void AddCards(const TorvProtocol::GeneralCardData& card);
  // Lowers the count of a held id, dropping the entry at 0 or below; an id not held is ignored.
  void RemoveCards(int32_t id, int32_t num);
  // Lowers that card's count, dropping its entry below 1; a card whose id is not held is ignored.
  void RemoveCards(CardBase& card, int32_t num);

  // Adds a card built from the record. Without force a full inventory refuses it silently; a trainer id
  // without a table row is logged and skipped. A card held under the same uid is replaced in its place.
  void AddTrainerCard(const TorvProtocol::TrainerCardInfo* info, bool forceMode);
  void RemoveTrainerCard(const TrainerCard& card, int32_t num);
  void RemoveTrainerCards(const std::vector<int32_t>& uids);
  // Stores the card under its uid only when that uid is already held.
  void ReplaceTrainerCard(const std::shared_ptr<TrainerCard>& card);
  std::shared_ptr<TrainerCard> GetTrainerCard(int32_t uid) const;

  // Copies of the maps: callers may change the copy; the cards themselves are shared.
  TrainerCards GetTrainerCards() const { return m_TrainerCards; }
  GeneralCards GetConsumableCards() const { return m_GeneralCards; }
  int32_t GetConsumableCardNum(int32_t id) const;
  // The items screen's tabs: 0 resources and attribute cards, 1 trainer cards, 2 genes, masters and
  // specials; any other tab is empty.
  std::vector<std::shared_ptr<ICardBase>> GetCardsByTab(int32_t tab) const;

  // The limit shown to the player: the TCMaxNum of the one working research lab, else -1.
  int32_t GetCurrentTCCountLimit() const;
  // The rule that gates new trainer cards, by the highest research lab of the city; no lab means full.
  bool IsTrainerCardFull() const;
  static bool CheckIsTrainer(int32_t id) { return id >= kFirstTrainerId && id <= kLastTrainerId; }
  // The TCMaxNum of the research lab's level row; absent without a row, or with one that is not a lab's.
  static std::optional<int32_t> TCMaxNumAtLabLevel(int32_t level);

  void Analy_AllTrainers() const;

 private:
  GeneralCards m_GeneralCards;
  TrainerCards m_TrainerCards;
};
