/*
 * Runs posted completions in the order they were posted, each inside its own try so one failure
 * cannot stop the rest.
 */
#include "engine/services/CallbackQueue.h"

#include <exception>

#include "engine/scene/Log.h"

namespace engine {

void CallbackQueue::Run() {
  std::vector<std::function<void()>> running;
  // Emptying m_Pending first lets a callback Post without invalidating the iterators of the loop
  // below.
  running.swap(m_Pending);
  for (auto& callback : running) {
    try {
      callback();
    } catch (const std::exception& failure) {
      engine::LogError("A platform service's callback failed: {}", failure.what());
    } catch (...) {
      engine::LogError("A platform service's callback failed");
    }
  }
}

}  // namespace engine
