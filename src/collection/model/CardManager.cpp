/*
 * Holds general cards as counts by item id and trainer cards as single objects by uid, and changes
 * both in place. A full load empties the maps and refills them through the same add methods that
 * single grants use, then reports the trainer cards to analytics. Spending lowers a count and
 * drops the entry once nothing is left. The trainer card limit comes from the research lab's level
 * row by two routes: one yields a number to report, the other decides whether an unforced add gets
 * in.
 */
#include "collection/model/CardManager.h"

#include <string>

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"

namespace {

constexpr int32_t kResearchLabId = static_cast<int32_t>(ConfigLib::eBuildingID::RuneResearchLab);

}  // namespace

CardManager& CardManager::Instance() {
  static CardManager* instance = new CardManager();  // lives for the whole run
  return *instance;
}

// Both maps must be cleared first, because AddCards sums onto a held id and would otherwise double
// the counts on a second load. Trainer cards are forced in so that the lab limit cannot drop cards
// the server lists. The analytics call reads the filled map, so it has to come last.
void CardManager::LoadDataFromServer(const std::vector<TorvProtocol::GeneralCardData>& cards,
                                     const std::vector<TorvProtocol::TrainerCardInfo>& trainerCards) {
  m_GeneralCards.clear();
  m_TrainerCards.clear();
  for (const TorvProtocol::GeneralCardData& card : cards)
    AddCards(card);
  for (const TorvProtocol::TrainerCardInfo& card : trainerCards)
    AddTrainerCard(&card, true);
  Analy_AllTrainers();
}

// A new id starts with the record's count, while a held one grows: 3 held plus a record of 2 gives
// 5. The existing object is updated rather than replaced, so anyone sharing its pointer sees the
// new count.
void CardManager::AddCards(const TorvProtocol::GeneralCardData& card) {
  auto held = m_GeneralCards.find(card.Id);
  if (held == m_GeneralCards.end()) {
    m_GeneralCards.insert_or_assign(card.Id, std::make_shared<GeneralCard>(card.Id, card.Num));
    return;
  }
  held->second->SetNum(held->second->Num() + card.Num);
}

// The count may pass below zero before the entry goes: 5 held less 7 leaves -2, and the entry is
// erased just as at 0.
void CardManager::RemoveCards(int32_t id, int32_t num) {
  auto held = m_GeneralCards.find(id);
  if (held == m_GeneralCards.end()) return;
  held->second->SetNum(held->second->Num() - num);
  if (held->second->Num() <= 0) m_GeneralCards.erase(id);
}

// The count is lowered on the card passed in, while the map is only searched by its id. Erasing
// releases the map's share of the card, so a caller that uses the reference afterwards must hold a
// pointer of its own.
void CardManager::RemoveCards(CardBase& card, int32_t num) {
  if (!m_GeneralCards.contains(card.Id())) return;
  card.SetNum(card.Num() - num);
  if (card.Num() < 1) m_GeneralCards.erase(card.Id());
}

void CardManager::AddTrainerCard(const TorvProtocol::TrainerCardInfo* info, bool forceMode) {
  if (!info) return;
  // The server has granted the card already; a full inventory shows it only after the next full load.
  if (!forceMode && IsTrainerCardFull()) return;
  // Checked before anything is built, so the map never receives a card from here whose trainer has
  // no table row.
  if (!ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(info->TrainerId)) {
    DebugUtils::Error(base::Format("mTableServerTrainerCardData is null , id ={0}", info->CardId));
    return;
  }
  // The record is copied into storage owned by the new card, so the caller's record may go away
  // after the call.
  auto card = std::make_shared<TrainerCard>(std::make_shared<TorvProtocol::TrainerCardInfo>(*info));
  m_TrainerCards.insert_or_assign(info->CardId, std::move(card));
}

void CardManager::RemoveTrainerCard(const TrainerCard& card, int32_t) {
  m_TrainerCards.erase(card.UId);
}

void CardManager::RemoveTrainerCards(const std::vector<int32_t>& uids) {
  for (int32_t uid : uids)
    m_TrainerCards.erase(uid);
}

