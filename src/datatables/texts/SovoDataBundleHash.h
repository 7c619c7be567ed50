#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulation/core/SovoSingleton.h"

namespace engine {
class Archive;
}

// The fingerprint of the data archive, texts excepted: both sides of a battle replay only when theirs agree.
// Computed once, when the launcher's download state ends.
class SovoDataBundleHash : public AILib::SovoSingleton<SovoDataBundleHash> {
 public:
  // Fingerprints the downloaded data archive, stores the value and logs it.
  void ComputeHash();
  // The same over a given data archive (none: nothing is computed, and the log line has no value).
  void ComputeHash(engine::Archive* data);
  // The fingerprint as an unsigned decimal number; absent until computed.
  const std::optional<std::string>& HashValue() const { return m_HashValue; }

  // One file's hash: b[0] + 31 b[1] + 31^2 b[2] + ... modulo 2^32, bytes unsigned.
  static uint32_t ComputeHash(std::string_view s);

 private:
  std::optional<std::string> m_HashValue;
};
