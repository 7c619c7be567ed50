#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Color", m_Color).Add("m_RaycastTarget", m_RaycastTarget).Add("m_Gray", m_Gray);
}

void Graphic::OnEnable() {
  MarkLayoutDirty();
}
void Graphic::OnDisable() {
  MarkLayoutDirty();
}

void Graphic::SetRaycastTarget(bool on) {
  if (on == m_RaycastTarget) return;
  m_RaycastTarget = on;
  Object().MarkHierarchyChanged();
}

RectTransform& Graphic::Rect() const {
  RectTransform* rect = Object().GetComponent<RectTransform>();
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
  Color color = ColorsOwnQuads() ? Color::White() : m_Color;
  if (m_Gradient) {
    const auto& [bottom, top] = *m_Gradient;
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
  for (Component* component : object.Components()) {
    auto* effect = dynamic_cast<MeshEffect*>(component);
    if (effect && component->IsActiveAndEnabled()) effect->ModifyQuads(quads);
  }
}

void AddRectQuad(std::vector<UIQuad>& out, Vec2 min, Vec2 max, Vec4 uvRect, std::shared_ptr<Texture> texture,
                 Color color) {
  UIQuad quad;
  quad.corners = {Vec2{min.x, min.y}, Vec2{max.x, min.y}, Vec2{max.x, max.y}, Vec2{min.x, max.y}};
  float u0 = uvRect.x, v0 = uvRect.y, u1 = uvRect.x + uvRect.z, v1 = uvRect.y + uvRect.w;
  quad.uv = {glm::vec2{u0, v0}, glm::vec2{u1, v0}, glm::vec2{u1, v1}, glm::vec2{u0, v1}};
  quad.colors = {color, color, color, color};
  quad.texture = std::move(texture);
  out.push_back(std::move(quad));
}

}  // namespace engine
