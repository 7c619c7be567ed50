/*
 * Supplies the table library and the battle host with files out of a single LZMA-compressed ZIP
 * archive. The first request for a file finds the archive in its directory, inflates it into
 * memory and splits it into a map from name to bytes; later requests only look up that map. The
 * handlers installed here share it through one shared pointer. A missing or unreadable archive
 * leads to an empty map, so requests get no file instead of an error.
 */
#include "sandbox/Tables.h"

#include <lzma.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/host/data/HostAssets.h"
#include "datatables/ConfigLibInterface.h"

namespace sandbox {

namespace {

using Bytes = std::vector<uint8_t>;

// One properties byte, four bytes of dictionary size and eight bytes of uncompressed size.
constexpr size_t kLzmaHeader = 13;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr std::string_view kTablePrefix = "bytes/";

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A classic LZMA stream with its size in the header.
std::optional<Bytes> Inflate(const Bytes& compressed) {
  if (compressed.size() < kLzmaHeader) return std::nullopt;
  lzma_stream stream = LZMA_STREAM_INIT;
  // UINT64_MAX lifts the decoder's memory limit.
  if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) return std::nullopt;
  stream.next_in = compressed.data();
  stream.avail_in = compressed.size();
  Bytes out;
  std::array<uint8_t, 1 << 16> buffer;
  lzma_ret ret;
  // Each round yields at most 64 KiB: 150000 bytes arrive as 65536, 65536 and 18928. All the input
  // is present from the start, hence LZMA_FINISH, and a truncated stream ends the loop with an
  // error code.
  do {
    stream.next_out = buffer.data();
    stream.avail_out = buffer.size();
    ret = lzma_code(&stream, LZMA_FINISH);
    out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
  } while (ret == LZMA_OK);
  // Frees the decoder before the result is judged, so the failing path releases it too.
  lzma_end(&stream);
  if (ret != LZMA_STREAM_END) return std::nullopt;
  return out;
}

// Reads a little-endian number of up to four bytes: 50 4B 03 04 gives 0x04034B50. Reading past the
// end throws, so callers check the bounds first.
uint32_t Le(const Bytes& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i)
    value |= uint32_t(bytes.at(at + size_t(i))) << (8 * i);
  return value;
}

// The tables of a ZIP of stored entries, by name without their "bytes/" kind.
std::map<std::string, Bytes> TablesOf(const Bytes& zip) {
  std::map<std::string, Bytes> tables;
  size_t at = 0;
  // The walk ends at the first other signature, normally that of the central directory after the
  // last entry.
  while (at + kLocalHeaderSize <= zip.size() && Le(zip, at, 4) == kLocalHeader) {
    uint32_t size = Le(zip, at + 18, 4);
    uint32_t nameLength = Le(zip, at + 26, 2);
    uint32_t extraLength = Le(zip, at + 28, 2);
    size_t name = at + kLocalHeaderSize;
    // For a header at 0 with a 12-byte name, no extra field and 100 bytes of data, the data starts
    // at 42 and the next header at 142.
    size_t data = name + nameLength + extraLength;
    // An entry cut short ends the walk, and the tables before it are kept.
    if (data + size > zip.size()) break;
    std::string entry(zip.begin() + std::ptrdiff_t(name), zip.begin() + std::ptrdiff_t(name + nameLength));
    if (entry.starts_with(kTablePrefix))
      tables[entry.substr(kTablePrefix.size())] =
          Bytes(zip.begin() + std::ptrdiff_t(data), zip.begin() + std::ptrdiff_t(data + size));
    at = data + size;
  }
  return tables;
}

std::map<std::string, Bytes> LoadDataArchive(const std::filesystem::path& archiveDir) {
  std::error_code error;
  // With the error code, a missing directory gives an empty range instead of an exception.
  for (const auto& file : std::filesystem::directory_iterator(archiveDir, error)) {
    std::string name = file.path().filename().string();
    if (!name.starts_with("android_data_") || !name.ends_with(".download")) continue;
    std::optional<Bytes> compressed = ReadFile(file.path());
    std::optional<Bytes> zip = compressed ? Inflate(*compressed) : std::nullopt;
    // The first archive that decodes wins; one that fails is reported and the search goes on.
    if (zip) return TablesOf(*zip);
    std::cerr << "sandbox: the data archive " << name << " does not decode\n";
  }
  std::cerr << "sandbox: no data archive in " << archiveDir << ": every table reads as missing\n";
  return {};
}

}  // namespace

void UseTablesOf(const std::filesystem::path& archiveDir) {
  // Tables, step scripts and level files all come from the one data archive, read once on first use.
  auto files = std::make_shared<std::optional<std::map<std::string, Bytes>>>();
  auto find = [archiveDir, files](const std::string& name) -> const Bytes* {
    // The optional tells "not read yet" from "read, but empty", so a missing archive is searched
    // for just once.
    if (!*files) *files = LoadDataArchive(archiveDir);
    auto found = (*files)->find(name);
    return found == (*files)->end() ? nullptr : &found->second;
  };
  ConfigLib::ConfigLibInterface::BytesHandler([find](const std::string& name) -> std::optional<Bytes> {
    const Bytes* bytes = find(name);
    if (!bytes) return std::nullopt;
    return *bytes;
  });
  HostAssets::SetSources(
      [find](eHostArchive, const std::string& name) -> std::optional<std::string> {
        const Bytes* bytes = find(name);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
      },
      [find](eHostArchive, const std::string& name) -> std::optional<Bytes> {
        const Bytes* bytes = find(name);
        if (!bytes) return std::nullopt;
        return *bytes;
      });
}

}  // namespace sandbox
