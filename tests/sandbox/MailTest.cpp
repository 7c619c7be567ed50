/*
 * Reads and collects the system mail of a starter account. Collecting changes the account for the
 * rest of a test, so the order of commands matters, while each test starts with a new sandbox and
 * an uncollected gift.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/session/AccountCommands.h"
#include "protocol/social/ChatCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account, which holds one system mail and one gift of 50 diamonds, 500 gold and a key.
class SandboxMail : public ::testing::Test {
 protected:
  SandboxMail() : sandbox({"--control"}), client(sandbox) { EXPECT_EQ(client.LogIn("device-mail"), 200); }

  // The chat id is set only on command types that have such a field, decided at compile time, so
  // one helper serves them all.
  template <class C>
  std::unique_ptr<C> Ask(int32_t chatId = 0) {
    auto command = std::make_unique<C>();
    if constexpr (requires { command->cChat_id; }) command->cChat_id = chatId;
    EXPECT_EQ(client.Send({command.get()}).Status, 200);
    EXPECT_TRUE(command->IsDone) << command->CmdId << " result " << command->ResultFlag;
    return command;
  }

  // Must stay declared before the client, which is constructed from it.
  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(SandboxMail, SystemMailAndGiftsArriveApartAndOnlyNewerThanAsked) {
  auto mails = Ask<R_GetSystemMails>();
  ASSERT_TRUE(mails->sChats && mails->sGifts);
  ASSERT_EQ(mails->sChats->size(), 1u);
  ASSERT_EQ(mails->sGifts->size(), 1u);
  EXPECT_EQ(mails->sGifts->at(0).Consumables->size(), 3u);
  // Sent without the helper because cMaxId has to be set before sending. The gift's id is 2, so
  // nothing newer remains.
  auto newer = std::make_unique<R_GetSystemMails>();
  newer->cMaxId = 2;
  client.Send({newer.get()});
  EXPECT_TRUE(newer->sChats->empty() && newer->sGifts->empty());
}

TEST_F(SandboxMail, AGiftIsCollectedOnce) {
  auto first = Ask<R_CollectSystemRwd>(2);
  EXPECT_EQ(first->sStatus, 1);
  ASSERT_TRUE(first->sRes);
  // A repeated claim is refused with 2 yet still answers the totals, which shows that nothing was
  // added.
  auto again = Ask<R_CollectSystemRwd>(2);
  EXPECT_EQ(again->sStatus, 2);
  EXPECT_EQ(again->sRes->Diamond, first->sRes->Diamond);
  EXPECT_EQ(again->sRes->Gold, first->sRes->Gold);
  auto all = Ask<R_CollectAllSystemRwd>();
  EXPECT_EQ(all->sStatus, 1);
  EXPECT_TRUE(all->sCollectedChatIds->empty()) << "nothing is left to collect";
  EXPECT_EQ(all->sRes->Diamond, first->sRes->Diamond);
  EXPECT_EQ(Ask<R_CollectSystemRwd>(1)->sStatus, 2) << "a system mail carries nothing";
}

TEST_F(SandboxMail, CollectAllGrantsEveryGiftAndNamesThem) {
  auto before = Ask<R_CollectAllSystemRwd>();
  ASSERT_EQ(before->sCollectedChatIds->size(), 1u);
  EXPECT_EQ(before->sCollectedChatIds->at(0), 2);
  ASSERT_EQ(before->sConsumables->size(), 3u);
  EXPECT_EQ(before->sConsumables->at(0).Id, 61);
  EXPECT_EQ(before->sConsumables->at(0).Num, 50);
  // Collecting all also marks the gift for the single claim.
  EXPECT_EQ(Ask<R_CollectSystemRwd>(2)->sStatus, 2);
}

}  // namespace
}  // namespace sandbox_test
