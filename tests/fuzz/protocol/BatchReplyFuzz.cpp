// The gateway's answer to a batch, as the transport reads it: a body, inflated when it starts as a zlib
// stream does, whose JSON array hands its elements to the batch's commands by serial. Whatever the body,
// each command is answered at most once, its callback runs once exactly when it is done and never for a
// command that could not take its element, and success means every element was taken. The input is the
// batch's command ids (at most eight, serials 1 up; an id that names no command picks one by its value), a
// line break, and the body; a '!' before the ids makes the first done command drop the batch, as a
// callback that restarts the network does.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/Zlib.h"
#include "fuzz/FuzzCheck.h"
#include "protocol/base/BatchReply.h"
#include "protocol/base/Catalogue.h"
#include "protocol/base/TorvRequest.h"

namespace {

using TorvProtocol::Catalogue;

constexpr size_t kMaxCommands = 8;

struct Member {
  std::shared_ptr<TorvRequest> command;
  int callbacks = 0;
  int done = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t line = input.find('\n');
  if (line == std::string_view::npos) return 0;
  std::string_view head = input.substr(0, line);
  const std::string_view body = input.substr(line + 1);
  const bool dropOnDone = !head.empty() && head.front() == '!';
  if (dropOnDone) head.remove_prefix(1);

  const std::vector<TorvProtocol::CommandInfo>& all = Catalogue::All();
  if (all.empty()) return 0;
  std::map<int32_t, Member> members;
  std::map<int32_t, std::shared_ptr<TorvRequest>> batch;
  for (size_t at = 0; at < head.size() && members.size() < kMaxCommands;) {
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(head.data() + at, head.data() + head.size(), id);
    at = error == std::errc() ? size_t(end - head.data()) + 1 : at + 1;
    if (error != std::errc()) continue;
    std::vector<const TorvProtocol::CommandInfo*> named = Catalogue::WithId(int32_t(id));
    const TorvProtocol::CommandInfo& info = named.empty() ? all[id % all.size()] : *named.front();
    const auto serial = static_cast<int32_t>(members.size() + 1);
    Member& member = members[serial];
    member.command = info.Create();
    member.command->SerialId = serial;
    member.command->m_pFunc = [&member](TorvRequest&) { ++member.callbacks; };
    batch[serial] = member.command;
  }

  std::string text(body);
  if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0x78) {
    try {
      text = base::ZlibInflate(body, 1 << 20);
    } catch (const base::ZlibError&) {
      return 0;
    }
  }
  std::optional<base::Json> reply = base::TryParseJson(text);
  if (!reply) return 0;
  const TorvProtocol::BatchOutcome outcome =
      TorvProtocol::ApplyBatchReply(*reply, batch, [&](TorvRequest& done) {
        ++members.at(done.SerialId).done;
        if (dropOnDone) batch.clear();
      });

  Check(outcome.readable == reply->is_array());
  if (outcome.allSucceeded) Check(outcome.readable && !outcome.broken);
  for (const auto& [serial, member] : members) {
    Check(member.done == (member.command->IsDone ? 1 : 0));
    Check(member.callbacks == member.done);
    if (outcome.broken == member.command) Check(!member.command->IsDone);
  }
  if (outcome.broken) Check(members.contains(outcome.broken->SerialId) && !outcome.brokenText.empty());
  return 0;
}
