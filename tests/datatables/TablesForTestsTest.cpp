// The game's table set keeps what it read for the whole run; the reset between tests makes it read the next
// test's files, and holders of the set keep a valid reference.

#include "datatables/TablesForTests.h"

#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::TableFiles;

TEST(TablesForTests, TheGameSetForgetsItsTablesInPlace) {
  ConfigLibInterface& game = ConfigLibInterface::Instance();
  {
    TableFiles first;
    first.Put("tTutorial", {{"3", "4", "1", "0"}});
    ASSERT_NE(game.GetTutorialData(3), nullptr);
  }
  TableFiles second;
  second.Put("tTutorial", {{"5", "6", "1", "0"}});
  EXPECT_NE(game.GetTutorialData(3), nullptr) << "a read table is kept";
  EXPECT_EQ(game.GetTutorialData(5), nullptr);

  ResetTablesForTests();
  EXPECT_EQ(&ConfigLibInterface::Instance(), &game);
  EXPECT_EQ(game.GetTutorialData(3), nullptr);
  EXPECT_NE(game.GetTutorialData(5), nullptr);
}

}  // namespace
}  // namespace ConfigLib
