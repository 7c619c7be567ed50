/*
 * Keeps one text reader and one byte reader for the whole program and forwards each load to the
 * matching one.
 */
#include "battle/host/data/HostAssets.h"

namespace {

HostAssets::TextSource& Text() {
  // Built on first use, so a static initializer in another file can install a source before main.
  static HostAssets::TextSource source;
  return source;
}
HostAssets::BytesSource& Bytes() {
  static HostAssets::BytesSource source;
  return source;
}

}  // namespace

void HostAssets::SetSources(TextSource text, BytesSource bytes) {
  Text() = std::move(text);
  Bytes() = std::move(bytes);
}

std::optional<std::string> HostAssets::LoadTxt(eHostArchive archive, const std::string& name) {
  if (!Text()) return std::nullopt;
  return Text()(archive, name);
}

std::optional<std::vector<std::uint8_t>> HostAssets::LoadBytes(eHostArchive archive,
                                                               const std::string& name) {
  if (!Bytes()) return std::nullopt;
  return Bytes()(archive, name);
}
