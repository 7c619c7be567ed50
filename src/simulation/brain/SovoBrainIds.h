#pragma once

#include <cstdint>

namespace AILib {

// Brains are numbered by range: ammo above kAmmoIdBase, battle units, previews and trigger areas above
// kBattleIdBase, the rest below it.
inline constexpr int32_t kAmmoIdBase = 5000000;
inline constexpr int32_t kBattleIdBase = 2000000;

}  // namespace AILib
