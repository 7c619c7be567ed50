#include "shop/mail/MailManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/Files.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountManager.h"

namespace {

// The file is little-endian int32 fields: the writer's user id, the count n, then n mail ids.
constexpr size_t kField = 4;

int32_t ReadInt(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < kField; ++i)
    value |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

void WriteInt(std::string& bytes, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < kField; ++i)
    bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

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
  LoadReadInfo();
  SetReadInfo();
  RecalcUnreadMail();
  SetNeedRefresh(true);
}

void MailManager::SetNeedRefresh(bool value) {
  m_needRefresh = value;
  if (value) Sort();
}

void MailManager::Sort() {
  std::stable_sort(m_MailList.begin(), m_MailList.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(*b) == -1; });
}

void MailManager::Merge(std::shared_ptr<MailData> mail) {
  const int32_t id = mail->Id;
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
  // PENDING(left menu): ScreenHandler_LeftMenuUI registered and LeftSubmenuController::s_LastPanel Message
  return false;
}

std::string MailManager::ReadMailsPath() {
  return Utils::SAVE_PATH() + "/" + kReadMailsFile;
}

bool MailManager::MailInfoFileExist() {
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
  m_ReadMailList.clear();
  if (bytes->size() < 2 * kField) {
    DebugUtils::Error("the read-mail marks end after " + std::to_string(bytes->size()) + " bytes");
    return false;
  }
  if (ReadInt(*bytes, 0) != LoggedInUserId()) return false;
  // The count is the writer's word only: ids are read as far as the file really holds them.
  const int32_t count = ReadInt(*bytes, kField);
  const size_t held = (bytes->size() - 2 * kField) / kField;
  const size_t take = count < 0 ? 0 : std::min(static_cast<size_t>(count), held);
  if (take != static_cast<size_t>(std::max(count, 0)))
    DebugUtils::Warning("the read-mail marks name " + std::to_string(count) + " ids and hold " +
                        std::to_string(held));
  for (size_t i = 0; i < take; ++i)
    m_ReadMailList.push_back(ReadInt(*bytes, 2 * kField + i * kField));
  return true;
}

void MailManager::SaveReadInfo() {
  std::string bytes;
  bytes.reserve((2 + m_ReadMailList.size()) * kField);
  WriteInt(bytes, LoggedInUserId());
  WriteInt(bytes, static_cast<int32_t>(m_ReadMailList.size()));
  for (int32_t id : m_ReadMailList)
    WriteInt(bytes, id);
  try {
    base::WriteFileAtomic(ReadMailsPath(), bytes);
  } catch (const std::exception& error) {
    DebugUtils::Error(error.what());
  }
}
