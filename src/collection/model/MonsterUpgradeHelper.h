#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

class MonsterUpgradeHelper {
 public:
  // Fills a requirement line: {0} is the amount held, red while short of the need and green once covered,
  // {1} the amount needed, in yellow.
  static void FormatRequirementString(engine::Label& text, const std::string& format, int32_t currentValue,
                                      int32_t reqCount);
  // The line FormatRequirementString shows.
  static std::string RequirementString(const std::string& format, int32_t currentValue, int32_t reqCount);
};
