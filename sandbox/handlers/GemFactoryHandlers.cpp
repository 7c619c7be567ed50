#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "protocol/city/GemFactoryCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kGemFactoryBid = 38;
constexpr size_t kSlots = 5;

// The stored factories, "GemFactory": one record a factory, {"BUId", "StartTime", "Slots"}, five entries
// each, a start time in server seconds and the gem id of a crafting or finished slot, 0 for an empty one.
Json& FactoryRecord(Account& account, int32_t bUId) {
  Json& list = account.State["GemFactory"];
  if (!list.is_array()) list = Json::array();
  for (Json& record : list) {
    if (record.is_object() && IntOf(record, "BUId") == bUId) return record;
  }
  list.push_back(Json{{"BUId", bUId},
                      {"StartTime", std::vector<int64_t>(kSlots, 0)},
                      {"Slots", std::vector<int32_t>(kSlots, 0)}});
  return list.back();
}

// The record's list under `key` as kSlots whole numbers; a missing, short or odd list reads as zeros.
template <class T>
std::vector<T> SlotList(const Json& record, const char* key) {
  std::vector<T> values(kSlots, 0);
  auto found = record.find(key);
  if (found != record.end() && found->is_array()) {
    for (size_t i = 0; i < kSlots && i < found->size(); ++i)
      if ((*found)[i].is_number_integer()) values[i] = (*found)[i].get<T>();
  }
  return values;
}

std::vector<int64_t> Times(const Json& record) {
  return SlotList<int64_t>(record, "StartTime");
}

std::vector<int32_t> Gems(const Json& record) {
  return SlotList<int32_t>(record, "Slots");
}

// The level of the player's gem factory of that uid; refused when the uid is no gem factory of theirs.
int32_t FactoryLevel(const Account& account, int32_t bUId) {
  for (const Text& entry : TextListOf(account, "Buildings")) {
    const std::vector<std::string> fields = base::Split(entry.value_or(""), '|');
    if (fields.size() < 3 || base::ParseNumber<int32_t>(fields[0]) != bUId) continue;
    if (base::ParseNumber<int32_t>(fields[1]) != kGemFactoryBid) break;
    if (std::optional<int32_t> level = base::ParseNumber<int32_t>(fields[2])) return *level;
  }
  throw Refusal("object " + std::to_string(bUId) + " is no gem factory of the player's");
}

int32_t CraftingSeconds(int32_t gemId) {
  return ConfigLib::ConfigLibInterface::Instance().GetGemTime(gemId);
}

// A slot index from a command's "Slot", which counts from 1.
size_t SlotIndex(int32_t slot) {
  if (slot < 1 || slot > int32_t(kSlots)) throw Refusal("slot " + std::to_string(slot) + " is out of range");
  return size_t(slot - 1);
}

void AnswerGetGemFactoryDatas(HandlerContext& context, R_GetGemFactoryDatas& command) {
  auto found = context.Player().State.find("GemFactory");
  command.sData = StateReader::List<GemFactoryData>(found == context.Player().State.end() ? Json() : *found);
}

// Starts one gem in the first empty slot: "Slots" is the factory's five gem ids with the new one in place.
void AnswerCreateGem(HandlerContext& context, R_CreateGem& command) {
  Account& player = context.Player();
  const int32_t level = FactoryLevel(player, command.cBUId);
  const auto* row = dynamic_cast<const ConfigLib::GemFactoryLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(kGemFactoryBid, level));
  if (!row) throw Refusal("gem factory level " + std::to_string(level) + " has no row");
  if (command.cSlots.size() != kSlots) throw Refusal("a gem request names five slots");
  Json& record = FactoryRecord(player, command.cBUId);
  std::vector<int32_t> gems = Gems(record);
  std::vector<int64_t> times = Times(record);
  std::vector<int64_t> started(kSlots, 0);
  size_t added = 0;
  const int64_t now = context.Time.NowSeconds();
  for (size_t i = 0; i < kSlots; ++i) {
    const int32_t gem = command.cSlots[i];
    if (gem == 0 || gem == gems[i]) continue;
    const std::string unlocked = row->UnlockGems;
    if (gems[i] != 0 || int32_t(i) >= row->UnlockSlots ||
        unlocked.find("\"" + std::to_string(gem) + "\"") == std::string::npos)
      throw Refusal("gem " + std::to_string(gem) + " cannot start in slot " + std::to_string(i + 1));
    gems[i] = gem;
    times[i] = started[i] = now;
    ++added;
  }
  if (added != 1) throw Refusal("a gem request starts exactly one gem");
  record["Slots"] = gems;
  record["StartTime"] = times;
  command.sStartTime = started;
}

void AnswerCollectGem(HandlerContext& context, R_CollectGem& command) {
  Account& player = context.Player();
  FactoryLevel(player, command.cBUId);
  const size_t slot = SlotIndex(command.cSlot);
  Json& record = FactoryRecord(player, command.cBUId);
  std::vector<int32_t> gems = Gems(record);
  std::vector<int64_t> times = Times(record);
  const int32_t gem = gems[slot];
  if (gem == 0) throw Refusal("slot " + std::to_string(command.cSlot) + " holds no gem");
  if (times[slot] + CraftingSeconds(gem) > context.Time.NowSeconds())
    throw Refusal("the gem of slot " + std::to_string(command.cSlot) + " is not finished");
  gems[slot] = 0;
  times[slot] = 0;
  record["Slots"] = gems;
  record["StartTime"] = times;
  Grant(player, gem, 1);
  command.sCards = std::vector<GeneralCardData>{{gem, 1}};
}

// Finishes a crafting gem at once for the diamonds of its time left, priced as the client prices it; the gem
// stays in its slot to collect.
void AnswerFinishGemInstantly(HandlerContext& context, R_FinishGemInstantly& command) {
  Account& player = context.Player();
  FactoryLevel(player, command.cBUId);
  const size_t slot = SlotIndex(command.cSlot);
  Json& record = FactoryRecord(player, command.cBUId);
  std::vector<int32_t> gems = Gems(record);
  std::vector<int64_t> times = Times(record);
  if (gems[slot] == 0) throw Refusal("slot " + std::to_string(command.cSlot) + " holds no gem");
  const int64_t now = context.Time.NowSeconds();
  const int64_t left = times[slot] + CraftingSeconds(gems[slot]) - now;
  const int32_t price = ConfigLib::TimeToDiamond(ConfigLib::ConfigLibInterface::Instance(),
                                                 int32_t(std::clamp<int64_t>(left, 0, 2147483647)));
  Json& resources = player.State["Resources"];
  if (IntOf(resources, "Diamond") < price) throw Refusal("the player cannot pay " + std::to_string(price));
  resources["Diamond"] = IntOf(resources, "Diamond") - price;
  times[slot] = now - CraftingSeconds(gems[slot]);
  record["StartTime"] = times;
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetGemFactoryDatas, AnswerGetGemFactoryDatas);
TORV_SANDBOX_HANDLER(R_CreateGem, AnswerCreateGem);
TORV_SANDBOX_HANDLER(R_CollectGem, AnswerCollectGem);
TORV_SANDBOX_HANDLER(R_FinishGemInstantly, AnswerFinishGemInstantly);

}  // namespace sandbox
