#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// The keys the game reads. Letters and digits are for shortcuts and text editing; typed text comes as text.
enum class Key : uint8_t {
  eNone,
  eEscape,
  eReturn,
  eBackspace,
  eDelete,
  eTab,
  eSpace,
  eLeft,
  eRight,
  eUp,
  eDown,
  eHome,
  eEnd,
  ePageUp,
  ePageDown,
  eShift,
  eControl,
  // The left Control key alone; it is down as eControl too.
  eLeftControl,
  eAlt,
  eA,
  eC,
  eM,
  eT,
  eV,
  eX,
  eZ,
  eF1,
  eF12,
  eCount
};

enum class TouchPhase : uint8_t { eBegan, eMoved, eStationary, eEnded, eCanceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::eBegan;
};

// Raw events as the window (or a test's finger) delivers them. Positions are drawn pixels from the bottom
// left; a finger is told apart by its id, the mouse is finger -1.
namespace input {
struct PointerDown {
  int id;
  glm::vec2 position;
  int button = 0;
};
struct PointerMove {
  int id;
  glm::vec2 position;
};
struct PointerUp {
  int id;
  glm::vec2 position;
  int button = 0;
};
struct Wheel {
  glm::vec2 delta;
};
struct KeyDown {
  Key key;
  bool repeat = false;
};
struct KeyUp {
  Key key;
};
struct Text {
  std::string utf8;
};
}  // namespace input
using InputEvent = std::variant<input::PointerDown, input::PointerMove, input::PointerUp, input::Wheel,
                                input::KeyDown, input::KeyUp, input::Text>;

// The state of the keys, the mouse and the fingers for this frame. Events queue up between frames and are
// applied by `BeginFrame`; a button pressed and let go between two frames is down in one frame and up in the
// next, so no tap is lost however fast it was. Touches also drive the mouse's first button, so code written
// for either works with both.
class Input {
 public:
  static void Feed(InputEvent event);
  static void BeginFrame();
  // Forgets everything held and queued (focus lost, a scene reset in tests).
  static void Reset();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // A phone's back button: true in exactly the one frame in which Escape went down.
  static bool BackPressed() { return GetKeyDown(Key::eEscape); }
  // Takes this frame's press of the key away from whoever asks after: a layer over the game that answered
  // the back key itself keeps the screens beneath from answering it too. The key stays held.
  static void ConsumeKeyDown(Key key);

  // Button 0 is the left button (and a finger), 1 the right, 2 the middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
  static bool MousePresent();
  static glm::vec2 MouseScrollDelta();

  static const std::vector<Touch>& Touches();
  static int TouchCount();
  // Text typed this frame, UTF-8.
  static const std::string& InputString();
};

}  // namespace engine
