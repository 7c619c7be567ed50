#include <gtest/gtest.h>

#include "pack/ScratchContent.h"

namespace {

// A monster's step script showing its model, and a building's naming its model item: the prefabs a step
// script shows must be models, except a building's, whose item the building tables resolve.
class PrefabReferences : public ScratchContent {
 protected:
  void SetUp() override {
    Clear();
    Write("steps/mon_pup.txt",
          "# The pup\nInit\n  0 UseBrain brain=ATBMonster\n  0 UsePrefab prefab=mon_pup  # shows it\n");
    Write("steps/bld_house.txt",
          "Init\n  0 UseBrain brain=Building\n  0 UsePrefab prefab=bld_house type=2\n");
    Write("models/Monster/mon_pup.xml", "<Object/>");
  }
};

TEST_F(PrefabReferences, AModelForEachPrefabPacks) {
  EXPECT_EQ(Fault(), "no error");
}

TEST_F(PrefabReferences, APrefabWithoutAModelIsNamedAtItsLine) {
  Write("steps/mon_pup.txt", "Init\n  0 UseBrain brain=ATBMonster\n  0 UsePrefab prefab=mon_puppy\n");
  EXPECT_NE(Fault().find("steps/mon_pup.txt: line 3: there is no model mon_puppy"), std::string::npos)
      << Fault();
}

}  // namespace
