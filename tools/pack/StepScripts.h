#pragma once

#include <string>
#include <string_view>

namespace pack {

// Step scripts are written as text a person can read and packed into the one-line form the simulation
// parses. A source holds one block a state: the state's name alone on a line, then its steps, indented, one
// a line: the delay in seconds after the previous step, the command's name and its parameters as
// name=value. "path=N" puts the step on branch N of a Random step. Enumerated parameters (brain, state, the
// branch thresholds) may be given by name. '#' starts a comment.
//
//   Init
//     0    UseBrain brain=ATBMonster
//     0    UsePrefab prefab=mon_slime
//   ATB_Ready_Movement
//     0    LoopStart
//     0    PlayAnimation anim=walk
//     0.6  Loop
//
// Throws PackError naming the source and line on an unknown state, command or parameter, a value that is
// not of its parameter's kind, a state given twice, a walk that never loops, a flight that loops and a
// LaunchAmmo step (the simulation cannot run one).
std::string TranslateStepScript(std::string_view text, const std::string& source);

}  // namespace pack
