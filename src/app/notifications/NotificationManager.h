#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Notifications;
}

enum class eLocalNotificationType { NoLoggin = 0, DrawChanceFull = 1, StaminaFull = 2, BuildingComplete = 3 };

// What a building under construction tells the manager about itself.
struct BuildingNotice {
  int64_t uid = 0;
  int64_t remainingSeconds = 0;
  std::string nameTag;
};

// The game's local reminders and the device's push registration, on the platform's notification service.
class NotificationManager {
 public:
  static NotificationManager* Instance();

  void Init();
  void CreateLocalNotification(eLocalNotificationType type,
                               const std::optional<BuildingNotice>& handler = {});
  void CancelLocalNotification(int64_t id);
  void CancelAllLocalNotifications();
  void SendRegistrationId(const std::string& providerName, const std::string& registrationId);

  bool Enabled = false;

  static constexpr int32_t kTitleText = 522;
  static constexpr int64_t kNoLogginIds[3] = {10000, 10001, 10002};
  static constexpr int64_t kNoLogginAfter[3] = {259200, 604800, 1209600};
  static constexpr int64_t kDrawChanceId = 20000;
  static constexpr int64_t kStaminaId = 30000;

 private:
  engine::Notifications* m_Manager = nullptr;
};
