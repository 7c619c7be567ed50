#include <algorithm>
#include <string>

#include "base/Json.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/MissionCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

enum : int32_t { kNotBegun = 0, kDoing = 1, kFinished = 2 };

// Mission types whose report names a level or total reached rather than one more of something.
enum : int32_t {
  kUpgradeRoad = 2,
  kDemolishRoad = 3,
  kUpgradeBuilding = 5,
  kAreas = 6,
  kReachPveLevel = 101,
  kGuardianLevel = 201,
  kGuardianTier = 202,
  kGuardianStars = 203,
  kTrainerLevel = 301,
  kPopulation = 404,
};
// Types whose condition must name the mission's target (a building id).
enum : int32_t { kBuildingCount = 4 };

// The missions of one category ("Category" 1 the normal list, 2 the daily one), kept in the account's
// "Missions" under the category's number: {"Missions": [...], "History": [...]}.
Json& CategoryOf(Account& player, int32_t category) {
  Json& missions = player.State["Missions"];
  if (!missions.is_object()) missions = Json::object();
  Json& list = missions[std::to_string(category)];
  if (!list.is_object()) list = Json::object();
  for (const char* key : {"Missions", "History"}) {
    if (!list[key].is_array()) list[key] = Json::array();
  }
  return list;
}

const std::vector<ConfigLib::MissionData>* RowsOf(int32_t category) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  if (category == 1) return &tables.GetAllNormalMissions();
  if (category == 2) return &tables.GetAllDailyMissions();
  return nullptr;
}

const ConfigLib::MissionData* RowOf(int32_t category, int32_t id, int32_t level) {
  const std::vector<ConfigLib::MissionData>* rows = RowsOf(category);
  if (!rows) return nullptr;
  for (const ConfigLib::MissionData& row : *rows) {
    if (row.Id == id && row.Level == level) return &row;
  }
  return nullptr;
}

MissionsServerData RecordOf(const Json& mission) {
  return {IntOf(mission, "Id"), IntOf(mission, "Level"), IntOf(mission, "CurrentValue"),
          IntOf(mission, "Status"), IntOf(mission, "Readed")};
}

// How far one report takes a mission of the row's type, or nothing when the report is not for it.
std::optional<int32_t> Advance(const ConfigLib::MissionData& row, int32_t held, int32_t cond,
                               const std::string& value) {
  int32_t number = base::ParseNumberOr<int32_t>(value, 0);
  switch (row.TypeID) {
    case kUpgradeRoad:
      return std::max(held, cond);
    case kDemolishRoad:
      return held + number + 1;
    case kBuildingCount:
      if (row.TargetId != 0 && row.TargetId != cond) return std::nullopt;
      return held + 1;
    case kUpgradeBuilding:
      if (row.TargetId != 0 && row.TargetId != cond) return std::nullopt;
      return std::max(held, number);
    case kReachPveLevel:
      return value == row.TargetVariable ? 1 : held;
    case kAreas:
    case kGuardianLevel:
    case kGuardianTier:
    case kGuardianStars:
    case kTrainerLevel:
    case kPopulation:
      return std::max(held, number);
    default:
      return held + std::max(number, 1);
  }
}

int32_t TargetOf(const ConfigLib::MissionData& row) {
  if (row.TypeID == kReachPveLevel) return 1;
  return std::max(1, base::ParseNumberOr<int32_t>(row.TargetVariable, 1));
}

// The missions that follow a rewarded one: its next level, else the missions that named it as prerequisite.
std::vector<MissionsServerData> FollowUps(int32_t category, int32_t id, int32_t level) {
  std::vector<MissionsServerData> next;
  if (RowOf(category, id, level + 1)) {
    next.push_back({id, level + 1, 0, kDoing, 0});
    return next;
  }
  if (const std::vector<ConfigLib::MissionData>* rows = RowsOf(category)) {
    for (const ConfigLib::MissionData& row : *rows) {
      if (row.PrerequisiteID == id && row.PrerequisiteLevel == level)
        next.push_back({row.Id, row.Level, 0, kDoing, 0});
    }
  }
  return next;
}

