#pragma once

#include <cstdint>

// The text keys of the alliance vocabulary: roles, joining rules, and the messages of the commands' reply
// statuses (status 1 is success). Each gives null outside its table.

const char* AllianceRoleKey(int32_t permission);
const char* AllianceTypeKey(int32_t type);
const char* CreateMessageKey(int32_t status);
const char* EditMessageKey(int32_t status);
const char* JoinFreeMessageKey(int32_t status);
const char* ApplyMessageKey(int32_t status);
const char* LeaveMessageKey(int32_t status);
const char* KickMessageKey(int32_t status);
const char* PromoteMessageKey(int32_t status);
const char* DemoteMessageKey(int32_t status);
const char* LeaderTransferMessageKey(int32_t status);
const char* RecruitMessageKey(int32_t status);
