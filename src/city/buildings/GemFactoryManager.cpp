/*
 * Keeps the slot records of the gem factories and starts crafting in them. ParseDataFromServer
 * replaces the records but leaves the slot states out; UpdateGemData must then run for a factory
 * before CraftGem can find an empty slot. Crafting changes the record at once and sends the
 * request, and CreateGemCallback later puts the server's start times over the local ones. The same
 * map also drives the stepping from one factory's screen to the next.
 */
#include "city/buildings/GemFactoryManager.h"

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"

namespace {

// A list from the server made exactly five long: missing entries are 0, extra ones are dropped.
template <class T>
std::vector<T> FiveOf(const std::optional<std::vector<T>>& list) {
  // Starting from five zeros lets callers index slots 0 to 4 unchecked: {7, 8} becomes {7, 8, 0,
  // 0, 0}, and an absent list gives all zeros.
  std::vector<T> five(GemFactoryManager::SLOT_NUM, T{0});
  if (!list) return five;
  for (size_t i = 0; i < five.size() && i < list->size(); ++i)
    five[i] = (*list)[i];
  return five;
}

int32_t GemTime(int32_t gemId) {
  return ConfigLib::ConfigLibInterface::Instance().GetGemTime(gemId);
}

}  // namespace

GemFactoryManager* GemFactoryManager::Instance() {
  static GemFactoryManager* made = DataManagerBase::Make<GemFactoryManager>();  // lives for the whole run
  return made;
}

// Old records leave the map here, so a raw pointer from GetGemFactoryData must not be kept across
// this call; GemFactoryRecord shares ownership for that. If a uid comes twice, the later entry
// wins.
void GemFactoryManager::ParseDataFromServer(const std::vector<GemFactoryData>& datas) {
  m_AllGemDatas.clear();
  for (const GemFactoryData& data : datas) {
    GemFactoryData record;
    record.BUId = data.BUId;
    // StartTime and Slots are optional in the record. They are filled here and in UpdateGemData,
    // which is why the other methods dereference them without a check.
    record.StartTime = FiveOf(data.StartTime);
    record.Slots = FiveOf(data.Slots);
    record.TotalTime.assign(SLOT_NUM, 0);
    for (int i = 0; i < SLOT_NUM; ++i) {
      const int32_t gem = record.Slots->at(i);
      // A gem id below 1 means an empty slot, which keeps a making time of 0.
      if (gem >= 1) record.TotalTime.at(i) = GemTime(gem);
    }
    m_AllGemDatas.insert_or_assign(record.BUId, std::make_shared<GemFactoryData>(std::move(record)));
  }
}

bool GemFactoryManager::CraftingDone(const GemFactoryData& data, int slot, int64_t now) {
  // The end second itself counts as done: started at 1000 with 60 seconds to make, the gem is
  // finished from 1060 on.
  return now >= data.StartTime->at(slot) + int64_t(data.TotalTime.at(slot));
}

eGemSlotState GemFactoryManager::SlotStateAt(const GemFactoryData& data, int slot, int32_t unlockSlotNum,
                                             int64_t now) {
  // The lock is tested before the content, so a slot beyond the open ones reads as Locked even if
  // it holds a gem. With 3 open slots, 0 to 2 are usable and 3 and 4 are locked.
  if (slot >= unlockSlotNum) return eGemSlotState::Locked;
  if (data.Slots->at(slot) < 1) return eGemSlotState::Empty;
  return CraftingDone(data, slot, now) ? eGemSlotState::Finished : eGemSlotState::Crafting;
}

void GemFactoryManager::UpdateGemData(int32_t bUId, int32_t unlockSlotNum, int32_t unlockGemNum) {
  const int64_t now = GameTime::GetSecTime();
  if (auto found = m_AllGemDatas.find(bUId); found != m_AllGemDatas.end()) {
    // A known record is changed in place, so holders of its shared pointer see the new states.
    GemFactoryData& record = *found->second;
    record.SlotState.assign(SLOT_NUM, eGemSlotState::Empty);
    for (int i = 0; i < SLOT_NUM; ++i)
      record.SlotState.at(i) = SlotStateAt(record, i, unlockSlotNum, now);
    record.GemUnlockedNum = unlockGemNum;
    return;
  }
  // No record is created for a uid below 1.
  if (bUId < 1) return;
  GemFactoryData record;
  record.BUId = bUId;
  record.GemUnlockedNum = unlockGemNum;
  record.StartTime = std::vector<int64_t>(SLOT_NUM, 0);
  record.Slots = std::vector<int32_t>(SLOT_NUM, 0);
  record.TotalTime.assign(SLOT_NUM, 0);
  record.SlotState.assign(SLOT_NUM, eGemSlotState::Empty);
  // A negative count is raised to 0, since at() would throw on a negative index. A count of 2
  // locks slots 2 to 4; 5 or more locks none.
  for (int i = unlockSlotNum < 0 ? 0 : unlockSlotNum; i < SLOT_NUM; ++i)
    record.SlotState.at(i) = eGemSlotState::Locked;
  m_AllGemDatas.insert_or_assign(bUId, std::make_shared<GemFactoryData>(std::move(record)));
}

