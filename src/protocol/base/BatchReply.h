#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"

class TorvRequest;

namespace TorvProtocol {

// What the gateway's answer to one batch did to its commands.
struct BatchOutcome {
  bool readable = false;      // the reply was an array
  bool allSucceeded = false;  // readable, and every element answered its command with success
  // The result code, serial and command of the last element that failed: a code alone for an element
  // whose serial is in no command of the batch.
  std::optional<int64_t> errorCode;
  std::optional<int32_t> errorSerialId;
  std::optional<int32_t> errorCmdId;
  // The first command that could not take its element, or whose callback threw, and why.
  std::shared_ptr<TorvRequest> broken;
  std::string brokenText;
  std::vector<std::string> warnings;
};

// Hands each element of the reply array to the command of the batch that its serial ("o") names, in the
// reply's order. A command is answered once, by the first element that names it: later ones are passed
// over, also when that first one failed or could not be read. onDone runs for
// each command that is done, right after its callback; it may empty the batch, and later elements then
// find no command.
BatchOutcome ApplyBatchReply(const base::Json& reply,
                             const std::map<int32_t, std::shared_ptr<TorvRequest>>& batch,
                             const std::function<void(TorvRequest&)>& onDone);

}  // namespace TorvProtocol
