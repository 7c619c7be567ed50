/*
 * Tracks the supplies a factory has produced, offers them through a bubble and adds them to the
 * player's total on collection. OnUpdate runs UpdateRes at intervals in building mode; that
 * refreshes the estimate and shows the bubble once the amount and the waiting time both suffice.
 * CollectRes settles against the supply limit and restarts that wait when the factory is emptied.
 * The class also receives area buffs, held by type and source building.
 */
#include "city/buildings/kinds/FactoryHandler.h"

#include <algorithm>
#include <limits>

#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "net/facade/NetworkGame.h"

TORV_COMPONENT(FactoryHandler);

namespace Lib = CityLib::CityLibUtility;

void FactoryHandler::OnDestroy() {
  m_ResCollectUIHandler.Close();
  HideBuffIcon();
  BuffHanlder::OnDestroy();
}

void FactoryHandler::ClearBuff() {
  // This one key decides which buffs the factory accepts: AddBuff and RemoveBuff ignore any type
  // that is not in the map.
  m_AoeBuffDic = AoeBuffDic{{eBuildingAoeType::ProductionSupplies, {}}};
}

void FactoryHandler::AddBuff(eBuildingAoeType type, int32_t uId, int32_t value) {
  // Values are stored by source uid, so adding the same source again replaces its value instead of
  // stacking it.
  if (auto found = m_AoeBuffDic.find(type); found != m_AoeBuffDic.end()) found->second[uId] = value;
}

void FactoryHandler::RemoveBuff(eBuildingAoeType type, int32_t uId) {
  if (auto found = m_AoeBuffDic.find(type); found != m_AoeBuffDic.end()) found->second.erase(uId);
}

void FactoryHandler::ShowBuffIcon(eBuildingAoeType type, int32_t value) {
  m_BuffIconUIHandler.Show(Object(), type, value);
}

void FactoryHandler::HideBuffIcon() {
  m_BuffIconUIHandler.Hide();
}

FloatUIHandlerBase* FactoryHandler::BuffIcon() const {
  return m_BuffIconUIHandler.Panel();
}

void FactoryHandler::OnInit() {
  BuffHanlder::OnInit();
  ClearBuff();
  UpdateLevelData(BuildingState() == eBuildingState::ReadyToNormal ? Level() - 1 : Level());
}

void FactoryHandler::GoToNormal() {
  UpdateLevelData(Level());
  BuffHanlder::GoToNormal();
}

// BuffHanlder calls its own non-virtual UpdateLevelData, so this one has to be called separately
// in OnInit and GoToNormal. Levels below 1 read row 1.
void FactoryHandler::UpdateLevelData(int32_t level) {
  const int32_t at = level < 1 ? 1 : level;
  const auto* row = dynamic_cast<const ConfigLib::FactoryLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), at));
  if (!row) throw std::runtime_error("The factory has no level row " + std::to_string(at));
  m_ProductionRateBase = row->Production;
  m_StorageSupplies = row->Storage;
  // The bubble waits for a tenth of the storage, but at least 1: a storage of 500 asks for 50,
  // while 5 divides down to 0 and is raised to 1.
  MIN_COLLECTABLE_VALUE = std::clamp(row->Storage / 10, 1, std::numeric_limits<int32_t>::max());
}

void FactoryHandler::OnUpdate() {
  const float delta = GetScene().GetTime().DeltaTime();
  m_ShowCollectIconTimer += delta;
  m_IntervalTimer += delta;
  // The timers run on in other modes, so an update that fell due there happens on the first frame
  // back in building mode.
  if (!ResCollecting::InBuildingMode()) return;
  if (m_IntervalTimer >= kUpdateInterval) {
    m_IntervalTimer = 0;
    UpdateRes();
  }
}

float FactoryHandler::CollectableRes() {
  UpdateRes();
  return m_CollectableRes;
}

int32_t FactoryHandler::ProductionRate() const {
  return Lib::GetFactorySupplyProductionRate(Data());
}

// The index counts from behind the list's head entries. An empty list answers 0, and one too short
// for a head and one full record answers -1.
int32_t FactoryHandler::GetSupplyData(int32_t index) const {
  const std::vector<int32_t>& list = Data().m_SupplyData;
  if (list.empty()) return 0;
  if (list.size() < size_t(DATA_HEAD_SIZE + DATA_INFO_SIZE)) return -1;
  return list.at(size_t(DATA_HEAD_SIZE + index));
}

void FactoryHandler::UpdateRes() {
  const eBuildingState state = BuildingState();
  if (state != eBuildingState::Normal && state != eBuildingState::Building &&
      !(state == eBuildingState::Moving && m_StateBeforeMoving == eBuildingState::Normal))
    return;
  m_CollectableRes = float(
      Lib::ProcessEstimateSupply(CityObjManager::Instance().CurCityObjDic(), UId(), ResCollecting::Now()));
  // The timer starts again when the factory is emptied, so the bubble stays away for a while even
  // if the minimum is soon reached.
  if (m_ShowCollectIconTimer >= SHOW_COLLECT_ICON_INTERVAL &&
      m_CollectableRes >= float(MIN_COLLECTABLE_VALUE)) {
    m_Collectable = true;
    // A blocked bubble is only hidden; the factory stays collectable, and a later update shows the
    // bubble once nothing blocks it.
    if (ResCollecting::BubbleBlocked()) {
      m_ResCollectUIHandler.Hide();
    } else {
      m_ResCollectUIHandler.Show(*this, *this);
    }
  }
}

void FactoryHandler::CollectRes() {
  if (m_CollectableRes <= 0) return;
  CurrencyManager& totals = *CurrencyManager::Instance();
  const int32_t now = ResCollecting::Now();
  const int32_t moved = Lib::ProcessCollectSupply(CityObjManager::Instance().CurCityObjDic(), UId(), now,
                                                  ResCollecting::TotalWithInFlight(eResourceType::Supplies),
                                                  totals.SuppliesLimit);
  // The total goes up at once by what was moved, before the request is sent.
  totals.SetSupplies(totals.Supplies() + moved);
  m_CollectableRes = float(Lib::GetFactoryLocalStorage(Data()));
  NetworkGame::RequestHarvestRes(UId(), now);
  // Supplies left after settling did not fit under the limit, so the player is warned and the
  // bubble and collectable flag stay.
  if (m_CollectableRes > 0) {
    ResCollecting::WarnStorageFull();
  } else {
    m_Collectable = false;
    m_ShowCollectIconTimer = 0;
    m_ResCollectUIHandler.Hide();
  }
  // A collection that moved nothing shows no gain popup.
  if (moved < 1) return;
  FloatUIHandlerBase* panel =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::ResGain, &Object());
  if (auto* gain = dynamic_cast<ScreenHandler_ResGainUI*>(panel)) {
    gain->SetResCollector(static_cast<int>(eResourceType::Supplies), static_cast<int>(moved));
    gain->ShowScreen();
  } else if (panel) {
    // A panel of an unexpected type is closed, so it does not stay open without content.
    panel->CloseScreen();
  }
}

bool FactoryHandler::ExceedLimit() {
  return ResCollecting::ExceedLimit(m_CollectableRes, GetResType());
}
