/*
 * Turns touches, the mouse and keys into handler calls on UI objects. A pass, run from a scene's
 * frame step, finds the topmost graphic under each pointer, updates what is hovered, then presses,
 * releases or drags, and at the end sends keys to the selected object. What must last from frame
 * to frame (a record per pointer, the selection, the input switch) lives in one static state, and
 * recent hits in another. Handlers run in the middle of a pass and may change that state, so
 * several steps read the pointer's references again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;
constexpr float kDragThresholdAt160Dpi = 10;
constexpr float kSmallestDragThreshold = 5;

struct State {
  // Keyed by finger id, with -1 for the mouse. A map keeps references to its records valid while
  // others are added, which the handling of a pointer relies on.
  std::map<int, PointerEventData> pointers;
  Ref<SceneObject> selected;
  bool enabled = true;
  // Set while pointers are being handled: a handler that switches input off (a click that starts a camera
  // flight) must not free the pointer record its caller is still using, so the forgetting waits for the end.
  bool processing = false;
  bool forgetWhenDone = false;
  // With lastFrame, marks the frame already handled. It is compared by address and not followed.
  const Scene* lastScene = nullptr;
  int64_t lastFrame = -1;
};

State& Events() {
  static State state;
  return state;
}

// The pointer-over-UI question is asked several times a frame (the event system's own pass, the town's
// and the battle's input checks), mostly at the same point: the first answer of a frame is kept and given
// again, until the frame ends or a canvas's tree or layout changes.
constexpr size_t kHitsKeptPerFrame = 4;

struct HitKey {
  const Scene* scene = nullptr;
  int64_t frame = -1;  // -1: no scene runs, nothing is kept
  uint64_t version = 0;

  static HitKey Now() {
    HitKey key;
    if (!Scene::HasCurrent()) return key;
    Scene& scene = Scene::Current();
    key.scene = &scene;
    key.frame = scene.GetTime().FrameCount();
    key.version = Canvas::ChangeCount();
    return key;
  }
  // The version is left out on purpose: hits found before a layout change stay in the list for the
  // frame, and each entry is judged by its own version.
  bool SameFrame(const HitKey& other) const { return scene == other.scene && frame == other.frame; }
};

struct HitCache {
  struct Entry {
    Vec2 position;
    uint64_t version = 0;
    std::vector<RaycastResult> results;
  };
  std::optional<HitKey> key;
  std::vector<Entry> entries;
};

HitCache& Hits() {
  static HitCache cache;
  return cache;
}

Vec2 ToVec2(glm::vec2 v) {
  return {v.x, v.y};
}

float Now() {
  return Scene::HasCurrent() ? Scene::Current().GetTime().UnscaledNow() : 0.0f;
}

// The nearest object that is `a` or `b` or an ancestor of both.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x; x = x->Parent()) {
    for (SceneObject* y = b; y; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

// Exit for what the pointer left, enter for what it came over, up to the part they share.
void HandleHover(PointerEventData& data, SceneObject* now) {
  SceneObject* before = data.pointerEnter.Get();
  if (now == before) return;
  if (!now || !before) {
    // Moved to a local list, so that a handler that touches data.hovered cannot upset the loop.
    std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const Ref<SceneObject>& object : hovered)
      events::Execute(object.Get(), data, &PointerExitHandler::OnPointerExit);
    data.pointerEnter.Reset();
    if (!now) return;
    // With nothing left behind there is no shared root, so the loop below enters every ancestor of
    // the new object.
    before = nullptr;
  }
  SceneObject* root = CommonRoot(before, now);
  // Going from an icon in button A to button B, both under one panel, exits the icon and A and
  // enters B; the panel is the shared root and hears nothing.
  for (SceneObject* at = before; at && at != root; at = at->Parent()) {
    events::Execute(at, data, &PointerExitHandler::OnPointerExit);
    std::erase_if(data.hovered, [at](const Ref<SceneObject>& ref) { return ref.Get() == at || !ref; });
  }
  // Set before the enter calls, so their handlers already see the new object in the event data.
  data.pointerEnter = now;
  for (SceneObject* at = now; at && at != root; at = at->Parent()) {
    events::Execute(at, data, &PointerEnterHandler::OnPointerEnter);
    data.hovered.emplace_back(at);
  }
}

// Starts a fresh gesture: selection first, then the pointer-down call, then the choice of what a
// later drag would go to. Release and Move work from what is recorded here.
void Press(PointerEventData& data, SceneObject* current) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // Comes before OnPointerDown, so that handler already finds the new selection in place.
  EventSystem::SetSelected(events::GetEventHandler<SelectHandler>(current));

  SceneObject* press = events::ExecuteHierarchy(current, data, &PointerDownHandler::OnPointerDown);
  // An object that handles clicks but not pointer-downs must still be recorded as pressed, since
  // Release clicks only what was recorded.
  if (!press) press = events::GetEventHandler<PointerClickHandler>(current);
  float now = Now();
  if (press && press == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = press;
  data.rawPointerPress = current;
  // Looked up apart from the press: for a button in a scrolling list the press can be the button
  // and the drag the list.
  data.pointerDrag = events::GetEventHandler<DragHandler>(current);
  if (data.pointerDrag) {
    // The handler may clear useDragThreshold here, and Move then begins the drag without waiting
    // for any distance.
    events::Execute(data.pointerDrag.Get(), data, &InitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

// Calls go out in a fixed order: up, click, drop, end of drag. The record is emptied after them,
// so each handler still sees the press and the drag it belongs to.
void Release(PointerEventData& data, SceneObject* current) {
  events::Execute(data.pointerPress.Get(), data, &PointerUpHandler::OnPointerUp);
  SceneObject* clickTarget = events::GetEventHandler<PointerClickHandler>(current);
  // A press on a button's label and a release on its icon both lead to the button, so it is
  // clicked; a release elsewhere gives just the up call. The first test keeps a null press from
  // matching a null target.
  if (data.pointerPress && data.pointerPress.Get() == clickTarget && data.eligibleForClick) {
    events::Execute(clickTarget, data, &PointerClickHandler::OnPointerClick);
  }
  if (data.pointerDrag && data.dragging) {
    // The drop goes to what lies under the pointer, the end of the drag to the object that was
    // dragged.
    events::ExecuteHierarchy(current, data, &DropHandler::OnDrop);
    events::Execute(data.pointerDrag.Get(), data, &EndDragHandler::OnEndDrag);
  }
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  data.dragging = false;
}

// Once begun, a drag goes on even when the pointer returns to within the threshold. When press and
// drag are the same object the press is kept, so letting go over it still clicks.
void Move(PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    Vec2 moved = data.position - data.pressPosition;
    // Measured from where the press began, not from the last frame, so a slow drag adds up to the
    // threshold too.
    if (data.useDragThreshold && moved.Magnitude() < EventSystem::DragThreshold()) return;
    events::Execute(data.pointerDrag.Get(), data, &BeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // The drag went to something else than the press (a list under a button): the press is let go unclicked.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    events::Execute(data.pointerPress.Get(), data, &PointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // Asked again because a handler called above may have used ReleasePointer, which empties
  // pointerDrag.
  if (data.pointerDrag) events::Execute(data.pointerDrag.Get(), data, &DragHandler::OnDrag);
}

// Hover is brought up to date before the press, so an object is entered before it is pressed.
void ProcessPointer(PointerEventData& data, Vec2 position, bool pressed, bool released, bool held) {
  data.delta = position - data.position;
  data.position = position;
  data.pointerCurrentRaycast = EventSystem::Raycast(position);
  SceneObject* current = data.pointerCurrentRaycast.object.Get();
  HandleHover(data, current);
  if (pressed) Press(data, current);
  // Not an alternative to the press: a tap that starts and ends within one frame runs both and can
  // still click.
  if (released) {
    Release(data, current);
  } else if (held || pressed) {
    // Press has set the delta to zero, so the pressed frame is let through by name; a drag that
    // waives its threshold thus begins in that very frame.
    if (data.delta.SqrMagnitude() > 0 || pressed) Move(data);
  }
}

void ProcessKeys() {
  State& state = Events();
  SceneObject* selected = state.selected.Get();
  if (!selected) return;
  BaseEventData base;
  base.selected = selected;
  events::Execute(selected, base, &UpdateSelectedHandler::OnUpdateSelected);
  // The selection is read afresh for each call, since the handler before may have changed it.
  if (Input::GetKeyDown(Key::eReturn)) events::Execute(state.selected.Get(), base, &SubmitHandler::OnSubmit);
  if (Input::GetKeyDown(Key::eEscape)) events::Execute(state.selected.Get(), base, &CancelHandler::OnCancel);
  AxisEventData axis;
  axis.selected = state.selected;
  // One move is sent a frame at most. Of several arrows pressed in the same frame the last test
  // wins: left and down together move down.
  if (Input::GetKeyDown(Key::eLeft)) axis.moveDir = MoveDirection::eLeft, axis.moveVector = {-1, 0};
  if (Input::GetKeyDown(Key::eRight)) axis.moveDir = MoveDirection::eRight, axis.moveVector = {1, 0};
  if (Input::GetKeyDown(Key::eUp)) axis.moveDir = MoveDirection::eUp, axis.moveVector = {0, 1};
  if (Input::GetKeyDown(Key::eDown)) axis.moveDir = MoveDirection::eDown, axis.moveVector = {0, -1};
  if (axis.moveDir != MoveDirection::eNone) events::Execute(state.selected.Get(), axis, &MoveHandler::OnMove);
}

}  // namespace

// Returns what AddFrameStep gives for the step. The step holds the scene by reference, so the
// scene must outlive it.
int EventSystem::Attach(Scene& scene) {
  return scene.AddFrameStep(FramePhase::eBeforeFrame, [&scene] {
    State& state = Events();
    int64_t frame = scene.GetTime().FrameCount();
    // If the step is attached twice, the second run in a frame stops here; otherwise one key or
    // button press would be delivered twice.
    if (state.lastScene == &scene && state.lastFrame == frame) return;
    state.lastScene = &scene;
    state.lastFrame = frame;
    Process();
  });
}

void ProcessPointers();

void EventSystem::Process() {
  State& state = Events();
  if (!state.enabled) return;
  state.processing = true;
  ProcessPointers();
  state.processing = false;
  // No pointer record is in use any more, so the clearing that SetInputEnabled put off can happen.
  if (state.forgetWhenDone) {
    state.forgetWhenDone = false;
    state.pointers.clear();
  }
}

void ProcessPointers() {
  State& state = Events();
  std::vector<int> seen;
  // Touches come first: while any finger is down the mouse is not looked at.
  if (Input::TouchCount() > 0) {
    for (const Touch& touch : Input::Touches()) {
      PointerEventData& data = state.pointers[touch.fingerId];
      data.pointerId = touch.fingerId;
      bool began = touch.phase == TouchPhase::eBegan;
      bool ended = touch.phase == TouchPhase::eEnded || touch.phase == TouchPhase::eCanceled;
      // A new finger starts where it lands, so its first delta is zero rather than a jump from the
      // record's old position.
      if (began) data.position = ToVec2(touch.position);
      ProcessPointer(data, ToVec2(touch.position), began, ended, !ended);
      // A lifted finger hovers over nothing, unlike a mouse, so everything it was over gets its
      // exit.
      if (ended) HandleHover(data, nullptr);
      seen.push_back(touch.fingerId);
    }
    // Fingers that are gone end as the mouse would.
    std::erase_if(state.pointers, [&](const auto& entry) {
      // The mouse's record is spared, as it has no finger id to be found among the touches.
      return entry.first != -1 && std::find(seen.begin(), seen.end(), entry.first) == seen.end();
    });
  } else if (Input::MousePresent()) {
    PointerEventData& data = state.pointers[-1];
    data.pointerId = -1;
    data.button = 0;
    ProcessPointer(data, ToVec2(Input::MousePosition()), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0), Input::GetMouseButton(0));
    Vec2 wheel = ToVec2(Input::MouseScrollDelta());
    if (wheel.SqrMagnitude() > 0) {
      data.scrollDelta = wheel;
      events::ExecuteHierarchy(data.pointerCurrentRaycast.object.Get(), data, &ScrollHandler::OnScroll);
      // Cleared again so that later calls with this record do not carry an old scroll.
      data.scrollDelta = {};
    }
  }
  // Keys come after pointers, so they reach what a press in this same frame has selected.
  ProcessKeys();
}

// Gives every hit, topmost first: canvases in the order they take pointers, and within each the
// last drawn graphic first.
std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
  HitCache& cache = Hits();
  const HitKey key = HitKey::Now();
  if (key.frame >= 0) {
    // A new frame or another scene empties the list; an entry of an older version simply stops
    // matching.
    if (!cache.key || !cache.key->SameFrame(key)) cache.entries.clear();
    cache.key = key;
    for (const HitCache::Entry& entry : cache.entries) {
      if (entry.position == screenPosition && entry.version == key.version) return entry.results;
    }
  }
  std::vector<RaycastResult> results;
  for (Canvas* canvas : Canvas::AllCanvases()) {
    // Must come before the lines below, which read the fitted size, the graphics and the targets
    // as of the last refresh.
    canvas->Refresh();
    std::optional<Vec3> world = canvas->ScreenToWorld(screenPosition);
    if (!world) continue;
    const std::vector<Graphic*>& graphics = canvas->Graphics();
    const std::vector<uint32_t>& targets = canvas->RaycastTargets();
    // Targets are in draw order, so walking backwards meets the uppermost first.
    for (size_t t = targets.size(); t-- > 0;) {
      const uint32_t i = targets[t];
      Graphic* graphic = graphics[i];
      // The list dates from the last gathering, so the graphic's present state is asked as well.
      if (!graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
      const SceneObject& object = graphic->Object();
      if (!graphic->HitTest(graphic->Rect().WorldToLocal(*world))) continue;
      if (!Mask::PassesMasks(object, *world)) continue;
      RaycastResult hit;
      hit.object = const_cast<SceneObject*>(&object);
      hit.graphic = graphic;
      hit.canvas = canvas;
      hit.screenPosition = screenPosition;
      hit.worldPosition = *world;
      hit.sortOrder = canvas->SortOrder();
      hit.depth = static_cast<int>(i);
      results.push_back(std::move(hit));
    }
  }
  if (key.frame >= 0) {
    // The canvases refreshed above may have laid themselves out: the version that holds is the one after.
    const uint64_t version = HitKey::Now().version;
    // The oldest answer makes room: a fifth one in a frame pushes out the first.
    if (cache.entries.size() >= kHitsKeptPerFrame) cache.entries.erase(cache.entries.begin());
    cache.entries.push_back({screenPosition, version, results});
  }
  return results;
}

// A miss gives a default result, which callers tell apart with IsValid.
RaycastResult EventSystem::Raycast(Vec2 screenPosition) {
  std::vector<RaycastResult> all = RaycastAll(screenPosition);
  return all.empty() ? RaycastResult{} : std::move(all.front());
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  if (pointerId == -1) return Input::MousePresent() && Raycast(ToVec2(Input::MousePosition())).IsValid();
  for (const Touch& touch : Input::Touches()) {
    if (touch.fingerId == pointerId) return Raycast(ToVec2(touch.position)).IsValid();
  }
  return false;
}

// Ends the press and drag without up, click or end-of-drag calls; hover stays as it was. The
// selection is dropped too, whichever pointer is named, and without OnDeselect.
void EventSystem::ReleasePointer(int pointerId) {
  State& state = Events();
  if (auto it = state.pointers.find(pointerId); it != state.pointers.end()) {
    it->second.rawPointerPress.Reset();
    it->second.pointerPress.Reset();
    it->second.pointerDrag.Reset();
    it->second.dragging = false;
    it->second.eligibleForClick = false;
  }
  state.selected.Reset();
}

bool EventSystem::InputEnabled() {
  return Events().enabled;
}

void EventSystem::SetInputEnabled(bool enabled) {
  State& state = Events();
  if (state.enabled == enabled) return;
  state.enabled = enabled;
  // Whatever was pressed or hovered is forgotten, so nothing half-done fires when input returns.
  if (enabled) {
    state.forgetWhenDone = false;
  } else if (state.processing) {
    // Called from a handler in mid-pass, so Process does the clearing once the pass is over.
    state.forgetWhenDone = true;
  } else {
    state.pointers.clear();
  }
}

SceneObject* EventSystem::Selected() {
  return Events().selected.Get();
}

// The old object hears OnDeselect while it is still the selected one, with the new object in the
// event data. The new one is stored before its OnSelect, so Selected() already returns it there.
void EventSystem::SetSelected(SceneObject* object) {
  State& state = Events();
  if (state.selected.Get() == object) return;
  BaseEventData data;
  if (SceneObject* old = state.selected.Get()) {
    data.selected = object;
    events::Execute(old, data, &DeselectHandler::OnDeselect);
  }
  state.selected = object;
  if (object) {
    data.selected = object;
    events::Execute(object, data, &SelectHandler::OnSelect);
  }
}

float EventSystem::DragThreshold() {
  // Keeps the distance about the same under the finger on any screen: 320 dpi gives 20 pixels,
  // while 60 dpi would give 3.75 and is raised to 5.
  return std::max(kSmallestDragThreshold, kDragThresholdAt160Dpi * Screen::Dpi() / 160.0f);
}

void EventSystem::Reset() {
  State& state = Events();
  state.pointers.clear();
  state.selected.Reset();
  state.enabled = true;
  state.lastScene = nullptr;
  state.lastFrame = -1;
  // Kept hits are matched by scene address and frame number, which a later scene could repeat, so
  // they go as well.
  Hits() = {};
}

// Null when the pointer has no record. The result points into the map, so use it at once: it dies
// with the record, as when input is switched off or the finger is gone.
const PointerEventData* EventSystem::Pointer(int pointerId) {
  auto it = Events().pointers.find(pointerId);
  return it == Events().pointers.end() ? nullptr : &it->second;
}

}  // namespace engine
