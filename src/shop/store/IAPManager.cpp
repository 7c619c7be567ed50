/*
 * Carries a real-money purchase from the store to the game server and back, with
 * m_ProductsWaitingForValidation as the state that joins the steps. InitIap loads that map from
 * the save folder and then starts the store, whose callbacks add pending and completed purchases
 * to it. Report sends an entry to the server, and ValidationFinished decides by the status it gets
 * whether the entry is confirmed, dropped or kept. Changes made to the map after loading are
 * followed by SaveAwaiting, so the file keeps up with it. The purchasing and validating flags hold
 * back a repeat report while an answer is owed.
 */
#include "shop/store/IAPManager.h"

#include "app/modes/Bootstrap.h"
#include "base/Files.h"
#include "base/Format.h"
#include "campaign/PveRespawnManager.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/model/CardManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "shop/rewards/ScreenHandler_NovicePackageUI.h"
#include "shop/screens/ShopData.h"
#include "shop/store/AwaitingPurchasesFile.h"
#include "shop/store/PurchaseReceipt.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

// The thanks after a credited pack: its title, and its words with the pack's diamonds.
constexpr int32_t kPurchaseTitle = 1064;
constexpr int32_t kPurchaseDiamonds = 1014;

using purchasereceipt::PayloadOf;
using purchasereceipt::PurchaseRecord;
using purchasereceipt::ReadRecord;

// The id travels as decimal text in two roles: as the payload of a new purchase and as the
// fallback user of a report.
std::string LoggedInUserId() {
  return std::to_string(AccountManager::instance().AccountInfo().mUId());
}

std::string AwaitingPath() {
  return Utils::SAVE_PATH() + "/" + IAPManager::kAwaitingFile;
}

}  // namespace

// A second call hands back the existing component, because two of them would each keep their own
// map and overwrite the same file.
IAPManager& IAPManager::Create() {
  if (IAPManager* made = Instance()) return *made;
  engine::SceneObject& holder = engine::Scene::Current().Create("IAPManager");
  holder.SetPersistent();
  return holder.AddComponent<IAPManager>();
}

void IAPManager::Describe(engine::Fields& fields) {
  MonoSingleton::Describe(fields);
}

void IAPManager::OnFrame() {
  // Purchases that still await the server are reported again each time the player arrives in the own city.
  const bool inCity = InOwnCity();
  // Passes on the frame of arrival alone, with the store ready and nothing under way; a report
  // sent during a running check would send the same entries twice.
  if (inCity && !m_WasInCity && m_Initialized && !m_InPurchasing && !m_InValidating) ReportAwaiting();
  // Updated whatever the test above decided, so the report hangs on the change from away to
  // present and does not repeat on each frame spent in the city.
  m_WasInCity = inCity;
}

void IAPManager::InitIap() {
  // m_Initialized is set once the store has answered, so m_InitStarted is what blocks a second
  // call in the meantime. It is not reset when the store fails to start.
  if (m_Initialized || m_InitStarted) return;
  m_InitStarted = true;
  DebugUtils::Log("[IAP Manager]Initialization Start!");
  // Has to come before the store starts: OnStoreInitialized merges pending purchases into the map
  // and rewrites the file, which would wipe out entries not loaded yet.
  LoadAwaiting();
  std::vector<std::string> productIds;
  for (const auto& [id, row] : GetAllPaymentTableDatas())
    productIds.push_back(row.ProductId);
  engine::Services::GetStore().Initialize(productIds, this);
}

const IAPManager::Payments& IAPManager::GetAllPaymentTableDatas() {
  // An empty table with static lifetime, so the returned reference stays valid when the platform
  // has no payment rows and callers can loop without a null check.
  static const Payments none;
  const Payments* rows = ConfigLib::ConfigLibInterface::Instance().GetPaymentDatas(kStorePlatform);
  return rows ? *rows : none;
}

// The result points into m_AvailableProductions, so it must not be kept across OnStoreInitialized,
// which refills that list. Null also covers a product the store knows but does not sell at
// present.
const engine::StoreProduct* IAPManager::FindProductByPId(const ConfigLib::PaymentData& row) const {
  for (const engine::StoreProduct& product : m_AvailableProductions)
    if (product.id == row.ProductId) return &product;
  return nullptr;
}

void IAPManager::ConfirmNovicePackageCallback() {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->GotoShopDrawMonster();
}

