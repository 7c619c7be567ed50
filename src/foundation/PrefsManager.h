#pragma once

#include <string>
#include <string_view>

#include "foundation/Singletons.h"

// The device's lasting key-value settings, as game code reads them: a key never written reads as 0 or the
// empty text. Setters keep changes in memory; Save writes them out.
class PrefsManager : public ManagerBase<PrefsManager> {
 public:
  static constexpr std::string_view ACCOUNT_EMAIL = "account_email";
  static constexpr std::string_view ACCOUNT_PWD = "account_pwd";
  static constexpr std::string_view ACCOUNT_SOCIAL_ID = "account_social_id";
  static constexpr std::string_view ACCOUNT_DEVICE_ID = "account_device_id";
  // Followed directly by a social id.
  static constexpr std::string_view ACCOUNT_SOCIAL_NICKNAME = "account_social_nickname";
  // Followed by the user id, "_", the level id, "_", the first and "_", the last dialogue id.
  static constexpr std::string_view PVE_HINT = "pve_hint";
  // Each followed directly by the user id.
  static constexpr std::string_view BATTLE_SPEED = "battle_speed";
  static constexpr std::string_view BATTLE_AUTO = "battle_auto";

  void Clear() override {}

  void SetInt(std::string_view key, int Value);
  int GetInt(std::string_view key) const;
  void SetFloat(std::string_view key, float Value);
  float GetFloat(std::string_view key) const;
  void SetString(std::string_view key, std::string_view Value);
  std::string GetString(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleateAll();
  void Save();
};
