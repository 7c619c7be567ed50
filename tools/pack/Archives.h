#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// The archive types that have files of their own, in the order the client walks them.
std::span<const std::string_view> RootArchiveTypes();

struct ZipEntry {
  std::string name;  // "<kind>/<name>"
  std::string_view bytes;
};

// A ZIP of stored (uncompressed) entries in the given order, with fixed times, so the same entries give the
// same bytes. Names are marked as UTF-8. Throws std::length_error past the sizes a plain ZIP can state.
std::string WriteStoredZip(const std::vector<ZipEntry>& entries);

// The classic LZMA stream: the properties byte, the dictionary size, the decoded size as a little-endian
// 64-bit number (the real size, never the "unknown" marker), then the coded data without an end marker.
std::string CompressLzmaAlone(std::string_view bytes);

// Whether `compressed` is such a stream that announces the size of `decoded` and decodes to exactly it, with
// nothing after its data.
bool DecodesTo(std::string_view compressed, std::string_view decoded);

// The check code of a decoded archive: the sum of b[i] * 31^i over its bytes, modulo 2^32.
uint32_t CheckCode(std::string_view bytes);

}  // namespace pack
