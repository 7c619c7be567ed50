#pragma once

// A facing shorter than this on both axes has no direction, and an agent keeps the one it had.
inline constexpr float kNoFacing = 0.001f;
