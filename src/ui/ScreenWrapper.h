#pragma once

#include <cstdint>

// The screen size the game lays itself out for: the device's, unless a resolution was asked for.
class ScreenWrapper {
 public:
  static int32_t width();
  static int32_t height();
  // Asks the device for this resolution in full screen, and reports it from now on.
  static void overrideResolution(int32_t width, int32_t height);

  static inline int32_t overrideWidth = 0;
  static inline int32_t overrideHeight = 0;
};