void IAPManager::OnStoreInitialized(const std::vector<engine::StoreProduct>& products) {
  DebugUtils::Log("[IAP Manager]Initialization Successed!");
  m_AvailableProductions.clear();
  for (const engine::StoreProduct& product : products)
    if (product.availableToPurchase) m_AvailableProductions.push_back(product);
  DebugUtils::Log("[IAP Manager]Available items:");
  for (const engine::StoreProduct& product : m_AvailableProductions) {
    DebugUtils::Log(product.id + " - " + product.title + " - " + product.description + " - " +
                    product.currencyCode + " - " + base::Format("{0:N2}", product.price) + " - " +
                    product.priceText);
  }
  m_Initialized = true;
  // A store redelivers what it still holds pending; the kept file covers a store that forgot it.
  for (const engine::StoreProduct& pending : engine::Services::GetStore().PendingPurchases())
    if (m_ProductsWaitingForValidation.find(pending.transactionId) == m_ProductsWaitingForValidation.end())
      m_ProductsWaitingForValidation[pending.transactionId] = pending;
  // Writes the merged map. Where the file and the store both knew a transaction, the loaded entry
  // was kept, which carries just its two ids and the receipt.
  SaveAwaiting();
}

// The reason is only logged. m_Initialized stays false, so PurchaseProduct returns at once and
// OnFrame reports nothing.
void IAPManager::OnStoreInitializeFailed(engine::StoreInitFailure reason) {
  DebugUtils::Log(std::string("[IAP Manager]Initialization failed! + ") +
                  engine::StoreInitFailureName(reason));
  switch (reason) {
    case engine::StoreInitFailure::ePurchasingUnavailable:
      DebugUtils::Log("[IAP Manager]Billing disabled!");
      break;
    case engine::StoreInitFailure::eNoProductsAvailable:
      DebugUtils::Log("[IAP Manager]No products available for purchase!");
      break;
    case engine::StoreInitFailure::eAppNotKnown:
      DebugUtils::Log("[IAP Manager]Is your App correctly uploaded on the relevant publisher console?");
      break;
  }
}

void IAPManager::PurchaseProduct(const std::string& productId, const std::string&) {
  if (!m_Initialized) return;
  // Opened before the product is looked up, so the early return below has to close it. Once the
  // store has the purchase, closing it falls to the store callbacks or to ValidationFinished.
  MsgBox::Instance().OpenWaitingHint();
  engine::Store& store = engine::Services::GetStore();
  // Held in a local so that begin, end and the found iterator all belong to the same list.
  std::vector<engine::StoreProduct> products = store.Products();
  auto found = std::find_if(products.begin(), products.end(),
                            [&](const engine::StoreProduct& product) { return product.id == productId; });
  if (found == products.end() || !found->availableToPurchase) {
    DebugUtils::Log(
        "[IAP Manager]Purchasing product failed! Not purchasing product, either is not found or is not "
        "available for purchase." +
        productId);
    MsgBox::Instance().CloseWaitingHint();
    return;
  }
  // Kept for Report, which names this buyer to the server instead of asking for the login again
  // when the purchase completes.
  m_LastUId = LoggedInUserId();
  DebugUtils::Log(base::Format("[IAP Manager]Purchasing product asychronously: '{0}'", productId));
  // The payload binds the purchase to the buyer; the store returns it inside the signed purchase data.
  store.Purchase(productId, m_LastUId);
  m_InPurchasing = true;
}

// A failed purchase never entered the awaiting map, so there is nothing to forget or save; ending
// the wait is enough.
void IAPManager::OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason) {
  DebugUtils::Log(base::Format("[IAP Manager]Purchase failed!: '{0}', PurchaseFailureReason: {1}", product.id,
                               engine::StorePurchaseFailureName(reason)));
  MsgBox::Instance().CloseWaitingHint();
  m_InPurchasing = false;
}

// Takes a paid purchase into the awaiting map, writes the file and, in the own city or a battle,
// reports it straight away. The purchase is not confirmed with the store here; that waits for the
// server's answer in ValidationFinished.
void IAPManager::OnPurchaseCompleted(const engine::StoreProduct& product) {
  DebugUtils::Log("[IAP Manager]Purchase Success!");
  DebugUtils::Log("[IAP Manager]TId: " + product.transactionId);
  DebugUtils::Log("[IAP Manager]Pid: " + product.id);
  DebugUtils::Log("[IAP Manager]Loc price: " + product.priceText);
  DebugUtils::Log("[IAP Manager]Curruncy Code: " + product.currencyCode);
  if (PayloadOf(product.receipt).empty()) {
    // Paid for but unreadable: it stays pending with the store rather than being completed uncredited.
    DebugUtils::Error("[IAP Manager]Purchase without a readable receipt stays pending: " +
                      product.transactionId);
    m_InPurchasing = false;
    MsgBox::Instance().CloseWaitingHint();
    return;
  }
  // Stored and saved before anything is sent, so a client that quits between payment and answer
  // still finds the purchase in its file. Keying by transaction id makes a second delivery replace
  // the entry instead of doubling it.
  m_ProductsWaitingForValidation[product.transactionId] = product;
  SaveAwaiting();
  if (InOwnCity() || InBattle()) {
    // After a report has gone out, the purchasing flag and the waiting hint stay until
    // ValidationFinished. A failed one brings no answer, so both are cleared here, while the entry
    // remains in the map.
    if (!Report(product)) {
      m_InPurchasing = false;
      MsgBox::Instance().CloseWaitingHint();
    }
  } else {
    // Visiting or watching: reported once the player is back in the own city.
    m_InPurchasing = false;
    MsgBox::Instance().CloseWaitingHint();
  }
}

