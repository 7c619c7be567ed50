/*
 * Opens an SDL window with an OpenGL ES 3 context, installs the engine's graphics device on it and
 * turns SDL's events into engine input. Setup runs in a fixed order, each step resting on the one
 * before: video, GL attributes, window, context, device; a step that fails on the way to the
 * context ends in a WindowError. From then on PumpEvents empties the event queue and Present swaps
 * the buffers. UpdateScreen hands the drawable's size and density to engine::Screen, and
 * PumpEvents scales pointer positions by that same size. The destructor takes things down in
 * reverse.
 */
#include "platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "platform/ImageCodec.h"
#include "platform/TextRaster.h"
#include "platform/gl/GlDevice.h"

namespace platform {
namespace {

using engine::Key;

constexpr int kMostBlanksPerFrame = 4;

// SDL and driver messages may span lines, while a WindowError promises a single line for the
// player.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Works on keycodes, which follow the keyboard layout, so eA is the key that types an a wherever
// it sits. Left and right modifiers fold into one key, and Android's back button counts as Escape.
// Keys without a match give eNone, which PumpEvents drops.
Key KeyFrom(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::eEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::eReturn;
    case SDLK_BACKSPACE:
      return Key::eBackspace;
    case SDLK_DELETE:
      return Key::eDelete;
    case SDLK_TAB:
      return Key::eTab;
    case SDLK_SPACE:
      return Key::eSpace;
    case SDLK_LEFT:
      return Key::eLeft;
    case SDLK_RIGHT:
      return Key::eRight;
    case SDLK_UP:
      return Key::eUp;
    case SDLK_DOWN:
      return Key::eDown;
    case SDLK_HOME:
      return Key::eHome;
    case SDLK_END:
      return Key::eEnd;
    case SDLK_PAGEUP:
      return Key::ePageUp;
    case SDLK_PAGEDOWN:
      return Key::ePageDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::eShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::eControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::eAlt;
    case SDLK_a:
      return Key::eA;
    case SDLK_c:
      return Key::eC;
    case SDLK_m:
      return Key::eM;
    case SDLK_t:
      return Key::eT;
    case SDLK_v:
      return Key::eV;
    case SDLK_x:
      return Key::eX;
    case SDLK_z:
      return Key::eZ;
    case SDLK_F1:
      return Key::eF1;
    case SDLK_F12:
      return Key::eF12;
    default:
      return Key::eNone;
  }
}

// Takes the window as void* because the graphics device is given this function together with the
// window pointer, and so can ask for the size without knowing SDL's type.
std::pair<int, int> Drawable(void* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
  return {w, h};
}

// One non-empty variable is enough to go on. A variable that is set but empty counts as not set.
bool NoDisplayNamed() {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // Fingers arrive as fingers; the input layer lets the first one drive the mouse itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Nor does the mouse arrive as a finger as well, so a click reaches the input layer once.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this when it creates an X11 window, so it has to be set before that; "0" leaves the
  // desktop's compositor running.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // With nothing naming a display SDL would fall back to drawing off screen, into a window nobody sees.
  // Tests and the scripted player ask for that driver by name.
  if (NoDisplayNamed())
    throw WindowError("Torv needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY)");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowError(
        OneLine("Torv needs a display, and none could be opened: " + std::string(SDL_GetError())));
  }
  // SDL applies these attributes when it creates the window and the context, so they must come
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // The device draws into buffers of its own.

  // Made as soon as video is up, so that every throw below runs the destructor, which frees what
  // exists so far and shuts the video subsystem down again.
  auto window = std::unique_ptr<Window>(new Window());
  // Without ALLOW_HIGHDPI the drawable would have only as many pixels as the window has points,
  // and a dense screen would show a blurred picture.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window->m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
  if (!window->m_Window) {
    throw WindowError(OneLine("Torv could not open its window: " + std::string(SDL_GetError())));
  }
  window->m_Context = SDL_GL_CreateContext(window->m_Window);
  if (!window->m_Context) {
    throw WindowError(OneLine("Torv needs OpenGL ES 3.0, which this display does not offer: " +
                              std::string(SDL_GetError())));
  }
  // glGetString below answers only for a current context, and the device needs one too.
  SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
  int major = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // The major number alone does not prove ES: a desktop context reporting "4.6" passes the first
  // test but lacks the "OpenGL ES 3" text. A string such as "OpenGL ES 3.2" passes both.
  if (major < 3 || !version || !std::strstr(version, "OpenGL ES 3")) {
    throw WindowError(OneLine(std::string("Torv needs OpenGL ES 3.0; this display offers ") +
                              (version ? version : "none")));
  }
  InstallImageCodec();
  InstallTextRaster();
  engine::GraphicsDevice::Install(
      std::make_unique<gl::GlDevice>(&Drawable, window->m_Window, options.samples));
  // Done once here so that the screen size and swap interval are in place for the first frame,
  // before any event has arrived.
  window->UpdateScreen();
  window->ApplySwapInterval();
  // SDL sends SDL_TEXTINPUT events only while text input is started.
  SDL_StartTextInput();
  return window;
}

// The engine gives up its device while the GL context still exists; only then do the context, the
// window and the video subsystem go. After a failed Open the pointers may still be null and are
// skipped.
Window::~Window() {
  engine::GraphicsDevice::Install(nullptr);
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
  return Drawable(m_Window).first;
}
int Window::DrawableHeight() const {
  return Drawable(m_Window).second;
}

