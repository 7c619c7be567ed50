// The passive skill's reply on a screen: the waiting icon the passive panel opened goes away whatever the
// server said, while the skill level rises only when the server accepted the step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/MonsterDetailManager.h"
#include "collection/ui/SlotFixture.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/MonsterCommands.h"
#include "ui/boxes/MsgBox.h"

namespace {

using Json = nlohmann::ordered_json;

class PassiveReply : public collectiontest::SlotFixture {
 protected:
  void TearDown() override {
    MonsterDetailManager::getInst()->SetCurMonsterInfo(nullptr);
    MsgBox::Instance().CloseWaitingHint();
    SlotFixture::TearDown();
  }
};

TEST_F(PassiveReply, TheWaitingIconClosesEitherWayAndTheLevelRisesOnlyWhenAccepted) {
  auto monster = Monster(2002, 10, 2, 2);
  monster->SetSkill2Level(1);
  MonsterDetailManager::getInst()->SetCurMonsterInfo(monster);
  struct Case {
    const char* status;
    int32_t levelAfter;
  } cases[] = {{"0", 1}, {"2", 1}, {"1", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    MsgBox::Instance().OpenWaitingHint();
    ASSERT_TRUE(MsgBox::Instance().IsWaitingHintShown());
    auto command = NetworkGame::MakeRequest<TorvProtocol::R_UpgradeSkill>(&NetworkGame::ResponseUpgradeSkill);
    command->cId = monster->Id;
    command->Respond(Json{{"o", 1}, {"r", 0}, {"d", {{"Status", c.status}}}});
    ASSERT_TRUE(command->IsDone);
    Run(0.1f);
    EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
    EXPECT_EQ(monster->Skill2Level(), c.levelAfter);
  }
}

}  // namespace
