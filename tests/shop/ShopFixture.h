#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "../platform/TempFolder.h"
#include "datatables/TableFilesFixture.h"
#include "engine/scene/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "net/transport/NetworkEngine.h"
#include "platform/FileSettingsStore.h"
#include "platform/standins/StandInNotifications.h"
#include "platform/standins/StandInStore.h"

namespace shoptest {

// Tables from memory, a data folder of its own, analytics kept, the log captured and the server clock at a
// chosen second. Every test case runs in a process of its own, so the process-wide managers start empty.
class ShopFixture : public ::testing::Test {
 protected:
  ShopFixture() : m_Services(Set()) {
    engine::WallClock::SetSource([this] { return m_Now * 1000; });
    GameTime::SetServerTime(static_cast<int32_t>(m_Now));
  }
  ~ShopFixture() override {
    engine::WallClock::SetSource(nullptr);
    NetworkEngine::instance().ResetForTests();
  }

  // The commands queued so far, oldest first, taken off the queue.
  std::vector<std::shared_ptr<TorvRequest>> TakeQueued() {
    std::vector<std::shared_ptr<TorvRequest>> queued(NetworkEngine::instance().TorvRequests().begin(),
                                                     NetworkEngine::instance().TorvRequests().end());
    NetworkEngine::instance().ResetForTests();
    return queued;
  }
  // Answers a command as the server would, with result 0 and the reply "d", whose numbers travel as decimal
  // texts; its response runs.
  static void Answer(TorvRequest& request, const std::string& reply) {
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(reply);
    AsTexts(data);
    request.Respond(nlohmann::ordered_json{{"o", request.SerialId}, {"r", 0}, {"d", data}});
  }
  static void AsTexts(nlohmann::ordered_json& value) {
    if (value.is_number_integer()) value = std::to_string(value.get<int64_t>());
    for (auto& inner : value)
      if (value.is_structured()) AsTexts(inner);
  }
  // What a command sends: "CmdId {params}".
  static std::string Sent(TorvRequest& request) {
    return std::to_string(request.CmdId) + " " + request.MakeRequestParam().dump();
  }

  // The device clock, which the server clock follows at the offset set above.
  void SetNow(int64_t seconds) { m_Now = seconds; }

  // "name key=value ..." for each analytics event, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> lines;
    for (const auto& event : analytics.Events()) {
      std::string line = event.name;
      for (const auto& [key, value] : event.fields) {
        line += " " + key + "=";
        if (const auto* text = std::get_if<std::string>(&value))
          line += *text;
        else if (const auto* number = std::get_if<int64_t>(&value))
          line += std::to_string(*number);
        else
          line += std::to_string(std::get<double>(value));
      }
      lines.push_back(line);
    }
    return lines;
  }

  ConfigLib::testing::TableFiles tables;
  platform::StandInAnalytics analytics;
  platform::StandInStore store;
  engine::LogCapture log;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.analytics = &analytics;
    set.data = &m_Data;
    set.store = &store;
    set.settings = &m_Settings;
    return set;
  }
  int64_t m_Now = 1'000'000;
  TempFolder m_Folder;
  engine::DataFolder m_Data{m_Folder.Path()};
  platform::FileSettingsStore m_Settings{m_Folder.Path() / "settings.json"};
  engine::ScopedServices m_Services;
};

}  // namespace shoptest
