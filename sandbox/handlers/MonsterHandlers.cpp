#include "protocol/economy/MonsterCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's collection.
void AnswerGetMyMonsters(HandlerContext& context, R_GetMyMonsters& command) {
  ReplyFromState(context.Player(), "Monsters", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyMonsters, AnswerGetMyMonsters);

}  // namespace sandbox
