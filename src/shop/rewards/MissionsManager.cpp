/*
 * Keeps the normal and daily mission lists that the server sent and applies its later replies to
 * them. GetSeverMissions sends the requests, ServerResponse replaces one category's list, and the
 * other replies update records in place or swap a rewarded mission for its follow-ups. Look-ups
 * join a record to its table row by id, level and category. An unset optional means that nothing
 * has arrived for that category yet, which differs from a list without missions. Replies end by
 * refreshing the missions screen or the status marks, so what the player sees follows the data.
 */
#include "shop/rewards/MissionsManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "shop/rewards/MissionCodes.h"
#include "ui/MenuManager.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"

#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/MissionCommands.h"
#include "shop/ShopCells.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/MissionsUI.h"

namespace {

using TorvProtocol::GeneralCardData;
using TorvProtocol::MissionsServerData;

using mission_codes::kDaily;
using mission_codes::kDoing;
using mission_codes::kFinished;
using mission_codes::kNormal;

// AllMissionsOf returns a reference, so its empty result needs an object that outlives the call.
const std::vector<ConfigLib::MissionData> kNoRows;

}  // namespace

MissionsManager::MissionsManager() {
  // The event can fire before the lists have arrived, so the handler itself checks that both are
  // loaded.
  CityStatsManager::getInst()->OnPopulationChanged.Add(this, &MissionsManager::OnPopulationValueChanged);
}

// The population subscription stays: it belongs to the manager, not to the account's missions.
void MissionsManager::Clear() {
  // A null pointer makes the next access ask the config library for the table again.
  m_NormalAllMissionsDic = nullptr;
  m_DailyAllMissionsDic = nullptr;
  // This drops the manager's share of the records. A row that still holds one keeps it alive, but
  // the manager no longer updates it.
  m_NormalMissionsServerDataList.reset();
  m_NormalMissionsHistroyDataList.reset();
  m_DailyMissionsServerDataList.reset();
  m_DailyMissionsHistroyDataList.reset();
  bRefreshUI = false;
  bRequestData = false;
  CurMissionSlot = nullptr;
}

const std::vector<ConfigLib::MissionData>& MissionsManager::NormalAllMissionsDic() {
  // Only the address is kept. The rows belong to the config library, and so do the pointers that
  // GetMissionDataByIdAndLevel hands out.
  if (!m_NormalAllMissionsDic)
    m_NormalAllMissionsDic = &ConfigLib::ConfigLibInterface::Instance().GetAllNormalMissions();
  return *m_NormalAllMissionsDic;
}

const std::vector<ConfigLib::MissionData>& MissionsManager::DailyAllMissionsDic() {
  if (!m_DailyAllMissionsDic)
    m_DailyAllMissionsDic = &ConfigLib::ConfigLibInterface::Instance().GetAllDailyMissions();
  return *m_DailyAllMissionsDic;
}

const std::vector<ConfigLib::MissionData>& MissionsManager::AllMissionsOf(int category) {
  if (category == kNormal) return NormalAllMissionsDic();
  if (category == kDaily) return DailyAllMissionsDic();
  return kNoRows;
}

// Null means that the category has no list at all, while a pointer to an unset optional means that
// its list has not arrived. Callers have to test both.
std::optional<MissionsManager::MissionList>* MissionsManager::ListOf(int category) {
  if (category == kNormal) return &m_NormalMissionsServerDataList;
  if (category == kDaily) return &m_DailyMissionsServerDataList;
  return nullptr;
}

const std::optional<MissionsManager::MissionList>* MissionsManager::ListOf(int category) const {
  // The cast lets both overloads share one choice of category. Nothing is written through it, and
  // the return type makes the result const again.
  return const_cast<MissionsManager*>(this)->ListOf(category);
}

const MissionsManager::MissionList* MissionsManager::CurrentList(int category) const {
  const std::optional<MissionList>* list = ListOf(category);
  // The first star reaches the optional, the second the list inside it, whose address is returned.
  // That address must not be kept past Clear, which destroys the list.
  return list && *list ? &**list : nullptr;
}

const MissionsManager::HistoryList* MissionsManager::HistoryOf(int category) const {
  const std::optional<HistoryList>* list = category == kNormal  ? &m_NormalMissionsHistroyDataList
                                           : category == kDaily ? &m_DailyMissionsHistroyDataList
                                                                : nullptr;
  return list && *list ? &**list : nullptr;
}

