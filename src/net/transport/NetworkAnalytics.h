#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The network's analytics events, sent through the platform's analytics service when one is installed.
namespace NetworkAnalytics {

using Pairs = std::vector<std::pair<std::string, std::string>>;

void SetEvent(std::string_view name, const Pairs& pairs);

}  // namespace NetworkAnalytics
