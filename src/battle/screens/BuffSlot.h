#pragma once

#include "collection/ui/ItemSlotBase.h"

class MonBuff;

// One buff shown as an item slot: the buff's icon, and its level as the count.
class BuffSlot : public ItemSlotBase {
 public:
  void SetBuff(const MonBuff& buff);
};
