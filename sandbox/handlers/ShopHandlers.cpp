#include "protocol/economy/ShopCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The crates on offer, the crate activities and the first-purchase bonus.
void AnswerGetMonsterShopStatus(HandlerContext& context, R_GetMonsterShopStatus& command) {
  ReplyFromState(context.Player(), "MonsterShop", command);
}

void AnswerMedalShopStatus(HandlerContext& context, R_MedalShopStatus& command) {
  ReplyFromState(context.Player(), "MedalShop", command);
}

// With 0 diamonds the trainer recruitment list as it stands, and the player's totals.
void AnswerRefreshRecruitTC(HandlerContext& context, R_RefreshRecruitTC& command) {
  if (command.cDiamond < 0) throw Refusal("a negative price");
  // PENDING(shop): a paid refresh draws a new list and charges its diamonds
  if (command.cDiamond > 0) throw Refusal("paid refreshes are not served yet");
  const Account& player = context.Player();
  ReplyFromState(player, "Recruit", command);
  const Json& resources = Section(player, "Resources");
  command.sRes = ResData{IntOf(resources, "Gold"), IntOf(resources, "Faith"), IntOf(resources, "Diamond"),
                         IntOf(resources, "Medals")};
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMonsterShopStatus, AnswerGetMonsterShopStatus);
TORV_SANDBOX_HANDLER(R_MedalShopStatus, AnswerMedalShopStatus);
TORV_SANDBOX_HANDLER(R_RefreshRecruitTC, AnswerRefreshRecruitTC);

}  // namespace sandbox
