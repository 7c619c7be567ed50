// The heartbeat, its notices and the bug reports of the network engine.
#include "city/scene/CityManager.h"
#include "city/scene/CityStatsManager.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/CombinedHttpConnect.h"
#include "net/transport/NetworkDefine.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/BugReportCommands.h"
#include "protocol/session/HeartbeatCommands.h"
#include "protocol/session/SysMessageCommands.h"
#include "shop/mail/MailManager.h"
#include "shop/rewards/MissionsManager.h"
#include "social/alliance/UIAllianceData.h"

namespace {

// SendHeartBeat chooses between this value and the next for cIsFirst: 3 once ONLINE_HEART_INTERVAL
// has passed on the online clock, which then restarts, and 2 for the beats in between.
constexpr int32_t kBeatInInterval = 2;
constexpr int32_t kBeatStartsInterval = 3;
constexpr int32_t kOsType = 2;

// Heartbeat statuses.
constexpr int32_t kSessionValid = 1;
constexpr int32_t kLoggedInElsewhere = 2;
constexpr int32_t kSessionTimedOut = 3;

// Notice kinds.
enum eNotice : int32_t {
  eSystemMessage = 1,
  eAllianceRequest = 3,
  eAllianceAnswer = 4,
  eAllianceChanged = 5,
  eNewMail = 6,
  eMissionFinished = 7,
  eUserChanged = 8,
};

}  // namespace

// Restarts the online clock before the first beat, so time from an earlier run does not count
// towards the new interval. The flag stays set even when SendHeartBeat returns early for want of a
// session id, which leaves the retry to CheckHeartBeat.
void NetworkEngine::StartHeartBeat() {
  ResetHeartBeat();
  m_EnableHeartBeat = true;
  SendHeartBeat();
}

void NetworkEngine::ResetHeartBeat() {
  m_HeartTimeForOnline = GameTime::GetSecTime();
}

// Two limits decide: sHeartBeatInterval is enough when the caller's queues were empty, while
// kHeartBeatLongestInterval sends a beat whatever they held. Steady traffic can therefore delay a
// beat but not suppress it.
void NetworkEngine::CheckHeartBeat(bool queuesWereEmpty) {
  if (!NetworkDefine::sHeartbeatRequest || !m_EnableHeartBeat) return;
  float sinceBeat = m_CurTime - m_HeartTime;
  if (sinceBeat >= kHeartBeatLongestInterval ||
      (sinceBeat >= NetworkDefine::sHeartBeatInterval && queuesWereEmpty))
    SendHeartBeat();
}

void NetworkEngine::SendHeartBeat() {
  if (CurrentSession().SessionId.empty()) return;  // Not logged in: the check comes round again.
  // Stamped only after the session check. Without a session the old time stands, so an expired
  // interval stays expired and the next check tries again.
  m_HeartTime = RealTime();
  int32_t isFirst = kBeatInInterval;
  // The stored time is in seconds, and the factor 1000 turns it into milliseconds for this call.
  if (GameTime::GetEscapedTimeSec(m_HeartTimeForOnline * 1000) >= ONLINE_HEART_INTERVAL) {
    m_HeartTimeForOnline = GameTime::GetSecTime();
    isFirst = kBeatStartsInterval;
  }
  RequestHeartBeat(isFirst);
}

void NetworkEngine::RequestHeartBeat(int32_t isFirst) {
  // The handler captures the engine as a raw pointer, so the engine must outlive the request.
  auto beat =
      std::make_shared<TorvProtocol::R_HeartBeat>([this](TorvRequest& reply) { ResponseHeartBeat(reply); });
  beat->cSessionId = CurrentSession().SessionId;
  beat->cIsFirst = isFirst;
  beat->cOsType = kOsType;
  AddGameRequest(std::move(beat), true);
}

