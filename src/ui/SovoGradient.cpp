#include "ui/SovoGradient.h"

#include <algorithm>
#include <limits>

#include "engine/templates/Fields.h"

TORV_COMPONENT(SovoGradient);

namespace {

engine::Color Blend(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SovoGradient::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("color1", color1).Add("color2", color2).Add("horizontal", horizontal);
}

void SovoGradient::OnEnable() {
  engine::MarkGraphicsDirty(Object());
}

void SovoGradient::OnDisable() {
  engine::MarkGraphicsDirty(Object());
}

void SovoGradient::SetColors(engine::Color first, engine::Color second) {
  auto same = [](engine::Color a, engine::Color b) {
    return engine::Color32::From(a) == engine::Color32::From(b);
  };
  if (same(first, color1) && same(second, color2)) return;
  color1 = first;
  color2 = second;
  engine::MarkGraphicsDirty(Object());
}

void SovoGradient::ModifyQuads(std::vector<engine::UIQuad>& quads) {
  if (quads.empty()) return;
  auto along = [this](engine::Vec2 corner) { return horizontal ? corner.x : corner.y; };
  float lowest = std::numeric_limits<float>::max();
  float highest = std::numeric_limits<float>::lowest();
  for (const engine::UIQuad& quad : quads) {
    for (engine::Vec2 corner : quad.corners) {
      lowest = std::min(lowest, along(corner));
      highest = std::max(highest, along(corner));
    }
  }
  const float range = highest - lowest;
  for (engine::UIQuad& quad : quads) {
    for (size_t i = 0; i < quad.corners.size(); ++i) {
      // All vertices on one line: the whole graphic takes color1.
      float t = range > 0 ? (along(quad.corners[i]) - lowest) / range : 0;
      quad.colors[i] = horizontal ? Blend(color1, color2, t) : Blend(color2, color1, range > 0 ? t : 1);
    }
  }
}
