#pragma once

#include <cstdint>
#include <memory>

class MonsterInfo;

// The same monster (level, skills, trainer cards, awaken level) at another star count, with its stats
// computed as for any monster: the evolve screens show it beside the real one.
std::shared_ptr<MonsterInfo> MonsterWithStars(const MonsterInfo& monster, int32_t stars);
