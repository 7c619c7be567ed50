// Any reply element handed to any command is either read or refused with ProtocolError, and a reply that
// was read comes out of the sandbox's writer in a form that reads back the same. Any request parameters
// are likewise read by the sandbox or refused. The input is a command id, a line break and JSON text; an
// id that names no command picks one by its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "fuzz/CommandInput.h"
#include "protocol/base/Catalogue.h"
#include "protocol/base/ProtocolError.h"

namespace {

using TorvProtocol::Catalogue;
using TorvProtocol::CommandInfo;
using TorvProtocol::ProtocolError;

std::vector<const CommandInfo*> Pick(uint32_t id) {
  const std::vector<CommandInfo>& all = Catalogue::All();
  std::vector<const CommandInfo*> chosen = Catalogue::WithId(int32_t(id));
  if (chosen.empty() && !all.empty()) chosen.push_back(&all[id % all.size()]);
  return chosen;
}

// Reads an element as the client does; says whether it was read.
bool Answer(const CommandInfo& info, const base::Json& element, std::shared_ptr<TorvRequest>& command) {
  command = info.Create();
  int calls = 0;
  command->m_pFunc = [&](TorvRequest&) { ++calls; };
  try {
    command->Respond(element);
  } catch (const ProtocolError&) {
    if (calls != 0 || command->IsDone) std::abort();
    return false;
  }
  if (calls != (command->IsDone ? 1 : 0)) std::abort();
  return command->IsDone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<CommandInput> input =
      ReadCommandInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input) return 0;
  const base::Json& element = input->Element;
  for (const CommandInfo* info : Pick(input->Id)) {
    if (element.is_object()) {
      std::shared_ptr<TorvRequest> command;
      if (Answer(*info, element, command)) {
        const base::Json written = info->WriteReply(*command);
        const base::Json again = {{"o", 1}, {"r", 0}, {"d", written}};
        std::shared_ptr<TorvRequest> reread;
        if (!Answer(*info, again, reread)) std::abort();
        if (info->WriteReply(*reread) != written) std::abort();
      }
      if (auto params = element.find("p"); params != element.end()) {
        try {
          TorvProtocol::ReceivedCommand received = Catalogue::ReadRequest(info->CmdId, *params);
          // The client writes the same keys and values, in its own order.
          if (nlohmann::json::parse(received.Command->MakeRequestParam().dump()) !=
              nlohmann::json::parse(params->dump()))
            std::abort();
        } catch (const ProtocolError&) {
        }
      }
    }
  }
  return 0;
}
