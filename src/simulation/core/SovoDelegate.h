#pragma once

#include <exception>
#include <functional>
#include <string>

#include "simulation/core/SovoArgText.h"

namespace AILib {

template <class... Args>
class SovoDelegate;

// The common base of the callback wrappers: the report of a handler that failed.
template <>
class SovoDelegate<> {
 public:
  virtual ~SovoDelegate() = default;

  // Logs one error: the arguments' text, then the exception's.
  static void OutputException(const std::exception* e, const std::string& extra);
};

// The wrapper through which the library calls every callback that the host installs per unit or per
// context. Whatever the handler throws is caught and logged with the arguments that were passed, and the
// simulation carries on; a missing handler fails inside the guard the same way.
template <class T1, class... Rest>
class SovoDelegate<T1, Rest...> : public SovoDelegate<> {
 public:
  using Handler = std::function<void(T1, Rest...)>;

  explicit SovoDelegate(Handler handler) : m_Handler(std::move(handler)) {}

  // The four-argument wrapper (the trajectory callback) only holds its handler.
  void CallDelegate(const T1& arg1, const Rest&... rest) const requires(sizeof...(Rest) != 3) {
    try {
      m_Handler(arg1, rest...);
    } catch (const std::exception& e) {
      OutputException(&e, ArgumentText(arg1, rest...));
    } catch (...) {
      OutputException(nullptr, ArgumentText(arg1, rest...));
    }
  }

  const Handler& GetHandler() const { return m_Handler; }

 private:
  // Each argument's text, separated by one tab.
  static std::string ArgumentText(const T1& arg1, const Rest&... rest) {
    std::string text = SovoArgText(arg1);
    ((text += '\t', text += SovoArgText(rest)), ...);
    return text;
  }

  Handler m_Handler;
};

}  // namespace AILib
