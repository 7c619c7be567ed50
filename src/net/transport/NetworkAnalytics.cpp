/*
 * Copies an event's pairs, in their order, into the engine's field list and sends it; without an
 * installed analytics service the event is dropped silently.
 */
#include "net/transport/NetworkAnalytics.h"

#include "engine/services/Notifications.h"
#include "engine/services/Services.h"

namespace NetworkAnalytics {

void SetEvent(std::string_view name, const Pairs& pairs) {
  engine::Analytics* analytics = engine::Services::Installed().analytics;
  if (!analytics) return;
  engine::AnalyticsFields fields;
  for (const auto& [key, value] : pairs)
    fields.emplace_back(key, value);
  analytics->SendEvent(name, fields);
}

}  // namespace NetworkAnalytics
