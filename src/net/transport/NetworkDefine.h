#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The network's timings, limits and compression flags, and the addresses and path names of the per-service
// request path. The batch path to the gateway reads the timings; the per-service path reads the rest.
class NetworkDefine {
 public:
  static constexpr float sHeartBeatInterval = 15.0f;   // idle seconds before a heartbeat
  static constexpr float sConnectTimeout = 30.0f;      // a post without a reply for longer is abandoned
  static constexpr float sRequestIntervalTime = 0.5f;  // least time between batches of unhurried commands
  static constexpr bool sCombineRequest = true;
  static constexpr bool sHeartbeatRequest = true;
  static constexpr int32_t sMaxRetryTime = 3;
  // Bit n set: replies for application flag n come zlib-compressed.
  static constexpr int32_t sCompressedReponse = 1;
  static constexpr int32_t COMPRESSFLAG_GAME = 1;
  // Kept for the server's sake; the client reads none of them.
  static constexpr float sSessionOutTime = 300.0f;
  static constexpr float sInterruptTime = 30.0f;
  static constexpr int32_t sCompressedRequest = 1;

  // Application flags: the bit numbers of sCompressedReponse.
  static constexpr int32_t APP_FLAG_GAME = 0;
  static constexpr int32_t APP_FLAG_LEARDERBOARD = 1;
  static constexpr int32_t APP_FLAG_FRIEND = 2;
  static constexpr int32_t APP_FLAG_MAIL = 3;
  static constexpr int32_t APP_FLAG_CHAT = 4;
  static constexpr int32_t APP_FLAG_ACCOUNT = 5;
  static constexpr int32_t APP_FLAG_ACHIEVEMENT = 6;
  static constexpr int32_t APP_FLAG_STATISTIC = 7;
  static constexpr int32_t APP_FLAG_DISTRIBUTION = 8;

  // Pieces of addresses.
  static constexpr std::string_view sHttpHeader = "http://";
  static constexpr std::string_view sHttpTailer = "/gateway.php?ctr=";
  static constexpr std::string_view sHttpTailerNoCtr = "/gateway.php";
  static constexpr std::string_view sDownloadTailer = "/";
  static constexpr std::string_view sSlash = "/";
  static constexpr std::string_view sItunesHeader = "itms-apps://";

  // Pages of the game on the web; none is set in this build.
  static constexpr std::string_view sURL_Forum = "";
  static constexpr std::string_view sURL_Feedback = "";
  static constexpr std::string_view sURL_Privacy = "";
  static constexpr std::string_view sURL_Terms = "";
  static constexpr std::string_view sURL_GamePage = "";
  static constexpr std::string_view sURL_GameRatePage = "";
  static constexpr std::string_view sURL_AndroidOfficalRankingGamePage = "";

  // The gateways of each deployment, one address a list. A deployment sets them in the configuration
  // ("gateway_dev", "gateway_release", ...); each defaults to the gateway of a server on this machine.
  static std::vector<std::string> sURL_Dev();
  static std::vector<std::string> sURL_Release();
  static std::vector<std::string> sURL_DistRelease();
  static std::vector<std::string> sURL_AWS_Development();
  static std::vector<std::string> sURL_AWS_Alt();
  static std::vector<std::string> sURL_Distribution();
  // The list of the deployment that Constants::NETWORK_ENV names.
  static std::vector<std::string> sURL_Dist();

  // The services of the per-service path. Each has an address by host name and one by IP number, and a
  // group of the alternatives that a request tries in turn.
  enum class eService {
    Account,
    Game,
    Chat,
    Upgrade,
    Friend,
    Achieve,
    Mail,
    Rank,
    Stat,
    DistFromServer,
    Count
  };
  struct ServiceAddress {
    std::string URL;  // sURL_<Service>_URL
    std::string IP;   // sURL_<Service>_IP
    std::optional<std::vector<std::string>> Group;
  };
  static ServiceAddress& Address(eService service);
  // sURL_<Service>: the group, built with the IP form first while it is still unset; null when both
  // forms are empty.
  static const std::optional<std::vector<std::string>>& sURL(eService service);

  // Both texts set: [first, second]; one set: that one alone; neither: null.
  static void Regroup(std::optional<std::vector<std::string>>& group, const std::string& first,
                      const std::string& second);
  static void RegroupURLWithIPFirst();
  static void RegroupURLWithURLFirst();

