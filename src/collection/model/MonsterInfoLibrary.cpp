/*
 * Holds the player's and an opponent's monsters in two separate maps keyed by monster id, plus the
 * defence team as an optional list. Full server lists rebuild a map, while single additions go
 * into the owned map and leave known ids alone. Lab bonuses are worked out on request from the
 * city's buildings and are not stored here. The defence team is filled from a query's answer or
 * set locally as a change is sent, and the server's acceptance then triggers the analytics and a
 * restart of the patrols.
 */
#include "collection/model/MonsterInfoLibrary.h"

#include <exception>
#include <string>

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "city/ambience/PatrolManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/TrainerCard.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "protocol/battle/PvpCommands.h"

namespace {

using TorvProtocol::DefenseMonsterWithFlagData;

constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};

// The lab building that gives each monster class its bonuses, by class 1 to 6.
constexpr eBuildingID kLabOfClass[] = {eBuildingID::AttackerLab, eBuildingID::TankLab,
                                       eBuildingID::SupportLab,  eBuildingID::MageLab,
                                       eBuildingID::RangerLab,   eBuildingID::AssassinLab};

// An unset slot is reported as the text None, the same word SetDefMonsters uses for a missing team
// member, so both analytics paths read alike.
std::string IdOrNone(const std::optional<TorvProtocol::DefenseMonsterData>& slot) {
  return slot ? std::to_string(slot->Id) : std::string("None");
}

void SendDefenseAnalytics(const std::string& first, const std::string& second, const std::string& third) {
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::DefenseMonster, "Monster_1", first, "Monster_2",
                                        second, "Monster_3", third);
}

}  // namespace

MonsterInfoLibrary& MonsterInfoLibrary::instance() {
  static MonsterInfoLibrary* library = new MonsterInfoLibrary();  // lives for the whole run
  return *library;
}

std::shared_ptr<MonsterInfo> MonsterInfoLibrary::GetMyMonsterInfoById(int32_t id) const {
  if (!m_MyMonsters) return nullptr;
  auto held = m_MyMonsters->find(id);
  return held == m_MyMonsters->end() ? nullptr : held->second;
}

// The emplace drops the former map first, so a monster missing from the new list disappears from
// the library. A screen still holding an old record keeps it alive through its shared pointer but
// no longer sees later changes. The analytics come last because they read the filled map.
void MonsterInfoLibrary::LoadMyDataFromServer(const std::vector<TorvProtocol::MonsterData>& datas) {
  m_MyMonsters.emplace();
  for (const TorvProtocol::MonsterData& data : datas)
    AddOneMonster(data);
  Analy_AllMonsters();
}

// Works before the first server list too, by starting an empty map. An id already present returns
// early, before a record is built, so the existing object and everything changed on it survive;
// this is not a way to refresh a monster.
void MonsterInfoLibrary::AddOneMonster(const TorvProtocol::MonsterData& data) {
  if (!m_MyMonsters) m_MyMonsters.emplace();
  if (m_MyMonsters->contains(data.Id)) return;
  m_MyMonsters->insert_or_assign(data.Id, std::make_shared<MonsterInfo>(data));
}

// Opponents are replaced as a whole, so those of the previous opponent never mix with the new
// ones. try_emplace keeps the first record of a repeated id, as the owned list does.
void MonsterInfoLibrary::LoadOpDataFromServer(const std::vector<TorvProtocol::MonsterData>& datas) {
  m_OpMonsters.clear();
  for (const TorvProtocol::MonsterData& data : datas)
    m_OpMonsters.try_emplace(data.Id, std::make_shared<MonsterInfo>(data));
}

std::shared_ptr<MonsterInfo> MonsterInfoLibrary::GetOpMonsterInfoById(int32_t id) const {
  auto held = m_OpMonsters.find(id);
  return held == m_OpMonsters.end() ? nullptr : held->second;
}

