/*
 * Reads ZIP archives through libzip and looks their entries up by kind and name. OpenFile and
 * OpenMemory end in Index, which walks the table of contents once and fills m_Entries, in archive
 * order, and m_ByPath, which maps a full path to a position in it. Contains and Read go through
 * Find, while List and Entries walk m_Entries. Unload drops all of this, after which lookups find
 * nothing and listings are empty.
 */
#include "platform/ZipArchive.h"

#include <zip.h>

#include <algorithm>

#include "engine/scene/Log.h"

namespace platform {

namespace {

// The header holds the handle as void*, so its users need not include zip.h.
zip_t* Zip(void* handle) {
  return static_cast<zip_t*>(handle);
}

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied before the error is finished, because the text belongs to it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Rebuilds the key that Index stored: "ui" and "icons/a.png" give "ui/icons/a.png".
std::string PathOf(std::string_view kind, std::string_view name) {
  std::string path(kind);
  path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

ZipArchive::ZipArchive(void* zip, std::string name, std::string bytes)
    : m_Zip(zip), m_Name(std::move(name)), m_Bytes(std::move(bytes)) {}

ZipArchive::~ZipArchive() {
  Unload();
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& path) {
  // libzip takes an empty file for an empty archive; here it is what an interrupted write leaves behind.
  std::error_code sizeError;
  // If the size cannot be read, as for a missing file, zip_open goes ahead and supplies the reason
  // for the log.
  if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError) {
    engine::LogWarning("Cannot open the archive {}: the file is empty", path.string());
    return nullptr;
  }
  int code = 0;
  // ZIP_CHECKCONS makes libzip compare the table of contents with the entries' own headers and
  // refuse an archive where they disagree.
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    engine::LogWarning("Cannot open the archive {}: {}", path.string(), ErrorText(code));
    return nullptr;
  }
  // The archive owns the handle from here on, so a failing Index closes it through the destructor.
  std::unique_ptr<ZipArchive> archive(new ZipArchive(zip, path.filename().string(), {}));
  if (!archive->Index()) return nullptr;
  return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(std::string bytes, std::string_view name) {
  if (bytes.empty()) {
    engine::LogWarning("Cannot open the archive {} from memory: there are no bytes", name);
    return nullptr;
  }
  // The bytes move into the archive before libzip sees them, because the source keeps a pointer to
  // them and moving a short string would change its address.
  std::unique_ptr<ZipArchive> archive(new ZipArchive(nullptr, std::string(name), std::move(bytes)));
  zip_error_t error;
  zip_error_init(&error);
  // The archive keeps the bytes for as long as the source reads them.
  zip_source_t* source =
      zip_source_buffer_create(archive->m_Bytes.data(), archive->m_Bytes.size(), 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!zip) {
    engine::LogWarning("Cannot open the archive {} from memory: {}", archive->m_Name,
                       zip_error_strerror(&error));
    // An opened archive takes the source over; after a failure it is still ours to free.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  archive->m_Zip = zip;
  if (!archive->Index()) return nullptr;
  return archive;
}

// An entry that cannot be read makes the whole archive fail, while a badly named or repeated one
// is only left out with a warning.
bool ZipArchive::Index() {
  const zip_int64_t count = zip_get_num_entries(Zip(m_Zip), 0);
  if (count < 0) {
    engine::LogWarning("Cannot list the archive {}", m_Name);
    return false;
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Zip(m_Zip), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME)) {
      engine::LogWarning("Cannot read entry {} of the archive {}", i, m_Name);
      return false;
    }
    const std::string path = stat.name;
    if (!path.empty() && path.back() == '/') continue;  // a folder
    // Only the first slash divides: "ui/icons/a.png" is kind "ui" and name "icons/a.png". A path
    // without a slash, or one that starts with it, has no kind.
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
      engine::LogWarning("The archive {} holds \"{}\", which is not named kind/name; it is left out", m_Name,
                         path);
      continue;
    }
    if (m_ByPath.contains(path)) {
      engine::LogWarning("The archive {} holds \"{}\" twice; the first one counts", m_Name, path);
      continue;
    }
    Entry entry;
    entry.info.kind = path.substr(0, slash);
    entry.info.name = path.substr(slash + 1);
    // A size the archive does not state counts as 0, and Read then accepts the entry only if it
    // really is empty.
    entry.info.size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<int64_t>(stat.size) : 0;
    // libzip's own number, which differs from the position in m_Entries once a folder or another
    // entry has been skipped.
    entry.index = static_cast<uint64_t>(i);
    // The size before the push is the position the entry is about to take.
    m_ByPath.emplace(path, m_Entries.size());
    m_Entries.push_back(std::move(entry));
  }
  return true;
}

