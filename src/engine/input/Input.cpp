/*
 * Turns queued raw events into one frame's picture of keys, buttons, touches, scroll and text.
 * Feed only appends to the queue. BeginFrame clears what belonged to the last frame, then passes
 * events to Apply in the order they came until one is refused; that one and those behind it wait
 * for the next frame. The getters read the same single State, and nothing here locks it, so all
 * calls need to come from one thread or be synchronised by the caller.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr int kMouseId = -1;

// The held arrays last across frames, while the down and up arrays, scroll and text describe one
// frame and are emptied by BeginFrame.
struct State {
  std::deque<InputEvent> queue;
  std::array<bool, static_cast<size_t>(Key::eCount)> held{}, down{}, up{};
  std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  glm::vec2 mouse{0};
  bool mousePresent = false;
  glm::vec2 scroll{0};
  std::vector<Touch> touches;
  std::string text;
};

State& S() {
  static State s_State;
  return s_State;
}

size_t KeyIndex(Key key) {
  return static_cast<size_t>(key);
}

bool ValidButton(int button) {
  return button >= 0 && button < kButtons;
}

// The pointer leads into the touches vector and is no longer valid once a touch is added or
// erased.
Touch* FindTouch(int id) {
  for (Touch& t : S().touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

// Applies one event unless it would undo a change already made this frame; then it waits for the next one.
bool Apply(const InputEvent& event) {
  // True means the event is done with, even if it was ignored; false leaves it at the front of the
  // queue.
  State& s = S();
  return std::visit(
      [&](const auto& e) -> bool {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, input::PointerDown>) {
          bool finger = e.id != kMouseId;
          int button = finger ? 0 : e.button;
          if (!ValidButton(button)) return true;
          if (finger) {
            // An id that ended in this frame waits until BeginFrame has removed the old touch. A
            // second press of a finger still down is ignored.
            if (Touch* t = FindTouch(e.id); t && (t->phase == TouchPhase::eEnded)) return false;
            if (FindTouch(e.id)) return true;
            s.touches.push_back({e.id, e.position, {0, 0}, TouchPhase::eBegan});
            if (s.touches.size() > 1) return true;  // Only the first finger is the mouse.
          }
          if (s.buttonUp[button]) return false;
          s.mouse = e.position;
          s.mousePresent = true;
          // Pressing a button that is already held gives no second down.
          if (!s.buttonHeld[button]) s.buttonDown[button] = true;
          s.buttonHeld[button] = true;
        } else if constexpr (std::is_same_v<T, input::PointerMove>) {
          if (e.id != kMouseId) {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            if (t->phase == TouchPhase::eEnded) return false;
            // Several moves in one frame add up, so the old position must be read before it is
            // replaced.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A new touch stays eBegan for its whole first frame, even if it moves, so readers do
            // not miss the beginning.
            if (t->phase != TouchPhase::eBegan) t->phase = TouchPhase::eMoved;
            if (&s.touches.front() != t) return true;
          }
          s.mouse = e.position;
          s.mousePresent = true;
        } else if constexpr (std::is_same_v<T, input::PointerUp>) {
          bool finger = e.id != kMouseId;
          int button = finger ? 0 : e.button;
          if (!ValidButton(button)) return true;
          if (finger) {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            // Refused before the touch is altered. Were it marked as ended first, the next
            // BeginFrame would drop it, and the retried event would find no touch and leave button
            // 0 held.
            if (t->phase == TouchPhase::eBegan && s.buttonDown[0] && &s.touches.front() == t) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::eEnded;
            if (&s.touches.front() != t) return true;
          }
          if (s.buttonDown[button]) return false;
          s.mouse = e.position;
          if (s.buttonHeld[button]) s.buttonUp[button] = true;
          s.buttonHeld[button] = false;
        } else if constexpr (std::is_same_v<T, input::Wheel>) {
          s.scroll += e.delta;
        } else if constexpr (std::is_same_v<T, input::KeyDown>) {
          size_t k = KeyIndex(e.key);
          // An index out of range is dropped as handled; refusing it would block the queue for
          // good.
          if (k >= s.held.size()) return true;
          if (s.up[k]) return false;
          // Repeated key events arrive while the key is held and so give no new down.
          if (!s.held[k]) s.down[k] = true;
          s.held[k] = true;
        } else if constexpr (std::is_same_v<T, input::KeyUp>) {
          size_t k = KeyIndex(e.key);
          if (k >= s.held.size()) return true;
          if (s.down[k]) return false;
          if (s.held[k]) s.up[k] = true;
          s.held[k] = false;
        } else if constexpr (std::is_same_v<T, input::Text>) {
          s.text += e.utf8;
        }
        return true;
      },
      event);
}

}  // namespace

void Input::Feed(InputEvent event) {
  S().queue.push_back(std::move(event));
}

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.scroll = {0, 0};
  s.text.clear();
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::eEnded || t.phase == TouchPhase::eCanceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::eStationary;
    t.deltaPosition = {0, 0};
  }
  // A press, release and press queued together spread over three frames: down, then up, then down
  // again.
  while (!s.queue.empty()) {
    if (!Apply(s.queue.front())) break;
    s.queue.pop_front();
  }
}

void Input::Reset() {
  // Held keys and buttons are simply forgotten, so no up is reported for them.
  S() = State{};
}

bool Input::GetKey(Key key) {
  return KeyIndex(key) < S().held.size() && S().held[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
  return KeyIndex(key) < S().down.size() && S().down[KeyIndex(key)];
}
void Input::ConsumeKeyDown(Key key) {
  if (KeyIndex(key) < S().down.size()) S().down[KeyIndex(key)] = false;
}
bool Input::GetKeyUp(Key key) {
  return KeyIndex(key) < S().up.size() && S().up[KeyIndex(key)];
}

bool Input::GetMouseButton(int button) {
  return ValidButton(button) && S().buttonHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && S().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && S().buttonUp[button];
}
glm::vec2 Input::MousePosition() {
  return S().mouse;
}
bool Input::MousePresent() {
  return S().mousePresent;
}
glm::vec2 Input::MouseScrollDelta() {
  return S().scroll;
}

// This is the live list, which the next BeginFrame changes; copy it to keep it longer.
const std::vector<Touch>& Input::Touches() {
  return S().touches;
}
int Input::TouchCount() {
  return static_cast<int>(S().touches.size());
}
const std::string& Input::InputString() {
  return S().text;
}

}  // namespace engine
