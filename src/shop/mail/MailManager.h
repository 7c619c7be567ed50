#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singletons.h"
#include "protocol/records/MailRecords.h"

// One of the player's two mailboxes as the client holds it: the mails fetched so far, merged by id, in the
// mailbox order, with the count of unread ones for the badges. What the player has opened is kept in one
// small file on the device for both mailboxes together, tagged with the player's user id, so the marks
// survive a relaunch and never pass to another account on the same device.
class MailManager : public DataManagerBase {
 public:
  using MailData = TorvProtocol::MailData;
  using MailList = std::vector<std::shared_ptr<MailData>>;

  // The name of the read-marks file in the save folder.
  static constexpr const char* kReadMailsFile = "readmails";

  // Empties the list and the shared read marks; the unread count goes to 0.
  void Reset() override;
  // The common steps after a mailbox merged a fetched list: read marks loaded and applied, the unread
  // mails counted, the list sorted. Each mailbox merges first and then calls this.
  virtual void ParseDataFromServer(const std::vector<MailData>& list);

  const MailList& AllMails() const { return m_MailList; }
  int32_t UnreadMailNum() const { return m_UnreadMailNum; }
  bool NeedRefresh() const { return m_needRefresh; }
  // Raising the flag sorts the list.
  void SetNeedRefresh(bool value);

  // Marks a listed unread mail read and records it in the file; anything else changes nothing.
  void ReadMail(int32_t id);
  void SetReadInfo();
  void RecalcUnreadMail();

  // Whether the side menu is open on its mail panel, which then shows the system mailbox.
  static bool IsSysMailTab();

  // The highest mail id received since the last reset, system or gift.
  static int32_t MaxId() { return m_MaxId; }
  // The ids the player has opened, in the order opened.
  static const std::vector<int32_t>& ReadMailList() { return m_ReadMailList; }
  static bool MailInfoFileExist();
  // Reads the marks of the logged-in player from the file; false when the file is missing, empty,
  // unreadable or another player's (whose marks are dropped).
  static bool LoadReadInfo();
  // Writes the logged-in player's id and every read mark; a failure is logged and the marks stay in memory.
  static void SaveReadInfo();
  static std::string ReadMailsPath();

 protected:
  MailManager() = default;

  // Appends a fetched mail whose id is not listed yet (a listed one keeps its state) and raises the highest
  // id either way.
  void Merge(std::shared_ptr<MailData> mail);
  std::shared_ptr<MailData> Find(int32_t id) const;
  void Sort();

  MailList m_MailList;
  bool m_needRefresh = false;
  int32_t m_UnreadMailNum = 0;

  static inline std::vector<int32_t> m_ReadMailList;
  static inline int32_t m_MaxId = 0;
};
