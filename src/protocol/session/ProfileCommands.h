#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The player's own profile. Level, Exp, Reputation, Population and Regtime stay text for the response
// handler; GuideStep, Avatar and IsFirstPvpSearch are numbers.
struct R_GetUserInfo : Command<R_GetUserInfo, 120001> {
  using Command::Command;
  Text cNickName;
  Text cLn;
  Text cOsType;
  Text cPlatformId;
  int32_t cTimeZone = 0;
  Text cDeviceId;
  Text sCHName;
  Text sLevel;
  Text sExp;
  Text sReputation;
  Text sPopulation;
  Text sRegtime;
  Text sNickName;
  int32_t sGuideStep = 0;
  int32_t sAvatar = 0;
  int32_t sIsFirstPvpSearch = 0;

  void Request(auto& field) {
    field("NickName", cNickName);
    field("Ln", cLn);
    field("OsType", cOsType);
    field("PlatformId", cPlatformId);
    field("TimeZone", cTimeZone);
    field("DeviceId", cDeviceId);
  }
  void Reply(auto& field) {
    field("CHName", sCHName);
    field("Level", sLevel);
    field("Exp", sExp);
    field("Reputation", sReputation);
    field("Population", sPopulation);
    field("Regtime", sRegtime);
    field("NickName", sNickName);
    field("GuideStep", sGuideStep);
    field("Avatar", sAvatar);
    field("IsFirstPvpSearch", sIsFirstPvpSearch);
  }
};

// Records the tutorial step reached; the server may grant resources and cards for it.
struct R_SetTutorialStep : Command<R_SetTutorialStep, 120002> {
  using Command::Command;
  int32_t cStep = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<GeneralCardData>> sCard;

  void Request(auto& field) { field("Step", cStep); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
    field("Card", sCard);
  }
};

// Another player's profile for the details panel. Avatar is a number here.
struct R_GetUserInfoInDetail : Command<R_GetUserInfoInDetail, 120006> {
  using Command::Command;
  int32_t cUid = 0;
  int32_t sUid = 0;
  Text sNickName;
  int32_t sAvatar = 0;
  int32_t sLevel = 0;
  Text sDescription;
  int32_t sReputation = 0;
  int32_t sPopulation = 0;
  int32_t sHappiness = 0;
  int32_t sAId = 0;
  Text sAName;
  Text sCityName;
  int32_t sCityLevel = 0;
  int32_t sMaxPopLv = 0;

  void Request(auto& field) { field("Uid", cUid); }
  void Reply(auto& field) {
    field("Uid", sUid);
    field("NickName", sNickName);
    field("Avatar", sAvatar);
    field("Level", sLevel);
    field("Description", sDescription);
    field("Reputation", sReputation);
    field("Population", sPopulation);
    field("Happiness", sHappiness);
    field("AId", sAId);
    field("AName", sAName);
    field("CityName", sCityName);
    field("CityLevel", sCityLevel);
    field("MaxPopLv", sMaxPopLv);
  }
};

struct R_SetUserDescription : Command<R_SetUserDescription, 120007> {
  using Command::Command;
  int32_t cUid = 0;
  Text cDescription;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Uid", cUid);
    field("Description", cDescription);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_SetUserAvatar : Command<R_SetUserAvatar, 120008> {
  using Command::Command;
  int32_t cAvatar = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Avatar", cAvatar); }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_SetUserName : Command<R_SetUserName, 120009> {
  using Command::Command;
  Text cNickName;
  int32_t sStatus = 0;

  void Request(auto& field) { field("NickName", cNickName); }
  void Reply(auto& field) { field("Status", sStatus); }
};

// The rewards of a player level-up: cards, the new totals and what was gained.
struct R_GetUpgradeRewards : Command<R_GetUpgradeRewards, 120011> {
  using Command::Command;
  std::optional<std::vector<GeneralCardData>> sCards;
  std::optional<ResData> sRes;
  std::optional<ResData> sAddSource;

  void Reply(auto& field) {
    field("Cards", sCards);
    field("Res", sRes);
    field("AddSource", sAddSource);
  }
};

// Registers the device's push token; nothing is read from the reply.
struct R_SetPushToken : Command<R_SetPushToken, 120012> {
  using Command::Command;
  Text cOsType;
  Text cDeviceToken;

  void Request(auto& field) {
    field("OsType", cOsType);
    field("DeviceToken", cDeviceToken);
  }
};

}  // namespace TorvProtocol
