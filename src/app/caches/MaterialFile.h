#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A packaged material file, read into plain values:
//   {"shader": "Engine/UI", "queue": 3000, "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glow": 0.5}}
// Only the shader is required; properties keep the file's order.
struct MaterialFile {
  std::string shader;
  std::optional<int32_t> queue;
  std::vector<std::pair<std::string, std::array<float, 4>>> colors;
  std::vector<std::pair<std::string, float>> floats;
};

// Throws std::invalid_argument on a text that does not describe a material: not JSON, no shader text, a queue
// that is no whole 32-bit number, "colors" or "floats" that are no object, a colour that is not four numbers,
// or a number that does not fit a float.
MaterialFile ReadMaterialFile(std::string_view text);
