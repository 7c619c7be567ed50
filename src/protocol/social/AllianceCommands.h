#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/AllianceRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The alliance module: alliances and their membership, and the monster loans between members. The social
// screens build these directly; refusals arrive as "Status" codes, 1 meaning success. Every class carries
// an unsent cRes that nothing fills.

// Creates an alliance; the reply gives its id.
struct R_AllianceCreate : Command<R_AllianceCreate, 220001> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cAName;
  int32_t cASymbol = 0;
  int32_t cAType = 0;
  Text cALanguage;
  int32_t cARep = 0;
  int32_t cAWarFre = 0;
  Text cADesc;
  int32_t sStatus = 0;
  int32_t sAId = 0;

  void Request(auto& field) {
    field("AName", cAName);
    field("ASymbol", cASymbol);
    field("AType", cAType);
    field("ALanguage", cALanguage);
    field("ARep", cARep);
    field("AWarFre", cAWarFre);
    field("ADesc", cADesc);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("AId", sAId);
  }
};

// Edits an alliance; its name cannot change.
struct R_AllianceEdit : Command<R_AllianceEdit, 220003> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cAId = 0;
  int32_t cASymbol = 0;
  int32_t cAType = 0;
  Text cALanguage;
  int32_t cARep = 0;
  int32_t cAWarFre = 0;
  Text cADesc;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("AId", cAId);
    field("ASymbol", cASymbol);
    field("AType", cAType);
    field("ALanguage", cALanguage);
    field("ARep", cARep);
    field("AWarFre", cAWarFre);
    field("ADesc", cADesc);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

// Searches alliances by name ("" lists all) and language ("ALL" for any).
struct R_AllianceSearch : Command<R_AllianceSearch, 220004> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cKAname;
  Text cALanguage;
  int32_t cRepEligible = 0;
  std::optional<std::vector<AllianceData>> sResult;

  void Request(auto& field) {
    field("KAname", cKAname);
    field("ALanguage", cALanguage);
    field("RepEligible", cRepEligible);
  }
  void Reply(auto& field) { field("Result", sResult); }
};

struct R_AllianceJoinFree : Command<R_AllianceJoinFree, 220005> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cAId = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("AId", cAId); }
  void Reply(auto& field) { field("Status", sStatus); }
};

// The applications to the player's alliance; applications reach officers through the chat instead.
struct R_AllianceGetRequests : Command<R_AllianceGetRequests, 220006> {
  using Command::Command;
  std::optional<ResData> cRes;
  std::optional<std::vector<AllianceRequestData>> sRequests;

  void Reply(auto& field) { field("Requests", sRequests); }
};

struct R_AllianceSendRequest : Command<R_AllianceSendRequest, 220007> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cAId = 0;
  Text cDesc;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("AId", cAId);
    field("Desc", cDesc);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

// The commands that act on one member or applicant, named by "AUid".
template <class Derived, int32_t Id>
struct AllianceMemberCommand : Command<Derived, Id> {
  using Command<Derived, Id>::Command;
  std::optional<ResData> cRes;
  int32_t cAUid = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("AUid", cAUid); }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_AllianceAcceptRequest : AllianceMemberCommand<R_AllianceAcceptRequest, 220008> {
  using AllianceMemberCommand::AllianceMemberCommand;
};
struct R_AllianceRefuseRequest : AllianceMemberCommand<R_AllianceRefuseRequest, 220009> {
  using AllianceMemberCommand::AllianceMemberCommand;
};
struct R_AllianceKickOut : AllianceMemberCommand<R_AllianceKickOut, 220014> {
  using AllianceMemberCommand::AllianceMemberCommand;
};
struct R_AlliancePromoteOfficer : AllianceMemberCommand<R_AlliancePromoteOfficer, 220015> {
  using AllianceMemberCommand::AllianceMemberCommand;
};
struct R_AllianceDemoteOfficer : AllianceMemberCommand<R_AllianceDemoteOfficer, 220016> {
  using AllianceMemberCommand::AllianceMemberCommand;
};
struct R_AllianceLeaderTransfer : AllianceMemberCommand<R_AllianceLeaderTransfer, 220017> {
  using AllianceMemberCommand::AllianceMemberCommand;
};

