#pragma once

#include <string_view>
#include <vector>

// The JSON texts the campaign reads from its level rows, read into plain values. Any bytes read: what is
// malformed throws base::JsonError, naming what is wrong.
namespace campaigncells {

// A level's monster coefficients: a JSON array whose elements are numbers or texts of numbers
// (base::ParseNumber: no "inf", "nan" or hex), in order. A text that is no array, or an element that is no
// finite single-precision number, throws.
std::vector<float> MonsterCoefs(std::string_view text);

}  // namespace campaigncells