// A null card or an unknown uid changes nothing, so this can never raise the number of cards held.
void CardManager::ReplaceTrainerCard(const std::shared_ptr<TrainerCard>& card) {
  if (card && m_TrainerCards.contains(card->UId)) m_TrainerCards.insert_or_assign(card->UId, card);
}

std::shared_ptr<TrainerCard> CardManager::GetTrainerCard(int32_t uid) const {
  auto held = m_TrainerCards.find(uid);
  return held == m_TrainerCards.end() ? nullptr : held->second;
}

int32_t CardManager::GetConsumableCardNum(int32_t id) const {
  auto held = m_GeneralCards.find(id);
  return held == m_GeneralCards.end() ? 0 : held->second->Num();
}

// Tab 1 comes straight from the trainer map; the other tabs filter the general cards by type,
// keeping the map's order.
std::vector<std::shared_ptr<ICardBase>> CardManager::GetCardsByTab(int32_t tab) const {
  std::vector<std::shared_ptr<ICardBase>> list;
  if (tab == 1) {
    for (const auto& [uid, card] : m_TrainerCards)
      list.push_back(card);
    return list;
  }
  auto inTab = [tab](eCardType type) {
    switch (type) {
      case eCardType::ResouceCard:
      case eCardType::MonsterAttrCard:
      case eCardType::TrainerAttrCard:
      case eCardType::ElementCrystal:
        return tab == 0;
      case eCardType::GeneCard:
      case eCardType::MasterCard:
      case eCardType::GeneCardShard:
      case eCardType::SpecialItem:
        return tab == 2;
      case eCardType::TrainerCard:
      case eCardType::MasterCardShard:
        return false;
    }
    // Reached by a type outside the enum, such as the 0 of an item without a table row; such a
    // card appears in no tab.
    return false;
  };
  for (const auto& [id, card] : m_GeneralCards)
    if (inTab(card->CardType())) list.push_back(card);
  return list;
}

std::optional<int32_t> CardManager::TCMaxNumAtLabLevel(int32_t level) {
  const ConfigLib::BuildingLevelData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(kResearchLabId, level);
  // The cast gives null both for a missing row and for a row of another building's type, so one
  // test covers the two cases.
  const auto* lab = dynamic_cast<const ConfigLib::ResearchLabData*>(row);
  if (!lab) return std::nullopt;
  return lab->TCMaxNum;
}

int32_t CardManager::GetCurrentTCCountLimit() const {
  const std::vector<BuildingHandler*> labs =
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingID::RuneResearchLab, true);
  // No lab and several labs both give -1, since only a single lab has one level to look up.
  if (labs.size() != 1) return -1;
  return TCMaxNumAtLabLevel(labs.front()->Level()).value_or(-1);
}

// With a limit of 20, 19 cards leave room and 20 are full. Forced adds can take the stock past the
// limit, hence the comparison with >= and not equality.
bool CardManager::IsTrainerCardFull() const {
  const int32_t labLevel = CityObjManager::Instance().GetMaxResearchLabLv();
  std::optional<int32_t> limit = TCMaxNumAtLabLevel(labLevel);
  if (!limit) return true;
  return static_cast<int32_t>(m_TrainerCards.size()) >= *limit;
}

// Sends one entry per trainer card, keyed by uid, and skips cards that carry no server record. The
// limit is sent only when positive, which keeps the -1 of an unknown limit out of the statistics.
void CardManager::Analy_AllTrainers() const {
  AnalyticsManager::Dictionary cards;
  for (const auto& [uid, card] : m_TrainerCards) {
    const TorvProtocol::TrainerCardInfo* record = card->ServerData().get();
    if (!record) continue;
    cards.emplace_back(
        std::to_string(uid),
        base::Format("ID:{0} | TrainerID:{1} | Level:{2} | Star:{3} | Type:{4}", record->CardId,
                     record->TrainerId, record->Level, record->Star, record->Type));
  }
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::AllTrainers, cards);
  const int32_t limit = GetCurrentTCCountLimit();
  if (limit > 0) AnalyticsManager::Instance().SetValue(AnalyticsManager::TrainerMax, limit);
}
