#include "engine/play/Player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

struct ScreenBox {
  Vec2 min, max;
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

// Where an element lies on the screen, cut to the screen's edges.
std::optional<ScreenBox> OnScreen(const SceneObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!canvas || !canvas->IsActiveAndEnabled()) return std::nullopt;
  canvas->Refresh();
  ScreenBox box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec3 corner : rect->WorldCorners()) {
    Vec2 at = canvas->WorldToScreen(corner);
    box.min = {std::min(box.min.x, at.x), std::min(box.min.y, at.y)};
    box.max = {std::max(box.max.x, at.x), std::max(box.max.y, at.y)};
  }
  box.min = {std::max(box.min.x, 0.0f), std::max(box.min.y, 0.0f)};
  box.max = {std::min(box.max.x, float(Screen::Width())), std::min(box.max.y, float(Screen::Height()))};
  if (box.Empty()) return std::nullopt;
  return box;
}

// Points to try a press at, the middle first, then spread over the box, so a partly covered element is
// still reached where it shows.
std::vector<Vec2> PressPoints(const ScreenBox& box) {
  std::vector<Vec2> points{(box.min + box.max) * 0.5f};
  for (float fy : {0.5f, 0.2f, 0.8f})
    for (float fx : {0.5f, 0.2f, 0.8f})
      if (fx != 0.5f || fy != 0.5f)
        points.push_back(
            {box.min.x + (box.max.x - box.min.x) * fx, box.min.y + (box.max.y - box.min.y) * fy});
  return points;
}

// The text a person reads on a label: its runs without the markup.
std::string ShownText(const Label& label) {
  std::string shown;
  for (const TextRun& run : ParseRichText(label.Text(), 16, Color::White(), label.RichText()))
    shown += run.text;
  return shown;
}

// The object a press on `object` goes to: the nearest up the tree that takes clicks, else presses.
SceneObject* TapHandler(SceneObject* object) {
  if (!object) return nullptr;
  if (SceneObject* clicks = events::GetEventHandler<PointerClickHandler>(object)) return clicks;
  return events::GetEventHandler<PointerDownHandler>(object);
}

bool NameMatches(std::string_view name, std::string_view wanted) {
  if (name == wanted) return true;
  return name.size() == wanted.size() + kCloneSuffix.size() && name.starts_with(wanted) &&
         name.ends_with(kCloneSuffix);
}

// Whether the object's path ends with the given names.
bool PathEndsWith(const SceneObject& object, const std::vector<std::string_view>& names) {
  const SceneObject* at = &object;
  for (size_t i = names.size(); i-- > 0; at = at->Parent()) {
    if (!at || !NameMatches(at->Name(), names[i])) return false;
  }
  return true;
}

// Whether a world object's position lies inside the view of a camera that draws to the screen and draws
// its layer: in front of the camera, between its clip planes, and within its part of the screen.
bool InCameraView(const SceneObject& object) {
  Vec3 position = object.Position();
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->TargetTexture() || !(camera->CullingMask() & LayerMask(object.Layer()))) continue;
    Vec3 at = camera->WorldToViewportPoint(position);
    if (at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1 && at.z >= camera->NearClip() &&
        at.z <= camera->FarClip())
      return true;
  }
  return false;
}

// Where a finger can touch a world object, or why it cannot.
struct WorldReach {
  std::optional<Vec2> point;
  std::string problem;
};

// A mark drawn on the world without a collider (a glowing spot on the field): a finger touches the screen
// point of its own position, seen by a camera that draws its layer, when nothing on a canvas covers it.
WorldReach ReachMark(const SceneObject& object) {
  if (!object.GetComponentInChildren<Renderer>()) return {std::nullopt, "is not on a canvas"};
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->TargetTexture() || !(camera->CullingMask() & LayerMask(object.Layer()))) continue;
    const Vec3 viewport = camera->WorldToViewportPoint(object.Position());
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1 ||
        viewport.z < camera->NearClip() || viewport.z > camera->FarClip())
      continue;
    const Vec3 screen = camera->WorldToScreenPoint(object.Position());
    const Vec2 point{screen.x, screen.y};
    if (SceneObject* cover = EventSystem::Raycast(point).object.Get())
      return {std::nullopt, "is covered by " + cover->Path()};
    return {point, ""};
  }
  return {std::nullopt, "is off the screen"};
}

