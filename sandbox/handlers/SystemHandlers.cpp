/*
 * Tells a client the server's time and where to fetch everything else. Both answers are worked out
 * afresh on each request from the clock, the configuration and the archive folder, and neither
 * reads or changes an account.
 */
#include <filesystem>

#include "protocol/session/SystemCommands.h"
#include "sandbox/Handlers.h"

namespace sandbox {

namespace {

void AnswerGetServerTime(HandlerContext& context, TorvProtocol::R_GetServerTime& command) {
  int64_t now = context.Time.NowSeconds();
  // Both times go out as decimal text: 1700000000 leaves a remainder of 80000, so its day begins
  // at 1699920000.
  command.sSvrTime = std::to_string(now);
  command.sBeginTime = std::to_string(now - now % 86400);  // the server day starts at midnight UTC
}

// The postfix of the archive list's name, "android_bundle_info<postfix>.txt", as the packer wrote it.
std::string ArchiveListPostfix(const std::filesystem::path& folder) {
  static const std::string prefix = "android_bundle_info";
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return "";
  // A folder that cannot be opened gives an empty loop and so an empty postfix. With several lists
  // the first one met wins, and the directory's order is unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() >= prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".txt")) {
      // Cuts off the 19 characters of the prefix and the 4 of ".txt": "android_bundle_info_12.txt"
      // gives "_12".
      return name.substr(prefix.size(), name.size() - prefix.size() - 4);
    }
  }
  return "";
}

void AnswerGetParams(HandlerContext& context, TorvProtocol::R_GetParams& command) {
  TorvProtocol::ParamFromServer params;
  params.GameVersion = std::to_string(context.Config.GameVersion);
  params.CheckVersion = std::to_string(context.Config.CheckVersion);
  params.CheckServer = context.BaseUrl + "/gateway.php";
  params.AssetDownloadPath = context.BaseUrl + "/archives/";
  params.GameDownloadPathAndroid = context.BaseUrl + "/pages/store.html";
  params.GameDownloadPathIos = context.BaseUrl + "/pages/store.html";
  params.GameHelpPath = context.BaseUrl + "/pages/help.html";
  std::string postfix = ArchiveListPostfix(context.Config.ArchiveDir);
  // All three platforms get the same postfix, empty when the folder holds no list.
  params.AndroidBundleInfoHash = postfix;
  params.IosBundleInfoHash = postfix;
  params.WinBundleInfoHash = postfix;
  command.sParams = params;
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetServerTime, AnswerGetServerTime, {.BeforeLogin = true, .Repeatable = true});
TORV_SANDBOX_HANDLER(R_GetParams, AnswerGetParams, {.BeforeLogin = true, .Repeatable = true});

}  // namespace sandbox