// --- loading ---------------------------------------------------------------------------------------------

void MissionsManager::GetSeverMissions(bool openScreen) {
  // Set before the early return, so the latest caller decides whether the replies open the screen,
  // even when no new request is sent.
  bRefreshUI = openScreen;
  if (bRequestData) return;  // the pending replies serve this request too
  NetworkGame::RequestGetMissionList(kNormal);
  NetworkGame::RequestGetMissionList(kDaily);
}

void MissionsManager::ServerResponse(int category, TorvProtocol::R_GetMissionList& reply) {
  // A category without a list stores nothing, yet the reply still goes on to the refreshes below.
  std::optional<MissionList>* list = ListOf(category);
  if (list) {
    MissionList records;
    // A reply without missions becomes an empty list, so the category counts as loaded from then
    // on. The records are new objects: a row filled earlier shares nothing with them until it is
    // refreshed.
    for (const MissionsServerData& record : reply.sMissions.value_or(std::vector<MissionsServerData>{}))
      records.push_back(std::make_shared<MissionsServerData>(record));
    *list = std::move(records);
    (category == kNormal ? m_NormalMissionsHistroyDataList : m_DailyMissionsHistroyDataList) =
        reply.sHistory.value_or(HistoryList{});
  }
  // The flag stays set after the first reply, so the second category's reply refreshes the screen
  // again with its own list.
  if (bRefreshUI && !bRequestData) {
    if (MissionsUI* screen = MenuManagerTorv::Instance()->CreateMenu<MissionsUI>(true)) screen->RefreshUI();
  }
  RefreshMissionStatus();
}

const ConfigLib::MissionData* MissionsManager::GetMissionDataByIdAndLevel(int id, int level, int category) {
  for (const ConfigLib::MissionData& row : AllMissionsOf(category)) {
    // Id and level together are the key, so the same id at another level is a different mission.
    // The first match wins.
    if (row.Id == id && row.Level == level) return &row;
  }
  return nullptr;
}

MissionsManager::MissionRecord MissionsManager::GetServerMissionDataByIdAndLevel(int id, int level,
                                                                                 int category) const {
  if (const MissionList* list = CurrentList(category)) {
    for (const MissionRecord& record : *list) {
      // Returns the shared record itself, not a copy, which is what lets ApplyProgress write
      // through the result.
      if (record->Id == id && record->Level == level) return record;
    }
  }
  return nullptr;
}

bool MissionsManager::IsMissionFinished(int id, int level, int category) const {
  // An absent list holds no record either, so the answer is also true before the category's first
  // reply.
  return GetServerMissionDataByIdAndLevel(id, level, category) == nullptr;
}

MissionsManager::MissionList MissionsManager::getMissionDataByType(int type) {
  MissionList found;
  for (int category : {kNormal, kDaily}) {
    const MissionList* list = CurrentList(category);
    if (!list) continue;
    for (const MissionRecord& record : *list) {
      // The type stands in the table and not in the record, so each record is joined to its row
      // first. A record without a row is left out.
      const ConfigLib::MissionData* row = GetMissionDataByIdAndLevel(record->Id, record->Level, category);
      if (row && row->TypeID == type) found.push_back(record);
    }
  }
  return found;
}

std::vector<GeneralCardData> MissionsManager::GetReward(const std::string& rewards) {
  std::vector<GeneralCardData> list;
  std::optional<std::vector<shopcells::Reward>> parsed = shopcells::MissionRewards(rewards);
  if (!parsed) {
    // An empty text passes without a warning, while any other text that does not parse is logged.
    // Both give an empty list.
    if (!rewards.empty()) DebugUtils::Warning("A mission reward that is no list: " + rewards);
    return list;
  }
  for (const shopcells::Reward& reward : *parsed)
    list.push_back({reward.id, reward.num});
  return list;
}

TorvProtocol::ResData MissionsManager::RewardResources(int id, int level, int category) {
  const ConfigLib::MissionData* row = GetMissionDataByIdAndLevel(id, level, category);
  if (!row) return {};
  return CurrencyManager::Instance()->GrantedTotals(GetReward(row->Rewards));
}

