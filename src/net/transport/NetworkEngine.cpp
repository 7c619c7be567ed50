/*
 * Drives the client's traffic as a state machine that Update advances one step a frame. Idle
 * compares the heads of the two request queues and starts a post for the one with the lower
 * serial; the waiting states poll that connection for a reply or a time-out. Success and retries
 * lead back to Idle, while a final batch failure opens a box, empties the queues and parks the
 * engine in Timeout or DataError until Start is called. The Error fields carry a failure's details
 * from the connection to the box and the bug report.
 */
#include "net/transport/NetworkEngine.h"

#include <chrono>

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"
#include "base/Parse.h"
#include "base/Zlib.h"
#include "engine/scene/Scene.h"

#include "foundation/DebugUtils.h"
#include "net/transport/CombinedHttpConnect.h"
#include "net/transport/HttpRequest.h"
#include "net/transport/NetworkDefine.h"
#include "ui/boxes/MsgBox.h"

namespace {

// Codes whose boxes have their own title and text.
struct CodeBox {
  int64_t code;
  const char* title;
  const char* text;
};
constexpr CodeBox kCodeBoxes[] = {
    {NetworkEngine::kCodeTransport, "Network Error", "No Network Connection"},
    {77771, "Warning", "Server is under maintenance!"},
    {77772, "Warning", "This account has been frozen."},
    {77773, "Warning", "Login on other devices!"},
    {77778, "Warning", "Session Timed Out"},
    {1009012, "Warning", "This player is online!"},
    {1009014, "Warning", "This player has a shield."},
};

constexpr const char* kNoNetworkTitle = "Network Error";
constexpr const char* kNoNetworkText = "No Network Connection";

// Counts from the first call, which therefore returns about 0; small values keep a float fine
// enough for half-second intervals.
float SteadySeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

GatewaySession GatewaySession::Of(int32_t uid, std::string_view sessionId) {
  GatewaySession session;
  session.Uid = uid;
  session.SessionId = std::string(sessionId);
  // One byte a character: a character outside ASCII (a UTF-8 lead byte and its continuations) is '?'.
  for (size_t i = 0; i < sessionId.size(); ++i) {
    auto byte = static_cast<unsigned char>(sessionId[i]);
    // For "aé", the bytes 61 C3 A9 in hex, 'a' is copied, the lead byte C3 becomes '?' and the
    // continuation A9 is skipped, giving "a?".
    if (byte < 0x80) {
      session.SessionIdBytes += char(byte);
    } else if ((byte & 0xC0) != 0x80) {
      session.SessionIdBytes += '?';
    }
  }
  return session;
}

NetworkEngine& NetworkEngine::instance() {
  static NetworkEngine* engine = new NetworkEngine();  // lives as long as the process
  return *engine;
}

NetworkEngine::NetworkEngine() = default;

GatewaySession NetworkEngine::CurrentSession() const {
  return m_SessionSource ? m_SessionSource() : GatewaySession{};
}

float NetworkEngine::RealTime() const {
  if (m_Clock) return m_Clock();
  if (engine::Scene::HasCurrent()) return engine::Scene::Current().GetTime().UnscaledNow();
  return SteadySeconds();
}

int32_t NetworkEngine::NextSerialId() {
  m_CurRequestSerialId = SerialAfter(m_CurRequestSerialId);
  return m_CurRequestSerialId;
}

// Takes the serial before queueing, so the queue's front is the command that was added first.
// UpdateIdle relies on this when it compares the two heads.
void NetworkEngine::AddGameRequest(std::shared_ptr<TorvRequest> request, bool sync) {
  if (!request) return;
  request->SerialId = NextSerialId();
  if constexpr (!NetworkDefine::sCombineRequest) request->CanCombined = false;
  {
    std::lock_guard hold(m_TorvRequestsLock);
    m_TorvRequests.push_back(std::move(request));
  }
  // Makes the batch look overdue: with the clock at 20, 20 - 0 is at least 0.5, so the next idle
  // step sends without waiting.
  if (sync) m_IdleTime = 0;
}

void NetworkEngine::RemoveGameRequest(const TorvRequest* request) {
  std::lock_guard hold(m_TorvRequestsLock);
  m_TorvRequests.remove_if([request](const auto& queued) { return queued.get() == request; });
}

void NetworkEngine::RemoveDoneGameRequests() {
  std::lock_guard hold(m_TorvRequestsLock);
  m_TorvRequests.remove_if([](const auto& queued) { return queued->IsDone; });
}

void NetworkEngine::RemoveHttpRequest(const HttpRequest* request) {
  std::lock_guard hold(m_HttpRequestsLock);
  m_HttpRequests.remove_if([request](const auto& queued) { return queued.get() == request; });
}

void NetworkEngine::Start() {
  Clear();
  m_EnableNetwork = true;
  m_State = eState::Idle;
}

// Leaves the queues, the state and an open post as they are; Start is what clears them.
void NetworkEngine::Stop() {
  m_EnableHeartBeat = false;
  m_EnableNetwork = false;
}

// Drops both queues, releases both connections and zeroes the retry counts. The state, the serial
// counter and the bug reports in flight stay untouched, so a caller sets the state itself and a
// report still goes out after a failure.
void NetworkEngine::Clear() {
  {
    std::lock_guard hold(m_TorvRequestsLock);
    m_TorvRequests.clear();
  }
  {
    std::lock_guard hold(m_HttpRequestsLock);
    m_HttpRequests.clear();
  }
  if (m_CommonHttpConnect) m_CommonHttpConnect->Release();
  if (m_CombinedHttpConnect) m_CombinedHttpConnect->Release();
  m_RetryTimes = 0;
  m_CombinedRetryTimes = 0;
}

void NetworkEngine::ResetForTests() {
  Clear();
  // Clear leaves these connections alone, so they are dropped here.
  m_BugReportHttpConnects.clear();
  m_State = eState::Idle;
  m_EnableNetwork = true;
  m_CurRequestSerialId = 0;
  m_ConnectTime = m_CurTime = m_RespondTime = m_IdleTime = m_HeartTime = 0;
  m_WaitingDialog = m_HasReportedError = m_EnableHeartBeat = false;
  m_HeartTimeForOnline = 0;
  m_MaxRespondTime = 0;
  ErrorCode = 0;
  ErrorText.reset();
  ErrorSerialId = ErrorCmdId = 0;
  m_SessionSource = nullptr;
  m_Clock = nullptr;
  m_ShownErrorBox.reset();
  m_WaitingHintShown = false;
}

void NetworkEngine::Update() {
  if (!m_EnableNetwork) return;
  // Read once a step, so that sending, time-out and interval checks in the same frame agree on the
  // time.
  m_CurTime = RealTime();
  switch (m_State) {
    case eState::Idle:
      UpdateIdle();
      break;
    case eState::WaitingResponse:
      CheckCurrentCommonConnectStatus();
      break;
    case eState::WaitingCombinedResponse:
      CheckCurrentCombinedConnectStatus();
      break;
    case eState::Timeout:
      break;
    case eState::DataError:
      ReportDataError();
      break;
  }
  HandleSpecialConnect();
}

void NetworkEngine::UpdateIdle() {
  // The icon stays up while either path still has a retry count, that is, until the retried
  // request succeeds or Clear resets the counts.
  if (m_WaitingDialog && m_RetryTimes == 0 && m_CombinedRetryTimes == 0) CloseWaitingHint();
  int32_t httpHead = m_HttpRequests.empty() ? kNoSerial : m_HttpRequests.front()->SerialId;
  int32_t gameHead = m_TorvRequests.empty() ? kNoSerial : m_TorvRequests.front()->SerialId;
  // Taken before anything is sent, so the heartbeat check learns how this step began.
  bool queuesWereEmpty = m_HttpRequests.empty() && m_TorvRequests.empty();

  // The lower serial goes first. With heads 3 (service) and 5 (game) the service request is
  // posted; with 5 and 3 the game batch goes, and 5 is passed along as its maxSerialId.
  if (httpHead < gameHead && !m_HttpRequests.empty()) {
    if (!m_CommonHttpConnect) m_CommonHttpConnect = std::make_unique<CommonHttpConnect>(*this);
    m_CommonHttpConnect->Initial(m_HttpRequests.front());
    if (m_CommonHttpConnect->Connect()) {
      m_ConnectTime = m_CurTime;
      m_State = eState::WaitingResponse;
    }
  } else if (!m_TorvRequests.empty()) {
    constexpr float interval = NetworkDefine::sRequestIntervalTime;
    // A waiting service request makes the batch due at once, since it cannot go out before the
    // older game commands ahead of it.
    bool due = (interval > 0 && m_CurTime - m_IdleTime >= interval) || httpHead != kNoSerial || interval == 0;
    if (due) SendCombinedRequest(httpHead);
  }
  CheckHeartBeat(queuesWereEmpty);
}

bool NetworkEngine::IsBatchPosted() const {
  return m_CombinedHttpConnect && m_CombinedHttpConnect->IsPosted();
}

std::vector<int32_t> NetworkEngine::BatchCommandIds() const {
  std::vector<int32_t> ids;
  if (m_CombinedHttpConnect)
    for (const std::shared_ptr<TorvRequest>& request : m_CombinedHttpConnect->Requests())
      ids.push_back(request->CmdId);
  return ids;
}

void NetworkEngine::SendCombinedRequest(int32_t maxSerialId) {
  if (!m_CombinedHttpConnect) m_CombinedHttpConnect = std::make_unique<CombinedHttpConnect>(*this);
  m_CombinedHttpConnect->Initial(m_TorvRequests, maxSerialId);
  // On a failed start the state stays Idle and the times keep their values, so the next idle step
  // tries again.
  if (!m_CombinedHttpConnect->Connect()) return;
  m_ConnectTime = m_CurTime;
  m_IdleTime = m_CurTime;
  m_State = eState::WaitingCombinedResponse;
}

void NetworkEngine::CheckCurrentCombinedConnectStatus() {
  if (!m_CombinedHttpConnect) {
    m_State = eState::Idle;
    return;
  }
  if (m_CombinedHttpConnect->IsGotResponse()) {
    // Parsing runs the commands' callbacks, which may call Start, so the state is checked again
    // below before anything is written to it.
    bool parsed = m_CombinedHttpConnect->ParseResponse();
    m_CombinedHttpConnect->Release();
    CaliRespondTime();
    // A callback that restarted the engine has dropped this batch with the queues.
    if (m_State != eState::WaitingCombinedResponse) return;
    if (parsed) {
      m_State = eState::Idle;
      m_CombinedRetryTimes = 0;
      return;
    }
    // Transport errors alone are retried here. With a limit of 3, counts 0, 1 and 2 lead to a
    // retry, so the fourth failure in a row opens the box.
    if (ErrorCode == kCodeTransport && m_CombinedRetryTimes < NetworkDefine::sMaxRetryTime) {
      RetryCombined();
      return;
    }
    NetworkErrorBox box = BatchFailureBox(ErrorCode, ErrorSerialId, ErrorCmdId);
    DebugUtils::Error("NetDataError! eCode:" + box.Text);
    CloseWaitingHint();
    OpenErrorBox(std::move(box.Title), std::move(box.Text));
    m_State = eState::DataError;
    // Rearms ReportDataError, which runs on the next step in the DataError state and sends
    // ErrorText once.
    m_HasReportedError = false;
    Clear();
    return;
  }
  // Strictly more than the limit: at exactly 30 seconds the post is still waited for. Time-outs
  // share the retry count with transport errors.
  if (m_CurTime - m_ConnectTime > NetworkDefine::sConnectTimeout) {
    CaliRespondTime();
    m_CombinedHttpConnect->Release();
    if (m_CombinedRetryTimes >= NetworkDefine::sMaxRetryTime) {
      CloseWaitingHint();
      ShowNoNetworkBox();
      m_State = eState::Timeout;
      Clear();
    } else {
      RetryCombined();
    }
  }
}

// Posts nothing itself. Back in Idle, UpdateIdle builds a new batch from the commands still
// queued, under the usual interval: a failure 0.2 seconds after sending waits about 0.3 more
// unless something else makes the batch due.
void NetworkEngine::RetryCombined() {
  ++m_CombinedRetryTimes;
  m_State = eState::Idle;
  m_WaitingDialog = true;
  OpenWaitingHint();
  DebugUtils::LogNetwork("[Combined Cnt] -- Retry " + std::to_string(m_CombinedRetryTimes));
}

// Does nothing while NETWORK_CAL_RESPONDING_TIME is false, so the longest response time stays 0.
void NetworkEngine::CaliRespondTime() {
  if constexpr (NETWORK_CAL_RESPONDING_TIME) {
    m_RespondTime = m_CurTime - m_ConnectTime;
    if (m_RespondTime > m_MaxRespondTime) m_MaxRespondTime = m_RespondTime;
  }
}

void NetworkEngine::ReportDataError() {
  // DataError lasts many frames; this flag keeps later steps from reporting again.
  if (m_HasReportedError) return;
  if (ErrorText) {
    SendBugReport("id:" + std::to_string(ErrorCmdId) + " content:" + *ErrorText);
    ErrorText.reset();
  }
  m_HasReportedError = true;
}

// Looks for the code in the table and otherwise spells out the failure: serial 12, command 34 and
// code 500 give "Response data error: 12, cmd:34, code:500".
NetworkErrorBox NetworkEngine::BatchFailureBox(int64_t code, int32_t serialId, int32_t cmdId) {
  NetworkErrorBox box;
  box.OnOk = &NetworkEngine::NetworkErrorCallback;
  for (const CodeBox& known : kCodeBoxes) {
    if (known.code == code) {
      box.Title = known.title;
      box.Text = known.text;
      return box;
    }
  }
  box.Title = "Network Error";
  box.Text = "Response data error: " + std::to_string(serialId) + ", cmd:" + std::to_string(cmdId) +
             ", code:" + std::to_string(code);
  return box;
}

void NetworkEngine::NetworkErrorCallback() {
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Event_Reboot, "reason", "Network Error");
  // Before a Bootstrap exists the event is still recorded, but nothing reboots.
  if (Bootstrap* root = Bootstrap::Instance()) root->ReBoot();
}

