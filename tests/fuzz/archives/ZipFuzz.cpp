// A decoded archive is a ZIP of entries named "<kind>/<name>". Any bytes either open or are refused; an
// archive that opened lists each entry under its kind once, and reading an entry gives exactly its listed
// size or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/scene/Log.h"
#include "fuzz/FuzzCheck.h"
#include "platform/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetPrintLevel(engine::LogLevel::eError);
    return true;
  }();
  (void)quiet;
  auto archive =
      platform::ZipArchive::OpenMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzzed");
  if (!archive) return 0;
  Check(archive->IsLoaded());
  std::set<std::string> paths;
  for (const engine::ArchiveEntry& entry : archive->Entries()) {
    Check(!entry.kind.empty() && !entry.name.empty() && entry.kind.find('/') == std::string::npos);
    Check(paths.insert(entry.kind + "/" + entry.name).second);
    Check(archive->Contains(entry.kind, entry.name));
    if (std::optional<std::string> bytes = archive->Read(entry.kind, entry.name))
      Check(static_cast<int64_t>(bytes->size()) == entry.size);
  }
  archive->Unload();
  Check(!archive->IsLoaded() && archive->Entries().empty());
  return 0;
}
