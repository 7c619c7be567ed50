#pragma once

#include "shop/mail/MailManager.h"

// The system mailbox: messages from the game, never removed before the next reset.
class SysMailManager : public MailManager {
 public:
  static SysMailManager* Instance();

  // Also starts the highest mail id again from 0, so the next fetch asks for the whole mailbox.
  void Reset() override;
  void ParseDataFromServer(const std::vector<MailData>& list) override;

 private:
  friend class DataManagerBase;
  SysMailManager() = default;
};