  // Path names that follow a service address.
  static constexpr std::string_view sURI_get_distribution = "get_distribution";
  static constexpr std::string_view sURI_get_version = "get_version";
  static constexpr std::string_view sURI_get_game_config = "get_operationParam";
  static constexpr std::string_view sURI_account_register = "account_register";
  static constexpr std::string_view sURI_sign_in = "new_account_login";
  static constexpr std::string_view sURI_bind_device = "account_bind";
  static constexpr std::string_view sURI_bind_platform_account = "account_relogin";
  static constexpr std::string_view sURI_transfer_account = "account_transfer";
  static constexpr std::string_view sURI_receive_account = "account_receive";
  static constexpr std::string_view sURI_bind_account = "bind_account";
  static constexpr std::string_view sURI_check_account_by_device = "check_account_by_device";
  static constexpr std::string_view sURI_get_account_by_device = "get_account_by_device";
  static constexpr std::string_view sURI_account_login = "account_login";
  static constexpr std::string_view sURI_account_search = "account_search";
  static constexpr std::string_view sURI_modify_user = "modify_user";
  static constexpr std::string_view sURI_modify_avatar = "modify_avatar";
  static constexpr std::string_view sURI_modify_username = "modify_username";
  static constexpr std::string_view sURI_bindFacebook = "bindFacebook";
  static constexpr std::string_view sURI_transformFacebook = "transformFacebook";
  static constexpr std::string_view sURI_getPassword = "getPassword";
  static constexpr std::string_view sURI_facebookLogin = "facebookLogin";
  static constexpr std::string_view sURI_facebookCreateAccount = "facebookCreateAccount";
  static constexpr std::string_view sURI_bindFacebookAccount = "bindFacebookAccount";
  static constexpr std::string_view sURI_getWordChat = "getWordChat";
  static constexpr std::string_view sURI_sendWordChat = "sendWordChat";
  static constexpr std::string_view sURI_getAllianceChat = "getAllianceChat";
  static constexpr std::string_view sURI_sendAllianceChat = "sendAllianceChat";
  static constexpr std::string_view sURI_getAllianceChatId = "getAllianceNewChatNum";
  static constexpr std::string_view sURI_getVeteranChat = "getOldSoldierChat";
  static constexpr std::string_view sURI_sendVeteranChat = "sendOldSoldierChat";
  static constexpr std::string_view sURI_blockOneUser = "blockOneUser";
  static constexpr std::string_view sURI_getBlockLists = "getBlockLists";
  static constexpr std::string_view sURI_deBlockOneUser = "deBlockOneUser";
  static constexpr std::string_view sURI_get_friends = "get_friends";
  static constexpr std::string_view sURI_get_game_friends = "get_game_friends";
  static constexpr std::string_view sURI_get_friend_request = "get_friend_request";
  static constexpr std::string_view sURI_del_friend = "del_friend";
  static constexpr std::string_view sURI_request_friend = "request_friend";
  static constexpr std::string_view sURI_accept_friend_request = "accept_friend_request";
  static constexpr std::string_view sURI_refuse_friend_request = "refuse_friend_request";
  static constexpr std::string_view sURI_achievement_get = "achievement_get";
  static constexpr std::string_view sURI_achievement_update = "achievement_update";
  static constexpr std::string_view sURI_achievement_get_cond_reward = "achievement_get_cond_reward";
  static constexpr std::string_view sURI_achievement_sync = "achievement_sync";
  static constexpr std::string_view sURI_achievement_get_total = "achievement_get_total";
  static constexpr std::string_view sURI_get_mails = "get_mails";
  static constexpr std::string_view sURI_write_mail = "write_mail";
  static constexpr std::string_view sURI_del_mails = "del_mails";
  static constexpr std::string_view sURI_get_ranks = "getLeaderboard";
  static constexpr std::string_view sURI_get_ranks_reward = "getLeaderboardReward";
  static constexpr std::string_view sURI_checkonline = "checkonline";
  static constexpr std::string_view sURI_setonline = "setonline";
  static constexpr std::string_view sURI_kickonline = "kickonline";
  static constexpr std::string_view sURI_setDeviceId = "setDeviceId";
};
