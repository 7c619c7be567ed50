/*
 * Keeps a graphic's quads between frames and decides when they must be made again. Changes to the
 * shape or to colours baked into vertices mark the quads dirty, and the next Quads call rebuilds
 * them. Grey, material, state tint and gradient leave the quads alone and only take a new look
 * number, as they are applied when drawing. A rebuild takes a new look number too, so one number
 * covers both kinds of change.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"

namespace engine {
namespace {

// Looks are numbered across all graphics, so a graphic made where a destroyed one stood never passes for it.
uint64_t s_Looks = 0;

}  // namespace

void Graphic::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Color", m_Color).Add("m_RaycastTarget", m_RaycastTarget).Add("m_Gray", m_Gray);
}

void Graphic::OnEnable() {
  MarkLayoutDirty();
}
void Graphic::OnDisable() {
  MarkLayoutDirty();
  ReleaseQuads();  // they may hold atlas pages that are dropped meanwhile
}

void Graphic::SetColor(Color color) {
  if (color == m_Color) return;
  m_Color = color;
  SetVerticesDirty();  // a label's runs carry its colour
}

void Graphic::SetGray(bool gray) {
  if (gray == m_Gray) return;
  m_Gray = gray;
  NewLook();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material == m_Material) return;
  m_Material = std::move(material);
  NewLook();
}

void Graphic::SetStateTint(Color tint) {
  if (tint == m_StateTint) return;
  m_StateTint = tint;
  NewLook();
}

void Graphic::SetGradient(std::optional<std::pair<Color, Color>> bottomTop) {
  auto same = [](const std::optional<std::pair<Color, Color>>& a,
                 const std::optional<std::pair<Color, Color>>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->first == b->first && a->second == b->second);
  };
  if (same(bottomTop, m_Gradient)) return;
  m_Gradient = bottomTop;
  NewLook();
}

void Graphic::NewLook() {
  // Counting up before assigning keeps 0 for a graphic whose look was never numbered.
  m_LookVersion = ++s_Looks;
}

const std::vector<UIQuad>& Graphic::Quads(float pixelsPerUnit) {
  RectTransform::Rect rect = Rect().GetRect();
  QuadsKey key{rect.x, rect.y, rect.width, rect.height, pixelsPerUnit, UIAtlas::Generation()};
  // SourceChanged is asked last and skipped when an earlier test already forces a rebuild, so an
  // override can't count on being called every time.
  if (m_QuadsDirty || !(key == m_QuadsKey) || SourceChanged()) {
    // Should packing a picture fill the atlas and start it again, the key keeps the old count and the
    // quads are made again on the new pages next time.
    m_QuadsDirty = false;
    m_QuadsKey = key;
    m_Quads.clear();
    Populate(m_Quads, pixelsPerUnit);
    ApplyMeshEffects(Object(), m_Quads);
    ++m_PopulateCount;
    NewLook();
  }
  return m_Quads;
}

void Graphic::ReleaseStaleQuads() {
  if (m_QuadsKey.atlas != UIAtlas::Generation()) ReleaseQuads();
}

void Graphic::ReleaseQuads() {
  // Dropping the quads also drops their shared hold on the textures; the dirty flag makes the next
  // Quads call build them again even if the key still matches.
  m_Quads.clear();
  m_QuadsDirty = true;
}

void MarkGraphicsDirty(const SceneObject& object) {
  // Disabled graphics are marked as well, so they don't come back with old quads.
  for (Component* component : object.Components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component)) graphic->SetVerticesDirty();
  }
}

void Graphic::SetRaycastTarget(bool on) {
  if (on == m_RaycastTarget) return;
  m_RaycastTarget = on;
  // The quads don't depend on this flag, so they stay as they are.
  Object().MarkHierarchyChanged();
}

RectTransform& Graphic::Rect() const {
  RectTransform* rect = Object().GetComponent<RectTransform>();
  // Adds the missing RectTransform although the method is const, so a call can change the object's
  // component list. MarkLayoutDirty looks the component up itself and adds none.
  if (!rect) rect = &Object().AddComponent<RectTransform>();
  return *rect;
}

bool Graphic::HitTest(Vec2 local) const {
  return Rect().GetRect().Contains(local);
}

void Graphic::MarkLayoutDirty() const {
  if (RectTransform* rect = Object().GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

Color Graphic::TintFor(float heightShare, float alpha) const {
  // Quads with their own colours already contain m_Color; starting from white avoids multiplying
  // it in twice.
  Color color = ColorsOwnQuads() ? Color::White() : m_Color;
  if (m_Gradient) {
    const auto& [bottom, top] = *m_Gradient;
    // 0 is the bottom and 1 the top. With red 0 at the bottom and 1 at the top, a share of 0.25
    // gives 0.25; an own red of 0.8 makes that 0.2, and a state tint of 0.5 makes it 0.1.
    float t = heightShare;
    Color mix(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
              bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t);
    color = Color(color.r * mix.r, color.g * mix.g, color.b * mix.b, color.a * mix.a);
  }
  color = Color(color.r * m_StateTint.r, color.g * m_StateTint.g, color.b * m_StateTint.b,
                color.a * m_StateTint.a * alpha);
  return color;
}

void ApplyMeshEffects(const SceneObject& object, std::vector<UIQuad>& quads) {
  if (MeshEffect::Count() == 0) return;
  // Each effect receives the quads as the one before left them. The loop walks the object's own
  // list, so ModifyQuads must not add or remove components there.
  for (Component* component : object.Components()) {
    auto* effect = dynamic_cast<MeshEffect*>(component);
    if (effect && component->IsActiveAndEnabled()) effect->ModifyQuads(quads);
  }
}

void AddRectQuad(std::vector<UIQuad>& out, Vec2 min, Vec2 max, Vec4 uvRect, std::shared_ptr<Texture> texture,
                 Color color) {
  UIQuad quad;
  quad.corners = {Vec2{min.x, min.y}, Vec2{max.x, min.y}, Vec2{max.x, max.y}, Vec2{min.x, max.y}};
  // The last two values are a size, not a corner: (0.25, 0.5, 0.5, 0.25) spans u 0.25 to 0.75 and
  // v 0.5 to 0.75. The corners and texture coordinates must keep the same order.
  float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.z, v1 = uvRect.y + uvRect.w;
  quad.uv = {glm::vec2{u0, v0}, glm::vec2{u1, v0}, glm::vec2{u1, v1}, glm::vec2{u0, v1}};
  quad.colors = {color, color, color, color};
  quad.texture = std::move(texture);
  out.push_back(std::move(quad));
}

}  // namespace engine
