#pragma once

#include <cstdint>
#include <string>

namespace archive_test {

// Bytes that hardly compress, the same for a seed: archives of them span several decoding steps.
inline std::string Noise(size_t size, uint32_t seed) {
  std::string out(size, '\0');
  for (char& c : out) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

}  // namespace archive_test
