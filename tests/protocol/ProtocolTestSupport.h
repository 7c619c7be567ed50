#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/base/TorvRequest.h"

namespace TorvProtocol::testing {

// Hands a command the reply element {"o": its serial, "r": 0, "d": data} and says whether its callback ran.
inline bool Answer(TorvRequest& command, std::string_view data) {
  bool called = false;
  command.m_pFunc = [&](TorvRequest&) { called = true; };
  nlohmann::ordered_json element = nlohmann::ordered_json::object();
  element["o"] = command.SerialId;
  element["r"] = 0;
  element["d"] = base::ParseJson(data);
  command.Respond(element);
  command.m_pFunc = nullptr;
  return called;
}

// The command's "p" as compact JSON text.
inline std::string Params(TorvRequest& command) {
  return command.MakeRequestParam().dump();
}

}  // namespace TorvProtocol::testing