// The points of a collider a finger tries, in world space: its middle first, then points spread through its
// shape (a box's 26 points at seven tenths of the way to its faces, edges and corners; a sphere's six), so
// that a building whose middle a neighbour hides is still touched where it shows.
std::vector<Vec3> TouchPoints(const Collider& collider) {
  const Vec3 middle = collider.Object().TransformPoint(collider.Center());
  std::vector<Vec3> points{middle};
  const std::optional<Collider::Shape> shape = collider.WorldShape();
  if (!shape) return points;
  constexpr float kInside = 0.7f;
  if (shape->sphere) {
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.0f, 1.0f}) {
        Vec3 offset;
        (axis == 0 ? offset.x : axis == 1 ? offset.y : offset.z) = side * kInside * shape->radius;
        points.push_back(shape->center + offset);
      }
    return points;
  }
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (x == 0 && y == 0 && z == 0) continue;
        points.push_back(shape->center + shape->axes[0] * (x * kInside * shape->halfSize.x) +
                         shape->axes[1] * (y * kInside * shape->halfSize.y) +
                         shape->axes[2] * (z * kInside * shape->halfSize.z));
      }
  return points;
}

// A world object that takes taps through its collider (a bubble floating over a building): the screen
// point of a point of the collider (its middle where it can) seen by a camera that draws its layer to the
// screen, when nothing on a canvas covers that point and the collider is the first of its layer that a ray
// from there meets. The reason given is the middle's.
WorldReach ReachInWorld(const SceneObject& object) {
  // An object without a collider of its own (a battle unit, whose model carries it) is reached by the
  // first active one below it.
  const Collider* collider = object.GetComponent<Collider>();
  if (!collider || !collider->IsActiveAndEnabled()) collider = object.GetComponentInChildren<Collider>();
  if (!collider || !collider->IsActiveAndEnabled()) return ReachMark(object);
  const SceneObject& holder = collider->Object();
  std::string problem;
  for (Camera* camera : Camera::AllCameras()) {
    if (camera->TargetTexture() || !(camera->CullingMask() & LayerMask(holder.Layer()))) continue;
    for (const Vec3& at : TouchPoints(*collider)) {
      const Vec3 viewport = camera->WorldToViewportPoint(at);
      if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1 ||
          viewport.z < camera->NearClip() || viewport.z > camera->FarClip())
        continue;
      const Vec3 screen = camera->WorldToScreenPoint(at);
      const Vec2 point{screen.x, screen.y};
      std::string why;
      if (SceneObject* cover = EventSystem::Raycast(point).object.Get()) {
        why = "is covered by " + cover->Path();
      } else {
        const std::optional<RaycastHit> hit = Physics::Raycast(
            camera->ScreenPointToRay({point.x, point.y, 0}), Physics::kInfinity, LayerMask(holder.Layer()));
        if (hit && hit->collider.Get() == collider) return {point, ""};
        why = hit && hit->collider ? "is behind " + hit->collider->Object().Path() : "is hidden";
      }
      if (problem.empty()) problem = why;
    }
    if (!problem.empty()) return {std::nullopt, problem};
  }
  return {std::nullopt, "is off the screen"};
}

// Whether a person sees the element: active, not faded out, and some of it (or of what it holds, for a
// container of no size of its own) on the screen and inside its masks. A world object that draws nothing,
// itself or below it (a scene's driver, a camera, a light), has no place on the screen to be in or out of
// view: it shows while it is active.
bool Visible(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return !object.GetComponentInChildren<Renderer>(true) || InCameraView(object);
  if (CanvasGroup::AlphaOf(object) <= 0) return false;
  if (std::optional<ScreenBox> box = OnScreen(object)) {
    Canvas* canvas = rect->GetCanvas();
    for (Vec2 point : PressPoints(*box)) {
      std::optional<Vec3> world = canvas->ScreenToWorld(point);
      if (world && Mask::PassesMasks(object, *world)) return true;
    }
  }
  for (const SceneObject* child : object.Children())
    if (child->GetComponent<RectTransform>() && Visible(*child)) return true;
  return false;
}

template <class Visit>
void Walk(SceneObject& object, int depth, const Visit& visit) {
  if (!object.ActiveInHierarchy()) return;
  if (!visit(object, depth)) return;
  for (SceneObject* child : object.Children())
    Walk(*child, depth + 1, visit);
}

