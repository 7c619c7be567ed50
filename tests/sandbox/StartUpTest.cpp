/*
 * Sends the launch's whole command batch in one request for four stored accounts and checks that
 * each command gets its reply and reads it back without error. StartUpBatch owns the commands and
 * keeps pointers to the three whose replies are looked at afterwards; since replies are written
 * into the command objects, the batch must outlive the send. A second test sets the sandbox clock
 * before logging in and checks that the battle logs are dated relative to that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/city/RegionCommands.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/InvitationCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/MissionCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// The commands a launch sends once logged in, in the launcher's order, each as the client fills it.
struct StartUpBatch {
  // Needs the uid that login hands out, so a batch can only be built after LogIn has succeeded.
  // The order of the Add calls is the order on the wire.
  explicit StartUpBatch(int32_t uid) {
    Add<R_AllianceGetInfo>();
    Add<R_GetServerTime>();
    auto& info = Add<R_GetUserInfo>();
    info.cNickName = "";
    info.cLn = "EN";
    info.cOsType = "2";
    info.cPlatformId = "";
    info.cDeviceId = "device-s";
    Add<R_GetBasicResources>();
    Add<R_GetDefWinMedals>();
    Add<R_GetNewsFeed>();
    Add<R_GetAwardConfig>();
    Add<R_GetEventPveInfo>();
    Add<R_SignawardGetDays>();
    Add<R_GetStamina>();
    Add<R_GetKeys>();
    // The same command goes out twice, once per category, so a reply can't be matched by command
    // id alone; the test pairs replies by position and serial id.
    Add<R_GetMissionList>().cCategory = 1;
    Add<R_GetMissionList>().cCategory = 2;
    Add<R_GetMyBuildings>();
    Add<R_GetUpgradeTime>();
    Add<R_GetListData>();
    Regions = &Add<R_GetRegionsInfo>();
    Regions->cOuid = uid;
    Add<R_GetMyCards>();
    Add<R_GetMonsterShopStatus>();
    Add<R_MedalShopStatus>();
    Add<R_RefreshRecruitTC>().cDiamond = 0;
    auto& mails = Add<R_GetSystemMails>();
    mails.cLn = "EN";
    Add<R_GetPvePassInfo>();
    Add<R_GetPvpBreakPeriod>();
    Add<R_GetBattleLogs>();
    Add<R_PvpGetMonsterDefense>();
    Add<R_CheckHasAnnouncement>();
    Add<R_GetDailyWatchVideoTimes>();
    Invitation = &Add<R_GetMyInvitationInfo>();
    Add<R_GetGemFactoryDatas>();
    Monsters = &Add<R_GetMyMonsters>();
  }

  // The command lives on the heap and only its pointer sits in the vector, so the returned
  // reference, and the pointers kept from it, stay valid when the vector grows.
  template <class C>
  C& Add() {
    auto command = std::make_unique<C>();
    C& added = *command;
    Commands.push_back(std::move(command));
    return added;
  }

  // The pointers are borrowed: the batch keeps ownership and must stay alive while they are in
  // use.
  std::vector<TorvRequest*> All() const {
    std::vector<TorvRequest*> all;
    for (const auto& command : Commands)
      all.push_back(command.get());
    return all;
  }

  std::vector<std::unique_ptr<TorvRequest>> Commands;
  // These three point into Commands and own nothing; the constructor sets them.
  R_GetRegionsInfo* Regions = nullptr;
  R_GetMyInvitationInfo* Invitation = nullptr;
  R_GetMyMonsters* Monsters = nullptr;
};

TEST(SandboxStartUp, EveryStartUpCommandIsAnsweredAndReadsOnTheClientSide) {
  for (const char* account : {"starter", "large", "veteran", "rival"}) {
    SCOPED_TRACE(account);
    SandboxProcess sandbox({"--account", account});
    WireClient client(sandbox);
    ASSERT_EQ(client.LogIn("device-s"), 200);

    StartUpBatch batch(client.Uid);
    auto result = client.Send(batch.All());
    ASSERT_EQ(result.Status, 200) << result.Body;
    // Fatal on purpose, because the loop below indexes the reply elements by the command's
    // position.
    ASSERT_EQ(result.Elements.size(), batch.Commands.size());
    for (size_t i = 0; i < batch.Commands.size(); ++i) {
      const TorvRequest& command = *batch.Commands[i];
      EXPECT_EQ(result.Elements[i]["o"], command.SerialId);
      EXPECT_TRUE(command.IsDone) << "command " << command.CmdId << " result " << command.ResultFlag;
    }
    // Stops here when the reply carried no list, before the dereference on the next line.
    ASSERT_TRUE(batch.Monsters->sMonsters);
    EXPECT_GE(batch.Monsters->sMonsters->size(), 3u);
    ASSERT_TRUE(batch.Regions->sRegions);
    EXPECT_NE(std::find(batch.Regions->sRegions->begin(), batch.Regions->sRegions->end(), 12),
              batch.Regions->sRegions->end());

    // The invitation code is the account's own and stays the same.
    std::string code = batch.Invitation->sCode.value_or("");
    // A missing code was turned into an empty string above, so this catches both a missing and an
    // empty one.
    EXPECT_FALSE(code.empty());
    R_GetMyInvitationInfo again;
    client.Send({&again});
    EXPECT_EQ(again.sCode, code);
  }
}

// A stored account's battle logs are as old on any day the sandbox starts: dated back from the account's
// making, not on a fixed day that a later or earlier clock would put in the future or far in the past.
TEST(SandboxStartUp, AStoredAccountsBattleLogsAreDatedFromItsMaking) {
  for (const int64_t now : {int64_t{1798675200}, int64_t{1803891600}}) {  // 2026-12-31 and 2027-03-01 09:00
    SandboxProcess sandbox({"--account", "rival"});
    // The control takes milliseconds while the log times are in seconds. It comes before the login
    // because the expected times are counted from this value.
    sandbox.Control("clock", "now=" + std::to_string(now * 1000));
    WireClient client(sandbox);
    ASSERT_EQ(client.LogIn("device-logs"), 200);
    const Json logs = sandbox.AccountState(client.Uid)["BattleLogs"];
    ASSERT_EQ(logs["Defense"].size(), 10u);
    // Entries run from newest to oldest. For the second clock value the newest is 1803891600 -
    // 10800 = 1803880800, and the oldest is 1803891600 - 172800 = 1803718800, which falls in the
    // month before.
    EXPECT_EQ(logs["Defense"][0]["Time"], now - 3 * 3600) << "the newest, three hours before";
    EXPECT_EQ(logs["Defense"][9]["Time"], now - 48 * 3600) << "the oldest, two days before";
    EXPECT_EQ(logs["Attack"][1]["Time"], now - 28 * 3600);
    // The stored entry holds an absolute time only, with no relative age left beside it.
    EXPECT_FALSE(logs["Defense"][0].contains("Ago"));
  }
}

}  // namespace
}  // namespace sandbox_test
