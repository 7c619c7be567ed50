/*
 * Tracks achievement chains in the account's JSON state and pays their rewards. A chain holds one
 * current level, whose targets, rewards and prerequisites come from the configuration tables.
 * Progress reports complete a level, and a claim pays it, moves the chain on and opens levels that
 * were waiting. The handlers share the state object inside the account and edit it in place.
 */
#include <algorithm>

#include "base/Json.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/AchievementCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// A level passes through these in order. After the reward the chain returns to kLocked at its next
// level, or stays at kRewarded if there is none.
enum : int32_t { kLocked = 0, kOnGoing = 1, kCompleted = 2, kRewarded = 3 };

// The account's achievements: {"Achievements": chains at their current level, "History": levels rewarded}.
Json& AchievementsOf(Account& player) {
  // Replaces missing or wrongly typed parts with empty ones, so the code after it can index and
  // iterate without checks.
  Json& state = player.State["Achievements"];
  if (!state.is_object()) state = Json::object();
  for (const char* key : {"Achievements", "History"}) {
    if (!state[key].is_array()) state[key] = Json::array();
  }
  return state;
}

// The pointer leads into the array itself, so edits through it reach the account; it holds only
// until chains are added or removed.
Json* ChainOf(Json& state, int32_t id) {
  for (Json& chain : state["Achievements"]) {
    if (IntOf(chain, "Id") == id) return &chain;
  }
  return nullptr;
}

const ConfigLib::AchievementData* RowOf(int32_t id, int32_t level) {
  return ConfigLib::ConfigLibInterface::Instance().GetAchievementData(id, level);
}

// A level may start once its prerequisite level has been rewarded.
bool Unlocked(Json& state, int32_t id, int32_t level) {
  const ConfigLib::AchievementData* row = RowOf(id, level);
  // A level without a table row or without a prerequisite counts as open.
  if (!row || row->PrerequisiteId <= 0 || row->PrerequisiteLevel <= 0) return true;
  const Json* prerequisite = ChainOf(state, row->PrerequisiteId);
  if (!prerequisite) return false;
  int32_t reached = IntOf(*prerequisite, "Level");
  // With a prerequisite of level 3, a chain already at level 4 qualifies in any status, since
  // level 3 was paid on the way. A chain still at 3 qualifies only when rewarded, as happens at
  // its last level.
  return row->PrerequisiteLevel < reached ||
         (row->PrerequisiteLevel == reached && IntOf(*prerequisite, "Status") == kRewarded);
}

void AnswerGetAchievements(HandlerContext& context, R_GetAchievements& command) {
  Account& player = context.Player();
  AchievementsOf(player);
  ReplyFromState(player, "Achievements", command);
}

// Progress of a chain in progress; its target completes it. An id the account has not is refused.
void AnswerUpdateAchievement(HandlerContext& context, R_UpdateAchievement& command) {
  Json* chain = ChainOf(AchievementsOf(context.Player()), command.cId);
  if (!chain) return;
  int32_t status = IntOf(*chain, "Status");
  const ConfigLib::AchievementData* row = RowOf(command.cId, IntOf(*chain, "Level"));
  if (status == kOnGoing && row) {
    // Progress never goes back: with 5 stored, a report of 3 leaves 5.
    int32_t value = std::max(IntOf(*chain, "CurrentValue"), command.cValue);
    (*chain)["CurrentValue"] = value;
    if (value >= row->TargetValue) (*chain)["Status"] = status = kCompleted;
  }
  // A chain that is not in progress also gets a success, with its stored value and status
  // unchanged.
  command.sSuccess = 1;
  command.sCurrentValue = IntOf(*chain, "CurrentValue");
  command.sStatus = status;
}

// Pays a completed level once and moves the chain to its next level, opening the chains that waited for it.
void AnswerGetAchievementReward(HandlerContext& context, R_GetAchievementReward& command) {
  Account& player = context.Player();
  Json& state = AchievementsOf(player);
  Json* chain = ChainOf(state, command.cId);
  const ConfigLib::AchievementData* row = RowOf(command.cId, command.cLevel);
  // Filled in before the checks, so a refused claim still returns the current totals.
  command.sRes = TotalsOf(player);
  if (!chain || !row || IntOf(*chain, "Level") != command.cLevel || IntOf(*chain, "Status") != kCompleted)
    return;

  std::optional<base::Json> reward = base::TryParseJson(row->Rewards);
  if (reward && reward->is_object()) {
    // Accepts both 5 and "5": dump would keep the quotes of a string, so strings are taken as they
    // are. A missing key reads as 0.
    auto number = [&](const char* key) {
      auto found = reward->find(key);
      if (found == reward->end()) return 0;
      return base::ParseNumberOr<int32_t>(found->is_string() ? found->get<std::string>() : found->dump(), 0);
    };
    Grant(player, number("Id"), number("Num"));
  }
  // Newest first. The insert touches only the History array, so the chain pointer into the other
  // one stays valid.
  state["History"].insert(state["History"].begin(), Json{{"Id", command.cId}, {"Level", command.cLevel}});
  (*chain)["Status"] = kRewarded;
  if (RowOf(command.cId, command.cLevel + 1)) {
    (*chain)["Level"] = command.cLevel + 1;
    (*chain)["CurrentValue"] = 0;
    (*chain)["Status"] = kLocked;
  }
  // Runs after the move, so the chain's own next level can open at once: when level 3 requires
  // level 2 of the same chain, 2 is now below the current 3. One pass is enough, because opening a
  // level rewards nothing and so meets no further prerequisite.
  for (Json& other : state["Achievements"]) {
    if (IntOf(other, "Status") == kLocked && Unlocked(state, IntOf(other, "Id"), IntOf(other, "Level")))
      other["Status"] = kOnGoing;
  }
  command.sSuccess = 1;
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetAchievements, AnswerGetAchievements);
TORV_SANDBOX_HANDLER(R_UpdateAchievement, AnswerUpdateAchievement);
TORV_SANDBOX_HANDLER(R_GetAchievementReward, AnswerGetAchievementReward);

}  // namespace sandbox
