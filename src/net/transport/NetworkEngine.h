#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocol/base/TorvRequest.h"

namespace TorvProtocol {
struct NoticeData;
}

class CombinedHttpConnect;
class CommonHttpConnect;
class HttpRequest;

// Who the gateway's batches speak for. Before login the user id is 0 and the session empty, and batches
// go out in the plain form. SessionIdBytes are the session id's ASCII bytes, the key of the scramble.
struct GatewaySession {
  int32_t Uid = 0;
  std::string SessionId;
  std::string SessionIdBytes;

  // A session whose bytes are made from its id: one byte a character, '?' for a character outside ASCII.
  static GatewaySession Of(int32_t uid, std::string_view sessionId);
  bool IsLoggedIn() const { return Uid > 0 && !SessionId.empty(); }
};

// A failure box of the network: its title, its text and what its only button does.
struct NetworkErrorBox {
  std::string Title;
  std::string Text;
  std::function<void()> OnOk;
};

// The client's one way to the game server. Features queue commands with AddGameRequest; whichever scene
// driver is alive calls Update once a frame, and the engine sends queued commands as one batch to the
// gateway, hands each reply element to its command by serial, retries transport errors and time-outs, ends
// every other failure in a box whose OK reboots the client, keeps the heartbeat and posts bug reports. It is
// a plain singleton that lives for the whole run, not a scene object. Everything runs on the main thread.
class NetworkEngine {
 public:
  enum class eState {
    Idle = 0,
    WaitingResponse = 1,
    WaitingCombinedResponse = 2,
    Timeout = 3,
    DataError = 4
  };

  static constexpr int32_t kMaxSerialId = 2147483646;
  // The serial of an empty queue: larger than any that is handed out.
  static constexpr int32_t kNoSerial = 2147483647;
  static constexpr int64_t ONLINE_HEART_INTERVAL = 60;
  // Beats go out at the latest this long after the last one, even while commands are queued.
  static constexpr float kHeartBeatLongestInterval = 120.0f;
  static constexpr bool NETWORK_CAL_RESPONDING_TIME = false;
  static constexpr bool NETWORK_STOP_WHEN_ERROR = true;
  // Kept empty; nothing reads it.
  static inline std::string sKey;

  // Local failure codes.
  static constexpr int64_t kCodeBadReply = 0;
  static constexpr int64_t kCodeTransport = 201;
  static constexpr int64_t kCodeUnreadable = 401;
  static constexpr int64_t kCodeServiceTransport = 101;

  static NetworkEngine& instance();

  // Queues a command under the next serial. With sync set the next idle pump sends it at once; otherwise
  // it waits until half a second after the previous batch. A null command is ignored.
  void AddGameRequest(std::shared_ptr<TorvRequest> request, bool sync);
  // One pump step.
  void Update();
  // Empties the queues and enables the network in state Idle; the launcher calls it at each (re)start.
  void Start();
  // Heartbeat and network off; the pump does nothing until Start.
  void Stop();

  eState GetState() const { return m_State; }
  bool EnableNetwork() const { return m_EnableNetwork; }
  void SetEnableNetwork(bool enable) { m_EnableNetwork = enable; }

  // The heartbeat: StartHeartBeat restarts the online interval, enables the beat and sends one at once.
  void StartHeartBeat();
  void EnableHeartBeat() { m_EnableHeartBeat = true; }
  void StopHeartBeat() { m_EnableHeartBeat = false; }
  bool IsHeartBeatEnabled() const { return m_EnableHeartBeat; }

  // Posts one bug report at once, on a connection of its own, outside the queue and whatever the state.
  void SendBugReport(const std::string& text);

  // Queues a request of the per-service path: each address followed by the path name are the
  // alternatives, tried in turn on retries.
  std::shared_ptr<HttpRequest> CreateHttpRequestWithUri(
      const std::vector<std::string>& urls, std::string_view uri,
      std::optional<std::vector<std::pair<std::string, std::string>>> hash, std::string key,
      std::function<void(HttpRequest&)> callback, int32_t appFlag);

  // Where the batches' user id and session come from: the account manager installs itself here. Without
  // a source the engine speaks as a client that is not logged in.
  using SessionSource = std::function<GatewaySession()>;
  void SetSessionSource(SessionSource source) { m_SessionSource = std::move(source); }
  GatewaySession CurrentSession() const;

  // Real time in seconds: the scene's unscaled clock, or a steady clock while no scene runs. Tests and
  // tools may install their own.
  using Clock = std::function<float()>;
  void SetClock(Clock clock) { m_Clock = std::move(clock); }
  float RealTime() const;

  // The box that a failure opened last, and whether the waiting icon is up.
  const std::optional<NetworkErrorBox>& ShownErrorBox() const { return m_ShownErrorBox; }
  bool IsWaitingHintShown() const { return m_WaitingHintShown; }

