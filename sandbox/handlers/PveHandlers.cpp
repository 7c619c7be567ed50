#include <algorithm>
#include <string>

#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/PveCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Campaign.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kResultAccepted = 1;
constexpr int32_t kResultRefused = 0;
constexpr int32_t kHardGap = 1000;
constexpr int32_t kEventArea = 100;
constexpr const char* kFirstLevel = "1_1_1";

ConfigLib::ConfigLibInterface& Tables() {
  return ConfigLib::ConfigLibInterface::Instance();
}

std::vector<std::string> Parts(const std::string& id) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = id.find('_', start);
    parts.push_back(id.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

int32_t SectionOf(const std::string& id) {
  const auto parts = Parts(id);
  return parts.size() == 3 ? base::ParseNumberOr<int32_t>(parts[1], 0) : 0;
}

// The order the client gives levels: the id's digits read as one number.
int64_t OrderOf(const std::string& id) {
  std::string digits;
  for (char c : id)
    if (c != '_') digits.push_back(c);
  return base::ParseNumberOr<int64_t>(digits, 0);
}

Json& Progress(Account& account) {
  Json& progress = account.State["PvePassInfo"];
  if (!progress.is_object()) progress = Json::object();
  if (!progress["Pass"].is_array()) progress["Pass"] = Json::array();
  return progress;
}

const Json* PassOf(const Json& progress, const std::string& id) {
  auto list = progress.find("Pass");
  if (list == progress.end() || !list->is_array()) return nullptr;
  for (const Json& pass : *list)
    if (pass.is_object() && TextOf(pass, "LId") == id && IntOf(pass, "Win") == 1) return &pass;
  return nullptr;
}

bool StoryReadAfter(const Json& progress, const std::string& levelId) {
  const auto* stories = Tables().GetStoryByLevelID(levelId);
  if (!stories) return false;
  const int32_t read = IntOf(progress, "StoryId");
  return std::any_of(stories->begin(), stories->end(),
                     [read](const auto& story) { return story.StoryID <= read; });
}

// A normal section opens once the one before is won to its last level and that level's story is read.
bool SectionOpen(const Json& progress, int32_t sid) {
  if (sid <= 1) return true;
  const auto* before = Tables().GetAllPveLevelIdsForSID(sid - 1, false);
  return before && !before->empty() && PassOf(progress, before->back()) &&
         StoryReadAfter(progress, before->back());
}

// The normal level after this one in table order, or none.
std::string NextNormal(const std::string& id) {
  const std::vector<std::string> all = Tables().GetAllPveLevelIds(false);
  auto at = std::find(all.begin(), all.end(), id);
  if (at == all.end() || std::next(at) == all.end() || SectionOf(*std::next(at)) >= kEventArea) return "";
  return *std::next(at);
}

// "LId" is the highest level reached; once it is won the level after it is the next to play. Before any
// level is reached ("LId" absent or empty) the first one is.
std::string NextToPlay(const Json& progress) {
  std::string reached = TextOf(progress, "LId");
  if (reached.empty()) reached = kFirstLevel;
  if (!PassOf(progress, reached)) return reached;
  const std::string next = NextNormal(reached);
  return next.empty() ? reached : next;
}

// Whether the player may play the level now: a normal level up to the next one to play in an open section;
// the hard levels one after the other in table order, the first from the start, as the client offers them.
bool LevelOpen(const Json& progress, const ConfigLib::LevelData& level) {
  if (level.SId > kHardGap) {
    std::vector<std::string> hard;
    for (const std::string& id : Tables().GetAllPveLevelIds(false))
      if (SectionOf(id) > kHardGap) hard.push_back(id);
    auto at = std::find(hard.begin(), hard.end(), level.LId);
    return at == hard.begin() || (at != hard.end() && PassOf(progress, *std::prev(at)));
  }
  if (!SectionOpen(progress, level.SId)) return false;
  return OrderOf(level.LId) <= OrderOf(NextToPlay(progress));
}

// Records a won level, keeping the stars earned before; the highest level reached moves up to it.
void RecordWin(Json& progress, const std::string& id, const std::string& stars) {
  Json& list = progress["Pass"];
  auto held =
      std::find_if(list.begin(), list.end(), [&](const Json& pass) { return TextOf(pass, "LId") == id; });
  Json record = {{"LId", id}, {"Win", 1}, {"Star", stars}};
  if (held != list.end()) {
    *held = record;
  } else {
    list.push_back(record);
  }
  if (SectionOf(id) < kHardGap && OrderOf(id) > OrderOf(TextOf(progress, "LId"))) progress["LId"] = id;
}

// The levels passed and the story reached.
void AnswerGetPvePassInfo(HandlerContext& context, R_GetPvePassInfo& command) {
  ReplyFromState(context.Player(), "PvePassInfo", command);
}

// A finished campaign battle. The report is the replay alone: the sandbox plays it to learn the level, the
// team, the outcome and the stars, and refuses one that does not play, names another level or fields
// monsters the player does not have.
void AnswerPveResult(HandlerContext& context, R_PveResult& command) {
  Account& player = context.Player();
  const std::string lid = command.cLId.value_or("");
  command.sStatus = kResultRefused;
  const ConfigLib::LevelData* level = Tables().GetPveLevelDataByType(lid, false);
  Json& progress = Progress(player);
  if (level && LevelOpen(progress, *level)) {
    const std::optional<JudgedBattle> battle = JudgeReplay(command.cReport.value_or(""));
    if (battle && battle->LevelId == lid && TeamIsTheirs(player, *battle, true) &&
        DefendersAreTheLevels(*battle) && RevivesPaid(player, *battle) &&
        ChargeStamina(player, *level, context.Time.NowSeconds())) {
      command.sStatus = kResultAccepted;
      if (battle->Win) {
        const Json* before = PassOf(progress, lid);
        const std::string held = before ? TextOf(*before, "Star") : "";
        PayVictory(player, *level, *battle, held, context.Random, command);
        RecordWin(progress, lid, MergedStars(held, battle->Stars));
      }
    }
  }
  FillTotals(player, command);
}

// A story read: only a story of a level the player has won counts, and the highest one read is kept.
void AnswerPveReadStory(HandlerContext& context, R_PveReadStory& command) {
  Json& progress = Progress(context.Player());
  for (const std::string& id : Tables().GetAllPveLevelIds(false)) {
    const auto* stories = Tables().GetStoryByLevelID(id);
    if (!stories || !PassOf(progress, id)) continue;
    for (const ConfigLib::StoryData& story : *stories)
      if (story.StoryID == command.cID && story.StoryID > IntOf(progress, "StoryId"))
        progress["StoryId"] = story.StoryID;
  }
}

// A level's battle begins: the revives paid in it are counted from here.
void AnswerPveStartBattle(HandlerContext& context, R_PveStartBattle& command) {
  context.Player().State["Revive"] = Json{{"LId", command.cLId.value_or("")}, {"Count", 0}};
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetPvePassInfo, AnswerGetPvePassInfo);
TORV_SANDBOX_HANDLER(R_PveResult, AnswerPveResult);
TORV_SANDBOX_HANDLER(R_PveReadStory, AnswerPveReadStory);
TORV_SANDBOX_HANDLER(R_PveStartBattle, AnswerPveStartBattle);

}  // namespace sandbox
