#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Log.h"
#include "engine/services/Config.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "net/transport/CombinedHttpConnect.h"
#include "net/transport/NetworkEngine.h"
#include "platform/CurlWebClient.h"
#include "platform/standins/StandInNotifications.h"

namespace net_test {

// A device whose id the test chooses, and may change as a reinstalled phone's would.
class TestDevice : public engine::Device {
 public:
  const std::string& UniqueId() const override { return m_Id; }
  const std::string& Model() const override { return m_Text; }
  const std::string& OperatingSystem() const override { return m_Text; }
  const std::string& Language() const override { return m_Language; }
  int SystemMemoryMegabytes() const override { return 2048; }
  engine::NetworkReachability Reachability() const override {
    return engine::NetworkReachability::eLocalArea;
  }

  std::string m_Id = "device-0001";

 private:
  std::string m_Text = "test";
  std::string m_Language = "en";
};

// The network engine over the desktop's real web client, on a virtual clock: each frame is 1/30 s, and
// while a post is on its way the clock holds, as the scripted driver holds it, so replies arrive in the
// next frame whatever the machine's speed. Tests of time-outs let the clock run instead.
class NetFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  NetFixture() : m_Services(Set()) {
    engine.ResetForTests();
    engine.SetClock([this] { return now; });
  }
  ~NetFixture() override {
    engine.ResetForTests();
    CombinedHttpConnect::SetGameServerURL({});
  }

  void UseGateway(const std::string& baseUrl) {
    CombinedHttpConnect::SetGameServerURL(baseUrl + "/gateway.php");
  }

  void Frame() {
    for (int i = 0; holdClock && i < 400 && web.InFlight() > 0; ++i) {
      web.Wait(25);
      web.Update();
    }
    web.Update();
    engine.Update();
    now += kFrame;
  }
  template <class Done>
  bool PumpUntil(Done done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i)
      Frame();
    return done();
  }
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  bool PumpUntilIdle() {
    return PumpUntil([this] {
      return engine.GetState() != NetworkEngine::eState::WaitingCombinedResponse &&
             engine.TorvRequests().empty();
    });
  }

  // The batches the engine posted so far, as its log says; bug reports are not counted.
  int Posts() const {
    int posts = 0;
    for (const auto& line : log.Lines()) {
      if (line.text.starts_with("[Combinded Cnt] -- Time: ") &&
          line.text.find("\"260001\"") == std::string::npos)
        ++posts;
    }
    return posts;
  }

  platform::CurlWebClient web;
  engine::Config config;
  platform::StandInAnalytics analytics;
  engine::LogCapture log;
  TestDevice device;  // the profile command names the device
  NetworkEngine& engine = NetworkEngine::instance();
  float now = 100;
  bool holdClock = true;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.web = &web;
    set.config = &config;
    set.analytics = &analytics;
    set.device = &device;
    return set;
  }

  engine::ScopedServices m_Services;
};

}  // namespace net_test
