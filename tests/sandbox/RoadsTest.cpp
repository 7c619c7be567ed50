#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/city/CityCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account: 6,000 gold and a road up the highway whose top end, uid 56, stands at
// (27, 28) joined downward.
class SandboxRoads : public ::testing::Test {
 protected:
  SandboxRoads() : sandbox({"--control"}), client(sandbox) { EXPECT_EQ(client.LogIn("device-roads"), 200); }

  size_t RoadCount() {
    R_GetMyBuildings buildings;
    EXPECT_EQ(client.Send({&buildings}).Status, 200);
    size_t count = 0;
    for (const Text& text : buildings.sBuildings.value_or(std::vector<Text>{}))
      count += text.value_or("").find("|100|") != std::string::npos;
    return count;
  }

  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(SandboxRoads, AChangeThatDoesNotFitTheStoredCityIsRefusedAndChangesNothing) {
  const size_t before = RoadCount();
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> bad = {
      {{"27|28|0010"}, {}},                            // the cell holds a road
      {{"50|3|0010"}, {}},                             // outside the grid
      {{"23|21|0010"}, {}},                            // under the city hall's corner
      {{"24|22|0010"}, {}},                            // inside the city hall's footprint
      {{"3|4|0010"}, {}},                              // in a locked region
      {{"21|3|0001", "22|3|0100", "23|21|0010"}, {}},  // one bad cell refuses the whole drawing
      {{"3|3|0020"}, {}},                              // a new road starts at level 1
      {{"3|3|0x10"}, {}},                              // not a road text
      {{"3|3|0010", "3|3|1000"}, {}},                  // one cell twice
      {{"27|29|0010"}, {"56|2010"}},                   // a drawing adds joins at level 1 only
      {{}, {"1|1010"}},                                // the city hall is no road
      {{}, {"999|1010"}},                              // no such object
  };
  for (const auto& [create, modify] : bad) {
    R_CreateRoad command;
    command.cCreate = create;
    command.cModify = modify;
    client.Send({&command});
    EXPECT_FALSE(command.IsDone) << (create.empty() ? modify.front() : create.front());
  }
  EXPECT_EQ(RoadCount(), before);

  R_UpgradeRoad twoLevels;
  twoLevels.cModify = {"56|0030"};
  client.Send({&twoLevels});
  EXPECT_FALSE(twoLevels.IsDone);
  R_RemoveRoad raise;
  raise.cModify = {"56|1010"};
  client.Send({&raise});
  EXPECT_FALSE(raise.IsDone) << "a demolish only clears sides";
}

// The highway's twelve cells (uids 14 to 25) raised from level 1 make 24 sides, that is 12 segments.
TEST_F(SandboxRoads, AChangeIsPricedBySegmentsAndRefusedBeyondTheGold) {
  auto upgrade = [this](const char* text) {
    auto command = std::make_unique<R_UpgradeRoad>();
    for (int uid = 14; uid <= 25; ++uid)
      command->cModify.push_back(std::to_string(uid) + "|" + text);
    client.Send({command.get()});
    return command;
  };
  auto toTwo = upgrade("2020");
  ASSERT_TRUE(toTwo->IsDone);
  ASSERT_TRUE(toTwo->sRes);
  EXPECT_EQ(toTwo->sRes->Gold, 6000 - 12 * 120);
  EXPECT_FALSE(upgrade("3030")->IsDone) << "12 x 450 gold is more than the player has";

  R_CreateRoad create;
  create.cCreate = {"21|3|0001", "22|3|0101", "23|3|0100"};
  client.Send({&create});
  ASSERT_TRUE(create.IsDone);
  ASSERT_TRUE(create.sRes && create.sBUId);
  EXPECT_EQ(create.sRes->Gold, 6000 - 12 * 120 - 2 * 20) << "the refused upgrade took nothing";
  EXPECT_EQ(*create.sBUId, (std::vector<Text>{"21|3|57", "22|3|58", "23|3|59"}));
}

}  // namespace
}  // namespace sandbox_test
