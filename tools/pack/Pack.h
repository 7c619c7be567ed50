#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/format/Tea.h"

namespace pack {

// A fault in the content: names the source file and, where it has one, the line.
class PackError : public std::runtime_error {
 public:
  PackError(const std::string& file, int line, std::string_view what);
  explicit PackError(const std::string& message) : std::runtime_error(message) {}
};

struct PackOptions {
  std::filesystem::path content;  // the sources: tables/, texts/, ...
  std::filesystem::path out;      // archives/ and resources/ are written under it
  ConfigLib::TEA::Key key = ConfigLib::TEA::DefaultKey();
  std::string listPostfix;  // the archive list's name is "android_bundle_info" + postfix + ".txt"
  // Whether the last step follows every reference between tables, scripts, levels and texts.
  bool followReferences = true;
};

// What one run of the packer makes, gathered in memory by the steps and then written out.
class Pack {
 public:
  explicit Pack(PackOptions options);

  const PackOptions& Options() const { return m_Options; }
  // A source file's name as error messages give it: relative to the content folder.
  std::string SourceName(const std::filesystem::path& file) const;
  // The files of a content subfolder with an extension, sorted by path so every run sees one order.
  std::vector<std::filesystem::path> Sources(std::string_view folder, std::string_view extension) const;
  // Reads a source file; throws PackError when it cannot be read.
  std::string ReadSource(const std::filesystem::path& file) const;

  // Files an asset into the archive of a type ("Data", "Building", ...) as <kind>/<name>. The same entry
  // twice is an error naming both sources.
  void Add(std::string_view archive, std::string_view kind, std::string_view name, std::string bytes,
           const std::string& source);
  // A file of the client's packaged resources, by its "/"-separated path.
  void AddResource(std::string_view path, std::string bytes);

  struct Entry {
    std::string bytes;
    std::string source;
  };
  // Archive type name -> "<kind>/<name>" -> entry, each sorted by name.
  const std::map<std::string, std::map<std::string, Entry>>& Archives() const { return m_Archives; }
  const std::map<std::string, std::string>& Resources() const { return m_Resources; }

 private:
  PackOptions m_Options;
  std::map<std::string, std::map<std::string, Entry>> m_Archives;
  std::map<std::string, std::string> m_Resources;
};

// One kind of content: reads its sources and files what it makes into the pack. Each step registers itself
// from its own source file; steps run in the order of `order`, then name.
struct PackStep {
  std::string name;
  int order = 0;
  std::function<void(Pack&)> run;
};

std::vector<PackStep>& PackSteps();

struct RegisterPackStep {
  RegisterPackStep(std::string name, int order, std::function<void(Pack&)> run);
};

// Runs every step over the content folder, without writing anything.
Pack Collect(const PackOptions& options);

// What writing an archive did.
struct ArchiveReport {
  std::string type;
  std::string file;  // the compressed file's name
  bool rewritten = false;
  size_t entries = 0;
  int64_t compressed = 0;
  int64_t decoded = 0;
};

// Collects and writes: each archive as a ZIP of stored entries, LZMA-compressed, its list, and the packaged
// resources. An archive whose compressed file is already there and decodes to the same contents is left as it
// is.
std::vector<ArchiveReport> Run(const PackOptions& options);

}  // namespace pack
