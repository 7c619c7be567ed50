#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

// A product of the store as the game sees it; the transaction id and receipt are set once it is bought.
struct StoreProduct {
  std::string id;
  bool availableToPurchase = false;
  std::string title;
  std::string description;
  std::string currencyCode;  // ISO 4217, "EUR"
  double price = 0;
  std::string priceText;  // localised, "€1.99"
  std::string transactionId;
  // A JSON object whose "Payload" member is the store platform's purchase record as text: an object with
  // "json" (the signed purchase data, itself JSON text) and "signature".
  std::string receipt;
};

enum class StoreInitFailure { ePurchasingUnavailable, eNoProductsAvailable, eAppNotKnown };
enum class StorePurchaseFailure { eUserCancelled, ePaymentDeclined, eProductUnavailable, eUnknown };

const char* StoreInitFailureName(StoreInitFailure reason);
const char* StorePurchaseFailureName(StorePurchaseFailure reason);

// What the store reports back. Calls arrive from Services::Update, on the main thread.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnStoreInitialized(const std::vector<StoreProduct>& products) = 0;
  virtual void OnStoreInitializeFailed(StoreInitFailure reason) = 0;
  // The purchase stays pending with the store until ConfirmPurchase.
  virtual void OnPurchaseCompleted(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

// The store purchasing service: consumable products with localised prices.
class Store : public Service {
 public:
  // Registers the products and reports to the listener, which must outlive the store's use.
  virtual void Initialize(const std::vector<std::string>& productIds, StoreListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::vector<StoreProduct> Products() const = 0;
  // The payload travels inside the purchase data and comes back with the receipt.
  virtual void Purchase(std::string_view productId, std::string_view developerPayload) = 0;
  // Tells the store that the purchase has been credited; it stops being pending.
  virtual void ConfirmPurchase(std::string_view transactionId) = 0;
  // Completed purchases not yet confirmed, oldest first.
  virtual std::vector<StoreProduct> PendingPurchases() const = 0;
};

enum class AdvertResult { eFinished, eSkipped, eFailed };

// The rewarded-advert service.
class Adverts : public Service {
 public:
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady() const = 0;
  // Plays an advert; the result arrives from Services::Update once it has closed.
  virtual void Show(std::function<void(AdvertResult)> onResult) = 0;
};

}  // namespace engine
