#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/accounts/AccountInfo.h"
#include "protocol/records/PlayerRecords.h"

namespace TorvProtocol {
struct R_DeviceIDLogin;
struct R_OrvaneAccountLogin;
struct R_SocialAccountLogin;
struct R_DeviceIDCheck;
struct R_SocialIDCheck;
struct R_BindOrvaneAccount;
struct R_BindSocialAccount;
struct R_AccountChangePassword;
struct R_AccountForgetPassword;
struct R_AllianceGetInfo;
}  // namespace TorvProtocol

// The single owner of the logged-in player's record and of every exchange with the server's account module:
// login by device id, by e-mail account or by games-service id, the checks that tell whether a device or a
// games-service id already has an account, binding, password change and reset, logout, and the player's
// alliance. Each operation queues one command, marks itself in flight in StateFlag and keeps the caller's
// callback; the reply updates the record and the stored credentials, clears the mark and calls back once.
//
// Only the stored credentials outlive the process: they live in the platform's protected storage, one
// login method at a time, and let the next start log in by itself (AutoLogin).
class AccountManager {
 public:
  // One bit an operation waiting for its reply.
  enum eStateFlag : int32_t {
    DeviceIdLogin = 1,
    BindOrvaneAccount = 2,
    OrvaneAccountLogin = 8,
    DeviceIdCheck = 16,
    BindSocialAccount = 32,
    SocialIdCheck = 64,
    SocialAccountLogin = 128,
    ChangePassword = 256,
    ForgetPassword = 512,
  };

  static constexpr std::string_view AVATAR_GUEST = "guest";
  static constexpr std::string_view NAME_GUEST = "Guest";

  using StatusCallback = std::function<void(int32_t status)>;
  using UidCallback = std::function<void(int32_t uid)>;
  using SocialIdCheckCallback =
      std::function<void(int32_t uid, const std::string& nickName, const std::string& avatar)>;
  using ForgetPasswordCallback = std::function<void(int32_t status, const std::string& email)>;
  // User id, nickname, avatar, and the games-service, Game Center and e-mail accounts bound to the device.
  using DeviceIdCheckCallback = std::function<void(int32_t uid, const std::string& nickName,
                                                   const std::string& avatar, const std::string& googlePlay,
                                                   const std::string& gameCenter, const std::string& email)>;

  // The manager, made on first use. While none exists the network speaks for nobody.
  static AccountManager& instance();
  // Forgets the manager (the app's reboot); the next instance() starts afresh.
  static void ReleaseInstance();

  // A fresh record with the guest avatar and the device type, and nothing in flight. Callbacks waiting
  // and the visited player's record stay.
  void Init();

  ::AccountInfo& AccountInfo() { return mAccountInfo; }
  const ::AccountInfo& AccountInfo() const { return mAccountInfo; }
  int32_t StateFlag() const { return mStateFlag; }
  // The nickname, or "Guest_" and the user id while it is empty.
  std::string GetAccountName() const;

  TorvProtocol::UserInfoData& FriendAccountInfo() { return m_FriendAccountInfo; }
  // The visit's reply: the visited player's names and city figures; the user id stays as the caller set it.
  void ParseFriendData(const TorvProtocol::UserInfoData& data);

  // Empty credentials, a fresh record and no saved battle teams.
  void Logout();
  // Logs in with the stored credentials: e-mail and password hash, else games-service id, else device id.
  // False, sending nothing, when none is stored. The handler gets the status or, for a device login, the
  // user id: read the record, not the argument.
  bool AutoLogin(std::function<void(int32_t)> handler);
  // The next device login of AutoLogin asks the server for a new game, once: a restart into a new game
  // stores only the device id, whose account is the one being left.
  static void AskForNewGameAtNextDeviceLogin() { s_NewGameAtNextDeviceLogin = true; }
  static bool NewGameAtNextDeviceLogin() { return s_NewGameAtNextDeviceLogin; }
  static void Assert(bool) {}

