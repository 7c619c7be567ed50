#pragma once

#include <cstdint>

#include "base/OrderedMap.h"

// How many of an item or resource the player has, for the requirement panels: the five resources that the
// currencies track (diamonds 61, gold 62, faith 63, supplies 64, stamina 65) by their change events, every
// other id from the card inventory.
class TorvInventory {
 public:
  static TorvInventory& instance();

  void Init();
  // Listens again to the currencies after a test has made them afresh in place, which drops their listeners,
  // and forgets the amounts it had heard.
  static void ResetForTests();
  int32_t GetConsumableCount(int32_t id) const;

  void OnGoldChanged(int32_t value, int32_t old, int32_t limit);
  void OnFaithChanged(int32_t value, int32_t old, int32_t limit);
  void OnSuppliesChanged(int32_t value, int32_t old, int32_t limit);
  void OnDiamondsChanged(int32_t value, int32_t old, int32_t limit);
  void OnStaminasChanged(int32_t value, int32_t old, int32_t limit);

 private:
  base::OrderedMap<int32_t, int32_t> m_ConsumablesCounts;
};