// --- progress ----------------------------------------------------------------------------------------------

void MissionsManager::Report(MISSION_TYPE type, int cond, const std::string& value) {
  // Sends the event and changes no record here. Progress shows up once SetCondsCallBack applies
  // the server's reply.
  NetworkGame::RequestMissionSetConds(int(type), cond, value);
}

void MissionsManager::ReportWhileDoing(MISSION_TYPE type) {
  for (const MissionRecord& record : getMissionDataByType(int(type))) {
    if (record->Status == kDoing) {
      Report(type, 0, "1");
      // The report names the type and not a mission, so one is enough even when several missions
      // of the type are in progress.
      return;
    }
  }
}

void MissionsManager::OnUpgradeTrainer(int level) {
  Report(MISSION_TYPE::UPGRADE_TRAINER_TO_LEVEL, 0, std::to_string(level));
}
void MissionsManager::OnPurchaseTrainer() {
  Report(MISSION_TYPE::BUY_TRAINER, 0, "1");
}
void MissionsManager::OnFacebookLogin() {
  ReportWhileDoing(MISSION_TYPE::FACEBOOK_LINK);
}
void MissionsManager::OnFacebookShare() {
  ReportWhileDoing(MISSION_TYPE::FACEBOOK_SHARE);
}
void MissionsManager::OnPveResult() {
  Report(MISSION_TYPE::COLLECT_STAR_PVE, 0, "0");
}

void MissionsManager::OnPopulationValueChanged(int32_t neoValue, int32_t oldValue, int32_t) {
  // A rise from 100 to 120 in the city mode reports "120", the new total and not the gain. A fall
  // reports nothing, and neither does a change before both lists have arrived.
  bool loaded = m_NormalMissionsServerDataList && m_DailyMissionsServerDataList;
  if (loaded && Bootstrap::sCurrentMode == eGameMode::Building && neoValue > oldValue)
    Report(MISSION_TYPE::POPULATION_REACH, 0, std::to_string(neoValue));
}

void MissionsManager::ApplyProgress(const std::optional<std::vector<MissionsServerData>>& records,
                                    int category) {
  // An unset list means that the reply carries no change for this category.
  if (!records) return;
  for (const MissionsServerData& update : *records) {
    // Unknown missions are neither added nor removed here; the read mark stays.
    if (MissionRecord held = GetServerMissionDataByIdAndLevel(update.Id, update.Level, category)) {
      // The record is shared, so a row that holds it reads the new values without being given
      // another record.
      held->CurrentValue = update.CurrentValue;
      held->Status = update.Status;
    }
  }
}

void MissionsManager::SetCondsCallBack(TorvProtocol::R_MissionSetConds& reply) {
  // A reply without success leaves the records as they were, and only the marks are refreshed.
  if (reply.sSuccess == 1) {
    ApplyProgress(reply.sNormal, kNormal);
    ApplyProgress(reply.sDaily, kDaily);
  }
  RefreshMissionStatus();
}

// --- rewards
// -------------------------------------------------------------------------------------------------

void MissionsManager::RemoveMissions(int id, int level, int category) {
  std::optional<MissionList>* list = ListOf(category);
  if (!list || !*list) return;
  // At most one record goes, and an id and level that are not in the list leave it unchanged.
  auto found = std::find_if((*list)->begin(), (*list)->end(),
                            [&](const MissionRecord& r) { return r->Id == id && r->Level == level; });
  if (found != (*list)->end()) (*list)->erase(found);
}

void MissionsManager::AddMissions(const MissionsServerData& record, int category) {
  std::optional<MissionList>* list = ListOf(category);
  if (!list) return;
  // Follow-ups may come for a category whose list is still unset. Creating it here makes the
  // category count as loaded.
  if (!*list) list->emplace();
  auto fresh = std::make_shared<MissionsServerData>(record);
  // The copy starts unread whatever the reply carried, and it goes to the front of the list.
  // Follow-ups sent as A, B therefore end up as B, A.
  fresh->Readed = 0;
  (*list)->insert((*list)->begin(), std::move(fresh));
}

