#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class SceneObject;

// What a player could not do, in words a script's author reads: "Start" is covered by "Dialog/Shade".
class PlayerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the game as a person would, for tests and the scripted driver. It finds what is on screen by object
// path or visible text and acts only through the input layer, where the window's events enter: a finger
// that presses, moves and lets go, keys, the wheel and typed text. So it can tap only what a finger could:
// a button that is covered, disabled, masked away or off the screen cannot be tapped.
//
// A target is a path (`MainUI/BtnAttack`: the last names of an object's path, "(Clone)" optional) or a
// visible text in double quotes (`"Start"`); a path that matches nothing is tried as a text as well.
// Everything that waits runs frames, by default `Input::BeginFrame` and a frame of 1/30 s of the scene.
class Player {
 public:
  static constexpr float kFrameSeconds = 1.0f / 30.0f;
  static constexpr int kFingerId = 0;
  static constexpr int kSecondFingerId = 1;
  static constexpr int kMouseId = -1;
  static constexpr int kRightButton = 1;
  static constexpr int kDragSteps = 8;
  static constexpr int kWaitFrames = 300;

  explicit Player(Scene& scene, std::function<void()> runFrame = {});

  // The first visible object that the target names, or null.
  SceneObject* Find(std::string_view target) const;
  bool IsVisible(std::string_view target) const { return Find(target) != nullptr; }
  // Whether the target is on screen as a tap needs it: visible, and when it is a control (an element of a
  // canvas that takes taps itself), its own box on the screen with input on, and the first thing a press
  // there meets. A child that shows (a caption wider than its button) does not make its control shown. A
  // switched-off control that a press would meet is shown: `IsDisabled` tells it cannot be used.
  bool IsShown(std::string_view target) const;
  // The text shown on the target: its own label's, or the first label inside it; throws when not visible.
  std::string TextOf(std::string_view target) const;
  // How full the slider on the target (or the first one inside it) stands, 0 at its minimum and 1 at its
  // maximum; throws when the target is not visible or holds no slider.
  float SliderShareOf(std::string_view target) const;
  // The name of the sprite the target's own image shows, or the first image's inside it (empty for an image
  // without one); throws when the target is not visible or holds no image.
  std::string PictureOf(std::string_view target) const;
  // Whether the target's own image, or the first image inside it, is drawn grey (a choice shown as not
  // available now, which may still take taps); throws when the target is not visible or holds no image.
  bool IsGreyed(std::string_view target) const;
  // How many rows the scroll view on the target (or the first one inside it) holds: the active children of
  // its content, so rows a list has not built yet do not count; throws when not visible or without a scroll
  // view.
  int RowsOf(std::string_view target) const;

  // A point of the target that a finger would press to reach it (drawn pixels from the bottom left), or the
  // reason it cannot be reached.
  struct Reach {
    std::optional<Vec2> point;
    std::string problem;
  };
  Reach Reachable(std::string_view target) const;
  // The same for an object in hand: a control, or a world object through its collider (or its model's).
  // With `evenDisabled`, a switched-off control is reached where a press would meet it.
  Reach ReachObject(SceneObject& object, bool evenDisabled = false) const;
  // Whether the target is on screen and the button or input that would take its taps is switched off.
  bool IsDisabled(std::string_view target) const;

  // What taps, holds and drags: a finger (the default), or the mouse's left button as on a desktop.
  void UseMouse(bool mouse) { m_PointerId = mouse ? kMouseId : kFingerId; }

  // Press and let go on the target: throws PlayerError when it cannot be tapped.
  void Tap(std::string_view target);
  // Press and let go at a screen point, whatever is there.
  void TapAt(Vec2 screen);
  // Presses on the target and keeps the finger there for that many frames (a long press); LetGo lifts it.
  void Hold(std::string_view target, int frames);
  void LetGo();
  // Presses on the target and moves in steps to a screen point, or by an offset, then lets go.
  void Drag(std::string_view from, Vec2 toScreen);
  void DragBy(std::string_view from, Vec2 offset);
  void DragBetween(Vec2 fromScreen, Vec2 toScreen, int steps = kDragSteps);
  // World gestures at screen points, whatever is there. A flick lets go while the finger still moves, so
  // what follows the finger keeps its speed; a right drag holds the mouse's right button; a pinch moves
  // two fingers about a point from one gap between them to another, sideways.
  void Flick(Vec2 fromScreen, Vec2 toScreen, int steps = kDragSteps);
  void RightDrag(Vec2 fromScreen, Vec2 toScreen, int steps = kDragSteps);
  void Pinch(Vec2 centre, float fromGap, float toGap, int steps = kDragSteps);
  // Typed text, as a keyboard or a phone's would deliver it, to whatever is selected.
  void Type(std::string_view utf8);
  // A key pressed in one frame and let go in the next (Escape is the back key).
  void PressKey(Key key);
  // Turns the wheel with the mouse over the target (or where it is).
  void Wheel(std::string_view target, Vec2 delta);
  void Wheel(Vec2 delta);
  void WheelAt(Vec2 screen, Vec2 delta);

  void RunFrames(int count);
  // Runs frames until the target is shown (`IsShown`), so that a tap right after it reaches a control;
  // throws after `maxFrames`, saying why a control that shows cannot be reached.
  void WaitUntilVisible(std::string_view target, int maxFrames = kWaitFrames);
  // Runs frames until a condition holds; false when it did not within `maxFrames`.
  bool WaitUntil(const std::function<bool()>& condition, int maxFrames = kWaitFrames);

  // What is on screen, one line an element, indented by depth: name, kind, shown text, and "tap" on those
  // a finger can reach and that take taps.
  std::string Tree() const;
  // The points a finger would press to reach each element on screen that takes taps, in the order Tree
  // lists them.
  std::vector<Vec2> TappablePoints() const;
  // Where a finger goes that follows each pointer on screen: every visible image showing that sprite, drawn
  // pointing along its own right, leads from its tip to the first point beyond it that a press would give
  // to something that takes taps, other than what lies under the pointer as well (a backdrop). A pointer
  // that leads to nothing within a hand's breadth adds no point.
  std::vector<Vec2> PointedPoints(std::string_view sprite) const;
  // Draws a frame and writes it as PNG (or JPEG for .jpg); false when there is no device to draw with.
  bool Picture(const std::filesystem::path& file) const;

 private:
  SceneObject* FindByPath(std::string_view path) const;
  SceneObject* FindByText(std::string_view text) const;
  void Feed(InputEvent event) { Input::Feed(std::move(event)); }
  // A finger pressed, moved in even steps a frame apart and let go: in a frame of its own, or in the last
  // step's while it still moves.
  void FingerPath(Vec2 fromScreen, Vec2 toScreen, int steps, bool letGoMoving);
  void PointTo(Vec2 at);

  Scene& m_Scene;
  std::function<void()> m_RunFrame;
  std::optional<Vec2> m_Held;
  int m_PointerId = kFingerId;
};

}  // namespace engine
