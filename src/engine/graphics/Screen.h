#pragma once

namespace engine {

// The size the frame is drawn at, in pixels. On a desktop the window keeps its size when the game asks for a
// "full-screen resolution": the request becomes a render scale, and the frame is drawn smaller and stretched.
class Screen {
 public:
  // Drawn pixels: the window's drawable size times the render scale.
  static int Width();
  static int Height();
  // Never 0: a display that reports none counts as a phone's, 96 for every 720 pixels of the screen's shorter
  // side (96 at 1280 x 720, 144 at 2560 x 1080).
  static float Dpi();
  static float RenderScale();

  // A phone would switch its display mode; here the height asks for a scale of the window, 0.25 to 1.
  static void SetResolution(int width, int height, bool fullScreen);

  // Set by the window.
  static void SetWindowPixels(int width, int height);
  // 0 (or anything not a positive number) says the display reports none.
  static void SetDpi(float dpi);
  static int WindowWidth();
  static int WindowHeight();

 private:
  static void Refresh();
};

}  // namespace engine
