// The collection's commands refuse what the player cannot do and change nothing then: a level the dorm or
// the kind does not allow, items the player lacks, a card in the wrong slot, a card that cannot be fed or
// sold.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Ask.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account: monsters 14, 15 and 16 at level 5, 4 and 6 at level 3, all with passive
// level 1; trainer cards 101 (attack) and 102 (hit points) on monster 14, 103 (defence) free; a level-1 dorm
// (levels up to 15) and a research lab.
class CollectionCommands : public ::testing::Test {
 protected:
  explicit CollectionCommands(std::vector<std::string> args = {})
      : sandbox(std::move(args)), client(sandbox) {
    EXPECT_EQ(client.LogIn("device-c"), 200);
  }

  Json State() { return sandbox.AccountState(client.Uid); }

  // The command is answered with a failure code and the account is as it was.
  template <class C>
  void ExpectRefused(const char* what, const std::function<void(C&)>& fill) {
    const Json before = State();
    auto command = Ask<C>(client, fill);
    EXPECT_NE(command->ResultFlag, 0) << what;
    EXPECT_EQ(State(), before) << what;
  }
  // The command is answered with status 0 and the account is as it was.
  template <class C>
  void ExpectStatusZero(const char* what, const std::function<void(C&)>& fill) {
    const Json before = State();
    auto command = Ask<C>(client, fill);
    EXPECT_EQ(command->ResultFlag, 0) << what;
    EXPECT_EQ(command->sStatus, 0) << what;
    EXPECT_EQ(State(), before) << what;
  }

  SandboxProcess sandbox;
  WireClient client;
};

// The large account: monsters at level 30 with three stars and passive level 1, and plenty of items.
class LargeCollectionCommands : public CollectionCommands {
 protected:
  LargeCollectionCommands() : CollectionCommands({"--account", "large"}) {}

  int32_t Held(const Json& state, int32_t id) {
    for (const Json& stack : state["Cards"]["Cards"])
      if (stack["Id"] == id) return stack["Num"].get<int32_t>();
    return 0;
  }
  const Json& MonsterIn(const Json& state, int32_t id) {
    for (const Json& monster : state["Monsters"]["Monsters"])
      if (monster["Id"] == id) return monster;
    throw std::runtime_error("no monster " + std::to_string(id));
  }
};

TEST_F(CollectionCommands, MonsterChangesBeyondTheRulesAreRefused) {
  auto upgrade = [](int32_t id, int32_t level) {
    return [=](R_UpgradeMonster& c) {
      c.cId = id;
      c.cMaxLevel = level;
    };
  };
  ExpectRefused<R_UpgradeMonster>("above the dorm's cap", upgrade(16, 16));
  ExpectRefused<R_UpgradeMonster>("the same level", upgrade(16, 5));
  ExpectRefused<R_UpgradeMonster>("without its items", upgrade(14, 6));
  ExpectRefused<R_UpgradeMonster>("a monster not owned", upgrade(1, 2));
  ExpectRefused<R_MonsterDiamondUpgrade>("diamonds above the cap", [](R_MonsterDiamondUpgrade& c) {
    c.cId = 14;
    c.cMaxLevel = 16;
  });
  ExpectRefused<R_EvolveMonster>("an unknown option", [](R_EvolveMonster& c) {
    c.cId = 16;
    c.cItem = "bogus";
  });
  ExpectRefused<R_EvolveMonster>("below the evolution's level", [](R_EvolveMonster& c) {
    c.cId = 4;
    c.cItem = "normal";
  });
  ExpectRefused<R_AwakenMonster>("below the awakening's level", [](R_AwakenMonster& c) {
    c.cId = 16;
    c.cType = 1;
  });
  ExpectStatusZero<R_UnLockSkill>("an unlocked passive", [](R_UnLockSkill& c) { c.cId = 16; });
  ExpectStatusZero<R_UpgradeSkill>("a passive step without its items", [](R_UpgradeSkill& c) { c.cId = 16; });
}

