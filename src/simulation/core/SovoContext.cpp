#include "simulation/core/SovoContext.h"

#include "simulation/battle/SovoWallManager.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

SovoContext::SovoContext()
    : m_SovoAIDatabase(*this),
      m_SovoReplayManager(*this),
      m_SovoWallManager(std::make_unique<SovoWallManager>(*this)) {}

SovoContext::~SovoContext() = default;

void SovoContext::ResetSovoWallManager() {
  m_SovoWallManager = std::make_unique<SovoWallManager>(*this);
}

SovoContext& SovoContext::Convert(SovoContextObject* contextObj) {
  auto* context = dynamic_cast<SovoContext*>(contextObj);
  if (!context) SovoDebug::Fail("not a simulation context");
  return *context;
}

}  // namespace AILib
