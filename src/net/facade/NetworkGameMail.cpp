// The mail commands: fetching the system and gift mails, and collecting the rewards of one gift or of all.
// The mailboxes themselves are kept by the two mail managers; a collect's local grant runs first and the
// server's totals then overrule it.

#include "net/facade/NetworkGame.h"
#include "protocol/social/ChatCommands.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/SysMailManager.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

void CollectRefused() {
  // Not localised: the server refusing a collect it offered is no state the player is meant to meet.
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "Error", "Collect Reward Error!", {}, {});
}

// A collect is granted on the client when its reply arrives, after the command's snapshot was taken, so the
// server's totals are held against what the client has now, the gift included.
void ReconcileCollected(int32_t cmdId, const std::optional<ResData>& snapshot,
                        const std::optional<ResData>& server) {
  if (!snapshot || !server) return;
  std::optional<ResData> now;
  NetworkGame::SaveResources(now);
  NetworkGame::CompareResources(cmdId, *now, *server);
}

}  // namespace

void NetworkGame::RequestGetSystemMails(const std::string& language, int32_t maxId) {
  auto command = MakeRequest<R_GetSystemMails>(&ResponseSystemMails);
  command->cLn = language;
  command->cMaxId = maxId;
  Queue(command);
}

void NetworkGame::ResponseSystemMails(TorvRequest& request) {
  auto& reply = As<R_GetSystemMails>(request);
  SysMailManager::Instance()->ParseDataFromServer(reply.sChats.value_or(std::vector<MailData>{}));
  GiftMailManager::Instance()->ParseDataFromServer(reply.sGifts.value_or(std::vector<MailData>{}));
}

void NetworkGame::RequestCollectSysRwd(int32_t id) {
  MsgBox::Instance().OpenWaitingHint();
  auto command = MakeRequest<R_CollectSystemRwd>(&ResponseCollectSysRwd);
  command->cChat_id = id;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseCollectSysRwd(TorvRequest& request) {
  auto& reply = As<R_CollectSystemRwd>(request);
  if (reply.sStatus == 1) {
    GiftMailManager::Instance()->RewardCollected(reply.cChat_id, reply.sTrainerCards);
    ReconcileCollected(reply.CmdId, reply.cRes, reply.sRes);
  } else {
    CollectRefused();
    GiftMailManager::Instance()->CollectRefused(reply.cChat_id);
  }
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestCollectAllSysRwd() {
  MsgBox::Instance().OpenWaitingHint();
  QueueWithSnapshot(MakeRequest<R_CollectAllSystemRwd>(&ResponseCollectAllSysRwd));
}

void NetworkGame::ResponseCollectAllSysRwd(TorvRequest& request) {
  auto& reply = As<R_CollectAllSystemRwd>(request);
  if (reply.sStatus == 1) {
    GiftMailManager::Instance()->AllRewardCollected(
        reply.sCollectedChatIds.value_or(std::vector<int32_t>{}), reply.sFullAwardChatsCount,
        reply.sConsumables.value_or(std::vector<GeneralCardData>{}),
        reply.sTrainerCards.value_or(std::vector<TrainerCardInfo>{}));
    ReconcileCollected(reply.CmdId, reply.cRes, reply.sRes);
  } else {
    CollectRefused();
  }
  MsgBox::Instance().CloseWaitingHint();
}
