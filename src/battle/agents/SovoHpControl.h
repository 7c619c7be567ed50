#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// The hit-point bar over a building or a wall: a health bar and a shield bar, each over its frame, tinted by
// how much is left (the first colour at full health, the last near none). It shows on every change, stays
// for a while and then fades out; a bar at no health hides at once. While shown it turns with the view.
class SovoHpControl : public engine::Component {
 public:
  // With hpPercent 0 or less the bar hides and keeps its values.
  void SetHpPercent(float shieldPercent, float hpPercent);
  // Activates or deactivates the bar object, when that changes anything.
  void Visible(bool visible);

  // The colour of a fraction over n colours: full health the first, the lowest fractions the last.
  static int ColorIndex(float fraction, int count);

  float HealthFraction() const { return m_HealthFraction; }
  float ShieldFraction() const { return m_ShieldFraction; }
  float Alpha() const { return mAlpha; }
  bool IsVisible() const { return mVisible; }

  std::vector<engine::Color> ColorHurtChange{engine::Color::Hex(0x4CB944), engine::Color::Hex(0xF5A623),
                                             engine::Color::Hex(0xE5533D)};
  std::vector<engine::Color> ShieldHurtChange{engine::Color::Hex(0x7FC8E8)};
  float StayTimeWhenChanged = 2;
  float FadeOutTime = 0.5f;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Draw();
  void Fade(float now);
  static void Tint(const std::shared_ptr<engine::Material>& material, engine::Color color);
  // The bar's own copy of a part's material, taken on first need.
  static std::shared_ptr<engine::Material> OwnMaterial(engine::SceneObject* part);
  void Place(engine::SceneObject& bar, engine::Vec3 position, float fraction);

  bool m_Started = false;
  bool m_bValueChanged = false;
  bool m_ValueSet = false;
  float m_HealthFraction = 0;
  float m_ShieldFraction = 0;
  std::shared_ptr<engine::Material> mBloodFrameMat, mShieldFrameMat, mBloodMat, mShieldMat;
  engine::Ref<engine::SceneObject> mBloodTransform, mShieldTransform, mBloodFrame, mShieldFrame;
  engine::Vec3 m_vOriginalLocalScale = engine::Vec3::One();
  float m_fOriginalMeshWidth = 0;
  engine::Vec3 m_vOriginalBloodPosition;
  engine::Vec3 m_vOriginalShieldPosition;
  bool mVisible = true;
  float mChangedTime = 0;
  float mAlpha = 1;
  float mPerStepHealth = 1;
  float mPerStepShield = 1;
};
