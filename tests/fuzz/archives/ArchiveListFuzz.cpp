// The archive list comes from the content server: any text is read into records or refused with
// base::JsonError or std::invalid_argument, and a record a type is given has a hash that may go into a
// file name and sizes that are not negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "app/archives/ArchiveList.h"
#include "base/Json.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Info4Json list = ParseArchiveList(text);
    for (const BundleInfo4Json& record : list.BundleInfo) {
      Check(record.C >= 0 && record.U >= 0);
      const BundleInfo4Json* chosen = list.GetBundle(record.N);
      if (!chosen) {
        Check(!IsUsableArchiveHash(record.H));
        continue;
      }
      Check(chosen->N == record.N && IsUsableArchiveHash(chosen->H));
      Check(chosen->H.find_first_of("/\\.") == std::string::npos);
    }
  } catch (const base::JsonError&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
