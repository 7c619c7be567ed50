#pragma once

#include <climits>
#include <string>

#include "foundation/Singletons.h"

// The start-up parameters that outlive the launch: the server's game version and the store and help pages.
class ConfigManager : public DataManagerBase {
 public:
  static ConfigManager* Instance();
  void Reset() override;

  static inline int GameVersionServer = INT_MAX;
  static inline std::string GameDownloadPath;
  static inline std::string GameHelpPath;
  // The options' links: the forum's site (its page is "/bbs"), the site of the tweet that shares the
  // invitation code, and the placeholder recipient of the e-mail that shares it.
  static inline std::string ForumHost = "https://forum.torv.example";
  static inline std::string TweetIntentHost = "https://twitter.com";
  static inline std::string InvitationMailRecipient = "friend@example.com";
};
