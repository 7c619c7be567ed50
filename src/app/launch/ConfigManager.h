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
};