const char* KindOf(const SceneObject& object) {
  if (object.GetComponent<Button>()) return "button";
  if (object.GetComponent<Toggle>()) return "toggle";
  if (object.GetComponent<Slider>()) return "slider";
  if (object.GetComponent<InputField>()) return "input";
  if (object.GetComponent<ScrollRect>()) return "scroll";
  if (object.GetComponent<Label>()) return "text";
  if (object.GetComponent<Canvas>()) return "canvas";
  return "";
}

}  // namespace

Player::Player(Scene& scene, std::function<void()> runFrame)
    : m_Scene(scene), m_RunFrame(std::move(runFrame)) {
  if (!m_RunFrame)
    m_RunFrame = [this] {
      Input::BeginFrame();
      m_Scene.Frame(kFrameSeconds);
    };
}

SceneObject* Player::FindByPath(std::string_view path) const {
  std::vector<std::string_view> names;
  for (size_t start = 0; start <= path.size();) {
    size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (names.empty()) return nullptr;
  SceneObject* found = nullptr;
  for (SceneObject* root : m_Scene.Roots()) {
    Walk(*root, 0, [&](SceneObject& object, int) {
      if (found) return false;
      if (!Visible(object)) {
        // A world object out of view may hold children in view (a building under the city's root, a
        // world canvas over it); an element of a canvas that shows nothing shows no child either.
        return object.GetComponent<RectTransform>() == nullptr;
      }
      if (PathEndsWith(object, names)) found = &object;
      return !found;
    });
  }
  return found;
}

SceneObject* Player::FindByText(std::string_view text) const {
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Refresh();
    for (Graphic* graphic : canvas->Graphics()) {
      auto* label = dynamic_cast<Label*>(graphic);
      if (label && label->IsActiveAndEnabled() && ShownText(*label) == text && Visible(label->Object()))
        return &label->Object();
    }
  }
  return nullptr;
}

SceneObject* Player::Find(std::string_view target) const {
  if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
    const std::string_view inner = target.substr(1, target.size() - 2);
    if (SceneObject* found = FindByText(inner)) return found;
    // A path whose names hold spaces ("Actions/ActionBtn (1)") is quoted too; the slash tells it apart.
    return inner.find('/') == std::string_view::npos ? nullptr : FindByPath(inner);
  }
  if (SceneObject* found = FindByPath(target)) return found;
  return FindByText(target);
}

std::string Player::TextOf(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} is not on screen", target));
  if (auto* label = object->GetComponentInChildren<Label>()) return ShownText(*label);
  if (auto* field = object->GetComponentInChildren<InputField>()) return field->DisplayText();
  return "";
}

float Player::SliderShareOf(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} is not on screen", target));
  auto* slider = object->GetComponentInChildren<Slider>();
  if (!slider) throw PlayerError(fmt::format("{} holds no slider", target));
  const float range = slider->MaxValue() - slider->MinValue();
  return range > 0 ? (slider->Value() - slider->MinValue()) / range : 0;
}

int Player::RowsOf(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} is not on screen", target));
  auto* view = object->GetComponent<ScrollRect>();
  if (!view) view = object->GetComponentInChildren<ScrollRect>();
  if (!view || !view->Content()) throw PlayerError(fmt::format("{} holds no scroll view", target));
  const auto children = view->Content()->Object().Children();
  return static_cast<int>(std::count_if(children.begin(), children.end(), [](const SceneObject* row) {
    return row->ActiveSelf() && !row->IsDestroying();
  }));
}

std::string Player::PictureOf(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} is not on screen", target));
  auto* image = object->GetComponent<UIImage>();
  if (!image) image = object->GetComponentInChildren<UIImage>();
  if (!image) throw PlayerError(fmt::format("{} holds no image", target));
  return image->GetSprite() ? image->GetSprite()->name : std::string();
}

bool Player::IsGreyed(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} is not on screen", target));
  auto* image = object->GetComponent<UIImage>();
  if (!image) image = object->GetComponentInChildren<UIImage>();
  if (!image) throw PlayerError(fmt::format("{} holds no image", target));
  return image->Gray();
}

