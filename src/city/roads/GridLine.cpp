/*
 * Draws one grid stroke through the line renderer on its own object, which is looked up on
 * creation, styled on the first frame and given its end points again each frame, so a change of
 * direction or length shows without further calls.
 */
#include "city/roads/GridLine.h"

#include "city/roads/GridManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"

TORV_COMPONENT(GridLine);

void GridLine::OnCreate() {
  mLineRenderer = Object().GetComponent<engine::LineRenderer>();
}

void GridLine::OnFirstFrame() {
  engine::LineRenderer* line = mLineRenderer.Get();
  if (!line) return;
  line->SetUseWorldSpace(false);
  line->SetShadowCastingMode(engine::ShadowCasting::eOff);
  line->SetMaterial(engine::Material::Create(engine::Shader::kAdditive, "GridLine"));
  line->SetColors(COLOR_START, COLOR_END);
  line->SetWidth(kWidth, kWidth);
  // Two placeholder points, because OnFrame does nothing while the line has fewer than two.
  line->SetPositions({engine::Vec3::Zero(), engine::Vec3::Zero()});
}

void GridLine::OnFrame() {
  engine::LineRenderer* line = mLineRenderer.Get();
  if (!line || line->PositionCount() < 2) return;
  line->SetPosition(0, engine::Vec3::Zero());
  const float length = GridManager::LINE_LENGTH;
  line->SetPosition(1, mAlongX ? engine::Vec3{length, 0, 0} : engine::Vec3{0, 0, length});
}