void MissionsManager::CreditItems(const std::vector<GeneralCardData>& rewards) {
  CurrencyManager* currencies = CurrencyManager::Instance();
  std::vector<GeneralCardData> cards;
  for (const GeneralCardData& reward : rewards) {
    // Gold, faith, diamonds and medals come with the reply's totals; stamina and keys never travel there.
    if (reward.Id == int(eResourceType::Stamina)) {
      StaminaInfo& stamina = currencies->CurStaminaInfo();
      stamina.SetPoints(stamina.Points() + reward.Num);
    } else if (reward.Id == int(eResourceType::Key)) {
      currencies->SetKeys(currencies->Keys() + reward.Num);
    } else if (reward.Id > int(eResourceType::Key)) {
      // Ids above Key are cards. They are collected here and added after the loop, so stamina and
      // keys are already updated when the card manager is called.
      cards.push_back(reward);
    }
  }
  for (const GeneralCardData& card : cards)
    CardManager::Instance().AddCards(card);
}

void MissionsManager::GetRewardAndNewMissions(TorvProtocol::R_GetMissionReward& reply) {
  int category = reply.cCategory;
  // Removal has to come before the follow-ups. They are inserted at the front and removal takes
  // the first match, so in the other order a follow-up with the same id and level would be deleted
  // in place of the rewarded record.
  RemoveMissions(reply.cId, reply.cLevel, category);
  if (reply.sNewMission) {
    for (const MissionsServerData& record : *reply.sNewMission)
      AddMissions(record, category);
  }
  if (MissionsUI* screen = OpenScreen()) screen->RefreshUI();
  std::string items;
  // This look-up goes to the table and not to the list, so it still finds the mission after its
  // record was removed above.
  if (const ConfigLib::MissionData* row = GetMissionDataByIdAndLevel(reply.cId, reply.cLevel, category)) {
    std::vector<GeneralCardData> rewards = GetReward(row->Rewards);
    CreditItems(rewards);
    for (const GeneralCardData& reward : rewards)
      items += "Id:" + std::to_string(reward.Id) + " , Num:" + std::to_string(reward.Num) + " | ";
    // Cuts the three characters of the last separator, which leaves "Id:62 , Num:500" for a single
    // reward. With no rewards the string is empty and stays so.
    if (items.size() > 3) items.resize(items.size() - 3);
  }
  // The event is sent even without a table row, with an empty reward text.
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Mission_Complete, "Mission_ID", int64_t{reply.cId},
                                        "Mission_Category", int64_t{category}, "Mission_Level",
                                        int64_t{reply.cLevel}, "Reward_Items", items);
}

void MissionsManager::MarkRead(const MissionRecord& record, int category) {
  if (!record || record->Readed != 0) return;
  // Sent only on the change from unread to read, so repeated calls cost nothing. The local mark is
  // set at once, without waiting for an answer.
  NetworkGame::RequestSetMissionRead(category, record->Id, record->Level);
  record->Readed = 1;
  RefreshMissionStatus();
}

MissionsUI* MissionsManager::OpenScreen() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus->IsMenuEnabled<MissionsUI>() ? menus->FindMenu<MissionsUI>() : nullptr;
}

void MissionsManager::HideScreen() {
  if (MissionsUI* screen = MenuManagerTorv::Instance()->FindMenu<MissionsUI>()) screen->SetVisible(false);
}

void MissionsManager::CloseScreen() {
  MenuManagerTorv::Instance()->CloseMenu<MissionsUI>();
}

void MissionsManager::RefreshMissionStatus() {
  // Either screen may be absent, so each is looked up and refreshed independently of the other.
  if (MissionsUI* screen = OpenScreen()) screen->RefreshStatus();
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->RefershMissionStatus();
}

bool MissionsManager::HasFinishedMission() const {
  for (int category : {kNormal, kDaily}) {
    if (const MissionList* list = CurrentList(category)) {
      for (const MissionRecord& record : *list) {
        if (record->Status == kFinished) return true;
      }
    }
  }
  return false;
}

bool MissionsManager::HasNewMission() const {
  // A finished mission takes precedence, so the two marks exclude each other.
  if (HasFinishedMission()) return false;
  for (int category : {kNormal, kDaily}) {
    if (const MissionList* list = CurrentList(category)) {
      for (const MissionRecord& record : *list) {
        if (record->Readed == 0) return true;
      }
    }
  }
  return false;
}
