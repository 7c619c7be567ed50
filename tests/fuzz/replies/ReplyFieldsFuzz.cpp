// The client's readers of what replies carry inside their fields take any reply the protocol reads:
//   - the figures sent as decimal texts (the server's clock, the profile's totals, a shield's cool-down) read
//     exactly when the text is a number of their type, and as that number;
//   - every chat entry keeps at most 140 characters of its message, never half of one, and its target as
//     the reply gives it; a feed fed the same batch twice adds nothing the second time, and no channel ever
//     holds one id twice;
//   - the sign-in records agree with each other: the due days are the days whose state is due, the first of
//     them is the first due day, a day marked claimed is claimed and no longer due, and an accumulative
//     record's state is one of the three.
// The input is a command id, a line break and the reply element as JSON; an id that names none of these
// commands picks one by its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "fuzz/CommandInput.h"
#include "fuzz/FuzzCheck.h"
#include "net/facade/ReplyFields.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/records/AllianceRecords.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/SystemCommands.h"
#include "protocol/social/ChatCommands.h"
#include "shop/rewards/signin/SignInRecords.h"
#include "social/chat/ChatEntries.h"

namespace {

using TorvProtocol::ProtocolError;
using TorvProtocol::Text;

constexpr int64_t kNow = 1798000000;  // a fixed instant, Unix seconds
constexpr int32_t kMyUid = 7;

const std::vector<int32_t>& Commands() {
  static const std::vector<int32_t> ids = {
      TorvProtocol::R_GetServerTime::kCmdId,     TorvProtocol::R_GetUserInfo::kCmdId,
      TorvProtocol::R_BuyShield::kCmdId,         TorvProtocol::R_GetGlobalChat::kCmdId,
      TorvProtocol::R_GetAllianceChat::kCmdId,   TorvProtocol::R_SignawardGetDays::kCmdId,
      TorvProtocol::R_GetCarnivalRecords::kCmdId};
  return ids;
}

int32_t Pick(uint32_t id) {
  for (int32_t known : Commands())
    if (known == int32_t(id)) return known;
  return Commands()[id % Commands().size()];
}

// The reply read as the client reads it, or none when the protocol refuses it.
template <class Command>
std::shared_ptr<Command> Read(const base::Json& element) {
  auto command = std::make_shared<Command>();
  command->m_pFunc = [](TorvRequest&) {};
  try {
    command->Respond(element);
  } catch (const ProtocolError&) {
    return nullptr;
  }
  return command->IsDone ? command : nullptr;
}

// A decimal figure reads as the number its text is, and is refused exactly when the text is none.
void CheckDecimal(const Text& text, int32_t (*read)(const Text&)) {
  const std::optional<int32_t> expected = base::ParseNumber<int32_t>(text.value_or(""));
  try {
    const int32_t value = read(text);
    Check(expected && value == *expected);
  } catch (const ProtocolError&) {
    Check(!expected);
  }
}

void CheckServerTime(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_GetServerTime>(element);
  if (!reply) return;
  CheckDecimal(reply->sSvrTime, [](const Text& t) { return replyfields::Decimal(t, "SvrTime"); });
  try {
    const replyfields::ServerClock clock = replyfields::ReadServerClock(*reply);
    Check(clock.Now == base::ParseNumber<int32_t>(reply->sSvrTime.value_or("")));
    Check(clock.DayStart == base::ParseNumber<int32_t>(reply->sBeginTime.value_or("")));
  } catch (const ProtocolError&) {
    Check(!base::ParseNumber<int32_t>(reply->sSvrTime.value_or("")) ||
          !base::ParseNumber<int32_t>(reply->sBeginTime.value_or("")));
  }
}

void CheckUserInfo(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_GetUserInfo>(element);
  if (!reply) return;
  const Text* texts[] = {&reply->sExp, &reply->sReputation, &reply->sPopulation};
  bool all = true;
  for (const Text* text : texts)
    all = all && base::ParseNumber<int32_t>(text->value_or("")).has_value();
  try {
    const replyfields::ProfileStats stats = replyfields::ReadProfileStats(*reply);
    Check(all);
    Check(stats.Exp == *base::ParseNumber<int32_t>(reply->sExp.value_or("")));
    Check(stats.Reputation == *base::ParseNumber<int32_t>(reply->sReputation.value_or("")));
    Check(stats.Population == *base::ParseNumber<int32_t>(reply->sPopulation.value_or("")));
  } catch (const ProtocolError&) {
    Check(!all);
  }
}

void CheckShield(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_BuyShield>(element);
  if (!reply) return;
  const std::optional<int64_t> until = base::ParseNumber<int64_t>(reply->sShiledCooldownUntil.value_or(""));
  Check(replyfields::ShieldCooldownUntil(*reply) == until.value_or(0));
}

size_t Characters(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text)
    count += (c & 0xC0) != 0x80;
  return count;
}

// The entry's message is the start of the reply's, whole characters, all of it or the chat's limit of them.
void CheckMessage(const ChatEntry& entry, const Text& sent) {
  const std::string& whole = sent.value_or("");
  Check(whole.starts_with(entry.message));
  if (!base::IsValidUtf8(whole)) return;
  Check(base::IsValidUtf8(entry.message));
  const size_t characters = Characters(entry.message);
  Check(characters <= chat::kMessageLimit);
  if (entry.message.size() < whole.size()) Check(characters == chat::kMessageLimit);
}

