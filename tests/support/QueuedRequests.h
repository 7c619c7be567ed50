#pragma once

#include <vector>

#include "net/transport/NetworkEngine.h"

namespace testsupport {

// The requests of that kind waiting in the network engine's queue, oldest first.
template <class C>
std::vector<C*> QueuedRequests() {
  std::vector<C*> found;
  for (const auto& request : NetworkEngine::instance().TorvRequests())
    if (auto* command = dynamic_cast<C*>(request.get())) found.push_back(command);
  return found;
}

// The newest request of that kind waiting in the queue, or null when none waits.
template <class C>
C* LastQueued() {
  const std::vector<C*> found = QueuedRequests<C>();
  return found.empty() ? nullptr : found.back();
}

}  // namespace testsupport