TEST_F(CollectionCommands, TrainerSlotsTakeCardsOfTheirTypeAndMoveThemBetweenMonsters) {
  auto slots = [](int32_t id, int32_t s1, int32_t s2, int32_t s3, int32_t s4) {
    return [=](R_ChangeTrainerCard& c) {
      c.cId = id;
      c.cTCS1 = s1;
      c.cTCS2 = s2;
      c.cTCS3 = s3;
      c.cTCS4 = s4;
    };
  };
  ExpectStatusZero<R_ChangeTrainerCard>("a defence card in the attack slot", slots(15, 103, 0, 0, 0));
  ExpectStatusZero<R_ChangeTrainerCard>("a card not held", slots(15, 0, 999, 0, 0));

  EXPECT_EQ(Ask<R_ChangeTrainerCard>(client, slots(15, 101, 103, 0, 0))->sStatus, 1);
  const Json state = State();
  const Json& monsters = state["Monsters"]["Monsters"];
  EXPECT_EQ(monsters[0]["TCS1"], 0);    // monster 14 gave up card 101
  EXPECT_EQ(monsters[0]["TCS3"], 102);  // and kept card 102
  EXPECT_EQ(monsters[1]["TCS1"], 101);
  EXPECT_EQ(monsters[1]["TCS2"], 103);
  for (const Json& card : state["Cards"]["TrainerCards"])
    EXPECT_EQ(card["Status"], 1) << card["CardId"];

  EXPECT_EQ(Ask<R_ChangeTrainerCard>(client, slots(15, 0, 103, 0, 0))->sStatus, 1);
  EXPECT_EQ(State()["Cards"]["TrainerCards"][0]["Status"], 0);
}

TEST_F(CollectionCommands, OnlyFreeUnlockedOtherCardsAreFedAndOnlyFreeCardsSold) {
  auto feed = [](int32_t master, std::vector<int32_t> materials) {
    return [=](R_UpgradeTrainerCard& c) {
      c.cCardId = master;
      c.cUseTcCards = materials;
    };
  };
  ExpectRefused<R_UpgradeTrainerCard>("an equipped material", feed(103, {102}));
  ExpectRefused<R_UpgradeTrainerCard>("the card itself", feed(103, {103}));
  ExpectRefused<R_UpgradeTrainerCard>("no material", feed(103, {}));
  ExpectRefused<R_UpgradeTrainerCard>("a card not held", feed(999, {103}));
  EXPECT_EQ(Ask<R_LockTrainerCard>(client, [](R_LockTrainerCard& c) { c.cCardId = 103; })->sStatus, 1);
  ExpectRefused<R_UpgradeTrainerCard>("a locked material", feed(101, {103}));
  ExpectStatusZero<R_LockTrainerCard>("a lock of a card not held",
                                      [](R_LockTrainerCard& c) { c.cCardId = 999; });

  ExpectRefused<R_SellCards>("an equipped trainer card", [](R_SellCards& c) {
    c.cId = 101;
    c.cType = 2;
    c.cNum = 1;
  });
  ExpectRefused<R_SellCards>("more items than held", [](R_SellCards& c) {
    c.cId = 6002;
    c.cType = 1;
    c.cNum = 2;
  });
}

