/*
 * Maps small role, type and status numbers to text keys through one fixed table per kind. Each
 * public function only picks its table and leaves the range check and lookup to KeyOf. Callers
 * have to handle null, which stands both for a number outside the table and for one without a
 * message.
 */
#include "social/alliance/AllianceTexts.h"

#include <array>

namespace {

// Keys by status from 1; null where a status has no message.
using Keys = std::array<const char*, 5>;

// Numbers count from 1 and places from 0: status 3 in kKick reads place 2 and gives
// "Alliance_MSG_KickingNoPlayer". Status 4 is in range but its place is null, while 0 or 6 is
// turned away before the table is read.
const char* KeyOf(const Keys& keys, int32_t status) {
  if (status < 1 || status > int32_t(keys.size())) return nullptr;
  return keys[size_t(status - 1)];
}

// Three keys in a table of five leave the last two places null, so permissions 4 and 5 give null
// as well.
constexpr Keys kRoles = {"Alliance_Role_Leader", "Alliance_Role_Officer", "Alliance_Role_Member"};
constexpr Keys kTypes = {"Alliance_Option_Anyone", "Alliance_Option_ApplyToJoin", "Alliance_Option_Closed"};
constexpr Keys kCreate = {nullptr, "Alliance_MSG_NeedUniqueName", "Alliance_MSG_HaveJoinOtherAlliance",
                          "Alliance_MSG_InvalidName", "Alliance_MSG_InvalidDeclaration"};
// The nulls in the middle hold the places of statuses 3 and 4, so that the last key stays at 5.
constexpr Keys kEdit = {nullptr, "Alliance_MSG_EditDataNoPermission", nullptr, nullptr,
                        "Alliance_MSG_EditDataInvalidDeclaration"};
// The first place is filled here, as in kApply and kRecruit: success has its own message, where
// the other command tables hold null.
constexpr Keys kJoinFree = {"Alliance_MSG_JoinSuccess", "Alliance_MSG_JoinFailAllianceFull",
                            "Alliance_MSG_JoinFailLeaveFirst", "Alliance_MSG_JoinFailAllianExist",
                            "Alliance_MSG_JoinFailNoPermission"};
constexpr Keys kApply = {"Alliance_MSG_ApplySuccess", "Alliance_MSG_ApplyFailAllianceClosed",
                         "Alliance_MSG_ApplyFailAllianceNotExist", "Alliance_MSG_ApplyFailDoingItAlot"};
constexpr Keys kLeave = {nullptr, "Alliance_MSG_LeavingLeaderCant", "Alliance_MSG_LeavingNotInAlliance"};
constexpr Keys kKick = {nullptr, "Alliance_MSG_KickingNoPermission", "Alliance_MSG_KickingNoPlayer"};
constexpr Keys kPromote = {nullptr, "Alliance_MSG_PromotingNotLeader", "Alliance_MSG_PromotingConfilict",
                           "Alliance_MSG_PromotingNoPermission", "Alliance_MSG_PromotingNotMember"};
constexpr Keys kDemoteTexts = {nullptr, "Alliance_MSG_DemoteLeaderNotInAlliance",
                               "Alliance_MSG_DemoteOfiicerConflict", "Alliance_MSG_DemoteNoPermission",
                               "Alliance_MSG_DemoteOfficerNotInAlliance"};
constexpr Keys kLeaderTransfer = {nullptr, "Alliance_MSG_PromotingNotLeader", "Alliance_MSG_AlreadyLeader",
                                  "Warning_NoPermission", "Alliance_MSG_AppointedLeaderNotInAlliance"};
constexpr Keys kRecruit = {"Alliance_MSG_RecruitmentSent", "Alliance_MSG_FrequentlySent",
                           "Warning_NoPermission"};

}  // namespace

const char* AllianceRoleKey(int32_t permission) {
  return KeyOf(kRoles, permission);
}
const char* AllianceTypeKey(int32_t type) {
  return KeyOf(kTypes, type);
}
const char* CreateMessageKey(int32_t status) {
  return KeyOf(kCreate, status);
}
const char* EditMessageKey(int32_t status) {
  return KeyOf(kEdit, status);
}
const char* JoinFreeMessageKey(int32_t status) {
  return KeyOf(kJoinFree, status);
}
const char* ApplyMessageKey(int32_t status) {
  return KeyOf(kApply, status);
}
const char* LeaveMessageKey(int32_t status) {
  return KeyOf(kLeave, status);
}
const char* KickMessageKey(int32_t status) {
  return KeyOf(kKick, status);
}
const char* PromoteMessageKey(int32_t status) {
  return KeyOf(kPromote, status);
}
const char* DemoteMessageKey(int32_t status) {
  return KeyOf(kDemoteTexts, status);
}
const char* LeaderTransferMessageKey(int32_t status) {
  return KeyOf(kLeaderTransfer, status);
}
const char* RecruitMessageKey(int32_t status) {
  return KeyOf(kRecruit, status);
}
