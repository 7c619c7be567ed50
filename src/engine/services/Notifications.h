#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

// Local notifications and the remote push registration.
class Notifications : public Service {
 public:
  // The push registration delivers (provider name, registration id) through the handler, from
  // Services::Update, once or again whenever the id changes.
  virtual void Initialize(
      std::function<void(const std::string& provider, const std::string& id)> onRegistered) = 0;
  virtual bool AreEnabled() const = 0;
  virtual void SetBadgeNumber(int number) = 0;
  // Replaces a scheduled notification with the same id.
  virtual void Schedule(int64_t id, int64_t afterSeconds, std::string_view title, std::string_view text) = 0;
  virtual void Cancel(int64_t id) = 0;
  virtual void CancelAll() = 0;
};

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;

// Named events with key/value pairs, and the player they belong to.
class Analytics : public Service {
 public:
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SendEvent(std::string_view name, const AnalyticsFields& fields) = 0;
};

}  // namespace engine
