#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/records/CardRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/mail/MailManager.h"

// The gift mailbox: mails that carry resources, items and trainer cards to collect. Collecting applies the
// gift locally once the server has accepted it; the server's totals then overrule through the facade.
class GiftMailManager : public MailManager {
 public:
  using TrainerCards = std::vector<TorvProtocol::TrainerCardInfo>;

  static GiftMailManager* Instance();

  // Each gift's reward lines are built anew before it is merged.
  void ParseDataFromServer(const std::vector<MailData>& list) override;

  // One accepted collect: the gift's own stacks and the reply's trainer cards are granted, the gift is
  // marked collected and removed. An id that is not listed grants nothing.
  void RewardCollected(int32_t id, const std::optional<TrainerCards>& tcCards);
  // An accepted collect-all: the named gifts are removed, the reply's stacks and trainer cards granted.
  void AllRewardCollected(const std::vector<int32_t>& collectedIds, int32_t fullAwardChatsCount,
                          const std::vector<TorvProtocol::GeneralCardData>& consumables,
                          const TrainerCards& trainerCards);
  // A collect of one gift that the server refused: the gift screen marked it collected before asking, so it
  // is uncollected again and, when shown, its button works again.
  void CollectRefused(int32_t id);
  // Removes one gift (none is allowed) and recounts the unread ones, so a gift dropped on expiry leaves
  // the badge at once.
  void RemoveMail(const std::shared_ptr<MailData>& mail);

  // What the last collect-all granted, for its window.
  const std::vector<TorvProtocol::MailRwdData>& AllRewards() const { return m_AllRewards; }

 private:
  friend class DataManagerBase;
  GiftMailManager() = default;

  std::vector<TorvProtocol::MailRwdData> m_AllRewards;
};
