#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Completions that a service reports later, from its Update, rather than inside the call that asked.
class CallbackQueue {
 public:
  void Post(std::function<void()> callback) { m_Pending.push_back(std::move(callback)); }
  // Runs what was posted before this call; what those callbacks post waits for the next Run. A callback
  // that throws is logged and the others still run.
  void Run();
  size_t Size() const { return m_Pending.size(); }
  void Clear() { m_Pending.clear(); }

 private:
  std::vector<std::function<void()>> m_Pending;
};

}  // namespace engine
