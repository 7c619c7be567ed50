// The city module: a building's life from its establishment to its unveiling, its moves, its harvests, the
// city's name and the data of a visited city. The callers have changed the city before they call, so the
// snapshot of each spending or granting command holds the totals the client expects back.

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/TransitionScreenUI.h"
#include "app/tutorial/TutorialManager.h"
#include "city/ambience/PatrolManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/city/CityCommands.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

// Shared by ResponseFinishBuilding and ResponseSetCityName; both treat another status as an error.
constexpr int32_t kFinished = 1;

// Writes straight into the command fields passed by reference. Establishing and moving both use
// it, so the two commands describe a place in the same way.
void FillPlace(BuildingHandler& handler, int32_t& x, int32_t& y, int32_t& rot) {
  x = handler.Pos().x;
  y = handler.Pos().y;
  rot = static_cast<int32_t>(handler.Ori());
}

}  // namespace

void NetworkGame::RequestGetMyBuildings() {
  Queue(MakeRequest<R_GetMyBuildings>(&ResponseGetMyBuildings));
}

void NetworkGame::ResponseGetMyBuildings(TorvRequest& request) {
  // The same call takes a visited city's buildings in ResponseGetVisitData, so a change to the
  // parsing affects both.
  CityObjManager::Instance().ParseCityObjDataFromServer(As<R_GetMyBuildings>(request).sBuildings);
}

void NetworkGame::RequestBuildingUpgradeTime() {
  Queue(MakeRequest<R_GetUpgradeTime>(&ResponseBuildingUpgradeTime));
}

void NetworkGame::ResponseBuildingUpgradeTime(TorvRequest& request) {
  CityObjManager::Instance().ParseUpgradeTimeFromServer(As<R_GetUpgradeTime>(request).sTime);
}

void NetworkGame::RequestGetListData() {
  Queue(MakeRequest<R_GetListData>(&ResponseGetListData));
}

void NetworkGame::ResponseGetListData(TorvRequest& request) {
  CityObjManager::Instance().ParseListDataFromServer(As<R_GetListData>(request).sIntList);
}

// Copies the building's values into the command and does not pass the handler on. The reply looks
// for the building in ToBeAddObj, which has to stay set until then.
void NetworkGame::RequestEstablishBuilding(BuildingHandler& handler) {
  // The reply finds the building still waiting as the one being placed; the hint holds the player until then.
  MsgBox::Instance().OpenWaitingHint();
  auto command = MakeRequest<R_StartEstablish>(&ResponseEstablishBuilding);
  command->cBId = handler.BId();
  FillPlace(handler, command->cPosX, command->cPosY, command->cRot);
  QueueWithSnapshot(command);
}