Player::Reach Player::ReachObject(SceneObject& object, bool evenDisabled) const {
  if (!EventSystem::InputEnabled()) return {std::nullopt, "input is switched off"};
  if (!object.GetComponent<RectTransform>()) {
    WorldReach world = ReachInWorld(object);
    return {world.point, world.problem};
  }
  SceneObject* handler = TapHandler(&object);
  if (!handler) return {std::nullopt, "takes no taps"};
  if (auto* selectable = handler->GetComponent<Selectable>();
      !evenDisabled && selectable && !selectable->IsInteractable())
    return {std::nullopt, "is disabled"};
  std::optional<ScreenBox> box = OnScreen(object);
  if (!box || CanvasGroup::AlphaOf(object) <= 0) return {std::nullopt, "is off the screen"};
  std::string cover;
  for (Vec2 point : PressPoints(*box)) {
    RaycastResult hit = EventSystem::Raycast(point);
    SceneObject* hitObject = hit.object.Get();
    if (hitObject && TapHandler(hitObject) == handler) return {point, ""};
    if (cover.empty()) cover = hitObject ? "is covered by " + hitObject->Path() : "is hidden";
  }
  // A caption that hangs over the edge of its button (a name under a monster's card) is pressed where
  // the button itself shows.
  if (handler != &object) {
    if (std::optional<ScreenBox> own = OnScreen(*handler)) {
      for (Vec2 point : PressPoints(*own)) {
        RaycastResult hit = EventSystem::Raycast(point);
        if (hit.object && TapHandler(hit.object.Get()) == handler) return {point, ""};
      }
    }
  }
  return {std::nullopt, cover};
}

bool Player::IsDisabled(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object || !object->GetComponent<RectTransform>()) return false;
  SceneObject* handler = TapHandler(object);
  auto* selectable = handler ? handler->GetComponent<Selectable>() : nullptr;
  return selectable && !selectable->IsInteractable();
}

bool Player::IsShown(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) return false;
  // A control needs what a tap needs. What it holds (a caption, a badge) and whatever takes no taps only
  // needs to show: a script may read it while something covers it.
  if (!object->GetComponent<RectTransform>() || TapHandler(object) != object) return true;
  return ReachObject(*object, true).point.has_value();
}

Player::Reach Player::Reachable(std::string_view target) const {
  SceneObject* object = Find(target);
  if (!object) return {std::nullopt, "is not on screen"};
  return ReachObject(*object);
}

void Player::Tap(std::string_view target) {
  Reach reach = Reachable(target);
  if (!reach.point) throw PlayerError(fmt::format("cannot tap {}: it {}", target, reach.problem));
  TapAt(*reach.point);
}

void Player::TapAt(Vec2 screen) {
  glm::vec2 at{screen.x, screen.y};
  PointTo(screen);
  Feed(input::PointerDown{m_PointerId, at});
  RunFrames(1);
  Feed(input::PointerUp{m_PointerId, at});
  RunFrames(1);
}

void Player::PointTo(Vec2 at) {
  // The mouse is somewhere before it presses; a finger is nowhere until it does.
  if (m_PointerId == kMouseId) Feed(input::PointerMove{kMouseId, {at.x, at.y}});
}

void Player::Hold(std::string_view target, int frames) {
  Reach reach = Reachable(target);
  if (!reach.point) throw PlayerError(fmt::format("cannot hold {}: it {}", target, reach.problem));
  LetGo();
  PointTo(*reach.point);
  Feed(input::PointerDown{m_PointerId, glm::vec2{reach.point->x, reach.point->y}});
  m_Held = reach.point;
  RunFrames(frames);
}

void Player::LetGo() {
  if (!m_Held) return;
  Feed(input::PointerUp{m_PointerId, glm::vec2{m_Held->x, m_Held->y}});
  m_Held.reset();
  RunFrames(1);
}

void Player::Drag(std::string_view from, Vec2 toScreen) {
  SceneObject* object = Find(from);
  if (!object) throw PlayerError(fmt::format("cannot drag {}: it is not on screen", from));
  Reach reach = ReachObject(*object);
  // Something that only drags (a list's content) is reached by a ray too, and takes no taps.
  if (!reach.point && reach.problem == "takes no taps") {
    if (std::optional<ScreenBox> box = OnScreen(*object)) {
      Vec2 middle = (box->min + box->max) * 0.5f;
      RaycastResult hit = EventSystem::Raycast(middle);
      for (SceneObject* at = hit.object.Get(); at; at = at->Parent())
        if (at == object) reach = {middle, ""};
      if (!reach.point) reach.problem = hit.object ? "is covered by " + hit.object->Path() : "is hidden";
    }
  }
  if (!reach.point) throw PlayerError(fmt::format("cannot drag {}: it {}", from, reach.problem));
  DragBetween(*reach.point, toScreen);
}

