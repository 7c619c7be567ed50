#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

// What the next awakening unlocks, as the awaken screen and its summary show it: for active skills and for
// trainer-card slots the count now, the count after ("2(+1)") and whether the after is shown at all.
struct AwakenCount {
  std::string prev;
  std::string next;
  bool showNext = false;
};
struct AwakenUnlock {
  AwakenCount skills;
  AwakenCount slots;
};

// For a monster at `awakenLevel` (0 to 3); absent from 4 on, where the counts stay as they are.
std::optional<AwakenUnlock> AwakenUnlockFrom(int32_t awakenLevel);

// Puts one count on its labels: the next value and the greater-than sign only when shown, the count now
// beside them (left) or alone in the middle.
void ShowAwakenCount(const AwakenCount& count, engine::Label* prev, engine::Label* next,
                     engine::UIImage* greaterThan);
