#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace platform {

// No display, no GL ES 3.0, or a window the system refused: the text is one line for the player.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Torv";
  int width = 1280;  // in the desktop's units; the drawable may have more pixels on a dense screen
  int height = 720;
  bool hidden = false;
  int samples = 4;
};

// The game's window with its GL ES 3.0 context and its device. It turns the system's events into the
// engine's input layer and keeps the engine's idea of the screen size and density up to date.
class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the waiting events to the input layer; false once the player closed the window.
  bool PumpEvents();
  // Shows the frame the device drew, synchronised as the quality settings ask.
  void Present();

  // Blanks waited for at each present, as the driver reports it (0 where it cannot tell).
  int SwapInterval() const;
  int DrawableWidth() const;
  int DrawableHeight() const;
  SDL_Window* Handle() const { return m_Window; }

  std::function<void(bool focused)> onFocusChanged;

 private:
  Window() = default;
  void UpdateScreen();
  void ApplySwapInterval();

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  int m_SwapInterval = -1;  // none set yet
};

}  // namespace platform
