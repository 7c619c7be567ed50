/*
 * Turns an awakening level into the skill and slot counts before and after it, and lays one such
 * count out on its labels.
 */
#include "collection/ui/upgrade/AwakenUnlocks.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/UIText.h"

std::optional<AwakenUnlock> AwakenUnlockFrom(int32_t awakenLevel) {
  // The row is the awakening level, skills first and slots second: level 1 gives skills "1" to
  // "2(+1)" and slots "1" alone.
  static const std::array<AwakenUnlock, 4> kRows{{
      {{"1", "", false}, {"0", "1(+1)", true}},
      {{"1", "2(+1)", true}, {"1", "", false}},
      {{"2", "", false}, {"1", "2(+1)", true}},
      {{"2", "", false}, {"2", "3(+1)", true}},
  }};
  if (awakenLevel < 0 || awakenLevel >= static_cast<int32_t>(kRows.size())) return std::nullopt;
  return kRows[static_cast<size_t>(awakenLevel)];
}

void ShowAwakenCount(const AwakenCount& count, engine::Label* prev, engine::Label* next,
                     engine::UIImage* greaterThan) {
  if (prev) {
    ShowText(prev, count.prev);
    prev->SetAlignment(count.showNext ? engine::TextAnchor::eMiddleLeft : engine::TextAnchor::eMiddleCenter);
  }
  if (next) {
    ShowText(next, count.next);
    next->Object().SetActive(count.showNext);
  }
  if (greaterThan) greaterThan->Object().SetActive(count.showNext);
}
