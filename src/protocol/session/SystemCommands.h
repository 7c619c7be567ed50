#pragma once

#include <optional>

#include "protocol/base/Command.h"

namespace TorvProtocol {

// The start-up parameters, every one a text.
struct ParamFromServer {
  Text GameVersion;
  Text GameDownloadPathAndroid;
  Text GameDownloadPathIos;
  Text AssetDownloadPath;
  Text GameHelpPath;
  Text CheckVersion;
  Text CheckServer;
  Text AndroidBundleInfoHash;
  Text IosBundleInfoHash;
  Text WinBundleInfoHash;

  void Fields(auto& field) {
    field("GameVersion", GameVersion);
    field("GameDownloadPathAndroid", GameDownloadPathAndroid);
    field("GameDownloadPathIos", GameDownloadPathIos);
    field("AssetDownloadPath", AssetDownloadPath);
    field("GameHelpPath", GameHelpPath);
    field("CheckVersion", CheckVersion);
    field("CheckServer", CheckServer);
    field("AndroidBundleInfoHash", AndroidBundleInfoHash);
    field("IosBundleInfoHash", IosBundleInfoHash);
    field("WinBundleInfoHash", WinBundleInfoHash);
  }
  bool operator==(const ParamFromServer&) const = default;
};

// The server's clock; both times stay text for the response handler to parse.
struct R_GetServerTime : Command<R_GetServerTime, 110001> {
  using Command::Command;
  int64_t cAskedAtMilSec = 0;  // the device's UTC milliseconds when the client asked; never sent
  Text sSvrTime;
  Text sBeginTime;

  void Reply(auto& field) {
    field("SvrTime", sSvrTime);
    field("BeginTime", sBeginTime);
  }
};

// The start-up parameters, asked for before login.
struct R_GetParams : Command<R_GetParams, 110002> {
  using Command::Command;
  std::optional<ParamFromServer> sParams;

  void Reply(auto& field) { field("Params", sParams); }
};

}  // namespace TorvProtocol
