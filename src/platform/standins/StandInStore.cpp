#include "platform/standins/StandInStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/Json.h"
#include "base/Parse.h"
#include "engine/scene/Log.h"
#include "engine/services/WallClock.h"

namespace platform {

StandInStore::PriceList StandInStore::ReadPriceList(std::string_view text) {
  PriceList prices;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find_first_of(", \t\n", at), text.size());
    const std::string_view entry = text.substr(at, end - at);
    at = end + 1;
    if (entry.empty()) continue;
    const size_t equals = entry.find('=');
    const std::optional<double> price =
        equals == std::string_view::npos ? std::nullopt : base::ParseNumber<double>(entry.substr(equals + 1));
    if (equals == 0 || !price || *price < 0) {
      engine::LogWarning("Store stand-in: the price list's entry \"{}\" is not id=price", entry);
      continue;
    }
    prices.emplace_back(std::string(entry.substr(0, equals)), *price);
  }
  return prices;
}

engine::StoreProduct StandInStore::MadeUpProduct(const std::string& id, size_t position) const {
  static constexpr double kPrices[] = {0.99, 4.99, 9.99, 19.99, 49.99, 99.99};
  auto listed =
      std::find_if(m_Prices.begin(), m_Prices.end(), [&](const auto& entry) { return entry.first == id; });
  const double price =
      listed != m_Prices.end() ? listed->second : kPrices[std::min(position, std::size(kPrices) - 1)];
  engine::StoreProduct product;
  product.id = id;
  product.availableToPurchase = true;
  product.title = id;
  product.description = StandInNotice();
  product.currencyCode = "EUR";
  product.price = price;
  product.priceText = fmt::format("€{:.2f}", price);
  return product;
}

void StandInStore::Initialize(const std::vector<std::string>& productIds, engine::StoreListener* listener) {
  engine::LogInfo("{}", StandInNotice());
  m_Listener = listener;
  if (m_InitFailure) {
    const auto reason = *m_InitFailure;
    m_Queue.Post([this, reason] {
      if (m_Listener) m_Listener->OnStoreInitializeFailed(reason);
    });
    return;
  }
  m_Products.clear();
  for (size_t i = 0; i < productIds.size(); ++i) {
    if (!m_Catalogue) {
      m_Products.push_back(MadeUpProduct(productIds[i], i));
      continue;
    }
    auto listed =
        std::find_if(m_Catalogue->begin(), m_Catalogue->end(),
                     [&](const engine::StoreProduct& product) { return product.id == productIds[i]; });
    if (listed != m_Catalogue->end()) m_Products.push_back(*listed);
  }
  m_Initialized = true;
  m_Queue.Post([this] {
    if (m_Listener) m_Listener->OnStoreInitialized(m_Products);
  });
}

void StandInStore::Purchase(std::string_view productId, std::string_view developerPayload) {
  if (!m_Initialized) {
    engine::LogWarning("Store stand-in: a purchase before the store was initialised is ignored");
    return;
  }
  auto found = std::find_if(m_Products.begin(), m_Products.end(),
                            [&](const engine::StoreProduct& product) { return product.id == productId; });
  engine::StoreProduct product;
  product.id = std::string(productId);
  if (found != m_Products.end()) product = *found;
  std::optional<engine::StorePurchaseFailure> failure = m_NextFailure;
  m_NextFailure.reset();
  if (found == m_Products.end() || !found->availableToPurchase)
    failure = engine::StorePurchaseFailure::eProductUnavailable;
  if (failure) {
    const auto reason = *failure;
    m_Queue.Post([this, product, reason] {
      if (m_Listener) m_Listener->OnPurchaseFailed(product, reason);
    });
    return;
  }

  // The clock keeps ids apart across runs: a server credits each transaction id once.
  const int number = ++m_Count;
  const int64_t stamp = engine::WallClock::NowMilliseconds();
  product.transactionId = fmt::format("STANDIN-{}-{}", stamp, number);
  base::Json data = base::Json::object();
  data["orderId"] = fmt::format("STANDIN.{}.{:04}", stamp, number);
  data["packageName"] = "stand-in";
  data["productId"] = product.id;
  data["purchaseTime"] = 0;
  data["purchaseState"] = 0;
  data["developerPayload"] = std::string(developerPayload);
  data["purchaseToken"] = fmt::format("stand-in-token-{}-{}", stamp, number);
  base::Json record = base::Json::object();
  record["json"] = data.dump();
  record["signature"] = "stand-in";
  base::Json receipt = base::Json::object();
  receipt["Store"] = "StandIn";
  receipt["TransactionID"] = product.transactionId;
  receipt["Payload"] = record.dump();
  product.receipt = receipt.dump();
  m_Pending.push_back(product);
  engine::LogInfo("Store stand-in: {} bought as {}, without payment", product.id, product.transactionId);
  m_Queue.Post([this, product] {
    if (m_Listener) m_Listener->OnPurchaseCompleted(product);
  });
}

void StandInStore::ConfirmPurchase(std::string_view transactionId) {
  std::erase_if(m_Pending,
                [&](const engine::StoreProduct& product) { return product.transactionId == transactionId; });
}

void StandInAdverts::Initialize(std::string_view, bool) {
  if (!m_Initialized) engine::LogInfo("{}", StandInNotice());
  m_Initialized = true;
}

void StandInAdverts::Show(std::function<void(engine::AdvertResult)> onResult) {
  const auto result = IsReady() ? m_NextResult : engine::AdvertResult::eFailed;
  m_NextResult = engine::AdvertResult::eFinished;
  ++m_Shown;
  m_Queue.Post([onResult = std::move(onResult), result] {
    if (onResult) onResult(result);
  });
}

}  // namespace platform
