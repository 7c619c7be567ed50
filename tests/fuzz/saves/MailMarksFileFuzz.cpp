// Any bytes in the read-mail marks give the user id, the declared count and no more ids than either the
// count or the file holds; what was read writes back to a complete file of the same ids.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "shop/mail/MailMarksFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<mailmarks::Contents> read = mailmarks::Read(bytes);
  Check(read.has_value() == (size >= 8));
  if (!read) return 0;
  Check(read->ids.size() <= (size - 8) / 4);
  Check(read->declaredCount < 0 ? read->ids.empty() : read->ids.size() <= size_t(read->declaredCount));
  const std::optional<mailmarks::Contents> again = mailmarks::Read(mailmarks::Write(read->uid, read->ids));
  Check(again && again->Complete() && again->uid == read->uid && again->ids == read->ids);
  return 0;
}