// The pointer goes into m_Entries and holds until Unload clears it.
const ZipArchive::Entry* ZipArchive::Find(std::string_view kind, std::string_view name) const {
  auto it = m_ByPath.find(PathOf(kind, name));
  return it == m_ByPath.end() ? nullptr : &m_Entries[it->second];
}

bool ZipArchive::Contains(std::string_view kind, std::string_view name) const {
  return m_Zip && Find(kind, name) != nullptr;
}

// Gives the whole entry or nothing: a short, overlong or corrupt one is logged and yields nullopt,
// never partial bytes.
std::optional<std::string> ZipArchive::Read(std::string_view kind, std::string_view name) {
  const Entry* entry = m_Zip ? Find(kind, name) : nullptr;
  if (!entry) return std::nullopt;
  // The limit is 1 << 30, or 1073741824 bytes; an entry of exactly that size is still read.
  if (entry->info.size > kMaxEntryBytes) {
    engine::LogWarning("The archive {} entry {} claims {} bytes; it is not read", m_Name, PathOf(kind, name),
                       entry->info.size);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(Zip(m_Zip), entry->index, 0);
  if (!file) {
    engine::LogWarning("Cannot read {} from the archive {}: {}", PathOf(kind, name), m_Name,
                       zip_strerror(Zip(m_Zip)));
    return std::nullopt;
  }
  // The listed size is the archive's word only: the bytes grow as they really come, so an entry that claims
  // far more than it holds costs no more memory than it holds.
  const size_t listed = static_cast<size_t>(entry->info.size);
  std::string bytes;
  bytes.reserve(std::min(listed, kReadPieceBytes));
  zip_int64_t got = 0;
  size_t filled = 0;
  // A read may bring less than was asked for, so filled advances by what came. With full reads an
  // entry of 2.5 MiB takes three rounds: 1, 1 and 0.5 MiB.
  while (filled < listed) {
    const size_t piece = std::min(listed - filled, kReadPieceBytes);
    bytes.resize(filled + piece);
    if ((got = zip_fread(file, bytes.data() + filled, piece)) <= 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  // One more read past the end lets libzip check the entry's checksum.
  char extra = 0;
  // At a proper end this gives 0; a wrong checksum gives a negative value, and data beyond the
  // listed size gives 1. After an earlier error it is skipped, so that the error stands.
  if (got >= 0) got = zip_fread(file, &extra, 1);
  // Taken before zip_fclose, which frees the file and its error text.
  const std::string failure = got != 0 ? zip_file_strerror(file) : std::string();
  zip_fclose(file);
  if (got != 0 || filled != listed) {
    engine::LogWarning("The archive {} entry {} is damaged{}{}", m_Name, PathOf(kind, name),
                       failure.empty() ? "" : ": ", failure);
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> ZipArchive::List(std::string_view kind) const {
  std::vector<std::string> names;
  if (!m_Zip) return names;
  for (const Entry& entry : m_Entries) {
    if (entry.info.kind == kind) names.push_back(entry.info.name);
  }
  return names;
}

std::vector<engine::ArchiveEntry> ZipArchive::Entries() const {
  std::vector<engine::ArchiveEntry> entries;
  if (!m_Zip) return entries;
  for (const Entry& entry : m_Entries)
    entries.push_back(entry.info);
  return entries;
}

// zip_discard closes without writing anything and must come before the bytes are released, as an
// archive opened from memory still reads from them. Calling this again, as the destructor does,
// finds nothing left to close.
void ZipArchive::Unload() {
  if (m_Zip) zip_discard(Zip(m_Zip));
  m_Zip = nullptr;
  m_Entries.clear();
  m_ByPath.clear();
  // Swapping with an empty string gives the memory back, where clear() could keep it.
  std::string().swap(m_Bytes);
}

}  // namespace platform
