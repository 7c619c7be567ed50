/*
 * Gathers what a coming battle needs and turns an opponent's team into spawn records for the
 * battle driver. The searched opponents, the free-search count and the lab buffs are kept between
 * calls and dropped when another account is bound. Lab buffs must be set before the defenders are
 * built, since each defender copies the opponent's values for its class.
 */
#include "campaign/BattleStatsManager.h"

#include "base/Format.h"
#include "battle/driver/TorvATBDemo.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"

namespace {
constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr int32_t kDefenderSkill2Level = 1;
}  // namespace

BattleStatsManager& BattleStatsManager::instance() {
  static BattleStatsManager* made = new BattleStatsManager();  // lives for the whole run
  return *made;
}

// An m_AccountUid of 0 means no owner yet: the first bind clears nothing, so what was set before
// it stays. Binding the same uid again changes nothing. The battle mode, the area id, the timer
// and the PvP break are left as they are.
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
  PvpNextFreeSearchKnown = false;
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
  // With no break set both times are 0, so any current time after 0 counts as open.
  return now < m_PvpBreakStartTime || now > m_PvpBreakEndTime;
}

void BattleStatsManager::ParseOpponentsFromServer(std::vector<TorvProtocol::OpponentData> oppDatas,
                                                  int64_t nextFreeT) {
  AllPvpOppDatas = std::move(oppDatas);
  PvpNextFreeSearchTimeStamp = nextFreeT;
  PvpNextFreeSearchKnown = true;
  const int64_t now = GameTime::GetSecTime();
  // A search is free from the very second nextFreeT is reached, and the count set here is 1 at
  // most.
  PvpFreeSearchTimes = now >= nextFreeT ? 1 : 0;
  DebugUtils::LogWithColor(
      base::Format("NextT: {0}, CurT: {1}, DeltaT: {2}", nextFreeT, now, nextFreeT - now), kCyan);
}

void BattleStatsManager::RefreshPvpFreeSearchTimes() {
  // Before any search of the account has been answered the next free time is unknown, not due: a free
  // search counted then (the search of a revenge's globe) may be none on the server, which refuses it.
  if (!PvpNextFreeSearchKnown) return;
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
  // Any uid other than the logged-in player's fills the opponent's table. Classes not named in
  // buffData keep their earlier values until ClearLabBuff empties the table.
  LabBuffTable& table = uId == AccountManager::instance().AccountInfo().mUId() ? m_MyLabBuff : m_OppLabBuff;
  for (const TorvProtocol::LabBuffData& buff : buffData) {
    std::vector<AILib::SovoFloat> values;
    // A buff without values still stores an empty list, so GetLabBuff then returns a pointer to
    // that list and not null.
    for (float value : buff.Property.value_or(std::vector<float>{}))
      values.emplace_back(value);
    // A class named twice keeps the later list: the table holds one list a class.
    table[buff.Type] = std::move(values);
  }
}

const std::vector<AILib::SovoFloat>* BattleStatsManager::GetLabBuff(bool isMine, int32_t monClass) const {
  const LabBuffTable& table = isMine ? m_MyLabBuff : m_OppLabBuff;
  auto found = table.find(monClass);
  // Points into the table, so it must not be held across a ClearLabBuff or SetLabBuff.
  return found == table.end() ? nullptr : &found->second;
}

void BattleStatsManager::SetPvpOppMonsters(const std::vector<TorvProtocol::MonsterForPvp>& monsters) {
  std::vector<MonsterToSpawn> defenders;
  defenders.reserve(monsters.size());
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  for (const TorvProtocol::MonsterForPvp& monster : monsters) {
    auto cards = std::make_shared<AILib::TCSpawningInfo>();
    for (const TorvProtocol::TrainerCardInfo& card :
         monster.Trainers.value_or(std::vector<TorvProtocol::TrainerCardInfo>{})) {
      const TrainerCard::BattleStats stats = TrainerCard::StatList(&card);
      // A card without a passive is passed on with id 0 and level 0.
      const int32_t passiveId = card.Passive ? card.Passive->Id : 0;
      const int32_t passiveLevel = card.Passive ? card.Passive->Level : 0;
      cards->AddOneTc(AILib::TCSpawningInfo::TCInfo(card.TrainerId, passiveId, passiveLevel,
                                                    card.Level >= card.MLevel, card.Star, card.Exp,
                                                    stats.stat1, stats.stat2, stats.stat3));
    }
    // Stays without a value when the opponent has no buff for the class; otherwise it is a copy,
    // which a later ClearLabBuff doesn't touch.
    std::optional<std::vector<AILib::SovoFloat>> lab;
    if (const std::vector<AILib::SovoFloat>* buff =
            GetLabBuff(false, tables.GetMonsterListData(monster.Id).m_MonsterClass))
      lab = *buff;
    // A defender fights with its first skill's level; its second skill and passive take no part.
    defenders.emplace_back(monster.Id, monster.Level, std::to_string(monster.Id), monster.Star, 0,
                           monster.Skill1Level, kDefenderSkill2Level, 0, std::move(cards), std::move(lab));
  }
  // Replaces the list whole once it is complete; an empty team leaves the driver with no
  // defenders.
  TorvATBDemo::s_MonsterDefenders = std::move(defenders);
}
