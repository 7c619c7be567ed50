// Local reminders: nothing before the tutorial ends, each kind replaces its own schedule, a building with no
// time left gets none, and a launch clears what an earlier run left.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/notifications/NotificationManager.h"
#include "app/tutorial/TutorialManager.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"
#include "foundation/ClientUtils.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/session/ProfileCommands.h"

namespace {

// Each test gets a new fixture, and with it a service holding no schedules, but the tutorial and
// the notification manager are singletons that live through the whole run. The tutorial is
// therefore reset on both sides, so a test that finishes it cannot unlock reminders for the next
// one.
class NotificationTest : public ::testing::Test {
 protected:
  NotificationTest() { TutorialManager::Instance()->Reset(); }
  ~NotificationTest() override { TutorialManager::Instance()->Reset(); }

  // Hands the manager the stored step that stands for a finished tutorial, in place of playing the
  // lessons through.
  void FinishTutorial() {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  }
  // Counting instead of finding is what exposes a duplicate: a schedule that was added and not
  // replaced would give 2 here.
  int CountOf(int64_t id) const {
    const auto& all = m_Service.ScheduledNotifications();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [id](const auto& n) { return n.id == id; }));
  }

  // Declared ahead of m_Services, which keeps its address; members are destroyed in reverse, so
  // the service outlives its registration.
  platform::StandInNotifications m_Service{"token"};
  engine::ScopedServices m_Services{{.notifications = &m_Service}};
  NotificationManager& m_Manager = *NotificationManager::Instance();
};

TEST_F(NotificationTest, InitClearsEarlierSchedulesAndTheBadge) {
  // Put straight into the service, past the manager, as the leftovers of an earlier run would be.
  m_Service.Schedule(10000, 5, "old", "old");
  m_Service.SetBadgeNumber(3);
  m_Service.SetEnabled(false);
  m_Manager.Init();
  EXPECT_TRUE(m_Service.ScheduledNotifications().empty());
  EXPECT_EQ(m_Service.BadgeNumber(), 0);
  EXPECT_FALSE(m_Manager.Enabled);
}

TEST_F(NotificationTest, NothingIsScheduledBeforeTheTutorialEnds) {
  m_Manager.Init();
  ASSERT_FALSE(TutorialManager::Instance()->AllFinished());
  m_Manager.CreateLocalNotification(eLocalNotificationType::NoLoggin);
  // With 60 seconds left this notice would be scheduled after the tutorial, so the unfinished
  // tutorial is the one reason for the empty list.
  m_Manager.CreateLocalNotification(eLocalNotificationType::BuildingComplete, BuildingNotice{7, 60, "b"});
  EXPECT_TRUE(m_Service.ScheduledNotifications().empty());
}

TEST_F(NotificationTest, LeavingTwiceKeepsEachReminderOnceWithItsDelay) {
  m_Manager.Init();
  FinishTutorial();
  ASSERT_TRUE(TutorialManager::Instance()->AllFinished());
  m_Manager.CreateLocalNotification(eLocalNotificationType::NoLoggin);
  m_Manager.CreateLocalNotification(eLocalNotificationType::NoLoggin);
  // Two calls at three reminders each would leave 6 entries if the second call did not replace the
  // first.
  ASSERT_EQ(m_Service.ScheduledNotifications().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CountOf(NotificationManager::kNoLogginIds[i]), 1);
    auto it =
        std::find_if(m_Service.ScheduledNotifications().begin(), m_Service.ScheduledNotifications().end(),
                     [i](const auto& n) { return n.id == NotificationManager::kNoLogginIds[i]; });
    EXPECT_EQ(it->afterSeconds, NotificationManager::kNoLogginAfter[i]);
  }
}

TEST_F(NotificationTest, ABuildingIsScheduledByItsUidOnlyWithTimeLeft) {
  m_Manager.Init();
  FinishTutorial();
  // The notice's first number becomes the notification's id and the second is the time left, so 42
  // is found below while 43, with 0 left, is not.
  m_Manager.CreateLocalNotification(eLocalNotificationType::BuildingComplete, BuildingNotice{42, 90, "b"});
  m_Manager.CreateLocalNotification(eLocalNotificationType::BuildingComplete, BuildingNotice{43, 0, "b"});
  EXPECT_EQ(CountOf(42), 1);
  EXPECT_EQ(CountOf(43), 0);
  // A restart of the same building replaces its schedule; one without time left drops it.
  m_Manager.CreateLocalNotification(eLocalNotificationType::BuildingComplete, BuildingNotice{42, 0, "b"});
  EXPECT_EQ(CountOf(42), 0);
  // A call of this kind without a notice must be harmless and schedule nothing.
  m_Manager.CreateLocalNotification(eLocalNotificationType::BuildingComplete);
  EXPECT_TRUE(m_Service.ScheduledNotifications().empty());
}

TEST_F(NotificationTest, CancelDropsOneAndCancelAllDropsTheRest) {
  m_Manager.Init();
  FinishTutorial();
  m_Manager.CreateLocalNotification(eLocalNotificationType::NoLoggin);
  m_Manager.CancelLocalNotification(10001);
  EXPECT_EQ(CountOf(10001), 0);
  // Three were scheduled and one cancelled, so two are left; a smaller number would mean the
  // cancel reached past its own id.
  EXPECT_EQ(m_Service.ScheduledNotifications().size(), 2u);
  m_Manager.CancelAllLocalNotifications();
  EXPECT_TRUE(m_Service.ScheduledNotifications().empty());
}

TEST_F(NotificationTest, EveryPushTokenIsSentAndKeptButNeverLogged) {
  // The request list is shared by the whole process, so it is emptied before the test and again at
  // its end.
  NetworkEngine::instance().ResetForTests();
  // Has to exist before the tokens are sent, since it holds the lines logged from here on.
  engine::LogCapture log;
  m_Manager.SendRegistrationId("StandIn", "tok-1");
  m_Manager.SendRegistrationId("StandIn", "tok-2");
  EXPECT_EQ(Utils::DeviceToken, "tok-2");
  std::vector<std::string> sent;
  for (const auto& request : NetworkEngine::instance().TorvRequests()) {
    auto* command = dynamic_cast<TorvProtocol::R_SetPushToken*>(request.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->cOsType, "2");
    // A request without a token becomes an empty text, which then fails the comparison below.
    sent.push_back(command->cDeviceToken.value_or(""));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"tok-1", "tok-2"}));
  // Both tokens begin with the same prefix, so one search finds either of them, even inside a
  // longer line.
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find("tok-"), std::string::npos) << line.text;
  NetworkEngine::instance().ResetForTests();
}

}  // namespace