void NetworkEngine::OpenErrorBox(std::string title, std::string text) {
  NetworkErrorBox box{std::move(title), std::move(text), &NetworkEngine::NetworkErrorCallback};
  // Every failure box stops the heartbeat.
  m_EnableHeartBeat = false;
  // Keeps a copy, callback included, so ShownErrorBox can tell what was opened last.
  m_ShownErrorBox = box;
  MsgBox::Instance().OpenErrorMsgBox(box.Title, box.Text, box.OnOk, true);
}

void NetworkEngine::ShowNoNetworkBox() {
  OpenErrorBox(kNoNetworkTitle, kNoNetworkText);
}

void NetworkEngine::OpenWaitingHint() {
  m_WaitingHintShown = true;
  MsgBox::Instance().OpenWaitingHint();
}

void NetworkEngine::CloseWaitingHint() {
  m_WaitingHintShown = false;
  MsgBox::Instance().CloseWaitingHint();
}

std::string NetworkEngine::CompressFileOld(std::string_view bytes) {
  return base::ZlibCompress(bytes);
}

std::string NetworkEngine::DecompressFile(std::string_view bytes) {
  size_t skipped = 0;
  while (skipped < bytes.size() &&
         (bytes[skipped] == '\n' || bytes[skipped] == '\r' || bytes[skipped] == ' '))
    ++skipped;
  if (skipped > 0) DebugUtils::Warning(std::to_string(skipped));
  // If the input was nothing but skipped characters, substr at the very end is valid and passes on
  // an empty view.
  return base::ZlibInflate(bytes.substr(skipped));
}

bool NetworkEngine::IsIPStyle(std::string_view address) {
  int numbers = 0;
  size_t start = 0;
  // The <= lets a trailing separator yield one last empty part; after the final part start is size
  // + 1 and the loop ends.
  while (start <= address.size()) {
    size_t end = address.find_first_of(":./", start);
    if (end == std::string_view::npos) end = address.size();
    auto value = base::ParseNumber<int32_t>(address.substr(start, end - start));
    if (value && *value >= 0 && *value <= 255) ++numbers;
    start = end + 1;
  }
  return numbers > 3;
}
