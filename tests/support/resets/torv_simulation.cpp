// What the simulation keeps for the whole process: the step scripts parsed by file name.
#include "simulation/state/StepScriptsForTests.h"
#include "support/TestIsolation.h"

namespace {
const bool kRegistered = testsupport::ResetBeforeEachTest([] { AILib::ForgetStepScriptsForTests(); });
}  // namespace
