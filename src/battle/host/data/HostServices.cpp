/*
 * Shares one service table, built on first use so that static initializers can fill it, and gives
 * logging a fallback.
 */
#include "battle/host/data/HostServices.h"

#include <cstdio>

HostServices& HostServices::Current() {
  static HostServices services;
  return services;
}

void HostServices::Log(eLogLevel level, const std::string& text) const {
  if (log) {
    log(level, text);
  } else if (level != eLogLevel::Info) {
    std::fprintf(stderr, "%s%s\n", level == eLogLevel::Error ? "error: " : "warning: ", text.c_str());
  }
}
