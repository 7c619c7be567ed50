/*
 * Prepares a single-player city for the building tests and offers them short ways to fill it. The
 * constructor sets the clock, game mode, city level, tutorial and builder counts before a test
 * body runs, and the destructor clears the shared singletons a test is likely to have changed.
 * Records come from Record or from the city's own dictionary, take their size and type from the
 * buildings table, and become handlers through Make.
 */
#include "city/buildings/BuildingFixture.h"

#include <stdexcept>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/notifications/NotificationManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace buildingtest {
namespace {

// The row's size and logic type onto a record, when the buildings table has its id.
void FillFromRow(CityObjData& data) {
  // A record whose id has no row keeps the size and type it came with.
  if (const ConfigLib::BuildingCommonData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(data.BId)) {
    data.Size = Dimension2D(row->Size.x, row->Size.y);
    data.BuildingType = static_cast<eBuildingType>(row->LogicType);
  }
}

}  // namespace

BuildingFixture::BuildingFixture() : m_Services(Set()) {
  // The source reads m_NowMs on every call, which is how Advance moves the time. It captures this
  // fixture, so the destructor has to remove it.
  engine::WallClock::SetSource([this] { return m_NowMs; });
  GameTime::SetServerTime(static_cast<int32_t>(kNow));
  Bootstrap::sCurrentMode = eGameMode::Building;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  // The host is reset before the level is loaded because LoadLevel is given the host's context
  // object.
  host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
  AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
  // With the tutorial finished, buildings are not held back by its steps.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  NotificationManager::Instance()->Init();
  CityStatsManager::getInst()->Reset();
  CityStatsManager::getInst()->SetConstructionMax(2);
  CityStatsManager::getInst()->SetConstructionIdle(2);
}

// Buildings are dropped first, while the stats and the test clock are still in place. The clock
// source goes last, since it points into this object.
BuildingFixture::~BuildingFixture() {
  Registry().Reset();
  CityStatsManager::getInst()->Reset();
  TutorialManager::Instance()->Reset();
  engine::WallClock::SetSource(nullptr);
}

BuildingHandlerManager& BuildingFixture::Registry() {
  return BuildingHandlerManager::instance();
}

CityStatsManager& BuildingFixture::Stats() {
  return *CityStatsManager::getInst();
}

std::shared_ptr<CityObjData> BuildingFixture::Record(int32_t uid, eBuildingID id, int32_t level, int32_t x,
                                                     int32_t y, eFacing facing, eBuildingState state) {
  auto data = std::make_shared<CityObjData>();
  data->UId = uid;
  data->BId = static_cast<int32_t>(id);
  data->Level = level;
  data->Pos = Dimension2D(x, y);
  data->Ori = facing;
  data->CurState = state;
  // kNow is in seconds and this field in milliseconds, so the state begins at the test's starting
  // time.
  data->StateStartTime = kNow * 1000;
  // Comes after BId is set, because the table row is looked up by it.
  FillFromRow(*data);
  return data;
}

void BuildingFixture::Road(int32_t x, int32_t y) {
  CityObjData road;
  // Derives the uid from the cell, so (3, 4) becomes 1304. It stays unique while y is below 100:
  // (1, 100) and (2, 0) would both give 1200.
  road.UId = 1000 + x * 100 + y;
  road.BId = kRoadId;
  road.Level = 1;
  road.Pos = Dimension2D(x, y);
  road.Var = "0000";
  CityObjManager::Instance().CreateRoadByData(road);
}

BuildingHandler& BuildingFixture::Make(const std::shared_ptr<CityObjData>& data, bool file) {
  BuildingHandler* made = Registry().CreateBuildingByData(data, file);
  // Throwing ends the test with the record's text, and callers can use the reference without a
  // null check.
  if (!made) throw std::runtime_error("no building for " + data->ToString());
  return *made;
}

void BuildingFixture::MakeFiledBuildings() {
  CityObjDic& city = CityObjManager::Instance().MyCityObjDic();
  CityLib::CityLibUtility::ProcessAll(city, static_cast<int32_t>(kNow));
  CityLib::CityLibUtility::ProcessAll(city, static_cast<int32_t>(kNow));
  // Runs after the processing passes, so handlers are made from records already brought up to
  // kNow. Roads have their row copied too but get no handler.
  for (auto& [uid, record] : city) {
    FillFromRow(*record);
    if (record->BId != kRoadId) Make(record);
  }
}

// The clock moves before the frame so that the frame sees the new time. The scene steps 1/30 s
// whatever ms is: Advance(60000) is a minute on the clock but a single short frame.
void BuildingFixture::Advance(int64_t ms) {
  m_NowMs += ms;
  m_Scene.Frame(1.0f / 30);
}

// The set holds pointers to this fixture's members, so it must not be used after the fixture is
// gone.
engine::ServiceSet BuildingFixture::Set() {
  engine::ServiceSet set;
  set.notifications = &m_Notifications;
  set.settings = &m_Settings;
  return set;
}

}  // namespace buildingtest