// Fed twice, a batch adds nothing the second time, and no channel holds an id twice.
void CheckFeed(bool alliance, const std::vector<ChatEntry>& batch) {
  ChatFeed feed;
  const ChatFeed::Appended first = feed.Append(alliance, batch);
  Check(first.rebuild == !batch.empty());
  Check(first.added >= 0 && size_t(first.added) <= batch.size());
  Check(feed.existChats.size() == size_t(first.added));
  const ChatFeed::Appended second = feed.Append(alliance, batch);
  Check(second.added == 0 && !second.rebuild);
  std::set<std::pair<bool, int32_t>> ids;
  for (const ChatEntry& entry : feed.existChats)
    Check(ids.insert({entry.isAllianceChat, entry.chatID}).second);
  if (!batch.empty())
    Check((alliance ? feed.lastAllianceChatID : feed.lastGlobalChatID) >= batch.front().chatID);
}

void CheckGlobalChat(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_GetGlobalChat>(element);
  if (!reply || !reply->sChats) return;
  std::vector<ChatEntry> batch;
  for (const TorvProtocol::GlobalChatData& data : *reply->sChats) {
    ChatEntry entry = chat::FromGlobal(data, kNow);
    CheckMessage(entry, data.Msg);
    Check(!entry.isAllianceChat && entry.targetID == data.TargetId && !entry.expiredTime.empty());
    batch.push_back(std::move(entry));
  }
  CheckFeed(false, batch);
}

void CheckAllianceChat(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_GetAllianceChat>(element);
  if (!reply || !reply->sChats) return;
  std::vector<ChatEntry> batch;
  for (const TorvProtocol::AllianceChatData& data : *reply->sChats) {
    ChatEntry entry = chat::FromAlliance(data, kNow, kMyUid);
    CheckMessage(entry, data.Msg);
    Check(entry.isAllianceChat && !entry.expiredTime.empty());
    if (data.Type == chat::kReplay) {
      Check(entry.replayTargetID == data.TargetId.value_or("") && entry.targetID == 0);
    } else {
      Check(entry.replayTargetID.empty());
      Check(entry.targetID == base::ParseNumber<int32_t>(data.TargetId.value_or("")).value_or(0));
    }
    // One cannot lend to oneself.
    if (data.Uid == kMyUid) Check(!entry.isActiveLendButton);
    batch.push_back(std::move(entry));
  }
  CheckFeed(true, batch);
}

// The day records agree with each other, and claiming each due day leaves none due.
void CheckDays(signinrecords::Records records) {
  const std::vector<int32_t> due = signinrecords::DueDays(records);
  Check(signinrecords::AnyDue(records) == !due.empty());
  Check(signinrecords::FirstDueDay(records) == (due.empty() ? 0 : due.front()));
  int claimed = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const int state = signinrecords::DayState(records[i]);
    Check(state == signinrecords::kCanPick || state == signinrecords::kPicked ||
          state == signinrecords::kCannotPick);
    if (state == signinrecords::kPicked) ++claimed;
  }
  Check(!signinrecords::MarkClaimed(records, 0) &&
        !signinrecords::MarkClaimed(records, int32_t(records.size()) + 1));
  for (int32_t day : due) {
    Check(signinrecords::MarkClaimed(records, day));
    Check(signinrecords::DayState(records[size_t(day - 1)]) == signinrecords::kPicked);
  }
  Check(!signinrecords::AnyDue(records) && signinrecords::FirstDueDay(records) == 0);
  int after = 0;
  for (const Text& record : records)
    after += signinrecords::DayState(record) == signinrecords::kPicked;
  Check(after == claimed + int(due.size()));
}

void CheckMonthRecords(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_SignawardGetDays>(element);
  if (!reply) return;
  CheckDays(reply->sMonthAwards.value_or(signinrecords::Records{}));
  const signinrecords::Records totals = reply->sTotalAwards.value_or(signinrecords::Records{});
  for (int32_t total : {reply->sTotalDay, 0, 1, 7, 28}) {
    const int state = signinrecords::TotalAwardState(totals, total);
    Check(state == signinrecords::kCanPick || state == signinrecords::kPicked ||
          state == signinrecords::kCannotPick);
  }
}

void CheckSevenDayRecords(const base::Json& element) {
  auto reply = Read<TorvProtocol::R_GetCarnivalRecords>(element);
  if (reply) CheckDays(reply->sReardLogs.value_or(signinrecords::Records{}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<CommandInput> input =
      ReadCommandInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input || !input->Element.is_object()) return 0;
  const base::Json& element = input->Element;
  switch (Pick(input->Id)) {
    case TorvProtocol::R_GetServerTime::kCmdId:
      CheckServerTime(element);
      break;
    case TorvProtocol::R_GetUserInfo::kCmdId:
      CheckUserInfo(element);
      break;
    case TorvProtocol::R_BuyShield::kCmdId:
      CheckShield(element);
      break;
    case TorvProtocol::R_GetGlobalChat::kCmdId:
      CheckGlobalChat(element);
      break;
    case TorvProtocol::R_GetAllianceChat::kCmdId:
      CheckAllianceChat(element);
      break;
    case TorvProtocol::R_SignawardGetDays::kCmdId:
      CheckMonthRecords(element);
      break;
    case TorvProtocol::R_GetCarnivalRecords::kCmdId:
      CheckSevenDayRecords(element);
      break;
  }
  return 0;
}
