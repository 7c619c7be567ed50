/*
 * Gathers faith in a shrine and hands it to the player. Each frame OnUpdate advances the bubble's
 * delay and the shared cycle, which calls back into UpdateRes at intervals to store the economy
 * library's estimate and mark the shrine collectable once enough is there. CollectRes then
 * collects in the local city data, reports the harvest to the server and lets the cycle settle the
 * bubble and launch the icons. Only an emptying collection clears the mark and restarts the delay.
 */
#include "city/buildings/kinds/ShrineHandler.h"

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ServedHouses.h"
#include "city/economy/BuffTable.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "render/GlobalObjs.h"
#include "shop/rewards/AchievementManager.h"

TORV_COMPONENT(ShrineHandler);

namespace Lib = CityLib::CityLibUtility;

void ShrineHandler::OnDestroy() {
  // The bubble's panel was given this shrine as its collector, so it is closed along with it.
  m_Cycle.CollectBubble().Close();
  BuffHanlder::OnDestroy();
}

void ShrineHandler::OnInit() {
  BuffHanlder::OnInit();
  // In ReadyToNormal the values of the level below still apply; GoToNormal loads those of the new
  // level. At level 1 this passes 0, which UpdateLevelData raises to 1.
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void ShrineHandler::GoToNormal() {
  UpdateLevelData(Level());
  BuffHanlder::GoToNormal();
}

void ShrineHandler::UpdateLevelData(int32_t level) {
  const int32_t at = level < 1 ? 1 : level;
  const auto* row = dynamic_cast<const ConfigLib::ShrineLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), at));
  if (!row) throw std::runtime_error("The shrine has no level row " + std::to_string(at));
  m_StorageFaith = row->Storage;
  MIN_COLLECTABLE_VALUE = row->MinCollectV;
}

void ShrineHandler::OnUpdate() {
  const float delta = GetScene().GetTime().DeltaTime();
  // Advanced before the cycle runs, because UpdateRes tests this timer from inside it.
  m_ShowCollectIconTimer += delta;
  m_Cycle.Update(delta, *this, *this);
}

// Makes a fresh estimate, so a mere query can also mark the shrine collectable.
float ShrineHandler::CollectableRes() {
  UpdateRes();
  return m_CollectableRes;
}

int32_t ShrineHandler::ProductionRate() const {
  return Lib::GetShrineFaithProductionRate(CityObjManager::Instance().CurCityObjDic(), Data(),
                                           ResCollecting::Now());
}

void ShrineHandler::UpdateRes() {
  const eBuildingState state = BuildingState();
  // In other states, such as a move begun from a state other than Normal, the last amount simply
  // stays.
  if (state != eBuildingState::Normal && state != eBuildingState::Building &&
      !(state == eBuildingState::Moving && m_StateBeforeMoving == eBuildingState::Normal))
    return;
  m_CollectableRes = float(Lib::ProcessEstimateFaithShrine(CityObjManager::Instance().CurCityObjDic(), UId(),
                                                           ResCollecting::Now()));
  // This only ever sets the mark: with a minimum of 100, an estimate of 99 leaves it as it was and
  // 100 sets it.
  if (m_ShowCollectIconTimer >= SHOW_COLLECT_ICON_INTERVAL &&
      m_CollectableRes >= float(MIN_COLLECTABLE_VALUE))
    m_Collectable = true;
}

void ShrineHandler::CollectRes() {
  // Tests the amount from the last estimate or collection; nothing is estimated anew here.
  if (m_CollectableRes <= 0 || m_Cycle.Banned()) return;
  // One reading of the clock serves both the local collection and the request, so both refer to
  // the same second.
  const int32_t now = ResCollecting::Now();
  const int32_t moved = Lib::ProcessCollectFaithShrine(CityObjManager::Instance().CurCityObjDic(), UId(), now,
                                                       ResCollecting::TotalWithInFlight(eResourceType::Faith),
                                                       ResCollecting::LimitOf(eResourceType::Faith));
  m_CollectableRes = float(Lib::GetResourceContainerLocalStorage(Data()));
  NetworkGame::RequestHarvestRes(UId(), now);
  // If 30 faith stays behind, Settle warns and returns false, so the shrine remains collectable,
  // yet the part that moved still lands below.
  if (m_Cycle.Settle(m_CollectableRes)) {
    m_Collectable = false;
    m_ShowCollectIconTimer = 0;
  }
  DebugUtils::LogWithColor(base::Format("GetRes: {0}, RemainRes: {1}", moved, m_CollectableRes),
                           engine::Color{0, 1, 0, 1});
  // The achievement and the analytics count only collections that moved at least 1 faith.
  if (!m_Cycle.Land(*this, eResourceType::Faith, moved, static_cast<int32_t>(Sound_Faith))) return;
  if (AchievementManager* achievements = AchievementManager::Instance())
    achievements->UpdateAchievement(eAchId::CollectFaith, moved, 0);
  AnalyticsManager::Instance().Faith_Gain(moved, "Collect_Shrine", "");
}

void ShrineHandler::OutputData(int32_t /*timeSec*/) const {
  const CityObjData& data = Data();
  std::string text;
  const auto add = [&text](const char* title, const std::vector<int32_t>& values) {
    text += title;
    text += "\n";
    for (int32_t value : values)
      text += std::to_string(value) + " ";
    text += "\n";
  };
  add("buffinfo: ", data.m_BuffData);
  add("happiness: ", data.m_HappinessData);
  add("gold: ", data.m_GoldData);
  add("faithHouse: ", data.m_FaithHouseData);
  add("resource container: ", data.m_ResourceContainerData);
  DebugUtils::Error(text);
}

bool ShrineHandler::ExceedLimit() {
  // Uses the stored amount, which after a partial collection is what was left behind.
  return ResCollecting::ExceedLimit(m_CollectableRes, GetResType());
}

void ShrineHandler::ShowAoeEffect(bool forceToShow) {
  // Unless forced, a repeated call at the same spot and facing changes nothing.
  m_Preview.Show(*this, m_AoeType, m_AoeReceiverBId, RotAoeSize(MyTransform().LocalRotation()), forceToShow);
}
