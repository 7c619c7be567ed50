/*
 * Builds every manager of a simulation around one context, replaces the two per-level managers on
 * request, and turns the host's opaque object back into a context.
 */
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoCast.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib {

// Managers get *this while the context is still under construction, so a manager's constructor may
// touch only members declared before it.
SovoContext::SovoContext()
    : m_SovoAIDatabase(*this),
      m_SovoAIFlowManager(std::make_unique<SovoAIFlowManager>(*this)),
      m_SovoReplayManager(*this),
      m_SovoATBManager(std::make_unique<SovoATBManager>(*this)),
      m_SovoWallManager(std::make_unique<SovoWallManager>(*this)),
      m_LEManager(std::make_unique<LELoaderManager>(*this)) {}

SovoContext::~SovoContext() = default;

void SovoContext::ResetSovoWallManager() {
  // The new manager is built before the old one is destroyed; references taken earlier from
  // SovoWallManagerInstance() end here.
  m_SovoWallManager = std::make_unique<SovoWallManager>(*this);
}

void SovoContext::ResetLEManager() {
  m_LEManager = std::make_unique<LELoaderManager>(*this);
}

SovoContext& SovoContext::Convert(SovoContextObject* contextObj) {
  auto* context = SovoCast<SovoContext>(contextObj);
  if (!context) SovoDebug::Fail("not a simulation context");
  return *context;
}

}  // namespace AILib
