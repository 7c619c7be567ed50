#include "protocol/session/HeartbeatCommands.h"
#include "sandbox/Handlers.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Heartbeat statuses: the client reboots on 2 and 3 with boxes of its own.
constexpr int32_t kBeatValid = 1;
constexpr int32_t kBeatElsewhere = 2;
constexpr int32_t kBeatTimedOut = 3;
// "IsFirst" of the one beat of each online minute.
constexpr int32_t kOnlineMinuteBeat = 3;

// Keeps the session alive and hands over the notices waiting for the player. A replaced or timed-out
// session is answered here, in "Status", and not with a failing result.
void AnswerHeartBeat(HandlerContext& context, R_HeartBeat& command) {
  if (context.SessionState == eSessionState::Replaced) {
    command.sStatus = kBeatElsewhere;
    return;
  }
  if (context.SessionState != eSessionState::Live || command.cSessionId.value_or("") != context.SessionId) {
    command.sStatus = kBeatTimedOut;
    return;
  }
  command.sStatus = kBeatValid;
  command.sNotices.emplace();
  for (auto [nid, nc] : context.Db.TakeNotices(context.Uid))
    command.sNotices->push_back(NoticeData{nid, nc});
  if (command.cIsFirst == kOnlineMinuteBeat) context.Player().LastOnline = context.Time.NowSeconds();
}

}  // namespace

TORV_SANDBOX_HANDLER(R_HeartBeat, AnswerHeartBeat, {.EndedSession = true});

}  // namespace sandbox
