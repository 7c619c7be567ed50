// The player's record: what its setters report, and how it tells the ways a session was opened apart.
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "net/accounts/AccountInfo.h"
#include "platform/standins/StandInNotifications.h"

namespace {

class AccountRecord : public ::testing::Test {
 protected:
  AccountRecord() : m_Services(Set()) {}

  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.analytics = &analytics;
    return set;
  }
  // The "value" texts of the events of a name, in order.
  std::vector<std::string> Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& event : analytics.Events()) {
      if (event.name == name) values.push_back(std::get<std::string>(event.fields.at(0).second));
    }
    return values;
  }

  platform::StandInAnalytics analytics;
  engine::ScopedServices m_Services;
  AccountInfo info;
};

TEST_F(AccountRecord, TheUserIdIsReportedOncePerChange) {
  info.SetUId(0);
  EXPECT_EQ(analytics.UserId(), "");
  info.SetUId(1234);
  info.SetUId(1234);
  EXPECT_EQ(analytics.UserId(), "1234");
  EXPECT_EQ(info.mUId(), 1234);
  EXPECT_EQ(info.DefaultUsername(), "User_1234");
}

TEST_F(AccountRecord, EachNameSendsItsEventOnlyWhenItChanges) {
  struct Case {
    void (AccountInfo::*set)(const AccountInfo::Text&);
    std::string (AccountInfo::*get)() const;
    const char* event;
  };
  for (Case c : {Case{&AccountInfo::SetNickName, &AccountInfo::mNickName, "Player_Name"},
                 Case{&AccountInfo::SetCityName, &AccountInfo::mCityName, "City_Name"},
                 Case{&AccountInfo::SetAllianceName, &AccountInfo::mAllianceName, "Alliance_Name"}}) {
    SCOPED_TRACE(c.event);
    (info.*c.set)(std::string());  // empty is how a record starts
    (info.*c.set)("Harbour");
    (info.*c.set)("Harbour");
    (info.*c.set)(std::nullopt);  // null differs from empty
    EXPECT_EQ(Values(c.event), (std::vector<std::string>{"Harbour", ""}));
    EXPECT_EQ((info.*c.get)(), "");
  }
}

TEST_F(AccountRecord, TheSessionKeepsItsBytes) {
  EXPECT_FALSE(info.SessionIdBytes());
  info.SetSessionId("a1b2");
  EXPECT_EQ(info.SessionId(), "a1b2");
  EXPECT_EQ(info.SessionIdBytes(), "a1b2");
  info.SetSessionId("");
  EXPECT_EQ(info.SessionIdBytes(), "");
}

TEST_F(AccountRecord, AnEmailLoginOutranksAGamesServiceId) {
  EXPECT_FALSE(info.LoggedInByOrvaneAccount());
  EXPECT_FALSE(info.LoggedInBySocialId());
  info.mSocialId = "";
  EXPECT_FALSE(info.LoggedInBySocialId());
  info.mSocialId = "g-77";
  EXPECT_TRUE(info.LoggedInBySocialId());
  info.mPwd = "0123456789abcdef0123456789abcdef";
  EXPECT_TRUE(info.LoggedInByOrvaneAccount());
  EXPECT_FALSE(info.LoggedInBySocialId());
}

TEST_F(AccountRecord, RememberedNamesKeepTheirFirstAvatarUntilTheCurrentPlayerChangesIt) {
  info.ChangeAvatar("fox");  // nothing remembered yet: only the avatar
  EXPECT_EQ(info.mAvatar, "fox");
  EXPECT_FALSE(info.mLoginedUserName);

  info.AddLoginedInfo("Ana", "owl");
  info.AddLoginedInfo("Bo", "cat");
  info.AddLoginedInfo("Ana", "bear");
  EXPECT_EQ(*info.mLoginedUserName, (std::vector<std::string>{"Ana", "Bo"}));
  EXPECT_EQ(*info.mLoginedAvatar, (std::vector<std::string>{"owl", "cat"}));

  info.SetNickName("Cy");  // not listed
  info.ChangeAvatar("eel");
  EXPECT_EQ(*info.mLoginedAvatar, (std::vector<std::string>{"owl", "cat"}));
  info.SetNickName("Bo");
  info.ChangeAvatar("yak");
  EXPECT_EQ(*info.mLoginedAvatar, (std::vector<std::string>{"owl", "yak"}));
  EXPECT_EQ(info.mAvatar, "yak");
}

}  // namespace
