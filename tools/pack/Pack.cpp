/*
 * Gathers what the pack steps make and writes it out. Steps enter themselves in the list behind
 * PackSteps; Collect sorts a copy of it and runs them against one Pack, which they fill through
 * Add and AddResource. Run then turns the gathered archives into files named by a hash of their
 * contents, and writes the list and the resources. Collecting ends before writing begins, so a
 * PackError from a step leaves the output folder untouched.
 */
#include "pack/Pack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Strings.h"
#include "pack/Archives.h"

namespace pack {

namespace fs = std::filesystem;

PackError::PackError(const std::string& file, int line, std::string_view what)
    : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + std::string(what)
                                  : file + ": " + std::string(what)) {}

Pack::Pack(PackOptions options) : m_Options(std::move(options)) {}

std::string Pack::SourceName(const fs::path& file) const {
  std::error_code ec;
  fs::path relative = fs::relative(file, m_Options.content, ec);
  // Falls back to the path as given when no relative one can be formed, so an error message still
  // names the file.
  return (ec || relative.empty() ? file : relative).generic_string();
}

std::vector<fs::path> Pack::Sources(std::string_view folder, std::string_view extension) const {
  std::vector<fs::path> files;
  fs::path root = m_Options.content / folder;
  // A missing subfolder gives an empty list, so content need not have a folder for every step.
  if (!fs::is_directory(root)) return files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    if (item.is_regular_file() && item.path().extension() == extension) files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Pack::ReadSource(const fs::path& file) const {
  auto bytes = base::ReadFile(file);
  if (!bytes) throw PackError(SourceName(file), 0, "cannot be read");
  return std::move(*bytes);
}

void Pack::Add(std::string_view archive, std::string_view kind, std::string_view name, std::string bytes,
               const std::string& source) {
  std::string key = std::string(kind) + "/" + std::string(name);
  auto& entries = m_Archives[std::string(archive)];
  // try_emplace leaves an existing entry alone, so on a clash it still points to the first one and
  // the message can name both sources.
  auto [it, added] = entries.try_emplace(key, Entry{std::move(bytes), source});
  if (!added) throw PackError(source, 0, key + " is also made by " + it->second.source);
}

void Pack::AddResource(std::string_view path, std::string bytes) {
  m_Resources[std::string(path)] = std::move(bytes);
}

std::vector<PackStep>& PackSteps() {
  // Being local to the function, the list is built on first use, so it exists for registrations
  // made by static objects whatever order their source files are initialized in.
  static std::vector<PackStep> steps;
  return steps;
}

RegisterPackStep::RegisterPackStep(std::string name, int order, std::function<void(Pack&)> run) {
  PackSteps().push_back(PackStep{std::move(name), order, std::move(run)});
}

Pack Collect(const PackOptions& options) {
  if (!fs::is_directory(options.content))
    throw PackError(options.content.generic_string(), 0, "is not a content folder");
  std::vector<PackStep> steps = PackSteps();
  // The name settles equal orders; without it their sequence would hang on the order of
  // registration, which is not fixed across source files.
  std::sort(steps.begin(), steps.end(), [](const PackStep& a, const PackStep& b) {
    return std::tie(a.order, a.name) < std::tie(b.order, b.name);
  });
  ConfigLib::TEA::SetKey(options.key);
  Pack pack(options);
  for (const PackStep& step : steps)
    step.run(pack);
  return pack;
}

namespace {

// Removes the compressed files of earlier contents of one archive, keeping `keep`.
void RemoveStale(const fs::path& folder, const std::string& prefix, const std::string& keep) {
  if (!fs::is_directory(folder)) return;
  for (const auto& item : fs::directory_iterator(folder)) {
    // The prefix ends in "_", so "android_data_" does not match files of a type whose name merely
    // starts with "data".
    std::string name = item.path().filename().string();
    if (name != keep && name.starts_with(prefix) && name.ends_with(".download")) fs::remove(item.path());
  }
}

}  // namespace

std::vector<ArchiveReport> Run(const PackOptions& options) {
  Pack pack = Collect(options);
  fs::path archives = options.out / "archives";
  std::vector<ArchiveReport> reports;
  base::Json list = base::Json::object();
  list["T"] = "";
  list["P"] = "android";
  list["BundleInfo"] = base::Json::array();
  for (std::string_view type : RootArchiveTypes()) {
    auto it = pack.Archives().find(std::string(type));
    // A type that no step filed anything under gets neither a file nor a place in the list.
    if (it == pack.Archives().end()) continue;
    // The entries only view the bytes held by pack, which must stay unchanged until the ZIP is
    // written.
    std::vector<ZipEntry> entries;
    for (const auto& [name, entry] : it->second)
      entries.push_back(ZipEntry{name, entry.bytes});
    std::string zip = WriteStoredZip(entries);
    // Taken over the ZIP before compression, so equal contents lead to the same file name on every
    // run.
    std::string hash = base::Md5Hex(zip);
    std::string prefix = "android_" + base::ToLowerAscii(type) + "_";
    std::string file = prefix + hash + ".download";
    fs::path path = archives / file;
    ArchiveReport report{std::string(type), file, false, entries.size(), 0, static_cast<int64_t>(zip.size())};
    auto existing = base::ReadFile(path);
    // The name alone does not prove the file is whole; one that was cut short fails to decode and
    // is written again.
    if (!existing || !DecodesTo(*existing, zip)) {
      std::string compressed = CompressLzmaAlone(zip);
      base::WriteFileAtomic(path, compressed);
      report.compressed = static_cast<int64_t>(compressed.size());
      report.rewritten = true;
    } else {
      report.compressed = static_cast<int64_t>(existing->size());
    }
    // Comes after the new file is in place, so a failed write does not cost the earlier one.
    RemoveStale(archives, prefix, file);
    list["BundleInfo"].push_back(base::Json{{"N", std::string(type)},
                                            {"H", hash},
                                            {"S", CheckCode(zip)},
                                            {"C", report.compressed},
                                            {"U", report.decoded}});
    reports.push_back(std::move(report));
  }
  std::string listFile = "android_bundle_info" + options.listPostfix + ".txt";
  std::string listText = list.dump(1, '\t') + "\n";
  auto oldList = base::ReadFile(archives / listFile);
  // Written only when the text differs, which leaves an unchanged list's modification time alone;
  // the resources below are treated the same way.
  if (!oldList || *oldList != listText) base::WriteFileAtomic(archives / listFile, listText);
  for (const auto& [path, bytes] : pack.Resources()) {
    fs::path target = options.out / "resources" / path;
    auto old = base::ReadFile(target);
    if (!old || *old != bytes) base::WriteFileAtomic(target, bytes);
  }
  return reports;
}

}  // namespace pack
