#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/Store.h"

namespace platform {

// The store where no store exists: it offers every registered product at the price its price list gives
// (the part a store's back office would hold), or one made up from its place in the list, "sells" it at once
// without taking any money, and reports back from the next Update. Tests script what it offers and how the
// next purchase ends.
class StandInStore : public engine::Store, public engine::StandIn {
 public:
  using PriceList = std::vector<std::pair<std::string, double>>;

  StandInStore() = default;
  explicit StandInStore(PriceList prices) : m_Prices(std::move(prices)) {}

  // "id=price" entries apart by commas or spaces ("torv.starter.pack=4.99, torv.diamonds.pouch=0.99"); an
  // entry without an id or a price of at least 0 is left out with a warning.
  static PriceList ReadPriceList(std::string_view text);
  const char* StandInNotice() const override {
    return "Store stand-in: purchases are made up on this machine, no money changes hands";
  }

  void Initialize(const std::vector<std::string>& productIds, engine::StoreListener* listener) override;
  bool IsInitialized() const override { return m_Initialized; }
  std::vector<engine::StoreProduct> Products() const override { return m_Products; }
  void Purchase(std::string_view productId, std::string_view developerPayload) override;
  void ConfirmPurchase(std::string_view transactionId) override;
  std::vector<engine::StoreProduct> PendingPurchases() const override { return m_Pending; }
  void Update() override { m_Queue.Run(); }

  // Scripting. Products given here replace the made-up ones (an id registered but not listed is unknown to
  // the store); set before Initialize.
  void SetCatalogue(std::vector<engine::StoreProduct> products) { m_Catalogue = std::move(products); }
  void FailInitialization(engine::StoreInitFailure reason) { m_InitFailure = reason; }
  void FailNextPurchase(engine::StorePurchaseFailure reason) { m_NextFailure = reason; }
  int Purchases() const { return m_Count; }

 private:
  engine::StoreProduct MadeUpProduct(const std::string& id, size_t position) const;

  PriceList m_Prices;
  engine::StoreListener* m_Listener = nullptr;
  bool m_Initialized = false;
  std::optional<std::vector<engine::StoreProduct>> m_Catalogue;
  std::optional<engine::StoreInitFailure> m_InitFailure;
  std::optional<engine::StorePurchaseFailure> m_NextFailure;
  std::vector<engine::StoreProduct> m_Products;
  std::vector<engine::StoreProduct> m_Pending;
  int m_Count = 0;
  engine::CallbackQueue m_Queue;
};

// Rewarded adverts where none exist: an "advert" ends at the next Update with the scripted result.
class StandInAdverts : public engine::Adverts, public engine::StandIn {
 public:
  const char* StandInNotice() const override { return "Advert stand-in: no advert is shown or fetched"; }

  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return m_Initialized; }
  bool IsReady() const override { return m_Initialized && m_Ready; }
  void Show(std::function<void(engine::AdvertResult)> onResult) override;
  void Update() override { m_Queue.Run(); }

  // Scripting: whether an advert is ready, and how the next one ends (finished by default).
  void SetReady(bool ready) { m_Ready = ready; }
  void SetNextResult(engine::AdvertResult result) { m_NextResult = result; }
  int Shown() const { return m_Shown; }

 private:
  bool m_Initialized = false;
  bool m_Ready = true;
  engine::AdvertResult m_NextResult = engine::AdvertResult::eFinished;
  int m_Shown = 0;
  engine::CallbackQueue m_Queue;
};

}  // namespace platform
