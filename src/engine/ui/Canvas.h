#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Enum.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Mesh;
struct UIQuad;
class RectTransform;

TORV_ENUM(CanvasMode, uint8_t, eOverlay, eCamera, eWorld);

// The root of a piece of UI. An overlay canvas covers the screen and is drawn after every camera; a camera
// canvas hangs at a distance in front of its camera and fills its view; a world canvas is a rectangle in the
// scene, seen by every camera whose mask has its layer. Higher sort orders draw later and take pointers
// first.
//
// Screen canvases are laid out at 960 x 640 units scaled to fit the screen: the short way fills, the long way
// grows, so 4:3 and 21:9 both keep everything in view. Text is rasterised at the drawn size, so it stays
// sharp.
//
// A canvas under another draws inside it, by its sort order among its siblings; one with override sorting
// draws on its own instead, by its sort order among the root canvases of its kind, so that a part of one
// screen (a reward in flight) can pass over the screens above that one.
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{960, 640};

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

  CanvasMode RenderMode() const { return m_RenderMode; }
  void SetRenderMode(CanvasMode mode);
  int SortOrder() const { return m_SortOrder; }
  void SetSortOrder(int order);
  // For a canvas under another: drawn and picked on its own, by its own sort order, rather than inside the
  // canvas above. A root canvas is drawn on its own anyway.
  bool OverrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool on);
  // The canvas at the top of this one's tree (itself for a root): its mode and camera hold for all below.
  Canvas& RootCanvas() const;
  // A root, or a canvas under another that sorts on its own.
  bool DrawsOnItsOwn() const;
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);
  // The camera that shows a camera canvas (its own, else the main one) and that sees a world canvas for
  // pointers (the main one); none for overlays.
  const Camera* ViewCamera() const;
  float PlaneDistance() const { return m_PlaneDistance; }
  void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
  // Screen canvases only: corners land on whole pixels.
  bool PixelPerfect() const { return m_PixelPerfect; }
  void SetPixelPerfect(bool on) { m_PixelPerfect = on; }

  // Drawn pixels per canvas unit (1 for world canvases).
  float ScaleFactor() const { return m_ScaleFactor; }
  // The size of the screen or camera target this canvas is fitted to, in drawn pixels.
  Vec2 TargetPixels() const;
  RectTransform& Rect() const;

  // Sizes and layouts are worked out again before the next draw.
  void MarkLayoutDirty();
  // Lays out (only when something changed) and builds this canvas's items; called by the render pipeline.
  void Build(std::vector<DrawItem>& items, const Camera* viewer);
  // Fits the canvas to its screen or camera and lays it out when needed, without drawing.
  void Refresh();
  // How often the canvas has been laid out; stays put while nothing changes.
  int64_t LayoutCount() const { return m_LayoutCount; }
  // How often the canvas has gathered its graphics and ray targets; stays put while its tree keeps its shape.
  int64_t GatherCount() const { return m_GatherCount; }
  int LastDrawCount() const { return m_LastDrawCount; }
  // How often the canvas has made its meshes; stays put while nothing it draws changes.
  int64_t MeshBuildCount() const { return m_MeshBuildCount; }

  // A screen point (drawn pixels) to the canvas's plane in the world, or none when it misses it.
  std::optional<Vec3> ScreenToWorld(Vec2 screen) const;
  // A world point on the canvas to drawn pixels.
  Vec2 WorldToScreen(Vec3 world) const;

  // Graphics in draw order, as of the last refresh.
  const std::vector<Graphic*>& Graphics() const { return m_Graphics; }
  // Indices into Graphics() of those that take pointers (ray targets that the groups above let through),
  // in draw order, as of the last refresh.
  const std::vector<uint32_t>& RaycastTargets() const { return m_Targets; }

  // Live canvases that draw on their own, in the order they take pointers: overlays by sort order, then
  // camera and world canvases by their camera's depth and their sort order, nearest first. Of two that rank
  // alike the later drawn comes first, and a canvas under another is drawn after it.
  static std::vector<Canvas*> AllCanvases();
  // Grows whenever any canvas may have changed what lies where: a tree changed shape or a layout was marked
  // dirty. What was found under a point holds while it stays the same (and the canvases stay put).
  static uint64_t ChangeCount();
  // What was found under a point is looked for again, though nothing is laid out: a label's new text, as a
  // screen fills a control and moves it in one go and is tapped in the same frame.
  static void NoteChange();

 private:
  void Fit();
  void Layout();
  void CollectGraphics();
  void BuildMeshes(bool snap);

  CanvasMode m_RenderMode = CanvasMode::eOverlay;
  int m_SortOrder = 0;
  bool m_OverrideSorting = false;
  Ref<Camera> m_Camera;
  float m_PlaneDistance = 100;
  bool m_PixelPerfect = false;
  float m_ScaleFactor = 1;
  Vec2 m_FittedTo;
  bool m_LayoutDirty = true;
  int64_t m_LayoutCount = 0;
  int64_t m_GatherCount = 0;
  int m_LastDrawCount = 0;
  // What the tree held when it was last gathered; gathered again only once its shape has changed.
  std::vector<Graphic*> m_Graphics;
  std::vector<uint32_t> m_Targets;
  // Per graphic: its nearest group (an index into m_Groups, -1 for none), its nearest mask (an index into
  // m_Masks, -1 for none), whether it is a mask that hides its own graphic.
  struct GraphicPlace {
    int group = -1;
    int mask = -1;
    bool hidden = false;
  };
  std::vector<GraphicPlace> m_Places;
  // The enabled groups, each after those above it; the opacity is read when drawing, since fades change
  // it every frame without changing the tree.
  struct GroupPlace {
    const CanvasGroup* group = nullptr;
    int parent = -1;  // -1: what lies above the canvas
  };
  std::vector<GroupPlace> m_Groups;
  struct MaskPlace {
    const SceneObject* object = nullptr;
    int parent = -1;
  };
  std::vector<MaskPlace> m_Masks;
  std::vector<std::shared_ptr<Mesh>> m_Meshes;  // one a batch, kept from frame to frame
  // A batch as last built: what its mesh (at the same index) is drawn with.
  struct BuiltBatch {
    std::shared_ptr<Material> material;
    std::optional<PixelRect> clip;
  };
  std::vector<BuiltBatch> m_Batches;
  // A graphic as drawn: while every graphic of the canvas is drawn as it was the last time the meshes
  // were made, the meshes are drawn again as they are.
  struct DrawnGraphic {
    const Graphic* graphic = nullptr;
    uint64_t look = 0;
    glm::mat4 toWorld{1.0f};
    float alpha = 1;
    std::optional<PixelRect> clip;
    bool operator==(const DrawnGraphic&) const = default;
  };
  std::vector<DrawnGraphic> m_Drawn;    // as the meshes were last made
  std::vector<DrawnGraphic> m_Drawing;  // as they would be made now
  std::vector<const std::vector<UIQuad>*> m_DrawingQuads;
  // A drawn graphic's vertices in the canvas's batches, kept with it: when one graphic changes, the
  // others' are copied as they were made.
  struct GraphicVertices {
    std::vector<glm::vec3> positions;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    // Its quads in order, in runs that draw with one material.
    struct Run {
      std::shared_ptr<Material> material;
      uint32_t quads = 0;
    };
    std::vector<Run> runs;
  };
  std::vector<GraphicVertices> m_DrawnVertices;    // beside m_Drawn
  std::vector<GraphicVertices> m_DrawingVertices;  // beside m_Drawing, while the meshes are made
  void MakeVertices(const DrawnGraphic& drawn, const std::vector<UIQuad>& quads, bool snap,
                    GraphicVertices& out) const;
  bool m_BuiltSnap = false;
  int64_t m_MeshBuildCount = 0;
  uint64_t m_StructureHash = 0;
  std::optional<uint64_t> m_GatheredVersion;  // the tree's HierarchyVersion when last gathered
  bool m_GatheredBlocks = true;               // whether the groups above let pointers through then
  int m_EventStep = -1;
};

