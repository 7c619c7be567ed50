#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record of the logged-in player that every feature reads: the user id (0 until a login succeeds), the
// names, the alliance, the session with the bytes that key the gateway's scramble, the avatar and how the
// session was opened. The account manager owns the one live record; login replies fill it. Setting the user
// id or a name reports the change to the analytics service, once per change.
class AccountInfo {
 public:
  using Text = std::optional<std::string>;

  static constexpr int32_t kDefaultDeviceType = 2;
  static constexpr std::string_view kDefaultAvatar = "guest";

  int32_t mUId() const { return _uid; }
  void SetUId(int32_t uid);
  // Names read as the empty text while they are null.
  std::string mNickName() const { return _nickName.value_or(""); }
  void SetNickName(const Text& name);
  std::string mCityName() const { return _cityName.value_or(""); }
  void SetCityName(const Text& name);
  std::string mAllianceName() const { return _allianceName.value_or(""); }
  void SetAllianceName(const Text& name);

  const std::string& SessionId() const { return mSessionId; }
  // Stores the id and its ASCII bytes, the only way either changes.
  void SetSessionId(std::string_view sessionId);
  // Absent until a session id was set.
  const std::optional<std::string>& SessionIdBytes() const { return mSessionIdBytes; }

  bool LoggedInByOrvaneAccount() const { return !mPwd.empty(); }
  bool LoggedInBySocialId() const;
  // "User_" and the user id.
  std::string DefaultUsername() const;

  // Remembers a name that logged in on this client, with its avatar, in order of first login.
  void AddLoginedInfo(const std::string& name, const std::string& avatar);
  // Sets the avatar, and the remembered avatar of the current name when it is listed.
  void ChangeAvatar(const std::string& avatar);

  Text mSocialId;
  int32_t mDeviceType = kDefaultDeviceType;
  Text mEmail;
  // The password hash of the e-mail account, set only by the e-mail login, binding and password change.
  std::string mPwd;
  std::string mAvatar = std::string(kDefaultAvatar);
  // The server created the account in the device login that filled this record.
  bool mIsNew = false;
  bool hasAlliance = false;
  int32_t mAId = 0;
  std::optional<std::vector<std::string>> mLoginedUserName;
  std::optional<std::vector<std::string>> mLoginedAvatar;
  Text MyInvCode;
  bool GotMyReward = false;
  int32_t AcceptedFriendsNum = 0;

 private:
  int32_t _uid = 0;
  Text _nickName = std::string();
  Text _cityName = std::string();
  Text _allianceName = std::string();
  std::string mSessionId;
  std::optional<std::string> mSessionIdBytes;
};
