/*
 * Fills the slot's icon and count from one buff.
 */
#include "battle/screens/BuffSlot.h"

#include "collection/model/MonBuff.h"

TORV_COMPONENT(BuffSlot);

void BuffSlot::SetBuff(const MonBuff& buff) {
  SetIcon(buff.IconName(), false);
  SetCount(buff.Level, "{0}");
}
