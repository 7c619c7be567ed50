#include "net/facade/NetworkGame.h"

#include <map>

#include "engine/graphics/Color.h"

#include "foundation/DebugUtils.h"
#include "net/transport/NetworkAnalytics.h"
#include "net/transport/NetworkEngine.h"

namespace {

constexpr engine::Color kDifferenceColour{0, 0, 1, 1};

void ReportChange(const char* resource, int64_t oldValue, int64_t newValue, const std::string& type,
                  const std::string& sku) {
  int64_t difference = newValue - oldValue;
  if (difference == 0) return;
  std::string name = std::string(difference > 0 ? "Gain_" : "Cost_") + resource;
  std::string value =
      (difference > 0 ? "+" : "-") + std::to_string(difference > 0 ? difference : -difference);
  NetworkAnalytics::SetEvent(name, {{"value", value}, {"type", type}, {"sku", sku}});
}

}  // namespace

const TorvRequest::CallbackFunc& NetworkGame::CachedCallback(ResponseFunc response) {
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
  // PENDING(shop): set CurrencyManager's Gold, Faith, Diamonds and Medals from res, in that order
  (void)res;
}

void NetworkGame::SaveResources(std::optional<ResData>& slot) {
  ResData totals;
  // PENDING(shop): totals = CurrencyManager's Gold, Faith, Diamonds and Medals
  slot = totals;
}

void NetworkGame::CompareResources(int32_t cmdId, const ResData& snapshot, const ResData& server) {
  if (snapshot == server) return;
  auto pair = [](int32_t mine, int32_t theirs) {
    return std::to_string(mine) + ":" + std::to_string(theirs);
  };
  DebugUtils::LogWithColor(
      "[Res diff] in " + std::to_string(cmdId) + ": G: " + pair(snapshot.Gold, server.Gold) +
          "  F: " + pair(snapshot.Faith, server.Faith) + "  D: " + pair(snapshot.Diamond, server.Diamond) +
          "  M: " + pair(snapshot.Medals, server.Medals),
      kDifferenceColour);
  SetResources(server);
}

void NetworkGame::AnalyRecordRes(const ResData& oldRes, const ResData& newRes, const std::string& type,
                                 const std::string& sku) {
  ReportChange("Diamond", oldRes.Diamond, newRes.Diamond, type, sku);
  ReportChange("Gold", oldRes.Gold, newRes.Gold, type, sku);
  ReportChange("Faith", oldRes.Faith, newRes.Faith, type, sku);
  ReportChange("Medal", oldRes.Medals, newRes.Medals, type, sku);
}

void NetworkGame::ReconcileResources(int32_t cmdId, const std::optional<ResData>& snapshot,
                                     const std::optional<ResData>& server, const std::string& type,
                                     const std::string& sku) {
  if (!snapshot || !server) return;
  CompareResources(cmdId, *snapshot, *server);
  if (!type.empty()) AnalyRecordRes(*snapshot, *server, type, sku);
}