void Player::DragBy(std::string_view from, Vec2 offset) {
  Reach reach = Reachable(from);
  SceneObject* object = Find(from);
  std::optional<ScreenBox> box = object ? OnScreen(*object) : std::nullopt;
  Vec2 start = reach.point ? *reach.point : box ? (box->min + box->max) * 0.5f : Vec2{};
  Drag(from, start + offset);
}

void Player::DragBetween(Vec2 fromScreen, Vec2 toScreen, int steps) {
  FingerPath(fromScreen, toScreen, steps, false);
}

void Player::Flick(Vec2 fromScreen, Vec2 toScreen, int steps) {
  FingerPath(fromScreen, toScreen, steps, true);
}

void Player::FingerPath(Vec2 fromScreen, Vec2 toScreen, int steps, bool letGoMoving) {
  steps = std::max(steps, 1);
  PointTo(fromScreen);
  Feed(input::PointerDown{m_PointerId, {fromScreen.x, fromScreen.y}});
  RunFrames(1);
  for (int i = 1; i <= steps; ++i) {
    Vec2 at = fromScreen + (toScreen - fromScreen) * (static_cast<float>(i) / steps);
    Feed(input::PointerMove{m_PointerId, {at.x, at.y}});
    if (letGoMoving && i == steps) Feed(input::PointerUp{m_PointerId, {at.x, at.y}});
    RunFrames(1);
  }
  if (letGoMoving) return;
  Feed(input::PointerUp{m_PointerId, {toScreen.x, toScreen.y}});
  RunFrames(1);
}

void Player::RightDrag(Vec2 fromScreen, Vec2 toScreen, int steps) {
  steps = std::max(steps, 1);
  Feed(input::PointerMove{kMouseId, {fromScreen.x, fromScreen.y}});
  RunFrames(1);
  Feed(input::PointerDown{kMouseId, {fromScreen.x, fromScreen.y}, kRightButton});
  RunFrames(1);
  for (int i = 1; i <= steps; ++i) {
    Vec2 at = fromScreen + (toScreen - fromScreen) * (static_cast<float>(i) / steps);
    Feed(input::PointerMove{kMouseId, {at.x, at.y}});
    RunFrames(1);
  }
  Feed(input::PointerUp{kMouseId, {toScreen.x, toScreen.y}, kRightButton});
  RunFrames(1);
}

void Player::Pinch(Vec2 centre, float fromGap, float toGap, int steps) {
  steps = std::max(steps, 1);
  auto finger = [&](float gap, float side) { return Vec2{centre.x + side * gap / 2, centre.y}; };
  Vec2 first = finger(fromGap, -1), second = finger(fromGap, 1);
  Feed(input::PointerDown{kFingerId, {first.x, first.y}});
  RunFrames(1);
  Feed(input::PointerDown{kSecondFingerId, {second.x, second.y}});
  RunFrames(1);
  for (int i = 1; i <= steps; ++i) {
    float gap = fromGap + (toGap - fromGap) * (static_cast<float>(i) / steps);
    first = finger(gap, -1), second = finger(gap, 1);
    Feed(input::PointerMove{kFingerId, {first.x, first.y}});
    Feed(input::PointerMove{kSecondFingerId, {second.x, second.y}});
    RunFrames(1);
  }
  Feed(input::PointerUp{kSecondFingerId, {second.x, second.y}});
  Feed(input::PointerUp{kFingerId, {first.x, first.y}});
  RunFrames(1);
}

void Player::Type(std::string_view utf8) {
  Feed(input::Text{std::string(utf8)});
  RunFrames(1);
}

void Player::PressKey(Key key) {
  Feed(input::KeyDown{key});
  RunFrames(1);
  Feed(input::KeyUp{key});
  RunFrames(1);
}

void Player::Wheel(std::string_view target, Vec2 delta) {
  SceneObject* object = Find(target);
  std::optional<ScreenBox> box = object ? OnScreen(*object) : std::nullopt;
  if (!box) throw PlayerError(fmt::format("cannot turn the wheel over {}: it is not on screen", target));
  Vec2 middle = (box->min + box->max) * 0.5f;
  Feed(input::PointerMove{-1, {middle.x, middle.y}});
  Wheel(delta);
}

void Player::Wheel(Vec2 delta) {
  Feed(input::Wheel{{delta.x, delta.y}});
  RunFrames(1);
}

void Player::WheelAt(Vec2 screen, Vec2 delta) {
  Feed(input::PointerMove{kMouseId, {screen.x, screen.y}});
  Wheel(delta);
}

