#pragma once

// Players a to d of one sandbox, each on a phone of his own, and the commands the social tests send them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Ask.h"
#include "protocol/social/AllianceCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {

class SandboxPlayers : public ::testing::Test {
 protected:
  // Logs in the first players, a onwards, from phones "phone-a" onwards; each phone given an account file
  // ("large", "veteran", ...) makes its player of that kind, the others are starters.
  void LogIn(size_t players, std::initializer_list<std::pair<char, const char*>> accounts = {}) {
    for (const auto& [phone, account] : accounts)
      sandbox.Control("device", std::string("device=phone-") + phone + "&account=" + account);
    WireClient* all[] = {&a, &b, &c, &d};
    for (size_t i = 0; i < players && i < std::size(all); ++i)
      ASSERT_EQ(all[i]->LogIn(std::string("phone-") + char('a' + i)), 200);
  }

  // An alliance founded by `leader`: emblem 7, "EN", war frequency 1.
  std::unique_ptr<TorvProtocol::R_AllianceCreate> CreateAlliance(WireClient& leader,
                                                                 std::string name = "Riverwatch",
                                                                 int32_t type = 1, int32_t rep = 0,
                                                                 std::string desc = "") {
    return Ask<TorvProtocol::R_AllianceCreate>(leader, [&](TorvProtocol::R_AllianceCreate& command) {
      command.cAName = name;
      command.cASymbol = 7;
      command.cAType = type;
      command.cALanguage = "EN";
      command.cARep = rep;
      command.cAWarFre = 1;
      command.cADesc = desc;
    });
  }
  int32_t JoinAlliance(WireClient& client, int32_t aid) {
    return Ask<TorvProtocol::R_AllianceJoinFree>(
               client, [&](TorvProtocol::R_AllianceJoinFree& command) { command.cAId = aid; })
        ->sStatus;
  }

  SandboxProcess sandbox;
  WireClient a{sandbox};
  WireClient b{sandbox};
  WireClient c{sandbox};
  WireClient d{sandbox};
};

}  // namespace sandbox_test
