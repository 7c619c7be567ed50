/*
 * Wraps a shared trainer card for a list cell and passes the card's change event on as the cell's
 * own. The getters read the card at the time of the call, so nothing needs refreshing here;
 * without a card they give zero, empty, null or false.
 */
#include "collection/model/TrainerInfo.h"

#include "collection/model/TrainerCard.h"

TrainerInfo::TrainerInfo(std::shared_ptr<::TrainerCard> card) : m_TCard(std::move(card)) {
  if (m_TCard) m_TCard->OnDataChanged.Add(this, &TrainerInfo::OnCardChanged);
}

// The card is shared and can outlive this object, so the object's lifetime as a listener is ended
// here.
TrainerInfo::~TrainerInfo() {
  EndLifetime();
}

void TrainerInfo::OnCardChanged(::TrainerCard&) {
  TriggerOnValueChanged(*this);
}

// The equipped status is not copied, so the clone does not follow the source card in that. Without
// a card or record to copy, the clone still wraps a card, made from a default record.
std::shared_ptr<TrainerInfo> TrainerInfo::Clone() const {
  auto record = std::make_shared<TorvProtocol::TrainerCardInfo>();
  if (m_TCard && m_TCard->ServerData()) {
    const TorvProtocol::TrainerCardInfo& from = *m_TCard->ServerData();
    record->Level = from.Level;
    record->Type = from.Type;
    record->Exp = from.Exp;
    record->TrainerId = from.TrainerId;
    record->CardId = from.CardId;
    record->Star = from.Star;
    // Each stat is a copy of its own (absent stays absent), so changing the clone leaves the card alone.
    record->MStat = from.MStat;
    record->BStat1 = from.BStat1;
    record->BStat2 = from.BStat2;
  }
  return std::make_shared<TrainerInfo>(std::make_shared<::TrainerCard>(record));
}

int32_t TrainerInfo::Id() const {
  return m_TCard ? m_TCard->Id : 0;
}
int32_t TrainerInfo::UniqueId() const {
  return m_TCard ? m_TCard->UId : 0;
}
std::string TrainerInfo::Name() const {
  return m_TCard ? m_TCard->Name() : std::string();
}
int32_t TrainerInfo::Quality() const {
  return m_TCard ? m_TCard->Star() : 0;
}
std::shared_ptr<engine::Sprite> TrainerInfo::Sprite() const {
  return m_TCard ? m_TCard->Icon() : nullptr;
}
int32_t TrainerInfo::Level() const {
  return m_TCard ? m_TCard->Level : 0;
}
bool TrainerInfo::IsEquipped() const {
  return m_TCard && m_TCard->Equiped;
}