GemFactoryData* GemFactoryManager::GetGemFactoryData(int32_t bUId) {
  return GemFactoryRecord(bUId).get();
}

std::shared_ptr<GemFactoryData> GemFactoryManager::GemFactoryRecord(int32_t bUId) const {
  auto found = m_AllGemDatas.find(bUId);
  return found == m_AllGemDatas.end() ? nullptr : found->second;
}

// Relies on the stored slot states, without working them out again from the clock. The gem id and
// its cost are not checked here.
int32_t GemFactoryManager::CraftGem(int32_t bUId, int32_t gemId) {
  GemFactoryData* record = GetGemFactoryData(bUId);
  if (!record) return -1;
  int32_t slot = -1;
  // The second bound covers a record whose states UpdateGemData has not filled yet: no slot is
  // found and the result is -1.
  for (int i = 0; i < SLOT_NUM && i < int(record->SlotState.size()); ++i) {
    if (record->SlotState[i] == eGemSlotState::Empty) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return -1;
  record->Slots->at(slot) = gemId;
  // The local clock stands in until the reply arrives, so the countdown can begin at once.
  record->StartTime->at(slot) = GameTime::GetSecTime();
  record->TotalTime.at(slot) = GemTime(gemId);
  record->SlotState.at(slot) = eGemSlotState::Crafting;
  // The request carries only the new gem, not the whole record: a gem put in slot 2 is sent as {0,
  // 0, gemId, 0, 0}.
  std::vector<int32_t> slots(SLOT_NUM, 0);
  slots.at(slot) = gemId;
  NetworkGame::RequestCreateGem(bUId, slots);
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::CraftGem, -1);
  return slot;
}

void GemFactoryManager::CreateGemCallback(int32_t bUId, const std::vector<int64_t>& startTime) {
  GemFactoryData* record = GetGemFactoryData(bUId);
  if (!record) return;
  for (int i = 0; i < SLOT_NUM && i < int(startTime.size()); ++i) {
    // A 0 leaves that slot's local start time as it is. The slot states are not touched.
    if (startTime[i] > 0) record->StartTime->at(i) = startTime[i];
  }
}

void GemFactoryManager::SwitchGemFactory(int32_t curBUId, bool next) {
  if (BuildingHandler* factory = NeighbourGemFactory(curBUId, next))
    BuildingHandlerManager::instance().SwitchGemFactoryUI(*factory);
}

BuildingHandler* GemFactoryManager::NeighbourGemFactory(int32_t curBUId, bool next) const {
  // Only the working factories of the player's own city take part: records of factories that are not on
  // the map (a visited city, one still being built) would open nothing and stop the stepping there.
  if (Bootstrap::sCurrentMode != eGameMode::Building) return nullptr;
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  std::vector<BuildingHandler*> factories;
  for (const auto& [uid, record] : m_AllGemDatas) {
    BuildingHandler* building = registry.GetHandler(uid);
    if (building && building->BId() == static_cast<int32_t>(eBuildingID::GemFactory) &&
        building->InFunction())
      factories.push_back(building);
  }
  if (factories.empty()) return nullptr;
  // If curBUId is not among the working factories, index stays -1: next then gives the first one,
  // and previous goes to -2 and wraps to the last. With a single factory, both directions return
  // that same one.
  int index = -1;
  for (int i = 0; i < int(factories.size()); ++i) {
    if (factories[i]->UId() == curBUId) index = i;
  }
  index += next ? 1 : -1;
  if (index < 0) index = int(factories.size()) - 1;
  if (index >= int(factories.size())) index = 0;
  return factories.at(index);
}
