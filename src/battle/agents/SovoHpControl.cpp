/*
 * Draws a health bar and a shield bar by scaling, shifting and tinting their parts. SetHpPercent
 * only stores the fractions, stamps the time and shows the object; OnFrame then redraws once per
 * change and works out the fade from the time since that stamp. The first frame records the parts
 * with their original scale and positions. Later placements start from those originals, so
 * repeated changes do not add up.
 */
#include "battle/agents/SovoHpControl.h"

#include <cmath>
#include <stdexcept>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "render/RenderShaders.h"

namespace {

constexpr std::string_view kBarShader = RenderShaders::kAlphaBlend;
constexpr std::string_view kFrameShader = RenderShaders::kAlphaBlendFrame;

engine::SceneObject& RequiredChild(engine::SceneObject& bar, const char* name) {
  // A missing part throws here, so the drawing code can dereference the parts without checking
  // them.
  engine::SceneObject* child = bar.Find(name);
  if (!child) throw std::runtime_error(std::string("The HP bar has no part ") + name);
  return *child;
}

}  // namespace

void SovoHpControl::Describe(engine::Fields& fields) {
  fields.Add("ColorHurtChange", ColorHurtChange)
      .Add("ShieldHurtChange", ShieldHurtChange)
      .Add("StayTimeWhenChanged", StayTimeWhenChanged)
      .Add("FadeOutTime", FadeOutTime);
}

void SovoHpControl::OnFirstFrame() {
  mBloodTransform = &RequiredChild(Object(), "blood");
  mShieldTransform = &RequiredChild(Object(), "shield");
  mBloodFrame = &RequiredChild(Object(), "bloodframe");
  mShieldFrame = &RequiredChild(Object(), "shieldframe");
  m_vOriginalLocalScale = mBloodTransform->LocalScale();
  float meshWidth = 0;
  if (const auto* renderer = mBloodTransform->GetComponent<engine::Renderer>())
    meshWidth = renderer->LocalBounds().Size().x;
  m_fOriginalMeshWidth = meshWidth * std::fabs(mBloodTransform->LossyScale().x);
  m_vOriginalBloodPosition = mBloodTransform->LocalPosition();
  m_vOriginalShieldPosition = mShieldTransform->LocalPosition();
  if (ColorHurtChange.empty() || ShieldHurtChange.empty())
    throw std::runtime_error("The HP bar needs a health and a shield colour");
  mPerStepHealth = 1.0f / static_cast<float>(ColorHurtChange.size());
  mPerStepShield = 1.0f / static_cast<float>(ShieldHurtChange.size());
  m_Started = true;
  // A value set before the first frame keeps the bar shown. Without one it hides until
  // SetHpPercent brings the first value.
  if (!m_ValueSet) Visible(false);
}

void SovoHpControl::SetHpPercent(float shieldPercent, float hpPercent) {
  if (hpPercent <= 0) {
    Visible(false);
    return;
  }
  m_ShieldFraction = shieldPercent;
  m_HealthFraction = hpPercent;
  m_ValueSet = true;
  m_bValueChanged = true;
  // A change in the middle of a fade starts the full stay time again.
  mChangedTime = GetTime().Now();
  mAlpha = 1;
  Visible(true);
}

void SovoHpControl::Visible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  Object().SetActive(visible);
}

// Walks the steps from the lowest up. With 3 colours, 0.2 falls in the first third and gives index
// 2, 0.5 gives 1 and 1.0 gives 0. A fraction above 1 leaves the loop and also gives 0; zero gives
// the last index.
int SovoHpControl::ColorIndex(float fraction, int count) {
  const float step = 1.0f / static_cast<float>(count);
  for (int d = 1; d <= count; ++d) {
    if (fraction <= static_cast<float>(d) * step) return count - d;
  }
  return 0;
}

void SovoHpControl::OnFrame() {
  if (!m_Started) return;
  // The bar turns with the view, so that it reads whichever way its building faces.
  if (const engine::Camera* camera = engine::Camera::Main())
    Object().SetRotation(camera->Object().Rotation());
  // Draw comes first because it tints with the list colours, while Fade then puts the current
  // alpha on the same materials.
  if (m_bValueChanged) Draw();
  Fade(GetTime().Now());
}

