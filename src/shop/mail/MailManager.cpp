/*
 * Holds the mails of a mailbox, their unread count and the ids the player has read, which are kept
 * in a file. A derived mailbox merges its fetched mails first and then calls ParseDataFromServer
 * here, which loads the marks, applies them, counts and sorts. Reading a mail updates the mark
 * list and writes it out at once.
 */
#include "shop/mail/MailManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/Files.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountManager.h"
#include "shop/mail/MailMarksFile.h"
#include "ui/MenuManager.h"

namespace {

int32_t LoggedInUserId() {
  return AccountManager::instance().AccountInfo().mUId();
}

}  // namespace

void MailManager::Reset() {
  m_UnreadMailNum = 0;
  m_MailList.clear();
  m_ReadMailList.clear();
  SetNeedRefresh(true);
}

void MailManager::ParseDataFromServer(const std::vector<MailData>&) {
  // The order matters: the marks have to be loaded before they are applied, and applied before the
  // unread mails are counted.
  LoadReadInfo();
  SetReadInfo();
  RecalcUnreadMail();
  SetNeedRefresh(true);
}

void MailManager::SetNeedRefresh(bool value) {
  m_needRefresh = value;
  // Only raising the flag sorts the list; clearing it leaves the order alone.
  if (value) Sort();
}

void MailManager::Sort() {
  // Mails that compare as equal keep their present order, so repeated sorting does not make them
  // change places.
  std::stable_sort(m_MailList.begin(), m_MailList.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(*b) == -1; });
}

void MailManager::Merge(std::shared_ptr<MailData> mail) {
  // The id is copied first because the mail may have been moved away by the time the maximum is
  // updated.
  const int32_t id = mail->Id;
  // A listed mail wins over a fetched one with the same id, so its read and collected marks
  // survive.
  if (!Find(id)) m_MailList.push_back(std::move(mail));
  m_MaxId = std::max(m_MaxId, id);
}

std::shared_ptr<MailManager::MailData> MailManager::Find(int32_t id) const {
  auto found =
      std::find_if(m_MailList.begin(), m_MailList.end(), [id](const auto& mail) { return mail->Id == id; });
  return found == m_MailList.end() ? nullptr : *found;
}

void MailManager::ReadMail(int32_t id) {
  std::shared_ptr<MailData> mail = Find(id);
  // Leaving here for a mail already read keeps the count from dropping twice and the id from being
  // stored twice.
  if (!mail || !mail->UnRead) return;
  m_UnreadMailNum = std::max(m_UnreadMailNum - 1, 0);
  mail->UnRead = false;
  m_ReadMailList.push_back(mail->Id);
  SaveReadInfo();
}

void MailManager::SetReadInfo() {
  for (const auto& mail : m_MailList) {
    if (std::find(m_ReadMailList.begin(), m_ReadMailList.end(), mail->Id) != m_ReadMailList.end())
      mail->UnRead = false;
  }
}

void MailManager::RecalcUnreadMail() {
  m_UnreadMailNum = static_cast<int32_t>(
      std::count_if(m_MailList.begin(), m_MailList.end(), [](const auto& mail) { return mail->UnRead; }));
}

bool MailManager::IsSysMailTab() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuUI>() &&
         LeftSubmenuController::CurPanel() == LeftSubmenuController::Message;
}

std::string MailManager::ReadMailsPath() {
  return Utils::SAVE_PATH() + "/" + kReadMailsFile;
}

bool MailManager::MailInfoFileExist() {
  // With the error code, a failed lookup does not throw but counts as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(ReadMailsPath(), error);
}

bool MailManager::LoadReadInfo() {
  if (!MailInfoFileExist()) return false;
  std::optional<std::string> bytes = base::ReadFile(ReadMailsPath());
  if (!bytes) {
    DebugUtils::Error("cannot read the read-mail marks " + ReadMailsPath());
    return false;
  }
  if (bytes->empty()) return false;
  // A missing, unreadable or empty file returns before this and leaves the marks in memory. From
  // here on, contents that cannot be parsed or that belong to another account leave no marks.
  m_ReadMailList.clear();
  std::optional<mailmarks::Contents> read = mailmarks::Read(*bytes);
  if (!read) {
    DebugUtils::Error("the read-mail marks end after " + std::to_string(bytes->size()) + " bytes");
    return false;
  }
  if (read->uid != LoggedInUserId()) return false;
  // A file cut short is a failed read, but the ids before the cut are still this player's marks.
  const bool cutShort = read->CutShort();
  if (cutShort)
    DebugUtils::Error("the read-mail marks name " + std::to_string(read->declaredCount) + " ids and hold " +
                      std::to_string(read->ids.size()));
  m_ReadMailList = std::move(read->ids);
  return !cutShort;
}

void MailManager::SaveReadInfo() {
  const std::string bytes = mailmarks::Write(LoggedInUserId(), m_ReadMailList);
  // A failed write is only logged. The marks stay in memory, and the next mail read writes the
  // whole list again.
  try {
    base::WriteFileAtomic(ReadMailsPath(), bytes);
  } catch (const std::exception& error) {
    DebugUtils::Error(error.what());
  }
}