// The size goes to the engine in drawable pixels, the density in dots per inch of those pixels.
// With a drawable 2560 wide, a window 1280 points wide and a display reporting 96, density is 2
// and the engine gets 192.
void Window::UpdateScreen() {
  auto [w, h] = Drawable(m_Window);
  engine::Screen::SetWindowPixels(w, h);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(m_Window);
  // Where the display cannot be found or gives no figure, the engine is told 0 dots per inch.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
  int points = 0;
  SDL_GetWindowSize(m_Window, &points, nullptr);
  // A dense screen reports the desktop's dots; the drawable's pixels per point scale them up.
  float density = points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f;
  engine::Screen::SetDpi(ddpi * density);
}

// Mouse events carry pointer id -1 and fingers an id of zero or more, so the two never mix.
bool Window::PumpEvents() {
  using namespace engine::input;
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(m_Window, &points, &pointsHigh);
  // Window points to drawn pixels, from the bottom left.
  auto toScreen = [&](float x, float y) {
    // With a 1280x720 window on a 2560x1440 screen both scales are 2, so the point (100, 20) from
    // the top left becomes (200, 1400) from the bottom left. The max keeps a window of no size
    // from dividing by zero.
    float sx = static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, points));
    float sy = static_cast<float>(engine::Screen::Height()) / static_cast<float>(std::max(1, pointsHigh));
    return glm::vec2(x * sx, (static_cast<float>(pointsHigh) - y) * sy);
  };
  // SDL gives fingers as fractions of the window with y downwards: 0.25 from the top of a screen
  // 1440 high becomes 1080 from the bottom.
  auto fingerToScreen = [&](float nx, float ny) {
    return glm::vec2(nx * static_cast<float>(engine::Screen::Width()),
                     (1.0f - ny) * static_cast<float>(engine::Screen::Height()));
  };
  // SDL counts the middle button as 2 and the right one as 3; here right is 1 and middle 2. All
  // further buttons share 3.
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 3;
  };

  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on, so events queued behind the quit are still delivered before the caller
        // sees false.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          // Moving to another display can change the density even when the size stays the same.
          UpdateScreen();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocusChanged) {
          onFocusChanged(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // A button let go over another window may never be reported here, so the left one is
          // released at its last position before the callback runs, and no drag stays stuck.
          engine::Input::Feed(PointerUp{-1, engine::Input::MousePosition(), 0});
          if (onFocusChanged) onFocusChanged(false);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes out of touches are skipped, since the finger cases below
        // already report them.
        if (e.button.which != SDL_TOUCH_MOUSEID) {
          engine::Input::Feed(
              PointerDown{-1, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          button(e.button.button)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) {
          engine::Input::Feed(
              PointerUp{-1, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                        button(e.button.button)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          engine::Input::Feed(
              PointerMove{-1, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        }
        break;
      case SDL_MOUSEWHEEL: {
        // With a flipped wheel SDL reports the values with opposite sign; the factor turns them
        // back, so one turn of the wheel has one meaning.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        engine::Input::Feed(Wheel{{e.wheel.preciseX * flip, e.wheel.preciseY * flip}});
        break;
      }
      case SDL_FINGERDOWN:
        // SDL's finger ids are 64 bits wide. The mask keeps the low 31, so the result fits an int
        // and cannot be the mouse's -1.
        engine::Input::Feed(PointerDown{static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                                        fingerToScreen(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERMOTION:
        engine::Input::Feed(PointerMove{static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                                        fingerToScreen(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERUP:
        engine::Input::Feed(PointerUp{static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                                      fingerToScreen(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_KEYDOWN:
        if (Key key = KeyFrom(e.key.keysym.sym); key != Key::eNone) {
          engine::Input::Feed(KeyDown{key, e.key.repeat != 0});
        }
        // The left control key is reported twice, as eControl above and as eLeftControl here; its
        // release below does the same.
        if (e.key.keysym.sym == SDLK_LCTRL)
          engine::Input::Feed(KeyDown{Key::eLeftControl, e.key.repeat != 0});
        break;
      case SDL_KEYUP:
        if (Key key = KeyFrom(e.key.keysym.sym); key != Key::eNone) engine::Input::Feed(KeyUp{key});
        if (e.key.keysym.sym == SDLK_LCTRL) engine::Input::Feed(KeyUp{Key::eLeftControl});
        break;
      case SDL_TEXTINPUT:
        engine::Input::Feed(Text{e.text.text});
        break;
      default:
        break;
    }
  }
  return open;
}

// Called at each present, but reaches the driver only when the setting has changed; the initial -1
// lets the first call through, as wanted is never negative. A vSyncCount of 9 is clamped to 4.
void Window::ApplySwapInterval() {
  int wanted = std::clamp(engine::QualitySettings::Current().vSyncCount, 0, kMostBlanksPerFrame);
  if (wanted == m_SwapInterval) return;
  // Keeps the wish and not what the driver accepted, so a refused value is not tried again every
  // frame.
  m_SwapInterval = wanted;
  // Not every driver waits for more than one blank; one is the nearest it offers.
  if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
}

// Asks the driver, so after a fallback this can be 1 while m_SwapInterval holds 3.
int Window::SwapInterval() const {
  return SDL_GL_GetSwapInterval();
}

void Window::Present() {
  // Before the swap, so a changed setting already holds for this frame.
  ApplySwapInterval();
  SDL_GL_SwapWindow(m_Window);
}

}  // namespace platform
