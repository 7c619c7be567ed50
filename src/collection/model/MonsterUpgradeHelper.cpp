/*
 * Builds rich-text requirement lines by wrapping both amounts in colour tags before they go into
 * the caller's format.
 */
#include "collection/model/MonsterUpgradeHelper.h"

#include "base/Format.h"
#include "engine/ui/Label.h"

namespace {

std::string Coloured(const char* colour, int32_t value) {
  return std::string("<color=\"") + colour + "\">" + std::to_string(value) + "</color>";
}

}  // namespace

std::string MonsterUpgradeHelper::RequirementString(const std::string& format, int32_t currentValue,
                                                    int32_t reqCount) {
  // Holding exactly the need counts as covered: 5 of 5 is green, 4 of 5 is red.
  const char* held = currentValue < reqCount ? "red" : "#2df129";
  return base::Format(format, Coloured(held, currentValue), Coloured("yellow", reqCount));
}

void MonsterUpgradeHelper::FormatRequirementString(engine::Label& text, const std::string& format,
                                                   int32_t currentValue, int32_t reqCount) {
  text.SetText(RequirementString(format, currentValue, reqCount));
}
