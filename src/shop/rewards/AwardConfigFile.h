#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "protocol/economy/SignInCommands.h"

// The sign-in award configuration kept in the device's settings between runs: a JSON object with the
// reply's record fields by name ("SerialId", "CmdId", "CanCombined", "ResultFlag", "IsDone", "cVer",
// "sServerVer") and its award lists ("sCarnivalAwards", "sDailyAwards", "sAccumulativeAwards") as arrays of
// day objects ("m_Day", "DayList" of {"Id", "Num"}, "style"). Any bytes read.
namespace awardconfig {

std::string Write(const TorvProtocol::R_GetAwardConfig& reply);

// Null when the text is no JSON object. What is read back is the serial, the versions and the award
// lists; a number of another kind reads as 0 and one out of range as the nearest 32-bit value, entries
// that are no object are left out, and a list or style of another kind reads as absent.
std::shared_ptr<TorvProtocol::R_GetAwardConfig> Read(std::string_view text);

}  // namespace awardconfig