// Gives the placed building the id the server chose and files it again under that id. The totals
// are reconciled first, whether or not a building is still waiting.
void NetworkGame::ResponseEstablishBuilding(TorvRequest& request) {
  auto& reply = As<R_StartEstablish>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  if (registry.ToBeAddObj) {
    if (BuildingHandler* handler = registry.ToBeAddObj->GetComponent<BuildingHandler>()) {
      // With local id 0 and server id 57 the handler leaves the registry, takes 57 and is added to
      // the city data and the registry. With local id 12 the city data under 12 is removed too.
      // Equal ids need no change.
      if (reply.sBUId != handler->UId()) {
        CityObjManager& city = CityObjManager::Instance();
        registry.RemoveHandlerFromDic(*handler);
        if (handler->UId() > 0) city.RemoveCityObjData(handler->UId());
        // The removals above work with the old id and the additions below with the new one, so
        // this line has to stay between them.
        handler->SetUId(reply.sBUId);
        city.AddCityObjData(handler->DataPtr());
        registry.AddHandlerToDic(*handler);
        registry.AnalyUpdateInfos();
      }
      // Cleared so that a later reply does not take this building for the one being placed.
      registry.ToBeAddObj = nullptr;
      TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::EstablishEnd, handler->BId());
    }
  }
  // Closes the hint from RequestEstablishBuilding on each path, also when no building was waiting,
  // so the player is not left behind it.
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestUpgradeBuilding(BuildingHandler& handler) {
  auto command = MakeRequest<R_StartUpgrade>(&ResponseUpgradeBuilding);
  command->cBUId = handler.UId();
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseUpgradeBuilding(TorvRequest& request) {
  auto& reply = As<R_StartUpgrade>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestSpeedUpUpgradeBuilding(int32_t uid, int32_t cost) {
  auto command = MakeRequest<R_SpeedUpUpgrade>(&ResponseSpeedUpUpgradeBuilding);
  command->cBUId = uid;
  command->cDiamond = cost;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseSpeedUpUpgradeBuilding(TorvRequest& request) {
  auto& reply = As<R_SpeedUpUpgrade>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestUpgradeBuildingInstantly(int32_t uid, int32_t cost) {
  auto command = MakeRequest<R_UpgradeInstantly>(&ResponseUpgradeBuildingInstantly);
  command->cBUId = uid;
  command->cDiamond = cost;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseUpgradeBuildingInstantly(TorvRequest& request) {
  auto& reply = As<R_UpgradeInstantly>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  // Both totals are optional, and the dereferences below rely on this test.
  if (reply.cRes && reply.sRes)
    AnalyRecordRes(*reply.cRes, *reply.sRes, "Upgrade_Building",
                   "BuildingID : " + std::to_string(reply.cBUId));
}

// Sent without a snapshot, as the reply handler has no totals to reconcile.
void NetworkGame::RequestFinishBuilding(int32_t uid, int32_t var) {
  auto command = MakeRequest<R_FinishBuilding>(&ResponseFinishBuilding);
  command->cBUId = uid;
  command->cVar = var;
  Queue(command);
}

// Status 1 ends here without a message. Another status opens a box whose callback reboots the
// client, looking Bootstrap up at that moment and skipping the reboot if it is null.
void NetworkGame::ResponseFinishBuilding(TorvRequest& request) {
  if (As<R_FinishBuilding>(request).sStatus == kFinished) return;
  MsgBox::Instance().OpenErrorMsgBox(
      "Error", "Finish Building Error!",
      [] {
        if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->ReBootFor("Finish Building Error");
      },
      true);
}

void NetworkGame::RequestCancelBuilding(int32_t uid) {
  auto command = MakeRequest<R_CancelBuilding>(&ResponseCancelBuilding);
  command->cBUId = uid;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseCancelBuilding(TorvRequest& request) {
  auto& reply = As<R_CancelBuilding>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestHarvestRes(int32_t uid, int32_t computedAt) {
  auto command = MakeRequest<R_HarvestRes>(&ResponseHarvestRes);
  command->cBUId = uid;
  command->cTime = computedAt;
  QueueWithSnapshot(command);
}

// Unlike the other commands of this module sent with a snapshot, this one does not reconcile on
// reply: gold or faith whose icon has not landed would be missing from the client's totals.
void NetworkGame::ResponseHarvestRes(TorvRequest&) {
  // The harvest reaches the totals through its caller (supplies at once, gold and faith as the icon lands).
}

void NetworkGame::RequestMoveBuilding(BuildingHandler& handler) {
  auto command = MakeRequest<R_MoveBuilding>(&ResponseMoveBuilding);
  command->cBUId = handler.UId();
  FillPlace(handler, command->cPosX, command->cPosY, command->cRot);
  Queue(command);
}

// The client has moved the building already, so the reply brings nothing to apply.
void NetworkGame::ResponseMoveBuilding(TorvRequest&) {}

void NetworkGame::RequestGetVisitData(int32_t uid) {
  auto command = MakeRequest<R_GetVisitData>(&ResponseGetVisitData);
  command->cOUid = uid;
  Queue(command);
}

// Lists missing from the reply are handed on as empty ones, while the user info is parsed only if
// it is present.
void NetworkGame::ResponseGetVisitData(TorvRequest& request) {
  auto& reply = As<R_GetVisitData>(request);
  RegionManager::Instance()->SetUnlockInfo(reply.sRegions.value_or(std::vector<int32_t>{}));
  CityObjManager::Instance().ParseCityObjDataFromServer(reply.sBuildings);
  if (reply.sUserInfo) AccountManager::instance().ParseFriendData(*reply.sUserInfo);
  PatrolManager::Instance()->ParseDataForOtherCity(reply.sMonsterDefense.value_or(std::vector<int32_t>{}));
  // Set last, after the city's data has been handed over, so the transition is not told to go on
  // with a half-filled city. There may be no transition screen, hence the test.
  if (TransitionScreenUI* transition = TransitionScreenUI::Instance()) transition->DataReady = true;
}

void NetworkGame::RequestSetCityName(const std::string& name) {
  auto command = MakeRequest<R_SetCityName>(&ResponseSetCityName);
  command->cCHName = name;
  Queue(command);
}

// A failure is only logged; the handler does not put the former name back.
void NetworkGame::ResponseSetCityName(TorvRequest& request) {
  if (As<R_SetCityName>(request).sStatus != kFinished) engine::LogError("Set city name error!!!");
}