// A reply of another type makes the reference cast throw std::bad_cast. The notices are passed as
// a pointer into the reply, null when the server sent none, and are valid only during this call.
void NetworkEngine::ResponseHeartBeat(TorvRequest& request) {
  auto& beat = dynamic_cast<TorvProtocol::R_HeartBeat&>(request);
  ProcessHeartBeat(beat.sStatus, beat.sNotices ? &*beat.sNotices : nullptr);
}

// Notices are handled only for a valid session; those that come with another status are dropped.
// An unlisted status does nothing.
void NetworkEngine::ProcessHeartBeat(int32_t status, const std::vector<TorvProtocol::NoticeData>* notices) {
  switch (status) {
    case kSessionValid:
      if (notices) PorecessNotices(*notices);
      break;
    case kLoggedInElsewhere:
      OpenErrorBox("Network Error", "Your account is logged on other devices, pls change your account!");
      break;
    case kSessionTimedOut:
      OpenErrorBox("Network Error", "Your session is timeout, pls relogin!");
      break;
    default:
      break;
  }
}

namespace {

void RaiseAllianceRequests() {
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->SetRequestAboutAllianceNum(stats->RequestAboutAllianceNum() + 1);
}

}  // namespace

// Works through the list in order, one action per entry and without merging: a list with kinds 3,
// 4 and 5 raises the alliance count three times. An unknown kind is skipped, so the entries after
// it are still handled.
void NetworkEngine::PorecessNotices(const std::vector<TorvProtocol::NoticeData>& notices) {
  for (const TorvProtocol::NoticeData& notice : notices) {
    switch (notice.NId) {
      case eSystemMessage:
        RequestSystemMessage();
        break;
      case eAllianceRequest:
      case eAllianceAnswer:
        RaiseAllianceRequests();
        break;
      case eAllianceChanged:
        RaiseAllianceRequests();
        if (UIAllianceData* panel = UIAllianceData::Instance()) panel->RequestAllianceGetInfo();
        break;
      case eNewMail:
        // Without a CityManager the notice is dropped, not kept for later.
        if (CityManager::Instance()) NetworkGame::RequestGetSystemMails("EN", MailManager::MaxId());
        break;
      case eMissionFinished:
        MissionsManager::getInst()->NotifyMissionFinished();
        break;
      case eUserChanged:
        NetworkGame::RequestGetUserInfo();
        break;
      default:
        break;
    }
  }
}

void NetworkEngine::RequestSystemMessage() {
  auto request = std::make_shared<TorvProtocol::R_GetSysMessage>(
      [this](TorvRequest& reply) { ResponseSystemMessage(reply); });
  AddGameRequest(std::move(request), true);
}

void NetworkEngine::ResponseSystemMessage(TorvRequest& request) {
  auto& message = dynamic_cast<TorvProtocol::R_GetSysMessage&>(request);
  // A reply without a body passes on an empty message; the call is not left out.
  CityStatsManager::getInst()->SetSystemMessage(message.sBody.value_or(""));
}

// Goes round AddGameRequest: the report takes its serial id here and travels on a connection of
// its own. Only a connection that started is kept; otherwise it is destroyed on return and the
// report is not queued again.
void NetworkEngine::SendBugReport(const std::string& text) {
  auto report = std::make_shared<TorvProtocol::R_ReportBug>();
  report->SerialId = NextSerialId();
  report->cBug = text;
  auto connect = std::make_unique<CombinedHttpConnect>(*this);
  connect->Initial({report}, kNoSerial);
  if (connect->Connect()) m_BugReportHttpConnects.push_back(std::move(connect));
}

// Must be called repeatedly, as it is a poll: a connection still without its response stays for
// the next call. Release comes before the lambda returns true, because erasing destroys the
// connection.
void NetworkEngine::HandleSpecialConnect() {
  std::erase_if(m_BugReportHttpConnects, [](const std::unique_ptr<CombinedHttpConnect>& connect) {
    if (!connect->IsGotResponse()) return false;
    connect->Release();
    return true;
  });
}
