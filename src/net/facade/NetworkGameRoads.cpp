// The road, region and gem factory commands. Every caller has already changed the client's state (drawn or
// changed the roads, charged or refunded the gold or diamonds, started or emptied a gem slot), so a
// snapshot holds the totals the client expects after the command.

#include "app/AnalyticsManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/GemFactoryManager.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/RegionManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/city/CityCommands.h"
#include "protocol/city/GemFactoryCommands.h"
#include "protocol/city/RegionCommands.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

// The sStatus value on which RespondUnlockRegion opens the region; it handles any other value as a
// refusal.
constexpr int32_t kUnlocked = 1;

}  // namespace

// --- roads
// ---------------------------------------------------------------------------------------------------

void NetworkGame::RequestCreateRoad(const std::vector<std::string>& newRoads,
                                    const std::vector<std::string>& oldRoads) {
  // The road lists go out without a snapshot, so the reply has no expected totals to be compared
  // with.
  auto command = MakeRequest<R_CreateRoad>(&RespondCreateRoad);
  command->cCreate = newRoads;
  command->cModify = oldRoads;
  Queue(command);
}

// Takes over the server's totals first, then hands the new roads' ids to the road manager.
void NetworkGame::RespondCreateRoad(TorvRequest& request) {
  auto& reply = As<R_CreateRoad>(request);
  // The totals are set directly because there is no snapshot to reconcile against; a reply without
  // totals leaves the client's own in place.
  if (reply.sRes) SetResources(*reply.sRes);
  std::vector<std::string> uids;
  // A null entry becomes an empty string instead of being skipped, so later ids keep their
  // positions: "7", null, "9" arrives as "7", "", "9". A missing list is passed on as an empty
  // one.
  for (const Text& entry : reply.sBUId.value_or(std::vector<Text>{}))
    uids.push_back(entry.value_or(""));
  SovoRoadManager::instance().AssignUIdFromServer(uids);
}

void NetworkGame::RequestRemoveRoad(const std::vector<std::string>& roads) {
  auto command = MakeRequest<R_RemoveRoad>(&RespondRemoveRoad);
  command->cModify = roads;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondRemoveRoad(TorvRequest& request) {
  auto& reply = As<R_RemoveRoad>(request);
  ReconcileResources(R_RemoveRoad::kCmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestUpgradeRoad(const std::vector<std::string>& roads) {
  auto command = MakeRequest<R_UpgradeRoad>(&RespondUpgradeRoad);
  command->cModify = roads;
  // With 500 gold and an upgrade already charged at 200, the snapshot holds 300. A reply of 300
  // then agrees, while 280 is a real difference.
  QueueWithSnapshot(command);
}

void NetworkGame::RespondUpgradeRoad(TorvRequest& request) {
  auto& reply = As<R_UpgradeRoad>(request);
  ReconcileResources(R_UpgradeRoad::kCmdId, reply.cRes, reply.sRes);
}

// --- regions
// -------------------------------------------------------------------------------------------------

void NetworkGame::RequestUnlockRegion(int32_t idx) {
  // Stays open until RespondUnlockRegion closes it, so each path through that handler has to reach
  // the close.
  MsgBox::Instance().OpenWaitingHint();
  auto command = MakeRequest<R_UnlockRegion>(&RespondUnlockRegion);
  command->cIndex = idx;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondUnlockRegion(TorvRequest& request) {
  auto& reply = As<R_UnlockRegion>(request);
  // The simulation is told before the region manager. Without a context object only the simulation
  // step is skipped, and the region still opens in the manager.
  if (reply.sStatus == kUnlocked) {
    if (AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj())
      AILib::SovoAILibInterface::Instance().UnlockRegion(context, reply.cIndex);
    RegionManager::Instance()->UnlockRegionSuccess(reply.cIndex);
  }
  // Outside the status check on purpose: after a refusal the server's totals must still replace
  // those the client had already charged.
  ReconcileResources(R_UnlockRegion::kCmdId, reply.cRes, reply.sRes);
  MsgBox::Instance().CloseWaitingHint();
}

// --- gem factories
// -------------------------------------------------------------------------------------------

void NetworkGame::RequestCreateGem(int32_t bUId, const std::vector<int32_t>& slots) {
  auto command = MakeRequest<R_CreateGem>(&ResponseCreateGem);
  command->cBUId = bUId;
  command->cSlots = slots;
  Queue(command);
}

void NetworkGame::ResponseCreateGem(TorvRequest& request) {
  auto& reply = As<R_CreateGem>(request);
  // The building id is the one sent with the request, read back from the same command object. The
  // callback runs even when the reply has no start times, and then gets an empty list.
  GemFactoryManager::Instance()->CreateGemCallback(reply.cBUId,
                                                   reply.sStartTime.value_or(std::vector<int64_t>{}));
}

void NetworkGame::RequestCollectGem(int32_t bUId, int32_t slot) {
  auto command = MakeRequest<R_CollectGem>(&ResponseCollectGem);
  command->cBUId = bUId;
  command->cSlot = slot;
  // No snapshot is needed, since the response leaves the resource totals alone.
  Queue(command);
}

void NetworkGame::ResponseCollectGem(TorvRequest& request) {
  // The reply's cards are not applied: the gem reaches the card store through the collect's fly-in icon.
  auto& reply = As<R_CollectGem>(request);
  AnalyticsManager::Instance().SetEvent("Gem_Collect", std::string("Gem_ID"), std::to_string(reply.cBUId));
}

void NetworkGame::RequestFinishGemInstantly(int32_t bUId, int32_t slot) {
  auto command = MakeRequest<R_FinishGemInstantly>(&ResponseFinishGemInstantly);
  command->cBUId = bUId;
  command->cSlot = slot;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseFinishGemInstantly(TorvRequest& request) {
  auto& reply = As<R_FinishGemInstantly>(request);
  // Only the totals are settled here; the handler does not touch the gem slot.
  ReconcileResources(R_FinishGemInstantly::kCmdId, reply.cRes, reply.sRes);
}
