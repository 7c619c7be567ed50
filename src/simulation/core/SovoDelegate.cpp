#include "simulation/core/SovoDelegate.h"

#include <typeinfo>

#include "simulation/core/SovoDebug.h"

namespace AILib {

void SovoDelegate<>::OutputException(const std::exception* e, const std::string& extra) {
  // The exception's text form is its type and message. C++ keeps no stack trace of a thrown exception, so
  // the last line, where the trace would stand, stays empty.
  const std::string exceptionText =
      e ? std::string(typeid(*e).name()) + ": " + e->what() : std::string("unknown exception");
  SovoDebug::LogError(extra + "\r\nSovoDelegate Exception:\r\n" + exceptionText + "\r\n");
}

}  // namespace AILib
