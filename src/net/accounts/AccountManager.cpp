/*
 * Logs the player in and keeps the live account record, the stored credentials and the network
 * session in step. Each Request method fills a command, sends it, sets its bit in the state flags
 * and keeps the caller's callback. The matching Response method copies a successful reply into the
 * record, saves what the next automatic login needs, finishes the operation and only then calls
 * back. The e-mail and social logins also ask for the alliance, whose answer goes into the record
 * alone. Replies reach the manager through a weak pointer, so one that arrives after its release
 * is dropped.
 */
#include "net/accounts/AccountManager.h"
#include "campaign/SavedTeamInfo.h"

#include <fmt/format.h>

#include <utility>

#include "app/AnalyticsManager.h"
#include "engine/graphics/Color.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/social/AllianceCommands.h"

using namespace TorvProtocol;

namespace {

constexpr engine::Color kAccountLogColor{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
constexpr engine::Color kAllianceLogColor{0.0f, 1.0f, 1.0f, 1.0f};    // cyan
constexpr int32_t kStatusSuccess = 1;
constexpr int32_t kStatusFailed = 0;

void LogAccount(std::string_view text) {
  DebugUtils::LogWithColor(text, kAccountLogColor);
}

void LogAlliance(std::string_view text) {
  DebugUtils::LogWithColor(text, kAllianceLogColor);
}

// Calls a stored callback once: it is taken out first, so that it may start the next operation.
template <class Callback, class... Args>
void CallOnce(Callback& slot, const Args&... args) {
  Callback callback = std::move(slot);
  // A moved-from std::function has no specified content, so the slot is emptied explicitly; a
  // further reply then finds nothing to call.
  slot = nullptr;
  if (callback) callback(args...);
}

std::string Value(const Text& text) {
  return text.value_or("");
}

// A login reply that says success but brings no login record opens nothing: it counts as failed.
template <class Command>
int32_t LoginStatus(const Command& reply) {
  // Status 1 without a record becomes 0, while other statuses pass unchanged. The login responses
  // rely on this when they dereference sInfo after testing only for success.
  return reply.sStatus == kStatusSuccess && !reply.sInfo ? kStatusFailed : reply.sStatus;
}

}  // namespace

std::shared_ptr<AccountManager> AccountManager::s_instance;

AccountManager::AccountManager() = default;

AccountManager& AccountManager::instance() {
  if (!s_instance) {
    s_instance.reset(new AccountManager());
    s_instance->Init();
    // The batches speak for whichever manager is current, and for nobody between a reboot and the next.
    NetworkEngine::instance().SetSessionSource([] {
      // The source captures nothing and looks up s_instance on each call, so it holds no manager
      // alive and picks up a new login's id and session without being set again.
      if (!s_instance) return GatewaySession{};
      const ::AccountInfo& info = s_instance->mAccountInfo;
      return GatewaySession{info.mUId(), info.SessionId(), info.SessionIdBytes().value_or("")};
    });
  }
  return *s_instance;
}

void AccountManager::ReleaseInstance() {
  // The next call of instance() builds a new manager with an empty record. The stored credentials
  // are not touched, so AutoLogin can still use them, unlike after Logout.
  s_instance.reset();
}

void AccountManager::Init() {
  // The whole record is replaced without its setters, so a reset reports nothing to analytics. The
  // leading :: is needed because the manager has a member function of the same name, which hides
  // the class here.
  mAccountInfo = ::AccountInfo();
  mAccountInfo.mAvatar = std::string(AVATAR_GUEST);
  mStateFlag = 0;
  mAccountInfo.mDeviceType = ::AccountInfo::kDefaultDeviceType;
}

std::string AccountManager::GetAccountName() const {
  std::string name = mAccountInfo.mNickName();
  // A null and an empty nickname are treated alike: user id 42 without a name gives "Guest_42".
  return name.empty() ? "Guest_" + std::to_string(mAccountInfo.mUId()) : name;
}

void AccountManager::ParseFriendData(const UserInfoData& data) {
  m_FriendAccountInfo.NickName = data.NickName;
  m_FriendAccountInfo.CHName = data.CHName;
  m_FriendAccountInfo.Avatar = data.Avatar;
  m_FriendAccountInfo.Level = data.Level;
  m_FriendAccountInfo.Happiness = data.Happiness;
  m_FriendAccountInfo.Population = data.Population;
  m_FriendAccountInfo.Reputation = data.Reputation;
}

void AccountManager::Logout() {
  // Four empty values erase all four stored credentials, so the next AutoLogin finds nothing and
  // returns false. Init then drops the user id and session from the live record.
  SaveAccountInfo("", "", "", "");
  Init();
  // The teams belong to the account: the next one to log in on this device starts without them, the team
  // file as well as the settings keys.
  SavedTeamInfo::instance().ClearTeamPrefs();
  SavedTeamInfo::instance().Clear();
}

// Tries the e-mail account, then the social id, then the device id, and starts at most one
// request. An e-mail without a password does not count and falls through to the next kind. The
// handler's number depends on the branch: a status, 1 for success, from the first two, but the
// user id, 0 for failure, from the device login. When the result is false nothing was sent and the
// handler is never called.
bool AccountManager::AutoLogin(std::function<void(int32_t)> handler) {
  StoredAccount stored = LoadAccountInfo();
  if (!stored.email.empty() && !stored.pwd.empty()) {
    Request_OrvaneAccountLogin(stored.email, stored.pwd, std::move(handler));
    return true;
  }
  if (!stored.socialId.empty()) {
    Request_SocialAccountLogin(stored.socialId, std::move(handler));
    return true;
  }
  if (!stored.deviceId.empty()) {
    // Reading the flag also clears it, so one request for a new game forces one creation. It is
    // consumed only in this branch; a login by e-mail or social id leaves it set.
    const bool newGame = std::exchange(s_NewGameAtNextDeviceLogin, false);
    Request_DeviceIdLogin(stored.deviceId, Utils::GetUniqueIdentifier(), newGame, std::move(handler));
    return true;
  }
  return false;
}

// Sends a command and routes its answer to the given member function. The handler receives the
// concrete command type, whose c fields hold what was asked and whose s fields hold the answer;
// that is how a response can save the credentials the request was made with.
template <class Command>
void AccountManager::Send(const std::shared_ptr<Command>& command,
                          void (AccountManager::*response)(Command&)) {
  std::weak_ptr<AccountManager> owner = s_instance;
  command->m_pFunc = [owner, response](TorvRequest& request) {
    // The locked pointer keeps the manager alive until the response returns, even if the caller's
    // callback releases the instance.
    std::shared_ptr<AccountManager> manager = owner.lock();
    if (!manager) return;  // the reboot dropped the manager that asked
    ((*manager).*response)(dynamic_cast<Command&>(request));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

// The ids that log a player in stay out of the log: a line says what is asked, never with which id.
void AccountManager::Request_DeviceIdLogin(const std::string& deviceId_Saved,
                                           const std::string& deviceId_Realtime, bool forceCreate,
                                           UidCallback responseCallback) {
  LogAccount("checking account info by device");
  // A pending operation is only reported here; the login is sent all the same.
  if (mStateFlag != 0) DebugUtils::Error(fmt::format("Request_DeviceIdLogin Error {}", mStateFlag));
  auto command = std::make_shared<R_DeviceIDLogin>();
  command->cDevice_id = deviceId_Saved;
  command->cDevice_type = mAccountInfo.mDeviceType;
  // The renewal field is filled only when the device now reports another id. With "A" saved and
  // "B" current, A identifies the account and B is sent as its replacement; with A in both places
  // the field stays empty.
  command->cDevice_id_renew = deviceId_Realtime == deviceId_Saved ? std::string() : deviceId_Realtime;
  command->cForceCreate = forceCreate ? 1 : 0;
  Send(command, &AccountManager::Response_DeviceIdLogin);
  mStateFlag |= DeviceIdLogin;
  // Each operation has a single callback slot, so a later request of the same kind takes it over.
  m_Request_DeviceIdLogin_Response_Callback = std::move(responseCallback);
}

void AccountManager::Request_OrvaneAccountLogin(const std::string& email, const std::string& pwd,
                                                StatusCallback callback) {
  LogAccount("login account: " + email);
  auto command = std::make_shared<R_OrvaneAccountLogin>();
  command->cEmail = email;
  // The password goes out exactly as given, and the response stores that same text on success, so
  // AutoLogin can send it again without converting it.
  command->cPassword = pwd;
  command->cSType = mAccountInfo.mDeviceType;
  Send(command, &AccountManager::Response_OrvaneAccountLogin);
  mStateFlag |= OrvaneAccountLogin;
  m_OrvaneAccountLogin_Response_Callback = std::move(callback);
}

void AccountManager::Request_SocialAccountLogin(const std::string& socialId, StatusCallback callback) {
  LogAccount("login social account");
  auto command = std::make_shared<R_SocialAccountLogin>();
  command->cSId = socialId;
  command->cSType = mAccountInfo.mDeviceType;
  Send(command, &AccountManager::Response_SocialAccountLogin);
  mStateFlag |= SocialAccountLogin;
  m_SocialAccountLogin_Response_Callback = std::move(callback);
}

void AccountManager::Request_DeviceIdCheck(const std::string& deviceId, DeviceIdCheckCallback callback) {
  auto command = std::make_shared<R_DeviceIDCheck>();
  command->cDevice_type = mAccountInfo.mDeviceType;
  command->cDevice_id = deviceId;
  Send(command, &AccountManager::Response_DeviceIdCheck);
  // The flags are combined by OR, so checks, bindings and logins can be pending side by side, each
  // with its own bit and callback.
  mStateFlag |= DeviceIdCheck;
  m_DeviceIDCheck_Response_Callback = std::move(callback);
}

void AccountManager::Request_SocialIdCheck(const std::string& socialId, SocialIdCheckCallback callback) {
  auto command = std::make_shared<R_SocialIDCheck>();
  command->cSId = socialId;
  command->cSType = mAccountInfo.mDeviceType;
  Send(command, &AccountManager::Response_SocialIdCheck);
  mStateFlag |= SocialIdCheck;
  m_SocialIDCheck_Response_Callback = std::move(callback);
}

void AccountManager::Request_BindOrvaneAccount(const std::string& email, const std::string& pwd,
                                               StatusCallback callback) {
  LogAccount("registering account: " + email);
  auto command = std::make_shared<R_BindOrvaneAccount>();
  command->cEmail = email;
  command->cPassword = pwd;
  Send(command, &AccountManager::Response_BindOrvaneAccount);
  mStateFlag |= BindOrvaneAccount;
  m_BindOrvaneAccount_Response_Callback = std::move(callback);
}

void AccountManager::Request_BindSocialAccount(const std::string& socialId, const std::string& socialName,
                                               StatusCallback callback) {
  LogAccount("Bind social account");
  auto command = std::make_shared<R_BindSocialAccount>();
  command->cSId = socialId;
  command->cSType = mAccountInfo.mDeviceType;
  command->cSAccount = socialName;
  Send(command, &AccountManager::Response_BindSocialAccount);
  mStateFlag |= BindSocialAccount;
  m_BindSocialAccount_Response_Callback = std::move(callback);
}

void AccountManager::Request_ChangePassword(const std::string& email, const std::string& oldPwd,
                                            const std::string& newPwd, StatusCallback callback) {
  auto command = std::make_shared<R_AccountChangePassword>();
  command->cEmail = email;
  command->cOldPassword = oldPwd;
  command->cNewPassword = newPwd;
  Send(command, &AccountManager::Response_ChangePassword);
  mStateFlag |= ChangePassword;
  m_ChangePassword_Response_Callback = std::move(callback);
}

void AccountManager::Request_ForgetPassword(const std::string& email, ForgetPasswordCallback callback) {
  auto command = std::make_shared<R_AccountForgetPassword>();
  command->cEmail = email;
  Send(command, &AccountManager::Response_ForgetPassword);
  mStateFlag |= ForgetPassword;
  m_ForgetPassword_Response_Callback = std::move(callback);
}

void AccountManager::RequestAllianceGetInfo() {
  LogAlliance("Alliance::Getting Alliance Information");
  // No state bit and no callback belong to this request; callers see its result only through the
  // alliance fields of the record.
  Send(std::make_shared<R_AllianceGetInfo>(), &AccountManager::Response_AllianceGetInfo);
}

// Expects a login already judged successful. A missing avatar keeps the current one, whereas a
// missing session id is stored as empty text and a missing nickname as null.
void AccountManager::AdoptLogin(const LoginData& login) {
  mAccountInfo.SetUId(login.Uid);
  mAccountInfo.SetSessionId(Value(login.SessionId));
  if (login.Avatar) mAccountInfo.mAvatar = *login.Avatar;
  mAccountInfo.SetNickName(login.NickName);
}

void AccountManager::Response_DeviceIdLogin(R_DeviceIDLogin& reply) {
  LogAccount("Response_DeviceLogin: request.sUid=" + std::to_string(reply.sUid));
  // A user id of 0 is this reply's sign of failure: record and stored credentials stay as they
  // were, and the callback receives the 0.
  if (reply.sUid != 0) {
    mAccountInfo.SetUId(reply.sUid);
    mAccountInfo.SetNickName(reply.sNickName);
    mAccountInfo.SetSessionId(Value(reply.sSessionId));
    if (reply.sAvatar) mAccountInfo.mAvatar = *reply.sAvatar;
    mAccountInfo.mIsNew = reply.sNew != 0;
    std::string renewed = Value(reply.cDevice_id_renew);
    // Once an id was renewed, the new one must be stored, since the next automatic login sends the
    // stored id. Clearing the other three values makes AutoLogin reach its device branch.
    SaveAccountInfo("", "", "", renewed.empty() ? Value(reply.cDevice_id) : renewed);
  }
  // The operation is finished before the callback runs, because the callback may start the next
  // one.
  Finish(DeviceIdLogin);
  CallOnce(m_Request_DeviceIdLogin_Response_Callback, reply.sUid);
  // The ids themselves log a player in, so analytics learns only that the account is known.
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Account_Info, "User_ID",
                                        std::to_string(mAccountInfo.mUId()), "Email", LoadAccountInfo().email,
                                        "Social_ID", "", "Device_ID", "");
}

void AccountManager::Response_OrvaneAccountLogin(R_OrvaneAccountLogin& reply) {
  LogAccount("Response_AccountLogin: " + std::to_string(reply.sInfo ? reply.sInfo->Uid : 0));
  int32_t status = LoginStatus(reply);
  if (status == kStatusSuccess) {
    AdoptLogin(*reply.sInfo);
    mAccountInfo.mEmail = reply.cEmail;
    mAccountInfo.mSocialId = reply.sInfo->SId;
    mAccountInfo.mPwd = Value(reply.cPassword);
    // Only the e-mail and password are kept; the empty arguments erase the social and device ids,
    // so one kind of login remains stored.
    SaveAccountInfo(Value(reply.cEmail), Value(reply.cPassword), "", "");
    // The record already holds the new user id and session at this point, which the session source
    // reads for outgoing batches.
    RequestAllianceGetInfo();
  }
  Finish(OrvaneAccountLogin);
  CallOnce(m_OrvaneAccountLogin_Response_Callback, status);
}

void AccountManager::Response_SocialAccountLogin(R_SocialAccountLogin& reply) {
  int32_t status = LoginStatus(reply);
  if (status == kStatusSuccess) {
    AdoptLogin(*reply.sInfo);
    mAccountInfo.mEmail = reply.sInfo->Email;
    mAccountInfo.mSocialId = reply.sInfo->SId;
    // The social id comes from the login record in the reply, not from the request, and replaces
    // whatever credentials were stored before.
    SaveAccountInfo("", "", Value(reply.sInfo->SId), "");
    RequestAllianceGetInfo();
  }
  Finish(SocialAccountLogin);
  CallOnce(m_SocialAccountLogin_Response_Callback, status);
}

void AccountManager::Response_DeviceIdCheck(R_DeviceIDCheck& reply) {
  // A check only passes the answer on: neither the record nor the stored credentials change. Null
  // texts reach the callback as empty ones.
  Finish(DeviceIdCheck);
  CallOnce(m_DeviceIDCheck_Response_Callback, reply.sUid, Value(reply.sNickName), Value(reply.sAvatar),
           Value(reply.sGoogleplayAccount), Value(reply.sGamecenterAccount), Value(reply.sOrvaneAccount));
}

void AccountManager::Response_SocialIdCheck(R_SocialIDCheck& reply) {
  Finish(SocialIdCheck);
  CallOnce(m_SocialIDCheck_Response_Callback, reply.sUid, Value(reply.sNickName), Value(reply.sAvatar));
}

void AccountManager::Response_BindOrvaneAccount(R_BindOrvaneAccount& reply) {
  LogAccount("Response_BindAccount: status=" + std::to_string(reply.sStatus));
  // Binding adds a login to the current account, so user id and session stay. From the next start
  // AutoLogin uses the e-mail, as the stored device id is erased here.
  if (reply.sStatus == kStatusSuccess) {
    mAccountInfo.mEmail = reply.cEmail;
    mAccountInfo.mPwd = Value(reply.cPassword);
    SaveAccountInfo(Value(reply.cEmail), Value(reply.cPassword), "", "");
  }
  Finish(BindOrvaneAccount);
  CallOnce(m_BindOrvaneAccount_Response_Callback, reply.sStatus);
}

void AccountManager::Response_BindSocialAccount(R_BindSocialAccount& reply) {
  LogAccount("Response_BindAccount: status=" + std::to_string(reply.sStatus));
  if (reply.sStatus == kStatusSuccess) {
    // The live record takes the social id in either case; only the stored credentials depend on
    // whether an e-mail is present.
    mAccountInfo.mSocialId = reply.cSId;
    // An account with an e-mail keeps logging in by it.
    if (Value(mAccountInfo.mEmail).empty()) SaveAccountInfo("", "", Value(reply.cSId), "");
  }
  Finish(BindSocialAccount);
  CallOnce(m_BindSocialAccount_Response_Callback, reply.sStatus);
}

void AccountManager::Response_ChangePassword(R_AccountChangePassword& reply) {
  Finish(ChangePassword);
  if (reply.sStatus == kStatusSuccess) {
    // The record and the storage change together; otherwise the next AutoLogin would send the old
    // password. The e-mail is taken from the record, not from the reply.
    mAccountInfo.mPwd = Value(reply.cNewPassword);
    SaveAccountInfo(Value(mAccountInfo.mEmail), mAccountInfo.mPwd, "", "");
  }
  CallOnce(m_ChangePassword_Response_Callback, reply.sStatus);
}

void AccountManager::Response_ForgetPassword(R_AccountForgetPassword& reply) {
  Finish(ForgetPassword);
  // The address that was asked for is handed back with the status, so the callback need not
  // remember it.
  CallOnce(m_ForgetPassword_Response_Callback, reply.sStatus, Value(reply.cEmail));
}

void AccountManager::Response_AllianceGetInfo(R_AllianceGetInfo& reply) {
  LogAlliance("Alliance::Getting Response for the Information");
  // An alliance id of 0 means the player belongs to none.
  if (reply.sAId != 0) {
    mAccountInfo.mAId = reply.sAId;
    mAccountInfo.hasAlliance = true;
    mAccountInfo.SetAllianceName(reply.sAName);
    return;
  }
  LogAlliance("Alliance::Not listed in any alliance");
  // Membership is told by these two fields; the alliance name is not touched on this path.
  mAccountInfo.mAId = 0;
  mAccountInfo.hasAlliance = false;
}
