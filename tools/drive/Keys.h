#pragma once

#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace drive {

// The keys a script can press, by the name written on them ("Escape", "Return", "A", "F1").
std::optional<engine::Key> KeyByName(std::string_view name);

}  // namespace drive
