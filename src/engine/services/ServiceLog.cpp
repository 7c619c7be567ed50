#include "engine/services/ServiceLog.h"

#include <cstdio>

namespace engine::detail {

void WriteServiceLog(ServiceLogLevel level, std::string_view text) {
  // PENDING(scene): write through the engine's log once it has landed; until then warnings go to stderr.
  if (level == ServiceLogLevel::eInfo) return;
  std::fprintf(stderr, "%s %.*s\n",
               level == ServiceLogLevel::eError ? "error:" : "warning:", static_cast<int>(text.size()),
               text.data());
}

}  // namespace engine::detail