// The size in units that a screen canvas on the same object is laid out at, scaled to fit the screen (the
// short way fills, the long way grows). Without one a canvas uses Canvas::kReferenceResolution.
class CanvasScaler : public Component {
 public:
  void Describe(Fields& fields) override;
  Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(Vec2 size);

 private:
  Vec2 m_ReferenceResolution = Canvas::kReferenceResolution;
};

// Fades a subtree and switches its input: opacity multiplies down the tree; a group that is not interactable
// disables every control below it; one that does not block rays lets pointers through to what lies beneath.
class CanvasGroup : public Component {
 public:
  void Describe(Fields& fields) override;
  float Alpha() const { return m_Alpha; }
  void SetAlpha(float alpha) { m_Alpha = alpha; }
  bool Interactable() const { return m_Interactable; }
  // Controls below take on their enabled or disabled look at once.
  void SetInteractable(bool on);
  bool BlocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool on);
  // A group above this one that ignores those above it.
  bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }

  // What the groups above an object (and on it) add up to.
  static float AlphaOf(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);

 private:
  float m_Alpha = 1;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

// Clips its children to its rectangle, for drawing and for pointers.
class Mask : public Component {
 public:
  void Describe(Fields& fields) override;
  // Whether the mask's own graphic is drawn as well.
  bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
  void SetShowMaskGraphic(bool show);
  // True when the world point lies inside every live mask above (and on) the object.
  static bool PassesMasks(const SceneObject& object, Vec3 world);

 private:
  bool m_ShowMaskGraphic = true;
};

}  // namespace engine
