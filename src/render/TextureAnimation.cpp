/*
 * Animates texture offsets and colours on a renderer's material, and sets an object's height from
 * the shared height map. The UV and colour scripts find their renderer on creation, take its
 * material on the first frame and write to it every frame after that, whereas the simpler
 * scrollers fetch the renderer anew each frame.
 */
#include "render/TextureAnimation.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "render/SovoHeightMap.h"

namespace {

// The simulation's fixed step, in seconds.
constexpr float kSimulationStep = 0.02f;

// Takes off one whole turn at most, which is enough while a frame moves the offset by less than 1.
// An offset of 1.05 becomes 0.05, which looks the same on a repeating texture.
float Wrap(float offset) {
  if (offset > 1) return offset - 1;
  if (offset < -1) return offset + 1;
  return offset;
}

void SetMainOffset(engine::Renderer* renderer, engine::Vec2 offset) {
  // The material is tested before GetMaterial() is dereferenced, so a renderer without one is
  // skipped.
  if (!renderer || !renderer->SharedMaterial()) return;
  renderer->GetMaterial()->SetMainTextureOffset({offset.x, offset.y});
}

}  // namespace

// --- Script_UVAnimation ----------------------------------------------------------------------------------

void Script_UVAnimation::OnCreate() {
  _renderer = GetComponent<engine::Renderer>();
  if (!_renderer) SetEnabled(false);
}

void Script_UVAnimation::OnFirstFrame() {
  if (_renderer) _mat = _renderer->GetMaterial();
}

void Script_UVAnimation::OnFrame() {
  if (!_mat || (uvOffsetSpeed.x == 0 && uvOffsetSpeed.y == 0)) return;
  float dt = GetTime().DeltaTime();
  m_offset = {Wrap(m_offset.x + uvOffsetSpeed.x * dt), Wrap(m_offset.y + uvOffsetSpeed.y * dt)};
  _mat->SetMainTextureOffset({m_offset.x, m_offset.y});
}

void Script_UVAnimation::OnDestroy() {
  _mat.reset();
}

void Script_UVAnimation::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("uvOffsetSpeed", uvOffsetSpeed);
}

// --- Script_ColorAnimation -------------------------------------------------------------------------------

void Script_ColorAnimation::SetRGB(float r, float g, float b) {
  m_R = r;
  m_G = g;
  m_B = b;
}

void Script_ColorAnimation::OnCreate() {
  _renderer = GetComponent<engine::Renderer>();
  if (!_renderer) {
    SetEnabled(false);
    return;
  }
  // The property name is fixed here; a later change to m_PropertyName has no effect on the colour
  // written.
  _NameId = m_PropertyName;
}

void Script_ColorAnimation::OnFirstFrame() {
  if (_renderer) _mat = _renderer->GetMaterial();
}

void Script_ColorAnimation::OnFrame() {
  if (_mat) _mat->SetColor(_NameId, engine::Color(m_R, m_G, m_B, m_Alpha));
}

void Script_ColorAnimation::OnDestroy() {
  _mat.reset();
}

void Script_ColorAnimation::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Alpha", m_Alpha)
      .Add("m_R", m_R)
      .Add("m_G", m_G)
      .Add("m_B", m_B)
      .Add("m_PropertyName", m_PropertyName);
}

// --- ScrollUV --------------------------------------------------------------------------------------------

void ScrollUV::OnFrame() {
  // The offset comes straight from the clock and is not accumulated, so scrollers with equal
  // speeds stay in step whenever they were created.
  float t = GetTime().Now();
  SetMainOffset(GetComponent<engine::MeshRenderer>(), {t * MscrollSpeed_X, t * MscrollSpeed_Y});
}

void ScrollUV::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("MscrollSpeed_X", MscrollSpeed_X).Add("MscrollSpeed_Y", MscrollSpeed_Y);
}

// --- test components -------------------------------------------------------------------------------------

void test_uv::OnFrame() {
  // Adds the same amount every frame whatever its length, so the visible speed follows the frame
  // rate: at 50 frames a second it equals the set speed.
  m_Offset += engine::Vec2{x1speed, y1speed} * kSimulationStep;
  SetMainOffset(GetComponent<engine::Renderer>(), m_Offset);
}

void test_uv::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("x1speed", x1speed).Add("y1speed", y1speed);
}

void SovoHeightMapTester::OnFrame() {
  engine::Vec3 at = Object().Position();
  std::optional<float> height = SovoHeightMap::Instance().GetHeight(at);
  // Without a height the object stays where it is; otherwise only its y changes.
  if (!height) {
    engine::LogError("out of heightmap");
    return;
  }
  Object().SetPosition({at.x, *height, at.z});
}

TORV_COMPONENT(Script_UVAnimation);
TORV_COMPONENT(Script_ColorAnimation);
TORV_COMPONENT(ScrollUV);
TORV_COMPONENT(test_uv);
TORV_COMPONENT(SovoHeightMapTester);
