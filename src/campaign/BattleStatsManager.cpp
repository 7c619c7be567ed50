#include "campaign/BattleStatsManager.h"

#include "base/Format.h"
#include "engine/graphics/Color.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"

namespace {
constexpr engine::Color kCyan{0, 1, 1, 1};
}  // namespace

BattleStatsManager& BattleStatsManager::instance() {
  static BattleStatsManager* made = new BattleStatsManager();  // lives for the whole run
  return *made;
}

void BattleStatsManager::BindAccount(int32_t uid) {
  if (uid == m_AccountUid) return;
  const bool hadOwner = m_AccountUid != 0;
  m_AccountUid = uid;
  if (!hadOwner) return;
  m_CurLevelData = nullptr;
  CurEventId = 0;
  m_PveLevelId.clear();
  AllPvpOppDatas.clear();
  m_PvpOppData = {};
  PvpNextFreeSearchTimeStamp = 0;
  PvpFreeSearchTimes = 0;
  LastShowSubLevl = -1;
  DefWinMedals = 0;
  m_BackFromPvp = false;
  m_bNeedGoToMap = false;
  ClearLabBuff();
}

void BattleStatsManager::SetPvpBreakTime(int64_t startT, int64_t endT) {
  m_PvpBreakStartTime = startT;
  m_PvpBreakEndTime = endT;
}

bool BattleStatsManager::IsPvpOpen() const {
  const int64_t now = GameTime::GetSecTime();
  return now < m_PvpBreakStartTime || now > m_PvpBreakEndTime;
}

void BattleStatsManager::ParseOpponentsFromServer(std::vector<TorvProtocol::OpponentData> oppDatas,
                                                  int64_t nextFreeT) {
  AllPvpOppDatas = std::move(oppDatas);
  PvpNextFreeSearchTimeStamp = nextFreeT;
  const int64_t now = GameTime::GetSecTime();
  PvpFreeSearchTimes = now >= nextFreeT ? 1 : 0;
  DebugUtils::LogWithColor(
      base::Format("NextT: {0}, CurT: {1}, DeltaT: {2}", nextFreeT, now, nextFreeT - now), kCyan);
}

void BattleStatsManager::RefreshPvpFreeSearchTimes() {
  if (PvpFreeSearchTimes > 0 || GameTime::GetSecTime() < PvpNextFreeSearchTimeStamp) return;
  PvpNextFreeSearchTimeStamp = 0;
  PvpFreeSearchTimes = 1;
}

void BattleStatsManager::SetPvpOppStatus(int32_t uId) {
  for (TorvProtocol::OpponentData& opponent : AllPvpOppDatas) {
    if (opponent.Uid == uId) {
      opponent.Status = 1;
      return;
    }
  }
}

void BattleStatsManager::ClearLabBuff() {
  m_MyLabBuff = {};
  m_OppLabBuff = {};
}

void BattleStatsManager::SetLabBuff(int32_t uId, const std::vector<TorvProtocol::LabBuffData>& buffData) {
  LabBuffTable& table = uId == AccountManager::instance().AccountInfo().mUId() ? m_MyLabBuff : m_OppLabBuff;
  for (const TorvProtocol::LabBuffData& buff : buffData) {
    std::vector<AILib::SovoFloat> values;
    for (float value : buff.Property.value_or(std::vector<float>{}))
      values.emplace_back(value);
    // A class named twice keeps the later list: the table holds one list a class.
    table[buff.Type] = std::move(values);
  }
}

const std::vector<AILib::SovoFloat>* BattleStatsManager::GetLabBuff(bool isMine, int32_t monClass) const {
  const LabBuffTable& table = isMine ? m_MyLabBuff : m_OppLabBuff;
  auto found = table.find(monClass);
  return found == table.end() ? nullptr : &found->second;
}

void BattleStatsManager::SetPvpOppMonsters(const std::vector<TorvProtocol::MonsterForPvp>& monsters) {
  (void)monsters;
  // PENDING(battle-driver): TorvATBDemo::s_MonsterDefenders = one spawn record a monster (id, name, level,
  // star, skill 1, skill 2 = 1, trainer cards without id 0, the opponent's lab buff of its class)
}
