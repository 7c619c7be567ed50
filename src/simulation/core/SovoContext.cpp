#include "simulation/core/SovoContext.h"

#include "simulation/core/SovoDebug.h"

namespace AILib {

SovoContext& SovoContext::Convert(SovoContextObject* contextObj) {
  auto* context = dynamic_cast<SovoContext*>(contextObj);
  if (!context) SovoDebug::Fail("not a simulation context");
  return *context;
}

}  // namespace AILib
