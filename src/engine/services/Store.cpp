/*
 * Turns store failure codes into string literals, which live for the whole run, so a caller may
 * keep the pointer and never frees it.
 */
#include "engine/services/Store.h"

namespace engine {

const char* StoreInitFailureName(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::ePurchasingUnavailable:
      return "PurchasingUnavailable";
    case StoreInitFailure::eNoProductsAvailable:
      return "NoProductsAvailable";
    case StoreInitFailure::eAppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "Unknown";
}

const char* StorePurchaseFailureName(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::eUserCancelled:
      return "UserCancelled";
    case StorePurchaseFailure::ePaymentDeclined:
      return "PaymentDeclined";
    case StorePurchaseFailure::eProductUnavailable:
      return "ProductUnavailable";
    case StorePurchaseFailure::eUnknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace engine
