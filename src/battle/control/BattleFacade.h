#pragma once

#include "simulation/facade/SovoAILibInterface.h"

// The simulation's facade, which the battle's controllers ask for what the battle holds.
inline AILib::SovoAILibInterface& Facade() {
  return AILib::SovoAILibInterface::Instance();
}
