#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "protocol/base/Schema.h"
#include "protocol/base/TorvRequest.h"

namespace TorvProtocol {

// One command class as the catalogue knows it. Several classes may share an id (220019, 310001).
struct CommandInfo {
  int32_t CmdId = 0;
  const char* Name = "";
  std::shared_ptr<TorvRequest> (*Create)() = nullptr;
  // Sandbox side: fills the request fields from "p" (throws ProtocolError) and writes the reply's "d".
  void (*ReadRequest)(TorvRequest& command, const nlohmann::ordered_json& params) = nullptr;
  nlohmann::ordered_json (*WriteReply)(TorvRequest& command) = nullptr;
  // Among classes of one id, whether a request that was read belongs to this one; null means always.
  bool (*Selects)(TorvRequest& command) = nullptr;
  Schema (*RequestSchema)() = nullptr;
  Schema (*ReplySchema)() = nullptr;
  bool AcceptsAnyReply = false;  // the class reads nothing from its reply
};

// A request as the sandbox received it: the class it belongs to, and the command with its request fields
// read.
struct ReceivedCommand {
  const CommandInfo* Info = nullptr;
  std::shared_ptr<TorvRequest> Command;
};

// Every command class of the protocol, registered by the module files as they are linked in.
class Catalogue {
 public:
  static bool Register(const CommandInfo& info);

  // Sorted by id; classes of one id keep their registration order.
  static const std::vector<CommandInfo>& All();
  static std::vector<const CommandInfo*> WithId(int32_t cmdId);
  static const CommandInfo* Find(std::string_view name);

  // The command that a batch element {"c": cmdId, "p": params} asks for. Throws ProtocolError for an unknown
  // id or parameters that fit none of the id's classes.
  static ReceivedCommand ReadRequest(int32_t cmdId, const nlohmann::ordered_json& params);
};

}  // namespace TorvProtocol