void Player::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    m_RunFrame();
}

bool Player::WaitUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int frame = 0; !condition(); ++frame) {
    if (frame >= maxFrames) return false;
    RunFrames(1);
  }
  return true;
}

void Player::WaitUntilVisible(std::string_view target, int maxFrames) {
  if (WaitUntil([&] { return IsShown(target); }, maxFrames)) return;
  SceneObject* object = Find(target);
  if (!object) throw PlayerError(fmt::format("{} did not show within {} frames", target, maxFrames));
  throw PlayerError(fmt::format("{} shows but a finger could not reach it within {} frames: it {}", target,
                                maxFrames, ReachObject(*object, true).problem));
}

std::string Player::Tree() const {
  std::string out;
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Refresh();
    Walk(canvas->Object(), 0, [&](SceneObject& object, int depth) {
      if (!Visible(object)) return false;
      out.append(depth * 2, ' ');
      out += object.Name();
      if (const char* kind = KindOf(object); *kind) out += fmt::format("  {}", kind);
      if (auto* label = object.GetComponent<Label>(); label && !label->Text().empty())
        out += fmt::format("  \"{}\"", ShownText(*label));
      if (auto* field = object.GetComponent<InputField>())
        out += fmt::format("  \"{}\"", field->DisplayText());
      if (TapHandler(&object) == &object) {
        Reach reach = ReachObject(object);
        out += reach.point ? "  tap" : "  (" + reach.problem + ")";
      }
      out += '\n';
      return true;
    });
  }
  return out;
}

std::vector<Vec2> Player::TappablePoints() const {
  std::vector<Vec2> points;
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Refresh();
    Walk(canvas->Object(), 0, [&](SceneObject& object, int) {
      if (!Visible(object)) return false;
      if (TapHandler(&object) == &object) {
        if (Reach reach = ReachObject(object); reach.point) points.push_back(*reach.point);
      }
      return true;
    });
  }
  return points;
}

std::vector<Vec2> Player::PointedPoints(std::string_view sprite) const {
  // How far beyond its tip a pointer may stand from what it points at, and the step a finger searches in.
  constexpr float kReach = 240;
  constexpr float kStep = 6;
  std::vector<Vec2> points;
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Refresh();
    Walk(canvas->Object(), 0, [&](SceneObject& object, int) {
      if (!Visible(object)) return false;
      auto* image = object.GetComponent<UIImage>();
      auto* rect = object.GetComponent<RectTransform>();
      if (!image || !rect || !image->GetSprite() || image->GetSprite()->name != sprite) return true;
      const std::array<Vec3, 4> corners = rect->WorldCorners();
      const Vec2 bottomLeft = canvas->WorldToScreen(corners[0]);
      const Vec2 bottomRight = canvas->WorldToScreen(corners[1]);
      const Vec2 topRight = canvas->WorldToScreen(corners[2]);
      const Vec2 along = bottomRight - bottomLeft;
      const float length = std::sqrt(along.x * along.x + along.y * along.y);
      if (length <= 0) return true;
      const Vec2 direction = along * (1 / length);
      const Vec2 tip = (bottomRight + topRight) * 0.5f;
      const Vec2 middle = (bottomLeft + topRight) * 0.5f;
      // What lies under the pointer too (a backdrop that takes taps to close its window) is not what it
      // points at.
      auto underPointer = [&middle](const SceneObject& handler) {
        std::optional<ScreenBox> box = OnScreen(handler);
        return box && middle.x >= box->min.x && middle.x <= box->max.x && middle.y >= box->min.y &&
               middle.y <= box->max.y;
      };
      for (float distance = kStep; distance <= kReach; distance += kStep) {
        const Vec2 at = tip + direction * distance;
        if (at.x < 0 || at.y < 0 || at.x >= float(Screen::Width()) || at.y >= float(Screen::Height())) break;
        RaycastResult hit = EventSystem::Raycast(at);
        SceneObject* handler = TapHandler(hit.object.Get());
        if (handler && handler != &object && !underPointer(*handler)) {
          points.push_back(at);
          break;
        }
      }
      return true;
    });
  }
  return points;
}

bool Player::Picture(const std::filesystem::path& file) const {
  if (!GraphicsDevice::Current()) return false;
  RenderPipeline::Render();
  std::optional<Image> image = RenderPipeline::CaptureScreen();
  return image && !image->Empty() && WriteImageFile(*image, file);
}

}  // namespace engine
