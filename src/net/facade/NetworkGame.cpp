/*
 * Keeps the client's resource totals in step with the server's around each command. A snapshot is
 * taken as a command is queued, and when its reply brings totals the two are compared, the
 * server's are adopted on a difference, and the change since the snapshot can go to analytics.
 * Amounts still flying to a counter are added when the client's totals are read and taken off when
 * the server's are stored, so both sides compare like with like. The request helpers here also
 * share one callback per response function.
 */
#include "net/facade/NetworkGame.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/AnalyticsManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "engine/graphics/Color.h"

#include "foundation/DebugUtils.h"
#include "net/transport/NetworkEngine.h"
#include "shop/currency/CurrencyManager.h"

namespace {

constexpr engine::Color kDifferenceColour{0, 0, 1, 1};

using Reporter = void (AnalyticsManager::*)(int64_t, std::string_view, std::string_view);

// A change of one resource as a gain or a cost; no change sends nothing.
void ReportChange(Reporter gain, Reporter cost, int64_t oldValue, int64_t newValue, const std::string& type,
                  const std::string& sku) {
  // The sign is kept: 500 to 380 calls the cost method with -120, not 120.
  int64_t difference = newValue - oldValue;
  (AnalyticsManager::Instance().*(difference > 0 ? gain : cost))(difference, type, sku);
}

// A total with what is still flying to its counter, as the counter will hold it once that has landed: gold
// and faith stop at their storage limits there, as the server's grants do. And a server's total less it.
int32_t WithFlying(int32_t total, eResourceType type) {
  const CurrencyManager& currencies = *CurrencyManager::Instance();
  const int64_t limit = type == eResourceType::Gold    ? currencies.GoldLimit
                        : type == eResourceType::Faith ? currencies.FaithLimit
                                                       : std::numeric_limits<int32_t>::max();
  // Summed in 64 bits, so a large total plus its flying amount cannot overflow before it is
  // clamped.
  const int64_t sum = int64_t{total} + ResFlyIcon::InFlight(static_cast<int32_t>(type));
  // A total already above its limit is kept, not cut. With a limit of 1000 and 300 flying, 900
  // gives 1000, while 1200 stays 1200.
  return static_cast<int32_t>(
      std::min<int64_t>({sum, std::max<int64_t>(total, limit), std::numeric_limits<int32_t>::max()}));
}

// A server total of 1000 with 300 flying is stored as 700, and the landing icons bring it back to
// 1000. The result never drops below 0.
int32_t Landed(int32_t total, eResourceType type) {
  return static_cast<int32_t>(
      std::max<int64_t>(int64_t{total} - ResFlyIcon::InFlight(static_cast<int32_t>(type)), 0));
}

}  // namespace

const TorvRequest::CallbackFunc& NetworkGame::CachedCallback(ResponseFunc response) {
  // Map nodes stay in place as entries are added, so references handed out earlier remain valid.
  static std::map<ResponseFunc, TorvRequest::CallbackFunc> callbacks;
  auto found = callbacks.find(response);
  if (found == callbacks.end())
    found = callbacks.emplace(response, TorvRequest::CallbackFunc(response)).first;
  return found->second;
}

void NetworkGame::Queue(std::shared_ptr<TorvRequest> request) {
  NetworkEngine::instance().AddGameRequest(std::move(request), true);
}

void NetworkGame::SetResources(const ResData& res) {
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->SetGold(Landed(res.Gold, eResourceType::Gold));
  currencies->SetFaith(Landed(res.Faith, eResourceType::Faith));
  currencies->SetDiamonds(Landed(res.Diamond, eResourceType::Diamond));
  // Medals have no flying part, so they are stored as they come, matching SaveResources.
  currencies->SetMedals(res.Medals);
}

void NetworkGame::SaveResources(std::optional<ResData>& slot) {
  const CurrencyManager* currencies = CurrencyManager::Instance();
  slot = ResData{WithFlying(currencies->Gold(), eResourceType::Gold),
                 WithFlying(currencies->Faith(), eResourceType::Faith),
                 WithFlying(currencies->Diamonds(), eResourceType::Diamond), currencies->Medals()};
}

void NetworkGame::CompareResources(int32_t cmdId, const ResData& snapshot, const ResData& server) {
  if (snapshot == server) return;
  auto pair = [](int32_t mine, int32_t theirs) {
    return std::to_string(mine) + ":" + std::to_string(theirs);
  };
  // Each pair reads client:server, so "G: 500:480" means the client counted 20 gold more.
  DebugUtils::LogWithColor(
      "[Res diff] in " + std::to_string(cmdId) + ": G: " + pair(snapshot.Gold, server.Gold) +
          "  F: " + pair(snapshot.Faith, server.Faith) + "  D: " + pair(snapshot.Diamond, server.Diamond) +
          "  M: " + pair(snapshot.Medals, server.Medals),
      kDifferenceColour);
  SetResources(server);
}

void NetworkGame::AnalyRecordRes(const ResData& oldRes, const ResData& newRes, const std::string& type,
                                 const std::string& sku) {
  using A = AnalyticsManager;
  ReportChange(&A::Diamond_Gain, &A::Diamond_Cost, oldRes.Diamond, newRes.Diamond, type, sku);
  ReportChange(&A::Gold_Gain, &A::Gold_Cost, oldRes.Gold, newRes.Gold, type, sku);
  ReportChange(&A::Faith_Gain, &A::Faith_Cost, oldRes.Faith, newRes.Faith, type, sku);
  ReportChange(&A::Medal_Gain, &A::Medal_Cost, oldRes.Medals, newRes.Medals, type, sku);
}

void NetworkGame::ReconcileResources(int32_t cmdId, const std::optional<ResData>& snapshot,
                                     const std::optional<ResData>& server, const std::string& type,
                                     const std::string& sku) {
  if (!snapshot || !server) return;
  CompareResources(cmdId, *snapshot, *server);
  // Runs even when the totals matched: the report measures snapshot to server, not the correction.
  // An empty type skips it.
  if (!type.empty()) AnalyRecordRes(*snapshot, *server, type, sku);
}

void NetworkGame::ReconcileRewardedResources(int32_t cmdId, const std::optional<ResData>& snapshot,
                                             const std::optional<ResData>& server, const ResData& pending,
                                             const std::string& type, const std::string& sku) {
  if (!snapshot || !server) return;
  std::optional<ResData> now;
  SaveResources(now);
  // Without the pending amounts, every star reward would be logged as a difference.
  const ResData expected{now->Gold + pending.Gold, now->Faith + pending.Faith, now->Diamond + pending.Diamond,
                         now->Medals + pending.Medals};
  CompareResources(cmdId, expected, *server);
  // Needed even when the comparison matches, because the client still lacks the pending part: with
  // 1000 gold now, 50 pending and 1050 from the server, CompareResources returns early and only
  // this call raises the total.
  SetResources(*server);
  if (!type.empty()) AnalyRecordRes(*snapshot, *server, type, sku);
}
