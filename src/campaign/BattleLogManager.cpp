/*
 * Keeps the two raid histories, replacing them whole when the new lists differ and putting a fresh
 * attack log in front, and fetches the avatar of the player in the selected entry. Replacing,
 * adding and emptying each raise m_Revision, by which a screen can tell that its entries are
 * stale.
 */
#include "campaign/BattleLogManager.h"

#include "net/facade/NetworkGame.h"
#include "protocol/session/ProfileCommands.h"

BattleLogManager* BattleLogManager::Instance() {
  static BattleLogManager* made = DataManagerBase::Make<BattleLogManager>();  // lives for the whole run
  return made;
}

void BattleLogManager::Reset() {
  m_DefLogs.clear();
  m_AttLogs.clear();
  // Counts on instead of going back to 0, so the emptied lists can't be taken for an earlier state
  // with the same number.
  ++m_Revision;
  m_SelItem.reset();
  m_SelTab = kDefenceTab;
  SelItemAvatar = "1";
  Curdata = {};
}

void BattleLogManager::ParseDataFromServer(std::vector<TorvProtocol::BattleLogData> defLogs,
                                           std::vector<TorvProtocol::BattleLogData> attLogs) {
  // The same lists again change nothing: a screen placing them keeps its entries and where it scrolled to.
  if (defLogs == m_DefLogs && attLogs == m_AttLogs) return;
  m_DefLogs = std::move(defLogs);
  m_AttLogs = std::move(attLogs);
  ++m_Revision;
}

void BattleLogManager::AddOneAttackLog(TorvProtocol::BattleLogData log) {
  m_AttLogs.insert(m_AttLogs.begin(), std::move(log));
  ++m_Revision;
}

std::string BattleLogManager::LootFormat(int32_t num) const {
  if (num == 0) return "0";
  return (IsDef() ? "-" : "+") + std::to_string(num);
}

void BattleLogManager::GetLogUserAvatar() {
  if (!m_SelItem) return;
  auto command = NetworkGame::MakeRequest<TorvProtocol::R_GetUserInfoInDetail>(&Response_GetUserInfoByID);
  command->cUid = m_SelItem->OUid;
  NetworkGame::Queue(command);
}

void BattleLogManager::Response_GetUserInfoByID(TorvRequest& request) {
  Instance()->SelItemAvatar =
      std::to_string(NetworkGame::As<TorvProtocol::R_GetUserInfoInDetail>(request).sAvatar);
}

void BattleLogManager::SetCurLogRevenged() {
  // Curdata is a copy, so the stored entry is found by its Id.
  for (TorvProtocol::BattleLogData& log : m_DefLogs)
    if (log.Id == Curdata.Id) log.revenged = 1;
}
