#pragma once

#include <functional>
#include <memory>

namespace AILib {

// A parameterless callback of the battle rules. It keeps its identity, so that a list that must not hold the
// same callback twice (a task's end callbacks) can tell two handles of one callback apart from two callbacks.
using Action = std::shared_ptr<const std::function<void()>>;

inline Action MakeAction(std::function<void()> callback) {
  return std::make_shared<const std::function<void()>>(std::move(callback));
}

}  // namespace AILib
