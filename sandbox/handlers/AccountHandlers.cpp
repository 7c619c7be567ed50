/*
 * Answers the commands that check, open and bind accounts by device, e-mail or social id. The
 * login handlers look up an account and, when they have one, open a session whose id goes back
 * with the profile. The binding handlers work on the account already logged in, change it in place
 * after their checks pass, and report through a shared set of status codes. Passwords arrive as
 * hashes made by the client and are sealed again before they are stored.
 */
#include "base/Strings.h"
#include "protocol/session/AccountCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/Passwords.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Binding statuses as the registration panel reads them.
constexpr int32_t kStatusDone = 1;
// Also the answer to a failed login and to a refused password change.
constexpr int32_t kStatusFailed = 0;
constexpr int32_t kStatusTaken = -1;
constexpr int32_t kStatusBadHash = -2;
constexpr int32_t kStatusBadEmail = -3;

// Turns an absent field into an empty string, so the handlers treat missing and empty input alike.
std::string Value(const Text& text) {
  return text.value_or("");
}

// What the client sends in place of a password: 32 lowercase hexadecimal digits.
bool IsPasswordHash(const std::string& hash) {
  return hash.size() == 32 && hash.find_first_not_of("0123456789abcdef") == std::string::npos;
}

LoginData LoginOf(const Account& account, const std::string& sessionId) {
  LoginData login;
  login.Uid = account.Uid;
  login.NickName = account.NickName;
  login.Avatar = account.Avatar;
  login.SId = account.SocialId;
  login.Email = account.Email;
  login.SessionId = sessionId;
  return login;
}

// Looks up without creating an account or opening a session. A uid of 0 means the device has none,
// and "0" stands for an account that is not linked.
void AnswerDeviceIdCheck(HandlerContext& context, R_DeviceIDCheck& command) {
  std::optional<Account> account = context.Db.FindByDevice(Value(command.cDevice_id));
  if (!account) {
    command.sUid = 0;
    command.sGoogleplayAccount = "0";
    command.sGamecenterAccount = "0";
    return;
  }
  command.sUid = account->Uid;
  command.sNickName = account->NickName;
  command.sAvatar = account->Avatar;
  command.sGoogleplayAccount = account->SocialAccount.empty() ? "0" : account->SocialAccount;
  command.sGamecenterAccount = "0";
  // Left unset without an e-mail, unlike the two fields above, which then carry "0".
  if (!account->Email.empty()) command.sOrvaneAccount = account->Email;
}

// Logs in as the account of the device, creating one when the device has none or the player asked for a new
// game. A device whose id changed ("Device_id_renew") keeps its account under the new id.
void AnswerDeviceIdLogin(HandlerContext& context, R_DeviceIDLogin& command) {
  std::string saved = Value(command.cDevice_id);
  std::string renewed = Value(command.cDevice_id_renew);
  // The new id wins when there is one: with "A" saved and "B" renewed, the account is looked up
  // under "A" and ends up under "B".
  std::string device = renewed.empty() ? saved : renewed;
  if (device.empty()) {
    command.sUid = 0;  // no device, no account
    return;
  }
  std::optional<Account> account;
  // The saved id is tried first. The renewed one serves as a fallback, for an account that an
  // earlier login has already moved to it. A forced new game skips both lookups, so an account is
  // created even if the device has one.
  if (command.cForceCreate == 0) {
    account = context.Db.FindByDevice(saved);
    if (!account && !renewed.empty()) account = context.Db.FindByDevice(renewed);
  }
  bool created = !account;
  if (created) account = context.CreateAccount(context.Db.DeviceAccount(device).value_or(""));
  account->DeviceId = device;
  // This is a local copy and not the session's player, so the new device id has to be saved
  // explicitly.
  context.Db.SaveAccount(*account);
  context.Db.ReleaseDevice(device, account->Uid);

  command.sUid = account->Uid;
  command.sNickName = account->NickName;
  command.sAvatar = account->Avatar;
  command.sNew = created ? 1 : 0;
  command.sSessionId = context.OpenSession(account->Uid);
}

// Shared by the e-mail and social logins, whose commands both carry a status and an info block.
// The session is opened only once an account is known.
template <class C>
void AnswerLogin(HandlerContext& context, C& command, std::optional<Account> account) {
  if (!account) {
    command.sStatus = kStatusFailed;  // no "Info": nothing for the client to take over
    return;
  }
  command.sStatus = kStatusDone;
  command.sInfo = LoginOf(*account, context.OpenSession(account->Uid));
}

void AnswerEmailLogin(HandlerContext& context, R_OrvaneAccountLogin& command) {
  std::optional<Account> account = context.Db.FindByEmail(Value(command.cEmail));
  // A wrong password and an unknown e-mail read the same.
  if (account && !PasswordMatches(account->PasswordHash, Value(command.cPassword))) {
    account.reset();
  }
  AnswerLogin(context, command, std::move(account));
}

