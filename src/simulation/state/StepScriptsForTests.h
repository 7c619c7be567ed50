#pragma once

namespace AILib {

// Tests only: forgets the step scripts parsed so far, which a test's own loader would otherwise never see.
void ForgetStepScriptsForTests();

}  // namespace AILib