Json ToState(const MissionsServerData& record) {
  return Json{{"Id", record.Id},
              {"Level", record.Level},
              {"CurrentValue", record.CurrentValue},
              {"Status", record.Status},
              {"Readed", record.Readed}};
}

void AnswerGetMissionList(HandlerContext& context, R_GetMissionList& command) {
  const Json& missions = Section(context.Player(), "Missions");
  auto category = missions.find(std::to_string(command.cCategory));
  static const Json none = Json::object();
  StateReader reader(category != missions.end() && category->is_object() ? *category : none);
  command.Reply(reader);
  if (!command.sMissions) command.sMissions.emplace();
  if (!command.sHistory) command.sHistory.emplace();
}

// A game event: every mission in progress of its type moves on, and finishes at its target. The reply lists
// the current missions of both categories.
void AnswerMissionSetConds(HandlerContext& context, R_MissionSetConds& command) {
  Account& player = context.Player();
  std::string value = command.cValue.value_or("");
  for (int32_t category : {1, 2}) {
    std::vector<MissionsServerData> current;
    for (Json& mission : CategoryOf(player, category)["Missions"]) {
      MissionsServerData record = RecordOf(mission);
      const ConfigLib::MissionData* row = RowOf(category, record.Id, record.Level);
      if (row && row->TypeID == command.cType && (record.Status == kDoing || record.Status == kNotBegun)) {
        if (std::optional<int32_t> reached = Advance(*row, record.CurrentValue, command.cCond, value)) {
          record.CurrentValue = std::min(*reached, TargetOf(*row));
          record.Status = record.CurrentValue >= TargetOf(*row) ? kFinished : kDoing;
          mission["CurrentValue"] = record.CurrentValue;
          mission["Status"] = record.Status;
        }
      }
      current.push_back(record);
    }
    (category == 1 ? command.sNormal : command.sDaily) = std::move(current);
  }
  command.sSuccess = 1;
}

// Pays a finished mission once: its reward is credited, it moves to the history and its follow-ups start. A
// mission that is not finished, or not held, is refused in "Success" with the totals unchanged.
void AnswerGetMissionReward(HandlerContext& context, R_GetMissionReward& command) {
  Account& player = context.Player();
  Json& category = CategoryOf(player, command.cCategory);
  Json& list = category["Missions"];
  auto held = std::find_if(list.begin(), list.end(), [&](const Json& mission) {
    return IntOf(mission, "Id") == command.cId && IntOf(mission, "Level") == command.cLevel;
  });
  const ConfigLib::MissionData* row = RowOf(command.cCategory, command.cId, command.cLevel);
  if (held == list.end() || IntOf(*held, "Status") != kFinished || !row) {
    command.sSuccess = 0;
    command.sRes = TotalsOf(player);
    return;
  }
  list.erase(held);
  category["History"].push_back(Json{{"Id", command.cId}, {"Level", command.cLevel}});
  for (const GeneralCardData& reward : RewardList(row->Rewards))
    Grant(player, reward.Id, reward.Num);
  std::vector<MissionsServerData> next = FollowUps(command.cCategory, command.cId, command.cLevel);
  for (const MissionsServerData& record : next)
    list.insert(list.begin(), ToState(record));
  command.sNewMission = std::move(next);
  command.sSuccess = 1;
  command.sRes = TotalsOf(player);
}

void AnswerSetMissionRead(HandlerContext& context, R_SetMissionRead& command) {
  for (Json& mission : CategoryOf(context.Player(), command.cCategory)["Missions"]) {
    if (IntOf(mission, "Id") == command.cId && IntOf(mission, "Level") == command.cLevel) {
      mission["Readed"] = 1;
      command.sSuccess = 1;
    }
  }
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMissionList, AnswerGetMissionList);
TORV_SANDBOX_HANDLER(R_MissionSetConds, AnswerMissionSetConds);
TORV_SANDBOX_HANDLER(R_GetMissionReward, AnswerGetMissionReward);
TORV_SANDBOX_HANDLER(R_SetMissionRead, AnswerSetMissionRead);

}  // namespace sandbox