void AnswerSocialLogin(HandlerContext& context, R_SocialAccountLogin& command) {
  AnswerLogin(context, command, context.Db.FindBySocial(Value(command.cSId)));
}

// Reports who holds the social id without logging in: no session is opened, and a uid of 0 means
// nobody does.
void AnswerSocialIdCheck(HandlerContext& context, R_SocialIDCheck& command) {
  std::optional<Account> account = context.Db.FindBySocial(Value(command.cSId));
  command.sUid = account ? account->Uid : 0;
  if (account) {
    command.sNickName = account->NickName;
    command.sAvatar = account->Avatar;
  }
}

void AnswerBindEmail(HandlerContext& context, R_BindOrvaneAccount& command) {
  std::string email = Value(command.cEmail);
  std::string hash = Value(command.cPassword);
  // The checks run from the form of the input to the database lookup, and the player is changed
  // only after all have passed. A refused request therefore leaves the old binding intact.
  if (!base::LooksLikeEmail(email)) {
    command.sStatus = kStatusBadEmail;
    return;
  }
  if (!IsPasswordHash(hash)) {
    command.sStatus = kStatusBadHash;
    return;
  }
  Account& player = context.Player();
  std::optional<Account> holder = context.Db.FindByEmail(email);
  // Holding the address oneself is no conflict, so binding the same e-mail again simply sets a new
  // password.
  if (holder && holder->Uid != player.Uid) {
    command.sStatus = kStatusTaken;
    return;
  }
  player.Email = email;
  player.PasswordHash = SealPassword(hash);
  command.sStatus = kStatusDone;
}

void AnswerBindSocial(HandlerContext& context, R_BindSocialAccount& command) {
  std::string socialId = Value(command.cSId);
  // Without this check, a request lacking the id would overwrite the player's binding with an
  // empty one.
  if (socialId.empty()) {
    command.sStatus = kStatusFailed;
    return;
  }
  Account& player = context.Player();
  std::optional<Account> holder = context.Db.FindBySocial(socialId);
  if (holder && holder->Uid != player.Uid) {
    command.sStatus = kStatusTaken;
    return;
  }
  player.SocialId = socialId;
  player.SocialAccount = Value(command.cSAccount);
  command.sStatus = kStatusDone;
}

// Only the session's own e-mail account, and only with its current password.
void AnswerChangePassword(HandlerContext& context, R_AccountChangePassword& command) {
  Account& player = context.Player();
  std::string newHash = Value(command.cNewPassword);
  // The address must match the stored one character for character. The new hash is checked for its
  // form before the old password is compared, and all these refusals share one status, so the
  // client cannot tell which of them applied.
  if (player.Email.empty() || Value(command.cEmail) != player.Email || !IsPasswordHash(newHash) ||
      !PasswordMatches(player.PasswordHash, Value(command.cOldPassword))) {
    command.sStatus = kStatusFailed;
    return;
  }
  player.PasswordHash = SealPassword(newHash);
  command.sStatus = kStatusDone;
}

// The sandbox sends no mail. Every well-formed address gets the same answer, so the reply does not tell
// which e-mails have accounts.
void AnswerForgetPassword(HandlerContext&, R_AccountForgetPassword& command) {
  command.sStatus = base::LooksLikeEmail(Value(command.cEmail)) ? kStatusDone : kStatusBadEmail;
}

}  // namespace

// The device check only reads, so answering it again changes nothing; the device login may create
// an account and is not marked repeatable.
TORV_SANDBOX_HANDLER(R_DeviceIDCheck, AnswerDeviceIdCheck, {.BeforeLogin = true, .Repeatable = true});
TORV_SANDBOX_HANDLER(R_DeviceIDLogin, AnswerDeviceIdLogin, {.BeforeLogin = true});
TORV_SANDBOX_HANDLER(R_OrvaneAccountLogin, AnswerEmailLogin, {.BeforeLogin = true});
TORV_SANDBOX_HANDLER(R_SocialAccountLogin, AnswerSocialLogin, {.BeforeLogin = true});
TORV_SANDBOX_HANDLER(R_SocialIDCheck, AnswerSocialIdCheck, {.BeforeLogin = true});
TORV_SANDBOX_HANDLER(R_AccountForgetPassword, AnswerForgetPassword, {.BeforeLogin = true});
// These three need context.Player(), so they are registered without BeforeLogin.
TORV_SANDBOX_HANDLER(R_BindOrvaneAccount, AnswerBindEmail);
TORV_SANDBOX_HANDLER(R_BindSocialAccount, AnswerBindSocial);
TORV_SANDBOX_HANDLER(R_AccountChangePassword, AnswerChangePassword);

}  // namespace sandbox