TEST_F(LargeCollectionCommands, AwakeningsEvolutionsAndPassiveStepsChargeTheirRows) {
  // Awakening 1 asks one item 3001 and 2000 faith, or three shards 3101; the fourth star of monster 14 four
  // items 2004 and 2000 faith; its second passive step two items 4001 and 600 faith.
  const Json before = State();
  auto awaken = [&](int32_t id, int32_t type) {
    auto command = Ask<R_AwakenMonster>(client, [=](R_AwakenMonster& c) {
      c.cId = id;
      c.cType = type;
    });
    EXPECT_EQ(command->ResultFlag, 0);
    EXPECT_EQ(command->sStatus, 1);
  };
  awaken(14, 1);
  awaken(15, 2);
  auto evolve = Ask<R_EvolveMonster>(client, [](R_EvolveMonster& c) {
    c.cId = 14;
    c.cItem = "normal";
  });
  EXPECT_EQ(evolve->ResultFlag, 0);
  EXPECT_EQ(Ask<R_UpgradeSkill>(client, [](R_UpgradeSkill& c) { c.cId = 14; })->sStatus, 1);

  const Json after = State();
  EXPECT_EQ(MonsterIn(after, 14)["AwakenLevel"], 1);
  EXPECT_EQ(MonsterIn(after, 15)["AwakenLevel"], 1);
  EXPECT_EQ(MonsterIn(after, 14)["Star"], 4);
  EXPECT_EQ(MonsterIn(after, 14)["Skill2Level"], 2);
  EXPECT_EQ(Held(after, 3001), Held(before, 3001) - 1);
  EXPECT_EQ(Held(after, 3101), Held(before, 3101) - 3);
  EXPECT_EQ(Held(after, 4001), Held(before, 4001) - 2);
  EXPECT_EQ(Held(after, 2004), Held(before, 2004) - 4);
  EXPECT_EQ(after["Resources"]["Faith"].get<int32_t>(), before["Resources"]["Faith"].get<int32_t>() - 4600);
  EXPECT_EQ(evolve->sRes->Faith, before["Resources"]["Faith"].get<int32_t>() - 4000);
}

// Lab buffs: one entry a class whose lab the city holds once, in class order, each a list of (stat kind,
// bonus) pairs of the lab's level; another player's are the same as that player's own; a player the
// sandbox does not know is refused.
TEST_F(LargeCollectionCommands, LabBuffsComeFromTheClassLabsOfTheAskedPlayersCity) {
  auto own = Ask<R_GetLabBuff>(client, [this](R_GetLabBuff& c) { c.cOUid = client.Uid; });
  ASSERT_TRUE(own->sLabBuff.has_value());
  ASSERT_EQ(own->sLabBuff->size(), 6u);
  for (size_t i = 0; i < own->sLabBuff->size(); ++i) {
    const LabBuffData& buff = own->sLabBuff->at(i);
    EXPECT_EQ(buff.Type, static_cast<int32_t>(i) + 1);
    ASSERT_TRUE(buff.Property.has_value());
    ASSERT_EQ(buff.Property->size(), 6u) << "three pairs for class " << buff.Type;
    for (size_t k = 0; k < buff.Property->size(); k += 2) {
      EXPECT_GE(buff.Property->at(k), 1.0f);
      EXPECT_GT(buff.Property->at(k + 1), 0.0f);
      EXPECT_LT(buff.Property->at(k + 1), 1.0f);
    }
  }

  // A second login is another account, a starter, with no class lab of its own.
  WireClient other(sandbox);
  ASSERT_EQ(other.LogIn("device-other"), 200);
  R_GetLabBuff opponent;
  opponent.cOUid = client.Uid;
  ASSERT_EQ(other.Send({&opponent}).Status, 200);
  EXPECT_EQ(opponent.sLabBuff, own->sLabBuff);
  R_GetLabBuff mine;
  mine.cOUid = other.Uid;
  ASSERT_EQ(other.Send({&mine}).Status, 200);
  ASSERT_TRUE(mine.sLabBuff.has_value());
  EXPECT_EQ(mine.sLabBuff->size(), 6u) << "every new account owns what the configured account file holds";

  auto unknown = Ask<R_GetLabBuff>(client, [](R_GetLabBuff& c) { c.cOUid = 999999; });
  EXPECT_NE(unknown->ResultFlag, 0);
}

TEST_F(CollectionCommands, AStarterCityWithoutClassLabsHasNoLabBuffs) {
  auto own = Ask<R_GetLabBuff>(client, [this](R_GetLabBuff& c) { c.cOUid = client.Uid; });
  ASSERT_TRUE(own->sLabBuff.has_value());
  EXPECT_TRUE(own->sLabBuff->empty());
}

}  // namespace
}  // namespace sandbox_test
