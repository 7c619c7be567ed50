// The account screens' checks, the password hash and the games-service name look-up.
#include <gtest/gtest.h>

#include "engine/services/Config.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "net/accounts/AccountManagerUtility.h"
#include "platform/standins/StandInGames.h"

namespace {

// The check looks for the shape anywhere in the text instead of matching the whole of it, which is
// why a sentence with an address inside passes. "a@bc" fails for want of a dot after the at sign,
// "@b.c" for want of something before it, and a line break right after the at sign spoils the
// match.
TEST(AccountUtility, AnEmailNeedsSomethingAroundAnAtSignAndADot) {
  struct Case {
    const char* email;
    bool passes;
  };
  for (Case c : {Case{"a@b.c", true}, Case{"mirela.k@harbour.example", true},
                 Case{"  write to a@b.c please", true}, Case{"a@bc", false}, Case{"@b.c", false},
                 Case{"ab.c", false}, Case{"", false}, Case{"a@\nb.c", false}}) {
    SCOPED_TRACE(c.email);
    // A leftover text goes in, so a pass has to clear the message and not merely leave it alone.
    std::string message = "stale";
    EXPECT_EQ(AccountManagerUtility::EmailCheck(c.email, message), c.passes);
    EXPECT_EQ(message, c.passes ? "" : "Wrong email format");
  }
}

TEST(AccountUtility, APasswordNeedsSixCharactersAndBothEntriesAlike) {
  std::string message;
  EXPECT_FALSE(AccountManagerUtility::PasswordCheck("abcde", message));
  EXPECT_EQ(message, "Password must be at least 6 characters.");
  EXPECT_TRUE(AccountManagerUtility::PasswordCheck("abcdef", message));
  EXPECT_EQ(message, "");
  // Five letters of two bytes and one sign of three make 13 bytes but 6 characters, exactly the
  // minimum.
  EXPECT_TRUE(AccountManagerUtility::PasswordCheck("ééééé€", message)) << "counted in characters, not bytes";
  EXPECT_FALSE(AccountManagerUtility::PasswordCheck("éééé", message)) << "8 bytes, 4 characters";

  // The comparison is exact, so a difference in case alone is a mismatch.
  EXPECT_FALSE(AccountManagerUtility::Password2Check("Harbour1", "harbour1", message));
  EXPECT_EQ(message, "Passwords do not match.");
  EXPECT_TRUE(AccountManagerUtility::Password2Check("Harbour1", "Harbour1", message));
  EXPECT_EQ(message, "");
}

TEST(AccountUtility, ThePasswordHashIsTheSaltedMd5AndFollowsTheSetting) {
  engine::Config config;
  engine::ServiceSet set;
  // The config starts without a password_salt, so the first hashes use the built-in salt.
  set.config = &config;
  engine::ScopedServices services(set);
  // MD5("secret1k7Qe"), the salt the game server shares.
  EXPECT_EQ(AccountManagerUtility::ComputePasswordHash("secret1"), "0dc3336accd26ecffd68c0246183b100");
  EXPECT_EQ(AccountManagerUtility::ComputePasswordHash("secret1"),
            AccountManagerUtility::ComputePasswordHash("secret1"));
  // The salt is read on each call: the change takes effect without installing the services again.
  config.Set("password_salt", "zZ9!");
  std::string other = AccountManagerUtility::ComputePasswordHash("secret1");
  EXPECT_NE(other, "0dc3336accd26ecffd68c0246183b100");
  EXPECT_EQ(other.size(), 32u);
  // MD5 gives 16 bytes, written as 32 lower-case hex digits; upper case would fail here.
  EXPECT_EQ(other.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(AccountUtility, AGamesServiceNameComesFromTheSignedInPlayerElseFromTheSettings) {
  engine::SettingsStore settings;
  platform::StandInGamesService games(std::nullopt);
  engine::ServiceSet set;
  set.settings = &settings;
  set.games = &games;
  engine::ScopedServices services(set);
  // With no player and no stored name the fixed fallback comes back, compared with its exact
  // spelling.
  EXPECT_EQ(AccountManagerUtility::GetSocialNickName("g-nobody"), "UnKnown Name");
  // The key is the prefix followed directly by the id, with no separator.
  settings.SetString("account_social_nicknameg-seen", "Old Friend");
  EXPECT_EQ(AccountManagerUtility::GetSocialNickName("g-seen"), "Old Friend");
  // The signed-in player has the id asked for, and the live name wins over the stored one.
  games.SetUser(platform::StandInUser{"g-seen", "Signed In"});
  EXPECT_EQ(AccountManagerUtility::GetSocialNickName("g-seen"), "Signed In");
}

}  // namespace