struct R_AllianceLeave : Command<R_AllianceLeave, 220018> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t sStatus = 0;

  void Reply(auto& field) { field("Status", sStatus); }
};

// The details of an alliance with its members; "AId" 0 means none. R_AllianceGetInfo asks for the
// player's own alliance, R_AllianceGetInfoByID for the one named: both are command 220019.
template <class Derived>
struct AllianceInfoCommand : Command<Derived, 220019> {
  using Command<Derived, 220019>::Command;
  std::optional<ResData> cRes;
  int32_t sAId = 0;
  Text sAName;
  int32_t sASymbol = 0;
  int32_t sAType = 0;
  int32_t sALevel = 0;
  Text sALanguage;
  int32_t sARep = 0;
  int32_t sAReputation = 0;
  int32_t sAWarFre = 0;
  Text sADesc;
  int32_t sMembers = 0;
  int32_t sTotalMembers = 0;
  std::optional<std::vector<AllianceMembersData>> sMem;

  void Reply(auto& field) {
    field("AId", sAId);
    field("AName", sAName);
    field("ASymbol", sASymbol);
    field("AType", sAType);
    field("ALevel", sALevel);
    field("ALanguage", sALanguage);
    field("ARep", sARep);
    field("AReputation", sAReputation);
    field("AWarFre", sAWarFre);
    field("ADesc", sADesc);
    field("Members", sMembers);
    field("TotalMembers", sTotalMembers);
    field("Mem", sMem);
  }
};

struct R_AllianceGetInfo : AllianceInfoCommand<R_AllianceGetInfo> {
  using AllianceInfoCommand::AllianceInfoCommand;
};

struct R_AllianceGetInfoByID : AllianceInfoCommand<R_AllianceGetInfoByID> {
  using AllianceInfoCommand::AllianceInfoCommand;
  int32_t cAId = 0;

  void Request(auto& field) { field("AId", cAId); }
};

// Asks the alliance for a monster; the request becomes an alliance chat entry.
struct R_AllianceRequestReinforcement : Command<R_AllianceRequestReinforcement, 220021> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cDesc;
  int32_t sStatus = 0;
  int32_t sChat_id = 0;

  void Request(auto& field) { field("Desc", cDesc); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Chat_id", sChat_id);
  }
};

// Lends one of the player's monsters to the request whose chat entry names "RUid".
struct R_AllianceSendReinforcement : Command<R_AllianceSendReinforcement, 220022> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cRUid = 0;
  int32_t cMId = 0;
  int32_t sStatus = 0;

  void Request(auto& field) {
    field("RUid", cRUid);
    field("MId", cMId);
  }
  void Reply(auto& field) { field("Status", sStatus); }
};

struct R_AllianceRepatriateReinforcement : Command<R_AllianceRepatriateReinforcement, 220023> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t sStatus = 0;

  void Reply(auto& field) { field("Status", sStatus); }
};

// The monster the player has borrowed, who lent it, and whether a new request may be posted.
struct R_AllianceGetReinforecementInfo : Command<R_AllianceGetReinforecementInfo, 220024> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t sSenderId = 0;
  Text sSenderName;
  int32_t sCanRequest = 0;
  std::optional<ReinforcementData> sReinforcement;

  void Reply(auto& field) {
    field("SenderId", sSenderId);
    field("SenderName", sSenderName);
    field("CanRequest", sCanRequest);
    field("Reinforcement", sReinforcement);
  }
};

// Posts a recruitment message for the alliance.
struct R_AllianceRecruit : Command<R_AllianceRecruit, 220025> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cMsg;
  int32_t sStatus = 0;

  void Request(auto& field) { field("Msg", cMsg); }
  void Reply(auto& field) { field("Status", sStatus); }
};

}  // namespace TorvProtocol
