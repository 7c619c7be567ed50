#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

// zlib streams (a two-byte header, deflate data, an Adler-32 trailer), over the system zlib.

class ZlibError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A default for the largest output that outside input may inflate to.
inline constexpr size_t kDefaultMaxInflatedSize = 64u << 20;

// Level 0 to 9, or -1 for zlib's default.
std::string ZlibCompress(std::string_view bytes, int level = -1);

// Throws ZlibError on a damaged or truncated stream, on bytes after its end, and when the output would
// grow past maxSize.
std::string ZlibInflate(std::string_view stream, size_t maxSize = kDefaultMaxInflatedSize);

}  // namespace base
