#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

struct ArchiveEntry {
  std::string kind;  // "bytes", "sprite", "model", ...
  std::string name;
  int64_t size = 0;
};

// A read-only archive of assets, each filed under a kind and a name ("bytes/tBuildings", "sprite/gold").
// Look-ups of what it does not hold, and every look-up once it is unloaded, yield nothing.
class Archive {
 public:
  virtual ~Archive() = default;
  // For log lines: the file name, or the name given to an archive in memory.
  virtual const std::string& Name() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool Contains(std::string_view kind, std::string_view name) const = 0;
  // The asset's bytes; absent when it is missing or cannot be read (logged).
  virtual std::optional<std::string> Read(std::string_view kind, std::string_view name) = 0;
  // The names of one kind, in the archive's order.
  virtual std::vector<std::string> List(std::string_view kind) const = 0;
  virtual std::vector<ArchiveEntry> Entries() const = 0;
  // Closes the archive and frees what it holds.
  virtual void Unload() = 0;
};

// Opens archives. A file or buffer that is not a readable archive gives nothing and a log line.
class ArchiveOpener : public Service {
 public:
  virtual std::unique_ptr<Archive> OpenFile(const std::filesystem::path& path) = 0;
  virtual std::unique_ptr<Archive> OpenMemory(std::string bytes, std::string_view name) = 0;
};

}  // namespace engine
