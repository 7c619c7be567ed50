#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "datatables/TableFilesFixture.h"
#include "engine/scene/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "platform/FileSettingsStore.h"
#include "platform/standins/StandInNotifications.h"
#include "platform/standins/StandInStore.h"

class TorvRequest;
enum class eGameMode : int32_t;

namespace shoptest {

// Tables from memory, a data folder of its own, analytics kept, the log captured and the server clock at a
// chosen second. The game mode a case sets is put back when it ends, so cases pass in any order.
class ShopFixture : public ::testing::Test {
 protected:
  ShopFixture();
  ~ShopFixture() override;

  // The commands queued so far, oldest first, taken off the queue.
  std::vector<std::shared_ptr<TorvRequest>> TakeQueued();
  // Answers a command as the server would, with result 0 and the reply "d", whose numbers travel as decimal
  // texts; its response runs.
  static void Answer(TorvRequest& request, const std::string& reply);
  // What a command sends: "CmdId {params}".
  static std::string Sent(TorvRequest& request);

  // The device clock, which the server clock follows at the offset set above.
  void SetNow(int64_t seconds) { m_Now = seconds; }

  // "name key=value ..." for each analytics event, in order.
  std::vector<std::string> Events() const;

  ConfigLib::testing::TableFiles tables;
  platform::StandInAnalytics analytics;
  platform::StandInStore store;
  engine::LogCapture log;

 private:
  engine::ServiceSet Set();

  int64_t m_Now = 1'000'000;
  eGameMode m_Mode;
  TempFolder m_Folder;
  engine::DataFolder m_Data{m_Folder.Path()};
  platform::FileSettingsStore m_Settings{m_Folder.Path() / "settings.json"};
  engine::ScopedServices m_Services;
};

}  // namespace shoptest
