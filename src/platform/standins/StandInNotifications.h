#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/Notifications.h"

namespace platform {

// Local notifications where the desktop shows none: the schedule is kept in memory for tests to read, and
// the push registration hands out a token made up from the device.
class StandInNotifications : public engine::Notifications, public engine::StandIn {
 public:
  struct Scheduled {
    int64_t id = 0;
    int64_t afterSeconds = 0;
    std::string title;
    std::string text;
  };

  explicit StandInNotifications(std::string pushToken) : m_PushToken(std::move(pushToken)) {}
  const char* StandInNotice() const override {
    return "Notification stand-in: nothing is shown and no push provider is asked";
  }

  void Initialize(
      std::function<void(const std::string& provider, const std::string& id)> onRegistered) override;
  bool AreEnabled() const override { return m_Enabled; }
  void SetBadgeNumber(int number) override { m_Badge = number; }
  void Schedule(int64_t id, int64_t afterSeconds, std::string_view title, std::string_view text) override;
  void Cancel(int64_t id) override;
  void CancelAll() override { m_Scheduled.clear(); }
  void Update() override { m_Queue.Run(); }

  // Scripting and reading.
  void SetEnabled(bool enabled) { m_Enabled = enabled; }
  const std::vector<Scheduled>& ScheduledNotifications() const { return m_Scheduled; }
  int BadgeNumber() const { return m_Badge; }

  static constexpr const char* kProvider = "StandIn";

 private:
  std::string m_PushToken;
  bool m_Enabled = true;
  int m_Badge = 0;
  std::vector<Scheduled> m_Scheduled;
  engine::CallbackQueue m_Queue;
};

// Analytics where nothing is sent: the latest events are kept in memory for tests to read.
class StandInAnalytics : public engine::Analytics, public engine::StandIn {
 public:
  struct Event {
    std::string name;
    engine::AnalyticsFields fields;
  };

  const char* StandInNotice() const override { return "Analytics stand-in: events stay on this machine"; }

  void SetUserId(std::string_view userId) override { m_UserId = std::string(userId); }
  void SendEvent(std::string_view name, const engine::AnalyticsFields& fields) override;

  const std::string& UserId() const { return m_UserId; }
  const std::deque<Event>& Events() const { return m_Events; }
  // Only the latest events are kept.
  static constexpr size_t kKeptEvents = 10000;

 private:
  std::string m_UserId;
  std::deque<Event> m_Events;
};

}  // namespace platform
