/*
 * Schedules and cancels the reminders that the device shows by itself, and passes its push token
 * on to the server. Init fetches the platform service into m_Manager, and until then creating and
 * cancelling do nothing. A reminder is known by its id, fixed for three kinds and the building's
 * uid for the fourth. Creating one first cancels the same id, so a repeated call replaces the
 * earlier reminder.
 */
#include "app/notifications/NotificationManager.h"

#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/services/Notifications.h"
#include "engine/services/Services.h"
#include "foundation/ClientUtils.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/store/ShopManager.h"

namespace {

const char* KindName(eLocalNotificationType type) {
  switch (type) {
    case eLocalNotificationType::NoLoggin:
      return "NoLoggin";
    case eLocalNotificationType::DrawChanceFull:
      return "DrawChanceFull";
    case eLocalNotificationType::StaminaFull:
      return "StaminaFull";
    case eLocalNotificationType::BuildingComplete:
      return "BuildingComplete";
  }
  return "Unknown";
}

const std::string& Text(int32_t id) {
  return TextManager::GetInstance().GetText(id);
}

}  // namespace

NotificationManager* NotificationManager::Instance() {
  static NotificationManager manager;
  return &manager;
}

void NotificationManager::Init() {
  m_Manager = &engine::Services::GetNotifications();
  // The callback keeps this pointer, which holds for the whole run because Instance() returns a
  // function-local static.
  m_Manager->Initialize(
      [this](const std::string& provider, const std::string& id) { SendRegistrationId(provider, id); });
  Enabled = m_Manager->AreEnabled();
  engine::LogInfo("[Notification] Intialized: {0}", Enabled);
  m_Manager->SetBadgeNumber(0);
  // Reminders left from an earlier run are dropped here, so the ones wanted now must be created
  // again after Init.
  CancelAllLocalNotifications();
}

// Does nothing until the tutorial is finished. The closing log line names the kind handled, also
// when no time was left and nothing was scheduled.
void NotificationManager::CreateLocalNotification(eLocalNotificationType type,
                                                  const std::optional<BuildingNotice>& handler) {
  if (!TutorialManager::Instance()->AllFinished() || m_Manager == nullptr) return;
  const std::string& title = Text(kTitleText);
  switch (type) {
    case eLocalNotificationType::NoLoggin: {
      for (int64_t id : kNoLogginIds)
        CancelLocalNotification(id);
      const std::string city = AccountManager::instance().AccountInfo().mCityName();
      // Only the first text takes the city name. The delays are in seconds: 259200 is 3 days,
      // 604800 is 7 and 1209600 is 14.
      const int32_t bodies[3] = {3033, 3034, 3035};
      for (int i = 0; i < 3; ++i) {
        const std::string body = i == 0 ? base::Format(Text(bodies[i]), city) : Text(bodies[i]);
        m_Manager->Schedule(kNoLogginIds[i], kNoLogginAfter[i], title, body);
      }
      break;
    }
    case eLocalNotificationType::DrawChanceFull: {
      CancelLocalNotification(kDrawChanceId);
      const int64_t seconds = ShopManager::Instance()->GetChancesToFullTime();
      // Under one second there is nothing to wait for: the old reminder stays cancelled and no new
      // one is made.
      if (seconds >= 1) m_Manager->Schedule(kDrawChanceId, seconds, title, Text(3032));
      break;
    }
    case eLocalNotificationType::StaminaFull: {
      CancelLocalNotification(kStaminaId);
      const int64_t seconds = CurrencyManager::Instance()->GetSupplyToFullTime();
      if (seconds >= 1) m_Manager->Schedule(kStaminaId, seconds, title, Text(3028));
      break;
    }
    case eLocalNotificationType::BuildingComplete: {
      // Without a notice there is neither an id nor a time to schedule.
      if (!handler) break;
      CancelLocalNotification(handler->uid);
      if (handler->remainingSeconds >= 1) {
        m_Manager->Schedule(
            handler->uid, handler->remainingSeconds, title,
            base::Format(Text(3027), TextManager::GetInstance().GetText(std::string_view(handler->nameTag))));
      }
      break;
    }
  }
  engine::LogInfo("[Notification] Create LocalNotification: {0}", KindName(type));
}

void NotificationManager::CancelLocalNotification(int64_t id) {
  if (m_Manager == nullptr) return;
  m_Manager->Cancel(id);
  engine::LogInfo("[Notification] Cancel LocalNotification: {0}", id);
}

void NotificationManager::CancelAllLocalNotifications() {
  if (m_Manager != nullptr) m_Manager->CancelAll();
}

void NotificationManager::SendRegistrationId(const std::string& providerName,
                                             const std::string& registrationId) {
  // The log names the provider but not the token itself.
  engine::LogInfo("[Notification] Push token received from {0}", providerName);
  Utils::DeviceToken = registrationId;
  NetworkGame::RequestSetPushToken(registrationId);
}
