#include "platform/standins/StandInNotifications.h"

#include <algorithm>

#include "engine/scene/Log.h"

namespace platform {

void StandInNotifications::Initialize(
    std::function<void(const std::string& provider, const std::string& id)> onRegistered) {
  engine::LogInfo("{}", StandInNotice());
  m_Queue.Post([this, onRegistered = std::move(onRegistered)] {
    if (onRegistered) onRegistered(kProvider, m_PushToken);
  });
}

void StandInNotifications::Schedule(int64_t id, int64_t afterSeconds, std::string_view title,
                                    std::string_view text) {
  Cancel(id);
  m_Scheduled.push_back({id, afterSeconds, std::string(title), std::string(text)});
}

void StandInNotifications::Cancel(int64_t id) {
  std::erase_if(m_Scheduled, [id](const Scheduled& item) { return item.id == id; });
}

void StandInAnalytics::SendEvent(std::string_view name, const engine::AnalyticsFields& fields) {
  if (m_Events.size() >= kKeptEvents) m_Events.pop_front();
  m_Events.push_back({std::string(name), fields});
}

}  // namespace platform
