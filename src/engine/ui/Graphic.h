#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Material;
class Texture;
class RectTransform;

// One textured quad of a graphic, corners in the graphic's own space (bottom left first, anticlockwise) and
// texture coordinates already in the texture it names (null: plain white).
struct UIQuad {
  std::array<Vec2, 4> corners;
  std::array<glm::vec2, 4> uv{glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{1, 1}, glm::vec2{0, 1}};
  std::array<Color, 4> colors{Color::White(), Color::White(), Color::White(), Color::White()};
  std::shared_ptr<Texture> texture;
  float shear = 0;  // italic: the top edge leans right by this share of the height
};

// Something drawn on a canvas: its rectangle (the object's RectTransform) filled with quads. Its colour
// multiplies theirs, a group's opacity multiplies that; its material is the canvas's own, the grey one, or
// any given. A graphic that is a ray target takes pointers for its object.
class Graphic : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  Color GetColor() const { return m_Color; }
  void SetColor(Color color);
  bool RaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on);
  // Draws in shades of grey (locked items), with the canvas's grey material.
  bool Gray() const { return m_Gray; }
  void SetGray(bool gray);
  // Overrides the canvas's material; null goes back to it.
  const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
  void SetMaterial(std::shared_ptr<Material> material);
  // A control's tint for its state (pressed, disabled), over the graphic's own colour.
  Color StateTint() const { return m_StateTint; }
  void SetStateTint(Color tint);
  // A vertical colour gradient over the graphic's vertices: bottom and top multiply its colour.
  void SetGradient(std::optional<std::pair<Color, Color>> bottomTop);

  RectTransform& Rect() const;
  // The quads to draw, in the graphic's own space, before colour and opacity.
  virtual void Populate(std::vector<UIQuad>& out, float pixelsPerUnit) = 0;

  // What the canvas draws of this graphic: Populate's quads with the mesh effects beside it applied, kept
  // until something they come from changes. That is whatever a setter marked (SetVerticesDirty), the
  // rectangle, the pixels a unit, the atlas packed anew, or a source the graphic watches (SourceChanged).
  const std::vector<UIQuad>& Quads(float pixelsPerUnit);
  // Every setter that changes how the graphic looks calls this; so must a subclass's.
  void SetVerticesDirty() { m_QuadsDirty = true; }
  // For a graphic not drawn now: lets go of quads on atlas pages that have been dropped since.
  void ReleaseStaleQuads();
  // Changes whenever the graphic's look may have changed: its quads were made again, or its colour, tint,
  // gradient or material was set. Unique across graphics, so a canvas can tell that nothing it drew moved.
  uint64_t LookVersion() const { return m_LookVersion; }
  // How often the quads have been made (Quads, not direct Populate calls).
  int64_t PopulateCount() const { return m_PopulateCount; }
  // Whether a point (own space) counts as a hit; by default anywhere in the rectangle.
  virtual bool HitTest(Vec2 local) const;
  // The size the graphic would like (its sprite's or text's), for layouts; none leaves its rectangle alone.
  virtual std::optional<Vec2> PreferredSize() const { return std::nullopt; }

  // True when the quads carry their own colours, the graphic's colour already in them (text in several
  // colours).
  virtual bool ColorsOwnQuads() const { return false; }
  // The colour a quad corner ends with: own colour, gradient and the groups' opacity.
  Color TintFor(float heightShare, float alpha) const;

 protected:
  void MarkLayoutDirty() const;
  // True when something the quads come from changed behind the graphic's back (a sprite's texture drawn
  // anew); checked each time the canvas asks for the quads.
  virtual bool SourceChanged() const { return false; }

 private:
  void NewLook();
  void ReleaseQuads();

  Color m_Color = Color::White();
  Color m_StateTint = Color::White();
  bool m_RaycastTarget = true;
  bool m_Gray = false;
  std::shared_ptr<Material> m_Material;
  std::optional<std::pair<Color, Color>> m_Gradient;

  // The quads as last made, and what they were made from.
  std::vector<UIQuad> m_Quads;
  bool m_QuadsDirty = true;
  struct QuadsKey {
    float x = 0, y = 0, width = 0, height = 0;
    float pixelsPerUnit = 0;
    uint64_t atlas = 0;
    bool operator==(const QuadsKey&) const = default;
  };
  QuadsKey m_QuadsKey;
  uint64_t m_LookVersion = 0;
  int64_t m_PopulateCount = 0;
};

// A component beside a graphic that rewrites the graphic's quads each time they are built (a gradient over
// a label, say). Effects run in component order, on enabled components of active objects. The graphic keeps
// its quads between changes, so an effect whose settings change, or that is switched on or off, calls
// MarkGraphicsDirty on its object.
class MeshEffect {
 public:
  MeshEffect() { ++s_Count; }
  MeshEffect(const MeshEffect&) : MeshEffect() {}
  MeshEffect& operator=(const MeshEffect&) = default;
  virtual ~MeshEffect() { --s_Count; }
  virtual void ModifyQuads(std::vector<UIQuad>& quads) = 0;

  // How many exist: while there are none, building a canvas looks for none.
  static int Count() { return s_Count; }

 private:
  static inline int s_Count = 0;
};

// The graphics on an object make their quads again before they are next drawn.
void MarkGraphicsDirty(const SceneObject& object);

// Runs the live mesh effects on a graphic's object over its quads.
void ApplyMeshEffects(const SceneObject& object, std::vector<UIQuad>& quads);

// Adds a quad spanning a rectangle (own space) with the given texture rectangle (u, v, width, height).
void AddRectQuad(std::vector<UIQuad>& out, Vec2 min, Vec2 max, Vec4 uvRect, std::shared_ptr<Texture> texture,
                 Color color = Color::White());

}  // namespace engine
