#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/services/Store.h"
#include "foundation/Singletons.h"
#include "protocol/records/ResourceRecords.h"

namespace ConfigLib {
struct PaymentData;
}

// Purchases with real money through the platform's store: the diamond packs, the starter pack and the
// diamonds bought to revive in a battle. It registers the payment table's products with the store, tells
// the shop what the store offers, starts a purchase and hands every completed one to the game server,
// which checks it with the store and credits it; only then is the purchase confirmed with the store.
// Purchases that await the server are kept in the save folder, so one paid for just before the client
// quits is reported again on the next run and credited once.
class IAPManager : public MonoSingleton<IAPManager>, public engine::StoreListener {
 public:
  using Payments = base::OrderedMap<int, ConfigLib::PaymentData>;

  // The store platform whose payment rows and report form the client uses.
  static constexpr int kStorePlatform = 1;
  // The payment row type of the starter pack.
  static constexpr int kNovicePackageType = 2;
  // The file of the purchases awaiting the server, in the save folder.
  static constexpr const char* kAwaitingFile = "iap_awaiting";

  // The manager on its own persistent object, made on first use.
  static IAPManager& Create();

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  // Registers the payment table's products with the store, once a run.
  void InitIap();
  bool Initialized() const { return m_Initialized; }
  // Starts the purchase of a store product; desc is not used.
  void PurchaseProduct(const std::string& productId, const std::string& desc);
  // The payment rows of the store platform, by id.
  static const Payments& GetAllPaymentTableDatas();
  // The offered store product of a payment row, or null.
  const engine::StoreProduct* FindProductByPId(const ConfigLib::PaymentData& row) const;
  const std::vector<engine::StoreProduct>& GetAllProducts() const { return m_AvailableProductions; }
  // Opens the shop on its monster draw tab when the main screen exists; an entry point for bindings.
  void ConfirmNovicePackageCallback();
  // The server's answer to a reported purchase.
  void ValidationFinished(int32_t status, const std::string& transactionId,
                          const std::vector<TorvProtocol::GeneralCardData>& cards);
  // The game restarts without the answers still owed to it: no report is with the server any more, and the
  // purchases awaiting it are reported again once the player is back in the own city.
  void DropReportsInFlight();
  // The answers for the third store's orders; that store's flow is not offered.
  void SteamTxnInitialized(int32_t status, int32_t errorCode, const std::string& errorDesc);
  void SteamTxnFinalized(int32_t status, const std::string& productId, int32_t errorCode,
                         const std::string& errorDesc,
                         const std::vector<TorvProtocol::GeneralCardData>& cards);

  // Store callbacks.
  void OnStoreInitialized(const std::vector<engine::StoreProduct>& products) override;
  void OnStoreInitializeFailed(engine::StoreInitFailure reason) override;
  void OnPurchaseCompleted(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason) override;

  bool InPurchasing() const { return m_InPurchasing; }
  bool InValidating() const { return m_InValidating; }
  const base::OrderedMap<std::string, engine::StoreProduct>& ProductsWaitingForValidation() const {
    return m_ProductsWaitingForValidation;
  }

 private:
  // Reports one awaiting purchase to the server; false when its record cannot be read.
  bool Report(const engine::StoreProduct& product);
  // Reports every awaiting purchase, as the player arrives in the own city with no purchase under way.
  void ReportAwaiting();
  void Forget(const std::string& transactionId);
  void SaveAwaiting() const;
  void LoadAwaiting();
  static bool InOwnCity();
  static bool InBattle();

  bool m_Initialized = false;
  bool m_InitStarted = false;
  std::vector<engine::StoreProduct> m_AvailableProductions;
  std::string m_LastUId;
  bool m_InPurchasing = false;
  bool m_InValidating = false;  // reports are with the server
  int m_ReportsInFlight = 0;
  base::OrderedMap<std::string, engine::StoreProduct> m_ProductsWaitingForValidation;
  bool m_WasInCity = false;
};
