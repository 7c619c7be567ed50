/*
 * Estimates the gold gathered for the city hall and moves it towards the player's total on
 * collection. OnUpdate hands the timing to m_Cycle, passing this object both as building and as
 * collector. UpdateRes refreshes the estimate and raises the collectable flag, and CollectRes
 * settles the gold locally, sends the harvest request and then records the gain.
 */
#include "city/buildings/kinds/CityHallHanlder.h"

#include "app/AnalyticsManager.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/AchievementManager.h"

TORV_COMPONENT(CityHallHanlder);

namespace Lib = CityLib::CityLibUtility;

void CityHallHanlder::OnDestroy() {
  m_Cycle.CollectBubble().Close();
  BuildingHandler::OnDestroy();
}

void CityHallHanlder::OnInit() {
  BuildingHandler::OnInit();
  // A hall waiting to be unveiled still works at its old level: level 4 reads row 3. A first build
  // gives 0, which UpdateLevelData ignores.
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void CityHallHanlder::GoToNormal() {
  BuildingHandler::GoToNormal();
  UpdateLevelData(Level());
}

void CityHallHanlder::UpdateLevelData(int32_t level) {
  if (level < 1) return;
  const auto* row = dynamic_cast<const ConfigLib::CityHallLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), level));
  if (!row) throw std::runtime_error("The city hall has no level row " + std::to_string(level));
  m_StorageGold = row->Storage;
  MIN_COLLECTABLE_VALUE = float(row->MinCollectV);
}

void CityHallHanlder::OnUpdate() {
  const float delta = GetScene().GetTime().DeltaTime();
  m_Cycle.Update(delta, *this, *this);
}

float CityHallHanlder::CollectableRes() {
  UpdateRes();
  return m_CollectableRes;
}

void CityHallHanlder::UpdateRes() {
  const eBuildingState state = BuildingState();
  // A hall being moved keeps counting only if it was Normal before the move. In other states the
  // last estimate stands.
  if (state != eBuildingState::Normal && state != eBuildingState::Building &&
      !(state == eBuildingState::Moving && m_StateBeforeMoving == eBuildingState::Normal))
    return;
  m_CollectableRes =
      float(Lib::ProcessEstimateGold(CityObjManager::Instance().CurCityObjDic(), ResCollecting::Now()));
  if (m_CollectableRes >= MIN_COLLECTABLE_VALUE) m_Collectable = true;
}

void CityHallHanlder::CollectRes() {
  if (m_CollectableRes <= 0 || m_Cycle.Banned()) return;
  // The local settlement and the request share one timestamp, so both refer to the same moment.
  const int32_t now = ResCollecting::Now();
  const int32_t moved = Lib::ProcessCollectGold(CityObjManager::Instance().CurCityObjDic(), now,
                                                ResCollecting::TotalWithInFlight(eResourceType::Gold),
                                                ResCollecting::LimitOf(eResourceType::Gold));
  // The limit can leave part of the gold behind, so the amount still collectable is read back from
  // storage instead of being set to zero.
  m_CollectableRes = float(Lib::GetResourceContainerLocalStorage(Data()));
  NetworkGame::RequestHarvestRes(UId(), now);
  if (m_Cycle.Settle(m_CollectableRes)) m_Collectable = false;
  // When Land reports false, neither the achievement nor the analytics record a gain.
  if (!m_Cycle.Land(*this, eResourceType::Gold, moved, static_cast<int32_t>(Sound_Gold))) return;
  if (AchievementManager* achievements = AchievementManager::Instance())
    achievements->UpdateAchievement(eAchId::CollectGold, moved, 0);
  AnalyticsManager::Instance().Gold_Gain(moved, "Collect_CityHall", "");
}

bool CityHallHanlder::ExceedLimit() {
  return ResCollecting::ExceedLimit(m_CollectableRes, GetResType());
}