  const std::list<std::shared_ptr<HttpRequest>>& HttpRequests() const { return m_HttpRequests; }
  const std::list<std::shared_ptr<TorvRequest>>& TorvRequests() const { return m_TorvRequests; }
  int32_t CurrentSerialId() const { return m_CurRequestSerialId; }
  // The command ids of the batch picked for the gateway, from its pick until its reply has been applied;
  // empty between batches. Its post is open once IsBatchPosted (the web client's start of the post still
  // sees it unposted).
  std::vector<int32_t> BatchCommandIds() const;
  bool IsBatchPosted() const;
  // Bug reports whose posts have not completed yet.
  size_t BugReportsInFlight() const { return m_BugReportHttpConnects.size(); }

  // The last failure; the connections read and write these.
  int64_t ErrorCode = 0;
  std::optional<std::string> ErrorText;
  int32_t ErrorSerialId = 0;
  int32_t ErrorCmdId = 0;

  int32_t RetryTimes() const { return m_RetryTimes; }
  int32_t CombinedRetryTimes() const { return m_CombinedRetryTimes; }
  float MaxRespondTime() const { return m_MaxRespondTime; }

  // Gives the next serial: 1 to 2,147,483,646, then 1 again.
  int32_t NextSerialId();
  static int32_t SerialAfter(int32_t serial) { return serial == kMaxSerialId ? 1 : serial + 1; }
  // The batch connection takes a finished command off the game queue.
  void RemoveGameRequest(const TorvRequest* request);
  void RemoveDoneGameRequests();
  // The per-service connection takes a finished request off its queue.
  void RemoveHttpRequest(const HttpRequest* request);

  // Compression of the wire: a zlib stream at the default level; inflation skips leading line feeds,
  // carriage returns and spaces (with a warning naming how many) and throws base::ZlibError on a stream
  // that does not inflate.
  static std::string CompressFileOld(std::string_view bytes);
  static std::string DecompressFile(std::string_view bytes);

  // More than three of the parts between ':', '.' and '/' are whole numbers from 0 to 255.
  static bool IsIPStyle(std::string_view address);

  // For tests: forgets everything, serials included, as a new run would.
  void ResetForTests();

  // The OK of every failure box: reports the reboot and reboots the client.
  static void NetworkErrorCallback();
  // The box for a batch that failed with this code.
  static NetworkErrorBox BatchFailureBox(int64_t code, int32_t serialId, int32_t cmdId);

 private:
  NetworkEngine();
  NetworkEngine(const NetworkEngine&) = delete;
  NetworkEngine& operator=(const NetworkEngine&) = delete;

  void Clear();
  void UpdateIdle();
  void SendCombinedRequest(int32_t maxSerialId);
  void CheckCurrentCombinedConnectStatus();
  void CheckCurrentCommonConnectStatus();
  void RetryCombined();
  void RetryCommon();
  void CaliRespondTime();
  void ReportDataError();
  void HandleSpecialConnect();

  void OpenErrorBox(std::string title, std::string text);
  void ShowNoNetworkBox();
  void OpenWaitingHint();
  void CloseWaitingHint();

  // The heartbeat and its notices.
  void CheckHeartBeat(bool queuesWereEmpty);
  void ResetHeartBeat();
  void SendHeartBeat();
  void RequestHeartBeat(int32_t isFirst);
  void ResponseHeartBeat(TorvRequest& request);
  void ProcessHeartBeat(int32_t status, const std::vector<TorvProtocol::NoticeData>* notices);
  void PorecessNotices(const std::vector<TorvProtocol::NoticeData>& notices);
  void RequestSystemMessage();
  void ResponseSystemMessage(TorvRequest& request);

  eState m_State = eState::Idle;
  bool m_EnableNetwork = true;
  int32_t m_CurRequestSerialId = 0;
  float m_ConnectTime = 0;
  float m_CurTime = 0;
  float m_RespondTime = 0;
  float m_IdleTime = 0;
  bool m_WaitingDialog = false;
  bool m_HasReportedError = false;
  bool m_EnableHeartBeat = false;
  float m_HeartTime = 0;
  int64_t m_HeartTimeForOnline = 0;
  int32_t m_RetryTimes = 0;
  int32_t m_CombinedRetryTimes = 0;
  float m_MaxRespondTime = 0;

  std::unique_ptr<CommonHttpConnect> m_CommonHttpConnect;
  std::list<std::shared_ptr<HttpRequest>> m_HttpRequests;
  std::mutex m_HttpRequestsLock;
  std::unique_ptr<CombinedHttpConnect> m_CombinedHttpConnect;
  std::list<std::shared_ptr<TorvRequest>> m_TorvRequests;
  std::mutex m_TorvRequestsLock;
  // Each report keeps its connection until its post completes; a new report never cuts one short.
  std::vector<std::unique_ptr<CombinedHttpConnect>> m_BugReportHttpConnects;

  SessionSource m_SessionSource;
  Clock m_Clock;
  std::optional<NetworkErrorBox> m_ShownErrorBox;
  bool m_WaitingHintShown = false;
};
