// Any bytes read as a table file of any layout either load or fail with a TableError (or a KeyError from a
// look-up); the reader never allocates more than the file can back, and no parser reads outside its grid.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datatables/Table.h"
#include "datatables/format/Tea.h"

using namespace ConfigLib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> plain(data, data + size);
  try {
    RawTable raw;
    raw.ReadPlain("tFuzz", plain);
    for (int r = 0; r < raw._nRows && r < 8; ++r) {
      for (int c = 0; c < raw._nColumns && c < 8; ++c) {
        try {
          raw.GetInt(r, c);
          raw.GetFloat(r, c);
          raw.GetIntArray(r, c, ',');
        } catch (const TableError&) {
        }
      }
    }
  } catch (const TableError&) {
  }

  // The same bytes as one kind of table file (picked by the last byte), enciphered so that they decipher
  // back to themselves.
  if (size == 0) return 0;
  std::uint8_t kind = data[size - 1];
  plain.resize((plain.size() + 7) / 8 * 8, 0);
  std::vector<std::uint8_t> file = TEA::encode(plain);
  RawTable::SetBytesHandler([&](const std::string&) { return std::optional(file); });
  std::span<const TableSchema> schemas = AllSchemas();
  try {
    NewTableOf(schemas[kind % schemas.size()], "tFuzz")->Load();
  } catch (const TableError&) {
  } catch (const KeyError&) {
  }
  return 0;
}
