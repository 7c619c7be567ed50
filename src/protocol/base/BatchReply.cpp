#include "protocol/base/BatchReply.h"

#include <nlohmann/json.hpp>

#include <set>

#include "base/Json.h"
#include "protocol/base/TorvRequest.h"

namespace TorvProtocol {

namespace {

// Whether the element answered its command with success; fills the outcome's error fields otherwise. A
// command takes the first element that names it: a later one is passed over, so a command that failed or
// could not take its element is not answered after all by another.
bool ApplyOne(const base::Json& element, const std::map<int32_t, std::shared_ptr<TorvRequest>>& batch,
              const std::function<void(TorvRequest&)>& onDone, std::set<int32_t>& answered,
              BatchOutcome& outcome) {
  if (!element.is_object()) return false;
  auto serialValue = element.find("o");
  if (serialValue == element.end() || !serialValue->is_number_integer()) return false;
  const auto serial = static_cast<int32_t>(static_cast<uint32_t>(serialValue->get<int64_t>() & 0xFFFFFFFF));

  auto found = batch.find(serial);
  if (found == batch.end()) {
    auto code = element.find("r");
    if (code != element.end() && code->is_number_integer()) outcome.errorCode = code->get<int64_t>();
    return false;
  }
  // Held here: a callback may drop the batch.
  std::shared_ptr<TorvRequest> held = found->second;
  TorvRequest& request = *held;
  if (request.IsDone) return true;
  if (!answered.insert(serial).second) return false;
  try {
    request.Respond(element);
  } catch (const std::exception& failure) {
    const std::string text =
        "reply to command " + std::to_string(request.CmdId) + " not applied: " + failure.what();
    if (!outcome.broken) {
      outcome.broken = held;
      outcome.brokenText = text;
    }
    outcome.warnings.push_back(text);
    return false;
  }
  if (request.IsDone) {
    if (onDone) onDone(request);
    return true;
  }
  outcome.errorSerialId = request.SerialId;
  outcome.errorCmdId = request.CmdId;
  outcome.errorCode = request.ResultFlag;
  return false;
}

}  // namespace

BatchOutcome ApplyBatchReply(const base::Json& reply,
                             const std::map<int32_t, std::shared_ptr<TorvRequest>>& batch,
                             const std::function<void(TorvRequest&)>& onDone) {
  BatchOutcome outcome;
  if (!reply.is_array()) return outcome;
  outcome.readable = true;
  outcome.allSucceeded = true;
  std::set<int32_t> answered;
  for (const base::Json& element : reply)
    if (!ApplyOne(element, batch, onDone, answered, outcome)) outcome.allSucceeded = false;
  return outcome;
}

}  // namespace TorvProtocol
