/*
 * Chooses between multisampling and an edge-smoothing pass from the renderer's name, the samples
 * wanted and the device's limit.
 */
#include "platform/gl/AntiAliasing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform::gl {

bool IsSoftwareRenderer(std::string_view renderer) {
  // Lowered first, so "SwiftShader" matches the lower-case list.
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swiftshader", "software",
                                                         "basic render"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

AntiAliasing AntiAliasingFor(std::string_view renderer, int wantedSamples, int maxSamples) {
  if (wantedSamples <= 0) return {};
  // Wanting 4 where 8 are offered gives 4 samples. On llvmpipe the same wish gives 0, and so the
  // smoothing pass.
  int samples = IsSoftwareRenderer(renderer) ? 0 : std::min(wantedSamples, maxSamples);
  // One sample is no multisampling, and costs as much as none.
  if (samples < 2) return {0, true};
  return {samples, false};
}

}  // namespace platform::gl
