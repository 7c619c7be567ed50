#pragma once

#include <memory>
#include <vector>

namespace AILib {

// A lazily created process-wide instance of T (T derives from SovoSingleton<T> and has a parameterless
// constructor). ReleaseInstance makes the next Instance() create a fresh object; the released one is not
// told, and it stays alive until the process ends so that references taken earlier never dangle.
template <class T>
class SovoSingleton {
 public:
  static T& Instance() {
    if (!s_instance) s_instance = std::make_shared<T>();
    return *s_instance;
  }

  static void ReleaseInstance() {
    if (s_instance) s_released.push_back(std::move(s_instance));
  }

 protected:
  SovoSingleton() = default;

 private:
  static inline std::shared_ptr<T> s_instance;
  static inline std::vector<std::shared_ptr<T>> s_released;
};

}  // namespace AILib
