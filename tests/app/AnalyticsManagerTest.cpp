// The door to the analytics service: events from key/value lists and the signs of resource flows.
#include <gtest/gtest.h>

#include "app/AnalyticsManager.h"
#include "engine/services/Services.h"
#include "platform/standins/StandInNotifications.h"

namespace {

using Fields = engine::AnalyticsFields;

class Analytics : public ::testing::Test {
 protected:
  // service is declared before m_Services, so its address is good when Set() runs, and it is
  // destroyed after the scope that points to it.
  Analytics() : m_Services(Set()) {}
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.analytics = &service;
    return set;
  }

  platform::StandInAnalytics service;
  engine::ScopedServices m_Services;
  AnalyticsManager& analytics = AnalyticsManager::Instance();
};

TEST_F(Analytics, AnEventTakesKeysAndValuesInPairsOrNothing) {
  // Three arguments after the name leave "Is_Win" without a value. The whole event is dropped, not
  // just the odd key, so nothing reaches the service.
  analytics.SetEvent("Pvp_End", "Opponent_ID", 42, "Is_Win");
  analytics.SetEvent("Pvp_End", 7, 42);  // a key that is no text
  EXPECT_TRUE(service.Events().empty());

  analytics.SetEvent("Pvp_End", "Opponent_ID", 42, "Is_Win", true, "Time_Left", 1.5f, "Defeat_Reason",
                     "None");
  analytics.SetEvent("Social_Overlay", Fields{});
  // A single value becomes an event with one field under the key "value".
  analytics.SetValue("Player_Name", "Mirela");
  ASSERT_EQ(service.Events().size(), 3u);
  // Values are widened on the way in: the int 42 arrives as int64_t, true as int64_t 1 and 1.5f as
  // a double. The comparison is by type as well as by number.
  EXPECT_EQ(service.Events()[0].fields, (Fields{{"Opponent_ID", int64_t(42)},
                                                {"Is_Win", int64_t(1)},
                                                {"Time_Left", 1.5},
                                                {"Defeat_Reason", std::string("None")}}));
  EXPECT_TRUE(service.Events()[1].fields.empty());
  EXPECT_EQ(service.Events()[2].fields, (Fields{{"value", std::string("Mirela")}}));
}

TEST_F(Analytics, AFlowIsSignedByItsKindNotByTheAmount) {
  // The sign comes from the call: a cost of -250 is sent as "-250", while a gain of -250 is sent
  // as "+250".
  analytics.Gold_Cost(-250, "Upgrade_Building", "house");
  analytics.Gold_Gain(-250, "Pve_Win");
  // A flow of zero is not sent, so three calls leave two events.
  analytics.Diamond_Gain(0, "Watch_Ad");
  ASSERT_EQ(service.Events().size(), 2u);
  EXPECT_EQ(service.Events()[0].name, "Cost_Gold");
  EXPECT_EQ(service.Events()[0].fields, (Fields{{"value", std::string("-250")},
                                                {"type", std::string("Upgrade_Building")},
                                                {"sku", std::string("house")}}));
  EXPECT_EQ(service.Events()[1].name, "Gain_Gold");
  EXPECT_EQ(std::get<std::string>(service.Events()[1].fields[0].second), "+250");
}

}  // namespace
