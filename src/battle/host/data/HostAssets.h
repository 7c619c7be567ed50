#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The archives the host reads its files from, numbered as the client's archive list numbers them.
enum class eHostArchive : int32_t { Data = 10, Config = 11, PveXml = 12 };

// Where the host's files come from. The client installs its archives; the sandbox and the tools install
// the packed content. Without a source every file is missing.
class HostAssets {
 public:
  using TextSource = std::function<std::optional<std::string>(eHostArchive archive, const std::string& name)>;
  using BytesSource =
      std::function<std::optional<std::vector<std::uint8_t>>(eHostArchive archive, const std::string& name)>;

  static void SetSources(TextSource text, BytesSource bytes);
  static std::optional<std::string> LoadTxt(eHostArchive archive, const std::string& name);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(eHostArchive archive, const std::string& name);
};
