#pragma once

#include "base/Enum.h"

namespace AILib {

// The animator states a unit's script asks for, as the number written into the animator's "Anim" parameter.
// Several names come more than once; the number after the two underscores tells them apart.
TORV_ENUM(eSovoAnimationType, int, None__0 = 0, Attack01__1 = 1, Standby__2 = 2, Idle__3 = 3, Run__4 = 4,
          Walk__5 = 5, Die__6 = 6, Skill01__7 = 7, Skill02__8 = 8, Skill03__9 = 9, Skill04__10 = 10,
          Skill05__11 = 11, Skill06__12 = 12, Skill07__13 = 13, Skill08__14 = 14, Skill09__15 = 15,
          Attack01__16 = 16, Attack02__17 = 17, Attack03__18 = 18, Attack04__19 = 19, Attack05__20 = 20,
          BlownAway_Flying__21 = 21, BlownAway_StandUp__22 = 22, BlownAway__23 = 23, Attack02__24 = 24,
          Attack03__25 = 25, Attack04__26 = 26, Attack05__27 = 27, Fly01__28 = 28, Fly02__29 = 29,
          Fly03__30 = 30, BeingHit__31 = 31, BeingHit__32 = 32, BeingHit__33 = 33, Ready__34 = 34,
          Ready__35 = 35, Ready__36 = 36, Jump__37 = 37, Jump__38 = 38, Jump__39 = 39, Block__40 = 40,
          Block__41 = 41, Block__42 = 42, Tired__43 = 43, Tired__44 = 44, Tired__45 = 45, Interrupt__46 = 46,
          Interrupt__47 = 47, Interrupt__48 = 48, Cast__49 = 49, Cast__50 = 50, Cast__51 = 51,
          BeingCriticalHit__52 = 52, BeingCriticalHit__53 = 53, BeingCriticalHit__54 = 54);

}  // namespace AILib
