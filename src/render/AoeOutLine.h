#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "render/RenderShaders.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

// A screen effect on a camera that draws glowing outlines round the areas of effect: a second camera (the
// outline camera) draws the areas' shapes in solid white into a texture; that picture is blurred in several
// passes, the solid shapes are cut out of the blur, and the rim that is left is laid over this camera's
// picture.
class AoeOutLine : public engine::Component {
 public:
  static constexpr int kMaxIterations = 15;
  static constexpr float kMinSpread = 0.5f;
  static constexpr float kMaxSpread = 6;

  engine::Material& compositeMaterial();
  engine::Material& blurMaterial();
  engine::Material& cutoffMaterial();
  engine::Material& outterLineMat();

  // One blur pass: source into dest, sampling four taps iteration x Spread + 0.5 texels away.
  engine::PostStep FourTapCone(std::shared_ptr<const engine::RenderTexture> source,
                               std::shared_ptr<const engine::RenderTexture> dest, int iteration);
  // The chain for this frame, with Iterations and Spread clamped first.
  std::vector<engine::PostStep> BuildSteps();
  const std::shared_ptr<engine::RenderTexture>& OutlineTexture() const { return outterLineTexture; }

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  int32_t Iterations = 3;
  float Spread = 0.7f;
  engine::Ref<engine::Camera> outterLineCamera;
  // Set in the scene; the game's own by default.
  std::string compositeShader{RenderShaders::kAreaComposite};
  std::string blurShader{RenderShaders::kAreaBlur};
  std::string cutoffShader{RenderShaders::kAreaCutoff};
  std::string outlineSolidShader{RenderShaders::kAreaSolid};

 private:
  void EnsureTexture();
  std::shared_ptr<engine::Material> Make(std::shared_ptr<engine::Material>& slot, const std::string& shader,
                                         const char* name);

  std::shared_ptr<engine::Material> m_CompositeMaterial, m_BlurMaterial, m_cutoffMaterial, m_outterLineMat;
  // One copy of the blur material a pass, each with its own spread.
  std::vector<std::shared_ptr<engine::Material>> m_BlurPasses;
  std::shared_ptr<engine::RenderTexture> outterLineTexture;
  std::shared_ptr<engine::RenderTexture> m_A, m_B;
};
