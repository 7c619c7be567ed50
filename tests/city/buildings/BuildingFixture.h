#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/economy/CityObjData.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "platform/standins/StandInNotifications.h"
#include "support/battle/ContentBattle.h"

class BuildingHandler;
class BuildingHandlerManager;
class CityStatsManager;

namespace buildingtest {

// The shipped tables and step scripts, a scene with a live city simulation, a server clock the test moves,
// two builders, a finished tutorial and a notification stand-in whose schedule a test can read.
class BuildingFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kNow = 1800000000;
  static constexpr int32_t kRoadId = 100;

  BuildingFixture();
  ~BuildingFixture() override;

  static BuildingHandlerManager& Registry();
  static CityStatsManager& Stats();

  // A building's record with its row's size and type, placed at (x, y) since kNow.
  static std::shared_ptr<CityObjData> Record(int32_t uid, eBuildingID id, int32_t level, int32_t x = 20,
                                             int32_t y = 20, eFacing facing = eFacing::East,
                                             eBuildingState state = eBuildingState::Normal);

  BuildingHandler& Make(const std::shared_ptr<CityObjData>& data, bool file = true);

  // A road tile on cell (x, y), laid on the simulation's grid as the server's city list lays it.
  static void Road(int32_t x, int32_t y);

  // Runs the city's economy twice over the filed records, gives each its row's size and type, and makes every
  // building but the roads.
  void MakeFiledBuildings();

  // Moves both clocks on and runs one frame.
  void Advance(int64_t ms);

  const std::vector<platform::StandInNotifications::Scheduled>& Scheduled() const {
    return m_Notifications.ScheduledNotifications();
  }

  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  engine::Scene m_Scene;
  engine::LogCapture m_Log;
  int64_t m_NowMs = kNow * 1000;

 private:
  engine::ServiceSet Set();

  platform::StandInNotifications m_Notifications{"token"};
  engine::SettingsStore m_Settings;
  engine::ScopedServices m_Services;
};

}  // namespace buildingtest
