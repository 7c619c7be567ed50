/*
 * Exercises the credential store against a real keyring, with two stores opened on different data
 * paths, and checks that Connect returns null when the session bus address is unset. The first
 * test erases what it wrote, because entries outlive the store object.
 */
#include "platform/KeyringCredentials.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

// Needs a keyring on the session bus (a desktop session, or gnome-keyring under dbus-run-session).
TEST(KeyringCredentials, KeepsEachProfilesCredentialsApart) {
  TempFolder folder;
  const std::string first = (folder / "first/data").string();
  const std::string second = (folder / "second/data").string();
  auto store = platform::KeyringCredentials::Connect(first);
  // Only the first connection may skip the test; once a keyring has answered, a null second store
  // is a failure.
  if (!store) GTEST_SKIP() << "no keyring answers on the session bus";
  auto other = platform::KeyringCredentials::Connect(second);
  ASSERT_NE(other, nullptr);

  EXPECT_EQ(store->Read("account_pwd"), std::nullopt);
  EXPECT_TRUE(store->Write("account_pwd", "0123456789abcdef0123456789abcdef"));
  EXPECT_TRUE(store->Write("account_email", ""));
  EXPECT_EQ(store->Read("account_pwd"), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(other->Read("account_pwd"), std::nullopt);
  EXPECT_TRUE(store->Write("account_pwd", "changed"));
  // A fresh connection on the same path must see the overwritten value.
  EXPECT_EQ(platform::KeyringCredentials::Connect(first)->Read("account_pwd"), "changed");

  store->Erase("account_pwd");
  store->Erase("account_email");
  store->Erase("never-written");
  EXPECT_EQ(store->Read("account_pwd"), std::nullopt);
  EXPECT_STREQ(store->Kind(), "keyring");
}

TEST(KeyringCredentials, WithoutASessionBusNothingIsStarted) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied before unsetenv, since the pointer from getenv may not stay valid.
  const std::string address = saved ? saved : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(platform::KeyringCredentials::Connect("/tmp/any"), nullptr);
  if (saved) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace
