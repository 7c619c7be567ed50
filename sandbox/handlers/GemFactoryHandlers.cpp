#include "protocol/city/GemFactoryCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

void AnswerGetGemFactoryDatas(HandlerContext& context, R_GetGemFactoryDatas& command) {
  auto found = context.Player().State.find("GemFactory");
  command.sData = StateReader::List<GemFactoryData>(found == context.Player().State.end() ? Json() : *found);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetGemFactoryDatas, AnswerGetGemFactoryDatas);

}  // namespace sandbox
