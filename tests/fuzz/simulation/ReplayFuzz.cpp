// A replay text comes from another player: whatever it holds, cut or damaged, playing it reaches its end or
// fails with the library's assertion. Any other exception, a crash or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/simulation/StandInSteps.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using namespace AILib;

// Long runs of ticks are legal; a bounded number of steps keeps each input quick.
constexpr int kMaxSteps = 300;

void InstallHost() {
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  fuzz::InstallStandInSteps(facade);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (InstallHost(), true);
  (void)installed;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<SovoContextObject> context = SovoAILibInterface::CreateContext();
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  try {
    facade.StartReplay(context.get(), text);
    for (int step = 0; step < kMaxSteps && !facade.HasReplayStreamReachedEnd(context.get()); ++step)
      facade.UpdateReplay(context.get());
  } catch (const SovoAssertException&) {
  }
  return 0;
}
