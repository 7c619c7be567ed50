/*
 * Gathers the graphics below each canvas, lays them out and turns them into batched meshes for the
 * render pipeline. The contributors added on first enable walk the shared list of live canvases
 * and call Build on those that draw on their own. Build first runs Refresh, which fits the canvas,
 * gathers and then lays out, in that order because the first two can both mark the layout dirty.
 * Results are kept between frames and checked against versions, a structure hash and the last
 * drawn state, so setters here must mark the hierarchy or the layout when they change something
 * that was gathered. Groups and masks are gathered as index lists for drawing, while their static
 * queries climb the object tree directly.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 0.0174532925f;

// One counter for all canvases, raised by any layout mark or noted change; ChangeCount adds it to
// the hierarchy version.
uint64_t s_LayoutMarks = 0;

// Holds bare pointers, so a canvas must leave the list before it dies: both OnDisable and the
// destructor erase it.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The search starts at the parent, since starting at the canvas's own object would find the canvas
// itself.
bool IsRootCanvas(const Canvas& canvas) {
  SceneObject* parent = canvas.Object().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

// How many canvases lie above this one.
int NestingDepth(const Canvas& canvas) {
  int depth = 0;
  for (SceneObject* at = canvas.Object().Parent(); at; at = at->Parent()) {
    if (at->GetComponent<Canvas>()) ++depth;
  }
  return depth;
}

// Back to front: by sort order, and of two alike a canvas before those below it; otherwise as they came.
void SortForDrawing(std::vector<Canvas*>& canvases) {
  // The sort is stable, so canvases with equal order and depth stay in the order they were
  // enabled. For example, orders 0, 5, 0 at depths 1, 0, 0 come out as the third, the first, then
  // the second.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    return NestingDepth(*a) < NestingDepth(*b);
  });
}

// The canvas's share of the render pipeline: one overlay pass for all screen canvases, and the camera and
// world canvases inside each camera's pass. Each canvas that draws on its own builds its items in turn.
void EnsureContributors() {
  // The flag is set once and the contributors are never taken out here; with no live canvases they
  // find nothing to draw.
  static bool added = false;
  if (added) return;
  added = true;
  RenderPipeline::AddOverlayContributor([](DrawList& list) {
    UIAtlas::Tend(RenderPipeline::ListsBuilt());
    std::vector<Canvas*> overlays;
    for (Canvas* canvas : LiveCanvases()) {
      // A nested canvas that sorts on its own still takes its mode from the root, because only the
      // root is fitted to a screen, a camera or the world.
      if (canvas->DrawsOnItsOwn() && canvas->RootCanvas().RenderMode() == CanvasMode::eOverlay)
        overlays.push_back(canvas);
    }
    SortForDrawing(overlays);
    if (overlays.empty()) return;
    DrawPass pass = RenderPipeline::OverlayPass(list.screenWidth, list.screenHeight);
    for (Canvas* canvas : overlays)
      canvas->Build(pass.transparent, nullptr);
    if (!pass.transparent.empty()) list.passes.push_back(std::move(pass));
  });
  RenderPipeline::AddCameraContributor([](const Camera& camera, DrawPass& pass) {
    UIAtlas::Tend(RenderPipeline::ListsBuilt());
    std::vector<Canvas*> mine;
    for (Canvas* canvas : LiveCanvases()) {
      if (!canvas->DrawsOnItsOwn()) continue;
      const Canvas& root = canvas->RootCanvas();
      // A camera canvas belongs to the one camera that ViewCamera picks. A world canvas can be
      // drawn by several, wherever the root's layer is in the camera's mask: layer 3 is tested as
      // bit 1 << 3, which is 8.
      bool sees = root.RenderMode() == CanvasMode::eCamera ? root.ViewCamera() == &camera
                  : root.RenderMode() == CanvasMode::eWorld
                      ? (camera.CullingMask() & (1u << root.Object().Layer())) != 0
                      : false;
      if (sees) mine.push_back(canvas);
    }
    SortForDrawing(mine);
    for (Canvas* canvas : mine)
      canvas->Build(pass.transparent, &camera);
  });
}

// The materials that batches draw with: one per texture and shader, shared by all canvases while any of them
// draws with it. Held weakly: a material holds its texture, so an atlas page that was dropped goes once no
// batch draws from it any more.
std::shared_ptr<Material> BatchMaterial(const std::shared_ptr<Texture>& texture, bool gray,
                                        const std::shared_ptr<Material>& custom) {
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::weak_ptr<Material> custom;
    std::weak_ptr<Material> material;
  };
  static std::map<std::tuple<const Texture*, bool, const Material*>, Entry> cache;
  auto key = std::make_tuple(texture.get(), gray, custom.get());
  auto it = cache.find(key);
  // The key holds only addresses, and a new texture or material may be given the address of a
  // freed one. Locking the weak pointers and comparing them makes sure the entry was made for
  // these very objects.
  if (it != cache.end() && it->second.texture.lock() == texture && it->second.custom.lock() == custom) {
    if (std::shared_ptr<Material> material = it->second.material.lock()) return material;
  }
  // Dead entries are cleared only on a miss, so the usual hit costs one lookup. The iterator found
  // above may be invalid from here on.
  std::erase_if(cache, [](const auto& entry) { return entry.second.material.expired(); });
  std::shared_ptr<Material> material;
  if (custom) {
    // A custom material is copied so that setting the main texture below does not change the one
    // the graphics share. Its own shader is kept, and the gray flag then only separates cache
    // entries.
    material = std::make_shared<Material>(*custom);
  } else {
    material = Material::Create(gray ? Shader::kUIGray : Shader::kUI, gray ? "UI Gray" : "UI");
  }
  material->SetMainTexture(texture);
  cache[key] = {texture, custom, material};
  return material;
}

}  // namespace

void Canvas::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_RenderMode", m_RenderMode).Add("m_SortOrder", m_SortOrder).Add("m_Camera", m_Camera);
  fields.Add("m_OverrideSorting", m_OverrideSorting);
  fields.Add("m_PlaneDistance", m_PlaneDistance).Add("m_PixelPerfect", m_PixelPerfect);
}

// Layout and masks look for a RectTransform on the object, so one is added at once if it is not
// there.
void Canvas::OnCreate() {
  if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

// Dropping the gathered version forces a new gathering, and the dirty mark a new layout, whatever
// happened below while the canvas was off. An event step below 0 means none is attached, which
// keeps a second enable from adding another.
void Canvas::OnEnable() {
  EnsureContributors();
  auto& live = LiveCanvases();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
  if (m_EventStep < 0) m_EventStep = EventSystem::Attach(GetScene());
  m_GatheredVersion.reset();
  m_LayoutDirty = true;
}

void Canvas::OnDisable() {
  std::erase(LiveCanvases(), this);
  // Made again when it is next drawn; meanwhile its batches hold no atlas page.
  m_Batches.clear();
  // The drawn state and its vertices are matched by index, so they are emptied together. An empty
  // drawn state also makes the next Build with anything to show differ from it and make the meshes
  // again.
  m_Drawn.clear();
  m_DrawnVertices.clear();
  if (m_EventStep >= 0) GetScene().RemoveFrameStep(m_EventStep);
  m_EventStep = -1;
}

Canvas::~Canvas() {
  std::erase(LiveCanvases(), this);
}

// Clearing the size last fitted to makes the next Fit set the rectangle up again even if the new
// mode has the same pixel size.
void Canvas::SetRenderMode(CanvasMode mode) {
  m_RenderMode = mode;
  m_FittedTo = {};
  m_LayoutDirty = true;
}

Camera* Canvas::WorldCamera() const {
  return m_Camera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
  m_Camera = camera;
  m_FittedTo = {};
  m_LayoutDirty = true;
}

void Canvas::SetSortOrder(int order) {
  if (order == m_SortOrder) return;
  m_SortOrder = order;
  // The canvas above places this one's tree among its siblings by it.
  Object().MarkHierarchyChanged();
}

// This changes who gathers the tree: when on, the canvas above skips it and this canvas is drawn
// by itself. Both the gathered lists and the layouts up to the root are therefore marked.
void Canvas::SetOverrideSorting(bool on) {
  if (on == m_OverrideSorting) return;
  m_OverrideSorting = on;
  Object().MarkHierarchyChanged();
  MarkLayoutDirty();
}

// The climb does not stop at the first canvas found: each one higher up replaces the last, so the
// topmost wins. With none above, the canvas is its own root.
Canvas& Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (SceneObject* at = Object().Parent(); at; at = at->Parent()) {
    if (Canvas* above = at->GetComponent<Canvas>()) root = above;
  }
  return *root;
}

bool Canvas::DrawsOnItsOwn() const {
  return m_OverrideSorting || IsRootCanvas(*this);
}

// Null for an overlay, and also when no camera is set and there is no main camera, so callers must
// check the result. A nested canvas passes the question to its root and its own camera is not
// looked at.
const Camera* Canvas::ViewCamera() const {
  if (!IsRootCanvas(*this)) return RootCanvas().ViewCamera();
  if (m_RenderMode == CanvasMode::eOverlay) return nullptr;
  if (Camera* camera = m_Camera.Get()) return camera;
  return Camera::Main();
}

RectTransform& Canvas::Rect() const {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

// The screen size is held to at least 1 by 1, so a minimised window does not give Fit an empty
// target.
Vec2 Canvas::TargetPixels() const {
  if (m_RenderMode == CanvasMode::eCamera) {
    if (const Camera* camera = ViewCamera()) {
      return {static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
    }
  }
  return {static_cast<float>(std::max(1, Screen::Width())),
          static_cast<float>(std::max(1, Screen::Height()))};
}

// Compare two readings for being different; the sum says that something changed somewhere, not in
// which canvas.
uint64_t Canvas::ChangeCount() {
  return SceneObject::LatestHierarchyVersion() + s_LayoutMarks;
}

void Canvas::NoteChange() {
  ++s_LayoutMarks;
}

// The mark climbs from canvas to canvas up to the root, because Layout on an outer canvas walks
// down through the nested ones and has to run again for their changes too.
void Canvas::MarkLayoutDirty() {
  ++s_LayoutMarks;
  m_LayoutDirty = true;
  if (!IsRootCanvas(*this)) {
    if (Canvas* above = Object().Parent()->GetComponentInParent<Canvas>()) above->MarkLayoutDirty();
  }
}

// Only a root is sized and placed. A nested canvas takes over the scale factor of the one above, a
// world canvas only picks a scale for its text, and the other modes resize the rectangle to the
// target and then place the object.
void Canvas::Fit() {
  if (!IsRootCanvas(*this)) {
    Canvas* above = Object().Parent()->GetComponentInParent<Canvas>();
    m_ScaleFactor = above ? above->ScaleFactor() : 1;
    return;
  }
  if (m_RenderMode == CanvasMode::eWorld) {
    // Text in the world is rasterised at about the pixels a unit covers as the main camera sees it, in steps
    // of a power of two so that moving about does not make it again every frame.
    float scale = 1;
    if (const Camera* camera = Camera::Main()) {
      float distance = (Object().Position() - camera->Object().Position()).Magnitude();
      float viewHeight = camera->Orthographic()
                             ? 2 * camera->OrthographicSize()
                             : 2 * distance * std::tan(camera->FieldOfView() * 0.5f * kDegreesToRadians);
      float perUnit = viewHeight > 0 ? camera->PixelHeight() / viewHeight * Object().LossyScale().y : 1;
      // The logarithm is rounded to a whole step and held between -2 and 2, so the scale is one of
      // 1/4, 1/2, 1, 2 and 4. At 3 pixels per unit, log2 is about 1.58, which rounds to 2 and
      // gives a scale of 4.
      if (perUnit > 0) scale = std::exp2(std::clamp(std::round(std::log2(perUnit)), -2.0f, 2.0f));
    }
    if (scale != m_ScaleFactor) {
      m_ScaleFactor = scale;
      m_LayoutDirty = true;
    }
    return;
  }
  Vec2 pixels = TargetPixels();
  Vec2 reference = kReferenceResolution;
  if (const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
    reference = scaler->ReferenceResolution();
  }
  // The smaller ratio is taken so that the whole reference area fits. With a reference of 1000 by
  // 500 and a target of 2000 by 1500 the ratios are 2 and 3, the scale is 2 and the canvas becomes
  // 1000 by 750 units: the spare height turns into extra units.
  float scale =
      reference.x > 0 && reference.y > 0 ? std::min(pixels.x / reference.x, pixels.y / reference.y) : 1;
  // Written as a negation so that a NaN is caught along with zero and negative values, before the
  // divisions below.
  if (!(scale > 0)) scale = 1;
  Vec2 units{pixels.x / scale, pixels.y / scale};
  RectTransform& rect = Rect();
  // The rectangle's own size is compared too, so a size set from elsewhere is put back, and a new
  // reference resolution is noticed while the target stays the same.
  if (!(pixels == m_FittedTo) || !(rect.SizeDelta() == units)) {
    m_FittedTo = pixels;
    m_ScaleFactor = scale;
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(units);
    m_LayoutDirty = true;
  }
  // Placed only when it moved: placing marks every rectangle below for new world matrices.
  auto place = [this](Vec3 position, Quat rotation, Vec3 scale) {
    SceneObject& object = Object();
    if (!(object.Position() == position)) object.SetPosition(position);
    if (!(object.Rotation() == rotation)) object.SetRotation(rotation);
    if (!(object.LocalScale() == scale)) object.SetLocalScale(scale);
  };
  if (m_RenderMode == CanvasMode::eOverlay) {
    // Centred at half the target size and scaled to pixels, the canvas has world x and y equal to
    // screen pixels. ScreenToWorld, WorldToScreen and Build without a viewer all rely on this.
    place({pixels.x / 2, pixels.y / 2, 0}, Quat(), {scale, scale, 1});
    return;
  }
  const Camera* camera = ViewCamera();
  if (!camera) return;
  const SceneObject& eye = camera->Object();
  // The height the camera sees at the plane's distance, divided by the canvas height in units,
  // gives the world size of one unit. An orthographic size of 5 shows 10 world units, so a canvas
  // 500 units high is scaled by 0.02 and just fills the view.
  float viewHeight = camera->Orthographic()
                         ? 2 * camera->OrthographicSize()
                         : 2 * m_PlaneDistance * std::tan(camera->FieldOfView() * 0.5f * kDegreesToRadians);
  float unit = viewHeight / units.y;
  place(eye.Position() + eye.Forward() * m_PlaneDistance, eye.Rotation(), {unit, unit, unit});
}

// Walks the active tree in drawing order and fills parallel lists: m_Places[i] tells the group and
// mask of m_Graphics[i], and m_Targets holds indices into m_Graphics. Groups and masks name their
// parents by index, with -1 for none.
void Canvas::CollectGraphics() {
  // A canvas that sorts on its own still fades and lets rays through with the groups above it, but leaves
  // the masks above behind.
  const SceneObject* parent = Object().Parent();
  const bool nested = parent && !IsRootCanvas(*this);
  const bool blocksAbove = nested ? CanvasGroup::BlocksRaycastsAt(*parent) : true;
  const uint64_t version = Object().HierarchyVersion();
  // The blocking state above is compared beside the version because it is handed into the walk and
  // ends up in the ray targets.
  if (m_GatheredVersion == version && m_GatheredBlocks == blocksAbove) return;
  m_GatheredVersion = version;
  m_GatheredBlocks = blocksAbove;
  ++m_GatherCount;

  m_Graphics.clear();
  m_Targets.clear();
  m_Places.clear();
  m_Groups.clear();
  m_Masks.clear();
  // The hash takes in objects, child counts and graphics in the order they are visited. A
  // gathering that finds the same structure, as after a change to a group's ray blocking,
  // therefore does not cause a layout.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
  std::vector<SceneObject*> children;
  // Group, blocking and mask are passed by value, so what an object sets reaches its own graphics
  // and its children but not its siblings.
  auto walk = [&](auto& self, SceneObject& object, int group, bool blocks, int mask) -> void {
    mix(reinterpret_cast<uintptr_t>(&object));
    mix(object.ChildCount());
    const Mask* ownMask = nullptr;
    // Groups and masks are read in a pass of their own before the graphics, so they apply to the
    // graphics on the same object whatever order the components were added in.
    for (Component* component : object.Components()) {
      if (!component->Enabled()) continue;
      if (auto* found = dynamic_cast<CanvasGroup*>(component)) {
        // A parent is pushed before its children, so its index is always lower; Build depends on
        // this to multiply opacities in one forward pass.
        m_Groups.push_back({found, found->IgnoreParentGroups() ? -1 : group});
        group = static_cast<int>(m_Groups.size()) - 1;
        // A group that ignores its parents starts afresh from its own setting; otherwise one
        // non-blocking group above is enough to keep rays out.
        blocks = (found->IgnoreParentGroups() || blocks) && found->BlocksRaycasts();
      } else if (auto* own = dynamic_cast<Mask*>(component); own && object.GetComponent<RectTransform>()) {
        ownMask = own;
      }
    }
    if (ownMask) {
      // The mask's own graphic gets this new index too, so it is clipped to the mask's rectangle
      // like the children.
      m_Masks.push_back({&object, mask});
      mask = static_cast<int>(m_Masks.size()) - 1;
    }
    for (Component* component : object.Components()) {
      if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->Enabled()) {
        // The index is taken before the graphic is pushed, so it is the place the graphic is about
        // to get.
        if (blocks && graphic->RaycastTarget()) m_Targets.push_back(static_cast<uint32_t>(m_Graphics.size()));
        m_Graphics.push_back(graphic);
        m_Places.push_back({group, mask, ownMask && !ownMask->ShowMaskGraphic()});
        mix(reinterpret_cast<uintptr_t>(graphic));
      }
    }
    // A child with a canvas of its own (a screen under the screens' root) draws by its sort order among
    // its siblings, whatever the order it was made in; the others keep their place, as if at order 0.
    const size_t first = children.size();
    for (SceneObject* child : object.Children()) {
      if (!child->ActiveSelf()) continue;
      // A disabled canvas hides its tree; one that sorts on its own draws it itself.
      if (Canvas* inner = child->GetComponent<Canvas>();
          inner && (!inner->Enabled() || inner->OverrideSorting()))
        continue;
      children.push_back(child);
    }
    auto order = [](SceneObject* child) {
      const Canvas* inner = child->GetComponent<Canvas>();
      return inner ? inner->SortOrder() : 0;
    };
    // Only the tail that belongs to this object is sorted. Siblings with orders none, 5 and -1 are
    // walked as third, first, second, and equal ones keep their places.
    std::stable_sort(children.begin() + static_cast<std::ptrdiff_t>(first), children.end(),
                     [&](SceneObject* a, SceneObject* b) { return order(a) < order(b); });
    // One list serves the whole walk: this object's children sit at its end while they are walked.
    const size_t last = children.size();
    // Uses indices because the calls below append to the same vector and may move its storage,
    // which would break iterators.
    for (size_t i = first; i < last; ++i)
      self(self, *children[i], group, blocks, mask);
    children.resize(first);
  };
  walk(walk, Object(), -1, blocksAbove, -1);
  if (hash != m_StructureHash) {
    m_StructureHash = hash;
    m_LayoutDirty = true;
  }
}

// Goes from parent to child: a rectangle is settled and its group has arranged the children before
// they apply their own anchors. The dirty mark is cleared after the walk, so marks that the walk
// itself sets on this canvas are dropped as well.
void Canvas::Layout() {
  ++m_LayoutCount;
  auto walk = [](auto& self, SceneObject& object) -> void {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->ApplyAnchors();
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
    for (SceneObject* child : object.Children()) {
      if (child->ActiveSelf()) self(self, *child);
    }
  };
  walk(walk, Object());
  m_LayoutDirty = false;
}

void Canvas::Refresh() {
  Fit();
  CollectGraphics();
  if (m_LayoutDirty) Layout();
}

// Meets the ray through the pixel with the canvas plane. There is no result without a camera, when
// the ray runs almost along the plane, or when the plane lies behind the ray's start.
std::optional<Vec3> Canvas::ScreenToWorld(Vec2 screen) const {
  if (!IsRootCanvas(*this)) return RootCanvas().ScreenToWorld(screen);
  if (m_RenderMode == CanvasMode::eOverlay) return Vec3{screen.x, screen.y, 0};
  const Camera* camera = ViewCamera();
  if (!camera) return std::nullopt;
  Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  Vec3 normal = Object().Forward();
  Vec3 origin = Object().Position();
  float facing = ray.direction.x * normal.x + ray.direction.y * normal.y + ray.direction.z * normal.z;
  if (std::fabs(facing) < 1e-6f) return std::nullopt;
  Vec3 toPlane = origin - ray.origin;
  // The offset to the plane along its normal, divided by how much the ray moves along that normal
  // per unit. With the plane 10 away along the normal and a facing of 0.5, the distance is 20.
  float distance = (toPlane.x * normal.x + toPlane.y * normal.y + toPlane.z * normal.z) / facing;
  if (distance < 0) return std::nullopt;
  return ray.At(distance);
}

// Without a camera the world x and y are returned unchanged, whereas ScreenToWorld gives no result
// in that case.
Vec2 Canvas::WorldToScreen(Vec3 world) const {
  if (!IsRootCanvas(*this)) return RootCanvas().WorldToScreen(world);
  if (m_RenderMode == CanvasMode::eOverlay) return {world.x, world.y};
  const Camera* camera = ViewCamera();
  if (!camera) return {world.x, world.y};
  Vec3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// Works out what each graphic would look like now, remakes the meshes only if that differs from
// last time, and appends one item per batch. A null viewer means an overlay, whose world positions
// are already pixels.
void Canvas::Build(std::vector<DrawItem>& items, const Camera* viewer) {
  Refresh();
  float depth = 0;
  if (viewer) {
    Vec3 offset = Object().Position() - viewer->Object().Position();
    Vec3 forward = viewer->Object().Forward();
    // The distance along the viewer's forward direction, measured once at the canvas's position
    // and given to all its items.
    depth = offset.x * forward.x + offset.y * forward.y + offset.z * forward.z;
  }
  auto toScreen = [&](Vec3 world) -> Vec2 {
    if (!viewer) return {world.x, world.y};
    Vec3 screen = viewer->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  };
  // The pixel rectangle that a mask and those above it leave.
  std::vector<std::optional<std::optional<PixelRect>>> clips(m_Masks.size());
  // Worked out on first use and remembered: the outer optional tells whether a mask's rectangle is
  // known yet. Masks with no visible graphic to clip cost nothing.
  auto clipOf = [&](auto& self, int index) -> std::optional<PixelRect> {
    if (index < 0) return std::nullopt;
    if (clips[index]) return *clips[index];
    std::optional<PixelRect> above = self(self, m_Masks[index].parent);
    const RectTransform* rect = m_Masks[index].object->GetComponent<RectTransform>();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec3 corner : rect->WorldCorners()) {
      Vec2 p = toScreen(corner);
      minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
      maxY = std::max(maxY, p.y);
    }
    // Rounded outwards so that partly covered pixels stay: edges at 10.4 and 20.2 give x 10 and
    // width 11. A rotated mask clips to the box around its corners.
    PixelRect own{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    own.width = std::max(0, static_cast<int>(std::ceil(maxX)) - own.x);
    own.height = std::max(0, static_cast<int>(std::ceil(maxY)) - own.y);
    if (above) {
      // Keeps the overlap with the masks above. An outer span of 0 to 100 and an own span of 80 to
      // 130 leave x 80 and width 20; spans that do not meet leave 0, and the graphic is then not
      // shown.
      int x0 = std::max(above->x, own.x), y0 = std::max(above->y, own.y);
      int x1 = std::min(above->x + above->width, own.x + own.width);
      int y1 = std::min(above->y + above->height, own.y + own.height);
      own = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips[index] = std::optional<PixelRect>(own);
    return own;
  };

  // Each group's opacity, those above it already multiplied in (they come first).
  const SceneObject* parent = Object().Parent();
  const float alphaAbove = parent && !IsRootCanvas(*this) ? CanvasGroup::AlphaOf(*parent) : 1.0f;
  std::vector<float> groupAlpha(m_Groups.size());
  for (size_t i = 0; i < m_Groups.size(); ++i) {
    const GroupPlace& place = m_Groups[i];
    // A group with no parent index either ignores the groups above the canvas or takes in their
    // opacity. With 0.5 above the canvas and 0.5 of its own, the group ends at 0.25.
    float above = place.parent >= 0                   ? groupAlpha[static_cast<size_t>(place.parent)]
                  : place.group->IgnoreParentGroups() ? 1.0f
                                                      : alphaAbove;
    groupAlpha[i] = above * place.group->Alpha();
  }

  // What each graphic would be drawn as now. While that matches the last build, graphic for graphic, the
  // meshes are drawn again as they stand: an unchanged canvas costs this walk and no more.
  const Canvas& root = RootCanvas();
  const bool snap = root.PixelPerfect() && root.RenderMode() == CanvasMode::eOverlay;
  m_Drawing.clear();
  m_DrawingQuads.clear();
  for (size_t g = 0; g < m_Graphics.size(); ++g) {
    Graphic* graphic = m_Graphics[g];
    const GraphicPlace& place = m_Places[g];
    const SceneObject& object = graphic->Object();
    float alpha = place.group >= 0 ? groupAlpha[static_cast<size_t>(place.group)] : alphaAbove;
    std::optional<PixelRect> clip;
    bool shown = !place.hidden && object.ActiveInHierarchy() && alpha > 0 && graphic->GetColor().a > 0;
    if (shown) {
      clip = clipOf(clipOf, place.mask);
      shown = !clip || (clip->width != 0 && clip->height != 0);
    }
    if (!shown) {
      graphic->ReleaseStaleQuads();
      continue;
    }
    // This list runs parallel to m_Drawing and holds pointers to quads owned by the graphics, so
    // it is good only for the build that follows.
    m_DrawingQuads.push_back(&graphic->Quads(m_ScaleFactor));
    m_Drawing.push_back({graphic, graphic->LookVersion(), object.LocalToWorld(), alpha, clip});
  }
  // Snapping moves the vertices but is no part of a drawn entry, so it is compared separately.
  if (m_Drawing != m_Drawn || snap != m_BuiltSnap) {
    BuildMeshes(snap);
    // Swapped only after BuildMeshes, which still reads m_Drawn as the state of the last build.
    std::swap(m_Drawing, m_Drawn);
    m_BuiltSnap = snap;
  }

  m_LastDrawCount = static_cast<int>(m_Batches.size());
  // Counts by batches, since m_Meshes may be longer and hold spare ones from an earlier build.
  for (size_t i = 0; i < m_Batches.size(); ++i) {
    DrawItem item;
    item.mesh = m_Meshes[i];
    item.material = m_Batches[i].material;
    item.viewDepth = depth;
    item.sortOrder = m_SortOrder;
    item.castShadows = false;
    item.receiveShadows = false;
    item.clip = m_Batches[i].clip;
    item.canvas = true;
    items.push_back(std::move(item));
  }
}

void Canvas::BuildMeshes(bool snap) {
  ++m_MeshBuildCount;
  // Each graphic's vertices: kept from the last build when it is drawn just as then, else made anew.
  m_DrawingVertices.resize(m_Drawing.size());
  std::unordered_map<const Graphic*, size_t> before;
  for (size_t g = 0; g < m_Drawing.size(); ++g) {
    const DrawnGraphic& drawn = m_Drawing[g];
    size_t was = g;
    // The same index is tried first, as most graphics keep their place between builds. The lookup
    // by graphic is filled only at the first mismatch, so a mere change of colour or position
    // never needs it.
    if (was >= m_Drawn.size() || m_Drawn[was].graphic != drawn.graphic) {
      if (before.empty()) {
        for (size_t i = 0; i < m_Drawn.size(); ++i)
          before.emplace(m_Drawn[i].graphic, i);
      }
      auto it = before.find(drawn.graphic);
      was = it != before.end() ? it->second : m_Drawn.size();
    }
    if (was < m_Drawn.size() && snap == m_BuiltSnap && m_Drawn[was] == drawn) {
      // The old vertices are taken by swapping, without a copy.
      std::swap(m_DrawingVertices[g], m_DrawnVertices[was]);
    } else {
      MakeVertices(drawn, *m_DrawingQuads[g], snap, m_DrawingVertices[g]);
    }
  }

  struct Batch {
    std::shared_ptr<Material> material;
    std::optional<PixelRect> clip;
    std::vector<glm::vec3> vertices;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
  };
  std::vector<Batch> batches;
  for (size_t g = 0; g < m_Drawing.size(); ++g) {
    const std::optional<PixelRect>& clip = m_Drawing[g].clip;
    const GraphicVertices& made = m_DrawingVertices[g];
    size_t from = 0;
    for (const GraphicVertices::Run& run : made.runs) {
      // Only neighbours are joined, because reordering would change what covers what. Graphics
      // with materials A, A, B, A give three batches, and a change of clip also starts a new one.
      if (batches.empty() || batches.back().material != run.material || batches.back().clip != clip)
        batches.push_back({run.material, clip, {}, {}, {}, {}});
      Batch& batch = batches.back();
      const size_t to = from + 4 * static_cast<size_t>(run.quads);
      auto base = static_cast<uint32_t>(batch.vertices.size());
      batch.vertices.insert(batch.vertices.end(), made.positions.begin() + static_cast<std::ptrdiff_t>(from),
                            made.positions.begin() + static_cast<std::ptrdiff_t>(to));
      batch.colors.insert(batch.colors.end(), made.colors.begin() + static_cast<std::ptrdiff_t>(from),
                          made.colors.begin() + static_cast<std::ptrdiff_t>(to));
      batch.uvs.insert(batch.uvs.end(), made.uvs.begin() + static_cast<std::ptrdiff_t>(from),
                       made.uvs.begin() + static_cast<std::ptrdiff_t>(to));
      // Each quad becomes two triangles sharing the diagonal from corner 0 to corner 2. The base
      // counts the vertices already in the batch, so its second quad gets 4, 5, 6 and 4, 6, 7.
      for (uint32_t quad = 0; quad < run.quads; ++quad, base += 4) {
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
          batch.indices.push_back(base + index);
      }
      from = to;
    }
  }
  // What the last build kept of graphics no longer drawn goes now, atlas pages and all.
  for (GraphicVertices& left : m_DrawnVertices)
    left.runs.clear();
  // The vertices just made become the kept ones. Build swaps the drawn lists right after, which
  // makes the indices of the two agree again.
  std::swap(m_DrawingVertices, m_DrawnVertices);

  // Never shrinks, so a canvas whose batch count goes up and down uses its meshes again.
  if (m_Meshes.size() < batches.size()) m_Meshes.resize(batches.size());
  m_Batches.clear();
  for (size_t i = 0; i < batches.size(); ++i) {
    Batch& batch = batches[i];
    if (!m_Meshes[i]) {
      m_Meshes[i] = std::make_shared<Mesh>("Canvas " + Object().Name());
      m_Meshes[i]->SetDynamic(true);
    }
    Mesh& mesh = *m_Meshes[i];
    // The indices are emptied before the vertices are replaced, so that old indices never point
    // past the end of a shorter vertex list.
    mesh.SetIndices({}, 0);
    mesh.SetVertices(std::move(batch.vertices));
    mesh.SetColors(std::move(batch.colors));
    mesh.SetUVs(std::move(batch.uvs));
    mesh.SetIndices(std::move(batch.indices), 0);
    mesh.RecalculateBounds();
    m_Batches.push_back({std::move(batch.material), batch.clip});
  }
}

// Turns one graphic's quads into world vertices, four per quad, and cuts them into runs of one
// material. The run counts must add up to the number of quads, since BuildMeshes steps through the
// vertices by them.
void Canvas::MakeVertices(const DrawnGraphic& drawn, const std::vector<UIQuad>& quads, bool snap,
                          GraphicVertices& out) const {
  out.positions.clear();
  out.colors.clear();
  out.uvs.clear();
  out.runs.clear();
  const Graphic& graphic = *drawn.graphic;
  const RectTransform::Rect rect = graphic.Rect().GetRect();
  const glm::mat4& toWorld = drawn.toWorld;
  std::shared_ptr<Texture> white;
  // Neighbouring quads mostly share a page: the material of the last one is kept at hand.
  const Texture* lastTexture = nullptr;
  for (const UIQuad& quad : quads) {
    const std::shared_ptr<Texture>* texture = &quad.texture;
    if (!quad.texture) {
      if (!white) white = UIAtlas::WhitePage();
      texture = &white;
    }
    // Within one graphic the gray flag and the custom material are fixed, so the material can
    // change only with the texture.
    if (out.runs.empty() || texture->get() != lastTexture) {
      std::shared_ptr<Material> material = BatchMaterial(*texture, graphic.Gray(), graphic.GetMaterial());
      lastTexture = texture->get();
      if (out.runs.empty() || out.runs.back().material != material)
        out.runs.push_back({std::move(material), 0});
    }
    ++out.runs.back().quads;
    float bottom = std::min(quad.corners[0].y, quad.corners[1].y);
    float height = std::max(quad.corners[2].y, quad.corners[3].y) - bottom;
    for (int i = 0; i < 4; ++i) {
      Vec2 corner = quad.corners[i];
      // Corners 0 and 1 are the bottom edge and stay put, while higher ones move in proportion:
      // with a shear of 0.2, a top edge 50 above the bottom shifts by 10.
      if (quad.shear != 0 && height > 0) corner.x += (corner.y - bottom) * quad.shear;
      glm::vec4 world = toWorld * glm::vec4(corner.x, corner.y, 0, 1);
      if (snap) world.x = std::round(world.x), world.y = std::round(world.y);
      out.positions.emplace_back(world.x, world.y, world.z);
      // The corner's height within the whole graphic, from 0 at the bottom to 1 at the top, for
      // the tint. In a rectangle with y -50 and height 100, a corner at y 0 gets 0.5. A rectangle
      // without height uses 0.
      float share = rect.height > 0 ? std::clamp((quad.corners[i].y - rect.y) / rect.height, 0.0f, 1.0f) : 0;
      Color tint = graphic.TintFor(share, drawn.alpha);
      Color own = quad.colors[i];
      out.colors.push_back(Color32::From({tint.r * own.r, tint.g * own.g, tint.b * own.b, tint.a * own.a}));
      out.uvs.push_back(quad.uv[i]);
    }
  }
}

// Lists the canvases front to back for ray tests. Nested ones that do not sort on their own are
// left out, as their graphics are gathered by a canvas above.
std::vector<Canvas*> Canvas::AllCanvases() {
  std::vector<Canvas*> result;
  for (Canvas* canvas : LiveCanvases()) {
    if (canvas->DrawsOnItsOwn() && canvas->IsActiveAndEnabled()) result.push_back(canvas);
  }
  auto rank = [](const Canvas* canvas) {
    // Overlays are over everything a camera draws; cameras that draw later are nearer the viewer.
    const Canvas& root = canvas->RootCanvas();
    const Camera* camera = root.ViewCamera();
    float over = root.RenderMode() == CanvasMode::eOverlay ? 1e9f : camera ? camera->Depth() : 0.0f;
    // Compared from left to right: the sort order matters only between equal camera depths, and
    // the nesting only between equal orders.
    return std::tuple{over, canvas->SortOrder(), NestingDepth(*canvas)};
  };
  // Back to front, as they are drawn (of two that rank alike, the later one is drawn over the earlier), then
  // turned round: a ray must meet first what is drawn last.
  std::stable_sort(result.begin(), result.end(), [&](Canvas* a, Canvas* b) { return rank(a) < rank(b); });
  std::reverse(result.begin(), result.end());
  return result;
}

void CanvasScaler::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ReferenceResolution", m_ReferenceResolution);
}

void CanvasScaler::SetReferenceResolution(Vec2 size) {
  m_ReferenceResolution = size;
  if (Canvas* canvas = Object().GetComponent<Canvas>()) canvas->MarkLayoutDirty();
}

// --- groups and masks ------------------------------------------------------------------------------------

void CanvasGroup::SetInteractable(bool on) {
  if (on == m_Interactable) return;
  m_Interactable = on;
  for (Selectable* control : Object().GetComponentsInChildren<Selectable>(true))
    control->Refresh();
}

void CanvasGroup::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Alpha", m_Alpha)
      .Add("m_Interactable", m_Interactable)
      .Add("m_BlocksRaycasts", m_BlocksRaycasts);
  fields.Add("m_IgnoreParentGroups", m_IgnoreParentGroups);
}

namespace {
// Visits the enabled groups from the object itself upwards, nearest first. A group that ignores
// its parents is still visited, and then ends the climb.
template <class Visit>
void ForGroups(const SceneObject& object, Visit visit) {
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    for (Component* component : at->Components()) {
      auto* group = dynamic_cast<CanvasGroup*>(component);
      if (!group || !group->Enabled()) continue;
      visit(*group);
      if (group->IgnoreParentGroups()) return;
    }
    if (at->GetComponent<Canvas>() && !at->Parent()) return;
  }
}
}  // namespace

void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (on == m_BlocksRaycasts) return;
  m_BlocksRaycasts = on;
  // Gathering has already sorted the graphics into ray targets by this setting, so the mark is
  // needed to have them gathered again.
  Object().MarkHierarchyChanged();
}

float CanvasGroup::AlphaOf(const SceneObject& object) {
  float alpha = 1;
  ForGroups(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool on = true;
  ForGroups(object, [&](const CanvasGroup& group) { on = on && group.Interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool on = true;
  ForGroups(object, [&](const CanvasGroup& group) { on = on && group.BlocksRaycasts(); });
  return on;
}

void Mask::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ShowMaskGraphic", m_ShowMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool show) {
  if (show == m_ShowMaskGraphic) return;
  m_ShowMaskGraphic = show;
  // Whether the graphic is hidden is stored with its place when gathered, so a new gathering has
  // to follow.
  Object().MarkHierarchyChanged();
}

// The point must lie inside each enabled mask from the object upwards, the object's own included.
// The test is made in the mask's local space, so a rotated mask is followed exactly and not by its
// box on screen. A mask without a rectangle stops nothing, just as when gathering.
bool Mask::PassesMasks(const SceneObject& object, Vec3 world) {
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    const Mask* mask = at->GetComponent<Mask>();
    if (!mask || !mask->Enabled()) continue;
    const RectTransform* rect = at->GetComponent<RectTransform>();
    if (rect && !rect->GetRect().Contains(rect->WorldToLocal(world))) return false;
  }
  return true;
}

TORV_ENGINE_COMPONENT(Canvas);
TORV_ENGINE_COMPONENT(CanvasScaler);
TORV_ENGINE_COMPONENT(CanvasGroup);
TORV_ENGINE_COMPONENT(Mask);

}  // namespace engine
