#include <algorithm>

#include "datatables/ConfigLibInterface.h"
#include "protocol/city/RegionCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// Regions are shown for any player's city (a visit asks for the visited player's).
void AnswerGetRegionsInfo(HandlerContext& context, R_GetRegionsInfo& command) {
  int32_t owner = command.cOuid == 0 ? context.Uid : command.cOuid;
  std::optional<Account> account = owner == context.Uid ? context.Player() : context.Db.LoadAccount(owner);
  command.sRegions = account ? IntListOf(*account, "Regions") : std::vector<int32_t>{};
}

constexpr int32_t kColumns = 5;
constexpr int32_t kRegionCount = 25;
constexpr int32_t kUnlocked = 1;

bool Neighbours(int32_t a, int32_t b) {
  const int32_t dx = std::abs(a % kColumns - b % kColumns), dy = std::abs(a / kColumns - b / kColumns);
  return dx + dy == 1;
}

// A locked region beside an open one opens for its unlock row's gold, once the player has the row's level
// and the city the row's population (counted afresh from the houses: the stored profile figure is not kept).
// The row is the unlock order, the number of open regions less one, as the client counts it. A request that
// the player cannot meet is answered with "Status" 0 and changes nothing.
void AnswerUnlockRegion(HandlerContext& context, R_UnlockRegion& command) {
  Account& player = context.Player();
  std::vector<int32_t> regions = IntListOf(player, "Regions");
  const int32_t idx = command.cIndex;
  command.sRes = TotalsOf(player);
  if (idx < 0 || idx >= kRegionCount || std::find(regions.begin(), regions.end(), idx) != regions.end())
    throw Refusal("region " + std::to_string(idx) + " is no locked region");
  if (std::none_of(regions.begin(), regions.end(), [idx](int32_t open) { return Neighbours(open, idx); }))
    throw Refusal("region " + std::to_string(idx) + " is beside no open region");
  const ConfigLib::RegionData& row = ConfigLib::ConfigLibInterface::Instance().GetRegionData(
      std::max<int32_t>(int32_t(regions.size()) - 1, 0));
  int32_t gold = 0;
  for (const GeneralCardData& item : RewardList(row.Items))
    gold += item.Id == kGold ? item.Num : 0;
  Json& resources = player.State["Resources"];
  if (PlayerLevelOf(player) < row.PlayerLevel || IntOf(resources, "Gold") < gold) return;
  if (CityPopulation(player, context.Time) < row.Population) return;
  resources["Gold"] = IntOf(resources, "Gold") - gold;
  regions.push_back(idx);
  player.State["Regions"] = regions;
  command.sStatus = kUnlocked;
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetRegionsInfo, AnswerGetRegionsInfo);
TORV_SANDBOX_HANDLER(R_UnlockRegion, AnswerUnlockRegion);

}  // namespace sandbox
