#include <gtest/gtest.h>

#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"

namespace {

TEST(HostClientServices, TheClientInstallsItsLogBugReportsAndArchivesAtStart) {
  const HostServices& services = HostServices::Current();
  EXPECT_TRUE(services.log);
  EXPECT_TRUE(services.sendBugReport);
  EXPECT_TRUE(services.clearSoundEffects);
  EXPECT_TRUE(services.playBattleMusic);
  // Nothing is downloaded in a test: the archives answer that the file is missing, and nothing fails.
  EXPECT_EQ(HostAssets::LoadTxt(eHostArchive::Config, "NoSuchScript"), std::nullopt);
  EXPECT_EQ(HostAssets::LoadBytes(eHostArchive::Data, "tNoSuchTable"), std::nullopt);
  EXPECT_NO_THROW(services.Log(HostServices::eLogLevel::Warning, "a host warning"));
}

}  // namespace