// A linear search through the owned monsters and their card slots; FindTrainerIdx gives a negative
// index when a monster does not hold the card. Null means no owned monster has it, or no list has
// arrived yet.
std::shared_ptr<MonsterInfo> MonsterInfoLibrary::FindMonsterWithTrainerId(int32_t findId) const {
  if (m_MyMonsters) {
    for (const auto& [id, monster] : *m_MyMonsters)
      if (monster->FindTrainerIdx(findId) >= 0) return monster;
  }
  DebugUtils::Log("Unable to find Monster with TrainerId =" + std::to_string(findId));
  return nullptr;
}

// Only owned monsters are recomputed; the opponent's keep their stats.
void MonsterInfoLibrary::RecalcAllMonsterAttrs() {
  if (!m_MyMonsters) return;
  for (const auto& [id, monster] : *m_MyMonsters)
    monster->RecalcAttributes();
}

// Classes count from 1 while the lab table counts from 0, so class 3 reads index 2, the support
// lab. The range check must stay ahead of that lookup. An empty result means no bonus, whether the
// class is out of range or no single usable lab was found.
std::vector<AILib::SovoFloat> MonsterInfoLibrary::GetLabInfo(int32_t classType) const {
  if (classType < 1 || classType > 6) {
    DebugUtils::Error("Monster class error!!!!");
    return {};
  }
  const eBuildingID lab = kLabOfClass[classType - 1];
  const std::vector<BuildingHandler*> labs =
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(lab, true);
  // Anything but exactly one lab yields no bonus: with two there is no rule for choosing or adding
  // them.
  if (labs.size() != 1) return {};
  const auto* handler = dynamic_cast<const ClassHandler*>(labs.front());
  if (!handler) return {};
  return LabList(handler->ClassBuff(), handler->BuffRatio());
}

std::vector<AILib::SovoFloat> MonsterInfoLibrary::LabList(
    const base::OrderedMap<int, std::array<float, 2>>& classBuff, float buffRatio) {
  // The list is flat, two entries per bonus, so its length is twice the number of bonuses and
  // readers must step by two. With a range of 10 to 20 and a ratio of 0.25 the value is 10 + 10 x
  // 0.25 = 12.5. The ratio is not clamped here, so one above 1 would go past the high end.
  std::vector<AILib::SovoFloat> list;
  for (const auto& [type, range] : classBuff) {
    const float low = range[0];
    const float high = range[1];
    list.push_back(AILib::SovoFloat(static_cast<float>(type)));
    list.push_back(AILib::SovoFloat(low + (high - low) * buffRatio));
  }
  return list;
}

std::string MonsterInfoLibrary::AnalyticsSummary(const MonsterInfo& monster) {
  std::string trainers;
  for (int32_t slot = 0; slot < MonsterInfo::kTrainerSlots; ++slot) {
    const std::shared_ptr<TrainerCard>& card = monster.TrainerCardAt(slot);
    // Empty slots and cards without a server record are left out, so the text can list fewer than
    // four trainers and does not tell which slot a card sits in.
    if (!card || !card->ServerData()) continue;
    const TorvProtocol::TrainerCardInfo& record = *card->ServerData();
    trainers += base::Format("ID:{0} LV:{1} Type:{2} , ", record.TrainerId, record.Level, record.Type);
  }
  // Each entry ends in a space, a comma and a space, so cutting three characters removes the last
  // separator. The size test keeps an empty text from underflowing. If the separator changes, this
  // number must change with it.
  if (trainers.size() > 2) trainers.resize(trainers.size() - 3);
  return base::Format("LV:{0} | Star:{1} | Skill_1:{2} | Skill_2:{3} | Trainers:{4}", monster.Level(),
                      monster.Stars(), monster.Skill1Level(), monster.Skill2Level(), trainers);
}

void MonsterInfoLibrary::Analy_AllMonsters() const {
  AnalyticsManager::Dictionary monsters;
  if (m_MyMonsters) {
    for (const auto& [id, monster] : *m_MyMonsters)
      monsters.emplace_back(std::to_string(id), AnalyticsSummary(*monster));
  }
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::AllMonsters, monsters);
}

// Does nothing once a monster is owned, so it cannot overwrite server data. An absent map and an
// empty one are both filled.
void MonsterInfoLibrary::DebugLoadMonsters() {
  if (m_MyMonsters && !m_MyMonsters->empty()) return;
  m_MyMonsters.emplace();
  for (int id : ConfigLib::ConfigLibInterface::Instance().GetAllMonsterIds()) {
    // The try sits inside the loop so that one id whose construction throws is skipped and the
    // rest still load. The record is built before the insertion, so a failed id leaves no entry
    // behind.
    try {
      m_MyMonsters->insert_or_assign(id, std::make_shared<MonsterInfo>(id, 1, 4, 0, 0, std::string(), false));
    } catch (const std::exception&) {
      DebugUtils::Log(base::Format("Failed to Load monster with ID={0}. Omitting from list.", id));
    }
  }
}

void MonsterInfoLibrary::SetDefMonsters(std::optional<std::vector<DefenseMonsterWithFlagData>> list) {
  m_DefenseMonsterWithFlagDataList = std::move(list);
  // Reads the member because the argument has just been moved from. An absent team and a position
  // past the end both give None, so a team of one reports its id followed by two Nones.
  auto entry = [this](size_t index) {
    const auto& team = m_DefenseMonsterWithFlagDataList;
    return team && index < team->size() ? std::to_string((*team)[index].Id) : std::string("None");
  };
  SendDefenseAnalytics(entry(0), entry(1), entry(2));
}

void MonsterInfoLibrary::ReposoneSetDefMonsters(TorvRequest& req) {
  auto& reply = NetworkGame::As<TorvProtocol::R_PvpGetMonsterDefense>(req);
  if (reply.sDefenes) {
    instance().SetDefMonsters(reply.sDefenes);
    return;
  }
  instance().SetDefMonsters(std::nullopt);
  DebugUtils::LogWithColor("PVP::No Backend DATA##", kYellow);
}

// The ids fill the command's slots in order: two ids set cP1 and cP2 and leave cP3 as the new
// command has it. The local team is replaced before the command is queued, so screens show the
// choice without waiting for the answer.
void MonsterInfoLibrary::RequestResetEquippedMonsters(const std::vector<int32_t>& ids) {
  auto command = NetworkGame::MakeRequest<TorvProtocol::R_PvpSetMonsterDefense>(&Response_SetMonsterDefense);
  std::optional<TorvProtocol::DefenseMonsterData>* slots[] = {&command->cP1, &command->cP2, &command->cP3};
  for (size_t i = 0; i < ids.size() && i < std::size(slots); ++i)
    *slots[i] = TorvProtocol::DefenseMonsterData{ids[i], 1};
  std::vector<DefenseMonsterWithFlagData> team;
  for (int32_t id : ids)
    team.push_back(DefenseMonsterWithFlagData{id, 1, std::nullopt});
  m_DefenseMonsterWithFlagDataList = std::move(team);
  NetworkGame::Queue(command);
}

void MonsterInfoLibrary::Response_SetMonsterDefense(TorvRequest& req) {
  auto& command = NetworkGame::As<TorvProtocol::R_PvpSetMonsterDefense>(req);
  if (command.sStatus != 1) {
    DebugUtils::Log("Something wrong with the set monster defense !!!");
    return;
  }
  // The ids come from the command itself, so the analytics report the team this request carried
  // even if another choice has been made locally since.
  SendDefenseAnalytics(IdOrNone(command.cP1), IdOrNone(command.cP2), IdOrNone(command.cP3));
  // The patrols follow the new team.
  PatrolManager::Instance()->Enable(false);
  PatrolManager::Instance()->Enable(true);
}
