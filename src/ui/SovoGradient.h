#pragma once

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

// Colours the graphic beside it with a two-colour gradient, in place of its vertices' own colours: from
// color1 on the left to color2 on the right, or (by default) from color1 at the top to color2 at the bottom.
// The graphic keeps its quads between changes: colours changed while it is drawn go through SetColors.
class SovoGradient : public engine::Component, public engine::MeshEffect {
 public:
  void Describe(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void ModifyQuads(std::vector<engine::UIQuad>& quads) override;
  // Sets both colours; the graphic shows them from its next draw.
  void SetColors(engine::Color first, engine::Color second);

  engine::Color color1 = engine::Color::White();
  engine::Color color2{0, 0, 0, 1};
  bool horizontal = false;
};