// True means that a request was sent, not that the purchase was accepted. The count and the
// validating flag change only on that path, so an unreadable record leaves no answer to wait for.
bool IAPManager::Report(const engine::StoreProduct& product) {
  std::optional<PurchaseRecord> record = ReadRecord(PayloadOf(product.receipt));
  if (!record) {
    DebugUtils::Log("[IAP Manager]Parse payload error!");
    return false;
  }
  // A purchase redelivered in a later run was started by nobody in this one: it is the logged-in player's.
  const std::string uid = m_LastUId.empty() ? LoggedInUserId() : m_LastUId;
  ++m_ReportsInFlight;
  m_InValidating = true;
  NetworkGame::RequestIAPGoogle(uid, record->orderId, record->productId, record->packageName,
                                record->purchaseToken, product.transactionId, record->signature,
                                record->purchaseData);
  return true;
}

// Sends one request per entry. An entry whose record cannot be read is passed over and stays in
// the map, without holding up the others.
void IAPManager::ReportAwaiting() {
  for (const auto& [transactionId, product] : m_ProductsWaitingForValidation)
    Report(product);
}

// Settles one report by its status. A credited purchase (1, in the city) or a duplicate (-2) is
// confirmed and forgotten, and an invalid one (-1) is forgotten without confirmation. A wrong
// table (-3) or an unknown status keeps the entry, so a later arrival in the city reports it
// again.
void IAPManager::ValidationFinished(int32_t status, const std::string& transactionId,
                                    const std::vector<TorvProtocol::GeneralCardData>& cards) {
  DebugUtils::Log("[IAP Manager]Validation Finished! " + std::to_string(status));
  m_InPurchasing = false;
  auto awaiting = m_ProductsWaitingForValidation.find(transactionId);
  const bool isAwaiting = awaiting != m_ProductsWaitingForValidation.end();
  // Copied out because Forget erases the entry behind the iterator. It is empty for a transaction
  // that is not awaiting, which is why the comparisons below also test isAwaiting.
  const std::string productId = isAwaiting ? awaiting->second.id : std::string();
  engine::Store& store = engine::Services::GetStore();
  switch (status) {
    case 1:
      DebugUtils::Log("[IAP Manager]Validation Succeed!");
      if (Bootstrap::sCurrentMode == eGameMode::Building) {
        const Payments& rows = GetAllPaymentTableDatas();
        ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>();
        // A shop that exists but is not shown counts as absent, which skips both the thanks and
        // the list refresh. The starter pack and the confirmation below do not depend on it.
        if (shop && !shop->UIEnabled()) shop = nullptr;
        if (shop) {
          int32_t amount = 0;
          for (const auto& [id, row] : rows) {
            if (isAwaiting && row.ProductId == productId) {
              amount = row.Amount;
              break;
            }
          }
          const TextManager& texts = TextManager::GetInstance();
          MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, texts.GetText(kPurchaseTitle),
                                        base::Format(texts.GetText(kPurchaseDiamonds), amount), {}, {});
        }
        const ConfigLib::PaymentData* novice = nullptr;
        for (const auto& [id, row] : rows) {
          if (row.Type == kNovicePackageType) {
            novice = &row;
            break;
          }
        }
        // The starter pack is recognised by comparing product ids with the first payment row of
        // its type. Cards in the answer are added for that pack alone; another product's answer
        // leaves them unused.
        if (isAwaiting && novice && productId == novice->ProductId) {
          ShopManager::Instance()->NoviceData.LeftTimes -= 1;
          for (const TorvProtocol::GeneralCardData& card : cards)
            CardManager::Instance().AddCards(card);
          if (auto* offer = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_NovicePackageUI>())
            offer->FinishBuying();
        }
        // Rebuilt once the starter pack's purchases left have fallen, so a pack bought up leaves the list.
        if (shop) shop->RefreshTreasureList(true);
        // Confirmed first and forgotten second: a client that ends between the two still has the
        // entry in its file and reports it again.
        if (isAwaiting) store.ConfirmPurchase(transactionId);
        Forget(transactionId);
      } else if (Bootstrap::sCurrentMode == eGameMode::Battle) {
        // The purchase stays awaiting: it is confirmed with the store from the city.
        PveRespawnManager::Instance().BuyDiamondFinished();
      }
      break;
    case -1:
      Forget(transactionId);
      DebugUtils::Log("[IAP Manager]Validation Error: Invalid transaction!");
      break;
    case -2:
      // The server already knows this transaction, so no reward is handed out here. It is still
      // confirmed, since the store would otherwise go on holding it as pending.
      if (isAwaiting) store.ConfirmPurchase(transactionId);
      Forget(transactionId);
      DebugUtils::Log("[IAP Manager]Validation Error: Duplicated transaction!");
      break;
    case -3:
      DebugUtils::Log("[IAP Manager]Validation Error: Wrong table configuration!");
      break;
    default:
      DebugUtils::Log("[IAP Manager]Validation Error: Unknow Reason!");
      break;
  }
  // Held at zero because an answer may still arrive after DropReportsInFlight has reset the count;
  // without the limit it would fall to -1 and the next report would bring it to 0 while still
  // unanswered.
  m_ReportsInFlight = std::max(m_ReportsInFlight - 1, 0);
  // With three reports out, the count goes 2, 1, 0 and the flag falls at the last answer, or
  // sooner if the map is already empty.
  if (m_ProductsWaitingForValidation.empty() || m_ReportsInFlight == 0) m_InValidating = false;
  // Every answer ends the wait the player sees, also while other purchases are still with the server.
  MsgBox::Instance().CloseWaitingHint();
}

