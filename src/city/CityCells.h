#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON texts the city's tables hold in their cells, read into plain values. Any bytes are read: a cell
// that cannot be read gives what its reader names for it.
namespace citycells {

// The regions a city hall level opens: an array whose elements are region numbers, each a number or a text
// of one. An element that is neither, or whose number does not fit 32 bits, is skipped; a text that is no
// array opens nothing.
std::vector<int32_t> UnlockRegions(std::string_view text);

// The (card id, count) pairs of a level row's required items, an array of {"id": "4001", "num": "3"}. An
// empty text or one that is no array is none; an element that is no such object, or whose members are not
// texts of 32-bit numbers, is malformed table data: std::invalid_argument, naming the text.
std::vector<std::pair<int32_t, int32_t>> RequiredItems(std::string_view text);

// The gold (id 62) a region's requirement items ask for, an array of {"id", "num"} objects whose members are
// numbers or texts of numbers (anything else, or a number that does not fit 32 bits, reads as 0; a later
// entry of an id replaces an earlier one). 0 when the list has no gold; absent when the text is no array.
std::optional<int32_t> RegionGold(std::string_view items);

// The text keys a house's feedback row holds, one of which its bubble shows: an array whose texts are kept
// and whose other elements read as an empty key (so each element keeps its chance of being picked). Empty
// when the cell is no array.
std::vector<std::string> FeedbackKeys(std::string_view text);

// How many kinds of gem a gem factory level makes: the length of its array of gem ids. Absent when the cell
// is no array.
std::optional<int32_t> GemKinds(std::string_view text);

}  // namespace citycells
