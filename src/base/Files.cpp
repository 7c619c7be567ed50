#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace base {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  const auto size = std::filesystem::file_size(path, error);
  if (!error) bytes.reserve(static_cast<size_t>(size));
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view what, int error) {
  throw FileError("cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TemporaryFile {
 public:
  TemporaryFile(std::filesystem::path path, int descriptor)
      : m_Path(std::move(path)), m_Descriptor(descriptor) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (m_Descriptor >= 0) ::close(m_Descriptor);
    if (!m_Kept) {
      std::error_code ignored;
      std::filesystem::remove(m_Path, ignored);
    }
  }

  int Descriptor() const { return m_Descriptor; }
  const std::filesystem::path& Path() const { return m_Path; }

  // Returns close's error, if any.
  int Close() {
    const int result = ::close(m_Descriptor);
    m_Descriptor = -1;
    return result == 0 ? 0 : errno;
  }
  void Keep() { m_Kept = true; }

 private:
  std::filesystem::path m_Path;
  int m_Descriptor;
  bool m_Kept = false;
};

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;  // the rename has happened; syncing the folder is only for durability
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  static std::atomic<unsigned> s_Counter{0};
  const std::filesystem::path folder = path.parent_path();
  std::error_code error;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
    if (error) Fail(folder, "create the folder", error.value());
  }
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++);
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, mode);
  if (descriptor < 0) Fail(path, "write", errno);
  TemporaryFile file(temporary, descriptor);

  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail(path, "write", errno);
    }
    written += static_cast<size_t>(count);
  }
  if (::fsync(descriptor) != 0) Fail(path, "write", errno);
  if (const int closeError = file.Close()) Fail(path, "write", closeError);
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(path, "replace", errno);
  file.Keep();
  SyncFolder(folder);
}

}  // namespace base
