/*
 * Keeps the system mailbox as a single instance and merges each fetched list before the base class
 * marks, counts and sorts it.
 */
#include "shop/mail/SysMailManager.h"

SysMailManager* SysMailManager::Instance() {
  static SysMailManager* made = DataManagerBase::Make<SysMailManager>();  // lives for the whole run
  return made;
}

void SysMailManager::Reset() {
  MailManager::Reset();
  // Both mailboxes share this id, so it restarts for gifts too.
  m_MaxId = 0;
}

void SysMailManager::ParseDataFromServer(const std::vector<MailData>& list) {
  for (const MailData& mail : list)
    Merge(std::make_shared<MailData>(mail));
  MailManager::ParseDataFromServer(list);
}
