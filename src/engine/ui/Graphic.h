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
  void SetColor(Color color) { m_Color = color; }
  bool RaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on);
  // Draws in shades of grey (locked items), with the canvas's grey material.
  bool Gray() const { return m_Gray; }
  void SetGray(bool gray) { m_Gray = gray; }
  // Overrides the canvas's material; null goes back to it.
  const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
  void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
  // A control's tint for its state (pressed, disabled), over the graphic's own colour.
  Color StateTint() const { return m_StateTint; }
  void SetStateTint(Color tint) { m_StateTint = tint; }
  // A vertical colour gradient over the graphic's vertices: bottom and top multiply its colour.
  void SetGradient(std::optional<std::pair<Color, Color>> bottomTop) { m_Gradient = bottomTop; }

  RectTransform& Rect() const;
  // The quads to draw, in the graphic's own space, before colour and opacity.
  virtual void Populate(std::vector<UIQuad>& out, float pixelsPerUnit) = 0;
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

 private:
  Color m_Color = Color::White();
  Color m_StateTint = Color::White();
  bool m_RaycastTarget = true;
  bool m_Gray = false;
  std::shared_ptr<Material> m_Material;
  std::optional<std::pair<Color, Color>> m_Gradient;
};

// A component beside a graphic that rewrites the graphic's quads each time they are built (a gradient over
// a label, say). Effects run in component order, on enabled components of active objects.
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

// Runs the live mesh effects on a graphic's object over its quads.
void ApplyMeshEffects(const SceneObject& object, std::vector<UIQuad>& quads);

// Adds a quad spanning a rectangle (own space) with the given texture rectangle (u, v, width, height).
void AddRectQuad(std::vector<UIQuad>& out, Vec2 min, Vec2 max, Vec4 uvRect, std::shared_ptr<Texture> texture,
                 Color color = Color::White());

}  // namespace engine
