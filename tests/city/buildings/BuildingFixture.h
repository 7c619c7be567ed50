#pragma once

#include <gtest/gtest.h>

#include <memory>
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
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "platform/standins/StandInNotifications.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace buildingtest {

// The shipped tables and step scripts, a scene with a live city simulation, a server clock the test moves,
// two builders, a finished tutorial and a notification stand-in whose schedule a test can read.
class BuildingFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kNow = 1800000000;
  static constexpr int32_t kRoadId = 100;

  BuildingFixture() : m_Services(Set()) {
    engine::WallClock::SetSource([this] { return m_NowMs; });
    GameTime::SetServerTime(static_cast<int32_t>(kNow));
    Bootstrap::sCurrentMode = eGameMode::Building;
    SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
    host.Reset(AILib::eSovoPeerType::SinglePlayer, std::make_unique<SovoPlatform_GamePlay>(), false);
    AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    NotificationManager::Instance()->Init();
    CityStatsManager::getInst()->Reset();
    CityStatsManager::getInst()->SetConstructionMax(2);
    CityStatsManager::getInst()->SetConstructionIdle(2);
  }
  ~BuildingFixture() override {
    Registry().Reset();
    CityStatsManager::getInst()->Reset();
    TutorialManager::Instance()->Reset();
    engine::WallClock::SetSource(nullptr);
  }

  static BuildingHandlerManager& Registry() { return BuildingHandlerManager::instance(); }
  static CityStatsManager& Stats() { return *CityStatsManager::getInst(); }

  static std::shared_ptr<CityObjData> Record(int32_t uid, eBuildingID id, int32_t level, int32_t x = 20,
                                             int32_t y = 20, eFacing facing = eFacing::East,
                                             eBuildingState state = eBuildingState::Normal) {
    auto data = std::make_shared<CityObjData>();
    data->UId = uid;
    data->BId = static_cast<int32_t>(id);
    data->Level = level;
    data->Pos = Dimension2D(x, y);
    data->Ori = facing;
    data->CurState = state;
    data->StateStartTime = kNow * 1000;
    if (const ConfigLib::BuildingCommonData* row =
            ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(data->BId)) {
      data->Size = Dimension2D(row->Size.x, row->Size.y);
      data->BuildingType = static_cast<eBuildingType>(row->LogicType);
    }
    return data;
  }

  BuildingHandler& Make(const std::shared_ptr<CityObjData>& data, bool file = true) {
    BuildingHandler* made = Registry().CreateBuildingByData(data, file);
    if (!made) throw std::runtime_error("no building for " + data->ToString());
    return *made;
  }

  // Runs the city's economy twice over the filed records, gives each its row's size and type, and makes every
  // building but the roads.
  void MakeFiledBuildings() {
    CityObjDic& city = CityObjManager::Instance().MyCityObjDic();
    CityLib::CityLibUtility::ProcessAll(city, static_cast<int32_t>(kNow));
    CityLib::CityLibUtility::ProcessAll(city, static_cast<int32_t>(kNow));
    for (auto& [uid, record] : city) {
      if (const ConfigLib::BuildingCommonData* row =
              ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(record->BId)) {
        record->Size = Dimension2D(row->Size.x, row->Size.y);
        record->BuildingType = static_cast<eBuildingType>(row->LogicType);
      }
      if (record->BId != kRoadId) Make(record);
    }
  }

  // Moves both clocks on and runs one frame.
  void Advance(int64_t ms) {
    m_NowMs += ms;
    m_Scene.Frame(1.0f / 30);
  }

  const std::vector<platform::StandInNotifications::Scheduled>& Scheduled() const {
    return m_Notifications.ScheduledNotifications();
  }

  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  engine::Scene m_Scene;
  engine::LogCapture m_Log;
  int64_t m_NowMs = kNow * 1000;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.notifications = &m_Notifications;
    set.settings = &m_Settings;
    return set;
  }
  platform::StandInNotifications m_Notifications{"token"};
  engine::SettingsStore m_Settings;
  engine::ScopedServices m_Services;
};

}  // namespace buildingtest
