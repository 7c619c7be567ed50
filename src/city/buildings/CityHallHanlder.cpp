/*
 * Keeps an estimate of the gold waiting in the city hall, offers it through a bubble and moves it
 * to the player on collection. The level row sets the storage and the smallest amount worth
 * offering, and OnUpdate refreshes the estimate on a timer. UpdateRes raises m_Collectable, and
 * CollectRes lowers it once the hall is empty.
 */
#include "city/buildings/CityHallHanlder.h"

#include "app/AnalyticsManager.h"
#include "city/buildings/ResFlyIcon.h"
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
  m_ResCollectUIHandler.Close();
  BuildingHandler::OnDestroy();
}

void CityHallHanlder::OnInit() {
  BuildingHandler::OnInit();
  // A hall still waiting to be unveiled works with the row of the level before: at level 3 it uses
  // row 2 until GoToNormal loads row 3. At level 1 this gives 0, which UpdateLevelData ignores.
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
  // The cast also yields null for a row of another building kind, so that ends here as well as a
  // missing row.
  if (!row) throw std::runtime_error("The city hall has no level row " + std::to_string(level));
  m_StorageGold = row->Storage;
  MIN_COLLECTABLE_VALUE = float(row->MinCollectV);
}

void CityHallHanlder::OnUpdate() {
  const float delta = GetScene().GetTime().DeltaTime();
  // Time is counted outside building mode too, so the estimate may be refreshed in the first frame
  // after returning.
  m_IntervalTimer += delta;
  if (!ResCollecting::InBuildingMode()) return;
  if (m_IntervalTimer >= kUpdateInterval) {
    m_IntervalTimer = 0;
    UpdateRes();
  }
  if (m_BanCollect) {
    m_CollectTimer += delta;
    if (m_CollectTimer > kBanTime) m_BanCollect = false;
  }
  if (m_Collectable && !ResCollecting::BubbleBlocked()) {
    m_ResCollectUIHandler.Show(*this, *this);
  } else {
    m_ResCollectUIHandler.Hide();
  }
}

float CityHallHanlder::CollectableRes() {
  UpdateRes();
  return m_CollectableRes;
}

void CityHallHanlder::UpdateRes() {
  const eBuildingState state = BuildingState();
  // A hall being moved counts only if it was in the normal state before. In the other states the
  // last estimate stands.
  if (state != eBuildingState::Normal && state != eBuildingState::Building &&
      !(state == eBuildingState::Moving && m_StateBeforeMoving == eBuildingState::Normal))
    return;
  m_CollectableRes =
      float(Lib::ProcessEstimateGold(CityObjManager::Instance().CurCityObjDic(), ResCollecting::Now()));
  if (m_CollectableRes >= MIN_COLLECTABLE_VALUE) m_Collectable = true;
}

void CityHallHanlder::CollectRes() {
  if (m_CollectableRes <= 0 || m_BanCollect) return;
  const int32_t moved = Lib::ProcessCollectGold(
      CityObjManager::Instance().CurCityObjDic(), ResCollecting::Now(),
      ResCollecting::TotalWithInFlight(eResourceType::Gold), ResCollecting::LimitOf(eResourceType::Gold));
  // What is left in the hall becomes the new amount. A remainder leaves m_Collectable as it was,
  // so the bubble can stay.
  m_CollectableRes = float(Lib::GetResourceContainerLocalStorage(Data()));
  NetworkGame::RequestHarvestRes(UId());
  if (m_CollectableRes > 0) {
    ResCollecting::WarnStorageFull();
  } else {
    m_Collectable = false;
    m_ResCollectUIHandler.Hide();
  }
  // With nothing moved there is no sound, flying icon, pause or achievement progress; the harvest
  // request has already been sent by then.
  if (moved < 1) return;
  ResCollecting::PlayCollectSound(static_cast<int32_t>(Sound_Gold));
  ResFlyIcon::Launch(MyTransform().Position(), static_cast<int32_t>(eResourceType::Gold), moved, false);
  // Further collecting is refused until OnUpdate has counted more than kBanTime, which it does
  // only in building mode.
  m_BanCollect = true;
  m_CollectTimer = 0;
  if (AchievementManager* achievements = AchievementManager::Instance())
    achievements->UpdateAchievement(eAchId::CollectGold, moved, 0);
  AnalyticsManager::Instance().Gold_Gain(moved, "Collect_CityHall", "");
}

bool CityHallHanlder::ExceedLimit() {
  // Judges the last estimate as it stands, whereas CollectableRes refreshes it first.
  return ResCollecting::ExceedLimit(m_CollectableRes, GetResType());
}
