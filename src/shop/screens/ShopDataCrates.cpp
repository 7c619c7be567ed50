// The crate presentation of the shop: the portal, each result in turn and the results overlay.

#include "shop/screens/ShopData.h"

void ShopData::UpdatePresentation() {
  // PENDING(shop): the timers of the presentation's states
}

void ShopData::DestroyPresentation() {
  // PENDING(shop): takes down the portal, the display scene, the monster view and the results overlay
}

void ShopData::StartPortalLoad() {
  // PENDING(shop): starts loading the portal scene in the background
}

void ShopData::CheckPortalLoaded() {
  // PENDING(shop): creates the loaded portal scene, hidden
}

void ShopData::DropPendingLoads() {
  // PENDING(shop): drops the portal scene's load
}
