#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/PlayerRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The city module: the own city's buildings, the building lifecycle, the city name, a visited city, and
// the road network. "BUId" is a city object's uid, "BId" a building kind; positions are cells of the 50 x 50
// grid and "Rot" an eFacing (East 1, South 2, West 3, North 4). Commands that spend or grant keep the
// facade's snapshot of the totals in cRes, which never travels.

// A building command that names one building and answers with the new totals.
template <class Derived, int32_t Id>
struct BuildingResCommand : Command<Derived, Id> {
  using Command<Derived, Id>::Command;
  std::optional<ResData> cRes;
  int32_t cBUId = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("BUId", cBUId); }
  void Reply(auto& field) { field("Res", sRes); }
};

// The same, with the diamonds the client charged for the construction time it skips.
template <class Derived, int32_t Id>
struct BuildingDiamondCommand : Command<Derived, Id> {
  using Command<Derived, Id>::Command;
  std::optional<ResData> cRes;
  int32_t cBUId = 0;
  int32_t cDiamond = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Diamond", cDiamond);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// A road edit of existing tiles, each as "uid|code" with its code after the edit.
template <class Derived, int32_t Id>
struct RoadEditCommand : Command<Derived, Id> {
  using Command<Derived, Id>::Command;
  std::optional<ResData> cRes;
  std::vector<std::string> cModify;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Modify", cModify); }
  void Reply(auto& field) { field("Res", sRes); }
};

// The own city: one text per object, "uid|building id|level|x|y|facing|variant" (a road tile, building id
// 100, has its variant in the eighth field).
struct R_GetMyBuildings : Command<R_GetMyBuildings, 140001> {
  using Command::Command;
  std::optional<std::vector<Text>> sBuildings;

  void Reply(auto& field) { field("Buildings", sBuildings); }
};

// Buildings under construction: one "uid|start" text each, start in server seconds.
struct R_GetUpgradeTime : Command<R_GetUpgradeTime, 140002> {
  using Command::Command;
  std::optional<std::vector<Text>> sTime;

  void Reply(auto& field) { field("Time", sTime); }
};

// The packed economy lists of every city object, one after another in one flat list.
struct R_GetListData : Command<R_GetListData, 140003> {
  using Command::Command;
  std::optional<std::vector<int32_t>> sIntList;

  void Reply(auto& field) { field("IntList", sIntList); }
};

// Places a new building; the reply gives its uid. The facade never sets "Var", so it travels as 0.
struct R_StartEstablish : Command<R_StartEstablish, 140005> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cBId = 0;
  int32_t cPosX = 0;
  int32_t cPosY = 0;
  int32_t cRot = 0;
  int32_t cVar = 0;
  std::optional<ResData> sRes;
  int32_t sBUId = 0;

  void Request(auto& field) {
    field("BId", cBId);
    field("PosX", cPosX);
    field("PosY", cPosY);
    field("Rot", cRot);
    field("Var", cVar);
  }
  void Reply(auto& field) {
    field("Res", sRes);
    field("BUId", sBUId);
  }
};

struct R_StartUpgrade : BuildingResCommand<R_StartUpgrade, 140006> {
  using BuildingResCommand::BuildingResCommand;
};

// Finishes a running construction at once.
struct R_SpeedUpUpgrade : BuildingDiamondCommand<R_SpeedUpUpgrade, 140007> {
  using BuildingDiamondCommand::BuildingDiamondCommand;
};

// Reports a finished construction with the building's variant number.
struct R_FinishBuilding : Command<R_FinishBuilding, 140008> {
  using Command::Command;
  int32_t cBUId = 0;
  int32_t cVar = 0;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Var", cVar);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_CancelBuilding : BuildingResCommand<R_CancelBuilding, 140009> {
  using BuildingResCommand::BuildingResCommand;
};

// A collection: the client computes the amount and sends the uid with the second it computed it at (its
// server-adjusted clock), so that the server moves the same amount when the post reaches it a second later.
struct R_HarvestRes : Command<R_HarvestRes, 140010> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cBUId = 0;
  int32_t cTime = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Time", cTime);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// The same collection sent with the uid alone, by a client that names no second: it is computed at the
// server's clock.
struct R_HarvestResUntimed : BuildingResCommand<R_HarvestResUntimed, 140010> {
  using BuildingResCommand::BuildingResCommand;
};

// Moves or turns a building; nothing is read from the reply.
struct R_MoveBuilding : Command<R_MoveBuilding, 140011> {
  using Command::Command;
  int32_t cBUId = 0;
  int32_t cPosX = 0;
  int32_t cPosY = 0;
  int32_t cRot = 0;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("PosX", cPosX);
    field("PosY", cPosY);
    field("Rot", cRot);
  }
};

struct R_SetCityName : Command<R_SetCityName, 140021> {
  using Command::Command;
  Text cCHName;
  int32_t sStatus = 0;

  void Request(auto& field) { field("CHName", cCHName); }
  void Reply(auto& field) { field("Status", sStatus); }
};

// New roads ("x|y|code") and existing tiles they join ("uid|code"), where the code gives the road level
// towards Up, Left, Down and Right as four digits. Both lists always travel. The reply's "BUId" texts
// ("x|y|uid") give the server's uid of each new tile.
struct R_CreateRoad : Command<R_CreateRoad, 140046> {
  using Command::Command;
  std::vector<std::string> cCreate;
  std::vector<std::string> cModify;
  std::optional<std::vector<Text>> sBUId;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Create", cCreate);
    field("Modify", cModify);
  }
  void Reply(auto& field) {
    field("BUId", sBUId);
    field("Res", sRes);
  }
};

struct R_RemoveRoad : RoadEditCommand<R_RemoveRoad, 140047> {
  using RoadEditCommand::RoadEditCommand;
};

struct R_UpgradeRoad : RoadEditCommand<R_UpgradeRoad, 140048> {
  using RoadEditCommand::RoadEditCommand;
};

// An upgrade done at once, its time, gold and items priced in diamonds by the client.
struct R_UpgradeInstantly : BuildingDiamondCommand<R_UpgradeInstantly, 140049> {
  using BuildingDiamondCommand::BuildingDiamondCommand;
};

// Another player's city for a visit: the owner's summary, unlocked regions, defending monsters as
// (id, level, stars) triples, and the objects in the same texts as R_GetMyBuildings.
struct R_GetVisitData : Command<R_GetVisitData, 140050> {
  using Command::Command;
  int32_t cOUid = 0;
  std::optional<UserInfoData> sUserInfo;
  std::optional<std::vector<int32_t>> sRegions;
  std::optional<std::vector<int32_t>> sMonsterDefense;
  std::optional<std::vector<Text>> sBuildings;

  void Request(auto& field) { field("OUid", cOUid); }
  void Reply(auto& field) {
    field("UserInfo", sUserInfo);
    field("Regions", sRegions);
    field("MonsterDefense", sMonsterDefense);
    field("Buildings", sBuildings);
  }
};

}  // namespace TorvProtocol
