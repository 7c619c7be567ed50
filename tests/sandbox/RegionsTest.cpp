#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"
#include "platform/TempFolder.h"
#include "protocol/city/RegionCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account, with regions 2, 7 and 12 open and 6,000 gold.
class SandboxRegions : public ::testing::Test {
 protected:
  explicit SandboxRegions(std::vector<std::string> args = {"--control"}) : sandbox(args), client(sandbox) {
    EXPECT_EQ(client.LogIn("device-regions"), 200);
  }

  std::unique_ptr<R_UnlockRegion> Unlock(int32_t idx) {
    auto command = std::make_unique<R_UnlockRegion>();
    command->cIndex = idx;
    client.Send({command.get()});
    return command;
  }
  std::vector<int32_t> Regions() {
    R_GetRegionsInfo info;
    client.Send({&info});
    return info.sRegions.value_or(std::vector<int32_t>{});
  }

  SandboxProcess sandbox;
  WireClient client;
};

// The starter's player level (4) reaches the third unlock row: level 2 and 2,000 gold.
TEST_F(SandboxRegions, ARegionBesideAnOpenOneOpensForItsRowsGoldOnce) {
  auto first = Unlock(1);
  ASSERT_TRUE(first->IsDone);
  EXPECT_EQ(first->sStatus, 1);
  ASSERT_TRUE(first->sRes);
  EXPECT_EQ(first->sRes->Gold, 6000 - 2000);
  EXPECT_EQ(Regions(), (std::vector<int32_t>{2, 7, 12, 1}));
  for (int32_t idx : {1, 2, 24, -1, 25})
    EXPECT_FALSE(Unlock(idx)->IsDone) << idx;
  EXPECT_EQ(Regions().size(), 4u);
}

// Row 3 asks 8,000 gold: with 4,000 left the unlock is answered "Status" 0 and takes nothing.
TEST_F(SandboxRegions, AnUnlockBeyondTheGoldIsAnsweredWithStatusZero) {
  ASSERT_EQ(Unlock(1)->sStatus, 1);
  auto second = Unlock(0);
  ASSERT_TRUE(second->IsDone);
  EXPECT_EQ(second->sStatus, 0);
  ASSERT_TRUE(second->sRes);
  EXPECT_EQ(second->sRes->Gold, 4000);
  EXPECT_EQ(Regions().size(), 4u);
}

// The starter town without its houses: gold and level enough for the next row, but no population at all.
base::Json HomelessStarter() {
  base::Json account = StoredAccount("starter");
  base::Json kept = base::Json::array();
  for (const base::Json& building : account["Buildings"]) {
    const std::string text = building.get<std::string>();
    const bool house = text.substr(text.find('|'), 3) == "|2|";
    if (!house) kept.push_back(building);
  }
  account["Buildings"] = kept;
  return account;
}

// The accounts folder, of this test and process (test programs run side by side), made before the sandbox
// that reads it and removed after it.
struct HomelessAccounts {
  HomelessAccounts() { base::WriteFileAtomic(folder / "starter.json", HomelessStarter().dump()); }
  TempFolder folder;
};

class SandboxRegionsWithoutHouses : private HomelessAccounts, public SandboxRegions {
 protected:
  SandboxRegionsWithoutHouses() : SandboxRegions({"--control", "--accounts", folder.Path().string()}) {}
};

// The stored profile still reads 695 people; the unlock counts the houses, of which there are none.
TEST_F(SandboxRegionsWithoutHouses, AnUnlockBeyondThePopulationIsAnsweredWithStatusZero) {
  auto unlock = Unlock(1);
  ASSERT_TRUE(unlock->IsDone);
  EXPECT_EQ(unlock->sStatus, 0);
  ASSERT_TRUE(unlock->sRes);
  EXPECT_EQ(unlock->sRes->Gold, 6000);
  EXPECT_EQ(Regions().size(), 3u);
}

}  // namespace
}  // namespace sandbox_test
