#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Math.h"

namespace engine {

// A directional light: it shines along its object's forward axis on the layers of its mask. The first light
// that casts shadows casts the scene's shadows; `ShadowMode::eNone` switches them off.
class Light : public Component {
 public:
  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }
  float Intensity() const { return m_Intensity; }
  void SetIntensity(float intensity) { m_Intensity = intensity; }
  ShadowMode Shadows() const { return m_Shadows; }
  void SetShadows(ShadowMode mode) { m_Shadows = mode; }
  float ShadowStrength() const { return m_ShadowStrength; }
  void SetShadowStrength(float strength) { m_ShadowStrength = strength; }
  uint32_t CullingMask() const { return m_CullingMask; }
  void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
  // 0 follows the quality settings.
  int ShadowResolution() const { return m_ShadowResolution; }
  void SetShadowResolution(int pixels) { m_ShadowResolution = pixels; }

  DirectionalLight State() const;

  // Enabled lights on active objects, in the order they were enabled.
  static const std::vector<Light*>& AllLights();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  void Unregister();

  Color m_Color = Color(1, 0.96f, 0.88f);
  float m_Intensity = 1;
  ShadowMode m_Shadows = ShadowMode::eSoft;
  float m_ShadowStrength = 1;
  uint32_t m_CullingMask = kAllLayers;
  int m_ShadowResolution = 0;
  bool m_Registered = false;
};

}  // namespace engine
