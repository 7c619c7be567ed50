#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/city/GemFactoryCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in large account: its gem factory uid 29 stands at level 5 (five slots, all eighteen gems), uid
// 898 at level 2 (three slots, the first nine gems), and it holds 5,000 diamonds. Gem 50100 takes 300
// seconds.
class SandboxGems : public ::testing::Test {
 protected:
  SandboxGems() : sandbox({"--control", "--account", "large"}), client(sandbox) {
    EXPECT_EQ(client.LogIn("device-gems"), 200);
  }

  template <class C>
  std::unique_ptr<C> Run(int32_t bUId, auto fill) {
    auto command = std::make_unique<C>();
    command->cBUId = bUId;
    fill(*command);
    client.Send({command.get()});
    return command;
  }
  std::unique_ptr<R_CreateGem> Create(int32_t bUId, std::vector<int32_t> slots) {
    return Run<R_CreateGem>(bUId, [&](R_CreateGem& c) { c.cSlots = slots; });
  }
  std::unique_ptr<R_CollectGem> Collect(int32_t slot) {
    return Run<R_CollectGem>(29, [&](R_CollectGem& c) { c.cSlot = slot; });
  }
  std::vector<int32_t> Slots() {
    R_GetGemFactoryDatas datas;
    client.Send({&datas});
    for (const GemFactoryData& data : datas.sData.value_or(std::vector<GemFactoryData>{}))
      if (data.BUId == 29) return data.Slots.value_or(std::vector<int32_t>{});
    return {};
  }

  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(SandboxGems, AGemIsCraftedFinishedForItsTimeLeftAndCollectedOnce) {
  auto created = Create(29, {50100, 0, 0, 0, 0});
  ASSERT_TRUE(created->IsDone);
  ASSERT_TRUE(created->sStartTime);
  ASSERT_EQ(created->sStartTime->size(), 5u);
  EXPECT_GT((*created->sStartTime)[0], 0);
  EXPECT_EQ((*created->sStartTime)[1], 0);
  EXPECT_EQ(Slots(), (std::vector<int32_t>{50100, 0, 0, 0, 0}));
  EXPECT_FALSE(Collect(1)->IsDone) << "the gem is still crafting";

  auto finished = Run<R_FinishGemInstantly>(29, [](R_FinishGemInstantly& c) { c.cSlot = 1; });
  ASSERT_TRUE(finished->IsDone);
  ASSERT_TRUE(finished->sRes);
  EXPECT_EQ(finished->sRes->Diamond, 5000 - 3) << "300 seconds: 2 + 18 x 240 / 3540 diamonds, cut";

  auto collected = Collect(1);
  ASSERT_TRUE(collected->IsDone);
  ASSERT_TRUE(collected->sCards);
  EXPECT_EQ(collected->sCards->size(), 1u);
  EXPECT_EQ(collected->sCards->front().Id, 50100);
  EXPECT_EQ(Slots(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(Collect(1)->IsDone) << "an empty slot has nothing to collect";
}

TEST_F(SandboxGems, ARequestThatDoesNotFitTheFactoryIsRefused) {
  const std::vector<std::pair<int32_t, std::vector<int32_t>>> bad = {
      {1, {50100, 0, 0, 0, 0}},       // the city hall is no gem factory
      {29, {9999, 0, 0, 0, 0}},       // no gem of this factory's level
      {898, {0, 0, 0, 50100, 0}},     // the fourth slot is still locked at level 2
      {898, {50102, 0, 0, 0, 0}},     // a radiant ruby is not among a level-2 factory's gems
      {29, {50100, 50110, 0, 0, 0}},  // two gems at once
      {29, {0, 0, 0, 0, 0}},          // none
      {29, {50100, 0, 0, 0}},         // four slots
  };
  for (const auto& [uid, slots] : bad)
    EXPECT_FALSE(Create(uid, slots)->IsDone) << uid;
  EXPECT_TRUE(Slots().empty() || Slots() == (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(Collect(0)->IsDone);
  EXPECT_FALSE(Collect(6)->IsDone);
}

}  // namespace
}  // namespace sandbox_test
