#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

// One thing on a canvas under a screen point, as the UI ray cast finds it.
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vec2 screenPosition;
  Vec3 worldPosition;  // the point on the canvas's plane
  int sortOrder = 0;   // the canvas's order (higher is nearer the viewer)
  int depth = 0;       // the graphic's place in its canvas's draw order (higher is drawn later)
  bool IsValid() const { return object.IsAlive(); }
};

// What a pointer (the mouse, or one finger) is doing, handed to every pointer handler.
struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, else the finger's id
  int button = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;
  float clickTime = 0;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool used = false;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> pointerEnter;     // the object the pointer is over
  Ref<SceneObject> pointerPress;     // the object that took the press (and may take the click)
  Ref<SceneObject> rawPointerPress;  // what was under the pointer at the press, handler or not
  Ref<SceneObject> pointerDrag;      // the object that takes the drag
  std::vector<Ref<SceneObject>> hovered;

  void Use() { used = true; }
};

// Selection, submit and cancel events carry only this.
struct BaseEventData {
  Ref<SceneObject> selected;
  bool used = false;
  void Use() { used = true; }
};

enum class MoveDirection : uint8_t { eNone, eLeft, eUp, eRight, eDown };

struct AxisEventData : BaseEventData {
  Vec2 moveVector;
  MoveDirection moveDir = MoveDirection::eNone;
};

// A component takes an event by deriving from its handler. Handlers run on enabled components of active
// objects; most events go to the nearest object up from the hit that has a handler for them.
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct DropHandler {
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
struct UpdateSelectedHandler {
  virtual ~UpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& data) = 0;
};
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect(BaseEventData& data) = 0;
};
struct DeselectHandler {
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& data) = 0;
};
struct MoveHandler {
  virtual ~MoveHandler() = default;
  virtual void OnMove(AxisEventData& data) = 0;
};
struct SubmitHandler {
  virtual ~SubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& data) = 0;
};
struct CancelHandler {
  virtual ~CancelHandler() = default;
  virtual void OnCancel(BaseEventData& data) = 0;
};

// Sending an event to an object by hand, as the event system does (a list row hands its drags on to the
// scroll view that holds it with these).
namespace events {
// Calls the handler on every live component of the object that has it; true when one did.
template <class Handler, class Data>
bool Execute(SceneObject* object, Data& data, void (Handler::*method)(Data&));
// The object itself or its nearest ancestor with a live handler of this kind, or null.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object);
// Sends to GetEventHandler's object; returns it (null when none took the event).
template <class Handler, class Data>
SceneObject* ExecuteHierarchy(SceneObject* object, Data& data, void (Handler::*method)(Data&));
}  // namespace events

// Turns the pointers, the wheel and the keys of each frame into events on canvas elements. Runs once a frame,
// before the components' frame hooks, in each scene that has a canvas; tests may drive it with Process.
//
// A press goes down on the nearest element that handles presses (or clicks) and selects it; a press over
// nothing clears the selection. Past a small movement the press becomes a drag of the nearest element that
// handles drags; when that is not the pressed one (a button in a scrolling list) the press is let go and no
// click follows. On release: up, then click (when still over the pressed element and no drag took it), then
// drop on what is under the pointer, then end-drag.
class EventSystem {
 public:
  // Runs the event system in the scene's frames (once a frame however many attach); returns the step's id
  // for Scene::RemoveFrameStep.
  static int Attach(Scene& scene);
  // One frame's worth of input (Input must have had its BeginFrame); runs once a frame of the scene.
  static void Process();

  // Everything on every canvas under the screen point (drawn pixels from the bottom left), nearest first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
  static RaycastResult Raycast(Vec2 screenPosition);
  // Whether the pointer (the mouse for -1, else a finger) is over an element that blocks rays.
  static bool IsPointerOverUI(int pointerId = -1);

  // The one switch for all UI input: while off, no pointer or key event reaches any element.
  static bool InputEnabled();
  static void SetInputEnabled(bool enabled);

  static SceneObject* Selected();
  static void SetSelected(SceneObject* object);

  // Movement in drawn pixels past which a press becomes a drag: grows with the screen's density.
  static float DragThreshold();
  // Forgets every pointer and the selection (a scene reset in tests).
  static void Reset();

  // The current data of a pointer, if it is known.
  static const PointerEventData* Pointer(int pointerId);
  // Lets go of a held pointer, and of the selection, for a game handler that takes the touch over from the
  // UI (a card dragged out of a list into the world): what it pressed or dragged hears nothing more of it,
  // and until it is lifted it is over no UI.
  static void ReleasePointer(int pointerId);
};

}  // namespace engine

#include "engine/ui/EventSystemExecute.h"
