/*
 * Makes one shared instance on first use; Reset restores only the version.
 */
#include "app/launch/ConfigManager.h"

ConfigManager* ConfigManager::Instance() {
  static ConfigManager* instance = DataManagerBase::Make<ConfigManager>();
  return instance;
}

void ConfigManager::Reset() {
  GameVersionServer = INT_MAX;
}