  // The account operations. Passwords are password hashes (AccountManagerUtility::ComputePasswordHash).
  void Request_DeviceIdLogin(const std::string& deviceId_Saved, const std::string& deviceId_Realtime,
                             bool forceCreate, UidCallback responseCallback);
  void Request_OrvaneAccountLogin(const std::string& email, const std::string& pwd, StatusCallback callback);
  void Request_SocialAccountLogin(const std::string& socialId, StatusCallback callback);
  void Request_DeviceIdCheck(const std::string& deviceId, DeviceIdCheckCallback callback);
  void Request_SocialIdCheck(const std::string& socialId, SocialIdCheckCallback callback);
  void Request_BindOrvaneAccount(const std::string& email, const std::string& pwd, StatusCallback callback);
  void Request_BindSocialAccount(const std::string& socialId, const std::string& socialName,
                                 StatusCallback callback);
  void Request_ChangePassword(const std::string& email, const std::string& oldPwd, const std::string& newPwd,
                              StatusCallback callback);
  void Request_ForgetPassword(const std::string& email, ForgetPasswordCallback callback);
  void RequestAllianceGetInfo();

  // The stored credentials. Saving writes all four (an empty value clears its key) and commits; a key
  // that holds nothing loads as the empty text.
  static void SaveAccountInfo(const std::string& email, const std::string& pwd, const std::string& socialId,
                              const std::string& deviceId);
  struct StoredAccount {
    std::string email;
    std::string pwd;
    std::string socialId;
    std::string deviceId;
  };
  static StoredAccount LoadAccountInfo();

 private:
  AccountManager();

  // Queues the command with its reply bound to this manager, which a reboot may have replaced by then.
  template <class Command>
  void Send(const std::shared_ptr<Command>& command, void (AccountManager::*response)(Command&));
  void Finish(eStateFlag flag) { mStateFlag &= ~int32_t(flag); }
  // Takes a login record over: the user id, session, avatar and nickname.
  void AdoptLogin(const TorvProtocol::LoginData& login);

  void Response_DeviceIdLogin(TorvProtocol::R_DeviceIDLogin& reply);
  void Response_OrvaneAccountLogin(TorvProtocol::R_OrvaneAccountLogin& reply);
  void Response_SocialAccountLogin(TorvProtocol::R_SocialAccountLogin& reply);
  void Response_DeviceIdCheck(TorvProtocol::R_DeviceIDCheck& reply);
  void Response_SocialIdCheck(TorvProtocol::R_SocialIDCheck& reply);
  void Response_BindOrvaneAccount(TorvProtocol::R_BindOrvaneAccount& reply);
  void Response_BindSocialAccount(TorvProtocol::R_BindSocialAccount& reply);
  void Response_ChangePassword(TorvProtocol::R_AccountChangePassword& reply);
  void Response_ForgetPassword(TorvProtocol::R_AccountForgetPassword& reply);
  void Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply);

  static std::shared_ptr<AccountManager> s_instance;
  // Outlives the manager, which the restart replaces.
  static inline bool s_NewGameAtNextDeviceLogin = false;

  ::AccountInfo mAccountInfo;
  int32_t mStateFlag = 0;
  TorvProtocol::UserInfoData m_FriendAccountInfo;
  UidCallback m_Request_DeviceIdLogin_Response_Callback;
  StatusCallback m_BindOrvaneAccount_Response_Callback;
  StatusCallback m_OrvaneAccountLogin_Response_Callback;
  DeviceIdCheckCallback m_DeviceIDCheck_Response_Callback;
  StatusCallback m_BindSocialAccount_Response_Callback;
  SocialIdCheckCallback m_SocialIDCheck_Response_Callback;
  StatusCallback m_SocialAccountLogin_Response_Callback;
  StatusCallback m_ChangePassword_Response_Callback;
  ForgetPasswordCallback m_ForgetPassword_Response_Callback;
};
