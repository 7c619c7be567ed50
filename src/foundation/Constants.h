#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The client's built-in constants: its version, the server environment it targets, and the switches of the
// log channels and of optional features. The switches are fixed for the run.
class Constants {
 public:
  enum class EEnviroment { eInternalTest = 0, ePublicTest = 1, eReleaseAudit = 2, eOperation = 3 };

  static constexpr std::string_view EXE_VERSION_STR = "0.9.8";
  static constexpr EEnviroment NETWORK_ENV = EEnviroment::eOperation;
  static constexpr int32_t REPLAY_VERSION = 10600;
  // Seconds away from the app after which coming back reboots the game.
  static constexpr int32_t REBOOT_TIMEOUT = 30;
  static constexpr std::string_view GAME_ID = "1";
  static constexpr std::string_view DEBUG_MY_FID = "2001";

  static inline const bool DEBUG_INFO = false;
  static inline const bool LOG_ENABLE = true;
  static inline const bool LOG_NETWORK_ENABLE = true;
  static inline const bool LOG_MISSION_ENABLE = true;
  static inline const bool LOG_TUTORIAL_ENABLE = true;
  static inline const bool LOG_TOUCH_ENABLE = true;
  static inline const bool DISABLE_SYNC_PVE_DATA = false;
  static inline const bool ENABLE_IMMORTAL_IN_REPLAY = false;
  static inline const bool DISABLE_TUTORIAL = false;
  static inline const bool ENABLE_TECH_UPGRADE_LOG = false;
  static inline const bool HERO_PROTOTYPE = true;
  static inline const bool NO_NETWORK = false;
  static inline const bool LOCAL_SAVE = false;
  static inline const bool DISABLE_ALLIANCE = true;
  static inline const bool TEST_GAME_WHEN_MAINTENANCE = false;
  static inline const bool NETWORK_ENCRYPTION = true;
  static inline const bool ENABLE_LOCAL_REPLAY_VALIDATE = true;
  static inline const bool FORCE_REBUILD_LOCAL_VALIDATOR = false;
  static inline const bool DEBUG_VALIDATOR = true;
  static inline const bool SHOW_TRIGGER_IN_EDITOR = true;
  static inline const bool SHOW_PVE_HINT_ALWAYS = false;
  static inline const bool ENABLE_PVE_HARD_MODE = false;
  static inline const bool USE_ASSETBUNDLE = false;
  static inline const bool COMPRESSED_ASSETBUNDLE = true;
  static inline const bool USE_LOCAL_ASSETBUNDLE = true;
  static inline const bool TEST_ASSETBUNDLE = false;
  static inline const bool USE_THREAD_READ_DAT = true;
  static inline const bool USE_REMOTE_NOTIFICATION = true;
  static inline const bool ENABLE_CHEAT = true;
  static inline const bool SUPPORT_ASIAN_LANGUAGE = false;
  static inline const bool USE_SINGLE_LANGUAGE_TCN = false;
  static inline const bool USE_SINGLE_LANGUAGE_EN = false;
  static inline const bool SUPPORT_OTHER_SDK = true;
  static inline const bool SUPPORT_LOCAL_NOTIFY = true;
  static inline const bool SET_FPS_TO_60 = false;
  static inline const bool HIDE_MAIN_UI_SECRET = false;
  static inline const bool ENABLE_CONSUMABLES = false;
  static inline const bool DEBUG_CONSUMABLES = false;
  static inline const bool ENABLE_RUNES = false;
  static inline const bool DEBUG_RUNES = false;
  static inline const bool ENABLE_ALLIANCE_WAR = true;
  static inline const bool ENABLE_ALLIANCE_WAR_TEST = true;
  // Optional integrations of outside services; none is part of this build.
  static inline const bool SUPPORT_SOCIAL_EVENTS = false;
  static inline const bool SUPPORT_SOCIAL_DEBUG = false;
  static inline const bool SUPPORT_SOCIAL_KIT = false;
  static inline const bool SUPPORT_ANALYTICS = false;
  static inline const bool SUPPORT_VIDEO_CAPTURE = false;
  static inline const bool SUPPORT_EXTRA_KIT = false;

  // The version number of EXE_VERSION_STR ("0.9.8" is 908), computed on the first read.
  static int32_t EXE_VERSION();
  // Each dotted part counts 100 times the one after it; caches the result as the version number. Throws
  // std::invalid_argument for a part that is not a number.
  static int32_t GenExeVersion(std::string_view exeVersionStr);

 private:
  static inline std::optional<int32_t> exe_version;
};
