#pragma once

#include <cstdint>
#include <optional>

#include "protocol/base/Command.h"
#include "protocol/records/PlayerRecords.h"

namespace TorvProtocol {

// The account commands. Passwords travel only as the password hash, never as typed.

// Logs in by device id. "Device_id_renew" carries the device's current id when it differs from the stored
// one, else the empty text; "SType" is always 0 here.
struct R_DeviceIDLogin : Command<R_DeviceIDLogin, 370001> {
  using Command::Command;
  int32_t cDevice_type = 0;
  Text cDevice_id;
  Text cDevice_id_renew;
  int32_t cForceCreate = 0;
  int32_t cSType = 0;
  int32_t sUid = 0;
  Text sNickName;
  Text sAvatar;
  int32_t sNew = 0;
  Text sSessionId;

  void Request(auto& field) {
    field("Device_type", cDevice_type);
    field("Device_id", cDevice_id);
    field("Device_id_renew", cDevice_id_renew);
    field("ForceCreate", cForceCreate);
    field("SType", cSType);
  }
  void Reply(auto& field) {
    field("Uid", sUid);
    field("NickName", sNickName);
    field("Avatar", sAvatar);
    field("New", sNew);
    field("SessionId", sSessionId);
  }
};

// Binds an e-mail account to the account in use.
struct R_BindOrvaneAccount : Command<R_BindOrvaneAccount, 370002> {
  using Command::Command;
  Text cEmail;
  Text cPassword;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Email", cEmail);
    field("Password", cPassword);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_OrvaneAccountLogin : Command<R_OrvaneAccountLogin, 370003> {
  using Command::Command;
  Text cEmail;
  Text cPassword;
  int32_t cSType = 0;
  int32_t sStatus = 0;
  std::optional<LoginData> sInfo;

  void Request(auto& field) {
    field("Email", cEmail);
    field("Password", cPassword);
    field("SType", cSType);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Info", sInfo);
  }
};

// Logs in by games-service id.
struct R_SocialAccountLogin : Command<R_SocialAccountLogin, 370004> {
  using Command::Command;
  Text cSId;
  int32_t cSType = 0;
  int32_t sStatus = 0;
  std::optional<LoginData> sInfo;

  void Request(auto& field) {
    field("SId", cSId);
    field("SType", cSType);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Info", sInfo);
  }
};

struct R_BindSocialAccount : Command<R_BindSocialAccount, 370005> {
  using Command::Command;
  Text cSId;
  int32_t cSType = 0;
  Text cSAccount;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("SId", cSId);
    field("SType", cSType);
    field("SAccount", cSAccount);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_AccountChangePassword : Command<R_AccountChangePassword, 370006> {
  using Command::Command;
  Text cEmail;
  Text cOldPassword;
  Text cNewPassword;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("Email", cEmail);
    field("OldPassword", cOldPassword);
    field("NewPassword", cNewPassword);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_AccountForgetPassword : Command<R_AccountForgetPassword, 370007> {
  using Command::Command;
  Text cEmail;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Email", cEmail); }
  void Reply(auto& field) { field("Status", sStatus); }
};

// Whether a device id already has an account, and which accounts are bound to it. Uid 0: none.
struct R_DeviceIDCheck : Command<R_DeviceIDCheck, 370008> {
  using Command::Command;
  int32_t cDevice_type = 0;
  Text cDevice_id;
  int32_t sUid = 0;
  Text sNickName;
  Text sAvatar;
  Text sGamecenterAccount;
  Text sGoogleplayAccount;
  Text sOrvaneAccount;

  void Request(auto& field) {
    field("Device_type", cDevice_type);
    field("Device_id", cDevice_id);
  }
  void Reply(auto& field) {
    field("Uid", sUid);
    field("NickName", sNickName);
    field("Avatar", sAvatar);
    field("GamecenterAccount", sGamecenterAccount);
    field("GoogleplayAccount", sGoogleplayAccount);
    field("OrvaneAccount", sOrvaneAccount);
  }
};

// Whether a games-service id already has an account. Uid 0: none.
struct R_SocialIDCheck : Command<R_SocialIDCheck, 370009> {
  using Command::Command;
  Text cSId;
  int32_t cSType = 0;
  int32_t sUid = 0;
  Text sNickName;
  Text sAvatar;

  void Request(auto& field) {
    field("SId", cSId);
    field("SType", cSType);
  }
  void Reply(auto& field) {
    field("Uid", sUid);
    field("NickName", sNickName);
    field("Avatar", sAvatar);
  }
};

}  // namespace TorvProtocol