void SovoHpControl::Place(engine::SceneObject& bar, engine::Vec3 position, float fraction) {
  bar.SetLocalScale({m_vOriginalLocalScale.x * fraction, m_vOriginalLocalScale.y, m_vOriginalLocalScale.z});
  // Scaling shrinks a centred mesh from both ends, so the bar moves by half of the lost width and
  // its edge on the positive x side stays put. With width 2 and fraction 0.25 the bar loses 1.5
  // and moves by 0.75.
  position.x += m_fOriginalMeshWidth * (1 - fraction) * 0.5f;
  bar.SetLocalPosition(position);
}

void SovoHpControl::Draw() {
  // Cleared before the early return for an empty shield, or a bar without a shield would be
  // redrawn every frame.
  m_bValueChanged = false;
  if (!mBloodMat) mBloodMat = OwnMaterial(mBloodTransform.Get());
  if (!mBloodFrameMat) mBloodFrameMat = OwnMaterial(mBloodFrame.Get());
  const int health = ColorIndex(m_HealthFraction, static_cast<int>(ColorHurtChange.size()));
  if (mBloodMat) {
    // If the shader is not found, the material keeps the one it has.
    if (auto shader = engine::Shader::Find(kBarShader)) mBloodMat->SetShader(shader);
    Tint(mBloodMat, ColorHurtChange.at(static_cast<size_t>(health)));
  }
  if (mBloodFrameMat) {
    if (auto shader = engine::Shader::Find(kFrameShader)) mBloodFrameMat->SetShader(shader);
    Tint(mBloodFrameMat, engine::Color::White());
  }
  Place(*mBloodTransform, m_vOriginalBloodPosition, m_HealthFraction);

  // Without a shield both of its parts are switched off and their materials are not fetched, so
  // these may stay null until a shield first appears.
  if (m_ShieldFraction <= 0) {
    mShieldTransform->SetActive(false);
    mShieldFrame->SetActive(false);
    return;
  }
  mShieldTransform->SetActive(true);
  mShieldFrame->SetActive(true);
  if (!mShieldMat) mShieldMat = OwnMaterial(mShieldTransform.Get());
  if (!mShieldFrameMat) mShieldFrameMat = OwnMaterial(mShieldFrame.Get());
  const int shield = ColorIndex(m_ShieldFraction, static_cast<int>(ShieldHurtChange.size()));
  Tint(mShieldMat, ShieldHurtChange.at(static_cast<size_t>(shield)));
  Tint(mShieldFrameMat, engine::Color::White());
  Place(*mShieldTransform, m_vOriginalShieldPosition, m_ShieldFraction);
}

void SovoHpControl::Fade(float now) {
  const float t = now - mChangedTime;
  // With a stay of 2 and a fade of 0.5 seconds, alpha is 1 up to 2 seconds, 0.5 at 2.25, and the
  // bar hides after 2.5.
  if (t > StayTimeWhenChanged + FadeOutTime) {
    Visible(false);
    return;
  }
  if (t <= StayTimeWhenChanged) {
    mAlpha = 1;
    return;
  }
  mAlpha = FadeOutTime > 0 ? 1 - (t - StayTimeWhenChanged) / FadeOutTime : 0;
  const auto index = [](float fraction, const std::vector<engine::Color>& colors) {
    return colors.at(static_cast<size_t>(ColorIndex(fraction, static_cast<int>(colors.size()))));
  };
  Tint(mBloodMat, index(m_HealthFraction, ColorHurtChange).WithAlpha(mAlpha));
  Tint(mBloodFrameMat, engine::Color::White().WithAlpha(mAlpha));
  // The shield materials may still be null here; Tint passes over them.
  Tint(mShieldMat, index(m_ShieldFraction, ShieldHurtChange).WithAlpha(mAlpha));
  Tint(mShieldFrameMat, engine::Color::White().WithAlpha(mAlpha));
}

void SovoHpControl::Tint(const std::shared_ptr<engine::Material>& material, engine::Color color) {
  if (material) material->SetColor("_TintColor", color);
}

// Gives null for a missing part or one without a renderer, which Draw and Tint accept.
std::shared_ptr<engine::Material> SovoHpControl::OwnMaterial(engine::SceneObject* part) {
  engine::Renderer* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->GetMaterial() : nullptr;
}

void SovoHpControl::OnDestroy() {
  // The copies die with their last holder; drop the bar's hold at once.
  mBloodFrameMat.reset();
  mShieldFrameMat.reset();
  mBloodMat.reset();
  mShieldMat.reset();
}

TORV_COMPONENT(SovoHpControl);
