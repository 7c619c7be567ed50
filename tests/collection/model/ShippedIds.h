#pragma once

#include <cstdint>

// Rows of the shipped content's tables that the collection's tests name.
namespace collectiontest {

inline constexpr int32_t kFrostfin = 14;      // a mage monster, levels 1 to 30
inline constexpr int32_t kGene = 2001;        // the attackers' gene card
inline constexpr int32_t kMageManual = 5004;  // the mages' manual
inline constexpr int32_t kRuby = 50101;       // a ruby gem, one above the chipped one
inline constexpr int32_t kPia = 6000001;      // the first trainer

}  // namespace collectiontest
