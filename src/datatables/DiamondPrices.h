#pragma once

#include <cstdint>

namespace ConfigLib {

class ConfigLibInterface;
struct ResExData;

// What remaining time and resources cost in diamonds, from the property table's time anchors and the shop's
// exchange rows. The client and the server price with these, so that both charge the same. The arithmetic is
// in single-precision floats in the order the prices were tuned with, then cut toward zero.

// A float price as diamonds: cut toward zero, kept inside 32 bits (not a number is none).
int32_t DiamondsOf(float price);

// Diamonds for a remaining time in seconds: nothing below a second, the anchor of a second up to a minute,
// then linear between the minute, hour, day and week anchors (past a week the last line keeps its slope).
int32_t TimeToDiamond(ConfigLibInterface& tables, int32_t seconds);

// The type's exchange row for a limit: the first whose Max reaches it, else the last; null without rows.
const ResExData* ResExchangeRow(ConfigLibInterface& tables, int type, int32_t limit);

// Diamonds for an amount of a resource counted from an empty store whose storage limit is `limit` (gold,
// faith and supplies; other types are priced by their first row and ignore it). At least one diamond.
int32_t ResourceToDiamond(ConfigLibInterface& tables, int type, int32_t limit, int32_t amount);

// Diamonds for filling a store that holds `held` of `limit`: band 0 up to 10 % (or, with an amount, that
// amount at the first band's rate), 1 up to 50 %, 2 up to the limit. At least one diamond; a type without
// exchange rows, or another band, costs one.
int32_t FillToDiamond(ConfigLibInterface& tables, int type, int band, int32_t limit, int32_t held,
                      int32_t amount);

}  // namespace ConfigLib