// Leaves the awaiting map and its file alone. Clearing the flags is what lets OnFrame send the
// entries again; if they stayed set, its test would fail on arrival.
void IAPManager::DropReportsInFlight() {
  m_ReportsInFlight = 0;
  m_InValidating = false;
  m_InPurchasing = false;
}

void IAPManager::SteamTxnInitialized(int32_t, int32_t, const std::string&) {}

void IAPManager::SteamTxnFinalized(int32_t, const std::string&, int32_t, const std::string&,
                                   const std::vector<TorvProtocol::GeneralCardData>&) {}

// Writes the file only when an entry was really erased, so an answer for an unknown transaction
// costs no write.
void IAPManager::Forget(const std::string& transactionId) {
  if (m_ProductsWaitingForValidation.erase(transactionId) > 0) SaveAwaiting();
}

// Rewrites the whole file from the map; an empty map writes an empty list, which clears out
// settled purchases. Price and title are not kept, since a report needs only the receipt and
// transaction id.
void IAPManager::SaveAwaiting() const {
  std::vector<awaitingpurchases::Purchase> purchases;
  for (const auto& [transactionId, product] : m_ProductsWaitingForValidation)
    purchases.push_back({product.transactionId, product.id, product.receipt});
  // A failed write is logged and goes no further, so the purchase flow continues with the map in
  // memory.
  try {
    base::WriteFileAtomic(AwaitingPath(), awaitingpurchases::Write(purchases), base::FileAccess::OwnerOnly);
  } catch (const std::exception& error) {
    DebugUtils::Error(error.what());
  }
}

// No file is the normal case of a player with nothing awaiting and passes silently. A file that is
// no JSON array is logged and leaves the map as it was.
void IAPManager::LoadAwaiting() {
  std::optional<std::string> bytes = base::ReadFile(AwaitingPath());
  if (!bytes) return;
  std::optional<std::vector<awaitingpurchases::Purchase>> purchases = awaitingpurchases::Read(*bytes);
  if (!purchases) {
    DebugUtils::Error("the awaiting purchases cannot be read: " + AwaitingPath());
    return;
  }
  for (awaitingpurchases::Purchase& purchase : *purchases) {
    engine::StoreProduct product;
    product.transactionId = std::move(purchase.transactionId);
    product.id = std::move(purchase.productId);
    product.receipt = std::move(purchase.receipt);
    // std::move is only a cast here, so operator[] still reads the transaction id as the key
    // before the assignment moves the product's texts away.
    m_ProductsWaitingForValidation[product.transactionId] = std::move(product);
  }
}

// Building mode alone does not settle it: the city manager and the main screen must exist too. The
// mode is tested first, so the menu lookup is skipped elsewhere.
bool IAPManager::InOwnCity() {
  return Bootstrap::sCurrentMode == eGameMode::Building && CityManager::Instance() != nullptr &&
         MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>() != nullptr;
}

bool IAPManager::InBattle() {
  return Bootstrap::sCurrentMode == eGameMode::Battle;
}

TORV_COMPONENT(IAPManager);
