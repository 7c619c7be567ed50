/*
 * Changes the player record while keeping its linked values in step. The id and name setters tell
 * analytics before storing a new value, the session setter derives the key bytes together with the
 * id, and the two lists of remembered logins are matched by index.
 */
#include "net/accounts/AccountInfo.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "net/transport/NetworkEngine.h"

namespace {

// A name's setter reports only a change; a null and an empty name differ.
void SetName(std::optional<std::string>& slot, const std::optional<std::string>& name,
             std::string_view event) {
  if (slot == name) return;
  AnalyticsManager::Instance().SetValue(event, name.value_or(""));
  slot = name;
}

}  // namespace

void AccountInfo::SetUId(int32_t uid) {
  // A fresh record holds 0, so setting 0 on it reports nothing.
  if (uid == _uid) return;
  AnalyticsManager::Instance().SetUserId(std::to_string(uid));
  _uid = uid;
}

void AccountInfo::SetNickName(const Text& name) {
  SetName(_nickName, name, AnalyticsManager::Attr_PlayerName);
}

void AccountInfo::SetCityName(const Text& name) {
  SetName(_cityName, name, AnalyticsManager::Attr_CityName);
}

void AccountInfo::SetAllianceName(const Text& name) {
  SetName(_allianceName, name, AnalyticsManager::Attr_AllianceName);
}

void AccountInfo::SetSessionId(std::string_view sessionId) {
  mSessionId = std::string(sessionId);
  // The gateway's own rule for a session's bytes, so the two can never disagree.
  mSessionIdBytes = GatewaySession::Of(0, sessionId).SessionIdBytes;
}

bool AccountInfo::LoggedInBySocialId() const {
  // The password decides first: a record with both a password and a social id counts as an e-mail
  // login.
  if (LoggedInByOrvaneAccount()) return false;
  return mSocialId && !mSocialId->empty();
}

std::string AccountInfo::DefaultUsername() const {
  return "User_" + std::to_string(_uid);
}

void AccountInfo::AddLoginedInfo(const std::string& name, const std::string& avatar) {
  if (!mLoginedUserName) mLoginedUserName.emplace();
  if (!mLoginedAvatar) mLoginedAvatar.emplace();
  // A name already listed keeps its place and its avatar; only ChangeAvatar replaces that avatar.
  if (std::find(mLoginedUserName->begin(), mLoginedUserName->end(), name) != mLoginedUserName->end()) return;
  mLoginedUserName->push_back(name);
  mLoginedAvatar->push_back(avatar);
}

void AccountInfo::ChangeAvatar(const std::string& avatar) {
  mAvatar = avatar;
  if (!mLoginedUserName || !mLoginedAvatar) return;
  auto at = std::find(mLoginedUserName->begin(), mLoginedUserName->end(), mNickName());
  if (at == mLoginedUserName->end()) return;
  size_t index = size_t(at - mLoginedUserName->begin());
  // Both lists are public and can differ in length, so the index found among the names is checked
  // against the avatars.
  if (index < mLoginedAvatar->size()) (*mLoginedAvatar)[index] = avatar;
}
